/*
 * Drives a SkeletonState by hand, with no scene or director, and checks which events reach its
 * listener, in what order and in which step. MakeData parses three small animations, and a
 * Recorder attached to the state writes down each event with the time on its own clock. Run moves
 * that clock before it updates the state, so a stamp is the end of the step in which the event
 * fired. Start is reported by the first update, not by SetAnimation.
 */
#include "engine/anim/skeleton_state.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace engine {
namespace {

// "damage" at 0.6 is listed before "attack" at 0.2, yet the tests expect "attack" first: order
// follows time, not the listing.
RefPtr<SkeletonData> MakeData() {
    auto doc = ParseJson(R"({"animations": {
        "idle": {"duration": 1.0},
        "attack": {"duration": 0.8, "events": [{"time": 0.6, "name": "damage"}, {"time": 0.2, "name": "attack"}]},
        "attacked": {"duration": 0.4}}})");
    std::string error;
    auto data = ParseSkeletonData(*doc, error);
    EXPECT_TRUE(data) << error;
    return data;
}

struct Recorder {
    std::vector<std::string> lines;
    float clock = 0;
    void Attach(SkeletonState& s) {
        s.SetListener([this](const SkeletonEvent& e) {
            const char* kinds[] = {"start", "event", "complete", "end"};
            std::string what = kinds[static_cast<int>(e.type)];
            if (e.type == SkeletonEventType::Event) what += " " + e.eventName;
            lines.push_back(fmt::format("{}:{}@{:g}", e.animation, what, clock));
        });
    }
    // until is a clock reading, not a duration. The margin absorbs rounding in the summed steps,
    // which could otherwise cause one step too many.
    void Run(SkeletonState& s, float until, float dt = 0.1f) {
        while (clock < until - 1e-4f) {
            clock += dt;
            s.Update(dt);
        }
    }
};

// An event fires in the step that goes past its time, so the one at 0.2 comes at 0.3; an animation
// completes as soon as its duration is reached.
TEST(SkeletonState, QueuedIdleStartsInTheStepAttackEnds) {
    SkeletonState s(MakeData());
    s.SetMix("attack", "idle", 0.2f);
    s.SetMix("idle", "attack", 0.2f);
    Recorder r;
    r.Attach(s);
    s.SetAnimation(0, "attack", false);
    s.AddAnimation(0, "idle", true);
    r.Run(s, 1.0f);
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "attack:start@0.1", "attack:event attack@0.3", "attack:event damage@0.7",
                           "attack:complete@0.8", "attack:end@0.8", "idle:start@0.8"}));
    EXPECT_EQ(s.CurrentName(), "idle");
    EXPECT_FLOAT_EQ(s.CurrentMixDuration(), 0.2f);
    EXPECT_NEAR(s.CurrentTime(), 0.2f, 1e-4);
}

TEST(SkeletonState, EndFiresOnceForNonLoopingAndLoopsCompleteEachPass) {
    SkeletonState s(MakeData());
    Recorder r;
    r.Attach(s);
    s.SetAnimation(0, "attacked", false);
    r.Run(s, 1.5f);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"attacked:start@0.1", "attacked:complete@0.4",
                                                  "attacked:end@0.4"}));
    r.lines.clear();
    s.SetAnimation(0, "idle", true);
    r.Run(s, 3.5f);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"idle:start@1.6", "idle:complete@2.5",
                                                  "idle:complete@3.5"}));
}

// The first 0.2 s run at normal speed; the remaining 0.6 s take 0.3 s at double speed, ending at
// 0.5.
TEST(SkeletonState, TimeScaleMidAnimationHalvesTheRest) {
    SkeletonState s(MakeData());
    Recorder r;
    r.Attach(s);
    s.SetAnimation(0, "attack", false);
    r.Run(s, 0.2f);
    s.SetTimeScale(2);
    r.Run(s, 0.5f);
    EXPECT_EQ(r.lines.back(), "attack:end@0.5");
    EXPECT_EQ(r.lines[1], "attack:event attack@0.3");
    EXPECT_EQ(r.lines[2], "attack:event damage@0.5");  // 0.8 s of animation took 0.5 s
}

// The clock runs on to 2.0 while the animation stays at 0.1. It reaches 0.2 at 2.1 and passes it
// at 2.2.
TEST(SkeletonState, PauseStopsEventsAndResumeContinues) {
    SkeletonState s(MakeData());
    Recorder r;
    r.Attach(s);
    s.SetAnimation(0, "attack", false);
    r.Run(s, 0.1f);
    s.SetPaused(true);
    r.Run(s, 2.0f);
    EXPECT_EQ(r.lines, std::vector<std::string>{"attack:start@0.1"});
    s.SetPaused(false);
    r.Run(s, 2.2f);
    EXPECT_EQ(r.lines.back(), "attack:event attack@2.2");
}

// The replaced "attack" gets its end (3) but no complete (2), and the start of "idle" waits for
// the next update.
TEST(SkeletonState, ListenerReplacingTheAnimationEndsTheStep) {
    SkeletonState s(MakeData());
    std::vector<std::string> seen;
    s.SetListener([&](const SkeletonEvent& e) {
        seen.push_back(e.animation + ":" + std::to_string(static_cast<int>(e.type)));
        if (e.type == SkeletonEventType::Event && e.eventName == "attack") s.SetAnimation(0, "idle", true);
    });
    s.SetAnimation(0, "attack", false);
    s.Update(0.7f);  // would also pass "damage"
    EXPECT_EQ(seen, (std::vector<std::string>{"attack:0", "attack:1", "attack:3"}));
    EXPECT_EQ(s.CurrentName(), "idle");
}

TEST(SkeletonState, OtherTracksAreRefused) {
    SkeletonState s(MakeData());
    EXPECT_FALSE(s.SetAnimation(1, "idle", true));
    EXPECT_FALSE(s.AddAnimation(2, "idle", true));
    EXPECT_EQ(s.CurrentName(), "");
    std::string error;
    EXPECT_FALSE(ParseSkeletonData(*ParseJson(R"({"animations": {"a": {}}})"), error));
    EXPECT_EQ(error, "animation \"a\" has no valid duration");
}

}  // namespace
}  // namespace engine

/*
 * Steps ArmatureAnimation by hand, without a scene, and compares the events it reports with the
 * clock time of the step that reported them. MakeData parses a one-shot and a looping movement,
 * Trace records the callbacks as text and Advance moves the clock and the animation together. The
 * last test covers ArmatureCache with files in a temporary folder: repeated loads, unloading
 * during play and files that cannot be loaded.
 */
#include "engine/anim/armature_animation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/file_utils.h"

namespace engine {
namespace {

// The events are listed out of frame order on purpose, so the expected traces also prove that they
// are sorted. ASSERT macros cannot be used in a function that returns a value, hence the null
// result for an empty list.
RefPtr<ArmatureData> MakeData() {
    auto doc = ParseJson(R"({"frameRate": 10, "armatures": [{"name": "fx", "movements": [
        {"name": "play", "frames": 10, "events": [
            {"frame": 8, "name": "late"}, {"frame": 0, "name": "first"},
            {"frame": 4, "name": "mid"}, {"frame": 10, "name": "aniFinish"}]},
        {"name": "spin", "frames": 4, "loop": true, "events": [{"frame": 2, "name": "tick"}]}]}]})");
    std::string error;
    auto list = ParseArmatureFile(*doc, error);
    EXPECT_EQ(list.size(), 1u) << error;
    return list.empty() ? nullptr : list[0];
}

// Writes each callback as "name@time". The callbacks keep pointers to this object and to the
// clock, so both must stay in place while the animation is updated. The g format rounds to six
// digits, so a summed 0.90000004 still reads 0.9.
struct Trace {
    std::vector<std::string> lines;
    void Attach(ArmatureAnimation& a, const float* clock) {
        a.SetFrameEventCallFunc([this, clock](const std::string& e, int) {
            lines.push_back(fmt::format("{}@{:g}", e, *clock));
        });
        a.SetMovementEventCallFunc([this, clock](MovementEventType t, const std::string& m) {
            const char* kind = t == MovementEventType::Start      ? "start"
                               : t == MovementEventType::Complete ? "complete"
                                                                  : "loop";
            lines.push_back(fmt::format("{}:{}@{:g}", m, kind, *clock));
        });
    }
};

void Advance(ArmatureAnimation& a, float& clock, float until, float dt = 0.1f) {
    // The slack prevents an extra step when summed 0.1 steps end just below the target.
    while (clock < until - 1e-4f) {
        // The clock moves first, so callbacks see the time at the end of their step.
        clock += dt;
        a.Update(dt);
    }
}

TEST(ArmatureAnimation, FrameEventsInOrderAtTheirFramesUnderSpeedScale) {
    struct Row { float speed; std::vector<std::string> expected; };
    const Row rows[] = {
        {1, {"play:start@0.1", "first@0.1", "mid@0.5", "late@0.9", "aniFinish@1", "play:complete@1"}},
        {2, {"play:start@0.1", "first@0.1", "mid@0.3", "late@0.5", "aniFinish@0.5", "play:complete@0.5"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.speed);
        ArmatureAnimation a(MakeData());
        float clock = 0;
        Trace t;
        t.Attach(a, &clock);
        a.SetSpeedScale(r.speed);
        a.Play("play");
        // Runs past the end to show that nothing more is reported.
        Advance(a, clock, 1.5f);
        EXPECT_EQ(t.lines, r.expected);
        EXPECT_FALSE(a.IsPlaying());
    }
}

TEST(ArmatureAnimation, LoopingMovementRepeatsEventsEachPass) {
    ArmatureAnimation a(MakeData());
    float clock = 0;
    Trace t;
    t.Attach(a, &clock);
    a.Play("spin");
    Advance(a, clock, 0.8f);
    // Four frames take 0.4 seconds a pass. Each pass ends with a loop event instead of a
    // completion, and the start is reported only once.
    EXPECT_EQ(t.lines, (std::vector<std::string>{"spin:start@0.1", "tick@0.3", "spin:loop@0.4",
                                                  "tick@0.7", "spin:loop@0.8"}));
    EXPECT_TRUE(a.IsPlaying());
}

TEST(ArmatureAnimation, GotoAndPlaySkipsEarlierEvents) {
    ArmatureAnimation a(MakeData());
    float clock = 0;
    Trace t;
    t.Attach(a, &clock);
    a.Play("play");
    // Jumping to frame 5 drops the events at frames 0 and 4 but keeps the start. The five frames
    // left take 0.5 seconds.
    a.GotoAndPlay(5);
    Advance(a, clock, 1.0f);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"play:start@0.1", "late@0.4", "aniFinish@0.5",
                                                  "play:complete@0.5"}));
}

TEST(ArmatureAnimation, StopInsideFrameEventEndsThePass) {
    ArmatureAnimation a(MakeData());
    std::vector<std::string> seen;
    a.SetFrameEventCallFunc([&](const std::string& e, int) {
        seen.push_back(e);
        if (e == "first") a.Stop();
    });
    a.Play("play");
    a.Update(2.0f);  // would pass every event at once
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    EXPECT_FALSE(a.IsPlaying());
}

TEST(ArmatureAnimation, SpeedChangeAppliesFromTheNextStep) {
    ArmatureAnimation a(MakeData());
    a.Play("play");
    a.Update(0.2f);
    a.SetSpeedScale(3);
    a.Update(0.1f);
    // 0.2 seconds at speed 1 give 2 frames and 0.1 at speed 3 give 3 more. Applying the new speed
    // to the whole time would give 9.
    EXPECT_FLOAT_EQ(a.GetCurrentFrame(), 5.0f);
}

// Points file lookups at a fresh folder and clears the shared cache around each test.
class ArmatureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("armature_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "fx");
        FileUtils::Shared().Reset(FileRoots{dir_, dir_ / "writable"});
        ArmatureCache::Instance().Clear();
    }
    void TearDown() override {
        ArmatureCache::Instance().Clear();
        FileUtils::Shared().Reset(FileRoots{});
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
    }
    std::filesystem::path dir_;
};

TEST_F(ArmatureCacheTest, LoadTwiceUnloadDuringPlayAndBadFiles) {
    Write("fx/fx.ExportJson",
          R"({"armatures": [{"name": "fx", "movements": [{"name": "m", "frames": 6}]}]})");
    auto& cache = ArmatureCache::Instance();
    ASSERT_TRUE(cache.AddArmatureFileInfo("fx/fx.ExportJson"));
    auto first = cache.Find("fx");
    ASSERT_TRUE(cache.AddArmatureFileInfo("fx/fx.ExportJson"));
    EXPECT_EQ(cache.Find("fx"), first);  // the second load changed nothing

    ArmatureAnimation a(first);
    a.Play("m");
    cache.RemoveArmatureFileInfo("fx/fx.ExportJson");
    // With the cache entry and this reference gone, the animation's own reference is what keeps
    // the data alive for the updates below.
    first.Reset();
    EXPECT_FALSE(cache.Find("fx"));
    // The file gives no frame rate, so the default applies. The six frames must last longer than
    // 0.05 seconds and at most 0.15, which holds for rates from 40 to just under 120.
    a.Update(0.05f);
    EXPECT_TRUE(a.IsPlaying());
    a.Update(0.1f);
    EXPECT_FALSE(a.IsPlaying());

    // The movement has frames but no name, so the load must fail and the log must say which file
    // and why.
    Write("fx/bad.ExportJson", R"({"armatures": [{"name": "x", "movements": [{"frames": 3}]}]})");
    LogCapture log;
    EXPECT_FALSE(cache.AddArmatureFileInfo("fx/bad.ExportJson"));
    EXPECT_FALSE(cache.AddArmatureFileInfo("fx/missing.ExportJson"));
    // A path that climbs out of the root with ".." must be refused as well.
    EXPECT_FALSE(cache.AddArmatureFileInfo("../fx/fx.ExportJson"));
    EXPECT_TRUE(log.Contains("fx/bad.ExportJson: movement without a name"));
    EXPECT_TRUE(log.Contains("fx/missing.ExportJson"));
}

}  // namespace
}  // namespace engine

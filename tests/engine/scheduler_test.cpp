/*
 * Checks when scheduled work fires, with time moved only by explicit director steps. The first
 * tests use the scheduler directly, through entries that belong to no node. The later ones use
 * timers and updates tied to a node, which run only while it is on stage, pause when it is
 * detached and are dropped by cleanup. The shared fixture resets the director and starts an empty
 * scene, so each test begins with its own schedule.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/node_timer.h"
#include "engine_test_util.h"

namespace engine {
namespace {

using test::EngineTest;
using SchedulerTest = EngineTest;

Scheduler& Sched() { return Director::Get().GetScheduler(); }

TEST_F(SchedulerTest, NextFrameEntryFiresOnceOnTheNextFrameOnly) {
    std::vector<std::uint64_t> fired_in;
    std::uint64_t made_in = 0;
    // Made from inside a frame (by another entry) and between frames.
    Sched().ScheduleNextFrame([&] {
        made_in = Director::Get().FrameIndex();
        Sched().ScheduleNextFrame([&] { fired_in.push_back(Director::Get().FrameIndex()); });
    });
    Step(0.016f);
    // The inner entry was made during this frame and must not fire in it, or an entry that
    // schedules itself again would never let the frame end.
    EXPECT_TRUE(fired_in.empty());
    Step(0.016f);
    Step(0.016f);
    ASSERT_EQ(fired_in.size(), 1u);
    EXPECT_EQ(fired_in[0], made_in + 1);
    EXPECT_EQ(Sched().Count(), 0u);
}

// Next-frame and repeating entries share one order. The first frame gives "1e2"; by the second
// only the repeating entry is left and adds "e".
TEST_F(SchedulerTest, EntriesFireInTheOrderTheyWereScheduled) {
    std::string trace;
    Sched().ScheduleNextFrame([&] { trace += "1"; });
    Sched().Schedule([&](float) { trace += "e"; }, 0);
    Sched().ScheduleNextFrame([&] { trace += "2"; });
    Step(0.016f);
    Step(0.016f);
    EXPECT_EQ(trace, "1e2e");
}

struct IntervalCase {
    const char* name;
    float interval;
    float dt;
    int frames;
    int expected;
};

// Several cases end exactly on an interval, where a float sum can fall a hair short: 20 steps of
// 0.05 must still make one whole second, and 120 steps of 1/60 twenty tenths. A long step is paid
// out in full, so two steps of 0.5 at an interval of 0.05 give 20 calls.
TEST_F(SchedulerTest, RepeatingEntryFiresOncePerWholeIntervalElapsed) {
    const IntervalCase cases[] = {
        {"TwentyFramesOfFiftyMs", 1, 0.05f, 20, 1},
        {"NineteenFramesOfFiftyMs", 1, 0.05f, 19, 0},
        {"OneSixteenSecondStep", 1, 16, 1, 16},
        {"SixtyFpsForTwoSeconds", 0.1f, 1.0f / 60, 120, 20},
        {"EveryFrame", 0, 0.3f, 7, 7},
        {"ShortLongStep", 0.05f, 0.5f, 2, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        std::vector<float> args;
        auto h = Sched().Schedule([&](float dt) { ++count; args.push_back(dt); }, c.interval);
        for (int i = 0; i < c.frames; ++i) Step(c.dt);
        EXPECT_EQ(count, c.expected);
        // A repeating entry receives its interval, not the frame time: ten calls of 0.05 in a 0.5
        // step. With interval 0 it receives the frame time.
        for (float a : args) EXPECT_EQ(a, c.interval > 0 ? c.interval : c.dt);
        // The callback refers to count and args, which end with this pass of the loop, so it must
        // be gone before the next case steps.
        Sched().Unschedule(h);
    }
}

TEST_F(SchedulerTest, UnscheduleStopsLaterCallsEvenInTheSameFrame) {
    int self_calls = 0, victim_calls = 0;
    // Declared before the entries because the callbacks capture them by reference and read the
    // handle at call time, after Schedule has returned it.
    ScheduleHandle self = kNoSchedule, victim = kNoSchedule;
    self = Sched().Schedule([&](float) {
        ++self_calls;
        Sched().Unschedule(self);
    }, 0.1f);
    Sched().Schedule([&](float) { Sched().Unschedule(victim); }, 0);
    // Scheduled after the entry that removes it, so in the first step its turn comes when it is
    // already unscheduled.
    victim = Sched().Schedule([&](float) { ++victim_calls; }, 0);
    Step(1);  // ten intervals of the first entry in one step
    Step(1);
    EXPECT_EQ(self_calls, 1);
    EXPECT_EQ(victim_calls, 0);
    EXPECT_FALSE(Sched().IsScheduled(victim));
}

TEST_F(SchedulerTest, ExceptionInOneEntryDoesNotStopTheOthers) {
    LogCapture log;
    int after = 0, thrower = 0;
    Sched().Schedule([&](float) {
        ++thrower;
        throw std::runtime_error("entry failed");
    }, 0, false, "failing entry");
    Sched().Schedule([&](float) { ++after; }, 0);
    Step(0.016f);
    Step(0.016f);
    // A throwing entry stays scheduled and is called again in the next frame.
    EXPECT_EQ(thrower, 2);
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(log.Contains("failing entry"));
    EXPECT_TRUE(log.Contains("entry failed"));
}

TEST_F(SchedulerTest, OneShotWithDelayFiresOnceAfterTheDelay) {
    int calls = 0;
    Sched().ScheduleOnce([&] { ++calls; }, 0.1f);
    StepFor(0.05f, 0.05f);
    EXPECT_EQ(calls, 0);
    StepFor(1, 0.05f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, DelayedCallOnADetachedNodeWaitsResumesAndDiesWithCleanup) {
    auto node = OnStage();
    int calls = 0;
    PerformWithDelay(node.Get(), [&] { ++calls; }, 1);
    // Uses up 0.6 of the 1 s delay. The 3 s off stage do not count, so after 0.3 s more the call
    // is still 0.1 s away.
    StepFor(0.6f, 0.1f);
    node->RemoveFromParent(false);
    StepFor(3, 0.1f);
    EXPECT_EQ(calls, 0) << "paused while detached";
    scene_->AddChild(node);
    StepFor(0.3f, 0.1f);
    EXPECT_EQ(calls, 0);
    StepFor(0.1f, 0.1f);
    EXPECT_EQ(calls, 1) << "fired after the remaining 0.4 s";

    PerformWithDelay(node.Get(), [&] { ++calls; }, 1);
    Step(0.5f);
    // Removal with cleanup discards the pending call for good; adding the node again does not
    // bring it back.
    node->RemoveFromParent(true);
    scene_->AddChild(node);
    StepFor(3, 0.1f);
    EXPECT_EQ(calls, 1) << "dropped by clean-up";
}

TEST_F(SchedulerTest, DelayedCallOnANodeNotYetOnStageStartsWaitingAtEnter) {
    auto node = MakeRef<Node>();
    int calls = 0;
    PerformWithDelay(node.Get(), [&] { ++calls; }, 0.5f);
    // These 2 s pass off stage and do not shorten the delay; the full 0.5 s is counted from the
    // node's entry.
    StepFor(2, 0.1f);
    scene_->AddChild(node);
    StepFor(0.4f, 0.1f);
    EXPECT_EQ(calls, 0);
    StepFor(0.1f, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ZeroDelayMeansTheNextFrame) {
    auto node = OnStage();
    int calls = 0;
    PerformWithDelay(node.Get(), [&] { ++calls; }, 0);
    // Even a zero delay does not run the callback inside PerformWithDelay itself.
    EXPECT_EQ(calls, 0);
    Step(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, NodeTimerRepeatsWhileOnStageAndCatchesUpInLongSteps) {
    auto node = OnStage();
    int ticks = 0;
    Action* timer = ScheduleOnNode(node.Get(), [&](float dt) {
        EXPECT_EQ(dt, 1);
        ++ticks;
    }, 1);
    Step(16);
    EXPECT_EQ(ticks, 16);
    node->RemoveFromParent(false);
    // Time spent detached is lost, not caught up: back on stage, a step of 1 s adds one tick, not
    // six.
    Step(5);
    EXPECT_EQ(ticks, 16);
    scene_->AddChild(node);
    Step(1);
    EXPECT_EQ(ticks, 17);
    node->StopAction(timer);
    Step(3);
    EXPECT_EQ(ticks, 17);
}

TEST_F(SchedulerTest, SeveralPendingNodeCallsFireTogetherWhenShownAgain) {
    auto panel = OnStage();
    std::string trace;
    PerformWithDelay(panel.Get(), [&] { trace += "a"; }, 1);
    PerformWithDelay(panel.Get(), [&] { trace += "b"; }, 1.5f);
    Step(0.2f);
    panel->RemoveFromParent(false);
    Step(10);
    EXPECT_EQ(trace, "");
    scene_->AddChild(panel);
    // 0.8 s and 1.3 s are left on the two calls, so this one step covers both, and they fire in
    // the order of their delays.
    Step(2);
    EXPECT_EQ(trace, "ab");
}

class Ticker : public Node {
public:
    void Update(float dt) override { total += dt; }
    float total = 0;
};

TEST_F(SchedulerTest, NodeUpdateRunsWhileOnStageUntilCleanup) {
    auto t = MakeRef<Ticker>();
    t->ScheduleUpdate();
    // Off stage, so this half second must not be added; the total comes from the two quarter steps
    // below, which floats add exactly.
    Step(0.5f);
    scene_->AddChild(t);
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(t->total, 0.5f);
    // Cleanup also drops the update registration, so coming back on stage does not restart it.
    t->RemoveFromParent(true);
    scene_->AddChild(t);
    Step(1);
    EXPECT_EQ(t->total, 0.5f);
    EXPECT_FALSE(t->IsUpdateScheduled());
}

}  // namespace
}  // namespace engine

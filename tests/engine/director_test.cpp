/*
 * Tests the Director's frame loop: the order of its phases, scene changes, ending and reset. A
 * test hangs work on the frame through hooks, the scheduler or actions on a staged node, then
 * steps time by hand and checks what ran. Changes asked for during or between frames take effect
 * at set points, so many checks compare the state before and after a step. The tests share one
 * Director through Director::Get().
 */
#include "engine/director.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine_test_util.h"

namespace engine {
namespace {

using test::EngineTest;
using DirectorTest = EngineTest;

TEST_F(DirectorTest, OneFrameRunsItsPhasesInOrder) {
    std::string trace;
    Director& d = Director::Get();
    // The hooks are added out of order on purpose, so the expected trace can only come from the
    // phases. The scheduler and the actions have no hook here and mark their place with a callback
    // and an endless action.
    d.AddFrameHook(FramePhase::Render, [&](float) { trace += "render "; });
    d.AddFrameHook(FramePhase::Animation, [&](float) { trace += "animation "; });
    d.AddFrameHook(FramePhase::Network, [&](float) { trace += "network "; });
    d.AddFrameHook(FramePhase::Input, [&](float) { trace += "input "; });
    d.GetScheduler().Schedule([&](float) { trace += "scheduler "; }, 0);
    auto node = OnStage();
    node->RunAction(MakeRef<RepeatForever>(
        MakeRef<CallFunc>([&] { trace += "actions "; })));
    Step(0.016f);
    EXPECT_EQ(trace, "input network scheduler actions animation render ");
}

TEST_F(DirectorTest, RemovedHookNoLongerRunsAndFailingHookIsGuarded) {
    LogCapture log;
    int calls = 0;
    Director& d = Director::Get();
    FrameHookId id = d.AddFrameHook(FramePhase::Input, [&](float) { ++calls; });
    // This hook throws in both frames. The frame must carry on regardless, and the label given
    // here is what identifies the hook in the log.
    d.AddFrameHook(FramePhase::Input, [](float) { throw std::runtime_error("hook broke"); },
                   "touch queue");
    Step(0.016f);
    d.RemoveFrameHook(id);
    Step(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("touch queue"));
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectBeforeTheNextSchedulerPhase) {
    Director& d = Director::Get();
    auto old_scene = scene_;
    auto next = MakeRef<Scene>();
    int old_moves = 0;
    auto actor = OnStage();
    actor->RunAction(MakeRef<RepeatForever>(MakeRef<CallFunc>([&] { ++old_moves; })));
    Step(0.016f);
    ASSERT_EQ(old_moves, 1);
    Scene* seen_by_scheduler = nullptr;
    // Runs in the scheduler phase of the next frame, so it records which scene is current by then.
    // The swap must already be done, or new-frame callbacks would act on the outgoing scene.
    d.GetScheduler().ScheduleNextFrame([&] { seen_by_scheduler = d.GetRunningScene(); });
    d.ReplaceScene(next);
    EXPECT_EQ(d.GetRunningScene(), old_scene.Get()) << "not before the next frame";
    Step(0.016f);
    EXPECT_EQ(seen_by_scheduler, next.Get());
    EXPECT_TRUE(next->IsRunning());
    EXPECT_FALSE(old_scene->IsRunning());
    EXPECT_EQ(actor->GetNumberOfRunningActions(), 0u) << "old scene cleaned up";
    Step(0.016f);
    // Still 1: the old scene's action ran neither in the frame of the swap nor in the one after
    // it.
    EXPECT_EQ(old_moves, 1);
}

TEST_F(DirectorTest, SplashCallsTheHandOverOnceNotBeforeItsTime) {
    Director& d = Director::Get();
    auto splash = MakeRef<ColorLayer>(Color4{255, 255, 255, 255});
    auto picture = MakeRef<Node>();
    picture->SetPosition(d.DesignSize().width / 2, d.DesignSize().height / 2);
    splash->AddChild(picture);
    scene_->AddChild(splash);
    int started = 0;
    double started_at = 0;
    // The timed steps add up to 1 + 0.25 + 1 + 0.05 = 2.3 seconds; the instant ones take no time.
    picture->RunAction(MakeRef<Sequence>(TimedActions{
        MakeRef<Hide>(), MakeRef<DelayTime>(1), MakeRef<Show>(), MakeRef<FadeIn>(0.25f),
        MakeRef<DelayTime>(1), MakeRef<FadeOut>(0.05f), MakeRef<CallFunc>([&] {
            ++started;
            started_at = d.TotalTime();
        })}));
    const float dt = 1.0f / 30;
    while (d.TotalTime() < 4) Step(dt);
    EXPECT_EQ(started, 1);
    // At 30 frames a second, 2.3 seconds is exactly 69 frames, so rounding may put the call on
    // frame 69 or 70. Hence the small tolerance and the extra frame in the upper bound. Stepping
    // on to 4 seconds shows that the call is not repeated.
    EXPECT_GE(started_at, 2.3 - 1e-5);
    EXPECT_LE(started_at, 2.3 + dt + 1e-5);
}

TEST_F(DirectorTest, EndExitsTheSceneAfterTheFrameAndStopsFrames) {
    Director& d = Director::Get();
    int frames = 0;
    d.GetScheduler().Schedule([&](float) {
        if (++frames == 3) d.End();
    }, 0);
    // End is called inside the third frame, which completes before the scene exits. The seven
    // steps left must do nothing.
    for (int i = 0; i < 10; ++i) d.Step(0.016f);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(d.HasEnded());
    EXPECT_EQ(d.GetRunningScene(), nullptr);
    EXPECT_FALSE(scene_->IsRunning());
}

TEST_F(DirectorTest, SteppingFromInsideAFrameIsRefused) {
    LogCapture log;
    Director& d = Director::Get();
    int inner_frames = 0;
    d.GetScheduler().ScheduleNextFrame([&] { d.Step(0.016f); });
    d.GetScheduler().Schedule([&](float) { ++inner_frames; }, 0);
    Step(0.016f);
    // A nested frame would run this callback a second time and raise the frame index to 2.
    EXPECT_EQ(inner_frames, 1);
    EXPECT_EQ(d.FrameIndex(), 1u);
    EXPECT_TRUE(log.Contains("inside a frame"));
}

TEST_F(DirectorTest, ResetTearsEverythingDown) {
    Director& d = Director::Get();
    int calls = 0;
    d.GetScheduler().Schedule([&](float) { ++calls; }, 0);
    d.AddFrameHook(FramePhase::Render, [&](float) { ++calls; });
    auto node = OnStage();
    node->RunAction(MakeRef<MoveBy>(1, Vec2{1, 1}));
    d.SetLogicalSize({1136, 640});
    d.Reset();
    EXPECT_EQ(d.GetRunningScene(), nullptr);
    EXPECT_FALSE(node->IsRunning());
    EXPECT_EQ(node->GetNumberOfRunningActions(), 0u);
    EXPECT_EQ(d.LogicalSize(), (Size{960, 640}));
    EXPECT_EQ(d.FrameIndex(), 0u);
    // No frame ran before the reset, so a count of 0 after this step proves that both the
    // scheduled callback and the render hook are gone.
    d.Step(0.016f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine

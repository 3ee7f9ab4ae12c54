/*
 * Drives actions on nodes of a staged scene with frame lengths chosen by the tests, then checks
 * positions, opacities and callback counts. A test builds an action tree, hands it to a node with
 * RunAction and advances time with Step or StepFor. Because time moves only through those calls,
 * end values can be compared exactly, and mid-way values within a small tolerance. Later tests
 * stop actions, take nodes off the scene or destroy them in the middle of a sequence, to pin down
 * what must no longer run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine_test_util.h"

namespace engine {
namespace {

using test::EngineTest;
using ActionTest = EngineTest;

// Returns the base pointer type, so that actions of different classes can stand together in one
// TimedActions list. Tests that need the concrete type call MakeRef directly.
template <typename T, typename... A>
RefPtr<TimedAction> Make(A&&... a) {
    return MakeRef<T>(std::forward<A>(a)...);
}

// The timed parts add up to 1 + 0.25 + 1 + 0.05 = 2.3 seconds; Hide, Show and CallFunc take no
// time. Both pointers are written when the last element runs, so they must stay valid until then.
RefPtr<TimedAction> SplashSequence(int* calls, double* at) {
    return MakeRef<Sequence>(TimedActions{
        Make<Hide>(), Make<DelayTime>(1), Make<Show>(), Make<FadeIn>(0.25f), Make<DelayTime>(1),
        Make<FadeOut>(0.05f), Make<CallFunc>([calls, at] {
            ++*calls;
            *at = Director::Get().TotalTime();
        })});
}

struct SplashCase {
    const char* name;
    float dt;
};

TEST_F(ActionTest, SplashSequenceCallsOnceAtItsTotalDuration) {
    // The frame lengths include one that does not divide 2.3 and one longer than the whole
    // sequence.
    const SplashCase cases[] = {{"SixtyFps", 1.0f / 60}, {"TenthSeconds", 0.1f},
                                {"OddFrames", 0.037f}, {"OneLongStep", 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = OnStage();
        int calls = 0;
        double at = -1;
        double start = Director::Get().TotalTime();
        sprite->RunAction(SplashSequence(&calls, &at));
        StepFor(12, c.dt);
        EXPECT_EQ(calls, 1);
        // The call belongs to the first frame that ends at or after 2.3 seconds. With 0.037 frames
        // that is the 63rd, at 2.331, so it is late by less than one frame. The 1e-5 absorbs
        // rounding in the summed time.
        EXPECT_GE(at - start, 2.3 - 1e-5);
        EXPECT_LT(at - start, 2.3 + c.dt + 1e-5);
        EXPECT_TRUE(sprite->IsVisible());
        // FadeOut was the last action to touch opacity, so it stays at 0 although Show left the
        // node visible.
        EXPECT_EQ(sprite->GetOpacity(), 0);
        sprite->RemoveFromParent();
    }
}

TEST_F(ActionTest, LongStepRunsEveryInstantElementOnceInOrder) {
    auto node = OnStage();
    std::string trace;
    auto mark = [&trace](const char* s) { return Make<CallFunc>([&trace, s] { trace += s; }); };
    // The whole tree lasts 0.5 + 3 * 0.1 = 0.8 seconds, so the single 5 second step below must
    // pass through every element, including all three rounds of the repeat.
    node->RunAction(MakeRef<Sequence>(TimedActions{
        mark("a"), Make<MoveBy>(0.5f, Vec2{10, 0}), mark("b"), mark("c"),
        MakeRef<Repeat>(MakeRef<Sequence>(Make<DelayTime>(0.1f), mark("r")), 3), mark("d")}));
    Step(5);
    EXPECT_EQ(trace, "abcrrrd");
    EXPECT_EQ(node->GetPosition(), (Vec2{10, 0}));
    EXPECT_EQ(node->GetNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, LeftoverTimeFlowsIntoTheNextElement) {
    auto node = OnStage();
    node->RunAction(MakeRef<Sequence>(Make<MoveBy>(0.1f, Vec2{10, 0}), Make<MoveBy>(0.1f, Vec2{10, 0})));
    Step(0.15f);
    // The first move uses 0.1 of the 0.15 seconds and gives 10; the remaining 0.05 is half of the
    // second move and gives 5 more.
    EXPECT_NEAR(node->GetPosition().x, 15, 1e-3);
}

TEST_F(ActionTest, ActionStartsUpdatingInTheFrameAfterRunAction) {
    auto node = OnStage();
    RefPtr<Node> keep = node;
    // This callback runs inside the action phase of the first step. The move it adds must wait for
    // the next step, which then takes it exactly half way.
    node->RunAction(MakeRef<Sequence>(Make<DelayTime>(0.1f), Make<CallFunc>([keep] {
        keep->RunAction(MakeRef<MoveBy>(1, Vec2{100, 0}));
    })));
    Step(0.1f);
    EXPECT_EQ(node->GetPosition(), (Vec2{0, 0})) << "made in this frame's action phase";
    Step(0.5f);
    EXPECT_NEAR(node->GetPosition().x, 50, 1e-3);
}

TEST_F(ActionTest, WiggleReturnsToZeroAfterEveryBurst) {
    auto node = OnStage();
    auto burst = MakeRef<Sequence>(Make<RotateBy>(0.05f, 15), Make<RotateBy>(0.1f, -30),
                                   Make<RotateBy>(0.05f, 15));
    // One cycle is 3 + 3 * 0.2 = 3.6 seconds, and a burst turns +15, -30, +15, which sums to zero.
    node->RunAction(MakeRef<RepeatForever>(
        MakeRef<Sequence>(Make<DelayTime>(3), MakeRef<Repeat>(burst, 3))));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // This stops 0.05 seconds into the first burst, where the node is turned by 15. The next
        // 0.55 seconds finish the cycle, so each round starts at the same phase. The exact
        // comparison with 0 would expose drift adding up over the bursts.
        StepFor(3.05f, 0.05f);
        EXPECT_NE(node->GetRotation(), 0) << "mid-burst";
        StepFor(0.55f, 0.05f);
        EXPECT_EQ(node->GetRotation(), 0);
    }
    EXPECT_EQ(node->GetNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpawnEndsWithItsLongestChild) {
    auto node = OnStage();
    bool done = false;
    node->RunAction(MakeRef<Sequence>(
        MakeRef<Spawn>(Make<ScaleTo>(0.5f, 2), Make<FadeTo>(1, 50)),
        Make<CallFunc>([&done] { done = true; })));
    // At 0.6 seconds the scale is finished but the one second fade is not, so the sequence may not
    // move on to the callback yet.
    StepFor(0.6f, 0.1f);
    EXPECT_EQ(node->GetScaleX(), 2);
    EXPECT_FALSE(done);
    StepFor(0.4f, 0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->GetOpacity(), 50);
}

TEST_F(ActionTest, EndValuesAreExactWhateverTheFrameSizes) {
    auto node = OnStage();
    node->SetPosition(480, 320);
    // These actions run side by side, each on a property of its own. The step of 0.013 divides
    // none of their durations, so an action that merely added up increments would miss its end
    // value.
    node->RunAction(MakeRef<FadeTo>(0.3f, 77));
    node->RunAction(MakeRef<TintTo>(0.3f, 240, 10, 10));
    node->RunAction(MakeRef<ScaleTo>(0.3f, 0.6f, -0.6f));
    node->RunAction(MakeRef<RotateBy>(4, 2160 + 22 + 3 * 45));
    // The three moves cancel out: 20 - 40 + 20 = 0, back to x = 480.
    node->RunAction(MakeRef<Sequence>(Make<MoveBy>(0.05f, Vec2{20, 0}),
                                      Make<MoveBy>(0.1f, Vec2{-40, 0}),
                                      Make<MoveBy>(0.05f, Vec2{20, 0})));
    // The two 180s add up to the 360 checked at the end.
    node->RunAction(MakeRef<OrbitCamera>(0.5f, OrbitCamera::Params{1, 0, 180, 180, 0, 0}));
    StepFor(4.2f, 0.013f);
    EXPECT_EQ(node->GetOpacity(), 77);
    EXPECT_EQ(node->GetColor(), (Color3{240, 10, 10}));
    EXPECT_EQ(node->GetScaleX(), 0.6f);
    EXPECT_EQ(node->GetScaleY(), -0.6f);
    EXPECT_EQ(node->GetRotation(), 2160 + 22 + 3 * 45);
    EXPECT_EQ(node->GetPosition(), (Vec2{480, 320}));
    EXPECT_EQ(node->GetOrbitAngle(), 360);
}

TEST_F(ActionTest, RotateToTurnsTheShortWay) {
    auto node = OnStage();
    node->SetRotation(350);
    node->RunAction(MakeRef<RotateTo>(1, 10));
    Step(0.5f);
    // Going up from 350 to 370 passes 360 at half time. Going down by 340 would be at 180 there,
    // so the remainder tells the two directions apart.
    EXPECT_NEAR(std::remainder(node->GetRotation(), 360.0f), 0, 1e-3);
    Step(0.5f);
    // The rotation must end on the requested 10, not on the equivalent 370.
    EXPECT_EQ(node->GetRotation(), 10);
}

// Keeps a reference to the ease, so its curve can still be asked after the action has finished.
struct EaseCase {
    const char* name;
    RefPtr<EaseAction> ease;
};

TEST_F(ActionTest, EaseCurvesAreExactAtTheEndsAndMonotonic) {
    // Makes a fresh inner move for each ease, since each one runs on its own node.
    auto inner = [] { return Make<MoveTo>(1, Vec2{100, 0}); };
    const EaseCase cases[] = {
        {"ExponentialIn", MakeRef<EaseExponentialIn>(inner())},
        {"ExponentialOut", MakeRef<EaseExponentialOut>(inner())},
        {"In3", MakeRef<EaseIn>(inner(), 3)},
        {"In0.1", MakeRef<EaseIn>(inner(), 0.1f)},
        {"Out3", MakeRef<EaseOut>(inner(), 3)},
        {"Out0.4", MakeRef<EaseOut>(inner(), 0.4f)},
        {"InOut2", MakeRef<EaseInOut>(inner(), 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = OnStage();
        node->RunAction(c.ease);
        float last = -1;
        // Twelve steps run past the one second duration, so the value must also hold after the
        // end.
        for (int i = 0; i < 12; ++i) {
            Step(0.1f);
            EXPECT_GE(node->GetPosition().x, last);
            last = node->GetPosition().x;
        }
        EXPECT_EQ(node->GetPosition().x, 100);
        // A plain exponential such as 2^(10(t-1)) gives about 0.001 at t = 0, so an exact zero
        // needs special handling in the curve.
        EXPECT_EQ(c.ease->Curve(0), 0);
    }
}

TEST_F(ActionTest, EaseOutIsFastFirstAndEaseInSlowFirst) {
    auto fast = OnStage();
    auto slow = OnStage();
    fast->RunAction(MakeRef<EaseOut>(Make<MoveTo>(1, Vec2{100, 0}), 3));
    slow->RunAction(MakeRef<EaseIn>(Make<MoveTo>(1, Vec2{100, 0}), 3));
    Step(0.5f);
    // A linear move would be at 50 here, so the two checks fail if the curves are swapped.
    EXPECT_GT(fast->GetPosition().x, 50);
    EXPECT_LT(slow->GetPosition().x, 50);
}

TEST_F(ActionTest, StopAllActionsMidSequencePreventsTheCallback) {
    auto node = OnStage();
    bool called = false;
    node->RunAction(MakeRef<Sequence>(Make<DelayTime>(1), Make<CallFunc>([&called] { called = true; })));
    Step(0.5f);
    node->StopAllActions();
    Step(1);
    EXPECT_FALSE(called);
}

TEST_F(ActionTest, StopByTagAndLookUpByTag) {
    auto node = OnStage();
    auto move = MakeRef<MoveBy>(1, Vec2{10, 0});
    move->SetTag(5);
    node->RunAction(move);
    node->RunAction(MakeRef<FadeOut>(1));
    // Only the tagged move is stopped; the untagged fade must still reach 0.
    EXPECT_EQ(node->GetActionByTag(5), move.Get());
    node->StopActionByTag(5);
    EXPECT_EQ(node->GetActionByTag(5), nullptr);
    Step(1);
    EXPECT_EQ(node->GetPosition(), (Vec2{0, 0}));
    EXPECT_EQ(node->GetOpacity(), 0);
}

TEST_F(ActionTest, DurationIsFixedWhenTheActionIsMade) {
    auto node = OnStage();
    float speed = 2;
    node->RunAction(MakeRef<MoveTo>(1.0f / speed, Vec2{100, 0}));
    // The duration was computed as 0.5 before this change. At the new speed it would be 0.3125,
    // and the first check would see 80 instead of 50.
    speed = 3.2f;
    Step(0.25f);
    EXPECT_NEAR(node->GetPosition().x, 50, 1e-3);
    Step(0.25f);
    EXPECT_EQ(node->GetPosition().x, 100);
}

TEST_F(ActionTest, RemovalWithCleanupDropsTheSequenceAndTheNodeIsReusable) {
    auto node = OnStage();
    bool called = false;
    node->RunAction(MakeRef<Sequence>(Make<DelayTime>(1), Make<CallFunc>([&called] { called = true; })));
    Step(0.5f);
    // Cleanup discards the half-finished sequence. Adding the node back and waiting longer than
    // the remaining 0.5 seconds must not revive it, yet new actions must run.
    node->RemoveFromParent(true);
    scene_->AddChild(node);
    Step(2);
    EXPECT_FALSE(called);
    node->RunAction(MakeRef<MoveTo>(0.5f, Vec2{5, 5}));
    Step(1);
    EXPECT_EQ(node->GetPosition(), (Vec2{5, 5}));
}

TEST_F(ActionTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    auto node = OnStage();
    node->RunAction(MakeRef<MoveTo>(1, Vec2{100, 0}));
    Step(0.25f);
    node->RemoveFromParent(false);
    // Time spent off the scene does not count: the move stands at 25 and continues from there to
    // 75 and 100.
    Step(5);
    EXPECT_NEAR(node->GetPosition().x, 25, 1e-3);
    scene_->AddChild(node);
    Step(0.5f);
    EXPECT_NEAR(node->GetPosition().x, 75, 1e-3);
    Step(0.25f);
    EXPECT_EQ(node->GetPosition().x, 100);
}

TEST_F(ActionTest, CallbackThatDestroysItsOwnAncestorsIsSafe) {
    RefPtr<Node> panel = OnStage();
    auto row = MakeRef<Node>();
    auto button = MakeRef<Node>();
    panel->AddChild(row);
    row->AddChild(button);
    bool after_ran = false;
    // The callback takes a raw pointer because a RefPtr would keep the panel alive from inside its
    // own descendant's action.
    Node* raw_panel = panel.Get();
    button->RunAction(MakeRef<Sequence>(
        Make<DelayTime>(0.1f),
        Make<CallFunc>([raw_panel] { raw_panel->RemoveFromParent(true); }),
        Make<CallFunc>([&after_ran] { after_ran = true; })));
    row.Reset();
    button.Reset();
    panel.Reset();  // the scene holds the only reference now
    Step(0.2f);
    Step(0.2f);
    EXPECT_FALSE(after_ran);
    EXPECT_EQ(scene_->GetChildrenCount(), 0u);
}

TEST_F(ActionTest, RemoveSelfAndExceptionInCallbackLeaveTheFrameRunning) {
    LogCapture log;
    auto node = OnStage();
    bool later = false;
    // All elements are instant, so one step runs them all. The exception is logged and costs only
    // its own element; the sequence goes on to the flag and to RemoveSelf.
    node->RunAction(MakeRef<Sequence>(
        Make<CallFunc>([] { throw std::runtime_error("bad callback"); }),
        Make<CallFunc>([&later] { later = true; }), Make<RemoveSelf>()));
    Step(0.1f);
    EXPECT_TRUE(log.Contains("bad callback"));
    EXPECT_TRUE(later);
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_FALSE(node->IsRunning());
}

// Receives the values of ProgressFromTo through PercentageTarget. It starts at -1, outside the
// range driven here, so an untouched bar cannot pass for a finished one.
class PercentBar : public Node, public PercentageTarget {
public:
    void SetPercentage(float p) override { percent = p; }
    float percent = -1;
};

TEST_F(ActionTest, ProgressFromToDrivesAPercentageNode) {
    auto bar = MakeRef<PercentBar>();
    scene_->AddChild(bar);
    bar->RunAction(MakeRef<ProgressFromTo>(1, 100, 0));
    Step(0.25f);
    // Counting down from 100 to 0, a quarter of the time leaves 75.
    EXPECT_NEAR(bar->percent, 75, 1e-3);
    Step(1);
    EXPECT_EQ(bar->percent, 0);
}

}  // namespace
}  // namespace engine

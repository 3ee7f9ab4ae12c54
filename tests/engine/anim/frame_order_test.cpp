// Animations advance after actions: an action that starts a movement sees it advance in the same
// frame, and a movement end that runs an action costs no frame, so chains of call-backs and
// animations (the battle) keep their timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action_instant.h"
#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/director.h"
#include "engine/engine_test_util.h"

namespace engine {
namespace {

using FrameOrder = test::EngineTest;

// 10 frames a second, a 3-frame movement: 0.3 s, three frames of 0.1 s.
RefPtr<ArmatureData> ThreeFrameArmature() {
    auto data = MakeRef<ArmatureData>();
    data->name = "hop";
    data->frameRate = 10;
    data->movements.push_back(MovementData{"play", 3, false, {{3, "aniFinish"}}});
    return data;
}

RefPtr<SkeletonData> ThreeTenthsSkeleton() {
    auto data = MakeRef<SkeletonData>();
    data->animations.emplace("attack", SkeletonAnimationData{"attack", 0.3f, {}});
    return data;
}

// Each hop: a CallFunc plays the movement; its end runs the next CallFunc as an action.
TEST_F(FrameOrder, ArmatureCallbackToAnimationHopGainsNoFrame) {
    auto arm = MakeRef<Armature>(ThreeFrameArmature(), "hop");
    scene_->AddChild(arm);
    std::vector<std::uint64_t> ends;
    std::function<void()> hop = [&] { arm->GetAnimation().Play("play"); };
    arm->GetAnimation().SetMovementEventCallFunc([&](MovementEventType type, const std::string&) {
        if (type != MovementEventType::Complete) return;
        ends.push_back(Director::Get().FrameIndex());
        if (ends.size() < 3) arm->RunAction(MakeRef<CallFunc>(hop));
    });
    arm->RunAction(MakeRef<CallFunc>(hop));
    for (int i = 0; i < 12; ++i) Step(0.1f);
    // played in frame 1, advanced in frames 1-3; the next hop's action runs in frame 4 and so on
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{3, 6, 9}));
}

TEST_F(FrameOrder, SkeletonCallbackToAnimationHopGainsNoFrame) {
    auto model = MakeRef<SkeletonAnimation>(ThreeTenthsSkeleton());
    scene_->AddChild(model);
    std::vector<std::uint64_t> ends;
    std::function<void()> hop = [&] { model->SetAnimation(0, "attack", false); };
    model->SetListener([&](const SkeletonEvent& e) {
        if (e.type != SkeletonEventType::Complete) return;
        ends.push_back(Director::Get().FrameIndex());
        if (ends.size() < 3) model->RunAction(MakeRef<CallFunc>(hop));
    });
    model->RunAction(MakeRef<CallFunc>(hop));
    for (int i = 0; i < 12; ++i) Step(0.1f);
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{3, 6, 9}));
}

TEST_F(FrameOrder, AnimationsRunAfterActionsAndBeforeTheAnimationHooks) {
    std::string trace;
    Director::Get().AddFrameHook(FramePhase::Animation, [&](float) { trace += "hook "; });
    auto system = MakeRef<ParticleSystem>("parti.plist", 0.05f);
    system->SetOnFinished([&] { trace += "particle "; });
    auto actor = OnStage();
    actor->RunAction(MakeRef<CallFunc>([&] {
        trace += "action ";
        scene_->AddChild(system);  // joins during the action phase: advances this very frame
    }));
    Step(0.1f);
    EXPECT_EQ(trace, "action particle hook ");
}

TEST_F(FrameOrder, AnimationNodeOffSceneOrGoneIsNotAdvanced) {
    auto arm = MakeRef<Armature>(ThreeFrameArmature(), "hop");
    arm->GetAnimation().Play("play");
    scene_->AddChild(arm);
    Step(0.1f);
    arm->RemoveFromParent(false);
    Step(0.1f);
    EXPECT_FLOAT_EQ(arm->GetAnimation().GetCurrentFrame(), 1);
    scene_->AddChild(arm);
    Step(0.1f);
    EXPECT_FLOAT_EQ(arm->GetAnimation().GetCurrentFrame(), 2);
    arm->RemoveFromParent(true);
    arm.Reset();  // destroyed: the director must not reach it
    Step(0.1f);
}

}  // namespace
}  // namespace engine

// The scene's own way to time and sound: the director's scheduler, the sound manager's effects
// (quiet without one) and the step chained after an action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "game/common/global_ref.h"
#include "game/scene/scene_port.h"
#include "support/fresh_client.h"

namespace {

class ScenePortTest : public ::testing::Test {
protected:
    test_support::FreshClient client;
};

TEST_F(ScenePortTest, TheSchedulerIsTheFramesOwnAndRunsWithIt) {
    // Addresses are compared: it must be the same scheduler object, not one that merely behaves
    // alike.
    EXPECT_EQ(&scene_port::Scheduler(), &engine::Director::Get().GetScheduler());
    int ran = 0;
    scene_port::Scheduler().ScheduleOnce([&ran] { ++ran; }, 0.5f, "scene port test");
    client.Step(0.4f);
    EXPECT_EQ(ran, 0);
    // The two steps add up to 0.6 seconds, past the 0.5 second delay that 0.4 alone had not
    // reached.
    client.Step(0.2f);
    EXPECT_EQ(ran, 1);
}

TEST_F(ScenePortTest, ASoundReachesTheAudioBackendAndIsQuietWithoutASoundManager) {
    // The null backend records calls in place of playing them, and is installed first so that
    // silence can be checked too.
    engine::NullAudioBackend& audio = engine::AudioEngine::Shared().UseNullBackend();
    scene_port::PlaySound(SoundMgr::EFFECT_HURT);  // no sound manager yet: nothing, no crash
    EXPECT_TRUE(audio.Calls().empty());
    global_ref::CreateSoundMgr();
    // Counted after the manager is made, so calls from its creation aren't taken for the effect.
    const std::size_t before = audio.Calls().size();
    scene_port::PlaySound(SoundMgr::EFFECT_HURT);
    ASSERT_EQ(audio.Calls().size(), before + 1);
    EXPECT_NE(audio.Calls().back().find(std::string(SoundMgr::EFFECT_HURT)), std::string::npos) << audio.Calls().back();
}

TEST_F(ScenePortTest, ThenRunsItsStepOnceWhenTheSequenceReachesIt) {
    std::vector<std::string> trace;
    engine::RefPtr<engine::Scene> scene = engine::MakeRef<engine::Scene>();
    // The node needs to hang in the running scene for the director's frames to advance its action.
    engine::Director::Get().RunWithScene(scene);
    engine::RefPtr<engine::Node> node = engine::MakeRef<engine::Node>();
    scene->AddChild(node);
    node->RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(0.3f),
                                                      scene_port::Then([&trace] { trace.push_back("step"); })));
    client.Step(0.2f);
    EXPECT_TRUE(trace.empty());
    client.Step(0.2f);
    // The step before this reached 0.4 seconds and passed the 0.3 second delay. This extra frame
    // shows that the step isn't run again.
    client.Step(0.5f);
    EXPECT_EQ(trace, std::vector<std::string>{"step"});
    node->RemoveFromParent(true);
}

}  // namespace

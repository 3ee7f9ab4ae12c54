// The opening animation as the screen manager shows it: the clipped armature, the shakes and
// flashes its frame events cue, the skip label, the end callback that runs once, and the clear of
// every screen that drops it without calling back.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/scene.h"
#include "game/common/global_const.h"
#include "game/ui/intro/intro.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "../framework_fixture.h"

namespace intro_test {
namespace {

constexpr float kFrame = 1.0f / 60;

class IntroTest : public framework_test::FrameworkTest {
protected:
    // Shows the animation with a callback that counts, which lets the tests tell one end from two
    // or none.
    Intor& Show() {
        gUIMgr->ShowIntroUI([this] { ++ended; });
        auto* intro = dynamic_cast<Intor*>(gUIMgr->Catalogue().Find<IntroPort>());
        EXPECT_NE(intro, nullptr);
        return *intro;
    }
    // Turns seconds into whole frames, rounded to the nearest: 0.25 s is 15 frames. Without the
    // added half, a quotient just below 15 would lose a frame.
    void Wait(float seconds) { Step(kFrame, static_cast<int>(seconds / kFrame + 0.5f)); }
    int ended = 0;
};

TEST_F(IntroTest, SkippingAtTheStartEndsItAtOnceWithOneCallback) {
    Intor& intro = Show();
    ASSERT_NE(intro.getIntroLayer(), nullptr);
    EXPECT_EQ(intro.getIntroLayer()->GetParent(), gUICtl->layerMain.Get());
    EXPECT_EQ(driver_.TextOf("lblSkip"), "跳过");
    driver_.Tap("lblSkip");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(intro.getIntroLayer(), nullptr);
    EXPECT_EQ(driver_.Find("lblSkip"), nullptr);
    // Longer than the 8 seconds of the animation, so its "aniFinish" would have come by now.
    Wait(10);
    EXPECT_EQ(ended, 1) << "the animation's own end finds nothing left";
}

TEST_F(IntroTest, TheAnimationShakesFlashesAndEndsByItself) {
    Intor& intro = Show();
    engine::Scene* scene = engine::Director::Get().GetRunningScene();
    const engine::Vec2 start = scene->GetPosition();
    // "rockBegin" at 2 s
    Wait(2.0f + 0.05f);
    EXPECT_NE(scene->GetPosition().x, start.x) << "the shake has begun";
    Wait(0.3f);
    // 0.35 s after the cue the shake is over and the scene is back at its exact start.
    EXPECT_FLOAT_EQ(scene->GetPosition().x, start.x);
    EXPECT_FLOAT_EQ(scene->GetPosition().y, start.y);
    // "flash" at 5 s: a white layer that fades in over a sixth of a second and goes
    Wait(5.0f - 2.35f + 0.05f);
    // The clock stands at 5.05 s. By 5.30 s the layer must have removed itself, without ending the
    // animation.
    ASSERT_NE(intro.GetFlashLayer(), nullptr);
    EXPECT_EQ(intro.GetFlashLayer()->GetParent(), intro.getIntroLayer());
    Wait(0.25f);
    EXPECT_EQ(intro.GetFlashLayer(), nullptr);
    EXPECT_EQ(ended, 0);
    // "aniFinish" at 8 s
    Wait(3.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(intro.getIntroLayer(), nullptr);
    Wait(5);
    EXPECT_EQ(ended, 1);
}

// Calls the shake directly, away from the animation's timing: 20 to the left, back, 20 up, back,
// one move per kShakeStep. Positions in between may be off by rounding, but the final one must
// match exactly, or repeated shakes would let the scene drift.
TEST_F(IntroTest, AShakeMovesFourTimesAndLeavesTheSceneWhereItWas) {
    Intor& intro = Show();
    engine::Scene* scene = engine::Director::Get().GetRunningScene();
    const engine::Vec2 start = scene->GetPosition();
    intro.ZhenPingEff();
    const engine::Vec2 expected[] = {{start.x - 20, start.y}, {start.x, start.y}, {start.x, start.y + 20}, {start.x, start.y}};
    for (const engine::Vec2& at : expected) {
        Step(Intor::kShakeStep);
        EXPECT_NEAR(scene->GetPosition().x, at.x, 0.01);
        EXPECT_NEAR(scene->GetPosition().y, at.y, 0.01);
    }
    Step(kFrame, 5);
    EXPECT_EQ(scene->GetPosition().x, start.x);
    EXPECT_EQ(scene->GetPosition().y, start.y);
}

TEST_F(IntroTest, OnAWideScreenTheAnimationIsCutToTheDesignAreaAndTheSkipSitsInTheCorner) {
    const engine::Size before = gDeviceLogicResolutionSize;
    // The size is a global, so it is widened just while the animation is built and put back at
    // once for later tests.
    gDeviceLogicResolutionSize = {1136, 640};
    Intor& intro = Show();
    gDeviceLogicResolutionSize = before;
    ASSERT_NE(intro.GetClippingNode(), nullptr);
    const engine::Rect stencil = intro.GetClippingNode()->StencilRect();
    // The 960 wide design area is centred on 1136: (1136 - 960) / 2 = 88 on either side.
    EXPECT_FLOAT_EQ(stencil.origin.x, 88);
    EXPECT_FLOAT_EQ(stencil.origin.y, 0);
    EXPECT_FLOAT_EQ(stencil.size.width, 960);
    EXPECT_FLOAT_EQ(stencil.size.height, 640);
    engine::Widget* skip = driver_.Find("lblSkip");
    ASSERT_NE(skip, nullptr);
    EXPECT_FLOAT_EQ(skip->GetPosition().x, 1136 - 10);
    EXPECT_FLOAT_EQ(skip->GetPosition().y, 640 - 10);
    // Anchored at its top right corner, the label stays 10 away from both edges whatever its text
    // length.
    EXPECT_FLOAT_EQ(skip->GetAnchorPoint().x, 1);
    EXPECT_FLOAT_EQ(skip->GetAnchorPoint().y, 1);
}

TEST_F(IntroTest, ClearingEveryScreenRemovesItWithoutTheCallback) {
    Intor& intro = Show();
    Wait(1);
    gUIMgr->CloseAllUI();
    EXPECT_EQ(intro.getIntroLayer(), nullptr);
    Wait(10);
    EXPECT_EQ(ended, 0);
}

TEST_F(IntroTest, ALaterShowBuildsItAfresh) {
    Intor& intro = Show();
    driver_.Tap("lblSkip");
    Show();
    ASSERT_NE(intro.getIntroLayer(), nullptr);
    EXPECT_EQ(intro.getIntroLayer()->GetParent(), gUICtl->layerMain.Get());
    Wait(8.2f);
    // One end from the skip and one from the second animation finishing at 8 s; the skipped first
    // one adds nothing.
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace intro_test

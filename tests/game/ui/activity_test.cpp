/*
 * Checks the indicator that blocks input while the game waits, driving it through the UI manager's
 * show and hide calls and through real taps. The fixture puts one counting button on an ordinary
 * screen and one on the popup layer, so the tap counts show who received a touch. Blocking starts
 * with the show itself, while the animation becomes visible only after two seconds of stepped
 * time. The manager tracks a show with a flag rather than a count: repeated shows change nothing,
 * and a single hide ends them. That flag is separate from the layer's actual parent, and the last
 * test relies on the two drifting apart.
 */
#include "game/ui/activity.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "framework_fixture.h"

namespace framework_test {
namespace {

// A touch group holding one button named `name` at `at`, counting its taps.
engine::RefPtr<engine::TouchGroup> ButtonLayer(const char* name, engine::Vec2 at, int* taps) {
    auto group = engine::MakeRef<engine::TouchGroup>();
    auto button = engine::MakeRef<engine::Button>();
    button->SetName(name);
    button->SetSize({120, 60});
    button->SetPosition(at);
    // The listener keeps the raw counter pointer, so the counter has to outlive the button; the
    // callers pass fixture members. Counting only Ended makes a press and release count once.
    button->AddTouchEventListener([taps](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) ++*taps;
    });
    group->AddWidget(button);
    return group;
}

class ActivityTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        gUICtl->AddLayer(ButtonLayer("btnScreen", {200, 200}, &screenTaps));
        gUIMgr->AddToTopLayer(ButtonLayer("btnPopup", {700, 400}, &popupTaps));
    }
    engine::Node* IndicatorLayer() const { return gUIMgr->ShowActivityIndicator()->GetUILayer(); }
    // Reads the state through another show call, so use it only while the indicator is already
    // shown; when hidden it would start a new show.
    bool Visible() const {
        Activity* a = gUIMgr->ShowActivityIndicator();  // a show while shown changes nothing
        return a->GetUILayer()->IsVisible();
    }
    int screenTaps = 0;
    int popupTaps = 0;
};

TEST_F(ActivityTest, BlocksOrdinaryScreensAtOnceWhilePopupsStillTakeTaps) {
    driver_.Tap("btnScreen");
    EXPECT_EQ(screenTaps, 1);
    Activity* indicator = gUIMgr->ShowActivityIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetUILayer()->GetParent(), gUICtl->GetLoadingLayer());
    EXPECT_EQ(indicator->GetUILayer()->GetTag(), UIMgr::UI_ACTIVITY_INDICATOR_TAG);
    EXPECT_TRUE(indicator->isAdded);

    driver_.TapBeside("btnScreen");  // the indicator takes it
    driver_.Tap("btnPopup");
    EXPECT_EQ(screenTaps, 1) << "the indicator swallows touches for priority 0";
    EXPECT_EQ(popupTaps, 1) << "a -512 pop-up sees the touch first";

    gUIMgr->HideActivityIndicator();
    EXPECT_EQ(indicator->GetUILayer()->GetParent(), nullptr);
    EXPECT_FALSE(indicator->isAdded);
    driver_.Tap("btnScreen");
    EXPECT_EQ(screenTaps, 2);
}

TEST_F(ActivityTest, AnimationShowsOnlyAfterTwoSecondsAndASecondShowDoesNotRestartTheDelay) {
    Activity* indicator = gUIMgr->ShowActivityIndicator();
    EXPECT_FALSE(indicator->GetUILayer()->IsVisible());
    EXPECT_EQ(indicator->oArmature->GetParent(), indicator->panelCenter) << "spinning, unseen";
    ASSERT_FALSE(indicator->oArmature->IsPlaceholder());
    EXPECT_EQ(indicator->oArmature->GetAnimation().GetCurrentMovementID(), "Animation1");
    // Three steps reach 1.5 s, where Visible() issues the second show. Then 0.25 + 0.2 gives 1.95
    // s, still hidden, and the last 0.05 reaches 2.0 s. Had the second show restarted the delay,
    // the layer would stay hidden until 3.5 s.
    Step(0.5f, 3);
    EXPECT_FALSE(Visible());  // the show at 1.5 s
    Step(0.25f);
    Step(0.2f);
    EXPECT_FALSE(indicator->GetUILayer()->IsVisible());
    Step(0.05f);
    EXPECT_TRUE(indicator->GetUILayer()->IsVisible()) << "2.0 s after the first show";
    EXPECT_EQ(indicator->oArmature->GetPosition(), (engine::Vec2{80, 80})) << "centred in centerPanel";
    EXPECT_TRUE(indicator->oArmature->GetAnimation().IsPlaying()) << "it loops";
}

TEST_F(ActivityTest, ReplyWithinTwoSecondsNeverShowsTheIndicator) {
    Activity* indicator = gUIMgr->ShowActivityIndicator();
    // The hide comes at 1.5 s and the two further seconds run well past the first show's deadline,
    // so a delayed show left pending would have fired by then.
    Step(0.5f, 3);
    gUIMgr->HideActivityIndicator();
    Step(1.0f, 2);
    EXPECT_FALSE(indicator->GetUILayer()->IsVisible()) << "the hide cancelled the delayed show";
    EXPECT_EQ(indicator->oArmature->GetParent(), nullptr);
    gUIMgr->ShowActivityIndicator();
    // 1.0 + 0.9 = 1.9 s is still too early; the final 0.1 completes the new delay.
    Step(1.0f);
    Step(0.9f);
    EXPECT_FALSE(indicator->GetUILayer()->IsVisible()) << "a new show waits its own two seconds";
    Step(0.1f);
    EXPECT_TRUE(indicator->GetUILayer()->IsVisible());
}

TEST_F(ActivityTest, HideWithoutShowOrTwiceDoesNothing) {
    gUIMgr->HideActivityIndicator();
    EXPECT_EQ(gUICtl->GetLoadingLayer()->GetChildrenCount(), 0u);
    // Two shows are undone by the first hide, and the second hide finds nothing to remove.
    gUIMgr->ShowActivityIndicator();
    gUIMgr->ShowActivityIndicator();
    gUIMgr->HideActivityIndicator();
    gUIMgr->HideActivityIndicator();
    EXPECT_EQ(gUICtl->GetLoadingLayer()->GetChildrenCount(), 0u);
    driver_.Tap("btnScreen");
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(ActivityTest, FullClearLeavesTheIndicatorCountedUntilTheNextHide) {
    Activity* indicator = gUIMgr->ShowActivityIndicator();
    // The full clear detaches the layer but leaves isAdded set, so the next show returns without
    // adding it again. Only a hide resets the flag and lets a later show attach the layer.
    gUIMgr->CloseAllUI();
    EXPECT_EQ(indicator->GetUILayer()->GetParent(), nullptr);
    EXPECT_TRUE(indicator->isAdded);
    gUIMgr->ShowActivityIndicator();
    EXPECT_EQ(indicator->GetUILayer()->GetParent(), nullptr) << "still counted as shown: nothing re-added";
    gUIMgr->HideActivityIndicator();
    gUIMgr->ShowActivityIndicator();
    EXPECT_EQ(indicator->GetUILayer()->GetParent(), gUICtl->GetLoadingLayer());
}

}  // namespace
}  // namespace framework_test

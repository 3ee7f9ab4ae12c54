// The network client reaches the real busy indicator and message box: a request blocks ordinary
// screens at once, shows the indicator after two seconds, and its time-out hides it and shows
// the one message box.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/ui/button.h"
#include "game/common/global_ref.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/ui/activity.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "support/net_client.h"
#include "support/screen_driver.h"

namespace {

class NetworkFrameworkTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        ResetNeighbours();  // the real message box and busy indicator instead of the recorders
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        gUIMgr->OpenUIScene();
        auto group = engine::MakeRef<engine::TouchGroup>();
        auto button = engine::MakeRef<engine::Button>();
        button->SetName("btnScreen");
        button->SetSize({200, 100});
        button->SetPosition({200, 200});
        button->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) ++taps;
        });
        group->AddWidget(button);
        gUICtl->AddLayer(group);
    }
    // Called only while the send has it shown, where a show changes nothing.
    Activity* Indicator() const { return gUIMgr->ShowActivityIndicator(); }

    testing_support::ScreenDriver driver;
    int taps = 0;
};

TEST_F(NetworkFrameworkTest, UnansweredRequestBlocksShowsTheIndicatorThenTimesOutIntoTheMessageBox) {
    ConnectGame();
    servers->game.Remove(1992);
    gNetReq->SystemNoticeReq();
    driver.TapBeside("btnScreen");
    EXPECT_EQ(taps, 0) << "blocked from the send";
    Activity* indicator = Indicator();
    EXPECT_TRUE(indicator->isAdded);
    EXPECT_FALSE(indicator->GetUILayer()->IsVisible());
    StepSeconds(2);
    EXPECT_TRUE(indicator->GetUILayer()->IsVisible());
    StepSeconds(14);
    EXPECT_FALSE(indicator->isAdded) << "the time-out hides it";
    EXPECT_EQ(indicator->GetUILayer()->GetParent(), nullptr);
    ASSERT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(driver.TextOf("panelBox/lblContent"), "请求失败");
    driver.Tap("panelBox/panel1/btnOk");
    driver.Tap("btnScreen");
    EXPECT_EQ(taps, 1);
}

TEST_F(NetworkFrameworkTest, ReplyWithinTwoSecondsNeverShowsTheIndicator) {
    ConnectGame();
    gNetReq->SystemNoticeReq();
    Activity* indicator = Indicator();
    ASSERT_TRUE(StepUntil([] { return gNet->nCurrentRequestId == 0; })) << "the reply arrived";
    EXPECT_FALSE(indicator->isAdded);
    EXPECT_FALSE(indicator->GetUILayer()->IsVisible());
    driver.Tap("btnScreen");
    EXPECT_EQ(taps, 1);
}

}  // namespace

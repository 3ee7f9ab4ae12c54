#pragma once
// A network client with the login controller, against the loopback test servers: the controller
// is made as the screen manager makes it and pointed at the test login server.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/system/event/event_id.h"
#include "game/ui/activity/active_notice_ui.h"
#include "game/ui/activity/login_reward_ui.h"
#include "game/ui/login/login_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "support/net_client.h"
#include "support/net_pump.h"
#include "support/screen_driver.h"

namespace login_test {

class LoginCtlTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        // As the game start does: the UI scene, then the login screen, which makes the controller.
        gUIMgr->OpenUIScene();
        gUIMgr->OpenLoginUI();
        ctl = dynamic_cast<LoginCtl*>(gUIMgr->GetLoginCtl());
        ASSERT_NE(ctl, nullptr);
        Step(0);  // the screen's channel set-up runs on the next frame
        PointAtLoginServer(servers->login.Port());
        Listen(gEventId.E_LOGIN_SUCC, "login succ");
        Listen(gEventId.E_REGISTER_SUCC, "register succ");
    }
    void TearDown() override { NetClientTest::TearDown(); }
    // Whenever a request is out, its reply is waited for without time passing, so every run sees
    // the same frames whatever the machine's load.
    void AwaitReplies() {
        if (gNet->nCurrentRequestId == 0) return;
        StepUntil([] { return gNet->nCurrentRequestId == 0; }, 3000);
        testsupport::PumpFor(1);
        Step(0);
    }
    // Test-clock time for entrances and timers, with the replies of the requests sent on the way.
    void Settle(int millis = 1200) {
        for (int t = 0; t < millis; t += 50) {
            AwaitReplies();
            Step(0.05f);
        }
        AwaitReplies();
    }
    void PointAtLoginServer(std::uint16_t port) {
        ctl->oListServerAddr->serverIp = "127.0.0.1";
        ctl->oListServerAddr->serverPort = port;
    }

    // Stage 1 with an account of the fixture list, until its reply has been handled and the
    // login connection closed on the next frame.
    void LogIn(const std::string& name = "player1", const std::string& password = "secret1") {
        const std::size_t before = servers->login.ReceivedWith(1100).size();
        ctl->RequestLogin(name, password);
        ASSERT_TRUE(StepUntil([&] { return servers->login.ReceivedWith(1100).size() > before; })) << "login sent";
        ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected && gNet->nCurrentRequestId == 0; }))
            << "login answered and closed";
    }
    // Stages 2 and 3 for a server, until the player information has been asked and answered.
    void ChooseServer(int serverId, const std::string& name = "测试三服") {
        ctl->RequestGetUserInfo(engine::Value{{"serverId", serverId}}, name, [this] {
            trace.push_back("list closes (" + std::to_string(servers->game.ReceivedWith(1104).size()) + " asked)");
        });
    }
    bool LoggedInAfter(int logins) {
        return StepTimeUntil([&] { return HeardCount("login succ") >= logins; });
    }

    // The notices that follow a sign-in, confirmed as a player does: the notice once it shows,
    // then the login reward if this was the day's first login. A running guide shows none.
    void ConfirmNotices() {
        if (gUIMgr->IsNewUserGuideIng()) return;
        ActivityActiveNoticeUI* notice = nullptr;
        ASSERT_TRUE(StepTimeUntil([&] {
            notice = dynamic_cast<ActivityActiveNoticeUI*>(gUIMgr->Catalogue().Find<ActiveNoticeUIPort>());
            return notice != nullptr && notice->GetLayer() != nullptr;
        })) << "the notices after the sign-in";
        Step(0.2f);
        driver.Tap(*engine::FindWidget<engine::Widget>(*notice->GetRoot(), "btnSure", "notice"));
        Step(0);
        auto* reward = dynamic_cast<ActivityLoginRewardUI*>(gUIMgr->Catalogue().Find<LoginRewardUIPort>());
        if (reward == nullptr || reward->GetLayer() == nullptr) return;
        ASSERT_TRUE(StepTimeUntil([&] { return reward->Playing() == nullptr; })) << "today's stamp played";
        driver.Tap(*engine::FindWidget<engine::Widget>(*reward->GetRoot(), "btnOK", "login reward"));
        Step(0);
    }

    // The shared message box as the player sees it.
    static bool BoxShown() { return gMessageBox != nullptr && gMessageBox->isShown; }
    static std::string BoxText() { return BoxShown() ? gMessageBox->lblContent->GetText() : std::string(); }
    static bool BoxHasTwoButtons() { return BoxShown() && gMessageBox->panel2->IsVisible(); }
    static std::string BoxYesTitle() {
        if (!BoxShown()) return {};
        return (BoxHasTwoButtons() ? gMessageBox->btnOk2 : gMessageBox->btnOk1)->GetTitleText();
    }
    static std::string BoxNoTitle() { return BoxHasTwoButtons() ? gMessageBox->btnNo->GetTitleText() : std::string(); }
    bool WaitForBox(int maxMillis = 8000) { return StepTimeUntil([] { return BoxShown(); }, maxMillis); }
    // Taps a button of the shown box once its pop-up has grown.
    void AnswerBox(bool yes = true) {
        Step(0.2f);
        engine::Button* button = BoxHasTwoButtons() ? (yes ? gMessageBox->btnOk2 : gMessageBox->btnNo) : gMessageBox->btnOk1;
        driver.Tap(*button);
    }

    LoginCtl* ctl = nullptr;
    testing_support::ScreenDriver driver;
    std::vector<std::string> trace;
};

}  // namespace login_test

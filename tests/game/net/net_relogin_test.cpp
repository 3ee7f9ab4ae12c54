// The answer to a lost game connection: one relogin per loss, and only after a completed login.
#include <gtest/gtest.h>

#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/net/net_response.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/login/login_ctl.h"
#include "support/net_client.h"

namespace {

// Follows a game connection from login through loss or close to the event that asks for a new
// login. A test connects and listens first, then LogIn() has the login controller arm the answer,
// LoseGameConnection() drops the link, and steps of a chosen length run the delays. The pending
// mark, the connected flag and the disconnect callback are shared through gNet and gNetData. The
// last tests cover closes that the client itself asks for, where the callback must run once.
class NetReloginTest : public testsupport::NetClientTest {
protected:
    // The login controller, which arms the answer after a completed login, listens from the
    // first login on.
    void LogIn(int code) {
        // Created once and kept for later calls, so that a test which logs in repeatedly never has
        // two controllers listening.
        if (!ctl_) {
            ctl_ = std::make_unique<LoginCtl>();
            ctl_->Init();
        }
        // The outer reply stays at 1000, so it is unpacked; the code under test sits in the
        // enclosed 1104, which is the one that decides about the login.
        servers->game.OnReply(1104, {{"result", true}, {"code", 1000}, {"data", {{"1104", {{"code", code}}}}}});
        gNetReq->RequestUserInfo();
        ASSERT_TRUE(StepUntil([] { return gNet->nCurrentRequestId == 0; }));
    }
    void LoseGameConnection() {
        // Closed from the server's side, so the client sees a loss and not the confirmation of a
        // close it requested.
        GameSession()->Close();
        ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; }));
    }
    void TearDown() override {
        // The controller goes first, while the systems it registered with are still up; the base
        // class takes those down.
        ctl_.reset();
        NetClientTest::TearDown();
    }

    std::unique_ptr<LoginCtl> ctl_;
};

struct LoginCase {
    int code;
    bool arms;
};

TEST_F(NetReloginTest, LostConnectionListenerOnlyAfterACompletedLogin) {
    // 1000 and 1108 count as a completed login and arm the answer, while 1103 and 1015 leave the
    // loss unanswered.
    const LoginCase cases[] = {{1000, true}, {1108, true}, {1103, false}, {1015, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        heard.clear();
        ConnectGame();
        Listen(gEventId.E_RELOGIN, "relogin");
        LogIn(c.code);
        LoseGameConnection();
        Step(0.1f);
        Step(0.0f);
        EXPECT_EQ(HeardCount("relogin"), c.arms ? 1 : 0);
        // Takes the listener off between cases; otherwise one armed by 1108 could answer the loss
        // in the 1103 case.
        gNet->UnregisterEventHandler();
    }
}

TEST_F(NetReloginTest, OneReloginATenthOfASecondAfterTheLoss) {
    ConnectGame();
    Listen(gEventId.E_RELOGIN, "relogin");
    LogIn(1000);
    // Leaves a request unanswered, so that a mark is pending at the moment of the loss.
    servers->game.Remove(1992);
    gNetReq->SystemNoticeReq();
    ASSERT_EQ(gNet->nCurrentRequestId, 1992);
    LoseGameConnection();
    EXPECT_EQ(gNet->nCurrentRequestId, 0) << "the loss clears the pending mark";
    // The delay is 0.1 seconds: at 0.05 nothing may have been sent, and the second 0.05 completes
    // it.
    Step(0.05f);
    EXPECT_EQ(HeardCount("relogin"), 0);
    Step(0.05f);
    ASSERT_EQ(HeardCount("relogin"), 1);
    EXPECT_EQ(heard.back().arg, (engine::Value{{"needLogin", false}}));
    StepSeconds(6);
    EXPECT_EQ(HeardCount("relogin"), 1) << "the five-second fallback finds nothing waiting";
}

TEST_F(NetReloginTest, TwoLossesLeadToOneRelogin) {
    ConnectGame();
    Listen(gEventId.E_RELOGIN, "relogin");
    LogIn(1000);
    LoseGameConnection();
    ConnectGame();
    // No LogIn() follows the second connection, so nothing in the test arms a second answer.
    LoseGameConnection();
    StepSeconds(1);
    EXPECT_EQ(HeardCount("relogin"), 1);
}

TEST_F(NetReloginTest, LogoutAfterALoginAsksForAFreshLogin) {
    ConnectGame();
    Listen(gEventId.E_RELOGIN, "relogin");
    Listen(gEventId.E_LOST_CONNECT, "lost");
    LogIn(1000);
    // The true marks a change of account. It comes out as isChangeAccount in the loss event and
    // turns needLogin to true, where a plain loss gives false.
    gNetResp->HandleLost(gNetData->nGameSessionId, true);
    EXPECT_EQ(heard.at(0).arg, (engine::Value{{"serverType", 1}, {"isChangeAccount", true}}));
    Step(0.1f);
    ASSERT_EQ(HeardCount("relogin"), 1);
    EXPECT_EQ(heard.back().arg, (engine::Value{{"needLogin", true}}));
}

TEST_F(NetReloginTest, LossBeforeALoginOnlyMarksTheConnectionDown) {
    ConnectGame();
    servers->game.Remove(1992);
    Listen(gEventId.E_RELOGIN, "relogin");
    gNetReq->SystemNoticeReq();
    LoseGameConnection();
    EXPECT_EQ(gNet->nCurrentRequestId, 1992) << "the mark stays until its time-out";
    const int shown = busyShown;
    StepSeconds(2);
    EXPECT_GT(busyShown, shown) << "the ticker brings the indicator back";
    // Together with the 2 seconds above this makes 16 seconds after the loss, enough for the
    // mark's time-out to have passed.
    StepSeconds(14);
    EXPECT_EQ(gNet->nCurrentRequestId, 0);
    EXPECT_EQ(HeardCount("relogin"), 0);
}

TEST_F(NetReloginTest, DisconnectWithCallbackWaitsForTheConfirmation) {
    ConnectGame();
    int called = 0;
    gNet->DisconnectServerWithCallback([&] { ++called; });
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(StepUntil([&] { return called == 1; }));
    // Runs past the five-second fallback: the confirmation must have used the callback up, or it
    // would be called a second time here.
    StepSeconds(6);
    EXPECT_EQ(called, 1);
}

TEST_F(NetReloginTest, ChatCloseWhileWaitingLeavesTheCallbackToTheFallback) {
    ConnectGame();
    gNetReq->ConnectToServer("127.0.0.1", servers->chatList.Port(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !servers->chatList.OpenSessions().empty(); }));
    int called = 0;
    // Armed by hand so the game close stays unconfirmed: the chat close arrives first.
    gNet->funcDisconnectCallback = [&] { ++called; };
    gEvent->Reg(gEventId.E_DISCONN, gNet, &Net::HandleDisconnect);
    gNetReq->DisconnChatServer();
    // The chat close uses up the listener without running the callback, so a later game close
    // would no longer trigger it through this event.
    ASSERT_TRUE(StepUntil([] { return gEvent->ListenerCount(gEventId.E_DISCONN) == 0; }));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(gNet->funcDisconnectCallback != nullptr);
}

TEST_F(NetReloginTest, CloseWhileDownReportsAtOnceWithTheCurrentId) {
    Listen(gEventId.E_DISCONN, "disconn");
    int called = 0;
    // No connection was made, so there is nothing to confirm. The event is raised inside the call,
    // which means the listener has to be registered before the close is requested.
    gNet->DisconnectServerWithCallback([&] { ++called; });
    EXPECT_EQ(called, 1) << "the callback ran before the call returned";
    EXPECT_EQ(heard.at(0).arg["serverType"], 1);
    StepSeconds(6);
    EXPECT_EQ(called, 1);
}

TEST_F(NetReloginTest, ChatCloseBeforeAnyConnectionCountsAsTheDownGameSlot) {
    Listen(gEventId.E_DISCONN, "disconn");
    gNetReq->DisconnChatServer();
    ASSERT_EQ(heard.size(), 1u);
    // With no connection ever made the game slot's id is 0, and the chat close is reported as
    // server type 1, not 2.
    EXPECT_EQ(heard[0].arg["serverType"], 1);
    EXPECT_EQ(gNetData->nGameSessionId, 0);
}

}  // namespace

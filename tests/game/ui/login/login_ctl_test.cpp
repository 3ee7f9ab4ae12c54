// The login controller over loopback: the three stages, the heartbeat, the outcomes of the
// player information, the registration, the retry after a failed connection and the silent
// relogin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <asio/ip/tcp.hpp>

#include "game/data/data_manager.h"
#include "game/net/net.h"
#include "game/net/net_request.h"
#include "game/system/event/event_system.h"
#include "game/ui/loading.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_ports_hub.h"
#include "native/io_loop.h"
#include "support/net_pump.h"
#include "game/ui/login/login_fixture.h"

namespace login_test {
namespace {

// LogIn returns once the reply is handled and the login connection is down, so everything below
// can be read without further waiting.
TEST_F(LoginCtlTest, AccountLoginSendsTheCredentialsAndKeepsTheServerList) {
    LogIn();
    const auto sent = servers->login.ReceivedWith(1100).at(0).json;
    EXPECT_EQ(sent["User_Name"], "player1");
    EXPECT_EQ(sent["Password"], "secret1");
    EXPECT_EQ(sent["User_Login_Type"], 2) << "no login type given: register and log in";
    EXPECT_EQ(gDataMgr->GetSerialId(), 880001);
    EXPECT_EQ(gDataMgr->GetUserinfo().userId, 10001);
    ASSERT_EQ(ctl->GetLoginData()->tServerListData.size(), 4u);
    EXPECT_EQ(ctl->GetLoginData()->tServerListData[0].name, "新开四服") << "sorted by the list, highest id first";
    EXPECT_FALSE(ctl->oListServerAddr->isConnected) << "closed on the next frame";
    EXPECT_FALSE(BoxShown());
}

TEST_F(LoginCtlTest, ChosenServerLeadsToThePlayerAndTheMainScene) {
    LogIn();
    ChooseServer(3);
    // Success is read from the login event, counted since the set-up began listening, not from a
    // field of the controller.
    ASSERT_TRUE(LoggedInAfter(1));
    EXPECT_EQ(servers->login.ReceivedWith(1101).at(0).json["Server_Id"], 3);
    // The callback given by ChooseServer writes down how many 1104 requests the game server had
    // received when it ran. A 0 therefore proves the order.
    EXPECT_EQ(trace, (std::vector<std::string>{"list closes (0 asked)"})) << "the list closes before the request";
    const auto asked = servers->game.ReceivedWith(1104).at(0).json;
    EXPECT_EQ(asked["token"], servers->Accounts().TokenFor(10001));
    UserInfo& user = gDataMgr->GetUserinfo();
    EXPECT_TRUE(user.isLogin);
    EXPECT_EQ(user.userName, "测试玩家");
    EXPECT_EQ(user.serverName, "测试三服");
    EXPECT_GE(gDataMgr->GetCardListData().GetCardCount(), 60u);
    EXPECT_EQ(gDataMgr->GetServerInfo(), ctl->oGameServerAddr);
    EXPECT_TRUE(ctl->oGameServerAddr->isConnected);
    EXPECT_EQ(ctl->oGameServerAddr->serverPort, servers->game.Port());
    EXPECT_TRUE(ctl->IsBeating());
    EXPECT_TRUE(log.Contains("[mainSceneCtl] opened on module 3")) << "the main scene on the home page";
    Loading* loading = gUIMgr->GetSharedLoading();
    // Fatal on purpose, as the next lines go through the pointer.
    ASSERT_NE(loading, nullptr) << "the information was asked behind the loading screen";
    EXPECT_FALSE(loading->isDoNothing) << "its waiting ended";
    EXPECT_EQ(loading->GetUILayer()->GetParent(), nullptr) << "and it took itself off";
    EXPECT_FALSE(log.Contains("not waiting"));
}

TEST_F(LoginCtlTest, FailedLoginShowsTheResultCodeText) {
    // LogIn waits only for an answer and a closed connection, so it also completes for a refused
    // login.
    LogIn("player1", "wrong-password");
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "账号或密码错误！");
    EXPECT_FALSE(BoxHasTwoButtons());
    EXPECT_TRUE(ctl->GetLoginData()->tServerListData.empty());
    EXPECT_EQ(ctl->oServerList, nullptr);
}

TEST_F(LoginCtlTest, RegisterOnlyLoginAnnouncesTheRegistrationAndOpensNoList) {
    // The count taken beforehand is also the index of the next request: with 0 earlier logins the
    // new one is found at 0.
    const std::size_t before = servers->login.ReceivedWith(1100).size();
    // The empty third argument carries no channel data, and the fourth is the login type that the
    // server must see as 1.
    ctl->RequestLogin("fresh01", "pw1234", {}, 1);
    ASSERT_TRUE(StepUntil([&] { return HeardCount("register succ") == 1; }));
    EXPECT_EQ(servers->login.ReceivedWith(1100).at(before).json["User_Login_Type"], 1);
    EXPECT_EQ(ctl->oServerList, nullptr);
    ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; })) << "the connection still closes";
}

TEST_F(LoginCtlTest, FullServerKeepsTheListWithTheResultCodeText) {
    LogIn();
    // The account server turns this server down, so the flow ends at the second stage, before a
    // game address is used.
    ChooseServer(2, "爆满二服");
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "数据异常，请重新连接！");
    // A second of test time gives a wrongly sent request the chance to show up before the absence
    // is checked.
    StepSeconds(1);
    EXPECT_TRUE(servers->game.ReceivedWith(1104).empty());
    EXPECT_EQ(servers->game.AcceptedCount(), 0u) << "no game connection";
    // The trace is written by the list's closing callback, so an empty one means that it never
    // ran.
    EXPECT_TRUE(trace.empty());
    EXPECT_NE(ctl->oServerList, nullptr) << "the list stays open";
}

TEST_F(LoginCtlTest, TimedOutLoginClosesTheListWithoutAMessage) {
    LogIn();
    // Scripted after the login, so the list is already open when this reply to the server choice
    // arrives.
    servers->login.OnReply(1101, {{"result", false}, {"code", 1103}, {"message", ""}});
    ASSERT_NE(ctl->oServerList, nullptr);
    ChooseServer(3);
    ASSERT_TRUE(StepUntil([&] { return ctl->oServerList == nullptr; }));
    EXPECT_FALSE(BoxShown());
    // As above, time passes first, so that the missing information request is a real absence and
    // not just an early look.
    StepSeconds(1);
    EXPECT_TRUE(servers->game.ReceivedWith(1104).empty());
}

TEST_F(LoginCtlTest, HeartbeatEveryTwentySixSecondsFromTheGameConnection) {
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    ctl->SetupBeatLoop(true);  // a second set-up adds no second heartbeat
    // A beat that was sent still has to cross the loopback. The short pump delivers it before the
    // server's count is read.
    auto beats = [&] {
        testsupport::PumpFor(5);
        return servers->game.ReceivedWith(1902).size();
    };
    // The period is pinned from both sides: none after 25 seconds, the first at 25 + 1 = 26, the
    // second after 26 more.
    StepSeconds(25);
    EXPECT_EQ(beats(), 0u);
    StepSeconds(1);
    EXPECT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1902).size() == 1; }));
    StepSeconds(26);
    EXPECT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1902).size() == 2; }));
    EXPECT_EQ(beats(), 2u);
    ctl->SetupBeatLoop(false);
    // At one beat per 26 seconds, 60 seconds would have room for two more, so an unchanged count
    // shows that the timer is gone.
    StepSeconds(60);
    EXPECT_EQ(beats(), 2u);
    // Stopping a heartbeat that is already stopped must leave it stopped.
    ctl->SetupBeatLoop(false);
    EXPECT_FALSE(ctl->IsBeating());
}

TEST_F(LoginCtlTest, LostGameConnectionStopsTheHeartbeat) {
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    gNet->UnregisterEventHandler();  // no relogin: only the loss itself
    // The server's end closes, so the client learns of the loss from the network and not from a
    // call of its own.
    GameSession()->Close();
    ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; }));
    EXPECT_FALSE(ctl->IsBeating());
}

TEST_F(LoginCtlTest, GameServerOnTheLoginServersAddressCountsAsTheLoginServer) {
    // Both addresses now name the same host and port, so the report of the connection fits either.
    // The test fixes which one wins: the login server is marked connected and no heartbeat starts.
    PointAtLoginServer(servers->game.Port());
    ctl->oGameServerAddr->serverIp = "127.0.0.1";
    ctl->oGameServerAddr->serverPort = servers->game.Port();
    int reached = 0;
    ctl->Relogin([&] { ++reached; });
    ASSERT_TRUE(StepUntil([] { return gNetData->isConnected; }));
    Step(0);
    EXPECT_TRUE(ctl->oListServerAddr->isConnected);
    EXPECT_FALSE(ctl->IsBeating());
    // The connection itself succeeded, yet the callback handed to Relogin has not run, because the
    // report was taken as the login server's.
    EXPECT_EQ(reached, 0) << "the game server's callback waits";
}

TEST_F(LoginCtlTest, ReportsOfTheChatConnectionChangeNothing) {
    // Sent by hand, with no connection behind it. Neither the success nor the loss may touch the
    // login address or the heartbeat.
    gEvent->Send(gEventId.E_CONN_SUCCEED, engine::Value{{"serverType", 2}});
    gEvent->Send(gEventId.E_DISCONN, engine::Value{{"serverType", 2}});
    EXPECT_FALSE(ctl->oListServerAddr->isConnected);
    EXPECT_FALSE(ctl->IsBeating());
}

// ---- outcomes of the player information ----

class LoginOutcomeTest : public LoginCtlTest {
protected:
    // The opening counts as shown only when its layer hangs on the main layer. A layer that was
    // made but not attached gives false.
    static bool IntroShows() {
        auto* intro = gUIMgr->Catalogue().Find<IntroPort>();
        return intro != nullptr && intro->getIntroLayer() != nullptr &&
               intro->getIntroLayer()->GetParent() == gUIMgr->GetUIController()->layerMain.Get();
    }
    // Stops at the answer to the player information and not at a successful login, since the tests
    // that use it mostly arrange for another outcome.
    void ReachPlayerInformation(const std::string& name = "player1", const std::string& password = "secret1") {
        LogIn(name, password);
        ChooseServer(3);
        ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1104).size() == 1; }));
        // A request id of 0 means that no request is waiting, so the reply has been taken in and
        // its outcome can be checked.
        ASSERT_TRUE(StepUntil([] { return gNet->nCurrentRequestId == 0; }));
        Step(0);  // the loading screen finishes on its next tick
    }
};

TEST_F(LoginOutcomeTest, NoRoleYetStartsTheOpeningAndArmsTheRelogin) {
    // Set before the server is chosen, because the information is asked as soon as the game
    // connection stands.
    servers->Accounts().SetUserInfoOutcome(1108);
    ReachPlayerInformation();
    EXPECT_TRUE(StepTimeUntil([&] { return IntroShows(); })) << "the opening animation";
    EXPECT_TRUE(ctl->isPlayingOpeningStory);
    // Without a role the sign-in is not complete, so neither the login event nor the main scene
    // may come.
    EXPECT_EQ(HeardCount("login succ"), 0);
    EXPECT_FALSE(log.Contains("[mainSceneCtl] opened"));
}

TEST_F(LoginOutcomeTest, LoggedInElsewhereGoesBackToTheLoginScreen) {
    servers->Accounts().SetUserInfoOutcome(1103);
    ReachPlayerInformation();
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "异地登录");
    EXPECT_TRUE(ctl->isOpenedLoginUI) << "the login screen again";
    EXPECT_NE(ctl->GetLoginScreen(), nullptr);
}

TEST_F(LoginOutcomeTest, StoppedServiceShowsTheOpeningTimeOrTheCodeText) {
    struct Case {
        const char* name;
        std::optional<std::string> startTime;
        std::string text;
    };
    const Case cases[] = {
        {"WithTime", "2026-02-01 10:00", "开服时间为：2026-02-01 10:00"},
        {"WithoutTime", std::nullopt, "服务器维护中，请稍后再试！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servers->Accounts().SetUserInfoOutcome(1015, c.startTime);
        // The address is filled in by hand and Relogin goes to the game server directly, so each
        // case runs without the login and server-choice stages.
        ctl->oGameServerAddr->serverIp = "127.0.0.1";
        ctl->oGameServerAddr->serverPort = servers->game.Port();
        ctl->Relogin({});
        ASSERT_TRUE(WaitForBox());
        EXPECT_EQ(BoxText(), c.text);
        AnswerBox();
        EXPECT_FALSE(BoxShown());
        // Each pass ends with the login screen open, and the second one starts from that state.
        EXPECT_TRUE(ctl->isOpenedLoginUI) << "closing the box opens the login screen";
    }
}

TEST_F(LoginOutcomeTest, OtherFailureAsksAgainOnTheSameConnection) {
    servers->Accounts().SetUserInfoOutcome(1001);
    ReachPlayerInformation();
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "数据异常，请重新连接！");
    EXPECT_EQ(BoxYesTitle(), "重新获取");
    // The outcome is cleared before the box is answered, so the repeated request is the one that
    // succeeds.
    servers->Accounts().SetUserInfoOutcome(std::nullopt);
    AnswerBox(true);
    ASSERT_TRUE(LoggedInAfter(1));
    // Two information requests over one accepted connection: the first failed, the second was sent
    // by the button.
    EXPECT_EQ(servers->game.ReceivedWith(1104).size(), 2u);
    EXPECT_EQ(servers->game.AcceptedCount(), 1u) << "no new connection";
}

TEST_F(LoginOutcomeTest, RegisteredRoleAsksForThePlayerAgain) {
    ReachPlayerInformation("newbie", "newbie1");  // an account without a role
    ASSERT_TRUE(StepTimeUntil([&] { return IntroShows(); }));
    ctl->RequestRegister("新角色", 10641, 1);
    // The first request came from ReachPlayerInformation. The second must follow from the
    // registration alone, as the test does not ask for it.
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1104).size() == 2; }));
    const auto sent = servers->game.ReceivedWith(1103).at(0).json;
    EXPECT_EQ(sent["User_Name"], "新角色");
    EXPECT_EQ(sent["my_img_id"], 10641);
    EXPECT_EQ(sent["Sex"], 1);
    ASSERT_TRUE(LoggedInAfter(1));
    EXPECT_TRUE(gDataMgr->GetUserinfo().isNewerFlag);
    EXPECT_TRUE(log.Contains("CloseGetName")) << "the opening was told (its animation still plays)";
    EXPECT_FALSE(log.Contains("not waiting")) << "the registration's wait is the one the reply ends";
    EXPECT_FALSE(log.Contains("without a fake progress"));
    EXPECT_FALSE(gUIMgr->GetSharedLoading()->isDoNothing);
    EXPECT_FALSE(log.Contains("[mainSceneCtl] opened")) << "the opening plays: its end opens the main scene";
}

TEST_F(LoginOutcomeTest, TakenRoleNameKeepsTheNamingStep) {
    servers->Accounts().SetUserInfoOutcome(1108);
    ReachPlayerInformation();
    // Set only after the player information, which has its own outcome above. The registration is
    // the next thing to fail.
    servers->Accounts().SetRegisterCode(1104);
    ctl->RequestRegister("重名", 10671);
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(BoxText(), "此用户名已被占用");
    // Still the one request from before: a refused registration must not ask for the player again.
    EXPECT_EQ(servers->game.ReceivedWith(1104).size(), 1u);
}

// ---- failures of the connection and the relogin ----

std::uint16_t ClosedPort() {
    // Port 0 lets the system pick a free port. The acceptor is used only to learn its number, so a
    // connection to it is refused afterwards.
    asio::ip::tcp::acceptor probe(native::IoContext(), {asio::ip::make_address("127.0.0.1"), 0});
    return probe.local_endpoint().port();  // closed again when the probe goes
}

TEST_F(LoginCtlTest, RefusedConnectionOffersARetryThatContinuesTheStage) {
    const std::uint16_t port = ClosedPort();
    PointAtLoginServer(port);
    ctl->RequestLogin("player1", "secret1");
    ASSERT_TRUE(WaitForBox(5000)) << "refused after the retries";
    EXPECT_EQ(BoxText(), "与服务器失去连接!");
    EXPECT_EQ(BoxYesTitle(), "重连");
    EXPECT_EQ(BoxNoTitle(), "取消");
    // The login server comes up on that port; the retry reaches it and sends the pending login.
    servers.reset();
    testserver::Ports ports;
    ports.login = port;
    // The new servers start with empty records, so the counts below belong to the retry alone.
    servers = std::make_unique<testserver::GameServers>(native::IoContext(), ports);
    AnswerBox(true);
    // Two steps of 0.05 s make up the tenth of a second before the retry. After the first, no
    // connection may have been made yet.
    Step(0.05f);
    EXPECT_EQ(servers->login.AcceptedCount(), 0u) << "a tenth of a second later";
    Step(0.05f);
    ASSERT_TRUE(StepUntil([&] { return servers->login.ReceivedWith(1100).size() == 1; }));
    EXPECT_EQ(servers->login.ReceivedWith(1100).at(0).json["User_Name"], "player1");
}

TEST_F(LoginCtlTest, RetryAfterAFailedGameConnectionGoesToTheGameServer) {
    LogIn();
    const std::uint16_t port = ClosedPort();
    // The server choice succeeds with a valid token but names a port where nothing listens, so the
    // failure falls in the game stage.
    servers->login.OnReply(1101, {{"result", true},
                                  {"code", 1000},
                                  {"data", {{"token", servers->Accounts().TokenFor(10001)}, {"Ip", "127.0.0.1"}, {"Port", port}}}});
    ChooseServer(3);
    ASSERT_TRUE(WaitForBox(5000));
    // The controller keeps the stage it failed in, and the retry goes by it: the game server is
    // tried, not the login server.
    EXPECT_EQ(ctl->nConnectStatus, 2);
    // Only the port in the stored address changes. The retry reads that address anew, so it finds
    // the running server.
    ctl->oGameServerAddr->serverPort = servers->game.Port();  // the game server answers there
    AnswerBox(true);
    Step(0.1f);
    ASSERT_TRUE(LoggedInAfter(1));
    EXPECT_EQ(servers->login.ReceivedWith(1101).size(), 1u) << "no new server choice";
    // The list's callback was kept over the failed attempt and ran exactly once.
    EXPECT_EQ(trace.size(), 1u) << "the pending callback ran";
}

TEST_F(LoginCtlTest, SilentReloginAfterTheGameConnectionDrops) {
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    // The UI controller's clean-up logs the player out before the information is asked again.
    std::vector<bool> loggedInWhenAsked;
    // Installed after the first login, so it sees only the request of the relogin. Client and
    // server share this process, which lets the handler read the player's state at the moment the
    // request arrives.
    servers->game.On(1104, [this, &loggedInWhenAsked](testserver::Session& s, const testserver::Message& m) {
        loggedInWhenAsked.push_back(gDataMgr->GetUserinfo().isLogin);
        // The reply nests a second result under the key 1104, with its own code and data, and the
        // outer reply wraps it.
        const engine::Value own{{"code", 1000}, {"data", {{"User_Name", "测试玩家"}}}};
        servers->game.Reply(s, m, {{"result", true}, {"code", 1000}, {"data", {{"1104", own}}}});
    });
    GameSession()->Close();
    ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; }));
    Step(0.1f);  // the network client answers the loss a tenth of a second later
    ASSERT_TRUE(LoggedInAfter(2));
    // One entry, and false: a single request was made, and the player was already logged out by
    // then.
    EXPECT_EQ(loggedInWhenAsked, (std::vector<bool>{false}));
    EXPECT_TRUE(gDataMgr->GetUserinfo().isLogin);
    EXPECT_EQ(servers->game.AcceptedCount(), 2u);
    // Both login-server counts stay at 1, so the relogin reuses the token it already has, as the
    // second 1104 request shows.
    EXPECT_EQ(servers->login.ReceivedWith(1100).size(), 1u) << "no login-server step";
    EXPECT_EQ(servers->login.ReceivedWith(1101).size(), 1u);
    EXPECT_EQ(servers->game.ReceivedWith(1104).at(1).json["token"], servers->Accounts().TokenFor(10001));
    EXPECT_TRUE(ctl->IsBeating());
    EXPECT_TRUE(log.Contains("[mainSceneCtl] destroyed"));
}

}  // namespace
}  // namespace login_test

namespace login_test {
namespace {

// A file that cannot be opened gives an empty text and no error, so a caller has to check for
// something it expects to find.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LoginCtlTest, PasswordAndTokenStayOutOfTheLogAndTheSettings) {
    LogIn("player1", "secret1");
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    const std::string token = servers->Accounts().TokenFor(10001);
    const std::string settings = FileText(client->Writable().Path() / "settings.json");
    // This also proves that the settings were really read. On an empty text the searches for the
    // secrets below would pass without meaning.
    EXPECT_NE(settings.find("player1"), std::string::npos) << "the account name is remembered";
    for (const std::string& secret : {std::string("secret1"), token}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(settings.find(secret), std::string::npos);
        EXPECT_FALSE(log.Contains(secret));
    }
    EXPECT_EQ(ctl->SavedAccount(), "player1");
    EXPECT_EQ(ctl->SavedPassword(), "secret1") << "kept in the protected storage";
}

TEST_F(LoginCtlTest, ChannelLoginKeepsTheTokenAndLeavesTheAccountName) {
    LogIn("player1", "secret1");
    // The first argument travels as the channel token, while the name sent comes from the channel
    // data. No login type is given here.
    ctl->RequestLogin("chan-token-9", "583027", {{"sdkUserName", "渠道甲"}, {"sdkUserId", "u9"}, {"sdkTokenId", "chan-token-9"}});
    // The second login request is the channel's, as LogIn has already sent one.
    ASSERT_TRUE(StepUntil([&] { return servers->login.ReceivedWith(1100).size() == 2; }));
    const auto sent = servers->login.ReceivedWith(1100).at(1).json;
    EXPECT_EQ(sent["sdk_token"], "chan-token-9");
    EXPECT_EQ(sent["User_Name"], "渠道甲");
    EXPECT_EQ(ctl->SavedAccount(), "player1");
    // The second argument replaces the password saved by the first login, although the saved
    // account name stays.
    EXPECT_EQ(ctl->SavedPassword(), "583027");
    EXPECT_FALSE(log.Contains("chan-token-9"));
    EXPECT_EQ(FileText(client->Writable().Path() / "settings.json").find("chan-token-9"), std::string::npos);
}

}  // namespace
}  // namespace login_test

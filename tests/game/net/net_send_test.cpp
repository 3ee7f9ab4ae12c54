// The send step, the pending mark and its time-out, through a real connection to the test server.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "support/net_client.h"

namespace {

class NetSendTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        gDataMgr->nSerialId = 77;
    }
};

TEST_F(NetSendTest, DownConnectionShowsTheBoxAndSendsNothing) {
    gNetReq->ReqServerInfo({{"serverId", 1}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "与服务器失去连接!");
    EXPECT_EQ(boxes[0].yes, "重连");
    EXPECT_EQ(boxes[0].no, "取消");
    EXPECT_EQ(gNetData->waterId, 0);
    EXPECT_EQ(gNet->nCurrentRequestId, 0);
    EXPECT_EQ(busyShown, 0);
}

TEST_F(NetSendTest, AnalyticsFollowTheSendAlsoWhenNothingWasSent) {
    Listen(gEventId.E_ANALYSE_CUSTOM_EVENT, "analytics");
    gNetReq->ReqCardUpgrade({{"userCardId", 5}, {"consums", {6, 7}}});
    EXPECT_EQ(boxes.size(), 1u);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].arg, (engine::Value{{"eventId", 10061}}));
    EXPECT_EQ(gNetData->waterId, 0);
}

TEST_F(NetSendTest, CardUpgradeBuildsItsListsElementByElement) {
    ConnectGame();
    gNetReq->ReqCardUpgrade({{"userCardId", 5}, {"consums", {6, 7}}});
    gNetReq->ReqCardUpgrade({{"userCardId", 8}});
    gNetReq->ReqCardLock({{"userCardId", 9}, {"bLock", true}});
    ASSERT_TRUE(StepUntil([&] { return servers->game.Received().size() == 3; }));
    EXPECT_EQ(servers->game.Received()[0].body,
              R"({"expend":[{"User_Card_Id":6},{"User_Card_Id":7}],"main":{"User_Card_Id":5},"serial_id":77})");
    EXPECT_EQ(servers->game.Received()[1].body, R"({"expend":{},"main":{"User_Card_Id":8},"serial_id":77})");
    EXPECT_EQ(servers->game.Received()[2].body, R"({"IsLock":1,"User_Card_Id":9,"serial_id":77})");
}

TEST_F(NetSendTest, DownConnectionBoxNotShownOverAnother) {
    boxShowing = true;
    gNetReq->RequestUserInfo();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NetSendTest, ReconnectButtonOfTheBoxLeadsToARelogin) {
    Listen(gEventId.E_RELOGIN, "relogin");
    gNetReq->SystemNoticeReq();
    ASSERT_EQ(boxes.size(), 1u);
    boxes[0].onYes();
    ASSERT_EQ(heard.size(), 1u) << "the close is reported at once while the connection is down";
    EXPECT_EQ(heard[0].arg, (engine::Value{{"needLogin", false}}));
    StepSeconds(6);
    EXPECT_EQ(heard.size(), 1u) << "the fallback timer finds the callback gone";
}

TEST_F(NetSendTest, EnvelopeCarriesVersionIdWaterIdAndBody) {
    ConnectGame();
    gNetReq->ReqRandomName({{"sex", 1}});
    // pending until the test server's answer comes back
    EXPECT_EQ(gNet->nCurrentRequestId, 1901);
    EXPECT_EQ(busyShown, 1);
    ASSERT_TRUE(StepUntil([&] { return !servers->game.Received().empty(); }));
    const auto& m = servers->game.Received()[0];
    EXPECT_EQ(m.version, 1001);
    EXPECT_EQ(m.protoId, 1901u);
    EXPECT_EQ(m.waterId, 1u);
    EXPECT_EQ(m.body, R"({"serial_id":77,"sex":1})");
}

TEST_F(NetSendTest, ThreeIdsNeverSetThePendingMark) {
    ConnectGame();
    const std::function<void()> sends[] = {[] { gNetReq->Reconnect(); }, [] { gNetReq->RespServerHeartBeat(); },
                                           [] { gNetReq->ReqPingExtended(); }};
    for (const auto& send : sends) send();
    EXPECT_EQ(gNetData->waterId, 3) << "each message handed over takes a water id";
    ASSERT_TRUE(StepUntil([&] { return servers->game.Received().size() == 3; }));
    EXPECT_EQ(servers->game.Received()[0].protoId, 1102u);
    EXPECT_EQ(servers->game.Received()[1].protoId, 1902u);
    EXPECT_EQ(servers->game.Received()[2].protoId, 1994u);
    EXPECT_EQ(servers->game.Received()[1].body, "{}");
    EXPECT_EQ(gNet->nCurrentRequestId, 0);
    EXPECT_EQ(busyShown, 0);
}

TEST_F(NetSendTest, TimesOutOnTheTickThatTakesTheCountAboveFifteen) {
    ConnectGame();
    servers->game.Remove(1992);
    Listen(gEventId.E_REQ_TIMEOUT, "timeout");
    gNetReq->SystemNoticeReq();
    StepSeconds(15);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(gNet->nTimeCounter, 15);
    EXPECT_EQ(busyShown, 1 + 14) << "shown by the send, again from the second tick on";
    StepSeconds(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].arg, (engine::Value{{"protocolId", 1992}}));
    EXPECT_EQ(gNet->nCurrentRequestId, 0);
    EXPECT_EQ(gNet->nTimeCounter, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "请求失败");
}

TEST_F(NetSendTest, SecondRequestKeepsTheRunningCount) {
    ConnectGame();
    servers->game.Remove(1992);
    servers->game.Remove(1104);
    Listen(gEventId.E_REQ_TIMEOUT, "timeout");
    gNetReq->SystemNoticeReq();
    StepSeconds(10);
    gNetReq->RequestUserInfo();
    EXPECT_EQ(gNet->nCurrentRequestId, 1104);
    StepSeconds(5);
    EXPECT_TRUE(heard.empty());
    StepSeconds(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].arg["protocolId"], 1104);
}

TEST_F(NetSendTest, TimeOutUnderAnotherBoxShowsNoBox) {
    ConnectGame();
    servers->game.Remove(1992);
    gNetReq->SystemNoticeReq();
    boxShowing = true;
    StepSeconds(16);
    EXPECT_EQ(gNet->nCurrentRequestId, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NetSendTest, WaterIdIsReplacedByEveryMessageAndResetOnLoss) {
    ConnectGame();
    gNetReq->RespServerHeartBeat();
    EXPECT_EQ(gNetData->waterId, 1);
    ASSERT_TRUE(StepUntil([&] { return !servers->game.Received().empty(); }));
    GameSession()->Send(1106, {{"data", engine::Value::object()}}, 500);
    ASSERT_TRUE(StepUntil([] { return gNetData->waterId == 500; }));
    gNetReq->RespServerHeartBeat();
    ASSERT_TRUE(StepUntil([&] { return servers->game.Received().size() == 2; }));
    EXPECT_EQ(servers->game.Received()[1].waterId, 501u);
    GameSession()->Close();
    ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected; }));
    EXPECT_EQ(gNetData->waterId, 0);
    EXPECT_EQ(gNetData->nGameSessionId, 0);
}

TEST_F(NetSendTest, GoneChatConnectionRestartsTheChatController) {
    ConnectGame();
    gNetReq->ConnectToServer("127.0.0.1", servers->chatList.Port(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !servers->chatList.OpenSessions().empty(); }));
    servers->chatList.CloseAll();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("connection ended"); }));
    gNetReq->SendHeartBeatToChatServer();
    EXPECT_EQ(chatRestarts, 1);
    EXPECT_EQ(gNet->nCurrentRequestId, 0) << "the heartbeat sets no mark";
}

TEST_F(NetSendTest, ReopeningTheGameSlotMarksItDownUntilTheNewConnectionReports) {
    ConnectGame();
    gNetReq->ConnectToServer("127.0.0.1", servers->login.Port());
    EXPECT_FALSE(gNetData->isConnected) << "the old connection was closed quietly";
    gNetReq->ReqServerInfo({{"serverId", 1}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "与服务器失去连接!");
    EXPECT_EQ(chatRestarts, 0);
    ASSERT_TRUE(StepUntil([] { return gNetData->isConnected; })) << "the new connection reports";
}

TEST_F(NetSendTest, GameSlotConnectionNotOpenLeavesTheChatAlone) {
    ConnectGame();
    gNetReq->ConnectToServer("127.0.0.1", servers->chatList.Port(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !servers->chatList.OpenSessions().empty(); }));
    const int chat = gNetData->nChatSessionId;
    gNetReq->SendDataToServer(gProtoDef->New("ChooseServer"), chat + 100);
    EXPECT_EQ(chatRestarts, 0);
    EXPECT_TRUE(log.Contains("not sent, connection " + std::to_string(chat + 100) + " is not open"));
}

}  // namespace

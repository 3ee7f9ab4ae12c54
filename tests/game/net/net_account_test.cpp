// Account and system messages: the bodies the server receives, and what their replies send.
#include <gtest/gtest.h>

#include "engine/config.h"
#include "engine/device.h"
#include "game/data/data_manager.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "support/net_client.h"

namespace {

class NetAccountTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        SignInPlayer(1);
        gDataMgr->GetUserinfo().token = "tok";
    }
};

struct BodyCase {
    const char* name;
    std::function<void()> send;
    std::uint32_t protoId;
    const char* body;
};

#define DEVICE_EMPTY R"("brand":"","imei":"","models":"","netwrok":"","os":"","os_version":"")"

TEST_F(NetAccountTest, BodiesCarryTheDeclaredFields) {
    ConnectGame();
    using V = engine::Value;
    const BodyCase cases[] = {
        {"AccountLogin", [] { gNetReq->ReqLogin({{"uid", "player1"}, {"pwd", "pw1"}}); }, 1100,
         R"({"Cp_SerialId":1001,"Cp_User_Id":0,"IMEI":"qwert","MODELS":"iPhone8","OS":6,"Password":"pw1",)"
         R"("User_Login_Type":2,"User_Name":"player1","sdk_token":"","serial_id":0})"},
        {"ChannelLogin",
         [] {
             gNetReq->ReqLogin({{"tSdkInfo", {{"sdkUserName", "chan"}, {"sdkTokenId", "tk"}, {"sdkUserId", "u77"}}},
                                {"loginType", 0}});
         },
         1100,
         R"({"Cp_SerialId":1001,"Cp_User_Id":"u77","IMEI":"qwert","MODELS":"iPhone8","OS":6,"Password":6049372,)"
         R"("User_Login_Type":0,"User_Name":"chan","sdk_token":"tk","serial_id":0})"},
        {"ChannelLoginWithoutToken", [] { gNetReq->ReqLogin({{"tSdkInfo", {{"other", 1}}}}); }, 1100,
         R"({"Cp_SerialId":1001,"Cp_User_Id":0,"IMEI":"qwert","MODELS":"iPhone8","OS":6,"Password":6049372,)"
         R"("User_Login_Type":2,"User_Name":0,"serial_id":0})"},
        {"ServerChoice", [] { gNetReq->ReqServerInfo({{"serverId", 2}}); }, 1101, R"({"Server_Id":2,"serial_id":880001})"},
        {"Reconnect", [] { gNetReq->Reconnect(); }, 1102, R"({"User_Id":10001,"serial_id":880001})"},
        {"Register", [] { gNetReq->RegisterReq({{"playerName", "甲"}, {"staffId", 5}, {"Sex", 1}}); }, 1103,
         R"({"Cp_SerialId":1001,"Server_Id":1,"Sex":1,"User_Id":10001,"User_Name":"甲","brand":"","imei":"",)"
         R"("models":"","my_img_id":5,"netwrok":"","os":"","os_version":"","serial_id":880001})"},
        {"UserInfo", [] { gNetReq->RequestUserInfo(); }, 1104,
         R"({"Cp_SerialId":1001,"Server_Id":1,"User_Id":10001,)" DEVICE_EMPTY R"(,"serial_id":880001,"token":"tok"})"},
        {"ChangeUserinfo", [] { gNetReq->ReqChangeUserinfo({{"imageid", 3}}); }, 1105,
         R"({"My_Img_Id":3,"User_Zone_Id":20001,"current_Password":"","serial_id":880001,"update_Password":""})"},
        {"GuideComplete", [] { gNetReq->ReqCompeteNewerGuide({{"nType", 3}, {"nModule", 1}}); }, 1108,
         R"({"Module":1,"Type":3,"serial_id":880001})"},
        {"GetPoint", [] { gNetReq->GetPointReq(1); }, 1109, R"({"addType":1,"serial_id":880001})"},
        {"BuyVip", [] { gNetReq->BuyVipReq(2); }, 1111, R"({"Vip_Title":2,"serial_id":880001})"},
        {"EndGuide", [] { gNetReq->EndGuideReq(); }, 1112, R"({"serial_id":880001})"},
        {"Diamond", [] { gNetReq->GetDiamondReq(); }, 1113, R"({"serial_id":880001})"},
        {"RandomName", [] { gNetReq->ReqRandomName({{"sex", 2}}); }, 1901,
         R"({"User_Zone_Id":20001,"serial_id":880001,"sex":2})"},
        {"RandomNameWithoutSex", [] { gNetReq->ReqRandomName(V::object()); }, 1901,
         R"({"User_Zone_Id":20001,"serial_id":880001})"},
        {"Heartbeat", [] { gNetReq->RespServerHeartBeat(); }, 1902, "{}"},
        {"SystemNotice", [] { gNetReq->SystemNoticeReq(); }, 1992, R"({"serial_id":880001})"},
        {"PingExtended", [] { gNetReq->ReqPingExtended(); }, 1994, "{}"},
    };
    for (const auto& c : cases) c.send();
    ASSERT_TRUE(StepUntil([&] { return servers->game.Received().size() == std::size(cases); }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(servers->game.Received()[i].protoId, cases[i].protoId);
        EXPECT_EQ(servers->game.Received()[i].body, cases[i].body);
    }
}

TEST_F(NetAccountTest, ChannelLoginWithoutThePasswordInTheConfigFileSendsTheBuiltInOne) {
    std::string error;
    auto config = engine::Config::FromText(R"({"channelId": 1001})", "config without the password", &error);
    ASSERT_TRUE(config) << error;
    engine::Config::Install(*config);
    ConnectGame();
    gNetReq->ReqLogin({{"tSdkInfo", {{"sdkUserName", "chan"}, {"sdkTokenId", "tk"}, {"sdkUserId", "u77"}}}});
    ASSERT_TRUE(StepUntil([&] { return servers->game.Received().size() == 1; }));
    EXPECT_EQ(servers->game.Received()[0].json["Password"], 6049372);
    EXPECT_FALSE(log.Contains("channelLoginPassword")) << "no complaint about a setting that has its default";
}

TEST_F(NetAccountTest, AndroidFillsTheDeviceFields) {
    engine::SetTargetPlatform(engine::Platform::Android);
    deviceInfo = R"({"brand":"B","model":"M","iemi":"I","net":1})";
    ConnectGame();
    gNetReq->RequestUserInfo();
    deviceInfo = R"({"brand":"B","model":"M","iemi":"I","net":0})";
    gNetReq->RegisterReq({{"playerName", "x"}});
    ASSERT_TRUE(StepUntil([&] { return servers->game.Received().size() == 2; }));
    const auto info = servers->game.Received()[0].json;
    EXPECT_EQ(info["brand"], "B");
    EXPECT_EQ(info["models"], "M");
    EXPECT_EQ(info["imei"], "I");
    EXPECT_EQ(info["os"], static_cast<int>(engine::Platform::Android));
    EXPECT_EQ(info["netwrok"], "wifi");
    EXPECT_EQ(info["os_version"], "");
    EXPECT_EQ(servers->game.Received()[1].json["netwrok"], "gprs");
}

TEST_F(NetAccountTest, ChatHeartbeatGoesOnTheChatSlot) {
    ConnectGame();
    gNetReq->ConnectToServer("127.0.0.1", servers->chatRoom.Port(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !servers->chatRoom.OpenSessions().empty(); }));
    gNetReq->SendHeartBeatToChatServer();
    ASSERT_TRUE(StepUntil([&] { return !servers->chatRoom.Received().empty(); }));
    EXPECT_EQ(servers->chatRoom.Received()[0].protoId, 1902u);
    EXPECT_EQ(servers->chatRoom.Received()[0].body, "{}");
    EXPECT_TRUE(servers->game.Received().empty());
}

struct ReplyCase {
    const char* name;
    std::uint32_t protoId;
    engine::Value reply;
    int event;  // 0: no event expected
    engine::Value arg;
};

TEST_F(NetAccountTest, RepliesReachTheirEvents) {
    ConnectGame();
    const engine::Value notices{{{"Notice_Type", 2}}};
    const ReplyCase cases[] = {
        {"Login", 1100, {{"code", 1000}}, 1100, {{"code", 1000}, {"protoId", 1100}}},
        {"ServerChoice", 1101, {{"code", 1103}}, gEventId.E_SERVER_INFO, {{"code", 1103}, {"protoId", 1101}}},
        {"ReconnectNeedsLogin", 1102, {{"code", 1115}}, 0, nullptr},
        {"Reconnected", 1102, {{"code", 1000}}, gEventId.E_RECONNECT_SUCC, nullptr},
        {"Register", 1103, {{"code", 1104}}, 1103, {{"code", 1104}, {"protoId", 1103}}},
        {"RandomName", 1901, {{"code", 1000}, {"data", "乙"}}, gEventId.E_RANDOM_NAME,
         {{"code", 1000}, {"data", "乙"}, {"protoId", 1901}}},
        {"NoticesEmpty", 1992, {{"data", engine::Value::array()}}, 0, nullptr},
        {"Notices", 1992, {{"data", notices}}, 1992, notices},
        {"VipRefused", 1111, {{"result", false}, {"code", 1002}}, 0, nullptr},
        {"Heartbeat", 1902, engine::Value::object(), 0, nullptr},
    };
    Listen(gEventId.E_USER_INFO_UPDATE, "marker");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        if (c.event != 0) Listen(c.event, c.name);
        GameSession()->Send(c.protoId, c.reply, 1);
        GameSession()->Send(1106, engine::Value::object(), 2);
        ASSERT_TRUE(StepUntil([&] { return HeardCount("marker") == 1; }));
        if (c.event == 0) {
            EXPECT_EQ(HeardLabels(), std::vector<std::string>{"marker"});
        } else {
            ASSERT_EQ(HeardLabels(), (std::vector<std::string>{c.name, "marker"}));
            EXPECT_EQ(heard[0].arg, c.arg);
        }
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "数据异常，请重新连接！") << "the refused VIP purchase shows the error-code text";
}

}  // namespace

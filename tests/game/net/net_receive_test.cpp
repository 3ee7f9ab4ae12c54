// Connection notifications, the receive steps and dispatch, through the loopback test servers.
#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>

#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/net/net_response.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "native/io_loop.h"
#include "support/net_client.h"

namespace {

// Drives the client's connection attempts, closes and receive steps against loopback servers, and
// finally the dispatch table alone. Most tests connect, register listeners, act through gNetReq or
// the server's session, and step until an event or log line appears. The results are read from
// shared state: the game slot's id and isConnected in gNetData, and the pending mark
// nCurrentRequestId in gNet. Together the cases fix the order in which a message is handled: mark,
// ownership, water id, decoding, dispatch.
std::uint16_t ClosedPort() {
    // Port 0 lets the system pick a free port. The number is read before the acceptor closes on
    // return, so nothing of this test listens there afterwards and a connection attempt fails.
    asio::ip::tcp::acceptor probe(native::IoContext(), {asio::ip::make_address("127.0.0.1"), 0});
    return probe.local_endpoint().port();
}

class NetReceiveTest : public testsupport::NetClientTest {};

TEST_F(NetReceiveTest, OneAttemptAndThreeRetriesThenConnFail) {
    Listen(gEventId.E_CONN_FAIL, "fail");
    Listen(gEventId.E_CONN_SUCCEED, "succeed");
    const std::uint16_t port = ClosedPort();
    const int first = gNetReq->ConnectToServer("127.0.0.1", port);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(HeardLabels(), std::vector<std::string>{"fail"});
    EXPECT_EQ(heard[0].arg, (engine::Value{{"serverType", 1}}));
    // Each attempt takes the next session id: if the first were 5, the retries would be 6, 7 and
    // 8, and the slot would end up holding 8. connectCount below counts only the retries, so four
    // attempts leave it at 3.
    EXPECT_EQ(gNetData->nGameSessionId, first + 3) << "each retry takes the slot";
    EXPECT_EQ(gNetData->connectCount, 3);
    EXPECT_EQ(gNetData->serverInfo["port"], port);
}

TEST_F(NetReceiveTest, FailedChatAttemptIsRetriedOnTheChatSlotOnly) {
    ConnectGame();
    const int gameId = gNetData->nGameSessionId;
    Listen(gEventId.E_CONN_FAIL, "fail");
    // The retries of a chat attempt must leave the game slot's id, its stored server address and
    // its connected flag as they were, which is what the last three checks compare.
    gNetReq->ConnectToServer("127.0.0.1", ClosedPort(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].arg["serverType"], 2);
    EXPECT_EQ(gNetData->nGameSessionId, gameId);
    EXPECT_EQ(gNetData->serverInfo["port"], servers->game.Port());
    EXPECT_TRUE(gNetData->isConnected);
}

TEST_F(NetReceiveTest, PlayerInformationDispatchesEnclosedRepliesBeforeItsOwnEvent) {
    ConnectGame();
    // The data maps protocol ids to whole replies, among them the player information itself. That
    // entry stands first here, yet its event has to be heard last, so that listeners to 1104 find
    // the other replies already handled.
    servers->game.OnReply(1104, {{"result", true}, {"code", 1000}, {"data",
        {{"1104", {{"code", 1000}, {"data", {{"User_Name", "甲"}}}}},
         {"1403", {{"code", 1000}, {"data", engine::Value::array()}}},
         {"1992", {{"code", 1000}, {"data", {{{"Notice_Type", 2}}}}}},
         {"1105", {{"code", 1000}}}}}});
    Listen(1403, "team");  // the team list fills the team list and tells nobody
    Listen(1992, "notices");
    Listen(1105, "change");
    Listen(1104, "userinfo");
    gNetReq->RequestUserInfo();
    ASSERT_TRUE(StepUntil([&] { return HeardCount("userinfo") == 1; }));
    EXPECT_EQ(heard.back().label, "userinfo");
    EXPECT_EQ(heard.back().arg["data"]["User_Name"], "甲");
    EXPECT_EQ(HeardCount("notices"), 1);
    EXPECT_EQ(HeardCount("change"), 1);
    EXPECT_EQ(HeardCount("team"), 0);
    EXPECT_FALSE(log.Contains("协议未绑定处理函数")) << log.Joined();
    // The request's mark is cleared by the outer reply, even though that reply was unpacked into
    // several.
    EXPECT_EQ(gNet->nCurrentRequestId, 0);
}

TEST_F(NetReceiveTest, PlayerInformationWithAnotherCodeSendsTheWholeReply) {
    ConnectGame();
    const engine::Value reply{{"result", false}, {"code", 1015}, {"data", {{"start_time", 1700000000}}}};
    servers->game.OnReply(1104, reply);
    Listen(1104, "userinfo");
    gNetReq->RequestUserInfo();
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    // With a code other than 1000 nothing is unpacked: listeners get the reply as it came, with
    // protoId added, and can read the code from it.
    EXPECT_EQ(heard[0].arg["code"], 1015);
    EXPECT_EQ(heard[0].arg["protoId"], 1104);
    EXPECT_TRUE(log.Contains("Protocol account id = 1104 request fail!"));
}

TEST_F(NetReceiveTest, CombinedPushWithThreeRewardsGivesThreeEventsInOrder) {
    ConnectGame();
    Listen(gEventId.E_FIGHT_REWARD_PUSH, "reward");
    Listen(gEventId.E_USER_INFO_UPDATE, "user");
    // An object can hold the key 1110 only once, so several rewards travel as a list under it, and
    // each element has to become an event of its own.
    engine::Value rewards = engine::Value::array();
    for (int i = 1; i <= 3; ++i)
        rewards.push_back({{"Reward_Type", i}, {"data", {{{"result_type", 1}, {"id", i}, {"count", 10 * i}}}}});
    GameSession()->Send(1993, {{"data", {{"1110", rewards}, {"1106", {{"data", {{"Vip_Level", 9}}}}}}}}, 77);
    ASSERT_TRUE(StepUntil([&] { return HeardCount("reward") == 3; }));
    std::vector<int> order;
    for (const auto& h : heard)
        if (h.label == "reward") order.push_back(h.arg["rewardType"].get<int>());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The third reward has type 1, id 3 and count 30, which gives row id 103. It is also the last
    // event heard, so the 1106 enclosed in the same push was handled before it.
    EXPECT_EQ(heard.back().arg["data"], (engine::Value{{{"rewardId", 103}, {"rewardCount", 30}}}));
    EXPECT_EQ(HeardCount("user"), 1);
}

TEST_F(NetReceiveTest, UnboundIdIsLoggedAndStillClearsTheMark) {
    ConnectGame();
    // Takes away the server's answer to 1992, so the request stays pending and its mark can only
    // change through the message sent by hand below.
    servers->game.Remove(1992);
    gNetReq->SystemNoticeReq();
    ASSERT_EQ(gNet->nCurrentRequestId, 1992);
    GameSession()->Send(1113, {{"result", true}, {"code", 1000}}, 3);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("协议ID = 1113"); }));
    EXPECT_TRUE(log.Contains("ProtoDispatch:DispatchProto error: 协议未绑定处理函数, 协议ID = 1113"));
    // The mark belonged to 1992 and the message was 1113: a message that is not a push clears the
    // mark whatever its id, even when no handler is bound to it.
    EXPECT_EQ(gNet->nCurrentRequestId, 0);
}

TEST_F(NetReceiveTest, PushLeavesThePendingMarkAndTheBusyIndicator) {
    ConnectGame();
    servers->game.Remove(1992);
    Listen(gEventId.E_MAIL_PUSH, "mail");
    gNetReq->SystemNoticeReq();
    // Read after the request and before the push, so that any hiding caused by the push would show
    // as a difference.
    const int hidden = busyHidden;
    GameSession()->Send(1815, {{"data", engine::Value::array()}}, 9);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(gNet->nCurrentRequestId, 1992);
    EXPECT_EQ(busyHidden, hidden);
}

// logged is the line that reports the drop, and it is also what the test waits for, since a
// dropped body raises no event.
struct BadBodyCase {
    const char* name;
    std::string body;
    const char* logged;
};

TEST_F(NetReceiveTest, BadBodiesAreDroppedAndTheClientGoesOn) {
    ConnectGame();
    Listen(1100, "login");
    const BadBodyCase cases[] = {
        {"Truncated", R"({"code":10)", "message 1100 dropped"},
        {"NotJson", "hello", "message 1100 dropped"},
        {"BareNumber", "12", "message 1100 dropped"},
        // Valid JSON, but nested deeper than any reply: every recursive walk of it would overflow.
        {"NestedTooDeep", R"({"result":false,"data":)" + std::string(200000, '[') + std::string(200000, ']') + "}",
         "message 1100 dropped"},
        // The parser's report quotes the text it read last: a secret there must not reach the log.
        {"SecretInABrokenString", R"({"code":1,"Password":"hunter2)", "message 1100 dropped"},
        {"SecretBeforeAControlCharacter", "{\"token\":\"t0k3n\tx\"}", "message 1100 dropped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case waits for the same text, so without clearing the log the second case would
        // pass on the first one's line before its own body had arrived.
        log.Clear();
        GameSession()->SendText(1100, c.body, 4);
        ASSERT_TRUE(StepUntil([&] { return log.Contains(c.logged); }));
        EXPECT_FALSE(log.Contains("hunter2") || log.Contains("t0k3n")) << log.Joined();
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(gNetData->waterId, 4) << "the water id is taken before decoding";
    // A good message on the same session, with the next water id, shows that the bad bodies cost
    // neither the connection nor the receive loop.
    GameSession()->Send(1100, {{"code", 1000}}, 5);
    ASSERT_TRUE(StepUntil([&] { return HeardCount("login") == 1; }));
    EXPECT_TRUE(gNetData->isConnected);
}

TEST_F(NetReceiveTest, FailureReplyIsLoggedWithSecretsMasked) {
    ConnectGame();
    Listen(1100, "login");
    GameSession()->Send(1100, {{"result", false}, {"code", 1002}, {"data", {{"Password", "hunter2"}, {"token", "t0k"}}}},
                        6);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(log.Contains("Protocol account id = 1100 request fail!"));
    // Masking replaces the value and keeps the key, so the log still shows which fields the reply
    // carried.
    EXPECT_TRUE(log.Contains(R"("Password":"***")"));
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.Contains("t0k"));
}

TEST_F(NetReceiveTest, FailureReplyOfAnUndefinedIdIsDroppedWithAReport) {
    ConnectGame();
    GameSession()->Send(1107, {{"result", false}, {"code", 1}}, 6);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("[GetProtocolName] protoId 1107 not exist!"); }));
    // The failed reply is dropped when its name cannot be found, before dispatch, so the "no
    // handler bound" line never appears. The successful 1113 used earlier does get as far as that
    // line.
    EXPECT_FALSE(log.Contains("协议ID = 1107"));
    EXPECT_TRUE(gNetData->isConnected);
}

TEST_F(NetReceiveTest, MessageOfAStaleConnectionIsDroppedAfterClearingTheMark) {
    ConnectGame();
    // Keeps hold of the session itself, because the slot's id is about to change while this
    // connection goes on sending.
    auto stale = GameSession();
    servers->game.Remove(1992);
    gNetReq->SystemNoticeReq();
    // The slot's id changes under the old connection, which stays open.
    gNetData->nGameSessionId = 9999;
    Listen(1100, "login");
    stale->Send(1100, {{"code", 1000}}, 42);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("that is not ours"); }));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(gNet->nCurrentRequestId, 0);
    // The ownership check comes before the water id is taken: a foreign message clears the mark
    // but leaves no other trace, so 42 must not be stored.
    EXPECT_NE(gNetData->waterId, 42);
}

TEST_F(NetReceiveTest, RequestedCloseIsConfirmedAsDisconnOfTheGameSlot) {
    ConnectGame();
    Listen(gEventId.E_DISCONN, "disconn");
    Listen(gEventId.E_LOST_CONNECT, "lost");
    gNetReq->DisconnFromServer();
    EXPECT_TRUE(heard.empty()) << "confirmed later, by the module";
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(HeardLabels(), std::vector<std::string>{"disconn"});
    EXPECT_EQ(heard[0].arg["serverType"], 1);
    // A confirmed close empties the slot: its id goes back to 0 along with the connected flag.
    EXPECT_EQ(gNetData->nGameSessionId, 0);
    EXPECT_FALSE(gNetData->isConnected);
}

TEST_F(NetReceiveTest, ReopeningTheSlotClosesTheOldConnectionQuietly) {
    ConnectGame();
    Listen(gEventId.E_DISCONN, "disconn");
    Listen(gEventId.E_CONN_SUCCEED, "succeed");
    // The slot is reopened towards the login server, so the old connection can be followed
    // separately: the game server's session list must become empty. No disconn may be heard,
    // because to the listeners the slot was never closed.
    gNetReq->ConnectToServer("127.0.0.1", servers->login.Port());
    ASSERT_TRUE(StepUntil([&] { return HeardCount("succeed") == 1; }));
    ASSERT_TRUE(StepUntil([&] { return servers->game.OpenSessions().empty(); })) << "old connection closed";
    EXPECT_EQ(HeardLabels(), std::vector<std::string>{"succeed"});
    EXPECT_EQ(heard[0].arg["serverType"], 1);
}

TEST_F(NetReceiveTest, ReopeningTheSlotDuringAnAttemptAbandonsTheAttempt) {
    Listen(gEventId.E_CONN_SUCCEED, "succeed");
    gNetReq->ConnectToServer("127.0.0.1", servers->game.Port());
    // Nothing is stepped between the two calls, so the first attempt cannot have finished when the
    // second takes over the slot.
    gNetReq->ConnectToServer("127.0.0.1", servers->login.Port());
    ASSERT_TRUE(StepUntil([&] { return HeardCount("succeed") == 1; }));
    EXPECT_EQ(heard[0].arg["serverType"], 1);
    EXPECT_EQ(gNetData->serverInfo["port"], servers->login.Port());
    // The client's success can be noticed before the server has listed its session, so this side
    // is waited for as well.
    ASSERT_TRUE(StepUntil([&] { return !servers->login.OpenSessions().empty(); }));
    EXPECT_TRUE(StepUntil([&] { return servers->game.OpenSessions().empty(); })) << "abandoned attempt closed";
    EXPECT_EQ(HeardCount("succeed"), 1);
}

TEST(ProtoDispatchTable, RegHandlerRefusesDuplicateAndNonNumericIds) {
    engine::LogCapture log;
    ProtoDispatch d;
    std::vector<std::string> called;
    // Makes a handler that records its name, so the test can tell which binding was called and not
    // merely that one was.
    auto handler = [&called](const char* name) { return [&called, name](engine::Value&) { called.push_back(name); }; };
    EXPECT_TRUE(d.RegHandler(1100, "a", handler("a")));
    EXPECT_FALSE(d.RegHandler(1100, "b", handler("b")));
    EXPECT_EQ(d.handlerMap.at(1100).name, "a");
    // Registration takes numbers only: "1101" is refused although its text is numeric, while
    // IsPushProtocol does accept "1902".
    EXPECT_FALSE(d.RegHandler("1101", "c", handler("c")));
    EXPECT_FALSE(d.RegHandler(1102, "d", nullptr));
    // A default-constructed handler is as empty as the nullptr above; both are refused when
    // registered, so an empty function never gets into the table to be called later.
    EXPECT_FALSE(d.RegHandler(1103, "e", RespHandler()));
    EXPECT_EQ(d.handlerMap.size(), 1u);
    EXPECT_TRUE(log.Contains("ProtoDispatch:RegHandler error: 无效的协议号或处理函数, 协议ID = 1100"));
    EXPECT_TRUE(log.Contains("协议ID = 1102"));
    EXPECT_TRUE(log.Contains("协议ID = 1103"));
    engine::Value record{{"protoId", 1100}};
    d.DispatchProto(record);
    EXPECT_EQ(called, std::vector<std::string>{"a"}) << "the first binding is the one called";
    // an enclosed message's id is the server's number: one that only wraps to 1100 is unbound
    engine::Value wrapped{{"protoId", std::int64_t{1100} + (std::int64_t{1} << 32)}};
    // 1100 + 4294967296 is 4294968396. Cut down to 32 bits it would be 1100 again and call "a" a
    // second time, so the lookup has to use the full number, which the log line also shows.
    d.DispatchProto(wrapped);
    EXPECT_EQ(called, std::vector<std::string>{"a"});
    EXPECT_TRUE(log.Contains("协议未绑定处理函数, 协议ID = 4294968396")) << log.Joined();
}

TEST(ProtoDispatchTable, AttachBindsEveryRowOnceAndKnowsThePushes) {
    engine::LogCapture log;
    ProtoDispatch d;
    // Attaches the program's real reply rows, so a duplicate id or an empty handler among them
    // would show up as a RegHandler error.
    d.AttachProto(AllReplyRows());
    EXPECT_FALSE(log.Contains("RegHandler error"));
    EXPECT_EQ(d.handlerMap.count(1113), 0u);
    EXPECT_EQ(d.handlerMap.count(1994), 0u);
    EXPECT_EQ(d.handlerMap.at(1101).name, "HandleServerInfo");
    EXPECT_TRUE(d.IsPushProtocol(1902));
    EXPECT_TRUE(d.IsPushProtocol("1902"));
    EXPECT_TRUE(d.IsPushProtocol(1312));
    EXPECT_FALSE(d.IsPushProtocol(1104));
    // A fixed count, so adding or removing a push protocol has to be matched here. An id missing
    // from this set would be treated as a reply and clear the pending mark.
    EXPECT_EQ(d.tPushProtoIds.size(), 14u);
}

}  // namespace

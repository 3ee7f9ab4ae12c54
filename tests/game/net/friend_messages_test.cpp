// Friend, mail and chat messages through the loopback servers: the bodies the servers receive
// and what each fixture reply does (event and argument, client list filled, box shown).
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/data/user_info.h"
#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_net_data.h"
#include "support/net_pump.h"
#include "support/social_net.h"

namespace {

using engine::Value;

class FriendMessagesTest : public testsupport::SocialNetTest {
protected:
    Value Reply(int protoId) const { return FixtureReply("friend", protoId); }
    // The fixture's mail and achievement replies in place of the server's mailbox, which changes
    // with each claim, and its achievement claims, which go by the account's goals; and its
    // invitation, look-up and blessing replies, which the server answers by the players' codes and
    // flowers.
    void UseFixtureMailReplies() {
        for (int id : {1802, 1806, 1807, 1809, 1810, 1811, 1820, 1827}) servers->game.OnReply(id, Reply(id));
    }
    // The rankings are answered by type from fight/rank.json.
    static Value RankReply(int type) {
        Value body = testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/rank").at(std::to_string(type));
        body["protoId"] = 1819;
        return body;
    }
};

struct GameCase {
    const char* name;
    std::function<void()> send;
    std::uint32_t protoId;
    Value body;
    int event;                      // 0: the reply sends nothing
    std::function<Value()> expect;  // the argument heard, when an event is sent
};

Value Serial(Value body) {
    body["serial_id"] = 880001;
    return body;
}

Value Zone(Value body) {
    body["User_Zone_Id"] = 20001;
    return Serial(std::move(body));
}

TEST_F(FriendMessagesTest, GameRequestsCarryTheirFieldsAndTheirRepliesReachTheirListeners) {
    ConnectGame();
    UseFixtureMailReplies();
    const Value one = Value::object();
    const GameCase cases[] = {
        {"FriendList", [] { gNetReq->FriendListReq(); }, 1801, Zone(one), 0, nullptr},
        {"UserFind", [] { gNetReq->UserFindReq("20077"); }, 1802, Zone({{"Friend_Invite_Code", "20077"}}), 1802,
         [] { return Value{{"playerLevel", 15}, {"playerName", "邀请人"}, {"playerHeadId", 10051}}; }},
        {"AddFriendOne", [] { gNetReq->AddFriendReq("路人丁"); }, 1803, Zone({{"User_Name", "路人丁"}}), 1803,
         [this] { return Reply(1803); }},
        {"AddFriendList", [] { gNetReq->AddFriendReq(Value::array({"甲"})); }, 1803,
         Zone({{"User_Name", Value::array({"甲"})}}), 1803, [this] { return Reply(1803); }},
        {"DeleteFriend", [] { gNetReq->DeleteFriendReq(20002); }, 1804, Zone({{"Friend_User_Id", 20002}}), 1804,
         [this] { return Reply(1804); }},
        {"ConfirmFriend", [] { gNetReq->ConfirmFriendReq(20009, 1); }, 1805,
         Zone({{"Friend_User_Id", 20009}, {"request_type", 1}}), 1805, [this] { return Reply(1805); }},
        {"MailList", [] { gNetReq->MailListReq(); }, 1806, Zone(one), 0, nullptr},
        {"MailInfo", [] { gNetReq->MailInfoReq("m1"); }, 1807, Serial({{"Mail_Id", "m1"}}), 1807,
         [this] { return Reply(1807); }},
        {"MailSend",
         [] { gNetReq->MailSendReq({{"mailTitle", "题"}, {"receiverName", "乙"}, {"mailContent", "文"}}); },
         1808, Serial({{"Mail_Title", "题"}, {"Receiver_Name", "乙"}, {"Mail_Content", "文"}}), 1808,
         [this] { return Reply(1808); }},
        {"MailGetAll", [] { gNetReq->MailGetReq(Value::array({"m1", "m2"})); }, 1809,
         Serial({{"Mail_Id", Value::array({"m1", "m2"})}}), 1809, [this] { return Reply(1809); }},
        {"Attainment", [] { gNetReq->AttainmentRewardReq(4); }, 1810, Zone({{"Action_Type", 4}}), 1810,
         [this] { return Reply(1810); }},
        {"MailDelete", [] { gNetReq->MailDeleteReq("m2"); }, 1811, Serial({{"Mail_Id", "m2"}}), 1811,
         [this] { return Reply(1811); }},
        {"FriendRequests", [] { gNetReq->FriendAskForListReq(); }, 1813, Zone(one), 0, nullptr},
        {"FriendHelp", [] { gNetReq->ReqFriendHelpInfo(); }, 1814, Zone(one), 1814,
         [] {
             return Value{{"successed", true},
                          {"friends", Value::array({{{"userId", 20002}, {"name", "好友甲"}, {"level", 12},
                                                     {"isFriend", 1}, {"cardId", 10031}}})}};
         }},
        {"Rank", [] { gNetReq->ReqGetRank({{"rankType", 3}}); }, 1819, Serial({{"type", 3}}),
         gEventId.E_FIGHT_RANK_RESP, [] { return RankReply(3); }},
        {"Invite", [] { gNetReq->FriendInviteReq("20077"); }, 1820, Serial({{"Friend_Invite_Code", "20077"}}), 1820,
         [this] { return Reply(1820); }},
        {"Commend", [] { gNetReq->CommendFriendReq(); }, 1821, Serial(one), 1821,
         [] {
             return Value::array({{{"PlayerHeadId", 10071}, {"PlayerLevel", 20}, {"PlayerName", "推荐甲"},
                                   {"PlayerUserId", 20011}, {"isAdd", false}},
                                  {{"PlayerHeadId", 10031}, {"PlayerLevel", 18}, {"PlayerName", "推荐乙"},
                                   {"PlayerUserId", 20012}, {"isAdd", false}},
                                  {{"PlayerHeadId", 10041}, {"PlayerLevel", 15}, {"PlayerName", "推荐丙"},
                                   {"PlayerUserId", 20013}, {"isAdd", false}}});
         }},
        {"FlowerOne", [] { gNetReq->SendFlowerReq(Value::array({20002})); }, 1824,
         Serial({{"F_User_Zone_Id", Value::array({20002})}}), 1824, [this] { return Reply(1824); }},
        {"FriendInfo", [] { gNetReq->GetFriendInfoReq(20002); }, 1825, Zone({{"Friend_User_Id", 20002}}), 1825,
         [this] { return Reply(1825); }},
        {"Senders", [] { gNetReq->GetSenderReq(); }, 1826, Serial(one), 1826, [this] { return Reply(1826); }},
        {"FlowerReward", [] { gNetReq->FriendFlowerRewardReq(); }, 1827, Serial(one), 1827,
         [this] { return Reply(1827); }},
    };
    Listen(1819, "rank-under-its-id");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        if (c.event != 0) Listen(c.event, c.name);
        const auto received = SendAndSettle(c.send, c.protoId);
        EXPECT_EQ(received.json, c.body) << received.body;
        if (c.event != 0) {
            EXPECT_EQ(HeardArg(c.name), c.expect());
        }
        EXPECT_EQ(HeardCount("rank-under-its-id"), 0);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FriendMessagesTest, LoginListsFillTheClientListsAndStartTheirPushListening) {
    ConnectGame();
    UseFixtureMailReplies();
    SendAndSettle([] { gNetReq->FriendListReq(); }, 1801);
    SendAndSettle([] { gNetReq->FriendAskForListReq(); }, 1813);
    SendAndSettle([] { gNetReq->MailListReq(); }, 1806);
    ASSERT_EQ(friendList().GetFriendCount(), 2u);
    EXPECT_EQ(friendList().GetFriendInfoByIndex(1),
              (Value{{"friendId", 20002}, {"userName", "好友甲"}, {"userLevel", 12}, {"loadTime", 3},
                     {"heroId", 10031}, {"unionName", "青云"}}));
    EXPECT_EQ(friendList().GetFriendInfoByIndex(2),
              (Value{{"friendId", 20003}, {"userName", "好友乙"}, {"userLevel", 8}, {"loadTime", ""},
                     {"heroId", 10191}, {"unionName", ""}}))
        << "absent fields take the list's defaults";
    ASSERT_EQ(friendRequestList().GetFriendCount(), 2u);
    EXPECT_EQ(friendRequestList().GetFriendInfoByIndex(2),
              (Value{{"friendId", 20010}, {"userName", ""}, {"userLevel", 0}, {"loadTime", 0}, {"unionName", ""}}))
        << "a request without a leader card has no head image";
    ASSERT_EQ(mailList().GetMailListCount(), 2u);
    EXPECT_EQ((*mailList().GetMailInfoByIndex(1))["mailId"], "m2") << "newest first";
    EXPECT_EQ(chatDataInits, 1);
    EXPECT_EQ(gEvent->ListenerCount(gEventId.E_FRIEND_UPDATE_PUSH), 1u);
    EXPECT_EQ(gEvent->ListenerCount(gEventId.E_MAIL_PUSH), 1u);
}

TEST_F(FriendMessagesTest, MailDetailIsKeptAsTheListsCurrentDetail) {
    ConnectGame();
    SendAndSettle([] { gNetReq->MailInfoReq("m1"); }, 1807);
    const Value& detail = mailList().tMailDetail;
    EXPECT_EQ(detail["mailId"], "m1");
    EXPECT_EQ(detail["mailContent"], "恭喜获得奖励");
    EXPECT_EQ(detail["isRead"], false);
    EXPECT_EQ(detail["rewardContent"], Reply(1807)["data"]["Reward_Content"]);
}

TEST_F(FriendMessagesTest, ClaimOfAllMailsWithABagFullReachesTheMailListLikeAFullClaim) {
    ConnectGame();
    mailList().RegNetEvent();
    int claimedAll = 0;
    mailList().RegNetCallback(library::tMailConfig.GET_REWARD_ALL, [&](const Value&) { ++claimedAll; });
    const Value left = Value::array({{{"Mail_Id", "m9"}, {"Send_Time", "2026-01-05 10:00:00"}, {"Is_Read", 0}}});
    for (const int code : {1000, 1903}) {
        SCOPED_TRACE(code);
        servers->game.OnReply(1809,
                              {{"result", code == 1000}, {"code", code}, {"getreward", 0}, {"data", {{"data", left}}}});
        SendAndSettle([] { gNetReq->MailGetReq(Value::array({"m1", "m2"})); }, 1809);
        ASSERT_EQ(mailList().GetMailListCount(), 1u);
        EXPECT_EQ((*mailList().GetMailInfoByIndex(1))["mailId"], "m9");
    }
    EXPECT_EQ(claimedAll, 2);
    EXPECT_TRUE(boxes.empty());
    mailList().Destroy();
}

struct BoxCase {
    const char* name;
    std::uint32_t protoId;
    std::function<void()> send;
    Value reply;
    bool passesOn;
};

TEST_F(FriendMessagesTest, FailedRepliesShowTheErrorTextOrPassOnAsTheirHandlerSays) {
    ConnectGame();
    const Value refused{{"result", false}, {"code", 1002}};
    const BoxCase cases[] = {
        {"FindFails", 1802, [] { gNetReq->UserFindReq("1"); }, refused, false},
        {"DetailFails", 1807, [] { gNetReq->MailInfoReq("m1"); }, refused, false},
        {"SendFails", 1808, [] { gNetReq->MailSendReq(Value::object()); }, refused, false},
        {"DeleteFails", 1811, [] { gNetReq->MailDeleteReq("m1"); }, refused, false},
        {"ClaimBagFull", 1809, [] { gNetReq->MailGetReq("m1"); },
         {{"result", false}, {"code", 1903}, {"getreward", 1}, {"data", Value::array()}}, true},
        {"ClaimOtherCode", 1809, [] { gNetReq->MailGetReq("m1"); }, {{"result", false}, {"code", 1002}}, false},
        {"AddFriendFails", 1803, [] { gNetReq->AddFriendReq("x"); }, refused, true},
        {"InviteFails", 1820, [] { gNetReq->FriendInviteReq("1"); }, refused, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        boxes.clear();
        servers->game.OnReply(c.protoId, c.reply);
        Listen(static_cast<int>(c.protoId), c.name);
        SendAndSettle(c.send, c.protoId);
        EXPECT_EQ(HeardCount(c.name), c.passesOn ? 1 : 0);
        ASSERT_EQ(boxes.size(), c.passesOn ? 0u : 1u);
        if (!c.passesOn) {
            EXPECT_EQ(boxes[0].text, "数据异常，请重新连接！");
        }
    }
}

TEST_F(FriendMessagesTest, FriendListFailureIsOnlyLoggedAndAbsentListsAddNothing) {
    ConnectGame();
    servers->game.OnReply(1801, {{"result", false}, {"code", 1002}, {"data", Value::array({{{"User_Zone_Id", 5}}})}});
    servers->game.OnReply(1813, {{"result", true}, {"code", 1000}});
    servers->game.OnReply(1821, {{"result", true}, {"code", 1000}, {"data", "none"}});
    Listen(1821, "commend");
    SendAndSettle([] { gNetReq->FriendListReq(); }, 1801);
    SendAndSettle([] { gNetReq->FriendAskForListReq(); }, 1813);
    SendAndSettle([] { gNetReq->CommendFriendReq(); }, 1821);
    EXPECT_EQ(friendList().GetFriendCount(), 1u) << "a failed list still appends its entries";
    EXPECT_EQ(friendRequestList().GetFriendCount(), 0u);
    EXPECT_EQ(HeardArg("commend"), Value::array());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(log.Contains("friend list reply failed with code 1002"));
}

TEST_F(FriendMessagesTest, BuiltTablesLeaveOutWhatTheReplyLacks) {
    ConnectGame();
    servers->game.OnReply(1802, {{"result", true}, {"code", 1000}, {"data", {{"User_Name", "甲"}}}});
    servers->game.OnReply(1821, {{"result", true}, {"code", 1000}, {"data", Value::array({{{"User_Name", "乙"}}})}});
    Listen(1802, "found");
    Listen(1821, "commend");
    SendAndSettle([] { gNetReq->UserFindReq("1"); }, 1802);
    SendAndSettle([] { gNetReq->CommendFriendReq(); }, 1821);
    EXPECT_EQ(HeardArg("found"), (Value{{"playerName", "甲"}}));
    EXPECT_EQ(HeardArg("commend"), Value::array({{{"PlayerName", "乙"}, {"isAdd", false}}}));
}

struct ChatRoomsCase {
    const char* name;
    std::int64_t unionId;
    Value rooms;
};

TEST_F(FriendMessagesTest, ChatRequestsGoOnTheChatSlotThroughTheControllersSequence) {
    ConnectGame();
    gNetReq->ConnectToServer("127.0.0.1", servers->chatList.Port(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !servers->chatList.OpenSessions().empty(); }));
    Listen(1822, "address");
    const auto asked = SendAndSettle([] { gNetReq->GetChatAddressReq(); }, 1822, &servers->chatList);
    EXPECT_EQ(asked.json, Serial(Value::object()));
    EXPECT_EQ(HeardArg("address")["data"]["port"], servers->chatRoom.Port());

    gNetReq->ConnectToServer("127.0.0.1", servers->chatRoom.Port(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !servers->chatRoom.OpenSessions().empty(); }));
    const ChatRoomsCase cases[] = {
        {"NoGuild", 0, Value::array({"10017", "2001720001"})},
        {"InGuild", 88, Value::array({"10017", "2001720001", "1002788"})},
    };
    Listen(1823, "chat-login");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        gDataMgr->GetUserinfo().myUnionId = c.unionId;
        const auto login = SendAndSettle([] { gNetReq->LoginToChatReq(gDataMgr->ChatLoginRooms()); }, 1823, &servers->chatRoom);
        EXPECT_EQ(login.json,
                  (Value{{"User_Zone_Id", 20001}, {"rooms", c.rooms}, {"serial_id", 880001}, {"server_id", 7}}));
        EXPECT_EQ(HeardCount("chat-login"), 1);
    }
    EXPECT_EQ(unionStateRefreshes, 2) << "every chat login reply refreshes the social screen's guild state";

    Listen(1817, "chat-sent");
    const auto sent = SendAndSettle([] { gNetReq->ChatSendReq({{"content", "你好"}, {"roomId", "10017"}}); }, 1817,
                                    &servers->chatRoom);
    EXPECT_EQ(sent.json["content"], "你好");
    EXPECT_EQ(sent.json["room_id"], "10017");
    EXPECT_EQ(sent.json["sender"], (Value{{"User_Zone_Id", 20001}, {"User_Name", "测试玩家"}, {"server_id", 7},
                                          {"Card_SerialId", 10051}, {"Vip_Title", 3}}));
    EXPECT_EQ(HeardArg("chat-sent")["code"], 1000);
    EXPECT_TRUE(servers->game.ReceivedWith(1817).empty());
}

TEST_F(FriendMessagesTest, ChatMessageIsNotSentWhileTheGameConnectionIsDown) {
    gNetReq->ConnectToServer("127.0.0.1", servers->chatRoom.Port(), SERVER_TYPE_CHAT);
    ASSERT_TRUE(StepUntil([&] { return !servers->chatRoom.OpenSessions().empty(); }));
    ASSERT_FALSE(gNetData->isConnected);
    gNetReq->ChatSendReq({{"content", "x"}, {"roomId", "10017"}});
    testsupport::PumpFor(30);
    Step(0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].yes, "重连");
    EXPECT_EQ(chatRestarts, 0);
    EXPECT_TRUE(servers->chatRoom.Received().empty());
}

}  // namespace

// The chat connection: list server, delayed room connection, room login, heartbeat, restarts.
#include "game/data/data_links.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/communication/social_fixture.h"
#include "game/ui/mainpage/mainpage_ui.h"

namespace social_test {
namespace {

// Shared helpers for tests about logging into chat rooms. Room logins are message 1823, and tests
// count them at the room server to tell a repeated login from the earlier one.
class ChatCtlTest : public SocialTest {
protected:
    // Returns the rooms of the latest login, or a null value if none has arrived, so a comparison
    // fails cleanly instead of reading an empty list.
    Value LastRooms() const {
        const auto logins = servers->chatRoom.ReceivedWith(1823);
        return logins.empty() ? Value() : logins.back().json["rooms"];
    }
    void PushUnionId(std::int64_t id) {
        data_links::RegisterUserInfoUpdate(&gDataMgr->GetUserinfo());  // as the login's player record does
        // Counted before the push, because earlier logins stay in the record. Waiting for more
        // than this number catches only the new one.
        const std::size_t logins = Got(servers->chatRoom, 1823);
        servers->game.Push(1106, {{"result", true}, {"code", 1000}, {"data", {{"User_Union_Id", id}}}});
        ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1823) > logins; })) << "room login again";
        Settle();
    }
};

// Follows the full chain of a first start: the list server is asked with 1822, its address is
// stored, that connection closes, and after a tenth of a second the room is connected and logged
// into.
TEST_F(ChatCtlTest, FirstStartAsksTheListThenLogsIntoTheRoomATenthLaterAndBeatsEvery26Seconds) {
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatList, 1822) == 1; })) << "address asked";
    ASSERT_TRUE(StepUntil([&] { return gChatCtl().serverPort.has_value(); })) << "address kept";
    EXPECT_EQ(*gChatCtl().serverIp, "127.0.0.1");
    EXPECT_EQ(*gChatCtl().serverPort, servers->chatRoom.Port());
    ASSERT_TRUE(StepUntil([&] { return servers->chatList.OpenSessions().empty(); })) << "list connection closed";
    Settle();
    // No simulated time has been stepped explicitly for the delay yet, so a connection here would
    // mean it was skipped.
    EXPECT_EQ(servers->chatRoom.AcceptedCount(), 0u) << "the room waits a tenth of a second";
    Step(0.1f);
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1823) == 1; })) << "room login";
    const Value login = servers->chatRoom.ReceivedWith(1823).at(0).json;
    EXPECT_EQ(login["rooms"], Value::array({"10013", "2001320001"}));
    EXPECT_EQ(login["User_Zone_Id"], 20001);
    EXPECT_EQ(login["server_id"], 3);
    EXPECT_TRUE(gChatCtl().isConnected);

    // Stops one second short of the interval, so the next single step must bring the first beat.
    for (int i = 0; i < 25; ++i) Step(1.0f);
    Settle();
    EXPECT_EQ(Got(servers->chatRoom, 1902), 0u);
    Step(1.0f);
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1902) == 1; })) << "first beat at 26 s";
    for (int i = 0; i < 26; ++i) Step(1.0f);
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1902) == 2; })) << "second beat 26 s later";
    EXPECT_EQ(Got(servers->game, 1902) + Got(servers->chatList, 1902), 0u) << "beats go to the room only";
}

class ChatCtlInGuildTest : public ChatCtlTest {
protected:
    // Sets the guild before the chat starts, so the very first room login already includes the
    // guild room.
    std::int64_t UnionIdAtLogin() const override { return 501; }
};

TEST_F(ChatCtlInGuildTest, TheGuildRoomIsLoggedIntoToo) {
    StartChat();
    // The third room name ends in the guild id, 501; without a guild the list has only the first
    // two.
    EXPECT_EQ(LastRooms(), Value::array({"10013", "2001320001", "10023501"}));
}

TEST_F(ChatCtlTest, AStartAfterALogoutGoesStraightToTheKeptRoom) {
    StartChat();
    // Cleaning the chat data stops the heartbeat but keeps the room address, which is why the next
    // start needs neither the list server nor its delay.
    chatData().clean();
    EXPECT_FALSE(gChatCtl().IsBeating());
    GetHomeNeighbours().loginChat();  // as the home page starts the chat
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1823) == 2; })) << "room login with no delay";
    EXPECT_EQ(Got(servers->chatList, 1822), 1u) << "no second address request";
    EXPECT_EQ(servers->chatRoom.AcceptedCount(), 2u);
    Settle();
    // Two connections were accepted in total, but only the newer one may still be open.
    EXPECT_EQ(servers->chatRoom.OpenSessions().size(), 1u) << "the old room connection was closed quietly";
    EXPECT_TRUE(gChatCtl().IsBeating());
}

TEST_F(ChatCtlTest, EveryGuildIdArrivalLogsInAgainAndEmptiesTheGuildList) {
    StartChat();
    PushUnionId(501);
    EXPECT_EQ(LastRooms(), Value::array({"10013", "2001320001", "10023501"}));
    // Puts a message in the list between the two pushes, so the check at the end shows that the
    // second push emptied it.
    chatData().InsertUnionMessage({{"sendInfo", "旧"}});
    PushUnionId(501);
    // One login from the start and one from each push make three.
    EXPECT_EQ(Got(servers->chatRoom, 1823), 3u) << "the same guild id again still logs in";
    EXPECT_TRUE(chatData().tUnionChatList.empty());
}

TEST_F(ChatCtlTest, StartingTheHeartbeatTwiceKeepsOneTimerAndAStoppedControllerIsSilent) {
    StartChat();
    // Starting again has to replace the running timer. With timers added up, 26 seconds would
    // bring several beats instead of one.
    gChatCtl().SetupBeatLoop(true);
    gChatCtl().SetupBeatLoop(true);
    for (int i = 0; i < 26; ++i) Step(1.0f);
    Settle();
    EXPECT_EQ(Got(servers->chatRoom, 1902), 1u);
    gChatCtl().Destroy();
    // A second call in a row must be harmless.
    gChatCtl().Destroy();
    EXPECT_FALSE(gChatCtl().isConnected);
    // Sixty seconds would hold two more beats if the timer were still alive.
    for (int i = 0; i < 60; ++i) Step(1.0f);
    Settle();
    EXPECT_EQ(Got(servers->chatRoom, 1902), 1u);
}

TEST_F(ChatCtlInGuildTest, ASendFindingTheRoomGoneReconnectsBeatsAndLogsInAgain) {
    StartChat();
    servers->Chat().DropConnections();
    Settle();
    // The loss alone triggers no new connection, and the beat timer keeps its state. Only the next
    // send discovers that the room is gone.
    EXPECT_EQ(servers->chatRoom.AcceptedCount(), 1u) << "a lost chat connection is not acted on";
    EXPECT_TRUE(gChatCtl().IsBeating());
    chatData().InsertUnionMessage({{"sendInfo", "旧"}});
    // This send starts the recovery but is not repeated afterwards, so no 1817 ever reaches the
    // room.
    gNetReq->ChatSendReq({{"content", "丢了"}, {"roomId", "10013"}});
    EXPECT_EQ(chatRestarts, 1);
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1823) == 2; })) << "rooms logged into again";
    EXPECT_EQ(LastRooms(), Value::array({"10013", "2001320001", "10023501"}));
    EXPECT_TRUE(chatData().tUnionChatList.empty());
    // The single address request is the one from the first start; recovery reuses the stored
    // address.
    EXPECT_EQ(Got(servers->chatList, 1822), 1u);
    EXPECT_TRUE(servers->chatRoom.ReceivedWith(1817).empty()) << "the message is lost";
    for (int i = 0; i < 26; ++i) Step(1.0f);
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1902) == 1; })) << "one heartbeat on the new room";
}

class ChatCtlNoAddressTest : public ChatCtlTest {
protected:
    // The failure has to be in place before the home page starts the chat, or the first address
    // request would succeed.
    void BeforeHome() override { servers->Chat().FailAddress(true); }
};

TEST_F(ChatCtlNoAddressTest, AFailedAddressReplyClosesTheListConnectionAndTheChatStaysOff) {
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatList, 1822) == 1; }));
    ASSERT_TRUE(StepUntil([&] { return servers->chatList.OpenSessions().empty(); })) << "list connection closed";
    // Covers both the tenth of a second before a room connection and the 26 seconds to a first
    // beat.
    for (int i = 0; i < 30; ++i) Step(1.0f);
    Settle();
    EXPECT_EQ(servers->chatRoom.AcceptedCount(), 0u);
    EXPECT_FALSE(gChatCtl().IsBeating());
    EXPECT_FALSE(gChatCtl().serverPort.has_value());
    EXPECT_FALSE(gMessageBox != nullptr && gMessageBox->isShown) << "nothing is shown";
}

TEST_F(ChatCtlTest, AGameConnectionSuccessDoesNotEndTheChatsWait) {
    // Success events are shared by all connections and told apart by serverType. One for the game
    // arrives during the wait for the list, and another below during the wait for the room;
    // neither may be mistaken for the chat's own.
    gEvent->Send(gEventId.E_CONN_SUCCEED, Value{{"serverType", SERVER_TYPE_GAME}});
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatList, 1822) == 1; })) << "the list connection still asks";
    Settle();
    gEvent->Send(gEventId.E_CONN_SUCCEED, Value{{"serverType", SERVER_TYPE_GAME}});
    Step(0.1f);
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatRoom, 1823) == 1; })) << "the room connection still logs in";
}

// One malformed address reply, with a label that names the case when a check fails.
struct BadAddressCase {
    const char* name;
    Value reply;
};

TEST_F(ChatCtlNoAddressTest, MalformedAddressRepliesLeaveTheChatOffWithoutACrash) {
    // Lets the failed first start finish, so that each case begins with the list connection
    // closed.
    ASSERT_TRUE(StepUntil([&] { return Got(servers->chatList, 1822) == 1; }));
    ASSERT_TRUE(StepUntil([&] { return servers->chatList.OpenSessions().empty(); }));
    const BadAddressCase cases[] = {
        {"NoData", {{"result", true}, {"code", 1000}}},
        {"PortAsWord", {{"result", true}, {"code", 1000}, {"data", {{"ip", "127.0.0.1"}, {"port", "x"}}}}},
        {"IpAsNumber", {{"result", true}, {"code", 1000}, {"data", {{"ip", 7}, {"port", 1}}}}},
        {"ResultAsText", {{"result", "yes"}, {"code", 1000}, {"data", {{"ip", "127.0.0.1"}, {"port", 1}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servers->chatList.OnReply(1822, c.reply);
        // Requests add up over the cases, so each one waits for the count to pass this value.
        const std::size_t asked = Got(servers->chatList, 1822);
        GetHomeNeighbours().loginChat();  // as the home page starts the chat
        ASSERT_TRUE(StepUntil([&] { return Got(servers->chatList, 1822) > asked; }));
        ASSERT_TRUE(StepUntil([&] { return servers->chatList.OpenSessions().empty(); }));
        // Twice the usual delay, so a room connection started from a bad address would have been
        // made by now.
        Step(0.2f);
        Settle();
        EXPECT_EQ(servers->chatRoom.AcceptedCount(), 0u);
        EXPECT_FALSE(gChatCtl().serverPort.has_value());
        // Stops the controller so that the next case starts the chat afresh.
        gChatCtl().Destroy();
    }
}

}  // namespace
}  // namespace social_test

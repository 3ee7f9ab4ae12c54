// The chat data: pushes filed by room, the world list's limit, the ticker line, refused sends and
// the logout clean-up.
#include "game/ui/communication/social_fixture.h"

namespace social_test {
namespace {

// Drives the chat's data store over the loopback chat server and checks what it files. SetUp logs
// the player in with a guild and waits for the room login, so pushes can arrive as soon as a test
// starts. A test then sends a push through the server, or inserts a record directly, and reads
// back the three message lists, the unread marks and the home page's ticker line. The store
// outlives a loop pass, so table-driven tests reset what they need between cases.
class ChatDataTest : public SocialTest {
protected:
    // The base SetUp reads this before the home page opens, so the chat starts with guild 501
    // already set; the guild room used below, 10023501, ends in that number.
    std::int64_t UnionIdAtLogin() const override { return 501; }
    void SetUp() override {
        SocialTest::SetUp();
        StartChat();
    }
    // Sends the body exactly as given, so it can lack fields or not be an object at all. It needs
    // the session that StartChat opened, as at(0) throws when there is none.
    void PushRaw(const Value& body) {
        auto session = servers->chatRoom.OpenSessions().at(0);
        session->Send(1818, body, servers->chatRoom.NextPushWaterId());
        Settle();
    }
};

// The three sizes are the expected list lengths after two pushes into the room, and chatType also
// picks which list is inspected.
struct FilingCase {
    const char* name;
    std::string room;
    int chatType;
    std::size_t world, priv, guild;
    bool privateMark, guildMark;
};

TEST_F(ChatDataTest, PushesAreFiledByTheirRoomAndTheOwnEchoIsDropped) {
    const FilingCase cases[] = {
        {"World", "10013", 1, 1, 0, 0, false, false},
        {"Guild", "10023501", 3, 0, 0, 1, false, true},
        {"Private", "2001320001", 2, 0, 1, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chatData().clean();
        // Init has to follow clean, because clean drops the callbacks and no push would be heard
        // in this pass.
        chatData().Init();
        // The marks survive clean, so they are lowered by hand; otherwise the guild mark raised by
        // the second case would still be up in the third.
        chatData().SetMsgState(false);
        chatData().SetUnionMsgState(false);
        PushFrom(c.room, "你好", Sender(20002, "甲", 4));
        // Zone id 20001 is the player's own, so this second push is dropped and the list holds one
        // entry, not two.
        PushFrom(c.room, "回声", Sender(20001, "测试玩家"));
        EXPECT_EQ(chatData().tChatList.size(), c.world);
        EXPECT_EQ(chatData().tPrivateChatList.size(), c.priv);
        EXPECT_EQ(chatData().tUnionChatList.size(), c.guild);
        EXPECT_EQ(chatData().GetMsgState(), c.privateMark);
        EXPECT_EQ(chatData().GetUnionMsgState(), c.guildMark);
        const auto& list = c.chatType == 1 ? chatData().tChatList
                                           : c.chatType == 2 ? chatData().tPrivateChatList : chatData().tUnionChatList;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]["sendInfo"], "你好");
        EXPECT_EQ(list[0]["senderName"], "甲");
        EXPECT_EQ(list[0]["userId"], 20002);
        EXPECT_EQ(list[0]["heroId"], 10031);
        EXPECT_EQ(list[0]["vip"], 4);
        EXPECT_EQ(list[0]["chatType"], c.chatType);
        EXPECT_FALSE(list[0]["sendTime"].get<std::string>().empty());
    }
}

TEST_F(ChatDataTest, TheTwentyFirstWorldMessageDropsTheOldest) {
    // With a limit of 20, inserting 1 to 21 pushes out "1" and leaves "2" to "21".
    for (int i = 1; i <= 21; ++i) chatData().InsertMessage({{"sendInfo", std::to_string(i)}, {"senderName", "甲"}});
    ASSERT_EQ(chatData().GetListCount(), 20u);
    EXPECT_EQ(chatData().tChatList.front()["sendInfo"], "2");
    EXPECT_EQ(chatData().tChatList.back()["sendInfo"], "21");
}

struct TickerCase {
    const char* name;
    Value record;
    std::string line;
};

// A text of 19 characters is shown whole, while one of 20 keeps its first 19 and gains three dots.
// The count is in characters, not in UTF-8 bytes. A record without a sender name is shown under
// "os".
TEST_F(ChatDataTest, TheTickerLineIsNameAndTextCutAtTwentyCharacters) {
    const TickerCase cases[] = {
        {"Nineteen", {{"senderName", "甲"}, {"sendInfo", "一二三四五六七八九十一二三四五六七八九"}},
         "甲: 一二三四五六七八九十一二三四五六七八九"},
        {"Twenty", {{"senderName", "甲"}, {"sendInfo", "一二三四五六七八九十一二三四五六七八九十"}},
         "甲: 一二三四五六七八九十一二三四五六七八九..."},
        {"NoName", {{"sendInfo", "hi"}}, "os: hi"},
        {"EmptyText", {{"senderName", "乙"}, {"sendInfo", ""}}, "乙: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chatData().InsertMessage(c.record);
        RunSeconds(5.0f);  // the ticker shows the newest line at its next 5-second step
        EXPECT_EQ(TickerText(), c.line);
    }
}

TEST_F(ChatDataTest, AWorldPushBecomesTheHomeTicker) {
    PushFrom("10013", "大家好", Sender(20002, "甲"));
    // The first line appears within the frames of PushFrom, without waiting for a 5-second step.
    EXPECT_TRUE(page->IsChatTickerRunning());
    EXPECT_EQ(TickerText(), "甲: 大家好");
    EXPECT_FALSE(chatData().GetNewMsg()) << "the home page took the line";
    PushFrom("10023501", "会里话", Sender(20002, "甲"));
    // A full ticker step passes, so the unchanged line shows that the guild message was left out
    // and not merely late.
    RunSeconds(5.0f);
    EXPECT_EQ(TickerText(), "甲: 大家好") << "only world messages reach the ticker";
}

TEST_F(ChatDataTest, CleanEmptiesListsAndCallbacksWhileMarksAndTickerStay) {
    PushFrom("2001320001", "私", Sender(20002, "甲"));
    PushFrom("10023501", "会", Sender(20002, "甲"));
    // Gives the world list an entry too, so all three lists have something to lose when clean
    // runs.
    chatData().InsertMessage({{"senderName", "甲"}, {"sendInfo", "世"}});
    chatData().RegNetCallback(1817, [](const Value&) {});
    chatData().clean();
    EXPECT_TRUE(chatData().tChatList.empty());
    EXPECT_TRUE(chatData().tPrivateChatList.empty());
    EXPECT_TRUE(chatData().tUnionChatList.empty());
    EXPECT_TRUE(chatData().tCallBackFunc.empty());
    EXPECT_TRUE(chatData().GetMsgState());
    EXPECT_TRUE(chatData().GetUnionMsgState());
    EXPECT_EQ(chatData().WorldRoomId(), "10013");
    PushFrom("10013", "之后", Sender(20002, "甲"));
    EXPECT_TRUE(chatData().tChatList.empty()) << "no push is heard after the logout";
}

struct BadPushCase {
    const char* name;
    Value body;
    std::size_t world;
    const char* logged;
};

TEST_F(ChatDataTest, MalformedPushesAreLoggedOrFiledWithoutACrash) {
    // A null logged text means that only the list size is checked. A sender that is plain text, or
    // a VIP title that is a word, still leaves a filed message. ZoneAsText carries the player's
    // own id as text and the room id as a number, and files nothing.
    const BadPushCase cases[] = {
        {"NoRoom", {{"content", "x"}, {"sender", Sender(20002, "甲")}}, 0, "without a room id"},
        {"RoomAsList", {{"content", "x"}, {"room_id", Value::array({1})}}, 0, "without a room id"},
        {"NotAnObject", Value::array({1, 2}), 0, nullptr},
        {"SenderAsText", {{"content", "x"}, {"room_id", "10013"}, {"sender", "甲"}}, 1, nullptr},
        {"ZoneAsText", {{"content", "x"}, {"room_id", 10013}, {"sender", {{"User_Zone_Id", "20001"}}}}, 0, nullptr},
        {"VipAsWord", {{"content", 5}, {"room_id", "10013"}, {"sender", {{"Vip_Title", "high"}}}}, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties just this list; clean would also remove the push callback, and later cases would
        // then pass or fail for the wrong reason.
        chatData().tChatList.clear();
        PushRaw(c.body);
        EXPECT_EQ(chatData().tChatList.size(), c.world);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

}  // namespace
}  // namespace social_test

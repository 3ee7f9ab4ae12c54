// One walk through the chat as a player: another player's world message on the home ticker, the
// social module by hyperlink, a world message, then a private one that reaches the other
// player's own room.
#include "game/ui/communication/social_fixture.h"

namespace social_test {
namespace {

class ChatWalkTest : public SocialTest {};

TEST_F(ChatWalkTest, SeeAWorldMessageAnswerItAndWhisperToItsSender) {
    StartChat();
    ConnectOther(20002, Value::array({"10013", "2001320002"}));

    const Value shown = Sender(99999, "好友甲", 3);  // the room stamps the zone id of the connection
    other.mgr.CNM_SendData(other.id, 1001, 1817, 2,
                           Value{{"content", "有人组队吗"}, {"room_id", "10013"}, {"sender", shown}}.dump());
    ASSERT_TRUE(StepUntil([&] { return chatData().GetListCount() == 1; })) << "the world message came";
    EXPECT_EQ(chatData().tChatList[0]["userId"], 20002);
    EXPECT_TRUE(page->IsChatTickerRunning());

    OpenSocial(1);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowText(1, "lblName"), "好友甲");
    EXPECT_EQ(RowText(1, "lblNeiRong"), "有人组队吗");

    Send("我来");
    ASSERT_TRUE(StepUntil([&] { return OtherPushes().size() == 2; })) << "the other player hears the world";
    EXPECT_EQ(OtherPushes()[1]["content"], "我来");
    EXPECT_EQ(OtherPushes()[1]["sender"]["User_Zone_Id"], 20001);
    EXPECT_EQ(OtherPushes()[1]["sender"]["User_Name"], "测试玩家");
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(RowText(2, "lblName"), "我");

    Tap(RowPortrait(1));
    engine::Button* whisper = PopupButton("私聊");
    ASSERT_NE(whisper, nullptr);
    Tap(*whisper);
    Step(0);
    EXPECT_EQ(Title(), "好友甲");
    Send("悄悄说");
    ASSERT_TRUE(StepUntil([&] { return OtherPushes().size() == 3; })) << "pushed into the other player's room";
    EXPECT_EQ(OtherPushes()[2]["room_id"], "2001320002");
    EXPECT_EQ(OtherPushes()[2]["content"], "悄悄说");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowText(1, "lblName"), "我 ==> 好友甲");
    EXPECT_TRUE(chatData().tPrivateChatList.size() == 1) << "the private room is not the player's own: no echo";
}

}  // namespace
}  // namespace social_test

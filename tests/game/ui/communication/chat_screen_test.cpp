// The chat page: sending in the three rooms, rows and their portraits, pushes by page, red points
// and the friend list's listeners.
#include "game/data/data_manager.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/communication/social_fixture.h"

namespace social_test {
namespace {

// Plays the chat page as a user would, with the page already open on the world tab. Taps and typed
// text go in through the fixture's helpers, and the results are read from the rows, the message
// box, the stored lists and the 1817 requests the loopback chat server recorded. Pushes from the
// server cover the other direction. The player starts without a guild here, so guild tests set
// myUnionId themselves before they switch to that page.
class ChatScreenTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        StartChat();
        OpenSocial(1);
        // The helpers dereference this root, and a fatal failure in SetUp keeps the test body from
        // running without it.
        ASSERT_NE(Chat().NetGetRoot(), nullptr);
    }
    // The extra frame of zero time lets the page change take effect without moving any timer.
    void TapPage(const char* button) {
        Tap(ChatW(button));
        Step(0);
    }
    std::size_t Sent() const { return servers->chatRoom.ReceivedWith(1817).size(); }
    // Needs at least one recorded send, as back() on an empty vector is undefined; callers assert
    // Sent() first.
    Value LastSent() const { return servers->chatRoom.ReceivedWith(1817).back().json; }
};

TEST_F(ChatScreenTest, TheBuildShowsTheWorldPageWithItsStoredMessages) {
    // Leaves the social module so the message is stored while the chat page is away; the row seen
    // later therefore comes from building the page out of the list.
    gUIMgr->HypeLinkToMainPage(Value(), Value());
    chatData().InsertMessage({{"senderName", "甲"}, {"sendInfo", "早"}, {"userId", 20002}});
    OpenSocial(1);
    EXPECT_EQ(Chat().GetCurrentPage(), 1);
    EXPECT_EQ(Title(), "世界");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowText(1, "lblNeiRong"), "早");
    EXPECT_FALSE(ChatW("btnWorldChat").IsTouchEnabled()) << "the current page's button is the disabled one";
    EXPECT_TRUE(ChatW("btnPrivateChat").IsTouchEnabled());
}

TEST_F(ChatScreenTest, AnEmptyTextIsRefusedAndNothingSent) {
    Send("");
    EXPECT_TRUE(BoxShows("输入的消息不能为空！"));
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(ChatScreenTest, AWorldMessageIsSentFilteredListedAsMineAndTickered) {
    Send("你是傻逼吗");
    ASSERT_EQ(Sent(), 1u);
    // The server receives the masked text, so the filter runs before the send: two filtered
    // characters become two asterisks.
    EXPECT_EQ(LastSent()["content"], "你是**吗");
    EXPECT_EQ(LastSent()["room_id"], "10013");
    EXPECT_EQ(Input(), "") << "the input empties at the send";
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowText(1, "lblName"), "我");
    EXPECT_EQ(RowText(1, "lblNeiRong"), "你是**吗");
    ASSERT_EQ(chatData().tChatList.size(), 1u) << "the server's echo is not filed twice";
    // The own entry holds the user id 10001, whereas a pushed message is filed under its sender's
    // zone id.
    EXPECT_EQ(chatData().tChatList[0]["userId"], 10001);
    EXPECT_TRUE(page->IsChatTickerRunning()) << "the own world message also reaches the ticker";
    Tap(RowPortrait(1));
    EXPECT_EQ(PopupButton("加为好友"), nullptr) << "the own portrait does nothing";
}

TEST_F(ChatScreenTest, ARefusedSendShowsTheBoxFilesNothingAndTheInputIsEmpty) {
    // The request still leaves the client and the server turns it down. The input is emptied at
    // the send, but the message is filed only when the send succeeds, so the text is in neither
    // place afterwards.
    servers->Chat().RefuseMessages(true);
    Send("在吗");
    EXPECT_TRUE(BoxShows("当前好友不在线，只能在线聊天哦~"));
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(chatData().tChatList.empty());
    EXPECT_EQ(Input(), "");
}

TEST_F(ChatScreenTest, ThePrivatePageWithoutATargetAsksForAPlayer) {
    TapPage("btnPrivateChat");
    EXPECT_EQ(Title(), "私聊");
    Send("喂");
    EXPECT_TRUE(BoxShows("请选择玩家进行私聊哦~"));
    // This refusal empties the input, unlike the missing guild's refusal, which keeps the text.
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(ChatScreenTest, WithoutAGuildTheGuildPageAndAGuildSendAreRefused) {
    TapPage("btnUnionChat");
    EXPECT_TRUE(BoxShows("您当前没有加入公会！"));
    EXPECT_EQ(Chat().GetCurrentPage(), 1) << "the page shown before stays";
    EXPECT_FALSE(ChatW("btnWorldChat").IsTouchEnabled());
    // Closes the first box so that the same text seen later must come from the send.
    CloseBox();
    gDataMgr->GetUserinfo().myUnionId = 501;
    TapPage("btnUnionChat");
    EXPECT_EQ(Title(), "公会");
    // The guild is lost while its page is open, so the tap on the page button can't catch it and
    // the check at the send has to.
    gDataMgr->GetUserinfo().myUnionId = 0;
    Send("会长好");
    EXPECT_TRUE(BoxShows("您当前没有加入公会！"));
    EXPECT_EQ(Input(), "会长好") << "the text stays";
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(ChatScreenTest, AGuildMessageGoesToTheGuildRoom) {
    gDataMgr->GetUserinfo().myUnionId = 501;
    TapPage("btnUnionChat");
    Send("集合");
    ASSERT_EQ(Sent(), 1u);
    // The room follows the guild held at the time of the send, though it was set after the chat
    // had logged in: guild 501 gives 10023501.
    EXPECT_EQ(LastSent()["room_id"], "10023501");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowText(1, "lblName"), "我");
    EXPECT_EQ(chatData().tUnionChatList.size(), 1u);
}

TEST_F(ChatScreenTest, ABareWorldRowShowsItsStandInsAndAGreyVipBadge) {
    // The body carries a room id and nothing else, so name, text, time, portrait and badge all
    // have to come from defaults.
    servers->chatRoom.OpenSessions().at(0)->Send(1818, Value{{"room_id", "10013"}}, 9001);
    Settle();
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowText(1, "lblName"), "无名氏");
    EXPECT_EQ(RowText(1, "lblNeiRong"), "你好");
    EXPECT_EQ(RowText(1, "lblTime").empty(), false);
    EXPECT_EQ(RowPortrait(1).GetNormalImage().name, DataManager::GetCardPath(10191, 1, "smallImageId"));
    auto& badge = *engine::FindWidget<engine::ImageView>(Row(1), "imgvVIP", "row");
    EXPECT_NE(badge.GetImage().name.find("welfare_vip_grey.png"), std::string::npos);
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(Row(1), "lblVIPLevel", "row")->IsVisible());
    Tap(RowPortrait(1));
    EXPECT_EQ(PopupButton("私聊"), nullptr) << "a world row without a sender id offers nothing";
}

TEST_F(ChatScreenTest, APortraitOffersAFriendRequestWithTheSendersName) {
    PushFrom("10013", "加我", Sender(20009, "路人甲", 6));
    ASSERT_EQ(Rows(), 1);
    auto& badge = *engine::FindWidget<engine::ImageView>(Row(1), "imgvVIP", "row");
    EXPECT_NE(badge.GetImage().name.find("welfare_vip.png"), std::string::npos);
    EXPECT_EQ(dynamic_cast<engine::AtlasLabel&>(*engine::FindWidget<engine::Widget>(Row(1), "lblVIPLevel", "row"))
                  .GetStringValue(),
              "6");
    Tap(RowPortrait(1));
    engine::Button* add = PopupButton("加为好友");
    ASSERT_NE(add, nullptr);
    Tap(*add);
    // The friend request goes to the game server, not the chat server; once it has arrived, Settle
    // gives the reply time to open the box.
    ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1803).size() == 1; }));
    Settle();
    EXPECT_EQ(servers->game.ReceivedWith(1803)[0].json["User_Name"], "路人甲");
    EXPECT_TRUE(BoxShows("添加好友请求发送成功"));
}

TEST_F(ChatScreenTest, PrivateChatOnAPortraitTargetsThatPlayersOwnRoom) {
    PushFrom("10013", "找我", Sender(20002, "好友甲"));
    Tap(RowPortrait(1));
    engine::Button* chat = PopupButton("私聊");
    ASSERT_NE(chat, nullptr);
    Tap(*chat);
    Step(0);
    EXPECT_EQ(Chat().GetCurrentPage(), 2);
    EXPECT_EQ(Title(), "好友甲");
    Send("悄悄话");
    ASSERT_EQ(Sent(), 1u);
    // The room ends in the target's zone id, 20002; the player's own private room ends in 20001.
    EXPECT_EQ(LastSent()["room_id"], "2001320002");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(RowText(1, "lblName"), "我 ==> 好友甲");
}

TEST_F(ChatScreenTest, APushAddsARowOnlyOnItsOwnPageAndOtherwiseSetsItsMark) {
    TapPage("btnPrivateChat");
    PushFrom("10013", "世界话", Sender(20002, "甲"));
    EXPECT_EQ(Rows(), 0) << "a world message adds no private row";
    PushFrom("2001320001", "私话", Sender(20003, "乙"));
    ASSERT_EQ(Rows(), 1);
    EXPECT_FALSE(chatData().GetMsgState()) << "listed at once: no unread mark";
    Tap(RowPortrait(1));
    EXPECT_EQ(Title(), "乙") << "a private row's portrait makes its sender the target";
    TapPage("btnWorldChat");
    // The world message that came in while the private page was showing was stored, and the page
    // is built with it now.
    EXPECT_EQ(Rows(), 1);
    PushFrom("2001320001", "又一句", Sender(20003, "乙"));
    EXPECT_TRUE(chatData().GetMsgState());
    EXPECT_EQ(Rows(), 1);
}

TEST_F(ChatScreenTest, TheWorldPageLosesItsFirstRowWhenTheOldestMessageGoes) {
    for (int i = 1; i <= 20; ++i) chatData().InsertMessage({{"senderName", "甲"}, {"sendInfo", std::to_string(i)}});
    // Switching away and back rebuilds the rows from the stored list, giving exactly 20 before the
    // limit is crossed.
    TapPage("btnPrivateChat");
    TapPage("btnWorldChat");
    ASSERT_EQ(Rows(), 20);
    // The list drops "1" and the page must drop its first row with it, so the rows run from "2" to
    // "21" and the count stays 20.
    PushFrom("10013", "21", Sender(20002, "甲"));
    ASSERT_EQ(Rows(), 20);
    EXPECT_EQ(RowText(1, "lblNeiRong"), "2");
    EXPECT_EQ(RowText(20, "lblNeiRong"), "21");
    TapPage("btnPrivateChat");
    // The world list overflows again, this time behind the private page, which must neither gain
    // nor lose a row for it.
    PushFrom("10013", "22", Sender(20002, "甲"));
    EXPECT_EQ(Rows(), 0) << "the private page's rows stay as they are";
}

TEST_F(ChatScreenTest, UnreadMarksShowOnThePageAndTabButtons) {
    PushFrom("2001320001", "私话", Sender(20003, "乙"));
    Chat().RefreshRedPoint();
    // A button counts as marked when it has any extra node attached.
    auto dot = [](engine::Widget& btn) { return !btn.GetNodes().empty(); };
    EXPECT_TRUE(dot(ChatW("btnPrivateChat")));
    EXPECT_TRUE(dot(FrameW("btnChat")));
    EXPECT_FALSE(dot(ChatW("btnUnionChat")));
    // Opening the private page counts as reading it: the mark falls and its dot goes.
    TapPage("btnPrivateChat");
    EXPECT_FALSE(chatData().GetMsgState());
    EXPECT_FALSE(dot(ChatW("btnPrivateChat")));
}

TEST_F(ChatScreenTest, TheFriendListsListenersLiveFromTheBuildToTheTearDown) {
    // The exact count matters, as a listener registered twice would handle one reply two times.
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_ADDFRIEND_RESP), 1u);
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_FRIEND_INVITE_RESP), 0u);
    gSocialBaseUI().DidHide();
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_ADDFRIEND_RESP), 0u);
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_CHAT_SEND_RESP), 0u);
}

}  // namespace
}  // namespace social_test

// One walk through the friends tab as a player: signed in against the test servers, the tab by
// hyperlink, a flower to a friend, flowers back to all senders, the full blessing bar claimed, a
// recommended player asked, a pushed request accepted and a friend's details opened.
#include "game/data/data_links.h"
#include "game/ui/communication/friend_tab_probe.h"
#include "game/ui/communication/social_fixture.h"
#include "game/ui/communication/social_friend/friend_info.h"
#include "game/ui/login/login_fixture.h"

namespace social_test {
namespace {

// Walks through the friends tab in one long test, on the login fixture instead of the chat one, so
// the data comes from a real sign-in against the loopback servers. The steps share one session and
// build on each other: the blessing bar goes from 3 to 4 to 15, and the friend list from six to
// seven. A step taps a widget, waits for the reply, then checks both the screen and the request
// the game server recorded. Reordering steps changes the numbers that later ones expect.
class FriendWalkTest : public FriendTabProbe<login_test::LoginCtlTest> {
protected:
    void SetUp() override {
        LoginCtlTest::SetUp();
        // Done before the test logs in, so that the chat list address already points at the
        // loopback server by then.
        PointChatListAt(servers->chatList.Port());
        data_links::RegisterUserInfoUpdate(&gDataMgr->GetUserinfo());  // as the data manager's start does
    }
    static bool BoxSays(const std::string& text) { return BoxText() == text; }
    static void CloseBox() {
        if (BoxShown()) gMessageBox->Close();
    }
    // Taps, lets the replies come back and expects the box that answers it.
    void TapAndSee(engine::Widget& w, const std::string& box) {
        // Closes any box still open, so a text left from an earlier step can't satisfy the wait
        // below.
        CloseBox();
        TapWidget(w);
        EXPECT_TRUE(StepUntil([&] { return BoxSays(box); })) << box << ", shown: " << BoxText();
    }
};

TEST_F(FriendWalkTest, FlowersTheBlessingANewFriendARequestAndADetail) {
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    // The friend list is waited for separately, because the tab's rows are counted soon after.
    ASSERT_TRUE(StepUntil([] { return friendList().GetFriendCount() == 6; })) << "the login's friends";

    gUIMgr->RequestHypeLinkForModule(engine::Value(7), engine::Value(2));
    Step(0);
    Step(0);
    ASSERT_EQ(gSocialBaseUI().GetCurrentPage(), 2) << "the friends tab";
    ASSERT_EQ(Friends().GetItemCount(), 6);
    EXPECT_EQ(PText(1, "lblProgress"), "3/15");

    engine::Button& flower = RowButton(Friends(), FriendRow("好友丙"), "btnFlower");
    // Must be active first, or the grey check after the send would prove nothing.
    ASSERT_FALSE(Grey(flower));
    TapAndSee(flower, "送花成功");
    // The target travels as an array even for one friend, the same form the send-to-all request
    // uses.
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], engine::Value::array({20004}));
    // This is the reference taken before the send, so the row's button has to be updated in place.
    EXPECT_TRUE(Grey(flower));
    EXPECT_EQ(PText(1, "lblProgress"), "4/15");

    CloseBox();
    TapWidget(P(1, "btnBlessState"));
    ASSERT_TRUE(StepUntil([&] { return Ui().GetFlowerBox() != nullptr; })) << "the senders";
    TapAndSee(Flower("btnSendAll"), "一键送花成功");
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], engine::Value::array({20008})) << "the one not yet served";
    // meanwhile the player's friends fill the bar
    servers->Accounts().SetPlayerKeys({{"Flower_Point", 15}});
    // The account on the server is set to 15 first and the push brings the same 15 to the client,
    // so both sides agree before the reward is claimed.
    servers->game.Push(1106, {{"result", true}, {"code", 1000}, {"data", {{"Flower_Point", 15}}}});
    // The condition is never true, so this simply runs its 40 rounds to let the push arrive.
    StepUntil([] { return false; }, 40);
    CloseBox();
    TapWidget(Flower("btnReturn"));
    EXPECT_EQ(Ui().GetFlowerBox(), nullptr);
    EXPECT_EQ(PText(1, "lblProgress"), "15/15");

    auto& reward = dynamic_cast<engine::Button&>(P(1, "btnGetReward"));
    ASSERT_FALSE(Grey(reward));
    TapWidget(reward);
    ASSERT_TRUE(StepUntil([] { return gUIMgr->HeldRisingGoods() == 1; })) << "the reward's goods rise";
    // The box needs time to pass and not just frames, hence the other wait function.
    ASSERT_TRUE(StepTimeUntil([] { return BoxSays("领取成功"); }));

    CloseBox();
    TapPageButton("btnAddFriend");
    TapWidget(P(2, "btnRecommendFriend"));
    ASSERT_TRUE(StepUntil([&] { return Ui().GetRecommendPanel() != nullptr; }));
    auto& add = *engine::FindWidget<engine::Button>(*Ui().GetRecommendPanel(), "PlayerCell_1/btnAdd", "cell");
    TapAndSee(add, "添加好友请求发送成功");
    EXPECT_EQ(LastAsked(1803)["User_Name"], "推荐甲");
    EXPECT_EQ(add.GetTitleText(), "已申请");

    // Update type 3 lands in the request list, while type 1 further down lands in the friend list.
    testserver::PushFriendUpdate(servers->game, 3, {{"User_Zone_Id", 20031}, {"User_Name", "求友甲"}, {"Vip_Level", 5}});
    ASSERT_TRUE(StepUntil([] { return friendRequestList().GetFriendCount() == 1; }));
    CloseBox();
    TapPageButton("btnFriendApply");
    ASSERT_EQ(Requests().GetItemCount(), 1);
    Choose(Requests(), 1, "同意");
    ASSERT_TRUE(StepUntil([] { return BoxSays("同意好友邀请"); }));
    EXPECT_EQ(LastAsked(1805)["Friend_User_Id"], 20031);
    EXPECT_EQ(PText(3, "lblNotice"), "无消息");
    // Accepting clears the request but does not add the friend by itself; the count goes from 6 to
    // 7 with this push.
    testserver::PushFriendUpdate(servers->game, 1, {{"User_Zone_Id", 20031}, {"User_Name", "求友甲"}, {"Vip_Level", 5}});
    ASSERT_TRUE(StepUntil([] { return friendList().GetFriendCount() == 7; })) << "the server's push brings the friend";

    CloseBox();
    TapPageButton("btnFriendList");
    ASSERT_NE(FriendRow("求友甲"), 0);
    // The row is looked up by name, so the step does not depend on where the new friend was
    // placed.
    Choose(Friends(), FriendRow("好友甲"), "详情");
    ASSERT_TRUE(StepUntil([] { return gfriendInfo().GetRoot() != nullptr; })) << "the details";
    EXPECT_EQ(LastAsked(1825)["Friend_User_Id"], 20002);
    EXPECT_EQ(dynamic_cast<engine::Label&>(
                  *engine::FindWidget<engine::Widget>(*gfriendInfo().GetRoot(), "HeadPanel/NameLabel", FriendInfo::kLayoutFile))
                  .GetText(),
              "好友甲");
}

}  // namespace
}  // namespace social_test

// The friends tab: the friend list and its row actions, flowers and the blessing bar, adding
// friends, answering requests and the friend detail popup.
#include "game/data/data_links.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/communication/social_fixture.h"
#include "game/ui/communication/social_friend/friend_info.h"
#include "game/ui/communication/social_friend/social_friend_ui.h"

namespace social_test {
namespace {

class SocialFriendTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        data_links::RegisterUserInfoUpdate(&gDataMgr->GetUserinfo());  // as the login's player record does
        SetFlowers(14, "20002");
        // The login's friend list, from the fixture player.
        const Value player = testserver::LoadFixture(testserver::DefaultFixtureDir(), "player");
        servers->game.OnReply(1801, player["data"]["1801"]);
        gNetReq->FriendListReq();
        ASSERT_TRUE(StepUntil([] { return friendList().GetFriendCount() == 6; })) << "friends listed";
        Settle();
        OpenSocial(2);
    }
    void SetFlowers(std::int64_t points, const std::string& sent) {
        testserver::SetFriendFlowers(servers->game, {{"Flower_Point", points}, {"SendFlower", sent}});
        gDataMgr->GetUserinfo().UpdateUserInfo(
            {{"data", {{"My_Flower", {{"Flower_Point", points}, {"Max_Flower_Point", 15}, {"SendFlower", sent}}}}}});
    }
    SocialFriendUI& Ui() { return gSocialFriendUI(); }
    engine::Widget& P(int page, const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Ui().PageRoot(page), path, SocialFriendUI::kLayoutFile);
    }
    std::string PText(int page, const std::string& path) { return dynamic_cast<engine::Label&>(P(page, path)).GetText(); }
    engine::ListView& Friends() { return dynamic_cast<engine::ListView&>(P(1, "lstvFriendList")); }
    engine::ListView& Requests() { return dynamic_cast<engine::ListView&>(P(3, "lstvApplyList")); }
    engine::Widget& In(engine::Widget& row, const std::string& name) { return *engine::FindWidget<engine::Widget>(row, name, "row"); }
    std::string RowLabel(engine::ListView& list, int i, const std::string& name) {
        return dynamic_cast<engine::Label&>(In(*list.GetItem(i - 1), name)).GetText();
    }
    engine::Button& RowButton(engine::ListView& list, int i, const std::string& name) {
        return dynamic_cast<engine::Button&>(In(*list.GetItem(i - 1), name));
    }
    int FriendRow(const std::string& name) {
        for (int i = 1; i <= Friends().GetItemCount(); ++i)
            if (RowLabel(Friends(), i, "lblFriendName") == name) return i;
        return 0;
    }
    engine::Button* Pop(const std::string& title) {
        engine::Panel* shield = Ui().GetPopup();
        if (shield == nullptr || shield->GetParent() == nullptr) return nullptr;
        for (const auto& window : shield->GetChildren())
            for (const auto& child : window->GetChildren())
                if (auto* b = dynamic_cast<engine::Button*>(child.Get()); b != nullptr && b->GetTitleText() == title) return b;
        return nullptr;
    }
    void Choose(engine::ListView& list, int row, const std::string& entry) {
        Tap(RowButton(list, row, "btnDoMore"));
        engine::Button* b = Pop(entry);
        ASSERT_NE(b, nullptr) << entry;
        Tap(*b);
    }
    static bool Grey(const engine::Button& b) { return !b.IsTouchEnabled() && b.GetColor().r == 128; }
    std::size_t Asked(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    Value LastAsked(std::uint32_t id) const { return servers->game.ReceivedWith(id).back().json; }
    void TapPageButton(const char* name) {
        Tap(*engine::FindWidget<engine::Widget>(*Ui().GetSelfRoot(), name, SocialFriendUI::kLayoutFile));
        Step(0);
    }
    engine::Widget& Flower(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Ui().GetFlowerBox(), path, SocialFriendUI::kFlowerLayoutFile);
    }
};

TEST_F(SocialFriendTest, TheFriendListIsSortedAndShowsLevelsHoursAndGuilds) {
    ASSERT_EQ(Friends().GetItemCount(), 6);
    EXPECT_EQ(RowLabel(Friends(), 1, "lblFriendName"), "好友己") << "0 hours first";
    EXPECT_EQ(RowLabel(Friends(), 6, "lblFriendName"), "好友戊") << "no last login: after the rest";
    const int third = FriendRow("好友丙");
    EXPECT_EQ(RowLabel(Friends(), third, "lblFriendLevel"), "Lv.3");
    EXPECT_EQ(RowLabel(Friends(), third, "lblGameTime"), "3小时前");
    EXPECT_EQ(RowLabel(Friends(), FriendRow("好友乙"), "lblUnionName"), "无工会");
    EXPECT_EQ(RowLabel(Friends(), FriendRow("好友己"), "lblUnionName"), "无工会");
    EXPECT_EQ(RowLabel(Friends(), FriendRow("好友甲"), "lblUnionName"), "青云");
    EXPECT_TRUE(Grey(RowButton(Friends(), FriendRow("好友甲"), "btnFlower"))) << "a flower was sent already";
    EXPECT_FALSE(Grey(RowButton(Friends(), FriendRow("好友乙"), "btnFlower")));
    EXPECT_EQ(PText(1, "lblProgress"), "14/15");
    EXPECT_TRUE(Grey(dynamic_cast<engine::Button&>(P(1, "btnGetReward"))));
    EXPECT_FALSE(dynamic_cast<engine::Button&>(*engine::FindWidget<engine::Widget>(*Ui().GetSelfRoot(), "btnFriendList",
                                                                                  SocialFriendUI::kLayoutFile))
                     .IsTouchEnabled());
}

TEST_F(SocialFriendTest, NoFriendsShowsTheNoticeAndStillTheBar) {
    friendList().tFriendList.clear();
    TapPageButton("btnAddFriend");
    TapPageButton("btnFriendList");
    EXPECT_EQ(Friends().GetItemCount(), 0);
    EXPECT_EQ(PText(1, "lblNotice"), "无消息");
    EXPECT_EQ(PText(1, "lblProgress"), "14/15");
}

TEST_F(SocialFriendTest, AFlowerToAFriendGreysItRaisesTheBarAndTheFullBarPaysOut) {
    engine::Button& flower = RowButton(Friends(), FriendRow("好友乙"), "btnFlower");
    Tap(flower);
    ASSERT_TRUE(StepUntil([&] { return BoxShows("送花成功"); }));
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], Value::array({20003}));
    EXPECT_TRUE(Grey(flower));
    EXPECT_EQ(PText(1, "lblProgress"), "15/15") << "the push came before the reply";
    auto& reward = dynamic_cast<engine::Button&>(P(1, "btnGetReward"));
    EXPECT_FALSE(Grey(reward));
    CloseBox();
    Tap(reward);
    ASSERT_TRUE(StepUntil([&] { return Asked(1827) == 1; }));

}

TEST_F(SocialFriendTest, MissingFlowerValuesSayTheServerHasNoFlowers) {
    gDataMgr->GetUserinfo().friendSendFlower.currentPoint = Value();
    TapPageButton("btnAddFriend");
    TapPageButton("btnFriendList");
    EXPECT_TRUE(BoxShows("服务器还未添加送花功能"));
}

TEST_F(SocialFriendTest, TheSendersPopupServesATwiceListedSenderOnceAndSendAllSendsTheRest) {
    SetFlowers(3, "");
    TapPageButton("btnAddFriend");
    TapPageButton("btnFriendList");
    Tap(P(1, "btnBlessState"));
    ASSERT_TRUE(StepUntil([&] { return Ui().GetFlowerBox() != nullptr; })) << "senders popup";
    auto& list = dynamic_cast<engine::ListView&>(Flower("ListView"));
    ASSERT_EQ(list.GetItemCount(), 3);
    Tap(RowButton(list, 1, "btnFlower"));
    ASSERT_TRUE(StepUntil([&] { return BoxShows("送花成功"); }));
    CloseBox();
    EXPECT_TRUE(Grey(RowButton(list, 1, "btnFlower")));
    EXPECT_TRUE(Grey(RowButton(list, 3, "btnFlower"))) << "the same player listed again";
    EXPECT_FALSE(Grey(RowButton(list, 2, "btnFlower")));
    Tap(Flower("btnSendAll"));
    ASSERT_TRUE(StepUntil([&] { return BoxShows("一键送花成功"); }));
    CloseBox();
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], Value::array({20008}));
    Tap(Flower("btnSendAll"));
    EXPECT_TRUE(BoxShows("没有送花对象"));
    CloseBox();
    const std::size_t sent = Asked(1824);
    Settle();
    EXPECT_EQ(Asked(1824), sent);
    Tap(Flower("btnReturn"));
    EXPECT_EQ(Ui().GetFlowerBox(), nullptr);
    EXPECT_TRUE(Grey(RowButton(Friends(), FriendRow("好友甲"), "btnFlower"))) << "served from the popup";
    EXPECT_TRUE(Ui().FlowerServed().empty());
}

TEST_F(SocialFriendTest, SendAllSendsATwiceListedSenderTwice) {
    SetFlowers(3, "");
    Tap(P(1, "btnBlessState"));
    ASSERT_TRUE(StepUntil([&] { return Ui().GetFlowerBox() != nullptr; }));
    Tap(Flower("btnSendAll"));
    ASSERT_TRUE(StepUntil([&] { return Asked(1824) == 1; }));
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], Value::array({20002, 20008, 20002}));
}

TEST_F(SocialFriendTest, DeleteAsksNothingDropsTheRowAndTheListFollowsThePush) {
    const int row = FriendRow("好友乙");
    Choose(Friends(), row, "删除");
    ASSERT_TRUE(StepUntil([&] { return BoxShows("删除成功"); }));
    EXPECT_EQ(LastAsked(1804)["Friend_User_Id"], 20003);
    EXPECT_EQ(Friends().GetItemCount(), 5);
    EXPECT_EQ(FriendRow("好友乙"), 0);
    EXPECT_EQ(friendList().GetFriendCount(), 6u) << "the list waits for the server's push";
    testserver::PushFriendUpdate(servers->game, 2, {{"User_Zone_Id", 20003}, {"User_Name", "好友乙"}});
    ASSERT_TRUE(StepUntil([] { return friendList().GetFriendCount() == 5; }));
}

TEST_F(SocialFriendTest, PrivateChatOpensTheChatTabWithTheFriend) {
    Choose(Friends(), FriendRow("好友丙"), "私聊");
    Step(0);
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 1);
    EXPECT_EQ(Chat().GetCurrentPage(), 2);
    EXPECT_EQ(Title(), "好友丙");
    Tap(FrameW("btnFriend"));
    TapPageButton("btnFriendApply");
    Tap(FrameW("btnChat"));
    Tap(FrameW("btnFriend"));
    EXPECT_EQ(Ui().nBtnShowFlag, 3) << "back from another tab the page shows as last drawn";
    EXPECT_TRUE(Ui().PageRoot(3)->GetParent() != nullptr);
}

TEST_F(SocialFriendTest, DetailsShowTheGeneralFirstAndAnEmptySlot) {
    Choose(Friends(), FriendRow("好友甲"), "详情");
    ASSERT_TRUE(StepUntil([] { return gfriendInfo().GetRoot() != nullptr; }));
    EXPECT_EQ(LastAsked(1825)["Friend_User_Id"], 20002);
    engine::Widget& info = *gfriendInfo().GetRoot();
    auto slot = [&](const char* team, int i) -> engine::Widget& {
        return *engine::FindWidget<engine::Widget>(info, std::string(team) + "/attackPosPanel" + std::to_string(i) + "/headImage", "FriendInfo.json");
    };
    EXPECT_FALSE(slot("SearchPanel", 1).GetNodes().empty()) << "slot 1 shows position 5";
    EXPECT_TRUE(slot("SearchPanel", 3).GetNodes().empty()) << "position 3 is empty";
    EXPECT_TRUE(slot("SearchPanel", 2).GetNodes().empty()) << "slot 2 shows position 4, empty";
    auto text = [&](const std::string& path) {
        return dynamic_cast<engine::Label&>(*engine::FindWidget<engine::Widget>(info, path, "FriendInfo.json")).GetText();
    };
    EXPECT_EQ(text("HeadPanel/UnionNameLabel"), "工会:青云");
    EXPECT_EQ(text("HeadPanel/LvLabel"), "Lv.12");
    EXPECT_EQ(text("AttackPanel/CountImage/AbgImage/CountLabel"), "2400");
    EXPECT_EQ(text("DefentPanel/CountImage/BbgImage/CountLabel"), "900");
    gfriendInfo().Init({{"User_Name", "乙"}, {"Vip_Level", "8"}});
    EXPECT_EQ(text("HeadPanel/NameLabel"), "乙") << "an opening while shown replaces the details";
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(info, "HeadPanel/UnionNameLabel", "FriendInfo.json")->IsVisible());
    EXPECT_EQ(text("SearchPanel/CountImage/AbgImage/CountLabel"), "0");
    Tap(*engine::FindWidget<engine::Widget>(info, "MainPanel/btnOk", "FriendInfo.json"));
    EXPECT_EQ(gfriendInfo().GetRoot(), nullptr);
}

struct NameCase {
    const char* name;
    std::string typed;
    bool sent;
    const char* notice;
};

TEST_F(SocialFriendTest, TheAddPageChecksTheNameAndShowsARefusalUnderTheBox) {
    TapPageButton("btnAddFriend");
    Step(0);
    ASSERT_NE(Ui().GetEditBox(), nullptr);
    const NameCase cases[] = {
        {"Seven", "一二三四五六七", true, nullptr},
        {"Eight", "一二三四五六七八", false, "输入的角色名过长！"},
        {"Empty", "", false, "输入的角色名不能为空！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseBox();
        const std::size_t before = Asked(1803);
        Ui().GetEditBox()->SetText("");
        driver.Type(*Ui().GetEditBox(), c.typed);
        Tap(P(2, "btnSendApply"));
        Settle();
        ASSERT_EQ(Asked(1803), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(LastAsked(1803)["User_Name"], Value::array({c.typed}));
            EXPECT_TRUE(BoxShows("添加好友请求发送成功"));
            EXPECT_EQ(Ui().GetEditBox()->GetText(), "");
        } else {
            EXPECT_EQ(PText(2, "lblErroNotice"), c.notice);
            EXPECT_EQ(Ui().GetEditBox()->GetText(), c.typed) << "the text stays";
        }
    }
    CloseBox();
    Ui().GetEditBox()->SetText("");
    driver.Type(*Ui().GetEditBox(), "好友甲");
    Tap(P(2, "btnSendApply"));
    Settle();
    EXPECT_EQ(PText(2, "lblErroNotice"), data_links::ErrorText(Value(1402)));
    EXPECT_TRUE(P(2, "lblErroNotice").IsVisible());
    EXPECT_EQ(Ui().GetEditBox()->GetText(), "");
}

TEST_F(SocialFriendTest, RecommendedPlayersAreAddedOneByOneOrAllAndRefreshUnmarks) {
    TapPageButton("btnAddFriend");
    Tap(P(2, "btnRecommendFriend"));
    ASSERT_TRUE(StepUntil([&] { return Ui().GetRecommendPanel() != nullptr; }));
    engine::Widget& panel = *Ui().GetRecommendPanel();
    auto cell = [&](int i, const std::string& name) -> engine::Widget& {
        return *engine::FindWidget<engine::Widget>(panel, "PlayerCell_" + std::to_string(i) + "/" + name, "cell");
    };
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(engine::FindWidget<engine::Widget>(panel, "PlayerCell_" + std::to_string(i), "cell")->IsVisible(), i <= 3);
    }
    EXPECT_EQ(dynamic_cast<engine::Label&>(cell(1, "lblPlayerLevel")).GetText(), "Lv 20");
    auto& add2 = dynamic_cast<engine::Button&>(cell(2, "btnAdd"));
    EXPECT_EQ(add2.GetTitleText(), "加好友");
    Tap(add2);
    ASSERT_TRUE(StepUntil([&] { return BoxShows("添加好友请求发送成功"); }));
    CloseBox();
    EXPECT_EQ(LastAsked(1803)["User_Name"], "推荐乙");
    EXPECT_EQ(add2.GetTitleText(), "已申请");
    EXPECT_TRUE(Grey(add2));
    Tap(P(2, "panelRecommendFriend/btnAddAll"));
    ASSERT_TRUE(StepUntil([&] { return BoxShows("一键添加成功"); }));
    CloseBox();
    EXPECT_EQ(LastAsked(1803)["User_Name"], Value::array({"推荐甲", "推荐丙"}));
    Tap(P(2, "panelRecommendFriend/btnAddAll"));
    EXPECT_TRUE(BoxShows("已全部添加，如需继续添加，请点击刷新按钮"));
    CloseBox();
    servers->game.OnReply(1821, testserver::FriendBody(testserver::DefaultFixtureDir(), "commend_six"));
    Tap(P(2, "panelRecommendFriend/btnRefreshList"));
    ASSERT_TRUE(StepUntil([&] { return engine::FindWidget<engine::Widget>(panel, "PlayerCell_6", "cell")->IsVisible(); }));
    EXPECT_EQ(dynamic_cast<engine::Button&>(cell(2, "btnAdd")).GetTitleText(), "加好友");
}

TEST_F(SocialFriendTest, AFailedRecommendationOpensNoPanel) {
    servers->game.OnReply(1821, testserver::FriendBody(testserver::DefaultFixtureDir(), "commend_failed"));
    TapPageButton("btnAddFriend");
    Tap(P(2, "btnRecommendFriend"));
    ASSERT_TRUE(StepUntil([&] { return Asked(1821) == 1; }));
    Settle();
    EXPECT_EQ(Ui().GetRecommendPanel(), nullptr);
}

TEST_F(SocialFriendTest, PushedRequestsAreAcceptedOrRefusedAndTheLastLeavesNoMessage) {
    testserver::PushFriendUpdate(servers->game, 3, {{"User_Zone_Id", 20031}, {"User_Name", "求友甲"}, {"Vip_Level", 5}});
    testserver::PushFriendUpdate(servers->game, 3, {{"User_Zone_Id", 20032}, {"User_Name", "求友乙"}, {"Vip_Level", 7}});
    ASSERT_TRUE(StepUntil([] { return friendRequestList().GetFriendCount() == 2; }));
    TapPageButton("btnFriendApply");
    ASSERT_EQ(Requests().GetItemCount(), 2);
    EXPECT_EQ(RowLabel(Requests(), 1, "lblFriendLevel"), "Lv.5");
    Choose(Requests(), 1, "同意");
    ASSERT_TRUE(StepUntil([&] { return BoxShows("同意好友邀请"); }));
    CloseBox();
    EXPECT_EQ(LastAsked(1805)["request_type"], 1);
    EXPECT_EQ(LastAsked(1805)["Friend_User_Id"], 20031);
    ASSERT_EQ(Requests().GetItemCount(), 1);
    Choose(Requests(), 1, "拒绝");
    ASSERT_TRUE(StepUntil([&] { return BoxShows("拒绝成功"); }));
    EXPECT_EQ(LastAsked(1805)["request_type"], 0);
    EXPECT_EQ(Requests().GetItemCount(), 0);
    EXPECT_EQ(PText(3, "lblNotice"), "无消息");
    EXPECT_TRUE(engine::FindWidget<engine::Widget>(*Ui().GetSelfRoot(), "btnFriendApply", SocialFriendUI::kLayoutFile)
                    ->GetNodes()
                    .empty());
}

TEST_F(SocialFriendTest, HidingTheModuleRebuildsTheTabOnPageOne) {
    TapPageButton("btnFriendApply");
    gUIMgr->HypeLinkToMainPage(Value(), Value());
    Step(0);
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_AFFIRMADDFRIEND_RESP), 0u);
    OpenSocial(2);
    EXPECT_EQ(Ui().nBtnShowFlag, 1);
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_AFFIRMADDFRIEND_RESP), 1u);
}

}  // namespace
}  // namespace social_test

// The friends tab: the friend list and its row actions, flowers and the blessing bar, adding
// friends, answering requests and the friend detail popup.
#include "engine/sprite.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/communication/friend_tab_probe.h"
#include "game/ui/communication/social_fixture.h"
#include "game/ui/communication/social_friend/friend_info.h"
#include "game/ui/communication/social_friend/social_friend_ui.h"

namespace social_test {
namespace {

// Zone ids past 32 bits, as live servers hand out: the fixture's small ids moved up by 3 x 2^32,
// and 好友丙 (fixture 20004) placed exactly 2^32 above 好友乙, so that an id cut to 32 bits would
// find the wrong row, or none.
constexpr std::int64_t kHigh = std::int64_t{3} << 32;
// Fixture id 20003 becomes 12884921891 and 20004 becomes 17179889187. Both leave 20003 when cut to
// 32 bits, while the other ids keep their distances from one another.
constexpr std::int64_t Zone(std::int64_t fixtureId) {
    return fixtureId == 20004 ? 20003 + kHigh + (std::int64_t{1} << 32) : fixtureId + kHigh;
}
// Stops the build if a change to Zone loses the collision that the tests on wide ids rest on. The
// shift binds tighter than the comparison, so no brackets are needed.
static_assert(Zone(20004) - Zone(20003) == std::int64_t{1} << 32);

// The fixture's records with their zone ids (under `key`) moved up.
Value Raised(Value list, const char* key) {
    // The list is a copy, so the caller's value keeps its small ids until the result is assigned
    // back.
    for (Value& record : list) record[key] = Zone(record[key].get<std::int64_t>());
    return list;
}

// Each test starts on the friends tab with six friends listed, 14 of 15 flower points and one
// friend, 20002, who has already been sent a flower. Expected ids go through Zone, because the
// server answers with the raised ones.
class SocialFriendTest : public FriendTabProbe<SocialTest> {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        data_links::RegisterUserInfoUpdate(&gDataMgr->GetUserinfo());  // as the login's player record does
        SetFlowers(14, std::to_string(Zone(20002)));
        // The login's friend list, from the fixture player, and the flower senders, with large ids.
        const Value player = testserver::LoadFixture(testserver::DefaultFixtureDir(), "player");
        Value friends = player["data"]["1801"];
        friends["data"] = Raised(friends["data"], "User_Zone_Id");
        // Bound before the request below, since the reply must already carry the raised ids when
        // the client asks for its list.
        servers->game.OnReply(1801, friends);
        Value senders = testserver::LoadFixture(testserver::DefaultFixtureDir(), "friend/replies")["1826"];
        senders["data"] = Raised(senders["data"], "User_Zone_Id");
        servers->game.OnReply(1826, senders);
        gNetReq->FriendListReq();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-filled list.
        ASSERT_TRUE(StepUntil([] { return friendList().GetFriendCount() == 6; })) << "friends listed";
        Settle();
        // The tab is opened last, when the flowers and the friends it draws are in place.
        OpenSocial(2);
    }
    // Sets the server's account and the client's copy together, so that a later push or reply
    // counts on from the same points. It draws nothing: a test that needs the bar or the rows to
    // follow goes to the add page and back. An empty `sent` means that nobody has been sent a
    // flower yet.
    void SetFlowers(std::int64_t points, const std::string& sent) {
        testserver::SetFriendFlowers(servers->Accounts(), {{"Flower_Point", points}, {"SendFlower", sent}});
        gDataMgr->GetUserinfo().UpdateUserInfo(
            {{"data", {{"My_Flower", {{"Flower_Point", points}, {"Max_Flower_Point", 15}, {"SendFlower", sent}}}}}});
    }
};

TEST_F(SocialFriendTest, TheFriendListIsSortedAndShowsLevelsHoursAndGuilds) {
    ASSERT_EQ(Friends().GetItemCount(), 6);
    EXPECT_EQ(RowLabel(Friends(), 1, "lblFriendName"), "好友己") << "0 hours first";
    EXPECT_EQ(RowLabel(Friends(), 6, "lblFriendName"), "好友戊") << "no last login: after the rest";
    // Rows are looked up by name because their places follow from the sorting. Row numbers start
    // at 1.
    const int third = FriendRow("好友丙");
    EXPECT_EQ(RowLabel(Friends(), third, "lblFriendLevel"), "Lv.3");
    EXPECT_EQ(RowLabel(Friends(), third, "lblGameTime"), "3小时前");
    EXPECT_EQ(RowLabel(Friends(), FriendRow("好友乙"), "lblUnionName"), "无工会");
    EXPECT_EQ(RowLabel(Friends(), FriendRow("好友己"), "lblUnionName"), "无工会");
    EXPECT_EQ(RowLabel(Friends(), FriendRow("好友甲"), "lblUnionName"), "青云");
    EXPECT_TRUE(Grey(RowButton(Friends(), FriendRow("好友甲"), "btnFlower"))) << "a flower was sent already";
    EXPECT_FALSE(Grey(RowButton(Friends(), FriendRow("好友乙"), "btnFlower")));
    EXPECT_EQ(PText(1, "lblProgress"), "14/15");
    // At 14 of 15 points the reward can't be taken yet.
    EXPECT_TRUE(Grey(dynamic_cast<engine::Button&>(P(1, "btnGetReward"))));
    EXPECT_FALSE(dynamic_cast<engine::Button&>(*engine::FindWidget<engine::Widget>(*Ui().GetSelfRoot(), "btnFriendList",
                                                                                  SocialFriendUI::kLayoutFile))
                     .IsTouchEnabled());
}

TEST_F(SocialFriendTest, NoFriendsShowsTheNoticeAndStillTheBar) {
    // Emptying the data leaves the drawn rows alone. Leaving the page and coming back draws it
    // again from the empty list.
    friendList().tFriendList.clear();
    TapPageButton("btnAddFriend");
    TapPageButton("btnFriendList");
    EXPECT_EQ(Friends().GetItemCount(), 0);
    EXPECT_EQ(PText(1, "lblNotice"), "无消息");
    EXPECT_EQ(PText(1, "lblProgress"), "14/15");
}

TEST_F(SocialFriendTest, AFlowerToAFriendGreysItRaisesTheBarAndTheFullBarPaysOut) {
    // The same button is checked after the reply, so the reply has to grey the row in place and
    // not rebuild the list under this reference.
    engine::Button& flower = RowButton(Friends(), FriendRow("好友乙"), "btnFlower");
    Tap(flower);
    ASSERT_TRUE(StepUntil([&] { return BoxShows("送花成功"); }));
    // A single receiver still goes out as a list of one.
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], Value::array({Zone(20003)}));
    EXPECT_TRUE(Grey(flower));
    EXPECT_EQ(PText(1, "lblProgress"), "15/15") << "the push came before the reply";
    auto& reward = dynamic_cast<engine::Button&>(P(1, "btnGetReward"));
    EXPECT_FALSE(Grey(reward));
    CloseBox();
    Tap(reward);
    // The reward reply first sets the goods rising, and the success box waits until they have
    // gone. That is why the next wait lets time pass, where this one looks for the goods
    // themselves.
    ASSERT_TRUE(StepUntil([&] { return gUIMgr->HeldRisingGoods() == 1; })) << "the reward's goods rise";
    EXPECT_EQ(Asked(1827), 1u);
    EXPECT_FALSE(BoxShows("领取成功")) << "not before the goods are gone";
    ASSERT_TRUE(StepTimeUntil([&] { return BoxShows("领取成功"); }));
    EXPECT_EQ(PText(1, "lblProgress"), "0/15") << "the bar is drawn again, the reward having taken the points";
}

TEST_F(SocialFriendTest, MissingFlowerValuesSayTheServerHasNoFlowers) {
    // A null value stands for a server that sends no flower data, which is told apart from zero
    // points.
    gDataMgr->GetUserinfo().friendSendFlower.currentPoint = Value();
    TapPageButton("btnAddFriend");
    TapPageButton("btnFriendList");
    EXPECT_TRUE(BoxShows("服务器还未添加送花功能"));
}

TEST_F(SocialFriendTest, TheSendersPopupServesATwiceListedSenderOnceAndSendAllSendsTheRest) {
    // Clears the flower already sent to 20002, who is listed first and third among the senders and
    // could not be served otherwise.
    SetFlowers(3, "");
    TapPageButton("btnAddFriend");
    TapPageButton("btnFriendList");
    Tap(P(1, "btnBlessState"));
    ASSERT_TRUE(StepUntil([&] { return Ui().GetFlowerBox() != nullptr; })) << "senders popup";
    auto& list = dynamic_cast<engine::ListView&>(Flower("ListView"));
    ASSERT_EQ(list.GetItemCount(), 3);
    // Serves 20002 through row 1. Row 3 holds the same id and must turn grey with it, which leaves
    // 20008 in row 2 as the one receiver for the button that sends to all.
    Tap(RowButton(list, 1, "btnFlower"));
    ASSERT_TRUE(StepUntil([&] { return BoxShows("送花成功"); }));
    CloseBox();
    EXPECT_TRUE(Grey(RowButton(list, 1, "btnFlower")));
    EXPECT_TRUE(Grey(RowButton(list, 3, "btnFlower"))) << "the same player listed again";
    EXPECT_FALSE(Grey(RowButton(list, 2, "btnFlower")));
    Tap(Flower("btnSendAll"));
    ASSERT_TRUE(StepUntil([&] { return BoxShows("一键送花成功"); }));
    CloseBox();
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], Value::array({Zone(20008)}));
    // With all three rows served there is no receiver left, so the tap brings a notice.
    Tap(Flower("btnSendAll"));
    EXPECT_TRUE(BoxShows("没有送花对象"));
    CloseBox();
    const std::size_t sent = Asked(1824);
    Settle();
    EXPECT_EQ(Asked(1824), sent);
    // Closing the popup carries the served ids over to the friend rows and then empties the set,
    // so they don't linger for the next opening.
    Tap(Flower("btnReturn"));
    EXPECT_EQ(Ui().GetFlowerBox(), nullptr);
    EXPECT_TRUE(Grey(RowButton(Friends(), FriendRow("好友甲"), "btnFlower"))) << "served from the popup";
    EXPECT_TRUE(Ui().FlowerServed().empty());
}

// Sending to all leaves out senders already served but does not remove duplicates within the list.
// With nobody served beforehand, 20002 goes out twice, in the order in which the server listed it.
TEST_F(SocialFriendTest, SendAllSendsATwiceListedSenderTwice) {
    SetFlowers(3, "");
    Tap(P(1, "btnBlessState"));
    ASSERT_TRUE(StepUntil([&] { return Ui().GetFlowerBox() != nullptr; }));
    Tap(Flower("btnSendAll"));
    ASSERT_TRUE(StepUntil([&] { return Asked(1824) == 1; }));
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], Value::array({Zone(20002), Zone(20008), Zone(20002)}));
}

TEST_F(SocialFriendTest, DeleteAsksNothingDropsTheRowAndTheListFollowsThePush) {
    const int row = FriendRow("好友乙");
    Choose(Friends(), row, "删除");
    ASSERT_TRUE(StepUntil([&] { return BoxShows("删除成功"); }));
    EXPECT_EQ(LastAsked(1804)["Friend_User_Id"], Zone(20003));
    // The row goes with the reply, while the friend data keeps its six entries until the server
    // pushes the removal. The two counts differ in between.
    EXPECT_EQ(Friends().GetItemCount(), 5);
    // FriendRow gives 0 for a name that is not listed.
    EXPECT_EQ(FriendRow("好友乙"), 0);
    EXPECT_EQ(friendList().GetFriendCount(), 6u) << "the list waits for the server's push";
    // State 2 takes the friend out of the list, here from six entries to five.
    testserver::PushFriendUpdate(servers->game, 2, {{"User_Zone_Id", Zone(20003)}, {"User_Name", "好友乙"}});
    ASSERT_TRUE(StepUntil([] { return friendList().GetFriendCount() == 5; }));
}

TEST_F(SocialFriendTest, IdsThatDifferByTwoToTheThirtySecondAreTwoRows) {
    CloseBox();
    // With ids cut to 32 bits this would match 好友乙 as well, as both end in 20003. The wide id must
    // survive in the request and in the search for the row to drop.
    Choose(Friends(), FriendRow("好友丙"), "删除");
    ASSERT_TRUE(StepUntil([&] { return BoxShows("删除成功"); }));
    EXPECT_EQ(LastAsked(1804)["Friend_User_Id"], Zone(20004));
    EXPECT_EQ(FriendRow("好友丙"), 0) << "the deleted friend's row goes";
    EXPECT_NE(FriendRow("好友乙"), 0) << "the friend 2^32 below it stays";
    EXPECT_EQ(Friends().GetItemCount(), 5);
    CloseBox();
    // A flower served from the senders popup greys that friend's row only.
    SetFlowers(3, "");
    TapPageButton("btnAddFriend");
    TapPageButton("btnFriendList");
    // Replaces the senders bound in SetUp with 好友丙 alone, so that a grey row for 好友乙 could come
    // only from mixing up the two ids.
    servers->game.OnReply(1826, {{"result", true}, {"code", 1000}, {"message", ""},
                                 {"data", Value::array({{{"User_Zone_Id", Zone(20004)}, {"User_Name", "好友丙"}}})}});
    Tap(P(1, "btnBlessState"));
    ASSERT_TRUE(StepUntil([&] { return Ui().GetFlowerBox() != nullptr; }));
    Tap(RowButton(dynamic_cast<engine::ListView&>(Flower("ListView")), 1, "btnFlower"));
    ASSERT_TRUE(StepUntil([&] { return BoxShows("送花成功"); }));
    CloseBox();
    EXPECT_EQ(LastAsked(1824)["F_User_Zone_Id"], Value::array({Zone(20004)}));
    Tap(Flower("btnReturn"));
    EXPECT_TRUE(Grey(RowButton(Friends(), FriendRow("好友丙"), "btnFlower")));
    EXPECT_FALSE(Grey(RowButton(Friends(), FriendRow("好友乙"), "btnFlower")));
}

TEST_F(SocialFriendTest, PrivateChatOpensTheChatTabWithTheFriend) {
    Choose(Friends(), FriendRow("好友丙"), "私聊");
    Step(0);
    EXPECT_EQ(gSocialBaseUI().GetCurrentPage(), 1);
    EXPECT_EQ(Chat().GetCurrentPage(), 2);
    EXPECT_EQ(Title(), "好友丙");
    Tap(FrameW("btnFriend"));
    // Moves to the requests page, then to another tab and back. Switching tabs keeps the page
    // number, whereas hiding the module sets it back to 1.
    TapPageButton("btnFriendApply");
    Tap(FrameW("btnChat"));
    Tap(FrameW("btnFriend"));
    EXPECT_EQ(Ui().nBtnShowFlag, 3) << "back from another tab the page shows as last drawn";
    EXPECT_TRUE(Ui().PageRoot(3)->GetParent() != nullptr);
}

TEST_F(SocialFriendTest, DetailsShowTheGeneralFirstAndAnEmptySlot) {
    Choose(Friends(), FriendRow("好友甲"), "详情");
    ASSERT_TRUE(StepUntil([] { return gfriendInfo().GetRoot() != nullptr; }));
    EXPECT_EQ(LastAsked(1825)["Friend_User_Id"], Zone(20002));
    engine::Widget& info = *gfriendInfo().GetRoot();
    auto slot = [&](const char* team, int i) -> engine::Widget& {
        return *engine::FindWidget<engine::Widget>(info, std::string(team) + "/attackPosPanel" + std::to_string(i) + "/headImage", "FriendInfo.json");
    };
    // The team [10031, 10041, 0, 0, 10051] stands right to left: slot 1 holds position 5.
    auto photo = [&](const char* team, int i) -> engine::Sprite* {
        // Gives null both for an empty slot and for one with several nodes, so a photo added twice
        // fails the check just as a missing one does.
        const auto nodes = slot(team, i).GetNodes();
        return nodes.size() == 1 ? dynamic_cast<engine::Sprite*>(nodes[0]) : nullptr;
    };
    // Slot i shows position 6 - i: slot 4 shows position 2, card 10041, and slot 5 shows position
    // 1, card 10031. The zeros at positions 3 and 4 leave slots 3 and 2 empty.
    const struct {
        int slot;
        std::int64_t card;  // 0: empty
    } team[] = {{1, 10051}, {2, 0}, {3, 0}, {4, 10041}, {5, 10031}};
    for (const auto& t : team) {
        SCOPED_TRACE(t.slot);
        engine::Widget& holder = slot("SearchPanel", t.slot);
        if (t.card == 0) {
            EXPECT_TRUE(holder.GetNodes().empty());
            continue;
        }
        engine::Sprite* p = photo("SearchPanel", t.slot);
        ASSERT_NE(p, nullptr);
        const std::string want = DataManager::GetCardPath(Value(t.card), 1, "smallImageId");
        // Compares the file name alone, without its folder. If the path had no slash, rfind would
        // give npos, and adding 1 would wrap to 0 and take the whole text.
        EXPECT_NE(p->GetImageName().find(want.substr(want.rfind('/') + 1)), std::string::npos) << p->GetImageName();
        // centred on its slot, in the window
        const engine::Vec2 at = p->WorldAnchorPosition();
        const engine::Vec2 centre = driver.CentreOf(holder);
        EXPECT_NEAR(at.x, centre.x, 0.5f);
        EXPECT_NEAR(at.y, centre.y, 0.5f);
    }
    // the leader's photo is centred on its picture too
    engine::Widget& leader = *engine::FindWidget<engine::Widget>(info, "HeadPanel/PeopleImage", "FriendInfo.json");
    // Must hold before the first node is read below, and also catches a second photo laid over the
    // first.
    ASSERT_EQ(leader.GetNodes().size(), 1u);
    EXPECT_NEAR(leader.GetNodes()[0]->WorldAnchorPosition().x, driver.CentreOf(leader).x, 0.5f);
    EXPECT_NEAR(leader.GetNodes()[0]->WorldAnchorPosition().y, driver.CentreOf(leader).y, 0.5f);
    // the three teams' slots stand apart: no photo of one team sits on another's
    const engine::Vec2 search = driver.CentreOf(slot("SearchPanel", 1));
    const engine::Vec2 attack = driver.CentreOf(slot("AttackPanel", 1));
    const engine::Vec2 defence = driver.CentreOf(slot("DefentPanel", 1));
    // Two slots may share a row or a column. The check fails only if both coordinates agree.
    EXPECT_FALSE(search.x == attack.x && search.y == attack.y);
    EXPECT_FALSE(attack.x == defence.x && attack.y == defence.y);
    auto text = [&](const std::string& path) {
        return dynamic_cast<engine::Label&>(*engine::FindWidget<engine::Widget>(info, path, "FriendInfo.json")).GetText();
    };
    EXPECT_EQ(text("HeadPanel/UnionNameLabel"), "工会:青云");
    EXPECT_EQ(text("HeadPanel/LvLabel"), "Lv.12");
    EXPECT_EQ(text("AttackPanel/CountImage/AbgImage/CountLabel"), "2400");
    EXPECT_EQ(text("DefentPanel/CountImage/BbgImage/CountLabel"), "900");
    // The popup keeps its root and refills it, so `info` stays usable. This record has no guild
    // and no team values: the guild label is hidden and the count falls to 0 instead of keeping
    // the first friend's figures.
    gfriendInfo().Init({{"User_Name", "乙"}, {"Vip_Level", "8"}});
    EXPECT_EQ(text("HeadPanel/NameLabel"), "乙") << "an opening while shown replaces the details";
    EXPECT_FALSE(engine::FindWidget<engine::Widget>(info, "HeadPanel/UnionNameLabel", "FriendInfo.json")->IsVisible());
    EXPECT_EQ(text("SearchPanel/CountImage/AbgImage/CountLabel"), "0");
    // Closing drops the root, so neither `info` nor the helpers built on it may be used after this
    // tap.
    Tap(*engine::FindWidget<engine::Widget>(info, "MainPanel/btnOk", "FriendInfo.json"));
    EXPECT_EQ(gfriendInfo().GetRoot(), nullptr);
}

// `notice` is null for a name that is sent, because the text under the box is checked only for a
// refused one.
struct NameCase {
    const char* name;
    std::string typed;
    bool sent;
    const char* notice;
};

TEST_F(SocialFriendTest, TheAddPageChecksTheNameAndShowsARefusalUnderTheBox) {
    TapPageButton("btnAddFriend");
    // The edit box is looked for after a step, not straight after the tap that opens the page.
    Step(0);
    ASSERT_NE(Ui().GetEditBox(), nullptr);
    // Seven characters pass and eight do not, so the two cases sit on either side of the limit.
    // The refused names must not reach the server at all.
    const NameCase cases[] = {
        {"Seven", "一二三四五六七", true, nullptr},
        {"Eight", "一二三四五六七八", false, "输入的角色名过长！"},
        {"Empty", "", false, "输入的角色名不能为空！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseBox();
        const std::size_t before = Asked(1803);
        // A name refused by the page stays in the box, so without this the next case would be
        // typed after the eight characters of the one before.
        Ui().GetEditBox()->SetText("");
        driver.Type(*Ui().GetEditBox(), c.typed);
        Tap(P(2, "btnSendApply"));
        Settle();
        // Compares with the count taken before the tap, as the cases share one server and its
        // total grows. It is an ASSERT because the checks below read the last request.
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
    // This name passes the page's own check and is turned down by the server with code 1402. The
    // reason appears in the same place, but here the box is emptied, unlike after a local refusal.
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
    // The panel has six fixed cells. The first reply names three players, so cells 4 to 6 stay
    // hidden.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(engine::FindWidget<engine::Widget>(panel, "PlayerCell_" + std::to_string(i), "cell")->IsVisible(), i <= 3);
    }
    EXPECT_EQ(dynamic_cast<engine::Label&>(cell(1, "lblPlayerLevel")).GetText(), "Lv 20");
    auto& add2 = dynamic_cast<engine::Button&>(cell(2, "btnAdd"));
    EXPECT_EQ(add2.GetTitleText(), "加好友");
    Tap(add2);
    ASSERT_TRUE(StepUntil([&] { return BoxShows("添加好友请求发送成功"); }));
    CloseBox();
    // One recommended player is sent as plain text, while adding all sends a list, and so does the
    // add page even for one name.
    EXPECT_EQ(LastAsked(1803)["User_Name"], "推荐乙");
    EXPECT_EQ(add2.GetTitleText(), "已申请");
    EXPECT_TRUE(Grey(add2));
    Tap(P(2, "panelRecommendFriend/btnAddAll"));
    ASSERT_TRUE(StepUntil([&] { return BoxShows("一键添加成功"); }));
    CloseBox();
    // 推荐乙 was applied for just before and is left out, so two of the three names remain.
    EXPECT_EQ(LastAsked(1803)["User_Name"], Value::array({"推荐甲", "推荐丙"}));
    Tap(P(2, "panelRecommendFriend/btnAddAll"));
    EXPECT_TRUE(BoxShows("已全部添加，如需继续添加，请点击刷新按钮"));
    CloseBox();
    servers->game.OnReply(1821, testserver::FriendBody(testserver::DefaultFixtureDir(), "commend_six"));
    Tap(P(2, "panelRecommendFriend/btnRefreshList"));
    // Cell 6 was hidden under the first list, so its appearance shows that the new one has been
    // drawn. Waiting on cell 1 would pass at once.
    ASSERT_TRUE(StepUntil([&] { return engine::FindWidget<engine::Widget>(panel, "PlayerCell_6", "cell")->IsVisible(); }));
    // The mark belonged to the player shown before the refresh and must not stay on the cell that
    // is used again.
    EXPECT_EQ(dynamic_cast<engine::Button&>(cell(2, "btnAdd")).GetTitleText(), "加好友");
}

TEST_F(SocialFriendTest, AFailedRecommendationOpensNoPanel) {
    servers->game.OnReply(1821, testserver::FriendBody(testserver::DefaultFixtureDir(), "commend_failed"));
    TapPageButton("btnAddFriend");
    Tap(P(2, "btnRecommendFriend"));
    ASSERT_TRUE(StepUntil([&] { return Asked(1821) == 1; }));
    // The wait above ends when the request arrives at the server. Settling lets the failed reply
    // come back, so that the missing panel is a result and not just too early a look.
    Settle();
    EXPECT_EQ(Ui().GetRecommendPanel(), nullptr);
}

TEST_F(SocialFriendTest, PushedRequestsAreAcceptedOrRefusedAndTheLastLeavesNoMessage) {
    // State 3 adds an entry to the request list and leaves the friend list alone.
    testserver::PushFriendUpdate(servers->game, 3, {{"User_Zone_Id", Zone(20031)}, {"User_Name", "求友甲"}, {"Vip_Level", 5}});
    testserver::PushFriendUpdate(servers->game, 3, {{"User_Zone_Id", Zone(20032)}, {"User_Name", "求友乙"}, {"Vip_Level", 7}});
    ASSERT_TRUE(StepUntil([] { return friendRequestList().GetFriendCount() == 2; }));
    TapPageButton("btnFriendApply");
    ASSERT_EQ(Requests().GetItemCount(), 2);
    EXPECT_EQ(RowLabel(Requests(), 1, "lblFriendLevel"), "Lv.5");
    Choose(Requests(), 1, "同意");
    ASSERT_TRUE(StepUntil([&] { return BoxShows("同意好友邀请"); }));
    CloseBox();
    EXPECT_EQ(LastAsked(1805)["request_type"], 1);
    EXPECT_EQ(LastAsked(1805)["Friend_User_Id"], Zone(20031));
    ASSERT_EQ(Requests().GetItemCount(), 1);
    // The accepted request has left the list, so 求友乙 has moved up to row 1. A request_type of 1
    // accepts and 0 refuses.
    Choose(Requests(), 1, "拒绝");
    ASSERT_TRUE(StepUntil([&] { return BoxShows("拒绝成功"); }));
    EXPECT_EQ(LastAsked(1805)["request_type"], 0);
    EXPECT_EQ(Requests().GetItemCount(), 0);
    EXPECT_EQ(PText(3, "lblNotice"), "无消息");
    EXPECT_TRUE(engine::FindWidget<engine::Widget>(*Ui().GetSelfRoot(), "btnFriendApply", SocialFriendUI::kLayoutFile)
                    ->GetNodes()
                    .empty());
}

TEST_F(SocialFriendTest, ARefusedAnswerToARequestShowsItsTextAndKeepsTheRequest) {
    testserver::PushFriendUpdate(servers->game, 3, {{"User_Zone_Id", Zone(20031)}, {"User_Name", "求友甲"}, {"Vip_Level", 5}});
    ASSERT_TRUE(StepUntil([] { return friendRequestList().GetFriendCount() == 1; }));
    TapPageButton("btnFriendApply");
    // Takes the place of the server's normal answer. Because the result is false, the request must
    // stay in both the data and the rows, ready to be answered again.
    servers->game.OnReply(1805, {{"result", false}, {"code", 1402}, {"message", ""}});
    Choose(Requests(), 1, "同意");
    ASSERT_TRUE(StepUntil([&] { return Asked(1805) == 1; }));
    ASSERT_TRUE(StepUntil([] { return BoxShows(data_links::ErrorText(Value(1402))); }));
    EXPECT_EQ(LastAsked(1805)["request_type"], 1);
    EXPECT_EQ(friendRequestList().GetFriendCount(), 1u);
    EXPECT_EQ(Requests().GetItemCount(), 1);
    EXPECT_EQ(RowLabel(Requests(), 1, "lblFriendName"), "求友甲");
    EXPECT_EQ(PText(3, "lblNotice"), "");
}

// What a malformed reply or push may change: nothing of this.
struct TabState {
    std::size_t friends = 0, requests = 0;
    int friendRows = 0, requestRows = 0;
    std::string progress;
    bool flowerGrey = false, sendersOpen = false, detailsOpen = false, recommendOpen = false;
    std::size_t risingGoods = 0;
    // Compares all fields, so a new one is covered without a change here, but State and PrintTo
    // have to be extended by hand.
    bool operator==(const TabState&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the two states when they
// differ, so it has to stay in the namespace of TabState.
void PrintTo(const TabState& t, std::ostream* os) {
    *os << "friends " << t.friends << "/" << t.friendRows << " rows, requests " << t.requests << "/" << t.requestRows
        << " rows, bar " << t.progress << ", flower grey " << t.flowerGrey << ", senders " << t.sendersOpen << ", details "
        << t.detailsOpen << ", recommended " << t.recommendOpen << ", rising goods " << t.risingGoods;
}

// `prepare` may change the tab, as the state is taken after it. Whatever `act` changes counts as a
// failure. Null for `box` means that no box may be open, while null for `logged` leaves the log
// unchecked.
struct MalformedCase {
    const char* name;
    std::function<void()> prepare;  // before the state is taken
    std::function<void()> act;      // binds the bad body and taps, or pushes it
    const char* box;                // the box that says so, or none
    const char* logged;             // the log line that says so, or none
};

class SocialFriendMalformedTest : public SocialFriendTest {
protected:
    TabState State() {
        // The values fill the fields by position, so their order must follow the declarations in
        // TabState.
        return {friendList().GetFriendCount(),
                friendRequestList().GetFriendCount(),
                Friends().GetItemCount(),
                Requests().GetItemCount(),
                PText(1, "lblProgress"),
                Grey(RowButton(Friends(), FriendRow("好友乙"), "btnFlower")),
                Ui().GetFlowerBox() != nullptr,
                gfriendInfo().GetRoot() != nullptr,
                Ui().GetRecommendPanel() != nullptr,
                gUIMgr->HeldRisingGoods()};
    }
    void Bind(std::uint32_t id, const Value& body) { servers->game.OnReply(id, body); }
    void TapFlower() { Tap(RowButton(Friends(), FriendRow("好友乙"), "btnFlower")); }
    // The reward button sends its request only with a full bar, so the reward cases need 15 of 15
    // points and a fresh drawing of the page.
    void FillTheBar() {
        SetFlowers(15, std::to_string(Zone(20002)));
        TapPageButton("btnAddFriend");
        TapPageButton("btnFriendList");
    }
    // Pushes the data as given, so that a case can leave out the player id or send something other
    // than a record.
    void PushFriend(const Value& data) { servers->game.Push(1816, {{"result", true}, {"code", 1000}, {"data", data}}); }
    // Wraps the data in an otherwise good reply, so that a case using it fails on its data and not
    // on a missing result.
    static Value Ok(const Value& data) { return {{"result", true}, {"code", 1000}, {"message", ""}, {"data", data}}; }
};

TEST_F(SocialFriendMalformedTest, BadRepliesAndPushesSaySoAndChangeNothing) {
    const auto none = [] {};
    // Visits the requests page before the state is taken, so that its rows are already drawn and
    // counted. Otherwise the visit made by `act` would itself change the row count.
    const auto request = [this] {
        testserver::PushFriendUpdate(servers->game, 3, {{"User_Zone_Id", Zone(20031)}, {"User_Name", "求友甲"}});
        StepUntil([] { return friendRequestList().GetFriendCount() > 0; });
        TapPageButton("btnFriendApply");
        TapPageButton("btnFriendList");
    };
    const Value record = {{"result_type", 1}, {"id", 1}, {"count", 200}};
    const MalformedCase cases[] = {
        {"FlowerReplyWithoutResult", none, [this] { Bind(1824, {{"code", 1000}}); TapFlower(); }, nullptr,
         "reply 1824 has no true or false result"},
        {"FlowerReplyResultAsText", none, [this] { Bind(1824, {{"result", "true"}, {"code", 1000}}); TapFlower(); },
         nullptr, "reply 1824 has no true or false result"},
        {"DetailsAsText", none,
         [this] {
             Bind(1825, Ok("好友甲"));
             Choose(Friends(), FriendRow("好友甲"), "详情");
         },
         nullptr, "friend details that are no record"},
        {"SendersAsNumber", none, [this] { Bind(1826, Ok(5)); Tap(P(1, "btnBlessState")); }, nullptr,
         "flower senders that are no list"},
        {"SenderAsText", none, [this] { Bind(1826, Ok(Value::array({"好友甲"}))); Tap(P(1, "btnBlessState")); },
         nullptr, "a flower sender that is no record"},
        {"RewardWithoutData", [this] { FillTheBar(); },
         [this] { Bind(1827, {{"result", true}, {"code", 1000}}); Tap(P(1, "btnGetReward")); }, "传参类型错误",
         nullptr},
        {"RewardAsRecords", [this] { FillTheBar(); },
         [this, record] { Bind(1827, Ok(Value::array({record}))); Tap(P(1, "btnGetReward")); }, "传参类型错误",
         nullptr},
        {"AnswerWithoutResult", request,
         [this] {
             Bind(1805, {{"code", 1000}});
             TapPageButton("btnFriendApply");
             Choose(Requests(), 1, "同意");
         },
         nullptr, "reply 1805 has no true or false result"},
        {"AddAnswerWithoutResult", none,
         [this] {
             Bind(1803, {{"result", Value()}, {"code", 1000}});
             TapPageButton("btnAddFriend");
             Step(0);
             Ui().GetEditBox()->SetText("");
             driver.Type(*Ui().GetEditBox(), "路人丁");
             Tap(P(2, "btnSendApply"));
         },
         nullptr, "reply 1803 has no true or false result"},
        {"RecommendationAsText", none,
         [this] {
             Bind(1821, Ok("none"));
             TapPageButton("btnAddFriend");
             Tap(P(2, "btnRecommendFriend"));
         },
         nullptr, "the recommendation brought no players"},
        {"PushStateAsWord", none, [this] { PushFriend({{"User_Zone_Id", 20041}, {"State", "一"}}); }, nullptr,
         "friend push with state"},
        {"PushWithoutPlayerId", none, [this] { PushFriend({{"User_Name", "无名"}, {"State", 1}}); }, nullptr,
         "friend push without a player id"},
        {"PushPlayerIdAsWord", none, [this] { PushFriend({{"User_Zone_Id", "好友乙"}, {"State", 2}}); }, nullptr,
         "friend push without a player id"},
        {"PushDataAsList", none, [this] { PushFriend(Value::array({20041})); }, nullptr,
         "friend push without a player record"},
        {"FlowerPointsAsText", none,
         [this] {
             // The message is well formed but its points are a word. The value is skipped, so
             // drawing the page again must show the same bar as before.
             servers->game.Push(1106, Ok({{"Flower_Point", "很多"}}));
             Settle();
             TapPageButton("btnAddFriend");
             TapPageButton("btnFriendList");
         },
         nullptr, "key Flower_Point skipped"},
    };
    // The cases run one after another on the same fixture, and bound replies, waiting requests and
    // a filled bar carry over. Each case therefore compares with its own starting state and not
    // with that of SetUp.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseBox();
        c.prepare();
        // A second closing, for a box that `prepare` may have opened. Left open, it would fail the
        // cases that expect none.
        CloseBox();
        Settle();
        const TabState before = State();
        // Two neighbouring cases expect the same line about reply 1824, so a line left over from
        // the first would let the second pass unearned.
        log.Clear();
        c.act();
        Settle();
        if (c.box != nullptr) {
            EXPECT_TRUE(BoxShows(c.box)) << (gMessageBox->isShown ? gMessageBox->lblContent->GetText() : "no box");
        } else {
            EXPECT_FALSE(gMessageBox->isShown) << gMessageBox->lblContent->GetText();
        }
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Joined();
        }
        // Covers damage that neither the box nor the log would show. A push that names 好友乙 with
        // state 2, for instance, must not remove that friend.
        EXPECT_EQ(State(), before);
        for (const char* text : {"送花成功", "领取成功", "同意好友邀请", "添加好友请求发送成功"}) EXPECT_FALSE(BoxShows(text));
    }
}

TEST_F(SocialFriendTest, HidingTheModuleRebuildsTheTabOnPageOne) {
    TapPageButton("btnFriendApply");
    gUIMgr->HypeLinkToMainPage(Value(), Value());
    Step(0);
    // The tab's listener must go with the module. If it stayed, reopening would add a second one
    // and the count of 1 below would become 2, with each answer handled twice.
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_AFFIRMADDFRIEND_RESP), 0u);
    OpenSocial(2);
    // Page 3 was open when the module was hidden, so the 1 shows that the tab was built anew and
    // not shown again as it was.
    EXPECT_EQ(Ui().nBtnShowFlag, 1);
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_AFFIRMADDFRIEND_RESP), 1u);
}

}  // namespace
}  // namespace social_test

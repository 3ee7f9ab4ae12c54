/*
 * Exercises the welfare centre on an opened home page: which tabs are listed, which carry a red
 * dot, and what each page shows and claims. A test writes fields of the player record, shows a
 * page through the fixture, then reads the widgets or the messages the loopback server received.
 * The tab list is built once and kept, so a test that changes what is listed calls
 * ForgetWelfareTabs before asking again. Dots are drawn on opening, while the data's own dot rules
 * read the record at the time of the call. Claims of the offers go out as message 2007 with a Key
 * and a Reward_SerialId.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/data/data_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/show_common_box.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/welfareCenter/welfare_center_ctl.h"
#include "game/ui/welfareCenter/welfare_center_data.h"
#include "game/ui/welfareCenter/welfare_center_ui.h"
#include "game/ui/welfareCenter/welfare_pages.h"
#include "game/ui/welfareCenter/welfare_reward_rows.h"
#include "game/ui/message_box.h"

namespace {

using engine::Value;
using namespace welfare;

// Helpers use two numberings that must not be mixed: positions count the listed tabs from 1, as
// Tab and HasDot take them, while Page takes a tab id, which is the same whatever is listed.
class WelfareTest : public mainhub_test::MainHubTest {
protected:
    // The starting record leaves no dot due: month card days remain, something has been paid, an
    // invitation code is used, and level 30 is past the growth plan's dot. It is written before
    // Open because the home page's glow lists the tabs as it appears.
    void SetUp() override {
        MainHubTest::SetUp();
        UserInfo& u = gDataMgr->GetUserinfo();
        u.monthCardRemainDay = 5;
        u.totalPay = 100;
        u.inviteReward = {"77001", 0, "88", 0};
        u.level = 30;
        Open();
    }
    UserInfo& U() const { return gDataMgr->GetUserinfo(); }
    // Looks the centre up on each call and throws if it is not registered, so a test stops at the
    // cause instead of using a null pointer.
    WelfareCenterCtl& Ctl() const {
        auto* ctl = dynamic_cast<WelfareCenterCtl*>(gUIMgr->Catalogue().Find<WelfareCenterCtlPort>());
        if (ctl == nullptr) throw std::runtime_error("no welfare centre");
        return *ctl;
    }
    // A step of no time follows, so the centre is built before its tabs are read.
    void OpenCentre() {
        gUIMgr->OpenWelfareCenter();
        Step(0);
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& item : Ctl().TabList()->GetItems()) out.push_back(dynamic_cast<engine::Button&>(*item).GetTitleText());
        return out;
    }
    // Position 1 is item 0 of the list. An item that is not a button throws in the cast.
    engine::Button& Tab(int position) const { return dynamic_cast<engine::Button&>(*Ctl().TabList()->GetItem(position - 1)); }
    // Looks for the mark by its child name, so it tells whether a dot was placed, not whether one
    // is due at this moment.
    bool HasDot(int position) const { return Tab(position).GetChildByName("welfareRedDot") != nullptr; }
    // Gives the position counted from 1, or 0 when the title is not listed; callers assert that it
    // is above 0 before passing it to Tab, which would otherwise ask for item -1. With equal
    // titles the first counts.
    int PositionOf(const std::string& title) const {
        const auto t = Titles();
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == title) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // Shows the tab's page in the frame's page area as a tab press does, whether or not it is listed.
    engine::Widget& Page(int tabId) {
        engine::Widget* area = Ctl().GetRoot()->FindDescendant("panelLayout");
        area->RemoveAllChildren(true);
        engine::Widget* root = gWelfareCenterUI().GetRootByIndex(tabId);
        if (root == nullptr) throw std::runtime_error("no page");
        area->AddChild(engine::RefPtr<engine::Widget>(root));
        Step(0);
        Step(0);
        return *root;
    }
    // Finds the widget at the path and gives it as T. The result is dereferenced directly, so the
    // path must lead to a widget of that type.
    template <typename T>
    T& In(engine::Widget& root, const std::string& path) const {
        return *engine::FindWidget<T>(root, path, "welfare test");
    }
    std::string Text(engine::Widget& root, const std::string& path) const { return In<engine::Label>(root, path).GetText(); }
    // The box has to exist, be on the screen and carry exactly this text. A box that was closed
    // still holds its last text, which is why isShown is part of the test.
    static bool BoxShows(const std::string& text) {
        return gMessageBox != nullptr && gMessageBox->isShown && gMessageBox->lblContent->GetText() == text;
    }
    // Counts what the server has received since the test began, so a test making several claims
    // compares against a running total.
    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    // The JSON of the latest message with this id, or an empty Value if none came; tests wait on
    // Sent first.
    Value LastSent(std::uint32_t id) const {
        auto all = servers->game.ReceivedWith(id);
        return all.empty() ? Value() : all.back().json;
    }
    void Tap(engine::Widget& w) { MainHubTest::Tap(w); }
    // Where the list's content stands: scrolled `percent` of the way from its top to its bottom.
    static void ExpectScrolledTo(engine::ListView& list, float percent) {
        // The content's y is -travel at the top of the list and 0 at the bottom. With rows 700
        // high in a list of 350 and y at -200, the list stands 150 of 350 from the top, which is
        // 42.86 percent.
        const float travel = list.GetInnerContainerSize().height - list.GetContentSize().height;
        // Also guards the division below: rows that fit the list would give a travel of 0 or less.
        ASSERT_GT(travel, 0) << "the rows overflow the list, so it can scroll";
        const float fromTop = list.GetInnerContainer()->GetPosition().y + travel;  // 0 at the top
        EXPECT_NEAR(fromTop / travel * 100, percent, 0.1) << "content at y " << list.GetInnerContainer()->GetPosition().y;
    }
};

// Opens the centre three times: with tabs listed from a prepared record, after changes that must
// not alter the list, and after the list was forgotten.
TEST_F(WelfareTest, ListsTabsOnceInIdOrderWithTheFirstSelected) {
    U().totalPay = 0;
    U().continueRecharge.status = 1;
    // The end date looks past, but a window stays open for a day after `et`, so this one still has
    // ten seconds to run and the total-recharge tab is listed.
    U().welfareActiveData.totalPay = Value{{"st", kNow - 10}, {"et", kNow - 86400 + 10}};
    ForgetWelfareTabs();  // the home page's glow listed the tabs of the record before these changes
    OpenCentre();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"首充奖励", "VIP", "月卡返利", "成长计划", "等级礼包", "累计充值", "连续充值",
                                                  "好友邀请", "激活码"}));
    // The selected tab is the one whose button takes no touch, and that is how the test tells
    // which tab is chosen.
    EXPECT_FALSE(Tab(1).IsTouchEnabled()) << "position 1 selected";
    EXPECT_EQ(gWelfareCenterUI().CurrentPage(), FIRST_PAY_VIEW);
    Tap(Tab(3));
    EXPECT_EQ(Ctl().CurrentPage(), 3);
    EXPECT_EQ(gWelfareCenterUI().CurrentPage(), MONTH_CARD_VIEW);
    gUIMgr->CloseWelfareCenter();
    // The second close finds nothing open and must pass quietly.
    gUIMgr->CloseWelfareCenter();
    // Under the listing rules these values drop the first-recharge and continuous-recharge tabs.
    // The count stays at 9 because the list made earlier is still in use.
    U().totalPay = 600;
    U().continueRecharge.status = 0;
    OpenCentre();
    EXPECT_EQ(Titles().size(), 9u) << "kept across the record's changes";
    EXPECT_FALSE(Tab(1).IsTouchEnabled()) << "position 1 again";
    ForgetWelfareTabs();
    gUIMgr->CloseWelfareCenter();
    OpenCentre();
    // The list made anew leaves out first recharge, since the player has paid, and VIP moves up to
    // the front.
    EXPECT_EQ(Titles().front(), "VIP") << "a logout lists the tabs anew";
}

// The cases share one record and their changes stay, so each case sets the fields its own tab's
// rule depends on.
TEST_F(WelfareTest, TotalRechargeWindowAndRedDotRules) {
    struct Case {
        const char* name;
        std::function<void(UserInfo&)> set;
        int tab;
        bool dot;
    };
    // Pairs stand on both sides of a limit: the growth plan is due for a player outside it at
    // level 20 and not at 21, and the month card is due at 0 days and not at 3. An invitation code
    // counts as missing when it is empty or "0". Id 19 answers false.
    const Case kCases[] = {
        {"MonthCardAtZeroDays", [](UserInfo& u) { u.monthCardRemainDay = 0; }, MONTH_CARD_VIEW, true},
        {"MonthCardDaysLeft", [](UserInfo& u) { u.monthCardRemainDay = 3; }, MONTH_CARD_VIEW, false},
        {"GrowPlanLevel20", [](UserInfo& u) { u.level = 20; u.isJoinGrowPlan = 0; }, GROW_PLAN_VIEW, true},
        {"GrowPlanLevel21", [](UserInfo& u) { u.level = 21; u.isJoinGrowPlan = 0; }, GROW_PLAN_VIEW, false},
        {"InviteEmpty", [](UserInfo& u) { u.inviteReward.usedCDK = ""; }, FRIEND_INVITE_VIEW, true},
        {"InviteZero", [](UserInfo& u) { u.inviteReward.usedCDK = "0"; }, FRIEND_INVITE_VIEW, true},
        {"Invited", [](UserInfo& u) { u.inviteReward.usedCDK = "88123"; }, FRIEND_INVITE_VIEW, false},
        {"NeverPaid", [](UserInfo& u) { u.totalPay = 0; }, FIRST_PAY_VIEW, true},
        {"UnknownId", [](UserInfo&) {}, 19, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        c.set(U());
        EXPECT_EQ(gWelfareCenterMsg().GetDataByIndex(c.tab), c.dot);
    }
    // The start is exclusive and the end is stretched by one day of 86400 s: with st 1000 and et
    // 2000, times from 1001 to 88399 are inside and 88400 is out.
    const Value window{{"st", 1000}, {"et", 2000}};
    EXPECT_FALSE(WelfareCenterData::JudgeInRank(window, 1000)) << "not at st";
    EXPECT_TRUE(WelfareCenterData::JudgeInRank(window, 1001));
    EXPECT_TRUE(WelfareCenterData::JudgeInRank(window, 2000 + 86399));
    EXPECT_FALSE(WelfareCenterData::JudgeInRank(window, 2000 + 86400));
    EXPECT_FALSE(WelfareCenterData::JudgeInRank(Value(), 1500)) << "not received: closed";
}

// Two readers of the same rules behave differently: the tab's dot is placed on opening and stays,
// while GetData asks the listed tabs afresh on each call.
TEST_F(WelfareTest, DotsAreFixedAtOpeningAndTheHomeGlowAsksTheListedTabs) {
    U().monthCardRemainDay = 0;
    OpenCentre();
    const int card = PositionOf("月卡返利");
    ASSERT_GT(card, 0);
    EXPECT_TRUE(HasDot(card));
    auto* dot = dynamic_cast<engine::ImageView*>(Tab(card).GetChildByName("welfareRedDot"));
    ASSERT_NE(dot, nullptr);
    EXPECT_NE(dot->GetImage().name.find("common_2/red_point_notice.png"), std::string::npos);
    // The month card is no longer due, and the rest of the starting record is not due either, so
    // GetData turns false although the dot is still drawn.
    U().monthCardRemainDay = 30;
    Tap(Tab(card));
    EXPECT_TRUE(HasDot(card)) << "no change while open";
    EXPECT_FALSE(gWelfareCenterMsg().GetData()) << "no listed tab is due now";
    U().monthCardRemainDay = 0;
    EXPECT_TRUE(gWelfareCenterMsg().GetData());
}

// Up to five rewards are spread over five slots around slot 3. The first slot used is 3 - (n - 1)
// / 2 in whole numbers, so an even count leans to the right: two rewards take slots 3 and 4, four
// take 2 to 5.
TEST_F(WelfareTest, CentredStripPlacesRewardsAndTheLeftStripMarksGifts) {
    OpenCentre();
    engine::Widget& vip = Page(VIP_VIEW);
    engine::Widget& strip = In<engine::Widget>(vip, "panelDailyReward");
    const struct {
        int n;
        std::vector<int> shown;
    } kCases[] = {{0, {}}, {1, {3}}, {2, {3, 4}}, {3, {2, 3, 4}}, {4, {2, 3, 4, 5}}, {5, {1, 2, 3, 4, 5}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.n);
        Value rewards = Value::array();
        // Each entry is a triple, and the last number differs so that the rewards are not copies
        // of one another.
        for (int i = 0; i < c.n; ++i) rewards.push_back(Value::array({1, 1, 100 + i}));
        WelfareCenterUI::SetReward(strip, rewards);
        std::vector<int> shown;
        for (int i = 1; i <= 5; ++i) {
            if (In<engine::Widget>(strip, "child_" + std::to_string(i)).IsVisible()) shown.push_back(i);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// Both ladders mark the rows the player has reached and scroll so that the current one comes into
// view.
TEST_F(WelfareTest, LadderPagesMarkReachedStepsAndScroll) {
    OpenCentre();
    struct Case {
        std::int64_t days;
        int marks;
        float percent;
    };
    // Three days of seven give three marks and a scroll of 300 / 7, about 42.9 percent. Nine days
    // stop at the seven rows and 100 percent; zero days mark nothing and stay at the top.
    for (const Case& c : {Case{3, 3, 300.0f / 7}, Case{9, 7, 100.0f}, Case{0, 0, 0.0f}}) {
        SCOPED_TRACE(c.days);
        U().loginDays.curDays = c.days;
        engine::Widget& root = Page(SEVEN_LOGIN_VIEW);
        auto& list = In<engine::ListView>(root, "lstvLogin");
        ASSERT_EQ(list.GetItemCount(), 7);
        int marks = 0;
        for (int i = 0; i < 7; ++i) marks += engine::FindWidget<engine::Widget>(*list.GetItem(i), "imgvReward", "row")->IsVisible();
        EXPECT_EQ(marks, c.marks);
        ExpectScrolledTo(list, c.percent);
    }
    U().level = 20;
    engine::Widget& root = Page(GRADE_REWARD_VIEW);
    auto& list = In<engine::ListView>(root, "lstvLogin");
    ASSERT_EQ(list.GetItemCount(), 18);
    for (int i = 0; i < 18; ++i) {
        // At level 20 the first five rows are marked, indexes 0 to 4. The scroll below goes by the
        // row after them.
        EXPECT_EQ(engine::FindWidget<engine::Widget>(*list.GetItem(i), "imgvReward", "row")->IsVisible(), i < 5) << i;
    }
    ExpectScrolledTo(list, 600.0f / 18);  // row 6 is the current position
    EXPECT_EQ(dynamic_cast<engine::Label&>(*list.GetItem(0)->FindDescendant("lblTitle")).GetText(), "10级奖励");
}

// Goes through the growth plan from question to purchase, then the refusal by level, then the
// state of a player who has joined.
TEST_F(WelfareTest, MonthCardAndGrowPlan) {
    OpenCentre();
    U().monthCardRemainDay = 0;
    EXPECT_EQ(Text(Page(MONTH_CARD_VIEW), "lblRemainTime"), "0天");

    // Level 29 still brings the purchase question and level 30 further down is refused, so joining
    // follows a different limit from the red dot, which ends at level 20.
    U().level = 29;
    U().isJoinGrowPlan = 0;
    engine::Widget& plan = Page(GROW_PLAN_VIEW);
    {
        // rows above the player's level: the light highlight with a dark rim, readable on the light rows
        auto& list = In<engine::ListView>(plan, "lstvStruct");
        ASSERT_GT(list.GetItemCount(), 0);
        EXPECT_TRUE(In<engine::Label>(*list.GetItem(0), "lblStruct").GetOutline().enabled);
    }
    // Listening starts before the purchase, so the single event counted later belongs to it.
    Listen(gEventId.E_ANALYSE_CUSTOM_EVENT, "analytics");
    Tap(In<engine::Widget>(plan, "btnJoinPlan"));
    ASSERT_TRUE(BoxShows("你确认要花费1000星钻参与成长计划吗?"));
    Step(0.2f);
    EXPECT_EQ(gMessageBox->btnNo->GetTitleText(), "确定");
    // The confirming button is btnNo: it carries the text 确定, and tapping it sends the order. The
    // title is checked first so that a change of sides would show here.
    Tap(*gMessageBox->btnNo);
    ASSERT_TRUE(StepUntil([&] { return Sent(1505) == 1; }));
    EXPECT_EQ(LastSent(1505)["recharge_type"], 2);
    EXPECT_EQ(LastSent(1505)["Order_Count"], 1000);
    EXPECT_EQ(HeardCount("analytics"), 1);
    ASSERT_TRUE(StepUntil([] { return BoxShows("购买成功"); }));
    gMessageBox->Close();

    U().level = 30;
    Tap(In<engine::Widget>(Page(GROW_PLAN_VIEW), "btnJoinPlan"));
    EXPECT_TRUE(BoxShows("超过20级无法再参与活动"));
    gMessageBox->Close();
    // The level is still 30, yet the button reads as joined and is dead, so having joined is
    // judged before the level.
    U().isJoinGrowPlan = 1;
    auto& join = In<engine::Button>(Page(GROW_PLAN_VIEW), "btnJoinPlan");
    EXPECT_EQ(join.GetTitleText(), "已参加");
    EXPECT_FALSE(join.IsTouchEnabled());
}

// The page has two separate numbers: the VIP level being viewed, which the arrows move, and the
// player's own level and payments, which feed the progress bar.
TEST_F(WelfareTest, VipPageShowsProgressAndClampsItsPages) {
    OpenCentre();
    U().vip = 0;
    U().totalPay = 50;
    engine::Widget& vip = Page(VIP_VIEW);
    auto& page = dynamic_cast<welfare_ui::VipPage&>(*gWelfareCenterUI().PageOf(VIP_VIEW));
    EXPECT_EQ(page.Page(), 1);
    EXPECT_FALSE(In<engine::Widget>(vip, "lblVIPLevel").IsVisible());
    EXPECT_EQ(Text(vip, "lblExp"), "50/100");
    // The first page hides Panel_142_0 and the tenth hides Panel_142_2, the two ends between which
    // the arrows can move.
    EXPECT_FALSE(In<engine::Widget>(vip, "Panel_142_0").IsVisible());
    Tap(In<engine::Widget>(vip, "btnLeft"));
    EXPECT_EQ(page.Page(), 1) << "no page below 1";

    U().vip = 3;
    U().totalPay = 1500;
    // Shown again for the new record, while `vip` from the first show still refers to the page's
    // root.
    Page(VIP_VIEW);
    EXPECT_EQ(Text(vip, "lblExp"), "1500/2000");
    // 1500 of 2000 is 75 percent.
    EXPECT_FLOAT_EQ(In<engine::LoadingBar>(vip, "barExp").GetPercent(), 75.0f);
    // The page opens at the player's own level 3, so four taps reach 7, while the progress text
    // stays at the player's numbers.
    for (int i = 0; i < 4; ++i) Tap(In<engine::Widget>(vip, "btnRight"));
    EXPECT_EQ(page.Page(), 7);
    EXPECT_EQ(Text(vip, "lblExp"), "1500/2000") << "the player's own progress";
    auto& list = In<engine::ListView>(vip, "ListView");
    EXPECT_NE(list.GetItem(0)->FindDescendant("lblPrivilegeHead"), nullptr) << "one header first";
    // Row 0 is the heading and the rows after it hold the privileges, so a second heading would
    // mean a row built from the wrong template.
    for (int i = 1; i < list.GetItemCount(); ++i) EXPECT_EQ(list.GetItem(i)->FindDescendant("lblPrivilegeHead"), nullptr);

    // The highest level has no next amount, so the text ends in a dash and the bar stands at 0
    // instead of dividing by a missing goal.
    U().vip = 10;
    Page(VIP_VIEW);
    EXPECT_EQ(Text(vip, "lblExp"), "1500/-");
    EXPECT_FLOAT_EQ(In<engine::LoadingBar>(vip, "barExp").GetPercent(), 0.0f);
    Tap(In<engine::Widget>(vip, "btnRight"));
    EXPECT_EQ(page.Page(), 10);
    EXPECT_FALSE(In<engine::Widget>(vip, "Panel_142_2").IsVisible());

    U().vip = 1;
    // Far more paid than level 1 needs for the next step, as when the level lags behind the
    // payments; the bar stops at 100.
    U().totalPay = 5000;
    Page(VIP_VIEW);
    EXPECT_FLOAT_EQ(In<engine::LoadingBar>(vip, "barExp").GetPercent(), 100.0f) << "clamped";
}

// The longest privileges (the silver and gold daily packs with their three contents) keep their
// closing bracket on their line.
TEST_F(WelfareTest, EveryVipPrivilegeReadsOnOneLine) {
    // VIP 1 makes the page open at 1, and each turn of the loop ends with a tap to the right. The
    // tap after page 10 changes nothing, since the page stops there.
    OpenCentre();
    U().vip = 1;
    U().totalPay = 0;
    engine::Widget& vip = Page(VIP_VIEW);
    auto& page = dynamic_cast<welfare_ui::VipPage&>(*gWelfareCenterUI().PageOf(VIP_VIEW));
    auto& list = In<engine::ListView>(vip, "ListView");
    for (int p = 1; p <= 10; ++p) {
        SCOPED_TRACE("VIP page " + std::to_string(p));
        ASSERT_EQ(page.Page(), p);
        // More than the heading must be present; otherwise the loop over the rows would check
        // nothing and still pass.
        ASSERT_GT(list.GetItemCount(), 1);
        for (int i = 1; i < list.GetItemCount(); ++i) {
            for (const char* name : {"lblLeft", "lblRight"}) {
                const auto& label = dynamic_cast<engine::Label&>(*list.GetItem(i)->FindDescendant(name));
                // Counts the lines the label was laid out in, so a text that wraps fails even if
                // its wording is right.
                EXPECT_EQ(label.Lines().lines.size(), 1u) << name << " of row " << i << ": " << label.GetText();
            }
        }
        Tap(In<engine::Widget>(vip, "btnRight"));
    }
}

// Both pages refuse an empty field with a box before anything is sent. They differ in analytics:
// redeeming a code reports none, accepting an invitation reports one.
TEST_F(WelfareTest, GiftCodeAndInvitationPages) {
    OpenCentre();
    engine::Widget& cdk = Page(CDK_REWARD_VIEW);
    // Shown a second time on purpose: a page that added its edit box on each show would then hold
    // two.
    Page(CDK_REWARD_VIEW);
    EXPECT_EQ(In<engine::Widget>(cdk, "editBox").GetChildrenCount(), 1u) << "two shows hold one box";
    auto* box = dynamic_cast<welfare_ui::CdkPage&>(*gWelfareCenterUI().PageOf(CDK_REWARD_VIEW)).Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetMaxLength(), 15);
    Tap(In<engine::Widget>(cdk, "btnGetReward"));
    EXPECT_TRUE(BoxShows("请输入激活码"));
    gMessageBox->Close();
    Listen(gEventId.E_ANALYSE_CUSTOM_EVENT, "analytics");
    driver.Type(*box, "My Code");
    Tap(In<engine::Widget>(cdk, "btnGetReward"));
    ASSERT_TRUE(StepUntil([] { return gCommonBoxUI().IsShowing(); }));
    // The code goes out as typed, with its capitals and its space, and the line after next checks
    // that it does not appear in the log.
    EXPECT_EQ(LastSent(2006)["cdkey"], "My Code");
    EXPECT_EQ(HeardCount("analytics"), 0) << "no analytics here";
    EXPECT_FALSE(log.Contains("My Code"));
    gCommonBoxUI().Destroy();

    U().inviteReward = {"77001", 0, "", 0};
    // The client's field is not enough here, because the accept request is answered from the
    // server's record, which has to show no code entered as well.
    servers->Accounts().SetPlayerKeys({{"Invitation_Code", "77001,0,,0"}});  // the server's record agrees: no code entered
    engine::Widget& invite = Page(FRIEND_INVITE_VIEW);
    auto& page = dynamic_cast<welfare_ui::FriendInvitePage&>(*gWelfareCenterUI().PageOf(FRIEND_INVITE_VIEW));
    ASSERT_NE(page.Box(), nullptr);
    Tap(In<engine::Widget>(invite, "btnFriendInvit"));
    EXPECT_TRUE(BoxShows("请输入好友ID"));
    gMessageBox->Close();
    EXPECT_EQ(Text(invite, "panel_1/lblLevel"), "Lv.10");
    // the client's pop-up over a known look-up answer; the server's own look-up by code has its tests
    servers->game.OnReply(1802, Value{{"result", true}, {"code", 1000}, {"message", ""},
                                      {"data", {{"Vip_Level", 15}, {"User_Name", "邀请人"}, {"Card_SerialId", "10051"}}}});
    driver.Type(*page.Box(), "20077");
    Tap(In<engine::Widget>(invite, "btnFriendInvit"));
    ASSERT_TRUE(StepUntil([&] { return page.Popup() != nullptr; }));
    engine::Widget* add = nullptr;
    // The popup may have several roots, so they are searched in order and the first button found
    // is kept.
    for (engine::Widget* r : page.Popup()->GetRoots()) add = add != nullptr ? add : r->FindDescendant("btnAdd");
    ASSERT_NE(add, nullptr);
    Tap(*add);
    ASSERT_TRUE(StepUntil([] { return BoxShows("受邀成功！快达到指定等级领取奖励吧~"); }));
    EXPECT_EQ(LastSent(1820)["Friend_Invite_Code"], "20077");
    // The listener from the gift-code part is still on and stood at 0 there, so this one event
    // comes from the invitation.
    EXPECT_EQ(HeardCount("analytics"), 1);
    EXPECT_FALSE(In<engine::Widget>(invite, "btnFriendInvit").IsTouchEnabled()) << "dead at once";
}

// The record is the sum recharged followed by eight step states: 600, step 1 claimed, the others
// not. Step 2 is within 600 and can be claimed, and from step 3 on the amount is not reached.
TEST_F(WelfareTest, TotalRechargeRowsClaimAndWindowText) {
    U().activeTotalPay = {600, 1, 0, 0, 0, 0, 0, 0, 0};
    U().welfareActiveData.totalPay = Value{{"st", 1773360000}, {"et", 1774483200}};  // 13 and 26 March (UTC)
    OpenCentre();
    engine::Widget& page = Page(TOTAL_PAY_VIEW);
    auto& list = In<engine::ListView>(page, "ListView");
    ASSERT_EQ(list.GetItemCount(), 8);
    const auto title = [&](int i) {
        return dynamic_cast<engine::Button&>(*list.GetItem(i)->FindDescendant("btnBuy")).GetTitleText();
    };
    EXPECT_EQ(title(0), "已领取");
    EXPECT_EQ(title(1), "领取奖励");
    for (int i = 2; i < 8; ++i) EXPECT_EQ(title(i), "未达成");
    EXPECT_EQ(Text(page, "lblCurrentPay"), "600");
    // Noon is used instead of midnight so that both days stay the same in any zone less than
    // twelve hours from UTC.
    EXPECT_EQ(welfare_ui::TotalPayPage::WindowText(1773360000 + 12 * 3600, 1774483200 + 12 * 3600), "3月13日 ~ 3月26日");

    Tap(*list.GetItem(1)->FindDescendant("btnBuy"));
    ASSERT_TRUE(StepUntil([&] { return Sent(2007) == 1; }));
    EXPECT_EQ(LastSent(2007)["Key"], "Accumulative_Recharge");
    // The serial ends in the step number: step 2 is 10002, while the row's index in the list is 1.
    EXPECT_EQ(LastSent(2007)["Reward_SerialId"], 10002);
    ASSERT_TRUE(StepUntil([&] { return driver.Find("panelSingle") != nullptr; })) << "the table's three rewards rise";

    // From here the server refuses with code 1001, and the same button then leads to an error box.
    servers->game.OnReply(2007, Value{{"result", false}, {"code", 1001}, {"message", ""}});
    Tap(*list.GetItem(1)->FindDescendant("btnBuy"));
    ASSERT_TRUE(StepUntil([] { return BoxShows("有问题"); }));
}

TEST_F(WelfareTest, FirstRechargeReadsJoinedOnceThePlayerPaid) {
    // A first-recharge tab would not be listed for a player who has paid, but Page shows it all
    // the same, so the joined state can be checked.
    U().totalPay = 10;
    OpenCentre();
    engine::Widget& page = Page(FIRST_PAY_VIEW);
    auto& btn = In<engine::Button>(page, "btnGoToPay");
    EXPECT_EQ(btn.GetTitleText(), "已参加");
    EXPECT_FALSE(btn.IsTouchEnabled());
    EXPECT_NE(In<engine::Widget>(page, "child_1").GetChildByName("welfareGiftMark"), nullptr);
}

// Covers two pages whose states are coded differently. In the consumption record 0 is unclaimed
// and 1 claimed; in the continuous-recharge record 1 can be claimed and 2 is claimed.
TEST_F(WelfareTest, RewardRowStatesAndClaims) {
    OpenCentre();
    // The status comes first, then the 500 spent, then one entry per row: 0, 1, 0, 0. Row 1 is
    // unclaimed and covered by the amount, row 2 is claimed, and row 3 asks for more than 500.
    U().dailyRecharge = {1, 500, 0, 1, 0, 0};
    engine::Widget& consume = Page(DAILY_CONSUME_VIEW);
    auto& rows = In<engine::ListView>(consume, "listViewActivities");
    ASSERT_EQ(rows.GetItemCount(), 4);
    const auto btnOf = [](engine::ListView& l, int i) -> engine::Button& {
        return dynamic_cast<engine::Button&>(*l.GetItem(i - 1)->FindDescendant("btnGetR"));
    };
    EXPECT_EQ(btnOf(rows, 1).GetTitleText(), "领取奖励") << "200 spent of 500, entry 0";
    EXPECT_FALSE(btnOf(rows, 2).IsVisible()) << "entry 1: the mark only";
    EXPECT_TRUE(rows.GetItem(1)->FindDescendant("imgGot")->IsVisible());
    EXPECT_EQ(btnOf(rows, 3).GetTitleText(), "消费星钻不足");
    EXPECT_FLOAT_EQ(btnOf(rows, 3).GetTitleFontSize(), 18.0f);

    // Entries are day, state and amount. Day 2 has no recharge, and the amounts above zero fill
    // the rows in order: 300, 120 and 50 on rows 1 to 3, so row 2 shows day 3's amount and row 4
    // has a title without numbers.
    U().continueRecharge.dailyData = {{1, 1, 300}, {2, 0, 0}, {3, 0, 120}, {4, 0, 50}};
    engine::Widget& cont = Page(CONTINUE_PAY_VIEW);
    auto& crows = In<engine::ListView>(cont, "listViewActivities");
    const auto cost = [&](int i) {
        return dynamic_cast<engine::Label&>(*crows.GetItem(i - 1)->FindDescendant("lblCostDes")).GetText();
    };
    EXPECT_EQ(cost(1), "第一天 300/1");
    EXPECT_EQ(cost(2), "第二天 120/1");
    EXPECT_EQ(cost(3), "第三天 50/1");
    EXPECT_EQ(cost(4), "第四天");
    servers->game.OnReply(2007, Value{{"result", false}, {"code", 1001}, {"message", ""}});
    Tap(btnOf(crows, 1));
    ASSERT_TRUE(StepUntil([&] { return Sent(2007) == 1; }));
    EXPECT_EQ(LastSent(2007)["Reward_SerialId"], 110002);
    ASSERT_TRUE(StepUntil([] { return gMessageBox->isShown; }));
    gMessageBox->Close();
    // The page listens for the claim's answer. A refusal leaves that listener in place, a second
    // tap must not add another, and a granted claim takes it away, as the last check shows.
    EXPECT_EQ(gEvent->ListenerCount(2007), 1u) << "one listener stays";
    servers->game.OnReply(2007, Value{{"result", true}, {"code", 1000}, {"message", ""},
                                       {"data", Value::array({Value::array({"1", "1", "500"})})}});
    // Writes the claimed state as the server's update would. The row on the screen still offers
    // its button until the answer comes, so the tap goes through and the page then reads the new
    // state.
    U().continueRecharge.dailyData[0].state = 2;
    Tap(btnOf(crows, 1));
    ASSERT_TRUE(StepUntil([&] { return Sent(2007) == 2; })) << "sent at once";
    ASSERT_TRUE(StepUntil([&] { return !btnOf(crows, 1).IsVisible(); })) << "re-stated from the record";
    EXPECT_EQ(gEvent->ListenerCount(2007), 0u);
}

TEST_F(WelfareTest, DatedSevenDayRowsIgnoreTheYear) {
    OpenCentre();
    // serverTime is 0 in both calls, so the fixed clock is the difference between them; the page
    // is shown again each time to judge the dates anew.
    const auto titles = [&](std::int64_t now) {
        engine::SetFixedNow(now);
        U().serverTime = 0;
        engine::Widget& page = Page(SEVENDAYS_LIGIN_VIEW);
        auto& rows = In<engine::ListView>(page, "listViewActivities");
        std::vector<std::string> out;
        for (int i = 0; i < rows.GetItemCount(); ++i) {
            out.push_back(dynamic_cast<engine::Button&>(*rows.GetItem(i)->FindDescendant("btnGetR")).GetTitleText());
        }
        return out;
    };
    // Eight entries for seven rows: the first is the offer's own flag, which also decides whether
    // the tab is listed, and the rows take entries 2 to 8. None of those can be claimed here, so
    // the date alone sets the titles.
    U().d7loginactivity = {{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
    const std::string missed = "已错过", waiting = "不可领取";
    // On 12 July the first three days have passed and are missed, while the other four still wait.
    EXPECT_EQ(titles(1783857600),  // 12 July 2026, noon UTC
              (std::vector<std::string>{missed, missed, missed, waiting, waiting, waiting, waiting}));
    // In January none of the July days has come yet, so no row is missed.
    EXPECT_EQ(titles(1767268800),  // January
              (std::vector<std::string>(7, waiting)));
}

// The two total-recharge tabs carry the same title, so a search by title cannot tell them apart
// when both are listed; the id can.
TEST_F(WelfareTest, TabTextsAndTheDotsPlace) {
    EXPECT_EQ(tWelfareUIConfig().size(), 18u) << "19 is declared, never listed";
    EXPECT_EQ(tWelfareUIConfig().count(DAILY_LOGIN_VIEW), 0u);
    EXPECT_EQ(tWelfareUIConfig().at(TOTAL_PAY_VIEW).btnName, "累计充值");
    EXPECT_EQ(tWelfareUIConfig().at(TOTAL_PAY_R_VIEW).btnName, "累计充值");
    U().monthCardRemainDay = 0;
    OpenCentre();
    const int card = PositionOf("月卡返利");
    ASSERT_GT(card, 0);
    engine::Button& tab = Tab(card);
    auto* dot = tab.GetChildByName("welfareRedDot");
    ASSERT_NE(dot, nullptr);
    const engine::Size size = tab.GetContentSize();
    // The dot stands 37 percent of the width left of the middle and 32 percent of the height above
    // it. On a tab 200 by 100 that is (26, 82) from the corner, which FromCorner turns into the
    // tab's own coordinates.
    EXPECT_EQ(dot->GetPosition(), tab.FromCorner({size.width / 2 - 0.37f * size.width, size.height / 2 + 0.32f * size.height}));
}

TEST_F(WelfareTest, PayButtonsCloseTheCentreAndOpenTheStoreOnItsTab) {
    struct Case {
        int tab;
        const char* button;
        const char* storeLine;
    };
    // With anything paid the first-recharge button would be dead, as its own test shows, and could
    // not lead to the store.
    U().totalPay = 0;
    // The limited gift is the one page whose store line ends in 1; the others end in 2.
    const Case kCases[] = {
        {FIRST_PAY_VIEW, "btnGoToPay", "打开啊充值2"},     {RANDOM_GIFT_VIEW, "btnGo", "打开啊充值1"},
        {MONTH_CARD_VIEW, "btnBuy", "打开啊充值2"},        {VIP_VIEW, "btnGoToPay", "打开啊充值2"},
        {DAILY_CONSUME_VIEW, "btnRecharge", "打开啊充值2"}, {CONTINUE_PAY_VIEW, "btnRecharge", "打开啊充值2"},
        {TOTAL_CONSUME_VIEW, "btnRecharge", "打开啊充值2"}, {DAILY_PAY_R_VIEW, "btnRecharge", "打开啊充值2"},
        {TOTAL_PAY_R_VIEW, "btnRecharge", "打开啊充值2"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.tab) + " " + c.button);
        // The tap closes the centre, so it is opened again for each case. The log is cleared too,
        // or the store line of the case before would satisfy the check.
        OpenCentre();
        log.Clear();
        Tap(In<engine::Widget>(Page(c.tab), c.button));
        EXPECT_FALSE(Ctl().IsOpen());
        EXPECT_TRUE(log.Contains(c.storeLine)) << log.Joined();
        gUIMgr->CloseStoreUI();
    }
}

// The power target comes from the server as a text, the team's attack followed by one state per
// day, separated by slashes. The page asks for it with message 1404 when shown, hence the wait for
// both the request and the rows.
TEST_F(WelfareTest, PowerTargetReadsTheSlashTextOnceAndClaimsItsDay) {
    OpenCentre();
    engine::Widget& page = Page(DAILY_TARGET);
    auto& rows = In<engine::ListView>(page, "listViewActivities");
    ASSERT_TRUE(StepUntil([&] { return rows.GetItemCount() > 0 && Sent(1404) >= 1; }));
    ASSERT_EQ(rows.GetItemCount(), 7);
    const auto btn = [&](int i) -> engine::Button& {
        return dynamic_cast<engine::Button&>(*rows.GetItem(i - 1)->FindDescendant("btnGetR"));
    };
    const auto cost = [&](int i) {
        return dynamic_cast<engine::Label&>(*rows.GetItem(i - 1)->FindDescendant("lblCostDes")).GetText();
    };
    // Row 1 sets the attack of 12000 against the 10000 it asks for.
    EXPECT_EQ(cost(1), "12000/10000");
    EXPECT_EQ(btn(1).GetTitleText(), "领取奖励");
    EXPECT_TRUE(btn(1).IsTouchEnabled());
    for (int i = 2; i <= 7; ++i) EXPECT_EQ(btn(i).GetTitleText(), "未达成") << i;

    // a text without a slash after the attack gives no day a state
    gEvent->Send(ProtoId::NE_TEAMATKANDDEF_RESP, Value{{"result", true}, {"code", 1000}, {"data", "9000"}});
    // Row 1 keeps the state from the first answer, so a short text neither clears the rows nor
    // marks a day.
    EXPECT_EQ(btn(1).GetTitleText(), "领取奖励") << "no state changed";
    // Read as attack 12000 and the states 1, 0, 1, 0, 0, 0, 0, which opens days 1 and 3. The count
    // of seven shows that the old rows were replaced and not added to.
    gEvent->Send(ProtoId::NE_TEAMATKANDDEF_RESP, Value{{"result", true}, {"code", 1000}, {"data", "12000/1/0/1/0/0/0/0"}});
    EXPECT_EQ(rows.GetItemCount(), 7) << "a second answer rebuilds the seven rows";
    EXPECT_EQ(btn(3).GetTitleText(), "领取奖励");
    Tap(btn(3));
    ASSERT_TRUE(StepUntil([&] { return Sent(2007) == 1; }));
    EXPECT_EQ(LastSent(2007)["Key"], "Fight7Activity");
    // The serial ends in the day: 120003 for day 3.
    EXPECT_EQ(LastSent(2007)["Reward_SerialId"], 120003);
}

TEST_F(WelfareTest, DatedSevenDayRowClaimsItsDay) {
    engine::SetFixedNow(1783857600);  // 12 July
    U().serverTime = 0;
    // The second entry belongs to row 1. Its state 1 makes the row claimable on 12 July, a date on
    // which the same row with state 0 reads as missed, so the state is judged before the date.
    U().d7loginactivity = {{1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
    OpenCentre();
    engine::Widget& page = Page(SEVENDAYS_LIGIN_VIEW);
    auto& rows = In<engine::ListView>(page, "listViewActivities");
    auto& first = dynamic_cast<engine::Button&>(*rows.GetItem(0)->FindDescendant("btnGetR"));
    ASSERT_EQ(first.GetTitleText(), "领取奖励");
    Tap(first);
    ASSERT_TRUE(StepUntil([&] { return Sent(2007) == 1; }));
    EXPECT_EQ(LastSent(2007)["Key"], "D7loginactivity");
    // Row 1 claims serial 100001 although its state is in entry 2, because the serial follows the
    // row and not the entry.
    EXPECT_EQ(LastSent(2007)["Reward_SerialId"], 100001);
}

// Nine slots for six contents: panels 1 and 2 are filled three by three, and the cells of panel 3
// get no icon and take no touch.
TEST_F(WelfareTest, LimitedGiftFillsTheFirstTwoGridRowsWithItsSixContents) {
    OpenCentre();
    engine::Widget& page = Page(RANDOM_GIFT_VIEW);
    for (int panel = 1; panel <= 3; ++panel) {
        for (int cell = 1; cell <= 3; ++cell) {
            SCOPED_TRACE(std::to_string(panel) + "/" + std::to_string(cell));
            auto& slot = In<engine::Widget>(page, "panelReward_" + std::to_string(panel) + "/child_" + std::to_string(cell));
            EXPECT_EQ(slot.GetChildByName("welfareRewardIcon") != nullptr, panel <= 2);
            EXPECT_EQ(slot.IsTouchEnabled(), panel <= 2);
        }
    }
    EXPECT_EQ(In<engine::ImageView>(page, "imgvHero").GetChildrenCount(), 1u) << "the picture only";
    // Showing the page again must exchange the picture; one added on each show would make the
    // count 2.
    Page(RANDOM_GIFT_VIEW);
    EXPECT_EQ(In<engine::ImageView>(page, "imgvHero").GetChildrenCount(), 1u) << "a second show replaces it";
}

TEST_F(WelfareTest, CardCollectionRowsAreNeverReached) {
    OpenCentre();
    engine::Widget& page = Page(CARDS_COLLECT);
    auto& rows = In<engine::ListView>(page, "listViewActivities");
    // Without this the loop could pass on an empty list.
    ASSERT_GT(rows.GetItemCount(), 0);
    for (int i = 0; i < rows.GetItemCount(); ++i) {
        auto& btn = dynamic_cast<engine::Button&>(*rows.GetItem(i)->FindDescendant("btnGetR"));
        EXPECT_EQ(btn.GetTitleText(), "未达成") << i;
        EXPECT_FALSE(btn.IsTouchEnabled());
    }
}

}  // namespace

namespace {

// For each tab one setting that lists it and one that does not. A nullptr on a side means that no
// such setting exists, as for tabs that are listed whatever the record says or not at all.
TEST_F(WelfareTest, EachTabIsListedByItsOwnRule) {
    struct Case {
        const char* name;
        int tab;
        std::function<void(UserInfo&)> open, closed;
    };
    const auto none = [](UserInfo&) {};
    // Several closed settings hold a tempting value next to a closed status, such as a tier in
    // state 1, 500 spent, or a second day claimable. They show that the status decides and the
    // progress does not.
    const Case kCases[] = {
        {"daily consumption", DAILY_CONSUME_VIEW, [](UserInfo& u) { u.dailyRecharge = {1, 0}; },
         [](UserInfo& u) { u.dailyRecharge = {0, 500}; }},
        {"dated seven-day login", SEVENDAYS_LIGIN_VIEW, [](UserInfo& u) { u.d7loginactivity = {{1, 1}}; },
         [](UserInfo& u) { u.d7loginactivity = {{1, 0}, {2, 1}}; }},
        {"seven-day login", SEVEN_LOGIN_VIEW, [](UserInfo& u) { u.welfareActiveData.loginDays = 1; },
         [](UserInfo& u) { u.welfareActiveData.loginDays = 2; }},
        {"continuous recharge", CONTINUE_PAY_VIEW, [](UserInfo& u) { u.continueRecharge.status = 1; },
         [](UserInfo& u) { u.continueRecharge.status = 0; }},
        {"total consumption", TOTAL_CONSUME_VIEW, [](UserInfo& u) { u.sectionRecharge.status = 1; },
         [](UserInfo& u) { u.sectionRecharge = {0, 0, {1}}; }},
        {"daily recharge", DAILY_PAY_R_VIEW, [](UserInfo& u) { u.everydayPay.status = 1; },
         [](UserInfo& u) { u.everydayPay = {0, 0, {1}}; }},
        {"period recharge", TOTAL_PAY_R_VIEW, [](UserInfo& u) { u.duringPay.status = 1; },
         [](UserInfo& u) { u.duringPay = {0, 0, {1}}; }},
        {"first recharge", FIRST_PAY_VIEW, [](UserInfo& u) { u.totalPay = 0; }, [](UserInfo& u) { u.totalPay = 1; }},
        {"power target: never, whatever its status", DAILY_TARGET, nullptr, [](UserInfo& u) { u.dailyTarget.status = 1; }},
        {"card collection: never", CARDS_COLLECT, nullptr, none},
        {"limited gift: never", RANDOM_GIFT_VIEW, nullptr, none},
        {"VIP: always", VIP_VIEW, none, nullptr},
        {"gift code: always", CDK_REWARD_VIEW, none, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const auto* set : {&c.open, &c.closed}) {
            if (!*set) continue;
            // The two settings are visited by address, so comparing the pointer tells which side
            // is being tested and thus which answer is expected.
            const bool listed = set == &c.open;
            (*set)(U());
            // The list is kept once made, so without forgetting it GetShowTable would give the
            // list made from an earlier setting.
            ForgetWelfareTabs();
            const std::vector<int>& ids = gWelfareCenterData().GetShowTable();
            EXPECT_EQ(std::find(ids.begin(), ids.end(), c.tab) != ids.end(), listed) << (listed ? "open" : "closed");
        }
    }
}

// Four offers share one rule: a dot is due as soon as an entry is in state 1, wherever it stands.
// 0 is not reached and 2 is already claimed.
TEST_F(WelfareTest, ListDotsFollowTheFirstClaimableEntry) {
    struct Case {
        const char* name;
        int tab;
        std::function<void(UserInfo&, std::vector<std::int64_t>)> set;
    };
    const Case kCases[] = {
        {"continuous recharge", CONTINUE_PAY_VIEW,
         [](UserInfo& u, std::vector<std::int64_t> states) {
             // This offer keeps day records instead of bare states, so each state is wrapped with
             // a running day and an amount of 100. The old records are cleared first, or the
             // previous case's states would stay.
             u.continueRecharge.dailyData.clear();
             std::int64_t day = 0;
             for (std::int64_t s : states) u.continueRecharge.dailyData.push_back({++day, s, 100});
         }},
        {"total consumption", TOTAL_CONSUME_VIEW, [](UserInfo& u, std::vector<std::int64_t> s) { u.sectionRecharge.data = s; }},
        {"daily recharge", DAILY_PAY_R_VIEW, [](UserInfo& u, std::vector<std::int64_t> s) { u.everydayPay.data = s; }},
        {"period recharge", TOTAL_PAY_R_VIEW, [](UserInfo& u, std::vector<std::int64_t> s) { u.duringPay.data = s; }},
    };
    // In 0, 2, 1 the claimable entry is the last, which shows that the search goes past a claimed
    // one. Only unreached and claimed entries, or no entries, give no dot.
    const std::pair<std::vector<std::int64_t>, bool> kStates[] = {
        {{0, 2, 1}, true}, {{1, 0}, true}, {{0, 2, 2}, false}, {{}, false}};
    for (const Case& c : kCases) {
        for (const auto& [states, dot] : kStates) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(states.size()) + " entries");
            c.set(U(), states);
            EXPECT_EQ(gWelfareCenterMsg().GetDataByIndex(c.tab), dot);
        }
    }
}

// The three offers have the same record layout, so a pointer to member picks the field and one
// body checks them all. The cases differ in amounts, key, serial and number of rows.
TEST_F(WelfareTest, StagedOffersShowTheirProgressStatesAndClaimTheirTier) {
    struct Case {
        int tab;
        StagedOffer UserInfo::*offer;
        std::int64_t count;
        std::vector<std::string> costs;  // rows 1 to 3
        const char* key;
        int serial;  // of tier 2
        std::size_t rows;
    };
    const Case kCases[] = {
        {TOTAL_CONSUME_VIEW, &UserInfo::sectionRecharge, 700, {"700/200", "700/500", "700/1000"}, "SectionRecharge", 140002, 8},
        {DAILY_PAY_R_VIEW, &UserInfo::everydayPay, 60, {"60/10", "60/50", "60/100"}, "EverydayPay", 130002, 3},
        {TOTAL_PAY_R_VIEW, &UserInfo::duringPay, 60, {"60/10", "60/50", "60/100"}, "DuringPay", 150002, 8},
    };
    // taken without rewards: nothing rises over the next tab
    servers->game.OnReply(2007, Value{{"result", true}, {"code", 1000}, {"message", ""}});
    OpenCentre();
    std::size_t claims = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        // Status 1, the count so far, then states 2, 1 and 0, so rows 1 to 3 are claimed,
        // claimable and not reached.
        U().*c.offer = {1, c.count, {2, 1, 0}};
        engine::Widget& page = Page(c.tab);
        auto& rows = In<engine::ListView>(page, "listViewActivities");
        ASSERT_EQ(static_cast<std::size_t>(rows.GetItemCount()), c.rows);
        const auto row = [&](int i) -> engine::Widget& { return *rows.GetItem(i - 1); };
        const auto btn = [&](int i) -> engine::Button& { return dynamic_cast<engine::Button&>(*row(i).FindDescendant("btnGetR")); };
        const auto cost = [&](int i) -> engine::Label& { return dynamic_cast<engine::Label&>(*row(i).FindDescendant("lblCostDes")); };
        EXPECT_FALSE(btn(1).IsVisible()) << "claimed: the mark alone";
        EXPECT_TRUE(row(1).FindDescendant("imgGot")->IsVisible());
        EXPECT_FALSE(cost(1).IsVisible());
        EXPECT_EQ(btn(2).GetTitleText(), "领取奖励");
        EXPECT_TRUE(btn(2).IsTouchEnabled());
        EXPECT_EQ(btn(3).GetTitleText(), "未达成");
        EXPECT_FALSE(btn(3).IsTouchEnabled());
        // In the offers with 8 rows the record has just three states, and a row beyond them must
        // read as not reached. In the daily offer the last row is row 3, whose entry is 0.
        EXPECT_EQ(btn(c.rows).GetTitleText(), "未达成") << "a tier without a state entry";
        // Starts at row 2 because the amount of a claimed row is hidden, as checked above.
        for (int i = 2; i <= 3; ++i) {
            EXPECT_EQ(cost(i).GetText(), c.costs[i - 1]) << i;
            EXPECT_FLOAT_EQ(cost(i).GetFontSize(), 21.0f);
        }
        EXPECT_TRUE(In<engine::Widget>(page, "btnRecharge").IsVisible());
        Tap(btn(2));
        // The server keeps the claims of the earlier cases, so the wait is for one more than the
        // running total.
        ASSERT_TRUE(StepUntil([&] { return Sent(2007) == claims + 1; }));
        ++claims;
        EXPECT_EQ(LastSent(2007)["Key"], c.key);
        EXPECT_EQ(LastSent(2007)["Reward_SerialId"], c.serial);
        // Lets the answer to this claim arrive before the next tab is shown, so it is not handled
        // over another offer's page.
        StepUntil([] { return false; }, 30);
    }
}

TEST_F(WelfareTest, OfferDescriptionsStandAsTheTablesGiveThem) {
    // The tables indent their texts in two ways, with six plain spaces or two full-width ones. The
    // comparison is exact, so a page that trimmed or changed the indent would fail.
    const std::string six = "      ", wide = "\u3000\u3000";
    const std::pair<int, std::string> kCases[] = {
        {CONTINUE_PAY_VIEW, six + "活动期间每天充值任意金额即可累计一天，中断后只能领取之后天数的奖励。"},
        {TOTAL_CONSUME_VIEW, six + "活动期间累计消费星钻达到指定数量，即可领取对应的奖励。"},
        {DAILY_PAY_R_VIEW, wide + "活动期间每天充值10元、50元、100元，即可领取对应的奖励。"},
        {TOTAL_PAY_R_VIEW, wide + "活动期间累计充值达到指定金额，即可领取对应的奖励。"},
        {DAILY_TARGET, six + "活动期间，玩家的探索队伍总攻击力每天只要达到指定的数值，就可以领取奖励。"},
        {CARDS_COLLECT, six + "英灵收集描述"},
    };
    OpenCentre();
    for (const auto& [tab, text] : kCases) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(Text(Page(tab), "lblActivityDes"), text);
    }
}

// The other way out of the invitation popup: the friend is looked up with message 1802, but
// cancelling must not send the accept, message 1820.
TEST_F(WelfareTest, TheInvitationPopupShowsTheFriendFoundAndCancelSendsNothing) {
    U().inviteReward = {"77001", 0, "", 0};
    OpenCentre();
    engine::Widget& invite = Page(FRIEND_INVITE_VIEW);
    auto& page = dynamic_cast<welfare_ui::FriendInvitePage&>(*gWelfareCenterUI().PageOf(FRIEND_INVITE_VIEW));
    // the client's pop-up over a known look-up answer; the server's own look-up by code has its tests
    servers->game.OnReply(1802, Value{{"result", true}, {"code", 1000}, {"message", ""},
                                      {"data", {{"Vip_Level", 15}, {"User_Name", "邀请人"}, {"Card_SerialId", "10051"}}}});
    driver.Type(*page.Box(), "20077");
    Tap(In<engine::Widget>(invite, "btnFriendInvit"));
    ASSERT_TRUE(StepUntil([&] { return page.Popup() != nullptr; }));
    EXPECT_EQ(Sent(1802), 1u) << "the code is looked up first";
    ASSERT_FALSE(page.Popup()->GetRoots().empty());
    engine::Widget& popup = *page.Popup()->GetRoots().front();
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_NE(page.Popup()->GetParent(), nullptr) << "on the screen";
    EXPECT_EQ(Text(popup, "lblName"), "邀请人");
    EXPECT_EQ(Text(popup, "lblLevel"), "Lv 15");
    // The portrait is the small picture of the card named in the answer, 10051, so the path is
    // built through the same data call and compared whole.
    EXPECT_EQ(In<engine::ImageView>(popup, "imgvPlayerHead").GetImage().name,
              DataManager::GetCardPath(Value(10051), 1, "smallImageId"));
    Tap(In<engine::Widget>(popup, "btnCancel"));
    // The page must drop its pointer and the popup must leave the screen; the two are checked
    // apart because one could happen without the other.
    EXPECT_EQ(page.Popup(), nullptr);
    EXPECT_EQ(driver.Find("btnCancel"), nullptr) << "the popup has left the screen";
    // Runs the wait to its end, so an invitation sent late would still be counted.
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(Sent(1820), 0u) << "no invitation sent";
    EXPECT_TRUE(In<engine::Widget>(invite, "btnFriendInvit").IsTouchEnabled()) << "the player may search again";
}

}  // namespace

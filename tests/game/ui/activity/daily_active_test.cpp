// The activity points page, first page of the daily events, against the test server: the task
// and tier lists from the player record, the claim with its checks, and the reply.
#include "game/ui/activity/activity_fixture.h"

#include <algorithm>
#include <functional>

#include "engine/label_node.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/msg_notice_data.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "testserver/lib/handlers_daily.h"

namespace activity_test {
namespace {

using engine::Value;

// 12 tasks, then 5 flags.
constexpr const char* kNoneClaimed45 = "45/5/0/20/0/3/1/0/2/2000/1/0/1/0/0/0/0/0";

// Tests run the real panel: SetProgress puts one progress text on both sides, OpenPoints draws the
// page from it, and the row helpers read or tap what was drawn. Set the progress first, because
// the page shows what the record held when it was built; a test that changes it later closes and
// reopens the panel.
class DailyActiveTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's updates reach the record
    }
    void TearDown() override {
        // The panel goes first, while the servers and scene of the base fixture still exist.
        gUIMgr->CloseActivityModel();
        ActivityTest::TearDown();
    }
    // The same progress text for the client's record and the server's.
    void SetProgress(const std::string& text) {
        // Both sides must agree: the page draws from the client's list, while a claim is answered
        // from the server's account. With only one of them set, a button could offer a tier that
        // the server judges differently.
        servers->Accounts().SetPlayerKeys(Value{{"Active_Count", text}});
        std::vector<std::int64_t>& list = gDataMgr->GetUserinfo().activeCount;
        list.clear();
        std::size_t at = 0;
        // "45/5/0" becomes {45, 5, 0}. An empty text leaves the list empty and a trailing slash
        // adds no entry, but an empty entry in the middle, as in "45//0", makes stoll throw.
        while (at < text.size()) {
            std::size_t end = text.find('/', at);
            if (end == std::string::npos) end = text.size();
            list.push_back(std::stoll(text.substr(at, end - at)));
            at = end + 1;
        }
    }
    void OpenPoints() {
        OpenTab(activity::BTN_DAILY_ACTIVE);
        Step(0);
    }
    // The index counts from 0. A name that is not a list view throws std::bad_cast, and the item
    // is dereferenced unchecked, so the row must exist.
    engine::Widget& Cell(const char* list, int index) {
        auto& view = dynamic_cast<engine::ListView&>(W(list));
        return *view.GetItem(index);
    }
    engine::Button& Btn(const char* list, int index, const char* name) {
        return *engine::FindWidget<engine::Button>(Cell(list, index), name, "cell");
    }
    std::string CellText(const char* list, int index, const char* name) {
        return engine::FindWidget<engine::Label>(Cell(list, index), name, "cell")->GetText();
    }
    // Tiers count from 1 and rows from 0: tier 5 is row 4.
    engine::Button& Receive(int tier) { return Btn("lstvReward", tier - 1, "btnReceive"); }
    // The player scrolls a list to its end, where the last rows are.
    void ScrollDown(const char* list) {
        dynamic_cast<engine::ListView&>(W(list)).JumpToBottom();
        Step(0);
    }
    // The panel and slots of the rising goods, as "panel/child_k", over the whole presentation.
    std::vector<std::string> RisingSlots() {
        std::vector<std::string> seen;
        // At most 300 frames, five seconds of test time; the loop leaves early once the goods are
        // gone. It therefore uses up the presentation, and what should be checked while the goods
        // are on screen has to come before the call.
        for (int frame = 0; frame < 60 * 5; ++frame) {
            engine::Widget* root = RisingRoot();
            if (root == nullptr) break;
            for (const char* panel : {"panelSingle", "panelDouble"}) {
                for (int k = 1; k <= 8; ++k) {
                    const std::string path = std::string(panel) + "/child_" + std::to_string(k);
                    engine::Widget* slot = root->FindByPath(path);
                    // A slot counts as filled from its second node on; a slot with fewer is
                    // skipped, so an empty frame of the layout is not reported.
                    if (slot == nullptr || slot->GetNodes().size() < 2) continue;
                    // A slot stays filled over many frames but is listed once, in the order of
                    // first sight; within a frame that is panelSingle before panelDouble, lower
                    // numbers first.
                    if (std::find(seen.begin(), seen.end(), path) == seen.end()) seen.push_back(path);
                }
            }
            Step(1.0f / 60);
        }
        return seen;
    }
    // Frames of the test clock until the rising goods have gone.
    void UntilRisingGone() {
        // The cap of ten seconds keeps a presentation that never ends from hanging the test.
        // Reaching it fails nothing here; the checks that follow have to notice.
        for (int frame = 0; frame < 60 * 10 && RisingRoot() != nullptr; ++frame) Step(1.0f / 60);
    }
    // Finds the presentation by its content, not by a handle: the first touch group on the top
    // layer whose first root holds a "panelSingle". Null means that no goods are rising, which the
    // tests use both as a signal to wait for and as proof that a claim gave nothing.
    static engine::Widget* RisingRoot() {
        for (const auto& child : gUICtl->GetTopLayer()->GetChildren()) {
            auto* group = dynamic_cast<engine::TouchGroup*>(child.Get());
            // The root list can be empty, and front() on an empty list is undefined.
            if (group == nullptr || group->GetRoots().empty()) continue;
            if (group->GetRoots().front()->FindByPath("panelSingle") != nullptr) return group->GetRoots().front();
        }
        return nullptr;
    }
};

TEST_F(DailyActiveTest, TasksShowProgressCappedAtTheirTargetAndDoneOnesGreyed) {
    SetProgress(kNoneClaimed45);
    OpenPoints();
    auto& tasks = dynamic_cast<engine::ListView&>(W("lstvHuoYue"));
    ASSERT_EQ(tasks.GetItemCount(), 12);
    EXPECT_EQ(CellText("lstvHuoYue", 0, "lblBPCount"), "主线剧情关卡探索3次");
    EXPECT_EQ(CellText("lstvHuoYue", 0, "lblAddHuoYue"), "活跃度 +10");
    // Row 0 reads the entry right after the points, here 5, and caps it at the target of 3. Row 1
    // reads the next entry, 0, and so stays open at "0/5".
    EXPECT_EQ(CellText("lstvHuoYue", 0, "lblPercentage"), "3/3") << "5 done of 3";
    EXPECT_EQ(Btn("lstvHuoYue", 0, "btnGoTo").GetTitleText(), "已完成");
    EXPECT_FALSE(Btn("lstvHuoYue", 0, "btnGoTo").IsBright());
    EXPECT_EQ(CellText("lstvHuoYue", 1, "lblPercentage"), "0/5");
    EXPECT_EQ(Btn("lstvHuoYue", 1, "btnGoTo").GetTitleText(), "前往");
    EXPECT_TRUE(Btn("lstvHuoYue", 1, "btnGoTo").IsBright());
    EXPECT_EQ(Text("lblCurrentCount"), "45");
    EXPECT_EQ(CellText("lstvReward", 0, "lblMark"), "10点活跃度奖励");
}

// A button's title depends on two things in this order: whether the points reach the tier, then
// whether its flag is set. Each case fixes one way in which reading the flags at the wrong place
// would show.
TEST_F(DailyActiveTest, TierButtonsFollowThePointsAndTheFlagsReadFromTheListsEnd) {
    struct Case {
        const char* name;
        const char* progress;
        std::vector<std::string> titles;
    };
    // With 45 points tiers 1 to 3 are reached, with 30 tiers 1 and 2, with 20 only tier 1. The
    // longer list has 21 entries, so its flags are 1/0/0/0/0 and not the 9s after the tasks. The
    // last case has 17 entries: its final five start at task 12's progress, which must not count
    // as tier 1's flag, while the 1 after it is tier 2's.
    const Case cases[] = {
        {"45 points, nothing claimed", kNoneClaimed45, {"领取", "领取", "领取", "未达成", "未达成"}},
        {"tier 2 claimed", "45/5/0/20/0/3/1/0/2/2000/1/0/1/0/1/0/0/0", {"领取", "已领取", "领取", "未达成", "未达成"}},
        {"a flag above the points", "20/5/0/20/0/3/1/0/2/2000/1/0/1/0/0/1/1/1", {"领取", "未达成", "未达成", "未达成", "未达成"}},
        {"a longer list: the flags are its last entries", "45/1/1/1/1/1/1/1/1/1/1/1/1/9/9/9/1/0/0/0/0",
         {"已领取", "领取", "领取", "未达成", "未达成"}},
        {"a short list: missing flags read 0", "30/1", {"领取", "领取", "未达成", "未达成", "未达成"}},
        {"a short list: its points and progress are no flags", "30/1/1/1", {"领取", "领取", "未达成", "未达成", "未达成"}},
        {"a short list: flags only past the progress", "30/1/1/1/1/1/1/1/1/1/1/1/1/1/0/0/0", {"领取", "已领取", "未达成", "未达成", "未达成"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgress(c.progress);
        OpenPoints();
        std::vector<std::string> titles;
        for (int tier = 1; tier <= 5; ++tier) titles.push_back(Receive(tier).GetTitleText());
        EXPECT_EQ(titles, c.titles);
        // Only a claimable tier is bright; a claimed one and one out of reach are both grey, so
        // brightness alone does not tell those two apart.
        for (int tier = 1; tier <= 5; ++tier) EXPECT_EQ(Receive(tier).IsBright(), c.titles[tier - 1] == "领取") << tier;
        // The red point is expected exactly when at least one tier can be claimed, so the notice
        // data must place the flags as the page does, short and long lists included.
        const bool claimable = std::find(c.titles.begin(), c.titles.end(), "领取") != c.titles.end();
        EXPECT_EQ(gDataMgr->GetNoticeDataById(ACTIVE_DATA_MSG), claimable) << "the red point reads the flags alike";
        // Without closing, the next case would meet a panel already built from this case's
        // progress.
        gUIMgr->CloseActivityModel();
    }
}

TEST_F(DailyActiveTest, ATierShowsOneImagePerRewardWithItsCount) {
    SetProgress(kNoneClaimed45);
    OpenPoints();
    engine::Widget& tier2 = Cell("lstvReward", 1);
    EXPECT_TRUE(tier2.FindByPath("imgvReward_1")->IsVisible());
    EXPECT_TRUE(tier2.FindByPath("imgvReward_2")->IsVisible());
    EXPECT_FALSE(tier2.FindByPath("imgvReward_3")->IsVisible()) << "tier 2 has two rewards";
    EXPECT_EQ(dynamic_cast<engine::Label*>(tier2.FindByPath("imgvReward_1/lblCount"))->GetText(), "X500");
    // the count is written once: the icon in the slot carries no strip of its own
    int counts = 0;
    // Counts the text in both kinds of label, the layout's widgets and plain text nodes, through
    // the whole subtree. A std::function is needed because the lambda calls itself.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (auto* l = dynamic_cast<const engine::Label*>(&n); l && l->GetText() == "X500") ++counts;
        if (auto* t = dynamic_cast<const engine::TextLabel*>(&n); t && t->GetString() == "X500") ++counts;
        for (const auto& c : n.GetChildren()) walk(*c);
    };
    walk(*tier2.FindByPath("imgvReward_1"));
    EXPECT_EQ(counts, 1);
}

// 95 points reach all five tiers and no flag is set, so the points stop no claim and any that is
// held back is held back by the card bag.
TEST_F(DailyActiveTest, AClaimSendsItsTierAndAFullCardBagStopsTheCardTiers) {
    SetProgress("95/5/0/20/0/3/1/0/2/2000/1/0/1/0/0/0/0/0");
    OpenPoints();
    Tap(Receive(2));
    ASSERT_TRUE(WaitSent(2005, 1));
    // The request carries the tier's serial id, not its number: tier 2 sends 9002 and tier 5 sends
    // 9005.
    EXPECT_EQ(LastSent(2005)["Rank_Reward_SerialId"], 9002);
    ASSERT_TRUE(StepUntil([] { return RisingRoot() != nullptr; })) << "the claim succeeded";
    // The presentation lies on the top layer, so the next taps wait until it has gone.
    UntilRisingGone();
    UserInfo& u = gDataMgr->GetUserinfo();
    // Setting the size to the number of cards held makes the bag exactly full, whatever the test
    // account owns.
    u.cardPackageSize = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount());
    // Taken after tier 2's claim, so the later comparisons count new requests only.
    const std::size_t before = Sent(2005);
    for (int tier : {3, 4}) {
        SCOPED_TRACE(tier);
        if (tier == 4) ScrollDown("lstvReward");  // below the list's fold, above the module bar
        Tap(Receive(tier));
        Step(0.3f);
        EXPECT_TRUE(CommonBoxHas("btnAddCard")) << "the full card bag box";
        // The box must go before the next round, or tier 4's check would pass on the box that tier
        // 3 left behind.
        gCommonBoxUI().Destroy();
        Step(0);
    }
    // Gives a request sent by mistake time to arrive before the count is compared.
    Settle();
    EXPECT_EQ(Sent(2005), before) << "nothing sent for a card tier";
    ScrollDown("lstvReward");
    Tap(Receive(5));
    ASSERT_TRUE(WaitSent(2005, before + 1)) << "tier 5 holds no card";
    EXPECT_EQ(LastSent(2005)["Rank_Reward_SerialId"], 9005);
}

TEST_F(DailyActiveTest, ASuccessRaisesTheTablesRewardsAndRebuildsListsAndRedPoint) {
    SetProgress(kNoneClaimed45);
    OpenPoints();
    auto* daily = gActivityDailyLifeUI();
    ASSERT_NE(daily, nullptr);
    std::vector<std::int64_t> analytics;
    gEvent->Reg(gEventId.E_ANALYSE_CUSTOM_EVENT, this, "analytics",
                [&](const EventArg& arg) { analytics.push_back(engine::GetInt(arg.Data(), "eventId", 0)); });
    engine::Widget& dailyBtn = W("btnDailyActive");
    EXPECT_FALSE(dailyBtn.GetNodes().empty()) << "a tier can be claimed";
    // two tiers left after this claim: make the red point's change visible by claiming all but one
    SetProgress("45/5/0/20/0/3/1/0/2/2000/1/0/1/0/1/1/0/0");
    // The page was drawn with no tier claimed. The new text sets the flags of tiers 2 and 3, and
    // tiers 4 and 5 lie above 45 points, so tier 1 is the one left after reopening.
    gUIMgr->CloseActivityModel();
    OpenPoints();
    Tap(Receive(1));
    ASSERT_TRUE(WaitSent(2005, 1));
    ASSERT_TRUE(StepUntil([] { return RisingRoot() != nullptr; }));
    // Three rewards take the neighbouring slots 3 to 5 of the single panel. The list must match
    // exactly, so an extra or a missing slot fails too.
    EXPECT_EQ(RisingSlots(), (std::vector<std::string>{"panelSingle/child_3", "panelSingle/child_4", "panelSingle/child_5"}))
        << "tier 1's three rewards of the table, not the reply's one";
    Step(0.1f);
    EXPECT_EQ(analytics, (std::vector<std::int64_t>{10101}));
    EXPECT_EQ(Receive(1).GetTitleText(), "已领取") << "rebuilt from the pushed record";
    EXPECT_TRUE(W("btnDailyActive").GetNodes().empty()) << "no tier left to claim";
    // The handler writes to a local vector, so it must be unregistered, with the same owner and
    // key, before the test returns.
    gEvent->Remove(gEventId.E_ANALYSE_CUSTOM_EVENT, this, "analytics");
}

TEST_F(DailyActiveTest, ARefusalShowsClaimFailedWhateverTheCodeAndChangesNothing) {
    testserver::DailyAnswers answers;
    answers.pointsRefusal = 1012;
    testserver::SetDailyAnswers(servers->game, servers->Accounts(), answers);
    SetProgress(kNoneClaimed45);
    OpenPoints();
    Tap(Receive(1));
    ASSERT_TRUE(WaitSent(2005, 1));
    // The box must show the general failure text although 1012 has a text of its own elsewhere, as
    // the blessing's answers show.
    ASSERT_TRUE(StepUntil([] { return BoxShows("领取失败"); })) << BoxText();
    EXPECT_EQ(Receive(1).GetTitleText(), "领取");
    EXPECT_EQ(RisingRoot(), nullptr);
}

TEST_F(DailyActiveTest, TheLuckyPlateLinkWithItsFeatureClosedShowsOnlyItsTips) {
    // One level below the plate's 18, so the link is offered in the list but its feature is
    // closed.
    gDataMgr->GetUserinfo().level = 17;
    SetProgress(kNoneClaimed45);
    OpenPoints();
    // Kept to compare identity: a panel closed and opened again would have another root, even if
    // it looked the same.
    engine::Widget* panelRoot = Ctl().root.Get();
    ASSERT_EQ(CellText("lstvHuoYue", 10, "lblBPCount"), "幸运转盘1次");
    ScrollDown("lstvHuoYue");
    Tap(Btn("lstvHuoYue", 10, "btnGoTo"));
    Step(0);
    EXPECT_TRUE(BoxShows("等级不足，幸运转盘18级开放！")) << BoxText();
    EXPECT_EQ(Ctl().root.Get(), panelRoot) << "the panel stays as it was";
    EXPECT_EQ(gActivityDailyLifeUI()->CurrentPage(), 1);
}

TEST_F(DailyActiveTest, TheHomeModuleLinksOfTheTasksOpenTheirDailyEventsPage) {
    gDataMgr->GetUserinfo().level = 30;
    // A finished task's button reads as done instead of leading anywhere. In kNoneClaimed45 row 9
    // has progress 1 and would be finished, so that text would not do here.
    SetProgress("45/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0");  // no task done: every link is offered
    struct Case {
        int row;
        const char* task;
        int page;
    };
    for (const Case& c : {Case{9, "接受1次爱神祝福", activity::SHOW_GODBLESS_VIEW},
                          Case{10, "幸运转盘1次", activity::SHOW_PLATE_VIEW}}) {
        SCOPED_TRACE(c.task);
        // Opened anew for each case, since following the link leaves another page on show.
        OpenPoints();
        ASSERT_EQ(CellText("lstvHuoYue", c.row, "lblBPCount"), c.task);
        ScrollDown("lstvHuoYue");
        Tap(Btn("lstvHuoYue", c.row, "btnGoTo"));
        Step(0);
        ASSERT_NE(gActivityDailyLifeUI(), nullptr);
        EXPECT_TRUE(gActivityDailyLifeUI()->IsOpen());
        EXPECT_EQ(gActivityDailyLifeUI()->CurrentPage(), c.page);
        EXPECT_EQ(scene->GetSecondContainer()->GetChildren().back().Get(), Ctl().root.Get()) << "in the home page's place";
        gUIMgr->CloseActivityModel();
    }
}

}  // namespace
}  // namespace activity_test

// The daily-events container on tab 2 of the activity panel, with pages that record what the
// container asks of them: which page opens, the level locks, the page switch with its hide and
// front calls, the titles, the red points and the closing.
#include "game/ui/activity/activity_fixture.h"

#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_life_ui.h"

namespace activity_test {
namespace {

using engine::Value;

// Stands in for a real page and writes each call as "id:What" into a trace shared by the six
// pages, so the order across pages can be checked too. The trace is borrowed and must outlive the
// page.
class RecordingDailyPage : public DailyLifePage {
public:
    RecordingDailyPage(int id, std::vector<std::string>* trace) : id_(id), trace_(trace) {}
    // Builds on first use and notes "Build" only then; later calls hand back the same root
    // silently. A second "Build" in the trace therefore means that the root was dropped in
    // between.
    engine::Widget* GetRoot() override {
        if (!root) {
            Note("Build");
            root = engine::MakeRef<engine::Panel>();
            root->SetName("page " + std::to_string(id_));
            root->SetContentSize({960, 500});
        }
        return root.Get();
    }
    // Noted even when nothing was built, so a test can see that the container also asks pages that
    // were never opened. Clearing the root makes the next GetRoot build again.
    void Destroy() override {
        Note("Destroy");
        if (root) root->RemoveFromParent(true);
        root = nullptr;
    }
    void EnterMusic() override { Note("EnterMusic"); }
    void WillOpen() override { Note("WillOpen"); }
    void DidHide() override { Note("DidHide"); }
    // Public so that a test can look at the root without calling GetRoot, which would build it and
    // add to the trace.
    engine::RefPtr<engine::Panel> root;

private:
    void Note(const std::string& what) { trace_->push_back(std::to_string(id_) + ":" + what); }
    int id_;
    std::vector<std::string>* trace_;
};

// In page order: the button of page id stands at index id - 1.
const char* const kButtons[] = {"btnDailyActive", "btnLuckPlate", "btnVIPPlate", "btnGodBless", "btnRemCard", "btnQAndA"};

// Replaces the six page makers by recording ones for the length of a test. The map is shared by
// the whole program run, so it has to be put back or later tests would get recording pages.
class DailyLifeTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        // Copied before the loop overwrites the entries. The lambda takes the id by value, because
        // the loop variable is gone when a page is made, and reaches the trace through the
        // fixture.
        saved_ = ActivityDailyLifeUI::PageMakers();
        for (int id = 1; id <= 6; ++id) {
            ActivityDailyLifeUI::PageMakers()[id] = [this, id] { return std::make_unique<RecordingDailyPage>(id, &trace); };
        }
    }
    void TearDown() override {
        // Closing comes before the makers are restored and the base is torn down: it still calls
        // Destroy on the recording pages, which write to the fixture's trace.
        gUIMgr->CloseActivityModel();
        ActivityDailyLifeUI::PageMakers() = saved_;
        ActivityTest::TearDown();
    }
    // A missing or foreign page on the tab ends the test with a message instead of a null
    // dereference in some later helper.
    ActivityDailyLifeUI& Daily() const {
        auto* daily = dynamic_cast<ActivityDailyLifeUI*>(Ctl().PageOf(activity::BTN_DAILY_ACTIVE));
        if (daily == nullptr) throw std::runtime_error("no daily events on tab 2");
        return *daily;
    }
    RecordingDailyPage& PageObj(int id) const { return dynamic_cast<RecordingDailyPage&>(*Daily().PageOf(id)); }
    // Built is not enough: a hidden page keeps its root but is no longer a child of the panel. The
    // object is read directly, so asking changes nothing.
    bool Shows(int id) const {
        RecordingDailyPage& p = PageObj(id);
        return p.root && p.root->GetParent() == Ctl().root.Get();
    }
    // The lock is recognised by its child tag, 998, and the red point by any extra node on the
    // button, so the two checks do not disturb each other.
    static bool Locked(engine::Widget& btn) { return btn.GetChildByTag(998) != nullptr; }
    static bool RedPoint(engine::Widget& btn) { return !btn.GetNodes().empty(); }
    void OpenAtLevel(std::int64_t level, const Value& arg = nullptr) {
        // The level is written before opening, so the locks put on the buttons are judged by it.
        gDataMgr->GetUserinfo().level = level;
        OpenTab(activity::BTN_DAILY_ACTIVE, arg);
    }
    std::map<int, ActivityDailyLifeUI::PageMaker> saved_;
};

TEST_F(DailyLifeTest, OpensTheAskedPageWhateverItsButtonsLock) {
    // Level 19 lies between the limits: the plate, open from 18, is unlocked, while memory cards
    // from 20 and the quiz from 28 are locked.
    OpenAtLevel(19, Value(5));  // memory cards open at 20
    EXPECT_EQ(Daily().CurrentPage(), activity::SHOW_REMCARD_VIEW);
    EXPECT_TRUE(Shows(5)) << "the lock only guards the button";
    EXPECT_TRUE(Locked(W("btnRemCard")));
    EXPECT_TRUE(Locked(W("btnQAndA")));
    EXPECT_FALSE(Locked(W("btnLuckPlate"))) << "lucky plate opens at 18";
    EXPECT_EQ(Text("lblTitleName_1"), "日常活动");
    EXPECT_EQ(Text("lblTitleName_2"), "-RememberCards-");
    // The order matters: the root exists before the page is told of its music and its opening.
    EXPECT_EQ(trace, (std::vector<std::string>{"5:Build", "5:EnterMusic", "5:WillOpen"}));
}

TEST_F(DailyLifeTest, APageIdOutsideTheSixOpensTheFirstAndIsLogged) {
    // Just below and just above the range 1 to 6, a value that is no number, and a negative one;
    // all four must end on page 1.
    for (const Value& arg : {Value(0), Value(7), Value("x"), Value(-1)}) {
        SCOPED_TRACE(arg.dump());
        // A new capture for each round, so that a line logged for an earlier argument cannot
        // satisfy this one.
        engine::LogCapture log;
        OpenAtLevel(30, arg);
        EXPECT_EQ(Daily().CurrentPage(), activity::SHOW_HUOYUE_VIEW);
        EXPECT_TRUE(Shows(1));
        EXPECT_NE(log.Joined().find("no daily-events page"), std::string::npos) << log.Joined();
        gUIMgr->CloseActivityModel();
    }
    engine::LogCapture log;
    OpenAtLevel(30);
    EXPECT_EQ(Daily().CurrentPage(), 1) << "no argument: the first page, quietly";
    EXPECT_EQ(log.Joined().find("no daily-events page"), std::string::npos);
}

TEST_F(DailyLifeTest, LockedButtonsShowTheirTipsAndKeepThePage) {
    // Below 18, 20 and 28 alike, so one opening covers the three locked buttons.
    OpenAtLevel(17);
    struct LockCase {
        const char* button;
        const char* tips;
    };
    const LockCase cases[] = {
        {"btnLuckPlate", "等级不足，幸运转盘18级开放！"},
        {"btnRemCard", "等级不足，记忆牌20级开放！"},
        {"btnQAndA", "等级不足，开心答题28级开放！"},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(W(c.button));
        Step(0);
        EXPECT_TRUE(BoxShows(c.tips)) << BoxText();
        // The box is closed and given time to go, or it would cover the next button.
        CloseBox();
        Step(0.3f);
        EXPECT_EQ(Daily().CurrentPage(), 1);
    }
    EXPECT_FALSE(Locked(W("btnVIPPlate"))) << "the VIP plate's feature has no lock";
    Tap(W("btnVIPPlate"));
    Step(0);
    EXPECT_EQ(Daily().CurrentPage(), activity::SHOW_VIP_PLATE_VIEW);
    EXPECT_FALSE(gMessageBox->isShown);
}

TEST_F(DailyLifeTest, SwitchingHidesAndBringsBackPagesWithoutRebuilding) {
    OpenAtLevel(30, Value(6));
    // Kept to prove identity later: the same address means that the page was put back, not
    // rebuilt.
    auto* quiz = PageObj(6).root.Get();
    trace.clear();
    Tap(W("btnGodBless"));
    Step(0);
    EXPECT_TRUE(Shows(4));
    EXPECT_FALSE(Shows(6));
    EXPECT_EQ(Text("lblTitleName_2"), "-GoddessBlessing-");
    Tap(W("btnQAndA"));
    Step(0);
    EXPECT_EQ(PageObj(6).root.Get(), quiz) << "the quiz keeps its root";
    // Page 6 comes back with EnterMusic and WillOpen but no Build, and the leaving page hears
    // DidHide before the new one is built. A page must therefore do its refreshing in WillOpen,
    // since building happens once per opening of the panel.
    EXPECT_EQ(trace, (std::vector<std::string>{"6:DidHide", "4:Build", "4:EnterMusic", "4:WillOpen", "4:DidHide",
                                               "6:EnterMusic", "6:WillOpen"}));
    // the selected page's button takes no touch; the others do
    auto& selected = dynamic_cast<engine::Button&>(W("btnQAndA"));
    EXPECT_FALSE(selected.IsTouchEnabled());
    EXPECT_TRUE(selected.IsHighlighted());
    trace.clear();
    driver.TapBeside(selected);
    Step(0);
    EXPECT_TRUE(trace.empty()) << "tapping the page on show does nothing";
    EXPECT_TRUE(dynamic_cast<engine::Button&>(W("btnGodBless")).IsTouchEnabled());
}

TEST_F(DailyLifeTest, ClosingAfterTheFirstPageAloneDestroysAllSix) {
    OpenAtLevel(30);
    trace.clear();
    gUIMgr->CloseActivityModel();
    std::vector<std::string> destroyed;
    for (const auto& t : trace) {
        if (t.find(":Destroy") != std::string::npos) destroyed.push_back(t);
    }
    // Pages 2 to 6 were never shown, so a page's Destroy has to work without a root.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"1:Destroy", "2:Destroy", "3:Destroy", "4:Destroy", "5:Destroy",
                                                   "6:Destroy"}));
    // The container object is still reachable after closing; it is its open state that has
    // changed.
    EXPECT_FALSE(Daily().IsOpen());
    // a new opening builds the page again
    trace.clear();
    OpenAtLevel(30);
    EXPECT_EQ(trace.front(), "1:Build");
}

TEST_F(DailyLifeTest, RedPointsAreJudgedAgainAtEachSwitch) {
    UserInfo& u = gDataMgr->GetUserinfo();
    // The counts work in opposite senses: a blessing count above 0 puts a red point, while for the
    // quiz it is a count of 0 that does.
    u.godBlessCount = 0;
    u.MemoryCardCount = 1;
    u.AnswersCount = 0;
    OpenAtLevel(30);
    EXPECT_FALSE(RedPoint(W("btnGodBless")));
    EXPECT_FALSE(RedPoint(W("btnRemCard")));
    EXPECT_TRUE(RedPoint(W("btnQAndA"))) << "no quiz played today";
    u.godBlessCount = 1;
    u.AnswersCount = 1;
    // The record has changed but the buttons have not. The points are judged again when a page is
    // switched, so the tap below is what brings them up to date.
    EXPECT_FALSE(RedPoint(W("btnGodBless"))) << "a change alone puts nothing";
    Tap(W("btnLuckPlate"));
    Step(0);
    EXPECT_TRUE(RedPoint(W("btnGodBless")));
    EXPECT_FALSE(RedPoint(W("btnQAndA")));
    for (const char* b : {"btnLuckPlate", "btnVIPPlate"}) EXPECT_FALSE(RedPoint(W(b))) << b;
}

TEST_F(DailyLifeTest, EveryButtonOfTheLayoutLeadsToItsPage) {
    OpenAtLevel(30);
    // Counts down because the panel opens on page 1, whose button takes no touch while selected.
    // Starting at 6 makes every tap a real switch, page 1's included.
    for (int id = 6; id >= 1; --id) {
        SCOPED_TRACE(kButtons[id - 1]);
        Tap(W(kButtons[id - 1]));
        Step(0);
        EXPECT_EQ(Daily().CurrentPage(), id);
        EXPECT_EQ(Text("lblTitleName_2"), activity::tActiveConfig[id - 1].EnglishName);
    }
}

TEST_F(DailyLifeTest, TheHomeModulesDailyEventsLinkOpensTheLinkedPage) {
    gDataMgr->GetUserinfo().level = 30;
    struct Case {
        Value arg;
        int page;
    };
    for (const Case& c : {Case{Value(6), 6}, Case{Value(3), 3}, Case{Value(), 1}}) {
        SCOPED_TRACE(c.arg.dump());
        // The panel is not closed between the cases, so from the second on the link has to work
        // over an open one. The null argument comes last and must lead to page 1, not stay on page
        // 3.
        gUIMgr->RequestHypeLinkForModule(Value(1), Value(4), c.arg);
        Step(0);
        ASSERT_EQ(Ctl().CurrentType(), activity::BTN_DAILY_ACTIVE);
        EXPECT_EQ(Daily().CurrentPage(), c.page);
        EXPECT_TRUE(Shows(c.page));
        EXPECT_EQ(scene->GetSecondContainer()->GetChildren().back().Get(), Ctl().root.Get()) << "in the home page's place";
    }
}

}  // namespace
}  // namespace activity_test

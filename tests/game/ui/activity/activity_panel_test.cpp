/*
 * Checks how the activity panel opens, replaces and closes its pages, with the daily events tab
 * served by a page that records its calls. ActivityPanelTest swaps that tab's entry in the shared
 * PageMakers table after the base setup and puts the table back in TearDown. RecordingPage writes
 * Init and Destroy into the fixture's trace, which outlives the page, so a test can compare the
 * call sequence after closing. Root checks go through Ctl, which throws when no controller is
 * found.
 */
#include "game/ui/activity/activity_fixture.h"

#include "game/common/global_const.h"
#include "game/ui/activity/activity_const_define.h"

namespace activity_test {
namespace {

using engine::Value;

// A page that records what the panel asks of it.
class RecordingPage : public ActivityPage {
public:
    explicit RecordingPage(std::vector<std::string>* trace) : trace_(trace) {}
    void Init(const Value& extArg) override {
        // dump writes the argument as JSON text, so a null argument is recorded as Init:null and
        // the number 6 as Init:6.
        trace_->push_back("Init:" + extArg.dump());
        root = engine::MakeRef<engine::Panel>();
        root->SetContentSize({960, 640});
    }
    engine::Widget* GetRoot() override { return root.Get(); }
    void Destroy() override {
        trace_->push_back("Destroy");
        root = nullptr;
    }
    engine::RefPtr<engine::Panel> root;

private:
    std::vector<std::string>* trace_;
};

class ActivityPanelTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        auto& makers = ActivityCtl::PageMakers();
        // Copies the whole table. The maker put in below captures this fixture, so leaving it
        // there would let a later test call into a destroyed one.
        saved_ = makers;
        makers[activity::BTN_DAILY_ACTIVE] = [this] { return std::make_unique<RecordingPage>(&trace); };
    }
    void TearDown() override {
        ActivityCtl::PageMakers() = saved_;
        ActivityTest::TearDown();
    }
    engine::Widget* Background() const { return Ctl().root ? Ctl().root->FindChild("activityCommonBg") : nullptr; }
    std::map<int, ActivityCtl::PageMaker> saved_;
};

TEST_F(ActivityPanelTest, EveryTabStandsOnTheCommonBackgroundBehindItsWidgets) {
    gDataMgr->GetUserinfo().level = 35;  // the black market's lock is open
    for (int tab : {activity::BTN_BLACK_SHOP, activity::BTN_MAIL, activity::BTN_DAILY_ACTIVE, activity::BTN_PAY,
                    activity::BTN_ACTIVE_REWARD}) {
        SCOPED_TRACE(tab);
        // The merchant is reached by a tap on the home page, so it comes first, while that page is
        // still attached; OpenTab takes the page out of its parent.
        if (tab == activity::BTN_BLACK_SHOP) {
            Tap(Home("btnHeiShi"));  // its panel opens once the goods list came
            ASSERT_TRUE(StepUntil([] {
                // Ctl would throw while no controller exists, so the wait does the lookup itself
                // and counts null as not open yet.
                auto* ctl = dynamic_cast<ActivityCtl*>(gUIMgr->Catalogue().Find<ActivityCtlPort>());
                return ctl != nullptr && ctl->root && ctl->CurrentType() == activity::BTN_BLACK_SHOP;
            })) << "the goods list opens the merchant";
        } else {
            OpenTab(tab);
        }
        ASSERT_NE(Background(), nullptr);
        EXPECT_EQ(Background()->GetLocalZOrder(), -1);
        EXPECT_FLOAT_EQ(Background()->GetScaleX(), gScale);
        EXPECT_EQ(scene->GetSecondContainer()->GetChildren().back().Get(), Ctl().root.Get()) << "in the second level";
        gUIMgr->CloseActivityModel();
        EXPECT_EQ(Ctl().root, nullptr);
    }
}

TEST_F(ActivityPanelTest, ClosingTwiceOrUnopenedDoesNothingAndReopeningBuildsAgain) {
    gUIMgr->CloseActivityModel();
    OpenTab(activity::BTN_DAILY_ACTIVE);
    // Holding a reference keeps the old root alive, so the new root cannot reuse its address and
    // the comparison below stays meaningful.
    engine::RefPtr<engine::Widget> first = Ctl().root;
    gUIMgr->CloseActivityModel();
    gUIMgr->CloseActivityModel();
    EXPECT_EQ(first->GetParent(), nullptr) << "removed from the second level";
    OpenTab(activity::BTN_DAILY_ACTIVE, Value(6));
    EXPECT_NE(Ctl().root.Get(), first.Get()) << "a new root";
    gUIMgr->CloseActivityModel();
    // Three of the closes have an open page or none to destroy once: the early close and the
    // repeated one leave no entry here.
    EXPECT_EQ(trace, (std::vector<std::string>{"Init:null", "Destroy", "Init:6", "Destroy"}));
}

TEST_F(ActivityPanelTest, DailyEventsButtonOpensTheirFirstPage) {
    Tap(Home("btnDailyActivity"));
    Step(0);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "Init:null") << "no argument: the page opens its first page";
    EXPECT_EQ(Ctl().CurrentType(), activity::BTN_DAILY_ACTIVE);
    // The null value passed here reaches the page as 1, while the home page button passes null on.
    page->HypeLinkToActive(4, Value());
    EXPECT_EQ(trace.back(), "Init:1") << "the hyperlink without an argument asks for page 1";
}

TEST_F(ActivityPanelTest, FirstRechargePlaceholderButtonShowsItsMessage) {
    OpenTab(activity::BTN_PAY);
    TapPath("btnQueDing");
    EXPECT_TRUE(BoxShows("目前按钮挂上了"));
}

TEST_F(ActivityPanelTest, TabWithoutAPageLogsOneLineAndOpensNothing) {
    for (int tab : {activity::BTN_FRIEND_INVITE, activity::BTN_ACTIVE_NOTICE, activity::BTN_LOGIN_REWARD,
                    activity::BTN_ONLINE_REWARD}) {
        SCOPED_TRACE(tab);
        log.Clear();
        const std::size_t pages = scene->GetSecondContainer()->GetChildrenCount();
        OpenTab(tab);
        EXPECT_EQ(Ctl().root, nullptr);
        EXPECT_EQ(scene->GetSecondContainer()->GetChildrenCount(), pages);
        std::size_t lines = 0;
        // The spaces around the number keep tab 1 from matching tab 11. This count and the total
        // below together demand this line and no other.
        for (const auto& line : log.Lines()) lines += line.text.find("page of tab " + std::to_string(tab) + " is not registered") != std::string::npos;
        EXPECT_EQ(lines, 1u) << log.Joined();
        EXPECT_EQ(log.Lines().size(), 1u) << log.Joined();
    }
}

}  // namespace
}  // namespace activity_test

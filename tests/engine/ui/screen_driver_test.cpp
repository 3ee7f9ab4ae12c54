#include "support/screen_driver.h"

#include <string_view>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/table_view.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

class ScreenDriverTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        group_ = AddGroup(kNormalPriority);
        auto root = MakeRef<Panel>();
        root->SetName("mail");
        root->SetSize({960, 640});
        auto panel = MakeRef<Panel>();
        panel->SetName("panel");
        panel->SetSize({400, 300});
        panel->SetPosition({100, 100});
        auto btn = MakeRef<Button>();
        btn->SetName("btnDelete");
        btn->SetSize({100, 40});
        btn->SetPosition({200, 150});
        btn->LoadTextures("del.png", "del_on.png", "");
        btn->AddTouchEventListener([this](Widget*, TouchEventType t) { taps += t == TouchEventType::Ended; });
        auto lbl = MakeRef<Label>();
        lbl->SetName("lblCount");
        lbl->SetTextDirect("3");
        panel->AddChild(btn);
        panel->AddChild(lbl);
        root->AddChild(panel);
        group_->AddWidget(root);
        panel_ = panel.Get();
    }
    RefPtr<TouchGroup> group_;
    Panel* panel_ = nullptr;
    int taps = 0;
};

TEST_F(ScreenDriverTest, TapsByNamePathAndReadsTheScreenBack) {
    driver_.Tap("mail/panel/btnDelete");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(driver_.TextOf("mail.lblCount"), "3");
    EXPECT_EQ(driver_.ImageOf("btnDelete"), "del.png");
    EXPECT_TRUE(driver_.IsVisible("lblCount"));
    panel_->SetVisible(false);
    EXPECT_FALSE(driver_.IsVisible("lblCount"));  // hidden through its parent
    std::string dump = driver_.Dump();
    EXPECT_NE(dump.find("Button 'btnDelete' pos=(200,150) size=(100,40) touch"), std::string::npos) << dump;
}

TEST_F(ScreenDriverTest, MissingWidgetsAndUnmetConditionsFailTheTestWithContext) {
    EXPECT_NONFATAL_FAILURE(driver_.Tap("mail/nothing"), "no widget 'mail/nothing'");
    EXPECT_NONFATAL_FAILURE(driver_.StepUntil([] { return false; }, 3, "the box shown"),
                            "still not the box shown after 3 frames");
    int frames = 0;
    EXPECT_TRUE(driver_.StepUntil([&] { return ++frames > 2; }, 5, "three checks"));
}

// A tap that another widget or layer takes, or that nothing takes, did not reach what the test
// named: the test fails, naming the target and what the tap reached.
TEST_F(ScreenDriverTest, ATapThatReachesAnotherWidgetOrNothingFailsTheTest) {
    auto cover = MakeRef<Panel>();
    cover->SetName("offer");
    cover->SetSize({960, 640});
    cover->SetTouchEnabled(true);
    auto overGroup = AddGroup(kPopWindowPriority);
    overGroup->AddWidget(cover);
    auto* btn = driver_.Find("btnDelete");
    ASSERT_NE(btn, nullptr);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(driver_.Tap("mail/panel/btnDelete")),
                            "the tap on 'mail/panel/btnDelete' reached ?/?/offer instead");
    EXPECT_EQ(driver_.TapAt(driver_.CentreOf(*btn)).what, "?/?/offer");
    EXPECT_EQ(taps, 0);
    overGroup->RemoveFromParent();

    auto layer = MakeRef<TouchLayer>();
    layer->SetName("busy");
    layer->SetTouchHandler(kPopWindowPriority, true, TouchCallbacks{[](const Touch&) { return true; }, {}, {}, {}});
    scene_->AddChild(layer);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(driver_.Tap(*btn)),
                            "the tap on '?/?/mail/panel/btnDelete' reached the handler of ?/busy instead");
    EXPECT_EQ(driver_.TapAt(driver_.CentreOf(*btn)).what, "the handler of ?/busy");
    layer->RemoveFromParent();

    group_->SetTouchEnabled(false);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(driver_.Tap("btnDelete")), "the tap on 'btnDelete' reached nothing instead");
    group_->SetTouchEnabled(true);
    panel_->SetVisible(false);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(driver_.Tap("btnDelete")), "widget 'btnDelete' is hidden by '?/?/mail/panel'");
    panel_->SetVisible(true);
    group_->SetTouchEnabled(false);
    EXPECT_EQ(driver_.TapAt(driver_.CentreOf(*btn)).what, "nothing");
    group_->SetTouchEnabled(true);
    EXPECT_TRUE(driver_.Tap("btnDelete"));
    EXPECT_EQ(taps, 1);
}

// The failure of a tap that misses, or of a missing widget, is the calling line's, where the
// step that went wrong is read.
TEST_F(ScreenDriverTest, AMissFailsAtTheLineThatTapped) {
    group_->SetTouchEnabled(false);
    testing::TestPartResultArray failures;
    int tapLine = 0;
    int missingLine = 0;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        tapLine = __LINE__ + 1;
        driver_.Tap("btnDelete");
        missingLine = __LINE__ + 1;
        driver_.Tap("btnNone");
    }
    ASSERT_EQ(failures.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const testing::TestPartResult& failure = failures.GetTestPartResult(i);
        EXPECT_TRUE(failure.nonfatally_failed());
        ASSERT_NE(failure.file_name(), nullptr);
        EXPECT_TRUE(std::string_view(failure.file_name()).ends_with("screen_driver_test.cpp")) << failure.file_name();
        EXPECT_EQ(failure.line_number(), i == 0 ? tapLine : missingLine) << failure.message();
    }
}

// A step that means the touch for something else taps beside its target: what took the touch
// is returned, and a target that takes it after all fails the step.
TEST_F(ScreenDriverTest, ATapBesideATargetReturnsWhatTookItAndFailsWhenTheTargetDid) {
    auto cover = MakeRef<Panel>();
    cover->SetName("offer");
    cover->SetSize({960, 640});
    cover->SetTouchEnabled(true);
    auto overGroup = AddGroup(kPopWindowPriority);
    overGroup->AddWidget(cover);
    testing_support::TapHit hit = driver_.TapBeside("btnDelete");
    EXPECT_EQ(hit.widget.Get(), cover.Get());
    EXPECT_EQ(taps, 0);
    overGroup->RemoveFromParent();
    EXPECT_NONFATAL_FAILURE(hit = driver_.TapBeside("btnDelete"), "the tap beside '?/?/mail/panel/btnDelete' reached it");
    EXPECT_EQ(hit.widget.Get(), driver_.Find("btnDelete"));
    EXPECT_EQ(taps, 1);
    EXPECT_NONFATAL_FAILURE(driver_.TapBeside("btnNone"), "no widget 'btnNone'");
}

// A tap at a point says what took it, which reaches the widgets around it too.
TEST_F(ScreenDriverTest, ATapReachesAWidgetThroughOneInsideItAndTellsWhatItHit) {
    auto* btn = driver_.Find("btnDelete");
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(driver_.Tap(*btn));
    testing_support::TapHit hit = driver_.TapAt(driver_.CentreOf(*btn));
    EXPECT_EQ(hit.widget.Get(), btn);
    EXPECT_TRUE(hit.Reached(*panel_));
    EXPECT_FALSE(hit.Reached(*driver_.Find("lblCount")));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(driver_.TapAt({5, 5}).what, "nothing");  // outside the panel: the root takes no touch
}

// A table view takes its touches with a handler of its own and chooses the cell at the touch's
// end: a tap on a widget in a cell reached it, and one the table does not take did not.
TEST_F(ScreenDriverTest, ATableViewChoosingItsCellCountsAsReachingTheWidgetInTheCell) {
    class Rows : public TableViewDataSource {
    public:
        std::vector<int> touched;
        Size cellSizeForTable(TableView*, int) override { return {100, 80}; }
        RefPtr<TableViewCell> tableCellAtIndex(TableView* t, int) override {
            RefPtr<TableViewCell> cell = t->DequeueCell();
            if (!cell) {
                cell = MakeRef<TableViewCell>();
                auto card = MakeRef<ImageView>();
                card->SetName("card");
                card->SetSize({90, 70});
                card->SetPosition({50, 40});
                cell->AddChild(card);
            }
            return cell;
        }
        int numberOfCellsInTableView(TableView*) override { return 3; }
        void tableCellTouched(TableView*, TableViewCell* c) override { touched.push_back(c->GetIdx()); }
    };
    Rows rows;
    auto table = MakeRef<TableView>(&rows, Size{300, 80}, kPopWindowPriority);
    table->SetPosition({600, 500});
    scene_->AddChild(table);
    table->ReloadData();
    ASSERT_NE(table->CellAtIndex(1), nullptr);
    auto* card = dynamic_cast<Widget*>(table->CellAtIndex(1)->GetChildByName("card"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(driver_.Tap(*card));
    EXPECT_EQ(rows.touched, std::vector<int>{1});
    table->SetTouchEnabled(false);
    EXPECT_NONFATAL_FAILURE(driver_.Tap(*card), "reached nothing instead");
    // a hidden card is reached by no tap, though the table takes the touch where it stands
    table->SetTouchEnabled(true);
    card->SetVisible(false);
    EXPECT_NONFATAL_FAILURE(driver_.Tap(*card), "is hidden by");
    EXPECT_EQ(driver_.TapBeside(*card).what, "the handler of " + testing_support::ScreenDriver::PathOf(*table));
    table->RemoveFromParent();
}

TEST_F(ScreenDriverTest, TypesIntoAnEditBoxFoundByName) {
    auto box = MakeRef<EditBox>(Size{200, 40}, "bg.png");
    box->SetName("editName");
    box->SetMaxLength(2);
    group_->AddChild(box);
    driver_.Type("editName", "abc");
    EXPECT_EQ(driver_.TextOf("editName"), "ab");
}

}  // namespace
}  // namespace engine

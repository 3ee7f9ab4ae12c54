/*
 * Checks the item tip and the list of an item's sources, both opened through the screen manager
 * and found on the top layer by a panel each contains. The tip tests cover the item's name, the
 * window's place beside the touched icon, and closing by touch. The source list tests set the
 * player's stage progress first, since it decides which rows are open and in what order they
 * stand. Test controllers registered behind the target screens record where a row's button leads.
 */
#include "game/ui/common/item_describe_tip.h"

#include <gtest/gtest.h>

#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "game/common/global_const.h"
#include "game/data/data_manager.h"
#include "game/ui/common/item_tips_get.h"
#include "dialog_fixture.h"
#include "recording_links.h"

namespace dialog_test {
namespace {

using engine::Value;

class ItemTipTest : public DialogUiTest {
protected:
    engine::Node* Top() const { return gUICtl->GetTopLayer(); }
    // Null when no tip is shown. TipText and WindowPos use the result directly, so they need an
    // open tip.
    engine::TouchGroup* Tip() const { return GroupWith(Top(), "touchPanel"); }
    engine::TouchGroup* Quick() const { return GroupWith(Top(), "DesPanel"); }
    std::string TipText(const char* label) const { return testing_support::ScreenDriver(Tip()).TextOf(label); }
    engine::Vec2 WindowPos() const { return Tip()->GetRoots().front()->FindByPath("blackImage")->GetPosition(); }
};

TEST_F(ItemTipTest, CategoryAndIdNameTheItem) {
    struct Case {
        int category;
        int id;
        const char* name;
    };
    for (const Case& c : {Case{1, 2, "星钻"}, Case{7, 1, "竞技积分"}, Case{4, 91008, "卡包扩充卡"}}) {
        SCOPED_TRACE(c.name);
        gUIMgr->ShowDescribe(c.category, c.id, {480, 320});
        ASSERT_NE(Tip(), nullptr);
        EXPECT_EQ(TipText("titleLabel"), c.name);
        EXPECT_FALSE(TipText("desLabel").empty());
        // Each round closes its tip, so the next one checks a new opening.
        gDescribeTipUI().CloseUI();
    }
    // The category decides how an id becomes an item id: in category 2 id 5 becomes 107, while in
    // category 3 id 101 stays as it is.
    EXPECT_EQ(DescribeTipUI::ItemIdOf(2, 5), 107);
    EXPECT_EQ(DescribeTipUI::ItemIdOf(3, 101), 101);
}

TEST_F(ItemTipTest, WithItemIdShowsThatItem) {
    gUIMgr->ShowDescribeWithItem(91004, {480, 320});
    EXPECT_EQ(TipText("titleLabel"), "小体力药水");
}

// The window sits 105 below the given point, so y 300 gives 195. At y 105 there is no room, so it
// goes 105 above, to 210. Sideways it keeps at least 180 from either edge: x 100 becomes 180, and
// w - 20 becomes w - 180.
TEST_F(ItemTipTest, WindowGoesBelowTheIconWhenThereIsRoomAndStaysOnScreen) {
    // Taken from the device's logical size, because the right edge case depends on the actual
    // width.
    const float w = gDeviceLogicResolutionSize.width;
    struct Case {
        const char* name;
        engine::Vec2 at, expected;
    };
    const Case cases[] = {
        {"Middle", {480, 300}, {480, 195}},
        {"NearTheBottom", {480, 105}, {480, 210}},
        {"LeftEdge", {100, 300}, {180, 195}},
        {"RightEdge", {w - 20, 300}, {w - 180, 195}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gUIMgr->ShowDescribe(4, 91004, c.at);
        EXPECT_EQ(WindowPos(), c.expected);
        gDescribeTipUI().CloseUI();
    }
}

TEST_F(ItemTipTest, TipTakesTouchesAheadOfPopUpsAndATouchClosesIt) {
    gUIMgr->ShowDescribe(4, 91004, {480, 320});
    engine::TouchGroup* tip = Tip();
    ASSERT_NE(tip, nullptr);
    // One below the pop-up priority puts the tip ahead of pop-up windows in the order of touches.
    EXPECT_EQ(engine::TouchDispatcher::Get().GetPriority(tip), UIMgr::POP_WINDOW_TOUCH_PRIORITY - 1);
    driver_.TapAt({30, 30});
    EXPECT_EQ(Tip(), nullptr);
    // Closing also resets the stored position, so the next tip does not start from the old one.
    EXPECT_EQ(gDescribeTipUI().pos, (engine::Vec2{0, 0}));
    gUIMgr->ShowDescribe(4, 91005, {480, 320});
    ASSERT_NE(Tip(), nullptr);
    EXPECT_NE(Tip(), tip);
    EXPECT_EQ(TipText("titleLabel"), "中体力药水");
}

TEST_F(ItemTipTest, MissingRowSaysSoAndStillOpens) {
    gUIMgr->ShowDescribe(4, 99999999, {480, 320});
    EXPECT_EQ(BoxText(), "找不到配置数据");
    ASSERT_NE(Tip(), nullptr);
    // The window is still placed by the usual rule, 105 below y 320, even though there is no row
    // to describe.
    EXPECT_EQ(WindowPos(), (engine::Vec2{480, 215}));
}

class QuickGetTest : public ItemTipTest {
protected:
    void SetUp() override {
        ItemTipTest::SetUp();
        // Replaces the target screens with recorders that write to links_, so a jump can be
        // checked as an exact list of calls.
        RegisterRecordingLinks(*gUIMgr, links_);
        gDataMgr->GetUserinfo().level = 99;  // every feature lock open
        // opened from the training hall's awakening page
        gUIMgr->Catalogue().Get<TrainMainCtlPort>("test");
    }
    Trace links_;
    // Call this before opening the list. The first value is the newest main story stage, where
    // 13404 is stage 3-4-4, and the second is an array of the open exploration ids.
    void Progress(std::int64_t lastStage, Value openExploration) {
        gDataMgr->GetUserinfo().lastFubenId = lastStage;
        gDataMgr->GetUserinfo().openingCopy = std::move(openExploration);
    }
    engine::ListView* List() const {
        return dynamic_cast<engine::ListView*>(Quick()->GetRoots().front()->FindDescendant("ListView"));
    }
    // Each source row as "label|state".
    std::vector<std::string> Rows() const {
        // Item 0 of the list is not a source row, so reading starts at 1. Rows()[0] is thus list
        // item 1, and RowButton counts in list items: RowButton(1) belongs to Rows()[0].
        std::vector<std::string> out;
        engine::ListView* list = List();
        for (int i = 1; i < list->GetItemCount(); ++i) {
            testing_support::ScreenDriver row(list->GetItem(i));
            out.push_back(row.TextOf("LabelDes") + "|" + row.TextOf("IsOpenLabel"));
        }
        return out;
    }
    engine::Button* RowButton(int i) const {
        return dynamic_cast<engine::Button*>(List()->GetItem(i)->FindDescendant("Button"));
    }
};

TEST_F(QuickGetTest, OneSourceWrittenAsASingleEntryShowsOneRow) {
    Progress(11101, Value::array({3001}));
    gUIMgr->QuickGetItemById(70601);
    ASSERT_NE(Quick(), nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"探索副本：觉醒试炼一|（已开启）"}));
    testing_support::ScreenDriver quick(Quick());
    EXPECT_EQ(quick.TextOf("DesPanel/TitleLabel"), "觉醒之证·律");
}

TEST_F(QuickGetTest, OpenSourcesComeFirstAndMainStoryBeforeExploration) {
    // newest stage 3-4-4: 3-4-4 and 3-2-5 are open, 4-2-2 is not
    Progress(13404, Value::array({3002}));
    gUIMgr->QuickGetItemById(70112);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    // For the first two rows only the part from the bar onwards is compared, because the order
    // between two open main story rows is not what this test fixes.
    EXPECT_EQ(rows[0].substr(rows[0].find('|')), "|（已开启）");
    EXPECT_EQ(rows[1].substr(rows[1].find('|')), "|（已开启）");
    EXPECT_EQ(rows[2], "探索副本：圣域试炼|（已开启）");
    EXPECT_EQ(rows[3], "主线副本：第四篇 2-2|（未开启）");
    EXPECT_EQ(rows[4], "探索副本：深渊试炼|（未开启）");
}

TEST_F(QuickGetTest, AnOpenExplorationSourceComesBeforeAClosedMainStoryOne) {
    // With no stage reached, no main story row is open. The open exploration row therefore moves
    // to the front, and the closed exploration row stays last, after the closed main story rows.
    Progress(0, Value::array({3004}));
    gUIMgr->QuickGetItemById(70112);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "探索副本：深渊试炼|（已开启）");
    EXPECT_EQ(rows[4], "探索副本：圣域试炼|（未开启）");
}

TEST_F(QuickGetTest, StateColoursAndAClosedSourcesButtonCannotBePressed) {
    Progress(11101, Value::array({3002}));
    gUIMgr->QuickGetItemById(70112);
    auto* open = dynamic_cast<engine::Label*>(List()->GetItem(1)->FindDescendant("IsOpenLabel"));
    auto* closed = dynamic_cast<engine::Label*>(List()->GetItem(2)->FindDescendant("IsOpenLabel"));
    EXPECT_EQ(open->GetColor(), (engine::Color3{7, 179, 28}));
    EXPECT_EQ(closed->GetColor(), (engine::Color3{222, 4, 4}));
    EXPECT_TRUE(RowButton(1)->IsBright());
    EXPECT_FALSE(RowButton(2)->IsBright());
    // Taps the exact spot of the dimmed button. The list must stay open and no controller may be
    // called.
    driver_.TapAt(RowButton(2)->WorldAnchorPosition());
    EXPECT_NE(Quick(), nullptr);
    EXPECT_TRUE(links_.empty());
}

TEST_F(QuickGetTest, AJumpClosesTheWindowClosesTrainingAndFollowsTheLink) {
    Progress(15510, Value::array());
    gUIMgr->QuickGetItemById(70111);
    ASSERT_EQ(Rows().size(), 3u);
    driver_.TapAt(RowButton(1)->WorldAnchorPosition());
    EXPECT_EQ(Quick(), nullptr);
    // The order is part of the check: training is closed before the stage is opened, and the list
    // itself is already gone.
    EXPECT_EQ(links_, (Trace{"train:Destroy", "copy:stage 1-1-1"}));
}

TEST_F(QuickGetTest, AnExplorationJumpGoesToTheExplorationTab) {
    Progress(11101, Value::array({3001}));
    gUIMgr->QuickGetItemById(70601);
    driver_.TapAt(RowButton(1)->WorldAnchorPosition());
    // The exploration id is handed over before the daily information is requested, and no single
    // stage is opened.
    EXPECT_EQ(links_, (Trace{"train:Destroy", "copy:from main 1 3001", "copy:ReqDailyCopyInfo"}));
}

TEST_F(QuickGetTest, CloseButtonClosesAndTheNextOpeningBuildsAfresh) {
    Progress(11101, Value::array());
    gUIMgr->QuickGetItemById(70111);
    engine::TouchGroup* first = Quick();
    testing_support::ScreenDriver(first).Tap("BlackImage/Button");
    EXPECT_EQ(Quick(), nullptr);
    gUIMgr->QuickGetItemById(70601);
    ASSERT_NE(Quick(), nullptr);
    // The first item had three sources and this one has one, so rows left over from the earlier
    // opening would show up here.
    EXPECT_EQ(Rows().size(), 1u);
}

}  // namespace
}  // namespace dialog_test

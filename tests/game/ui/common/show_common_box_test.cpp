/*
 * Opens the common box by code and follows each button to where it leads. One code covers missing
 * diamonds, one a full card bag and one a list of rewards. The screens behind the buttons are
 * replaced by links that write their calls into a shared trace, so a test can compare the whole
 * sequence at once. The box itself sits on the main layer, while item tips and rising reward icons
 * appear on the top layer, which is why the tests look at both.
 */
#include "game/ui/common/show_common_box.h"

#include <gtest/gtest.h>

#include "engine/script_error.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/common/show_common_box_data.h"
#include "dialog_fixture.h"
#include "recording_links.h"

namespace dialog_test {
namespace {

using engine::Value;

class CommonBoxTest : public DialogUiTest {
protected:
    void SetUp() override {
        DialogUiTest::SetUp();
        // The links append to links_, and tests compare the full trace, so an extra call fails
        // just as a missing one does.
        RegisterRecordingLinks(*gUIMgr, links_);
    }
    Trace links_;
    engine::Node* Main() const { return gUICtl->layerMain.Get(); }
    engine::Node* Top() const { return gUICtl->GetTopLayer(); }
    // The reward record of the gift-code reply with `n` rewards: items 91001, 91002 ... with counts 1, 2 ...
    static Value Rewards(int n) {
        Value data = Value::array();
        for (int i = 1; i <= n; ++i) data.push_back({{"result_type", 4}, {"id", 91000 + i}, {"count", i}});
        return {{"title", "兑换奖励"}, {"data", data}};
    }
    // Rows count from 0 and cells from 1, so the sixth reward is Cell(1, 2). Works only while the
    // reward box is shown, because it searches below the box's current root.
    engine::Widget* Cell(int row, int cell) const {
        auto* list = engine::FindWidget<engine::ListView>(*gCommonBoxUI().root, "listReward", "test");
        return engine::FindWidget<engine::Widget>(*list->GetItem(row), "imgIcon" + std::to_string(cell) + "Bg", "test");
    }
};

TEST_F(CommonBoxTest, ConfigHoldsTheThreeNamedCodes) {
    EXPECT_EQ(CommonBoxConfig::SHOW_LACK_DIAMOND, 1001);
    EXPECT_EQ(CommonBoxConfig::SHOW_FULL_CARD, 1002);
    EXPECT_EQ(CommonBoxConfig::SHOW_CDKEY_REWARD, 1003);
    ASSERT_NE(gCommonBoxConfig, nullptr);
}

TEST_F(CommonBoxTest, UnknownCodeRaisesBeforeAnythingShows) {
    // 1000 and 1004 are the direct neighbours of the valid range 1001 to 1003.
    for (int code : {0, 1000, 1004}) {
        SCOPED_TRACE(code);
        try {
            gUIMgr->ShowCommonBox(code);
            // Reached only when the call returns normally. Without it a missing error would let
            // the test pass.
            ADD_FAILURE() << "no error raised";
        } catch (const engine::ScriptError& e) {
            EXPECT_STREQ(e.what(), "parameter is not in Config!!");
        }
        // The error has to come before any widget is added, so no half-built box is left behind.
        EXPECT_TRUE(GroupsOn(Main()).empty());
    }
}

TEST_F(CommonBoxTest, LackDiamondGoesToTheRechargeTabOfTheStore) {
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_LACK_DIAMOND);
    ASSERT_EQ(GroupsOn(Main()).size(), 1u);
    driver_.Tap("btnGoTo");
    EXPECT_TRUE(GroupsOn(Main()).empty());
    // The order matters: the tab is picked after the store is initialised and before it opens.
    EXPECT_EQ(links_, (Trace{"store:Init", "store:tab 2", "store:WillOpen"}));
}

TEST_F(CommonBoxTest, CancelClosesAndTheSameCodeBuildsAFreshBox) {
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_LACK_DIAMOND);
    engine::Widget* first = gCommonBoxUI().root.Get();
    driver_.Tap("btnCancel");
    EXPECT_TRUE(GroupsOn(Main()).empty());
    // Cancelling must not lead to any other screen.
    EXPECT_TRUE(links_.empty());
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_LACK_DIAMOND);
    ASSERT_EQ(GroupsOn(Main()).size(), 1u);
    EXPECT_NE(gCommonBoxUI().root.Get(), first);
}

TEST_F(CommonBoxTest, FullCardGoToOpensCardTrainingThenTheCallback) {
    // The callback writes into the same trace as the links, which shows that it runs after card
    // training has opened.
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_FULL_CARD, [&] { links_.push_back("caller:callback"); });
    driver_.Tap("btnGoTo");
    EXPECT_EQ(links_, (Trace{"train:page 1", "caller:callback"}));
    EXPECT_TRUE(GroupsOn(Main()).empty());
}

TEST_F(CommonBoxTest, FullCardWithoutCallbackOnlyOpensCardTraining) {
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_FULL_CARD);
    driver_.Tap("btnGoTo");
    EXPECT_EQ(links_, (Trace{"train:page 1"}));
    EXPECT_TRUE(GroupsOn(Main()).empty());
}

TEST_F(CommonBoxTest, FullCardAddCardOpensTheCardBagDialog) {
    int called = 0;
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_FULL_CARD, [&] { ++called; });
    driver_.Tap("btnAddCard");
    // Only the go-to button runs the callback; adding card space leaves it alone.
    EXPECT_EQ(called, 0);
    EXPECT_NE(GroupWith(Main(), "lblGoodsCount"), nullptr);
    // This button exists in the full-card box, so its absence shows that the box closed when the
    // card bag dialog came up.
    EXPECT_EQ(GroupWith(Main(), "btnAddCard"), nullptr);
}

TEST_F(CommonBoxTest, ASecondBoxReplacesTheShownOneWithoutItsCallback) {
    int called = 0;
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_FULL_CARD, [&] { ++called; });
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_LACK_DIAMOND);
    // The second box takes the place of the first instead of stacking on it. The first callback is
    // dropped and does not run either at the replacement or at the later tap.
    ASSERT_EQ(GroupsOn(Main()).size(), 1u);
    EXPECT_EQ(GroupWith(Main(), "btnAddCard"), nullptr);
    driver_.Tap("btnGoTo");
    EXPECT_EQ(called, 0);
    EXPECT_EQ(links_, (Trace{"store:Init", "store:tab 2", "store:WillOpen"}));
}

TEST_F(CommonBoxTest, RewardBoxShowsTitleAndTheFirstEightRewardsInTwoRowsOfFour) {
    // Nine is one more than two rows of four can hold, so the last reward has no cell.
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_CDKEY_REWARD, Rewards(9));
    EXPECT_EQ(driver_.TextOf("lblTitle"), "兑换奖励");
    auto* list = engine::FindWidget<engine::ListView>(*gCommonBoxUI().root, "listReward", "test");
    ASSERT_EQ(list->GetItemCount(), 2);
    for (int r = 0; r < 2; ++r) {
        for (int j = 1; j <= 4; ++j) {
            // Labels failures by reward number: row 1, cell 3 is reward 7.
            SCOPED_TRACE(r * 4 + j);
            EXPECT_EQ(Cell(r, j)->GetNodes().size(), 1u);
            auto* row = list->GetItem(r);
            EXPECT_FALSE(engine::FindWidget<engine::Widget>(*row, "lblName" + std::to_string(j), "t")->IsVisible());
            EXPECT_FALSE(engine::FindWidget<engine::Widget>(*Cell(r, j), "panelMask", "t")->IsVisible());
        }
    }
}

TEST_F(CommonBoxTest, RewardCellsBeyondTheListKeepTheTemplateAndIgnoreTouches) {
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_CDKEY_REWARD, Rewards(3));
    // Three rewards fill cells 1 to 3 of the first row. The fourth cell and the second row still
    // exist, but have no icon attached.
    EXPECT_EQ(Cell(0, 3)->GetNodes().size(), 1u);
    EXPECT_TRUE(Cell(0, 4)->GetNodes().empty());
    EXPECT_TRUE(Cell(1, 1)->GetNodes().empty());
    driver_.TapAt(Cell(1, 1)->WorldAnchorPosition());
    EXPECT_EQ(GroupWith(Top(), "touchPanel"), nullptr);
}

TEST_F(CommonBoxTest, TouchingARewardOpensItsItemTip) {
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_CDKEY_REWARD, Rewards(2));
    // The second reward has id 91002, and the tip must name that item rather than the first one.
    driver_.TapAt(Cell(0, 2)->WorldAnchorPosition());
    engine::TouchGroup* tip = GroupWith(Top(), "touchPanel");
    ASSERT_NE(tip, nullptr);
    testing_support::ScreenDriver inTip(tip);
    EXPECT_EQ(inTip.TextOf("blackImage/titleLabel"), "中能量药水");
}

TEST_F(CommonBoxTest, ConfirmSendsEveryRewardWithoutCountsToRisingGoods) {
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_CDKEY_REWARD, Rewards(9));
    driver_.Tap("btnResultOk");
    EXPECT_TRUE(GroupsOn(Main()).empty());
    engine::TouchGroup* rising = GroupWith(Top(), "panelDouble");
    ASSERT_NE(rising, nullptr);
    // the icons rise in the double row, eight of nine, without count strips
    Step(1.0f / 60, 21);
    engine::Widget* first = rising->GetRoots().front()->FindByPath("panelDouble/child_1");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetNodes().size(), 2u);  // the flash and the icon
    // The rewards carry counts, but the box passes on none of them, so the icon has no strip as a
    // child.
    EXPECT_TRUE(first->GetNodes().back()->GetChildren().empty());
    // Icons follow each other 20 frames apart, and the eighth leaves at about frame 180. With the
    // 21 frames already stepped this reaches 201.
    Step(1.0f / 60, 60 * 3);
    EXPECT_EQ(GroupWith(Top(), "panelDouble"), nullptr);
    // One sound for each icon shown; the ninth reward makes none.
    EXPECT_EQ(CountAudio("playEffect res/sounds/skill_condition.mp3 once"), 8);
}

}  // namespace
}  // namespace dialog_test

// The battle report popup: heights, wrapping, side colours carried over, the defence replay's
// exchanged labels, stacking and closing.
#include "game/ui/fight/fight_log.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/data/data_manager.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "../framework_fixture.h"

namespace framework_test {
namespace {

// Repeats a whole piece of text `n` times, so `n` counts characters even when one takes several
// bytes: 42 times "我" is 42 characters but 126 bytes in UTF-8.
std::string Chars(std::size_t n, const char* one = "a") {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += one;
    return s;
}

class FightLogTest : public FrameworkTest {
protected:
    // The host panel has to hang under the UI's top layer, since the stacking test taps through
    // the running scene and not through the popup itself.
    void SetUp() override {
        FrameworkTest::SetUp();
        group = engine::MakeRef<engine::TouchGroup>();
        host = engine::MakeRef<engine::Panel>();
        host->SetContentSize({960, 640});
        group->AddWidget(host);
        gUICtl->GetTopLayer()->AddChild(group);
    }
    // The last argument is the local z-order the popup gets within `host`; the stacking test reads
    // the same 21 back.
    FightLogUI* Show(const std::vector<FightLogItem>& report) { return FightLogUI::Show(*host, report, 21); }
    // The line labels in the order they were laid out.
    static std::vector<engine::Label*> Lines(FightLogUI& popup) {
        // Picks lines by widget name, since title bars are children of the same scroll view. The
        // cast relies on that name being used for labels only, and the pointers are borrowed from
        // the popup.
        std::vector<engine::Label*> lines;
        for (const auto& c : popup.scrollLog->GetChildren()) {
            if (c->GetName() == "lblLine") lines.push_back(static_cast<engine::Label*>(c.Get()));
        }
        return lines;
    }
    engine::RefPtr<engine::TouchGroup> group;
    engine::RefPtr<engine::Panel> host;
};

TEST_F(FightLogTest, ContentHeightCountsTitlesRowsAndTheBottomMargin) {
    struct Case {
        const char* name;
        std::vector<FightLogItem> report;
        float height;
    };
    // A title takes 50, each text row 30, and the bottom margin 30 once. The first case is 3 * 50
    // + 3 * 30 + 30 = 270, with the section without lines still paying for its title. A row holds
    // 42 characters, so the 43rd adds another 30, from 110 to 140.
    const Case cases[] = {
        {"twoZeroOne", {{"a", {"x", "y"}}, {"b", {}}, {"c", {"z"}}}, 270},
        {"fortyTwoIsOneRow", {{"a", {Chars(42)}}}, 110},
        {"fortyThreeIsTwo", {{"a", {Chars(43)}}}, 140},
        {"charactersNotBytes", {{"a", {Chars(42, "我")}}}, 110},
        {"empty", {}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(FightLogUI::ContentHeight(c.report), c.height);
    }
}

TEST_F(FightLogTest, SectionsAndLinesAreLaidOutFromTheTopWithWrappedLongLines) {
    FightLogUI* popup = Show({{"战斗开始", {"我方 一", Chars(43, "字")}}, {"战斗结束 我方胜", {}}});
    ASSERT_NE(popup, nullptr);
    const float view = popup->scrollLog->GetContentSize().height;
    // The sum is the report's own height: title, one row, a line of two rows, second title and
    // margin, 220 in all. The view has to be taller than that, or the next check would be testing
    // scrolling.
    ASSERT_GT(view, 50 + 30 + 60 + 50 + 30);
    const float h = popup->scrollLog->GetInnerContainerSize().height;
    EXPECT_FLOAT_EQ(h, view) << "a short report fills the view from its top";
    auto lines = Lines(*popup);
    ASSERT_EQ(lines.size(), 2u);
    // Heights are measured from the bottom, so positions count down from `h`. The first line
    // stands at 50 for the title plus 30 for its row, the second another 60 lower because it wraps
    // to two rows.
    EXPECT_EQ(lines[0]->GetPosition(), (engine::Vec2{50, h - 80}));
    EXPECT_EQ(lines[1]->GetPosition(), (engine::Vec2{50, h - 140}));
    // Only a wrapped line gets a fixed text area: 90 percent of the view's width and 30 for each
    // of its two rows.
    EXPECT_FLOAT_EQ(lines[1]->GetTextAreaSize().width, 0.9f * popup->scrollLog->GetContentSize().width);
    EXPECT_FLOAT_EQ(lines[1]->GetTextAreaSize().height, 60);
    EXPECT_FLOAT_EQ(lines[0]->GetTextAreaSize().width, 0) << "a short line has no fixed area";
    std::vector<std::string> titles;
    for (const auto& c : popup->scrollLog->GetChildren()) {
        if (c->GetName() != "titleBar") continue;
        auto* title = static_cast<engine::Label*>(c->GetChildByName("lblTitle"));
        titles.push_back(title->GetText());
        EXPECT_FLOAT_EQ(c->GetContentSize().width, 850);
        // Compares world positions because the title's own position is relative to its bar.
        EXPECT_EQ(title->WorldAnchorPosition(), c->WorldAnchorPosition()) << "the title is centred on its bar";
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"战斗开始", "战斗结束 我方胜"}));
}

TEST_F(FightLogTest, ALongReportScrollsOverItsWholeHeight) {
    // Seven sections of three short lines need 7 * 140 + 30 = 1010, which must exceed the view so
    // that the inner container grows to the report's height instead of the view's.
    std::vector<FightLogItem> report(7, FightLogItem{"第 1 回合", {"我方 亚瑟 出战", "攻击: 1  防御: 2", "我方 亚瑟 在战斗中取胜!"}});
    FightLogUI* popup = Show(report);
    ASSERT_NE(popup, nullptr);
    const float h = 7 * (50 + 3 * 30) + 30;
    ASSERT_GT(h, popup->scrollLog->GetContentSize().height);
    EXPECT_FLOAT_EQ(popup->scrollLog->GetInnerContainerSize().height, h);
    EXPECT_EQ(Lines(*popup).back()->GetPosition(), (engine::Vec2{50, 30})) << "the last line above the margin";
}

TEST_F(FightLogTest, LinesTakeTheColourOfTheSideTheyNameAndCarryItOver) {
    // The colour is a running state: a line naming a side sets it, and a line naming none keeps
    // the last one. The second section opens with such a line, to show that a new title doesn't
    // reset it.
    FightLogUI* popup = Show({{"t", {"队伍", "敌方 贞德 出战", "攻击: 1"}}, {"u", {"攻击: 2", "我方 亚瑟 出战"}}});
    ASSERT_NE(popup, nullptr);
    auto lines = Lines(*popup);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]->GetColor(), FightLogUI::kOwnColour) << "the first line naming no side";
    EXPECT_EQ(lines[1]->GetColor(), FightLogUI::kEnemyColour);
    EXPECT_EQ(lines[2]->GetColor(), FightLogUI::kEnemyColour);
    EXPECT_EQ(lines[3]->GetColor(), FightLogUI::kEnemyColour) << "carried over into the next section";
    EXPECT_EQ(lines[4]->GetColor(), FightLogUI::kOwnColour);
}

TEST_F(FightLogTest, ADefenceReplayExchangesTheSideLabelsInLinesOnly) {
    // The popup reads this flag from the shared user data, not from an argument of Show, so it
    // affects every report shown until it is reset.
    gDataMgr->GetUserinfo().isDefenseReplay = true;
    FightLogUI* popup = Show({{"战斗结束 我方胜", {"我方 亚瑟 出战", "敌方 贞德 对 我方 亚瑟"}}});
    ASSERT_NE(popup, nullptr);
    auto lines = Lines(*popup);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetText(), "敌方 亚瑟 出战");
    // The colour follows the text after the exchange: the line came in with the player's label and
    // is shown with the enemy's, so it takes the enemy's colour.
    EXPECT_EQ(lines[0]->GetColor(), FightLogUI::kEnemyColour);
    EXPECT_EQ(lines[1]->GetText(), "我方 贞德 对 敌方 亚瑟");
    auto* bar = popup->scrollLog->GetChildByName("titleBar");
    // The title names a side too but keeps its wording, as only the lines below it are exchanged.
    EXPECT_EQ(static_cast<engine::Label*>(bar->GetChildByName("lblTitle"))->GetText(), "战斗结束 我方胜");
    FightLogUI* second = Show({{"t", {"我方 亚瑟 出战"}}});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Lines(*second)[0]->GetText(), "敌方 亚瑟 出战") << "a second report of the same replay reads alike";
    // Clearing the flag changes only reports shown from now on; the third one keeps its labels as
    // given.
    gDataMgr->GetUserinfo().ResetDefenseReplay(false);
    FightLogUI* third = Show({{"t", {"我方 亚瑟 出战"}}});
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Lines(*third)[0]->GetText(), "我方 亚瑟 出战");
}

TEST_F(FightLogTest, TwoPressesStackTwoPopupsAndEachOkClosesOne) {
    engine::LogCapture log;
    ASSERT_NE(Show({{"a", {"x"}}}), nullptr);
    ASSERT_NE(Show({{"a", {"x"}}}), nullptr);
    // Show doesn't replace a popup that is already open, so both hang on the host as separate
    // children until each is closed.
    EXPECT_EQ(host->GetChildrenCount(), 2u);
    EXPECT_EQ(host->GetChildren().back()->GetLocalZOrder(), 21);
    // the Ok on show is the upper pop-up's, over the lower one's
    driver_.Tap(*testing_support::ScreenDriver::Shown("btnOk"));
    EXPECT_EQ(host->GetChildrenCount(), 1u);
    driver_.Tap(*testing_support::ScreenDriver::Shown("btnOk"));
    EXPECT_EQ(host->GetChildrenCount(), 0u);
    EXPECT_TRUE(log.Contains("FightLog Destroy"));
}

TEST_F(FightLogTest, SwappingReplacesEveryLabelInOnePass) {
    // Two replacements in a row would fail here: after the first all three labels would be the
    // enemy's, and the second would turn all three into the player's. One pass never looks again
    // at what it has just written.
    EXPECT_EQ(FightLogUI::SwapLabels("我方我方敌方x", "我方", "敌方"), "敌方敌方我方x");
    EXPECT_EQ(FightLogUI::SwapLabels("", "我方", "敌方"), "");
}

}  // namespace
}  // namespace framework_test

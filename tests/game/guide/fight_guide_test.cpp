// The fight tutorials over a battle: rows, taps, callbacks and the undimmed areas.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/ui/layout_reader.h"
#include "engine/scene.h"
#include "engine/ui/panel.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/guide/fight_guide.h"
#include "game/ui/fight/fight_ui.h"
#include "../ui/framework_fixture.h"

namespace guide_test {
namespace {

// Plays the fight tutorials against the real config table and UI controller, then checks what the
// player sees and what the battle receives. Tests start a guide through Begin, advance it with
// taps from the inherited driver, and compare its text, stencil and box position with the table
// rows. The fixture gathers evidence on both sides: calls records the guide's callbacks in order,
// and battleTaps counts taps that got through to a button below. Rows 1 and 2 form the monster
// tutorial, rows 3 to 5 the player one. Tests of the adviser set its place directly instead of
// tapping.
class FightGuideTest : public framework_test::FrameworkTest {
protected:
    // The defaulted equality lets a test compare the whole vector of calls at once, which checks
    // the number and order of callbacks along with their values.
    struct Call {
        bool finished;
        int step;
        bool operator==(const Call&) const = default;
    };
    std::shared_ptr<FightGuide> Begin(int type, engine::Widget* startPanel = nullptr) {
        auto guide = FightGuide::New();
        // The step that comes with the finishing call is recorded as 0, so tests expect {true, 0}
        // at the end and do not depend on what the guide passes there.
        guide->Init(type, [this](bool finished, int step) { calls.push_back({finished, finished ? 0 : step}); }, startPanel);
        Step(0);
        return guide;
    }
    // A button of the battle screen beneath the tutorial, counting the taps that reach it.
    engine::Widget* BattleButton() {
        auto group = engine::MakeRef<engine::TouchGroup>();
        auto button = engine::MakeRef<engine::Panel>();
        button->SetContentSize({100, 60});
        button->SetPosition({430, 290});
        button->SetTouchEnabled(true);
        button->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
            // Counting Ended alone makes one full tap add one, whatever other events come before
            // it.
            if (t == engine::TouchEventType::Ended) ++battleTaps;
        });
        group->AddWidget(button);
        gUIMgr->GetUIController()->AddLayer(group);
        // The caller gets a plain pointer that owns nothing; this member keeps the group
        // referenced for as long as the fixture lives.
        battleGroup = group;
        return button.Get();
    }
    static std::string Dialogue(int id) {
        // The id must name an existing row, as the result of Find is dereferenced at once.
        // "dialoge" is the key as the table spells it.
        return (*gConfigReader->GetTable("fight_guide_config").Find(id))["dialoge"].get<std::string>();
    }
    void TapAnywhere() { driver_.TapAt({900, 600}); }
    // The box's text as the row has it: the box breaks it into lines of its own.
    static std::string Shown(const FightGuide& guide) {
        std::string text = guide.lblDialogContent->GetText();
        // Works on a copy, so the label keeps its breaks. Comparing the result with Dialogue holds
        // only while the table's text has no newlines of its own.
        std::erase(text, '\n');
        return text;
    }

    std::vector<Call> calls;
    int battleTaps = 0;
    engine::RefPtr<engine::TouchGroup> battleGroup;
};

// Each step explains the rules its row is for; a text that leaves one out teaches the player less.
TEST_F(FightGuideTest, EachStepExplainsEveryRuleOfItsRow) {
    struct Case {
        int id;
        std::vector<std::string> says;
    };
    const Case kCases[] = {
        {1, {"生命值", "防御力总和", "耗尽", "失败", "提升攻击力的技能"}},
        {2, {"前锋", "依次出手", "我方总是先攻击", "第一次出场", "开始战斗"}},
        {3, {"五局三胜", "左边", "我方的攻击队伍", "右边", "敌方的防守队伍", "头像"}},
        {4, {"一对一", "技能发动后", "我方的攻击", "敌方的防御", "较大的一方"}},
        {5, {"技能的位置", "强大的队伍", "胜利", "点击开始按钮"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const std::string text = Dialogue(c.id);
        // Looks for fragments rather than the full sentence, so a row can be reworded around its
        // key phrases. EXPECT lets the loop go on and report each missing phrase.
        for (const std::string& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

TEST_F(FightGuideTest, TheMonsterTutorialTakesTwoTapsAndTheLastOneGoesThrough) {
    engine::Widget* button = BattleButton();
    auto guide = Begin(FightGuide::GUIDE_TYPE_PVE);
    EXPECT_EQ(Shown(*guide), Dialogue(1));
    EXPECT_TRUE(calls.empty());  // the first row comes without a tap
    EXPECT_EQ(guide->uiLayer->GetParent(), gUIMgr->GetUIController()->layerGuide.Get());
    driver_.TapBeside(*button);  // the guide's overlay takes it
    EXPECT_EQ(calls, (std::vector<Call>{{false, 2}}));
    EXPECT_EQ(battleTaps, 0);  // swallowed
    EXPECT_EQ(Shown(*guide), Dialogue(2));
    // The closing tap does two jobs: it ends the tutorial and also reaches the button, taking
    // battleTaps from 0 to 1. The player's first real press is therefore not lost.
    EXPECT_TRUE(driver_.Tap(*button));
    EXPECT_EQ(calls, (std::vector<Call>{{false, 2}, {true, 0}}));
    EXPECT_EQ(battleTaps, 1);
    EXPECT_EQ(guide->uiLayer, nullptr);
}

TEST_F(FightGuideTest, ThePlayerTutorialTakesThreeTapsWhereverTheyLand) {
    // Declared before the guide so that it is destroyed after it; the guide is handed only a raw
    // pointer.
    auto panel = engine::MakeRef<engine::Panel>();
    panel->SetContentSize({200, 80});
    panel->SetPosition({380, 280});
    auto guide = Begin(FightGuide::GUIDE_TYPE_PVP, panel.Get());
    EXPECT_EQ(Shown(*guide), Dialogue(3));
    TapAnywhere();
    TapAnywhere();
    EXPECT_EQ(Shown(*guide), Dialogue(5));
    // Row 5's area is the start panel itself.
    EXPECT_EQ(guide->nodeClip->StencilRect().origin, (engine::Vec2{380, 280}));
    EXPECT_EQ(guide->nodeClip->StencilRect().size, (engine::Size{200, 80}));
    // The undimmed area spans x 380 to 580 and y 280 to 360, so this tap at (900, 600) falls
    // outside it and still finishes the tutorial.
    TapAnywhere();
    // Steps count from 1 within the tutorial and are not row ids: step 2 is reported when row 4
    // appears, step 3 for row 5.
    EXPECT_EQ(calls, (std::vector<Call>{{false, 2}, {false, 3}, {true, 0}}));
}

TEST_F(FightGuideTest, AnyTypeButMonstersShowsThePlayerTutorial) {
    auto guide = Begin(7);
    ASSERT_EQ(guide->tGuideData.size(), 3u);
    EXPECT_EQ(Shown(*guide), Dialogue(3));
}

TEST_F(FightGuideTest, AreasScaleFromTheDesignSpaceAndTheBoxMovesByItsOffset) {
    auto guide = Begin(FightGuide::GUIDE_TYPE_PVE);
    const engine::Size screen = engine::Director::Get().LogicalSize();
    // Areas in the table are written for a 960 by 640 screen. On one of 1920 by 1280 both factors
    // are 2, so row 1's area would start at y 1000 and measure 1920 by 280.
    const float sx = screen.width / 960, sy = screen.height / 640;
    EXPECT_EQ(guide->nodeClip->StencilRect().origin, (engine::Vec2{0, 500 * sy}));
    EXPECT_EQ(guide->nodeClip->StencilRect().size, (engine::Size{960 * sx, 140 * sy}));
    const engine::Vec2 origin = guide->originDialogPos;
    TapAnywhere();
    EXPECT_EQ(guide->nodeClip->StencilRect().origin, (engine::Vec2{0, 100 * sy}));
    EXPECT_EQ(guide->nodeClip->StencilRect().size, (engine::Size{960 * sx, 400 * sy}));
    // The box's offset is added to its original position in screen units, without the sy factor
    // that the areas get.
    EXPECT_EQ(guide->panelDialog->GetPosition(), (engine::Vec2{origin.x, origin.y - 100}));
    // Everything else is dimmed.
    auto* dim = dynamic_cast<engine::ColorLayer*>(guide->nodeClip->GetChildren()[0].Get());
    // The cast gives null if the first child is not a colour layer; stopping here keeps the next
    // line from dereferencing it.
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->GetFill().a, 160);
}

// Every row's box, moved by its offset, lies wholly on the screen.
TEST_F(FightGuideTest, EveryRowsBoxLiesOnTheScreen) {
    auto panel = engine::MakeRef<engine::Panel>();
    panel->SetContentSize({200, 80});
    const engine::Size screen = engine::Director::Get().LogicalSize();
    for (int type : {FightGuide::GUIDE_TYPE_PVE, FightGuide::GUIDE_TYPE_PVP}) {
        auto guide = Begin(type, panel.Get());
        // One tap per row, so the last pass also ends this tutorial before the next type begins.
        for (std::size_t row = 0; row < guide->tGuideData.size(); ++row) {
            SCOPED_TRACE(testing::Message() << "type " << type << " row " << row + 1);
            const engine::Vec2 at = guide->panelDialog->WorldAnchorPosition();
            const engine::Size size = guide->panelDialog->GetContentSize();
            EXPECT_GE(at.x, 0);
            EXPECT_GE(at.y, 0);
            // Takes the anchor as the box's lower left corner, which makes x plus width its right
            // edge.
            EXPECT_LE(at.x + size.width, screen.width);
            EXPECT_LE(at.y + size.height, screen.height);
            TapAnywhere();
        }
    }
}

TEST_F(FightGuideTest, TheAdviserStandsLeftRightOrOutOfSight) {
    auto guide = Begin(FightGuide::GUIDE_TYPE_PVP);
    const engine::Size screen = engine::Director::Get().LogicalSize();
    const engine::Size s = guide->sprNpc->GetContentSize();
    // The sprite is placed by its centre, hence the halves: a portrait 200 wide and 300 high on a
    // screen 960 wide stands at (860, 150), flush with the right side and the foot.
    EXPECT_EQ(guide->sprNpc->GetPosition(), (engine::Vec2{screen.width - s.width / 2, s.height / 2}));  // row 3: right
    EXPECT_FALSE(guide->imgDialogBg->IsFlipX());
    guide->SetupNpcPositionParam(1);
    EXPECT_EQ(guide->sprNpc->GetPosition(), (engine::Vec2{s.width / 2, s.height / 2}));
    EXPECT_TRUE(guide->imgDialogBg->IsFlipX());
    guide->SetupNpcPositionParam(3);
    // Twice the screen size away, a portrait stays out of view as long as it is less than two
    // screens wide or high.
    EXPECT_EQ(guide->sprNpc->GetPosition(), (engine::Vec2{2 * screen.width, 2 * screen.height}));
    EXPECT_TRUE(guide->imgDialogBg->IsFlipX());
}

// Beside the dialogue box the adviser stands in a bottom corner, clear of the fighters' info
// boards of the battle: a portrait over a board hides that fighter's name and camp.
TEST_F(FightGuideTest, TheAdviserCoversNoFightersBoard) {
    gDataMgr->GetUserinfo().adviserId = 10641;
    engine::RefPtr<engine::Widget> boards = engine::LoadLayout("FightCardInfo.json");
    ASSERT_NE(boards, nullptr);
    auto guide = Begin(FightGuide::GUIDE_TYPE_PVP);
    // A portrait without width would make the overlap checks below say little.
    ASSERT_GT(guide->sprNpc->GetContentSize().width, 0) << "the adviser's portrait";
    const engine::Size screen = engine::Director::Get().LogicalSize();
    // Rectangles meet when they overlap on both axes. The comparisons are strict, so a shared edge
    // does not count: one spanning x 0 to 200 does not meet one that starts at 200.
    auto meet = [](const engine::Rect& a, const engine::Rect& b) {
        return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
               a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
    };
    for (int place : {1, 2}) {
        SCOPED_TRACE(place);
        guide->SetupNpcPositionParam(place);
        const engine::Rect adviser = engine::WorldRect(*guide->sprNpc);
        // in its corner: on the screen's foot and its side
        EXPECT_NEAR(adviser.origin.y, 0, 0.5);
        // Measures the gap to the near side: the left edge for place 1, the right edge for place
        // 2. With a screen of 960, a portrait 200 wide at x 760 leaves 960 - 760 - 200 = 0.
        EXPECT_NEAR(place == 1 ? adviser.origin.x : screen.width - adviser.origin.x - adviser.size.width, 0, 0.5);
        for (const char* board : {"panelLInfo", "panelRInfo"}) {
            const engine::Rect b = engine::WorldRect(*engine::FindWidget<engine::Widget>(*boards, board, "FightCardInfo.json"));
            EXPECT_FALSE(meet(adviser, b)) << board;
        }
    }
}

TEST_F(FightGuideTest, NoLineOfTheBoxStartsWithClosingPunctuation) {
    auto guide = Begin(FightGuide::GUIDE_TYPE_PVE);
    std::vector<std::string> starts;
    for (int step = 0; step < 2; ++step) {
        const engine::TextLayout shown = guide->lblDialogContent->Lines();
        // With a single line there would be no wrapped line start to test, so a text that short
        // stops the test instead of passing it.
        ASSERT_GT(shown.lines.size(), 1u) << "the row's text fills more than one line of the box";
        for (const engine::PlacedLine& line : shown.lines) {
            ASSERT_FALSE(line.text.empty());
            // The marks take several bytes each in UTF-8, so the comparison needs the first whole
            // character, not the first byte. The check above ensures there is one to take.
            const std::string first(engine::SplitUtf8(line.text).front());
            for (const char* mark : {"，", "。", "！", "？", "、", "）", "」"}) EXPECT_NE(first, mark) << line.text;
            EXPECT_LE(line.width, guide->lblDialogContent->GetTextAreaSize().width) << line.text;
        }
        TapAnywhere();
    }
}

}  // namespace
}  // namespace guide_test

// Card panel drawing: a cell of the sample layout drawn for chosen cards.
#include <gtest/gtest.h>

#include "cardlist_fixture.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/team/team_utils.h"

namespace cards_test {
namespace {

// Each test draws on its own clone of the sample panel, so its drawing does not reach the kept
// sample layout. L gives null when the widget at the path is not a label.
class TeamUtilsTest : public CardListTest {
protected:
    void SetUp() override {
        CardListTest::SetUp();
        cell = team_utils::GetSampleLayout()->FindDescendant("panelCardSample")->Clone();
    }
    engine::Widget* W(std::string_view path) const { return cell->FindByPath(path); }
    engine::Label* L(std::string_view path) const { return dynamic_cast<engine::Label*>(W(path)); }
    // The stars are named from 0 to 5, so a card of quality n shows the indices 0 to n - 1:
    // quality 1 shows only imgvStar_0.
    std::vector<bool> StarsShown() const {
        std::vector<bool> shown;
        for (int i = 0; i <= 5; ++i) shown.push_back(W("panel_1/imgvStar_" + std::to_string(i))->IsVisible());
        return shown;
    }
    // Counts the cell's own child nodes by tag, so a picture left over from an earlier drawing
    // raises the number above 1.
    int Pictures() const {
        int n = 0;
        for (engine::Node* node : cell->GetNodes()) n += node->GetTag() == team_utils::kCardPictureTag ? 1 : 0;
        return n;
    }

    engine::RefPtr<engine::Widget> cell;
};

TEST_F(TeamUtilsTest, AQualityOneCardShowsOnlyItsFirstStar) {
    // The braces hold the card id, quality, level, attack and defence, in that order.
    team_utils::SetPanelCardInfo(cell.Get(), MakeCard(1, {10011, 1, 5, 100, 90}));
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(TeamUtilsTest, AQualitySixCardShowsSixStarsInItsWakeStagesImage) {
    team_utils::SetPanelCardInfo(cell.Get(), MakeCard(1, {10013, 6, 5, 100, 90}));  // wake stage 3
    EXPECT_EQ(StarsShown(), std::vector<bool>(6, true));
    auto* star = dynamic_cast<engine::ImageView*>(W("panel_1/imgvStar_4"));
    // Index 4 is the fifth star. The number in the picture's name is the wake stage 3, not the
    // quality 6; only part of the name is compared, so a path before it does no harm.
    EXPECT_NE(star->GetImage().name.find("pub_level_star_3.png"), std::string::npos);
}

// A slot with 0 wears nothing, so {0, 0} and a missing list must look the same, while one id in
// either array place marks the card as equipped. The printed numbers stay 321 and 123 in all three
// cases: only colour and mark change.
TEST_F(TeamUtilsTest, EquipmentTurnsTheNumbersGreenAndShowsTheMark) {
    struct Case { const char* name; engine::Value equip; engine::Color3 color; bool mark; };
    const Case kCases[] = {
        {"Empty", engine::Value::array({0, 0}), {0, 0, 0}, false},
        {"Absent", engine::Value(), {0, 0, 0}, false},
        {"OneWorn", engine::Value::array({0, 7001}), {0, 143, 37}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CardInfoListResp card = MakeCard(1, {10011, 2, 5, 321, 123});
        card.equipList = c.equip;
        team_utils::SetPanelCardInfo(cell.Get(), card);
        EXPECT_EQ(L("lblAttack")->GetText(), "321");
        EXPECT_EQ(L("lblDefence")->GetText(), "123");
        EXPECT_EQ(L("lblAttack")->GetColor(), c.color);
        EXPECT_EQ(L("lblDefence")->GetColor(), c.color);
        EXPECT_EQ(W("imgvEquip")->IsVisible(), c.mark);
    }
}

// All cases are drawn on one cell in this order. The last card follows two dimmed ones, so it also
// shows that a reused cell gets its button back, both bright and open to touches.
TEST_F(TeamUtilsTest, MaterialCardsOfTypesTwoAndThreeDimTheInfoButton) {
    struct Case { std::int64_t cardId; bool bright; };
    const Case kCases[] = {{10011, true}, {20001, false}, {30001, false}, {40000, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cardId);
        team_utils::SetPanelCardInfo(cell.Get(), MakeCard(1, {c.cardId, 1, 1, 1, 1}));
        EXPECT_EQ(W("btnCardInfo")->IsBright(), c.bright);
        EXPECT_EQ(W("btnCardInfo")->IsTouchEnabled(), c.bright);
    }
}

TEST_F(TeamUtilsTest, ChaosCampDrawsTheChaosIconAlsoWhenWrittenAsText) {
    EXPECT_TRUE(team_utils::IsChaosCamp(engine::Value("2")));
    EXPECT_TRUE(team_utils::IsChaosCamp(engine::Value(2)));
    EXPECT_FALSE(team_utils::IsChaosCamp(engine::Value("1")));
    team_utils::SetPanelCardInfo(cell.Get(), MakeCard(1, {10021, 1, 1, 1, 1}));  // camp 2
    // The same card is drawn a second time on purpose: the camp panel must still hold one icon,
    // not two. The law card after it must replace the chaos icon rather than join it.
    team_utils::SetPanelCardInfo(cell.Get(), MakeCard(1, {10021, 1, 1, 1, 1}));
    auto nodes = W("panelCamp")->GetNodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->GetName(), "chaos");
    team_utils::SetPanelCardInfo(cell.Get(), MakeCard(1, {10011, 1, 1, 1, 1}));
    EXPECT_EQ(W("panelCamp")->GetNodes().at(0)->GetName(), "law");
}

// The second drawing leaves out the flag, whose default hides the skill panel that the first one
// showed. Picture, name and level must all come from the second card, as happens when a list
// reuses a cell. A skill place with nothing in it is written as a single space.
TEST_F(TeamUtilsTest, DrawingTwiceLeavesOnePictureAndTheSkillPanelFollowsTheFlag) {
    team_utils::SetPanelCardInfo(cell.Get(), MakeCard(1, {10011, 1, 1, 1, 1}), true);
    EXPECT_TRUE(W("panelSkillInfo")->IsVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(W("panelSkillInfo/panel_1/lblSkill"))->GetText(), "斩击【初】");
    EXPECT_EQ(dynamic_cast<engine::Label*>(W("panelSkillInfo/panel_3/lblSkill"))->GetText(), " ");
    team_utils::SetPanelCardInfo(cell.Get(), MakeCard(2, {10051, 2, 7, 1, 1}));
    EXPECT_FALSE(W("panelSkillInfo")->IsVisible());
    EXPECT_EQ(Pictures(), 1);
    EXPECT_EQ(L("lblName")->GetText(), "贞德");
    EXPECT_EQ(L("lblLevel")->GetText(), "7");
}

// The sample counts as number 1, so two clones become panel_2 and panel_3. BatchCreateCell is not
// given the placement: the clones take the one set by the call just before it, so that order
// matters.
TEST_F(TeamUtilsTest, BatchCreateCellNamesTheClonesAfterTheSample) {
    auto parent = engine::MakeRef<engine::Panel>();
    auto sample = engine::MakeRef<engine::Panel>();
    sample->SetName("panel_1");
    parent->AddChild(sample);
    auto placement = team_utils::SetLinerLayoutParameter({20, 0, 0, 0});
    team_utils::BatchCreateCell(parent.Get(), sample.Get(), 2);
    ASSERT_NE(parent->FindChild("panel_2"), nullptr);
    ASSERT_NE(parent->FindChild("panel_3"), nullptr);
    EXPECT_EQ(parent->FindChild("panel_3")->GetLayoutParameter(), placement);
    // A count of 0 adds nothing: the parent keeps the sample and its two clones, three children in
    // all.
    team_utils::BatchCreateCell(parent.Get(), sample.Get(), 0);
    EXPECT_EQ(parent->GetWidgetChildren().size(), 3u);
}

TEST_F(TeamUtilsTest, TheSampleLayoutIsKeptUntilReleased) {
    // This reference keeps the first layout alive past the release. Its address therefore cannot
    // be used again, and a different pointer below really means a new layout.
    engine::RefPtr<engine::Widget> first(team_utils::GetSampleLayout());
    EXPECT_EQ(team_utils::GetSampleLayout(), first.Get());
    team_utils::ReleaseSampleLayout();
    EXPECT_NE(team_utils::GetSampleLayout(), first.Get());
}

// A disabled button refuses touches and takes the highlighted look, and enabling it must undo
// both. SetWidgetEnabled goes further and hides the widget as well.
TEST_F(TeamUtilsTest, ButtonAndWidgetLooks) {
    auto btn = engine::MakeRef<engine::Button>();
    team_utils::SetButtonEnabled(btn.Get(), false);
    EXPECT_FALSE(btn->IsTouchEnabled());
    EXPECT_TRUE(btn->IsHighlighted());
    team_utils::SetButtonEnabled(btn.Get(), true);
    EXPECT_TRUE(btn->IsTouchEnabled());
    EXPECT_FALSE(btn->IsHighlighted());
    team_utils::SetWidgetEnabled(btn.Get(), false);
    EXPECT_FALSE(btn->IsVisible());
    EXPECT_FALSE(btn->IsTouchEnabled());
}

}  // namespace
}  // namespace cards_test

// One walk through the training hall over loopback, the way a player goes: a capped card is
// advanced with a charm, the skill slot the advancement opened is strengthened, and a skill is
// inherited from another card, which the inheritance takes, each page reached through the
// frame's kind buttons.
#include <gtest/gtest.h>

#include <array>

#include "game/data/prop_list_data.h"
#include "game/system/event/event_id.h"
#include "game/ui/train/train_card_improve.h"
#include "game/ui/train/train_skill_inherit.h"
#include "game/ui/train/train_skill_upgrade.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

constexpr std::int64_t kMaterial = 30001;
constexpr std::int64_t kSlash1 = 10010, kGale3 = 10032;

class TrainSkillWalkTest : public TrainHallTest {
protected:
    void SkillCard(std::int64_t id, std::int64_t design, std::int64_t quality, std::int64_t level, std::array<std::int64_t, 3> skills) {
        engine::Value wire = Wire(id, design, quality, level, false, 0);
        wire["Skill_Ids"] = {{"skill1", skills[0]}, {"skill2", skills[1]}, {"skill3", skills[2]}};
        gDataMgr->GetCardListData().InsertCardData(CardInfoListResp::FromWire(wire));
        servers->Cards().Put(wire);
    }
    template <typename P>
    static P* PageOf(int kind) {
        return Hall() != nullptr ? dynamic_cast<P*>(Hall()->GetPage(kind)) : nullptr;
    }
    void TapIn(engine::Node* root, const std::string& path, std::source_location at = std::source_location::current()) {
        ScreenDriver(root).Tap(path, at);
        Step(0);
    }
    void TapTips(const std::string& path, std::source_location at = std::source_location::current()) { TapIn(Tips()->GetRoot(), path, at); }
    // The frame's kind button, then the subject in the picker it opens.
    void SwitchKind(const char* button, std::int64_t subject) {
        TapIn(Hall()->GetRoot().Get(), button);
        TapCard(subject);
        ASSERT_TRUE(HallShown());
    }
    void ConfirmOffering(std::int64_t id) {
        TapCard(id);
        driver.Tap("panelConfirm/btnBack");
        Step(0);
    }
};

TEST_F(TrainSkillWalkTest, AdvanceACappedCardStrengthenItsNewSkillAndInheritAnother) {
    SkillCard(5001, kIron, 1, 25, {kSlash1, 0, 0});
    SkillCard(6001, kMaterial, 1, 1, {0, 0, 0});
    SkillCard(6002, kIron2, 1, 1, {0, 0, 0});
    SkillCard(6003, kSilver, 2, 1, {kGale3, 0, 0});
    gDataMgr->GetPropListdata().UpdateListData(TrainCardImprove::kCharmId, 1);

    // advancement with a charm
    // a card at its level cap is not offered for strengthening, so the walk starts on advancement
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_IMPROVE, engine::Value(5001));
    ASSERT_TRUE(HallShown());
    auto* improve = PageOf<TrainCardImprove>(UIDef::UI_ID_TRAIN_CARD_IMPROVE);
    ASSERT_TRUE(improve != nullptr && improve->IsShown());
    TapIn(improve->GetRoot(), "JpPanel");
    ConfirmOffering(6001);
    TapIn(improve->GetRoot(), "PropPanel");
    TapTips("PanelCardImproveProtect/BtnAddStone");
    ASSERT_TRUE(improve->IsProtected());
    TapIn(improve->GetRoot(), "ImproveButton");
    TapTips("PanelCardImproveConfirm/BtnOK");
    ASSERT_TRUE(RunFor(6, [&] { return PanelShown("PanelCardImproveSuccess"); }));
    EXPECT_EQ(servers->game.ReceivedWith(1205).back().json["IsProtect"], true);
    TapTips("PanelCardImproveSuccess/BtnSuccess");
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardInfo(engine::Value(5001))->quality, 2) << "the server's push";

    // no other card is ready for advancement: the player acknowledges the hint
    ASSERT_TRUE(RunFor(3, [&] { return !BoxText().empty(); }));
    EXPECT_EQ(BoxText(), "(提示：将任意英灵卡强化至满级则可以进行进阶！)");
    driver.Tap(*gMessageBox->btnOk1);
    Step(0);
    EXPECT_EQ(BoxText(), "");
    gUIMgr->CloseCardListUI();
    Step(0);

    // skill strengthening of the slot quality 2 opened
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_SKILL_UPGRADE, engine::Value(5001));
    auto* upgrade = PageOf<TrainSkillUpgrade>(UIDef::UI_ID_TRAIN_SKILL_UPGRADE);
    ASSERT_TRUE(upgrade != nullptr && upgrade->IsShown());
    EXPECT_EQ(upgrade->GetSkillPos(), 1);
    TapIn(upgrade->GetRoot(), "paneJp/JpPanel1");
    ConfirmOffering(6002);
    EXPECT_EQ(ScreenDriver(upgrade->GetRoot()).TextOf("panelSkill/SkillPanel1/RateLabel"), "20%");
    TapIn(upgrade->GetRoot(), "UpgradeButton");
    ASSERT_TRUE(RunFor(8, [&] { return gTrainData.GetMainCardInfo()->skillArr[1].level == 2; }));
    EXPECT_EQ(ScreenDriver(upgrade->GetRoot()).TextOf("panelSkill/SkillPanel1/lblLevel"), "Lv2");

    // inheritance through the frame's kind button
    SwitchKind("btn_6", 5001);
    auto* inherit = PageOf<TrainSkillInherit>(UIDef::UI_ID_TRAIN_SKILL_INHERIT);
    ASSERT_TRUE(inherit != nullptr && inherit->IsShown());
    EXPECT_FALSE(upgrade->IsShown()) << "one page at a time";
    EXPECT_EQ(ScreenDriver(inherit->GetRoot()).TextOf("panelTargetSkill/SkillPanel1/lblLevel"), "Lv2");
    TapIn(inherit->GetRoot(), "SkillCardPanel");
    ConfirmOffering(6003);
    TapIn(inherit->GetRoot(), "panelJPSkill/SkillPanel1");
    EXPECT_EQ(ScreenDriver(inherit->GetRoot()).TextOf("GoldLabel"), "1800");
    TapIn(inherit->GetRoot(), "InheritButton");
    TapTips("PanelSkillInheritConfirm/PanelConfirm/BtnOK");
    ASSERT_TRUE(RunFor(8, [&] { return gTrainData.GetMainCardInfo()->skillArr[1].id == kGale3; }));
    EXPECT_EQ(ScreenDriver(inherit->GetRoot()).TextOf("panelTargetSkill/SkillPanel1/LblTitle"), "疾风");
    // the server settles the offering: the inheritance takes it, as its confirmation says
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardList().count(6003), 0u) << "the offering is gone";
    EXPECT_EQ(inherit->Offering(), -1);

    // and back to strengthening through the other skill button
    SwitchKind("btn_5", 5001);
    EXPECT_TRUE(upgrade->IsShown());
    EXPECT_FALSE(inherit->IsShown());
    EXPECT_EQ(ScreenDriver(upgrade->GetRoot()).TextOf("panelSkill/SkillPanel1/LblTitle"), "疾风");
    EXPECT_EQ(ScreenDriver(upgrade->GetRoot()).TextOf("panelSkill/SkillPanel1/lblLevel"), "Lv3");
}

}  // namespace
}  // namespace train_test

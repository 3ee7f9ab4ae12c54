// The shipped monster battle played with the real in-battle layer and skill manager, from the
// fight reply to the result and out through the result button.
#include "game/ui/fight/fight_ui_fixture.h"

namespace fight_ui_test {
namespace {

class FightUIBattleTest : public FightUITest {
protected:
    void SetUp() override {
        FightUITest::SetUp();
        gDataMgr->GetUserinfo().isGuidedPVE = true;  // the battle starts by itself
    }
    void EnterShipped() {
        Enter(MainStoryRecord());
        ASSERT_TRUE(RunUntil([&] { return Ui() && Ui()->lblLeftDamage; }, 10));
    }
};

TEST_F(FightUIBattleTest, TheShippedMonsterBattlePlaysToTheResultAndLeaves) {
    EnterShipped();
    FightUI& ui = UI();
    bool sawPortraitDuel = false, sawDarkening = false;
    ASSERT_TRUE(RunUntil([&] {
        sawPortraitDuel = sawPortraitDuel || ui.panelCardInfo->GetLocalZOrder() == FightUI::CardPerformZOrderFighting;
        sawDarkening = sawDarkening || ui.layerBlack->GetOpacity() > 0;
        return ui.isShowResult;
    }, 180)) << "the battle did not reach its result";
    EXPECT_TRUE(sawPortraitDuel);
    EXPECT_TRUE(sawDarkening);
    EXPECT_LT(ui.lbarBloodRightPlayer->GetPercent(), 100.0f);
    EXPECT_EQ(ui.panelCardInfo->GetLocalZOrder(), FightUI::CardPerformZOrderNoneFight);
    EXPECT_TRUE(ui.panelFightResult->IsVisible());
    testing_support::ScreenDriver(ui.GetUILayer()).Tap("panelFightResult/btnResultOk");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].openUIId, -1);
    EXPECT_TRUE(scene->IsDestroyed());
}

TEST_F(FightUIBattleTest, AFasterLevelChosenMidBattleReachesTheSceneAndTheResultComesSooner) {
    EnterShipped();
    PlayerLevel(99);
    FightUI& ui = UI();
    ASSERT_TRUE(RunUntil([&] { return scene->nCurrentFightStage == FIGHT_STAGE_FIGHT; }, 20));
    auto drv = testing_support::ScreenDriver(ui.GetUILayer());
    for (int i = 0; i < 3; ++i) drv.Tap("btnAccelerate");
    EXPECT_FLOAT_EQ(scene->nPlaySpeed, 3.2f);
    ASSERT_TRUE(RunUntil([&] { return ui.isShowResult; }, 120));
}

TEST_F(FightUIBattleTest, SkippingMidBattleShowsTheResultAtOnce) {
    EnterShipped();
    PlayerLevel(99);
    gDataMgr->GetUserinfo().vip = 9;
    FightUI& ui = UI();
    ASSERT_TRUE(RunUntil([&] { return scene->nCurrentFightStage == FIGHT_STAGE_FIGHT; }, 20));
    Step(1.5f);
    testing_support::ScreenDriver(ui.GetUILayer()).Tap("btnSkip");
    EXPECT_TRUE(scene->isSkipFightPlay);
    EXPECT_TRUE(ui.isShowResult);
    EXPECT_TRUE(ui.panelCardPerform->GetNodes().empty());
    Step(2);
    testing_support::ScreenDriver(ui.GetUILayer()).Tap("panelFightResult/btnResultOk");
    EXPECT_EQ(exits.size(), 1u);
}

}  // namespace
}  // namespace fight_ui_test

// The shipped monster and versus battles played with the real in-battle layer and skill manager,
// from the fight reply to the result, the report and out through the result button.
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/scene/fight/pvp_fight_scene.h"
#include "game/ui/fight/fight_log.h"
#include "game/ui/fight/fight_ui_fixture.h"
#include "testserver/lib/game_servers.h"

namespace fight_ui_test {
namespace {

// Plays whole battles through the real layer, using the result flag, the fight stage and the
// recorded exits as the signs of progress.
class FightUIBattleTest : public FightUITest {
protected:
    void SetUp() override {
        FightUITest::SetUp();
        gDataMgr->GetUserinfo().isGuidedPVE = true;  // the battle starts by itself
    }
    // Waits until the layer exists and its damage label has been made, since tests use the layer's
    // widgets straight away. `Ui()` is tested first because it is null until then.
    void EnterShipped() {
        Enter(MainStoryRecord());
        ASSERT_TRUE(RunUntil([&] { return Ui() && Ui()->lblLeftDamage; }, 10));
    }
};

TEST_F(FightUIBattleTest, TheShippedMonsterBattlePlaysToTheResultAndLeaves) {
    EnterShipped();
    FightUI& ui = UI();
    // Both states come and go during the fight, so they are sampled on every check of the wait
    // below and kept once seen. Looking only at the end would miss them.
    bool sawPortraitDuel = false, sawDarkening = false;
    ASSERT_TRUE(RunUntil([&] {
        sawPortraitDuel = sawPortraitDuel || ui.panelCardInfo->GetLocalZOrder() == FightUI::CardPerformZOrderFighting;
        sawDarkening = sawDarkening || ui.layerBlack->GetOpacity() > 0;
        return ui.isShowResult;
    }, 180)) << "the battle did not reach its result";
    EXPECT_TRUE(sawPortraitDuel);
    EXPECT_TRUE(sawDarkening);
    EXPECT_LT(ui.lbarBloodRightPlayer->GetPercent(), 100.0f);
    // The portraits' panel is raised for a duel and has to be back at its resting order by the
    // time the result shows.
    EXPECT_EQ(ui.panelCardInfo->GetLocalZOrder(), FightUI::CardPerformZOrderNoneFight);
    EXPECT_TRUE(ui.panelFightResult->IsVisible());
    testing_support::ScreenDriver(ui.GetUILayer()).Tap("panelFightResult/btnResultOk");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].openUIId, -1);
    // Leaving is complete only when the scene has been destroyed too, not when the exit has been
    // recorded. The fixture's handle still allows the question.
    EXPECT_TRUE(scene->IsDestroyed());
}

// Every kind of battle on the test clock: a monster battle starts by itself once its generals
// are in; a battle between players arms its start control and waits there for the player's tap
// on the screen centre (no timer starts it), and that one tap plays it to its result.
TEST_F(FightUIBattleTest, EveryBattleKindStartsAsItsSceneDoes) {
    struct Case {
        const char* name;
        int type;
        bool versus;
    };
    // The last field chooses both the reply and the scene class; the type is handed to Parse, so
    // battles sharing one reply still differ in kind.
    const Case kCases[] = {
        {"main story", FightData::MAIN_COPY_FIGHT, false}, {"activity dungeon", FightData::ACTIVITY_FIGHT, false},
        {"boss", FightData::BOSS_FIGHT, false},          {"arena", FightData::ARENA_FIGHT, true},
        {"arena replay", FightData::ARENA_REPLAY, true}, {"trial tower", FightData::TOWER_FIGHT, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // All six battles run in one fixture, and each is expected to leave exactly one exit.
        exits.clear();
        FightData record;
        if (c.versus) {
            record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), "versus"), true, c.type);
            Enter<PVPFightScene>(record);
        } else {
            record.Parse(testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/main_story").at("data"), false,
                         c.type);
            Enter(record);
        }
        ASSERT_TRUE(RunUntil([&] { return Ui() && Ui()->lblLeftDamage; }, 10));
        FightUI& ui = UI();
        if (c.versus) {
            // 600 steps of 0.1 seconds are 60 seconds on the test clock, long enough for a start
            // timer to show itself.
            for (int i = 0; i < 600; ++i) Step(0.1f);  // a minute without a tap
            EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_IDLE) << "only the player's tap starts it";
            testing_support::ScreenDriver(ui.GetUILayer()).Tap("panelScrnCenter");
            // Checked without a step in between: the tap itself has to move the stage on.
            EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_PREFIGHT);
        }
        // Monster battles come here without any tap, so reaching the result also proves that they
        // start by themselves.
        ASSERT_TRUE(RunUntil([&] { return ui.isShowResult; }, 300)) << "the battle did not reach its result";
        testing_support::ScreenDriver(ui.GetUILayer()).Tap("panelFightResult/btnResultOk");
        EXPECT_EQ(exits.size(), 1u);
    }
}

TEST_F(FightUIBattleTest, TapsThatNothingInTheBattleClaimsNeverReachTheScreensBeneath) {
    // A screen under the battle, as the hub is, that would take any tap.
    auto beneath = engine::MakeRef<engine::TouchGroup>();
    auto panel = engine::MakeRef<engine::Panel>();
    panel->SetContentSize({960, 640});
    panel->SetTouchEnabled(true);
    int reached = 0;
    // Adds 1 only for the end of a touch, so a full tap counts once although it also reports its
    // beginning.
    panel->AddTouchEventListener([&](engine::Widget*, engine::TouchEventType t) { reached += t == engine::TouchEventType::Ended; });
    beneath->AddWidget(panel);
    gUIMgr->GetUIController()->AddLayer(beneath);
    // A control tap: without it, a panel that could never be reached would make the later check
    // pass for nothing.
    testing_support::ScreenDriver(beneath.Get()).TapAt({480, 320});
    ASSERT_EQ(reached, 1) << "the screen beneath takes taps before the battle";

    EnterShipped();
    PlayerLevel(99);
    FightUI& ui = UI();
    ASSERT_TRUE(RunUntil([&] { return scene->nCurrentFightStage == FIGHT_STAGE_FIGHT; }, 20));
    testing_support::ScreenDriver drv;  // the whole running scene
    // The centre and two opposite corners, 5 units inside the 960 by 640 screen, so that a gap at
    // the edges of the battle's layers would show as well.
    for (const engine::Vec2 p : {engine::Vec2{480, 320}, engine::Vec2{5, 5}, engine::Vec2{955, 635}}) drv.TapAt(p);
    // Still the 1 from the control tap, so none of the three taps got through.
    EXPECT_EQ(reached, 1) << "a tap went through the battle";
    drv.Tap("btnAccelerate");  // the battle's own controls still answer
    EXPECT_GT(scene->nPlaySpeed, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return ui.isShowResult; }, 120));
    // The panel's listener refers to `reached` on this stack frame, so the layer has to leave the
    // UI before the test returns.
    beneath->RemoveFromParent(true);
}

TEST_F(FightUIBattleTest, AFasterLevelChosenMidBattleReachesTheSceneAndTheResultComesSooner) {
    EnterShipped();
    PlayerLevel(99);
    FightUI& ui = UI();
    ASSERT_TRUE(RunUntil([&] { return scene->nCurrentFightStage == FIGHT_STAGE_FIGHT; }, 20));
    auto drv = testing_support::ScreenDriver(ui.GetUILayer());
    // Three taps go up three levels: the versus test below shows level 1 playing at 1.0 and level
    // 4 at 3.2, the speed expected here.
    for (int i = 0; i < 3; ++i) drv.Tap("btnAccelerate");
    EXPECT_FLOAT_EQ(scene->nPlaySpeed, 3.2f);
    // The limit of 120 is the check on speed in this test, against 180 for the same record at
    // normal speed; no times are compared.
    ASSERT_TRUE(RunUntil([&] { return ui.isShowResult; }, 120));
}

TEST_F(FightUIBattleTest, SkippingMidBattleShowsTheResultAtOnce) {
    EnterShipped();
    PlayerLevel(99);
    gDataMgr->GetUserinfo().vip = 9;
    FightUI& ui = UI();
    ASSERT_TRUE(RunUntil([&] { return scene->nCurrentFightStage == FIGHT_STAGE_FIGHT; }, 20));
    // Lets the fight run on a little, so that the skip cuts into a battle under way and not into
    // its first frame.
    Step(1.5f);
    testing_support::ScreenDriver(ui.GetUILayer()).Tap("btnSkip");
    EXPECT_TRUE(scene->isSkipFightPlay);
    // No step between the tap and these checks: the skip has to show the result and clear the
    // performance nodes within the tap itself.
    EXPECT_TRUE(ui.isShowResult);
    EXPECT_TRUE(ui.panelCardPerform->GetNodes().empty());
    // Gives anything still scheduled by the cut-off battle two seconds to run before leaving, so a
    // leftover that ended the battle again would show in the number of exits.
    Step(2);
    testing_support::ScreenDriver(ui.GetUILayer()).Tap("panelFightResult/btnResultOk");
    EXPECT_EQ(exits.size(), 1u);
}

}  // namespace
}  // namespace fight_ui_test

namespace fight_ui_test {
namespace {

// The report popups now on the layer's root, oldest first.
std::vector<FightLogUI*> ReportPopups(FightUI& ui) {
    std::vector<FightLogUI*> out;
    for (const auto& c : ui.GetRootPanel()->GetChildren()) {
        // A popup's panel carries its owner in its user data. The pointer form of `any_cast` gives
        // null for any other content, so ordinary children are skipped without an exception. The
        // raw pointers returned don't keep a popup alive and mustn't be used once it has closed.
        if (auto* holder = std::any_cast<std::shared_ptr<FightLogUI>>(&c->UserData())) out.push_back(holder->get());
    }
    return out;
}

TEST_F(FightUIBattleTest, AShippedVersusRecordPlaysWithTheRealLayerAtSpeedOneAndThreePointTwoAndItsReportMatches) {
    float elapsed[2] = {0, 0};
    int run = 0;
    for (int level : {1, 4}) {
        SCOPED_TRACE(level);
        // Set before Enter, because the new layer takes its starting speed from this default; no
        // speed button is tapped in this test.
        FightUI::SetDefaultPlaySpeed(level);
        exits.clear();
        FightData record;
        record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), "versus"), true, FightData::ARENA_FIGHT);
        Enter<PVPFightScene>(record);
        ASSERT_TRUE(RunUntil([&] { return Ui() && Ui()->lblLeftDamage; }, 10));
        FightUI& ui = UI();
        auto drv = testing_support::ScreenDriver(ui.GetUILayer());
        // The player taps the centre once the start control is armed.
        ASSERT_TRUE(RunUntil([&] {
            // Runs on every check, so the tap is repeated until the control is armed and takes it.
            // Once the stage has moved on, no further tap is sent.
            if (scene->nCurrentFightStage == FIGHT_STAGE_IDLE) drv.Tap("panelScrnCenter");
            return scene->nCurrentFightStage != FIGHT_STAGE_IDLE;
        }, 10));
        EXPECT_FLOAT_EQ(scene->nPlaySpeed, level == 1 ? 1.0f : 3.2f);
        // Adds one sixtieth of a second per check of the wait, so it measures the battle in frames
        // of the test clock and doesn't depend on how fast the machine is.
        float t = 0;
        ASSERT_TRUE(RunUntil([&] {
            t += 1.0f / 60;
            return ui.isShowResult;
        }, 300)) << "the battle did not reach its result";
        elapsed[run++] = t;
        EXPECT_TRUE(ui.panelFightResult->IsVisible());

        drv.Tap("panelFightResult/btnFightLog");
        const std::vector<FightLogUI*> popups = ReportPopups(ui);
        ASSERT_EQ(popups.size(), 1u);
        const std::vector<FightLogItem>& shown = popups[0]->tFightLogData;
        // An opening, one section per duel naming its winner as the record does, and the end.
        ASSERT_EQ(shown.size(), 2 + record.tFightRoundData.size() / 2);
        // The first and last sections belong to no duel and are passed over. Each duel is stored
        // as two halves, so section `r` ends at half 2r - 1: section 1 reads index 1, section 2
        // reads index 3.
        for (std::size_t r = 1; r + 1 < shown.size(); ++r) {
            const FightRoundPlayData& enemyHalf = record.tFightRoundData[2 * r - 1];
            const std::string winner = enemyHalf.isOwnWin() ? "我方 " : "敌方 ";
            ASSERT_FALSE(shown[r].content.empty()) << r;
            // `rfind` with position 0 can match only at the very start, so a result of 0 means
            // that the section's last line begins with the winner's label.
            EXPECT_EQ(shown[r].content.back().rfind(winner, 0), 0u) << shown[r].content.back();
        }
        // Asks the scene for the report again and compares line by line, so the popup has to show
        // just what the scene generates, unshortened and in the same order.
        const std::optional<FightLog> report = scene->GenerateFightLog();
        ASSERT_TRUE(report);
        ASSERT_EQ(report->items.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].content, report->items[i].content) << i;
        EXPECT_FALSE(popups[0]->scrollLog->GetChildren().empty()) << "the lines are laid out";
        // Taps where this popup's own button stands instead of using a path from the layer. The
        // tap closes the popup, so `popups` and `shown` mustn't be used after it.
        drv.TapAt(engine::FindWidget<engine::Widget>(*popups[0]->GetRootPanel(), "btnOk", "test")->WorldAnchorPosition());
        EXPECT_TRUE(ReportPopups(ui).empty());

        drv.Tap("panelFightResult/btnResultOk");
        ASSERT_EQ(exits.size(), 1u);
        // The record keeps the outcome as a loosely typed value; one that can't be read as a
        // boolean counts as a defeat here.
        EXPECT_EQ(exits[0].isOwnWin, engine::AsBool(record.tFightResultData.isOwnWin).value_or(false));
        EXPECT_EQ(exits[0].openUIId, -1);
        EXPECT_TRUE(scene->IsDestroyed());
    }
    // If everything sped up, level 4 would need 1 / 3.2, about 0.31 of the time. The bound of 0.6
    // leaves room for stretches that don't scale with the speed.
    EXPECT_LT(elapsed[1], elapsed[0] * 0.6f) << "the fast battle is over much sooner";
}

}  // namespace
}  // namespace fight_ui_test

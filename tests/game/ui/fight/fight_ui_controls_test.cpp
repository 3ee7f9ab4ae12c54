// The in-battle layer's set-up and controls: speed levels and their locks, the skip modes, the
// start control, the result and report buttons.
#include "engine/device.h"
#include "game/common/global_const.h"
#include "game/data/addition/addition_mgr.h"
#include "game/media/sound_manager.h"
#include "game/ui/fight/fight_log.h"
#include "game/guide/fight_guide.h"
#include "game/ui/fight/fight_ui_fixture.h"
#include "support/screen_driver.h"
#include "support/world_box.h"

namespace fight_ui_test {
namespace {

// Drives the in-battle layer through taps and short time steps and reads back its public fields,
// the scene, the tips on its buttons, and the recorded sounds, analytics ids and exits. Most tests
// enter a battle first and then use that battle's layer or have MakeLayer build another over the
// same scene, choosing versus, demonstration and skip code by its arguments. Player level and open
// rows together decide which speed and skip taps are refused, so a test sets them before it taps.
// The default speed, the privileges, the device language and the guide starter live outside the
// layer, so a value set for one layer is still there for the next. The last tests register a guide
// starter and check that the battle waits for the guide's steps.
std::string Icon(FightUI& ui) { return ui.imgvAccelerate->GetImage().name; }

// A refusal that has flown in: its strip and its words lie on the screen, the words on the strip,
// and the strip is a strip, not the screen.
void ExpectTipOnTheScreen(engine::Widget& button) {
    // If several nodes carry the name, the last one is kept. The ASSERT lines return from this
    // helper alone, so the calling test goes on after a failure here.
    engine::Node* tip = nullptr;
    for (engine::Node* n : button.GetNodes()) {
        if (n->GetName() == "flyTip") tip = n;
    }
    ASSERT_NE(tip, nullptr) << button.GetName();
    engine::Node* words = tip->GetChildByName("flyTipText");
    ASSERT_NE(words, nullptr);
    const testing_support::WorldBox strip = testing_support::BoxOf(*tip), text = testing_support::BoxOf(*words);
    EXPECT_TRUE(strip.Inside(testing_support::kDesignBox)) << button.GetName() << " " << strip;
    EXPECT_TRUE(text.Inside(strip)) << button.GetName() << " " << text << " on " << strip;
    // Without this bound a strip as large as the screen would pass both checks above, since any
    // words on the screen would then lie inside it.
    EXPECT_LT(strip.Area(), 0.1f * testing_support::kDesignBox.Area()) << "a strip, not the screen: " << strip;
}

// Reads the layer as EnterBattle leaves it, before any tap: first speed level, info panel at its
// non-fighting order, names and figures filled from the team configuration and the user's data.
TEST_F(FightUITest, SetUpFindsTheWidgetsAndShowsBothTeams) {
    EnterBattle();
    FightUI& ui = UI();
    EXPECT_FLOAT_EQ(ui.nPlaySpeed, 1.0f);
    EXPECT_EQ(ui.panelCardInfo->GetParent(), ui.GetRootPanel());
    EXPECT_EQ(ui.panelCardInfo->GetLocalZOrder(), FightUI::CardPerformZOrderNoneFight);
    EXPECT_FALSE(ui.panelPlayerProperty->IsVisible());  // environment battle
    // The result panel exists but hangs under no parent until a result is shown, so it can neither
    // be seen nor take taps.
    EXPECT_EQ(ui.panelFightResult->GetParent(), nullptr);
    EXPECT_EQ(ui.lblOwnName->GetText(), ValueText(gDataMgr->GetUserinfo().userName));
    // The enemy's name and level come from the card at position 5 of its team, the one that stands
    // for the general.
    const engine::Value& general = scene->tTeamConfig.enemyTeam.ResConfig.at(5);
    EXPECT_EQ(ui.lblEnemyName->GetText(), ValueText(general["cardName"]));
    EXPECT_EQ(ui.lblEnemyLevel->GetText(), "Lv." + ValueText(general["level"]));
    EXPECT_EQ(ui.lblLeftDamage->GetText(), std::to_string(scene->tTeamConfig.ownTeam.attackValue));
    const float h = gDeviceLogicResolutionSize.height, w = gDeviceLogicResolutionSize.width;
    // Card places are 170 apart and start 85 from the edge: the left side's position 5 is at 85 +
    // 4 * 170 = 765, and the right side mirrors this from the screen width, so its position 2 is
    // at w - 255.
    EXPECT_EQ(ui.tLeftCardsPos[1], (engine::Vec2{85, 0.55f * h}));
    EXPECT_EQ(ui.tLeftCardsPos[5], (engine::Vec2{85 + 4 * 170, 0.55f * h}));
    EXPECT_EQ(ui.tRightCardsPos[2], (engine::Vec2{w - 85 - 170, 0.55f * h}));
    EXPECT_NE(Icon(ui).find("fight/war_x1.png"), std::string::npos);
    EXPECT_FALSE(ui.btnReplay->IsTouchEnabled());
}

// The level must be high enough for the locks, or a tap would drop back to the first level instead
// of stepping on.
TEST_F(FightUITest, SpeedTapsStepThroughTheFourLevels) {
    EnterBattle();
    PlayerLevel(99);
    FightUI& ui = UI();
    auto drv = Driver(ui);
    struct Step {
        float speed;
        const char* icon;
    };
    // The fourth entry is the wrap: from 3.2 the next tap returns to 1.0. The icon names do not
    // give the real factor, x4 being 2.6 and x8 being 3.2.
    const Step steps[] = {{2.0f, "war_x2.png"}, {2.6f, "war_x4.png"}, {3.2f, "war_x8.png"}, {1.0f, "war_x1.png"}};
    for (const Step& s : steps) {
        drv.Tap("btnAccelerate");
        EXPECT_FLOAT_EQ(ui.nPlaySpeed, s.speed);
        // Layer and scene hold their own copy of the speed, and both have to change on the same
        // tap.
        EXPECT_FLOAT_EQ(scene->nPlaySpeed, s.speed);
        EXPECT_NE(Icon(ui).find(s.icon), std::string::npos) << Icon(ui);
    }
    // Four taps give three analytics entries, because the wrap to the first level records none,
    // while the click sounds on all four.
    EXPECT_EQ(analytics, (std::vector<std::int64_t>{10131, 10131, 10131}));
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_CLICK)), 4u);
    EXPECT_TRUE(Tips(ui.btnAccelerate).empty());
}

// A refused step does not leave the speed where it was: the layer falls back to level 1, and the
// scene with it.
TEST_F(FightUITest, ALockedNextLevelShowsItsTipsAndDropsToTheFirst) {
    // A row holds the id, the level it needs and the words of its refusal. With the player at
    // level 10, id 3 lets the first tap through to level 2 and id 15 refuses the second.
    OpenRows(engine::Value::array({Row(3, 1, "x2"), Row(15, 99, "25级或VIP2开放加速X4")}));
    EnterBattle();
    PlayerLevel(10);
    FightUI& ui = UI();
    auto drv = Driver(ui);
    drv.Tap("btnAccelerate");
    ASSERT_EQ(ui.nCurrentSpeed, 2);
    drv.Tap("btnAccelerate");
    EXPECT_EQ(ui.nCurrentSpeed, 1);
    EXPECT_FLOAT_EQ(ui.nPlaySpeed, 1.0f);
    EXPECT_FLOAT_EQ(scene->nPlaySpeed, 1.0f);
    EXPECT_EQ(Tips(ui.btnAccelerate), (std::vector<std::string>{"25级或VIP2开放加速X4"}));
    // The refused tap still clicks, but it adds no analytics entry, hence two sounds and one id.
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_CLICK)), 2u);
    EXPECT_EQ(analytics, (std::vector<std::int64_t>{10131}));
    // The tip flies in from the left of the button, stays and leaves by itself in 1.4 s.
    engine::Node* tip = ui.btnAccelerate->GetNodes().front();
    // Positions are measured in the tip's own width, so the check holds for words of any length:
    // from -0.6 to 0.4 widths it travels exactly one width.
    const float tw = tip->GetContentSize().width;
    EXPECT_FLOAT_EQ(tip->GetPosition().x, -0.6f * tw);
    Step(0.25f);
    EXPECT_FLOAT_EQ(tip->GetPosition().x, 0.4f * tw);
    ExpectTipOnTheScreen(*ui.btnAccelerate);
    // 0.25 + 1.3 = 1.55 s, just past the tip's whole life.
    Step(1.3f);
    EXPECT_TRUE(Tips(ui.btnAccelerate).empty());
}

// No time passes between the two taps, so the first tip is still alive when the second arrives; a
// count of 1 shows that it was replaced and not merely expired.
TEST_F(FightUITest, ASecondTipOnTheSameButtonReplacesTheFirst) {
    OpenRows(engine::Value::array({Row(3, 99, "locked")}));
    EnterBattle();
    PlayerLevel(1);
    auto drv = Driver(UI());
    drv.Tap("btnAccelerate");
    drv.Tap("btnAccelerate");
    EXPECT_EQ(Tips(UI().btnAccelerate).size(), 1u);
    EXPECT_EQ(UI().nCurrentSpeed, 1);
}

// Opening one family of ids while locking the other makes a lookup in the wrong family visible: it
// would let the tap through or show the other family's words.
TEST_F(FightUITest, EachBattleKindChecksItsOwnLockIds) {
    // Every environment id open and every versus id locked, then the other way round.
    struct Case {
        bool pvp;
        bool versusLocked;
        std::vector<std::string> tips;  // after three speed taps and a skip tap
    };
    const Case cases[] = {
        {true, true, {"v4"}},
        {false, false, {"e3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pvp ? "versus" : "environment");
        // The player is at level 10, so a needed level of 99 is locked and 1 is open. In the first
        // case versus is 99 and env is 1: the versus layer must show v4, although id 3 would have
        // let the tap pass.
        const int versus = c.versusLocked ? 99 : 1, env = c.versusLocked ? 1 : 99;
        OpenRows(engine::Value::array({Row(3, env, "e3"), Row(15, env, "e15"), Row(17, env, "e17"), Row(5, env, "e5"),
                                       Row(4, versus, "v4"), Row(16, versus, "v16"), Row(18, versus, "v18"),
                                       Row(6, versus, "v6")}));
        // The scene from the first case is kept for the second; what changes is the rows and the
        // layer, and a new layer brings buttons without old tips.
        if (!scene) EnterBattle();
        PlayerLevel(10);
        FightUI& ui = MakeLayer(c.pvp, false, 0);
        auto drv = Driver(ui);
        drv.Tap("btnAccelerate");
        EXPECT_EQ(Tips(ui.btnAccelerate), c.tips);
        EXPECT_EQ(ui.nCurrentSpeed, 1);
        drv.Tap("btnSkip");
        // The skip lock has its own pair of ids, 6 for versus and 5 for environment, apart from
        // those of the speed levels.
        EXPECT_EQ(Tips(ui.btnSkip), (std::vector<std::string>{c.pvp ? "v6" : "e5"}));
        EXPECT_FALSE(scene->isSkipFightPlay);
    }
}

// All three environment speed ids need level 99 and the player is at level 1, so reaching level 4
// can come from nothing but the privilege.
TEST_F(FightUITest, TheVipSpeedPrivilegeLooksAtNoLock) {
    OpenRows(engine::Value::array({Row(3, 99, "x2"), Row(15, 99, "x4"), Row(17, 99, "x8")}));
    EnterBattle();
    PlayerLevel(1);
    // The privilege sits on a global manager and not on the layer, so it is turned off again as
    // soon as the taps are done.
    gAdditionMgr->VipPrivilege.isOpenFightAcc = true;
    auto drv = Driver(UI());
    for (int i = 0; i < 3; ++i) drv.Tap("btnAccelerate");
    gAdditionMgr->VipPrivilege.isOpenFightAcc = false;
    EXPECT_EQ(UI().nCurrentSpeed, 4);
    EXPECT_FLOAT_EQ(UI().nPlaySpeed, 3.2f);
    EXPECT_TRUE(Tips(UI().btnAccelerate).empty());
}

// Locks are looked at when the button is tapped, not when a layer is built, so a level chosen
// earlier survives even where the player could not choose it now.
TEST_F(FightUITest, TheChosenLevelCarriesIntoTheNextBattleWithoutALockCheck) {
    EnterBattle();
    PlayerLevel(99);
    auto drv = Driver(UI());
    drv.Tap("btnAccelerate");
    drv.Tap("btnAccelerate");
    // The default is kept as a level number and not as a factor: two taps from level 1 give 3,
    // which a layer turns into the speed 2.6.
    ASSERT_EQ(FightUI::GetDefaultPlaySpeed(), 3);
    // Both the environment id 15 and the versus id 16 are locked, because the next layer is a
    // versus one and must not consult either.
    OpenRows(engine::Value::array({Row(15, 99, "x4"), Row(16, 99, "x4")}));
    PlayerLevel(1);
    FightUI& next = MakeLayer(true, false, 0);
    EXPECT_EQ(next.nCurrentSpeed, 3);
    EXPECT_FLOAT_EQ(next.GetPlaySpeed(), 2.6f);
    EXPECT_NE(Icon(next).find("war_x4.png"), std::string::npos);
}

// One row for each mix of skip code, language, privilege and lock, with what the button shows and
// what a tap on it does.
TEST_F(FightUITest, SkipModesDecideTheSkipButton) {
    struct Case {
        int code;
        bool korean, vipSkip, lockOpen;
        bool shown, skipped;
        // A refused skip makes no click, unlike a refused speed tap. Code 3 skips without a click
        // or an analytics entry as well, so both stay at zero there although the battle is
        // skipped.
        std::size_t clicks;
        std::vector<std::int64_t> analytics;
        std::vector<std::string> tips;
    };
    // Code 1 hides the button whatever the rest says, code 2 shows it but refuses, and code 3
    // skips even with the lock closed. With code 0 the lock or the privilege decides: level 10
    // against a needed 99 gives the tip "skip", and the same row with the privilege skips. Korean
    // without the privilege hides the button for codes 0 and 3, and with it code 0 works again.
    const Case cases[] = {
        {1, false, true, true, false, false, 0, {}, {}},
        {2, false, true, true, true, false, 0, {}, {"无法跳过未通关的副本"}},
        {3, false, false, false, true, true, 0, {}, {}},
        {0, false, false, true, true, true, 1, {10132}, {}},
        {0, false, false, false, true, false, 0, {}, {"skip"}},
        {0, false, true, false, true, true, 1, {10132}, {}},
        {0, true, false, true, false, false, 0, {}, {}},
        {3, true, false, true, false, false, 0, {}, {}},
        {0, true, true, true, true, true, 1, {10132}, {}},
    };
    EnterBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("code {} korean {} vip {} open {}", c.code, c.korean, c.vipSkip, c.lockOpen));
        OpenRows(engine::Value::array({Row(5, c.lockOpen ? 1 : 99, "skip")}));
        PlayerLevel(10);
        // Language and privilege have to be in place before MakeLayer, since the button's
        // visibility is read straight after the layer is built.
        engine::SetDeviceLanguage(c.korean ? engine::Language::Korean : engine::Language::Chinese);
        gAdditionMgr->VipPrivilege.isOpenFightSkip = c.vipSkip;
        // The rows share one scene and one analytics list, so what a skipped row leaves behind
        // must be cleared before the next.
        scene->isSkipFightPlay = false;
        analytics.clear();
        // The sound count runs on through the whole test, so a row is judged by the difference.
        const std::size_t clicksBefore = Sounds(std::string(SoundMgr::EFFECT_CLICK));
        FightUI& ui = MakeLayer(false, false, c.code);
        EXPECT_EQ(ui.btnSkip->IsVisible(), c.shown);
        EXPECT_EQ(ui.btnSkip->IsTouchEnabled(), c.shown);
        if (c.shown) {
            Driver(ui).Tap("btnSkip");
            // The second tap shows that the refusal for an uncleared stage does not pile up
            // either: the expected list still holds one tip.
            if (c.code == 2) Driver(ui).Tap("btnSkip");
        }
        EXPECT_EQ(scene->isSkipFightPlay, c.skipped);
        EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_CLICK)) - clicksBefore, c.clicks);
        EXPECT_EQ(analytics, c.analytics);
        EXPECT_EQ(Tips(ui.btnSkip), c.tips);
    }
    // Both settings are global and would otherwise follow into whatever runs next.
    engine::SetDeviceLanguage(engine::Language::Chinese);
    gAdditionMgr->VipPrivilege.isOpenFightSkip = false;
}

// The refusal flies in beside the skip button: once in, its strip and its words lie on the
// screen, the words on the strip.
TEST_F(FightUITest, TheSkipRefusalStaysOnTheScreenWithItsWordsOnItsStrip) {
    EnterBattle();
    // Code 2 refuses by itself, so no locked row and no player level are needed to bring up the
    // tip.
    FightUI& ui = MakeLayer(false, false, 2);
    Driver(ui).Tap("btnSkip");
    Step(0.25f);
    ExpectTipOnTheScreen(*ui.btnSkip);
}

// A skip has to remove what the running animations left behind, or effects and darkness would
// remain under the result.
TEST_F(FightUITest, AnAllowedSkipClearsTheEffectsAndTheDarkening) {
    EnterBattle();
    FightUI& ui = UI();
    // A bare node takes the place of a running effect; the panel must be emptied whatever kind of
    // node it holds.
    ui.panelCardPerform->AddNode(engine::MakeRef<engine::Node>());
    ui.layerBlack->SetOpacity(200);
    // Set directly on the finished layer: with code 3 the tap skips without asking a lock.
    ui.nSkipCode = 3;
    ui.nPlaySpeed = 1;
    Driver(ui).Tap("btnSkip");
    EXPECT_TRUE(ui.panelCardPerform->GetNodes().empty());
    EXPECT_TRUE(scene->isSkipFightPlay);
    EXPECT_TRUE(ui.isShowResult);  // the scene showed the result at once
    // The darkness fades instead of vanishing, so it is read a little after 0.1 s.
    Step(0.11f);
    EXPECT_EQ(ui.layerBlack->GetOpacity(), 0);
}

// Both taps fall within the same moment, before any step of time, so it is the started state
// itself that has to turn the second one away.
TEST_F(FightUITest, TwoTapsOnTheCentreStartOnce) {
    EnterBattle();
    FightUI& ui = MakeLayer(true, false, 0);
    // This arms the centre, so it comes before the taps that are meant to start the battle.
    ui.ShowFightStartButton();
    auto drv = Driver(ui);
    drv.Tap("panelScrnCenter");
    drv.Tap("panelScrnCenter");
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_FIGHT_START)), 1u);
    EXPECT_TRUE(ui.isFighting);
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_PREFIGHT);
}

// The centre waits for a tap with nothing of its own to see: its call to tap shows, in its middle,
// until the battle starts; the demonstration battle starts itself and shows none.
TEST_F(FightUITest, AWaitingBattleShowsItsCallToTapOnTheCentreUntilItStarts) {
    EnterBattle();
    FightUI& ui = MakeLayer(true, false, 0);
    engine::Widget* plate = ui.panelScrnCenter->FindChild("imgTouchStart");
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->IsVisible()) << "not before the start control is armed";
    ui.ShowFightStartButton();
    EXPECT_TRUE(plate->IsVisible());
    const testing_support::WorldBox centre = testing_support::BoxOf(*ui.panelScrnCenter), shown = testing_support::BoxOf(*plate);
    EXPECT_TRUE(shown.Inside(centre)) << shown << " in " << centre;
    EXPECT_NEAR(shown.Centre().x, centre.Centre().x, 0.5f);
    EXPECT_NEAR(shown.Centre().y, centre.Centre().y, 0.5f);
    EXPECT_GT(shown.Width(), 100.0f) << "readable: " << shown;
    Driver(ui).Tap("panelScrnCenter");
    EXPECT_TRUE(ui.isFighting);
    EXPECT_FALSE(plate->IsVisible()) << "gone once the battle starts";
    // Arming the control again after the start must not bring the plate back.
    ui.ShowFightStartButton();
    EXPECT_FALSE(plate->IsVisible()) << "a started battle waits for nothing";

    FightUI& demo = MakeLayer(true, true, 3);
    demo.ShowFightStartButton();
    EXPECT_FALSE(demo.panelScrnCenter->FindChild("imgTouchStart")->IsVisible());
}

// The highest speed is chosen on purpose: a delay divided by 3.2 would end after about 0.31 s, and
// the check at 0.9 s would find the battle running.
TEST_F(FightUITest, TheDemoBattleStartsItselfAfterOneSecondAtAnySpeed) {
    EnterBattle();
    FightUI::SetDefaultPlaySpeed(4);
    FightUI& ui = MakeLayer(true, true, 3);
    EXPECT_FLOAT_EQ(ui.nPlaySpeed, 3.2f);
    // In the demonstration battle the speed comes from the stored default alone, as its button
    // takes no taps.
    EXPECT_FALSE(ui.btnAccelerate->IsEnabled());
    EXPECT_FALSE(ui.btnAccelerate->IsTouchEnabled());
    ui.ShowFightStartButton();
    Step(0.9f);
    EXPECT_FALSE(ui.isFighting);
    Step(0.15f);
    EXPECT_TRUE(ui.isFighting);
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_FIGHT_START)), 1u);
    // Two more seconds show that the timer fires once and does not repeat.
    Step(2.0f);
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_FIGHT_START)), 1u);
}

// The click handlers themselves must refuse here, not just be covered by the result panel.
TEST_F(FightUITest, OnceTheResultShowsSpeedAndSkipDoNothing) {
    EnterBattle();
    PlayerLevel(99);
    FightUI& ui = UI();
    ui.ShowFightResult(scene->tFightResultData, true);
    auto drv = Driver(ui);
    // Raised above the result so that the taps land on the two buttons; otherwise the test would
    // pass without reaching their handlers.
    ui.btnAccelerate->SetLocalZOrder(30);
    ui.btnSkip->SetLocalZOrder(30);
    drv.Tap("btnAccelerate");
    drv.Tap("btnSkip");
    EXPECT_EQ(ui.nCurrentSpeed, 1);
    EXPECT_FALSE(scene->isSkipFightPlay);
    EXPECT_TRUE(analytics.empty());
}

// Opens the report twice, compares both popups with the scene's report, closes them and then
// leaves through the result's OK.
TEST_F(FightUITest, ResultButtonsLeaveAndEachReportTapStacksAPopup) {
    EnterBattle();
    FightUI& ui = UI();
    ui.ShowFightResult(scene->tFightResultData, true);
    auto drv = Driver(ui);
    // The client's own report popup: one more over the layer for each tap, from the one report.
    drv.Tap("panelFightResult/btnFightLog");
    std::vector<engine::Node*> first;
    for (const auto& c : ui.GetRootPanel()->GetChildren()) {
        // Filled user data tells a popup apart from the root panel's other children.
        if (c->UserData().has_value()) first.push_back(c.Get());
    }
    ASSERT_EQ(first.size(), 1u);
    const engine::Vec2 at = first[0]->GetPosition();
    first[0]->SetPosition({5000, 5000});  // out of the way of the second tap
    drv.Tap("panelFightResult/btnFightLog");
    first[0]->SetPosition(at);
    std::vector<FightLogUI*> popups;
    for (const auto& c : ui.GetRootPanel()->GetChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(c.Get());
        if (!widget || !widget->UserData().has_value()) continue;
        // The pointer form of any_cast gives null for another type instead of throwing, so a child
        // with other user data is passed over.
        auto* holder = std::any_cast<std::shared_ptr<FightLogUI>>(&widget->UserData());
        if (!holder) continue;
        // These pointers are borrowed from the shared_ptr in the widget's user data, so a popup is
        // not to be used once its OK has closed it.
        popups.push_back(holder->get());
        EXPECT_EQ(c->GetLocalZOrder(), FightUI::FightLogZOrder);
    }
    ASSERT_EQ(popups.size(), 2u);
    const std::optional<FightLog> report = scene->GenerateFightLog();
    ASSERT_TRUE(report);
    for (FightLogUI* popup : popups) {
        ASSERT_EQ(popup->tFightLogData.size(), report->items.size());
        for (std::size_t i = 0; i < report->items.size(); ++i) {
            EXPECT_EQ(popup->tFightLogData[i].title, report->items[i].title);
            EXPECT_EQ(popup->tFightLogData[i].content, report->items[i].content);
        }
    }
    EXPECT_TRUE(ui.panelTouchExit->IsTouchEnabled());
    // Each popup's OK closes that one; the result panel is then usable again.
    for (FightLogUI* popup : {popups[1], popups[0]}) {
        drv.TapAt(engine::FindWidget<engine::Widget>(*popup->GetRootPanel(), "btnOk", "test")->WorldAnchorPosition());
    }
    for (const auto& c : ui.GetRootPanel()->GetChildren()) EXPECT_FALSE(c->UserData().has_value());
    drv.Tap("panelFightResult/btnResultOk");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].openUIId, -1);
}

// The two sides come in from opposite edges, and a later position starts later.
TEST_F(FightUITest, AvatarsSlideInFromHalfTheScreenAway) {
    EnterBattle();
    FightUI& ui = MakeLayer(true, false, 0);
    engine::Widget* own1 = ui.tPanelOwnAvatars[1];
    engine::Widget* enemy5 = ui.tPanelEnemyAvatars[5];
    // The resting places are read before FightPrepare, because that call moves the avatars out at
    // once.
    const engine::Vec2 home1 = own1->GetPosition(), home5 = enemy5->GetPosition();
    ui.FightPrepare();
    EXPECT_TRUE(own1->IsVisible());
    EXPECT_FLOAT_EQ(own1->GetPosition().x, home1.x - 480);
    EXPECT_FLOAT_EQ(enemy5->GetPosition().x, home5.x + 480);
    // 0.1 + 0.5 s bring position 1 home, and 0.02 s is margin. At 0.62 s position 5 has finished
    // its wait but is still sliding; at 1.12 s it is home too.
    Step(0.1f + 0.5f + 0.02f);
    EXPECT_FLOAT_EQ(own1->GetPosition().x, home1.x);
    EXPECT_GT(enemy5->GetPosition().x, home5.x);  // position 5 waits 0.5 s first
    Step(0.5f);
    EXPECT_FLOAT_EQ(enemy5->GetPosition().x, home5.x);
}

}  // namespace
}  // namespace fight_ui_test

namespace fight_ui_test {
namespace {

// The guide is replaced by a lambda that keeps the step callback, so the test decides when the
// guide moves on.
TEST_F(FightUITest, TheEnvironmentGuideStartsTheBattleAndItsEndIsRemembered) {
    std::vector<int> types;
    FightGuideStep step;
    // The starter is registered before EnterBattle, as the layer asks for its guide while the
    // battle is being entered.
    SetFightGuideStarter([&](int type, engine::Widget* panel, FightGuideStep onStep) {
        types.push_back(type);
        EXPECT_EQ(panel, nullptr);
        step = std::move(onStep);
    });
    EnterBattle();
    // The lambda refers to locals of this test, so it must not stay registered beyond it.
    SetFightGuideStarter(nullptr);
    ASSERT_EQ(types, (std::vector<int>{FightUI::GUIDE_TYPE_PVE}));
    ASSERT_TRUE(step);
    Step(3);
    EXPECT_TRUE(UI().sprCurrentOwnPortrait);  // the generals wait for the guide
    // A step that is not the end sets the battle going; the later call with true ends the guide
    // and marks the player as guided.
    step(false, 1);
    // The pre-fight phase runs and the generals leave for the first round.
    EXPECT_TRUE(RunUntil([&] { return !UI().sprCurrentOwnPortrait; }, 10));
    step(true, 0);
    EXPECT_TRUE(gDataMgr->GetUserinfo().isGuidedPVE);
}

// Three ways to get no guide: no starter registered, a player already guided, and the
// demonstration battle.
TEST_F(FightUITest, WithoutARegisteredGuideNothingStartsAndAGuidedPlayerGetsNone) {
    EnterBattle();
    Step(5);
    EXPECT_TRUE(UI().sprCurrentOwnPortrait);  // still standing: no battle began
    int started = 0;
    SetFightGuideStarter([&](int, engine::Widget*, FightGuideStep) { ++started; });
    gDataMgr->GetUserinfo().isGuidedPVP = true;
    MakeLayer(true, false, 0);
    // Cleared before the demonstration layer is made, so that its missing guide is not explained
    // by the player's flag.
    gDataMgr->GetUserinfo().isGuidedPVP = false;
    MakeLayer(true, true, 3);  // the demonstration battle has no guide
    SetFightGuideStarter(nullptr);
    EXPECT_EQ(started, 0);
}

// Runs the game's own guide in place of the lambda: the first tap lets the battle begin, the
// second ends the guide.
TEST_F(FightUITest, TheRealFightGuideRunsOverTheBattleAndTwoTapsEndIt) {
    SetFightGuideStarter(&StartFightGuide);
    EnterBattle();
    Step(3);
    engine::Layer* guideLayer = gUIMgr->GetUIController()->layerGuide.Get();
    ASSERT_EQ(guideLayer->GetChildrenCount(), 1u);
    EXPECT_TRUE(UI().sprCurrentOwnPortrait);  // the battle waits for the tutorial
    // This driver is not bound to the battle layer; it taps screen positions, so the guide lying
    // over the battle receives them.
    testing_support::ScreenDriver driver;
    driver.TapAt({10, 10});
    EXPECT_TRUE(RunUntil([&] { return !UI().sprCurrentOwnPortrait; }, 10));  // the pre-fight phase ran
    // The flag is still unset after the first tap: it records the guide's end, not its start.
    EXPECT_FALSE(gDataMgr->GetUserinfo().isGuidedPVE);
    driver.TapAt({10, 10});
    EXPECT_TRUE(gDataMgr->GetUserinfo().isGuidedPVE);
    EXPECT_EQ(guideLayer->GetChildrenCount(), 0u);
}

}  // namespace
}  // namespace fight_ui_test

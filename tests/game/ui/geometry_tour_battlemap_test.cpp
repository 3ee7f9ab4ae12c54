// The geometry tour over the boxes the screen manager opens over any screen (lacking diamonds, a
// full card bag, a reward list, the bag's expansion, the potions that restore energy and where an
// item is won), the chapter map with its stage pop-up closed, a stage battle's log, a won stage
// battle that brings a level, and a lost stage battle with its defeat advice.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/value.h"
#include "game/common/global_cfg.h"
#include "game/ui/common/item_tips_get.h"
#include "game/ui/common/show_common_box_data.h"
#include "geometry_tour_fixture.h"
#include "support/geometry_check.h"

namespace {

using geometry_tour::GeometryTour;
using geometry_tour::TourShare;
using testing_support::GeometryCheck;

const TourShare kShares = {
    {"boxes", {"BoxCardLimit.json", "BoxLackDiamond.json", "ExpandCardLimit.json", "FightClassReward.json", "LinkActive.json",
               "RecoverPTip.json", "RecoverTip.json", "Upgrade.json", "WeakTips.json"}},
    {"sky", {"CopySky_ChooseTimeUI.json", "CopySky_QuickComUI.json", "CopySky_ShowRewardUI.json"}},
    {"tower", {"TrainTower.json", "TrainTowerCell.json"}},
    {"battle-log", {"FightLog.json"}},
    {"battle-levelup", {"FightUI.json", "FightCardInfo.json", "Upgrade.json"}},
    {"battle-defeat", {"FightFailTips.json"}},
    {"fight-guide", {"GuideNPC.json"}},
    {"summon-result", {"ShowCallResult.json"}},
    {"guide-question", {"IsNeedGuide.json"}},
};

TEST_F(GeometryTour, BoxesOverTheHomePage) {
    GeometryCheck check("boxes");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_LACK_DIAMOND);
    Settle(600);
    check.Check("lack of diamonds");
    EXPECT_TRUE(CloseShown({"btnCancel"}));
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_FULL_CARD);
    Settle(600);
    check.Check("card bag full");
    EXPECT_TRUE(CloseShown({"btnCancel"}));
    // a reward list of four kinds of potion
    engine::Value data = engine::Value::array();
    for (int i = 1; i <= 4; ++i) data.push_back({{"result_type", 4}, {"id", 91003 + i}, {"count", i}});
    gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_CDKEY_REWARD, engine::Value{{"title", "通关奖励"}, {"data", data}});
    Settle(600);
    check.Check("reward list");
    EXPECT_TRUE(CloseShown({"btnResultOk"}));
    BackHome();
    gUIMgr->OpenAddCardUI();
    Settle(600);
    check.Check("card bag expansion");
    EXPECT_TRUE(CloseShown({"btnCancel"}));
    // the energy potions; one held no times asks for its offer and shows the purchase box
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Settle(600);
    check.Check("energy potions");
    ASSERT_NE(Shown("panelItem1"), nullptr);
    TapAndSettle(*Shown("panelItem1"), 300);
    TapAndSettle(*Shown("btnOk"), 1200);
    check.Check("energy potion purchase");
    gUIMgr->CloseRecoverTip();
    BackHome();
    // where a material is won: stages and exploration dungeons
    gUIMgr->QuickGetItemById(engine::Value(70112));
    Settle(600);
    check.Check("where an item is won");
    gQuickGetItemUI().CloseUI();
    BackHome();
    // the linked activities of the home page's shortcut
    gUIMgr->OpenActiveLinkUI();
    Settle(600);
    check.Check("linked activities");
    gUIMgr->CloseActiveLinkUI();
    BackHome();
    // a level risen in a battle shows when the player is back
    gUIMgr->PrepareUpgradeUI(gDataMgr->GetUserinfo().level + 1);
    gUIMgr->OpenUpgradeUI();
    Settle(600);
    check.Check("level up");
    gUIMgr->CloseUpgradeUI();
    check.Verify();
    ExpectLayoutsOpened("boxes");
}

TEST_F(GeometryTour, SkyExpeditionDialogs) {
    GeometryCheck check("sky");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    TapAndSettle(Home("btnExpedition"));
    check.Absorb();
    // the expedition under way: finishing it at once asks for diamonds, then brings its rewards
    ASSERT_TRUE(Visit(check, "expedition", "btnFinishNow"));
    ASSERT_TRUE(Visit(check, "expedition finished now", "btnOK", 2000));
    // the blocker beside the rewards takes them; a new expedition's duration is chosen
    driver.TapAt({100, 300});
    Settle(600);
    ASSERT_TRUE(Visit(check, "expedition", "btnChooseTime"));
    check.Verify();
    ExpectLayoutsOpened("sky");
}

TEST_F(GeometryTour, TheTrainingTower) {
    GeometryCheck check("tower");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    gDataMgr->GetUserinfo().level = 60;  // the tower opens with the player's level
    TapAndSettle(Bar("btnModule_5"));
    check.Absorb();
    ASSERT_TRUE(Visit(check, "competition", "btnTowerTab", 2000));
    check.Verify();
    ExpectLayoutsOpened("tower");
}

TEST_F(GeometryTour, ChapterMapWithItsStagePopupClosed) {
    GeometryCheck check("chapter-map");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 2}});
    Settle();
    // the stage pop-up's own close button is the last-drawn one of that name
    ASSERT_TRUE(Visit(check, "chapter map, the stage", "ExitButton", 600));
    check.Verify();
}

TEST_F(GeometryTour, AStageBattlesLog) {
    GeometryCheck check("battle-log");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 2}});
    Settle();
    check.Absorb();
    ASSERT_TRUE(Shown("SureFightButton") != nullptr);
    TapAndSettle(*Shown("SureFightButton"));
    ASSERT_TRUE(AwaitBattle()) << "the battle begins; box: " << BoxText();
    PlayBattleToItsEnd();
    Settle(1500);
    check.Absorb();
    ASSERT_TRUE(Visit(check, "stage result", "btnFightLog", 1500));
    check.Verify();
    ExpectLayoutsOpened("battle-log");
}

// A cleared stage that the test server's record loses the first time it is fought on a connection:
// the result panel of a defeat opens the advice over it; its OK button leaves the panel on show.
TEST_F(GeometryTour, ALostStageBattleAndItsDefeatAdvice) {
    GeometryCheck check("battle-defeat");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 3}});
    Settle();
    check.Absorb();
    ASSERT_NE(Shown("SureFightButton"), nullptr);
    TapAndSettle(*Shown("SureFightButton"));
    ASSERT_TRUE(AwaitBattle()) << "the battle begins; box: " << BoxText();
    PlayBattleToItsEnd();
    ASSERT_TRUE(layouts.WasOpened("FightFailTips.json")) << "the defeat's advice";
    Settle(1500);
    check.Check("stage defeat advice");
    ASSERT_TRUE(Visit(check, "stage defeat advice", "btnOk", 600));
    check.Verify();
    ExpectLayoutsOpened("battle-defeat");
}

// A won stage that brings the player a level: its rounds looked at every two seconds while the
// fighters stand on the field (the check sees each fighter's whole figure and what passes over
// it), then its result with the level-up drawn over it in its frame.
TEST_F(GeometryTour, AStageWonWithALevelUp) {
    GeometryCheck check("battle-levelup");
    // a point short of level 46: the stage's experience (1 for a stage won before) brings it
    servers->Accounts().SetPlayerKeys(engine::Value{{"Experience", 19089}});
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    const std::int64_t level = gDataMgr->GetUserinfo().level;
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 2}});
    Settle();
    check.Absorb();
    ASSERT_NE(Shown("SureFightButton"), nullptr);
    TapAndSettle(*Shown("SureFightButton"));
    ASSERT_TRUE(AwaitBattle()) << "the battle begins; box: " << BoxText();
    engine::Node* battleScene = engine::Director::Get().GetRunningScene();
    auto result = [] {
        engine::Widget* panel = Shown("panelFightResult");
        return panel != nullptr && engine::ShownInTree(*panel);
    };
    // looked at while the boards stand still and no pre-fight card is on its way in
    auto boardsStill = [] {
        for (const char* name : {"panelLInfo", "panelRInfo"}) {
            if (engine::Widget* board = Shown(name); board != nullptr && board->GetNumberOfRunningActions() > 0) return false;
        }
        if (engine::Widget* perform = Shown("panelCardPerform")) {
            for (const auto& card : perform->GetChildren()) {
                if (card->GetNumberOfRunningActions() > 0) return false;
            }
        }
        return true;
    };
    int looks = 0;
    for (int t = 0, next = 2000; t < 240000 && !result() && engine::Director::Get().GetRunningScene() == battleScene; t += 100) {
        if (t % 1000 == 0) {
            if (engine::Widget* start = Shown("panelScrnCenter"); start != nullptr && start->IsTouchEnabled()) {
                driver.TapAt(driver.CentreOf(*start));
            }
        }
        if (t >= next && boardsStill()) {
            next = t + 2000;
            check.Check("stage battle rounds");
            ++looks;
        }
        Step(0.1f);
        testsupport::PumpFor(1);
    }
    EXPECT_GE(looks, 3) << "the rounds were looked at";
    ASSERT_TRUE(result()) << "the stage shows its result";
    EXPECT_GT(gDataMgr->GetUserinfo().level, level) << "the stage brought a level";
    // the level-up's burst, then its rows in their frame over the result
    Settle(1500);
    ASSERT_TRUE(layouts.WasOpened("Upgrade.json")) << "the level-up shows";
    check.Check("stage result with its level-up");
    check.Verify();
    ExpectLayoutsOpened("battle-levelup");
}

// The tutorial over a player's first battle against monsters: the adviser beside its box.
TEST_F(GeometryTour, TheFightGuideOverAStageBattle) {
    GeometryCheck check("fight-guide");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false, "veteran", "veteran1"));
    gDataMgr->GetUserinfo().isGuidedPVE = false;  // as before the player's first battle
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 2}});
    Settle();
    check.Absorb();
    ASSERT_NE(Shown("SureFightButton"), nullptr);
    TapAndSettle(*Shown("SureFightButton"));
    for (int t = 0; t < 10000 && !layouts.WasOpened("GuideNPC.json"); t += 100) {
        Step(0.1f);
        testsupport::PumpFor(1);
    }
    ASSERT_TRUE(layouts.WasOpened("GuideNPC.json")) << "the tutorial begins with the battle";
    Settle(1000);
    check.Check("fight guide");
    check.Verify();
    ExpectLayoutsOpened("fight-guide");
}

// Ten cards drawn at the first door for its stones, all shown at once.
TEST_F(GeometryTour, ASummonsResults) {
    GeometryCheck check("summon-result");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    servers->Accounts().SetPlayerKeys(engine::Value{{"Piece1", "1000,0"}});  // the stones of ten draws
    servers->Summons().Seed(1);  // the same cards on every run
    TapAndSettle(Bar("btnModule_6"));
    check.Absorb();
    ASSERT_NE(Shown("btnSummonTenth"), nullptr);
    TapAndSettle(*Shown("btnSummonTenth"), 2000);
    auto showAll = [] {
        engine::Widget* w = Shown("showallbtn");
        return w != nullptr && w->IsTouchEnabled();
    };
    for (int t = 0; t < 15000 && !showAll() && !layouts.WasOpened("ShowCallResult.json"); t += 100) {
        Step(0.1f);
        testsupport::PumpFor(1);
    }
    if (showAll()) TapAndSettle(*Shown("showallbtn"), 1500);
    ASSERT_TRUE(layouts.WasOpened("ShowCallResult.json")) << "the results of the draw";
    check.Check("summon results");
    check.Verify();
    ExpectLayoutsOpened("summon-result");
}

// A new player on a Korean device is first asked whether to follow the beginner guide.
class GeometryTourKorean : public GeometryTour {
protected:
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions o;
        o.language = engine::Language::Korean;
        return o;
    }
};

TEST_F(GeometryTourKorean, TheGuidesOpeningQuestion) {
    GeometryCheck check("guide-question");
    ASSERT_NO_FATAL_FAILURE(SignIn(check, false));
    // a release build draws the guide, for a player at its first row
    struct KeepSkip {
        bool was = gIsSkipNewGuide;
        ~KeepSkip() { gIsSkipNewGuide = was; }
    } keep;
    gIsSkipNewGuide = false;
    UserInfo& user = gDataMgr->GetUserinfo();
    user.isNewerFlag = true;
    user.NowModel = 1;
    auto* guide = gUIMgr->Catalogue().Get<BeginnerGuidePort>("geometry tour");
    ASSERT_NE(guide, nullptr);
    guide->SetupGuideCfg();
    gUIMgr->ShowNewUserGuide();
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    Settle(600);
    ASSERT_TRUE(layouts.WasOpened("IsNeedGuide.json")) << "the question of the guide's first row";
    check.Check("guide question");
    check.Verify();
    ExpectLayoutsOpened("guide-question");
}

}  // namespace

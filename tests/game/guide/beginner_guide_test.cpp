// The beginner guide's state machine and its overlay, driven as the screens drive them: screen
// reports through gUIMgr, next-step events from guided actions and taps through the real touch
// dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/drawn_text.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "game/common/global_ref.h"
#include "game/data/card_list_data.h"
#include "game/data/open_system_cfg.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/teamset/teamset_ui.h"
#include "game/ui/task/task_net_data.h"
#include <functional>
#include "../ui/team/cardlist_fixture.h"
#include "engine/ui/table_view.h"
#include "game/ui/message_box.h"
#include "guide_fixture.h"
#include "support/kept_screens.h"
#include "../ui/recording_ports.h"
#include "support/geometry_check.h"

namespace guide_test {
namespace {

// Counts taps that reach a widget beneath the overlay.
int* CountTaps(engine::Widget& w) {
    auto count = std::make_shared<int>(0);
    w.SetTouchEnabled(true);
    w.AddTouchEventListener([count](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) ++*count;
    });
    static std::vector<std::shared_ptr<int>> kept;
    kept.push_back(count);
    return count.get();
}

TEST_F(GuideTest, AStoryRowPlaysOnAnyReportAndItsEndDrawsTheNextRowOnTheScreenReportedLast) {
    Start();
    engine::Widget* frame = Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EXPECT_EQ(stories, std::vector<int>{1});
    EXPECT_FALSE(OverlayShown());
    EndStory();
    EXPECT_EQ(guide->GetNowStep(), 2);
    EXPECT_TRUE(OverlayShown());
    const engine::Rect box = WorldBox(*frame->FindDescendant("btnModule_2"));
    const engine::Rect area = StencilRect();
    EXPECT_NEAR(area.origin.x, box.origin.x, 0.5f);
    EXPECT_NEAR(area.origin.y, box.origin.y, 0.5f);
    EXPECT_NEAR(area.size.width, box.size.width, 0.5f);
    EXPECT_NEAR(area.size.height, box.size.height, 0.5f);
}

TEST_F(GuideTest, TwoNextStepEventsForOneDrawnRowAdvanceOneRow) {
    Start();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    ASSERT_EQ(guide->GetNowStep(), 2);
    Next();
    Next();
    EXPECT_EQ(guide->GetNowStep(), 3);
    EXPECT_FALSE(OverlayShown());  // row 3 waits for the dungeon hub
}

TEST_F(GuideTest, AnEventWithNoRowWaitingOrWithoutNextStepChangesNothing) {
    Start();
    Next();  // row 1 (a story) has not been played
    EXPECT_EQ(guide->GetNowStep(), 1);
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    ASSERT_EQ(guide->GetNowStep(), 2);
    Next(false);
    gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value::object());
    gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", "yes"}});
    EXPECT_EQ(guide->GetNowStep(), 2);
    EXPECT_TRUE(OverlayShown());
}

TEST_F(GuideTest, AReportOfAnotherScreenLeavesTheRowWaitingAndTheOverlayAsItWas) {
    Start();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    const engine::Rect before = StencilRect();
    Open("CopyMainChapter.json", UIDef::UI_ID_COPY_MAIN_CHAPTER);
    EXPECT_EQ(guide->GetNowStep(), 2);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(StencilRect().origin, before.origin);
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_COPY_MAIN_CHAPTER);
}

TEST_F(GuideTest, ReportsBeforeTheOverlayExistsOrWhileTheGuideMustNotShowAreIgnored) {
    guide->SetupGuideCfg();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EXPECT_TRUE(stories.empty());
    EXPECT_EQ(guide->currentUid, 0);
    gUIMgr->ShowNewUserGuide();
    guide->isNewer = false;
    guide->ShowModuleGuide(5);  // the newest stage is below 11106
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EXPECT_TRUE(stories.empty());
    EXPECT_EQ(guide->currentUid, 0);
}

TEST_F(GuideTest, WhileTheGuideIsSkippedNoRowIsDrawnButTheStateStillMoves) {
    gIsSkipNewGuide = true;
    Start();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EXPECT_TRUE(stories.empty());
    EXPECT_EQ(guide->currentUid, 0);
    guide->isNextNotFinsh = false;
    Next();
    EXPECT_EQ(guide->GetNowStep(), 2);
}

struct ShowCase {
    const char* name;
    bool newer;
    int module;
    std::int64_t lastStage;
    std::int64_t level;
    bool shows;
};

TEST_F(GuideTest, WhetherTheGuideShowsFollowsTheModule) {
    const ShowCase cases[] = {
        {"NewPlayerAnyModule", true, 5, 11101, 1, true},
        {"NewPlayerAllDone", true, -1, 11101, 1, true},
        {"AllDone", false, -1, 16101, 10, false},
        {"Module5BeforeStage11106", false, 5, 11105, 1, false},
        {"Module5AtStage11106", false, 5, 11106, 1, true},
        {"Module7BeforeStage11108", false, 7, 11107, 1, false},
        {"Module7AtStage11108", false, 7, 11108, 1, true},
        {"Module11AtLevel10", false, 11, 11101, 10, true},
        {"Module11AtLevel11", false, 11, 11101, 11, false},
        {"Module11AtLevel9", false, 11, 11101, 9, false},
        {"Module6", false, 6, 11101, 1, true},
        {"Module8", false, 8, 11101, 1, true},
        // modules 9 and 12 lead to a feature a level lock keeps shut: they show once it opens
        {"Module9BeforeTheExplorationOpens", false, 9, 11108, 4, false},
        {"Module9OnceTheExplorationIsOpen", false, 9, 11108, 5, true},
        {"Module10", false, 10, 11101, 1, true},
        {"Module12BeforeTheTowerOpens", false, 12, 11209, 14, false},
        {"Module12AtLevelTen", false, 12, 11209, 10, false},
        {"Module12OnceTheTowerIsOpen", false, 12, 11209, 15, true},
        {"NewPlayerAtModule12", true, 12, 11209, 10, true},
        {"Module13", false, 13, 11101, 1, true},
        {"ModuleFourWhenNotNew", false, 4, 11101, 1, false},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        guide->isNewer = c.newer;
        gDataMgr->GetUserinfo().lastFubenId = c.lastStage;
        gDataMgr->GetUserinfo().level = c.level;
        guide->ShowModuleGuide(c.module);
        EXPECT_EQ(guide->IsShowGuideNow(), c.shows);
        EXPECT_EQ(gUIMgr->IsShowNewUserGuide(), c.shows);
    }
}

struct PauseCase {
    const char* name;
    int lastRow;       // the last row of the module before
    int nextModule;    // where the guide goes
    bool pauses;
    std::int64_t level = 1;
    int waitsOn = 0;   // the row a pause leaves current; 0 for the last row of the module before
};

TEST_F(GuideTest, ArrivingAtAPausingModuleFinishesOnTheLastRowOfTheModuleBefore) {
    const PauseCase cases[] = {
        {"Module2GoesStraightOn", 6, 2, false},
        {"Module5Pauses", 24, 5, true},
        {"Module6GoesStraightOn", 35, 6, false},
        {"Module7Pauses", 45, 7, true},
        {"Module11Pauses", 74, 11, true},
        {"Module13Pauses", 83, 13, true},
        {"AllDone", 89, -1, true},
        // A module whose feature is still locked waits on its own first row for it to open.
        {"Module9WaitsForTheExploration", 62, 9, true, 4, 63},
        {"Module9GoesStraightOnOnceItIsOpen", 62, 9, false, 5},
        {"Module12WaitsForTheTower", 80, 12, true, 10, 81},
        {"Module12GoesStraightOnOnceTheTowerIsOpen", 80, 12, false, 15},
    };
    Start();
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        gDataMgr->GetUserinfo().level = c.level;
        const int module = static_cast<int>(engine::GetInt(BeginnerGuideReader::Get(c.lastRow), "moduleId", 0));
        gUIMgr->ShowNewUserGuide();
        guide->ShowModuleGuide(module);
        AdvanceTo(c.lastRow);
        stories.clear();
        guide->isNextNotFinsh = false;
        Next();
        EXPECT_EQ(guide->GetNowModel(), c.nextModule);
        EXPECT_EQ(guide->isRuning, !c.pauses);
        EXPECT_EQ(guide->GetNowStep(), c.pauses ? (c.waitsOn != 0 ? c.waitsOn : c.lastRow) : c.lastRow + 1);
        if (c.pauses) {
            EXPECT_FALSE(OverlayShown());
        } else {
            EXPECT_EQ(stories, std::vector<int>{c.lastRow + 1});
        }
    }
}

struct DoneWorkCase {
    const char* name;
    std::function<void()> state;  // the player's state as the server left it before a relaunch
    int from;                     // the row done last
    int next;                     // where the guide goes on
};

// A relaunched module starts again from its first row, while the server keeps what its rows
// already did: a stretch whose work the player's state shows done is passed over, and the guide
// goes on at the next row whose control the player can reach. Undone, each stretch is guided.
TEST_F(GuideTest, AResumedModuleGoesOnPastTheRowsWhoseWorkIsAlreadyDone) {
    auto card = [](int which, std::int64_t quality, std::int64_t level, std::int64_t skill) {
        CardInfoListResp c;
        c.userCardId = gUIMgr->GetMainCardId(which);
        c.cardId = which == UIMgr::CARD_ID_OF_QISHI ? 10022 : 10021;
        c.quality = quality;
        c.level = level;
        c.skillIds.skill1 = skill;
        gDataMgr->GetCardListData().InsertCardData(c);
    };
    auto task = [](std::int64_t state) {
        gTaskNetData().Destroy();
        ASSERT_TRUE(gTaskNetData().updateTaskList(TaskRecord{119001, state, 1, 1, 0}));
    };
    auto attack = [](std::initializer_list<int> filled) {
        TeamListData& teams = gDataMgr->GetTeamListData();
        for (int pos = 1; pos <= 4; ++pos) teams.SetUserCardId(2, pos, std::nullopt);
        teams.SetUserCardId(2, 5, 7000001);
        for (int pos : filled) teams.SetUserCardId(2, pos, 7000000 + pos + 1);
    };
    const DoneWorkCase cases[] = {
        {"TheCardStrengthenedToItsCapGoesOnToTheWayHome", [&] { card(2, 2, 40, 10011); }, 25, 32},
        {"TheCardBelowItsCapIsStrengthened", [&] { card(2, 2, 39, 10011); }, 25, 26},
        {"TheSkillGivenAwayGoesOnToTheWayHome", [&] { card(2, 2, 40, 10021); card(5, 2, 1, 0); }, 46, 57},
        {"TheOfferingTakenGoesOnToTheWayHome", [&] { gDataMgr->GetCardListData().RemoveCardData(engine::Value(gUIMgr->GetMainCardId(5))); }, 46, 57},
        {"TheSkillStillHeldIsInherited", [&] { card(5, 2, 1, 10021); }, 46, 47},
        {"TheRewardClaimedGoesOnToTheWindowsClose", [&] { task(task_const::TASK_UNDONE); }, 70, 72},
        {"TheRewardDueIsClaimed", [&] { task(task_const::TASK_DONE); }, 70, 71},
        {"BothPositionsFilledGoOnToTheConfirm", [&] { attack({1, 2}); }, 85, 88},
        {"TheFrontFilledGoesOnToTheSecond", [&] { attack({1}); }, 85, 87},
        {"TheGeneralAloneFillsTheFront", [&] { attack({}); }, 85, 86},
    };
    Start();
    guide->isNewer = false;
    gDataMgr->GetUserinfo().isNewerFlag = false;
    for (const DoneWorkCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.state();
        guide->ShowModuleGuide(static_cast<int>(engine::GetInt(BeginnerGuideReader::Get(c.from), "moduleId", 0)));
        AdvanceTo(c.from);
        guide->isNextNotFinsh = false;
        Next();
        EXPECT_EQ(guide->GetNowStep(), c.next);
    }
}

// Module 12 leads to the tower, which opens at level 15, and comes after module 11 at level 10:
// until the tower opens the guide pauses (nothing drawn, no skip, not running) and screen reports
// bring nothing; once it is open, a start point brings module 12 from its story.
TEST_F(GuideTest, TheTowerModuleWaitsForTheTowerToOpenAndThenStartsFromItsStory) {
    Start();
    guide->isNewer = false;
    gDataMgr->GetUserinfo().isNewerFlag = false;
    gDataMgr->GetUserinfo().level = 10;
    guide->ShowModuleGuide(11);
    AdvanceTo(80);
    engine::Widget* main = Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    ASSERT_TRUE(OverlayShown()) << "row 80 on the module bar";
    Next();  // the bar's home button done
    Step(0);
    EXPECT_EQ(guide->GetNowModel(), 12);
    EXPECT_FALSE(guide->isRuning);
    EXPECT_FALSE(gUIMgr->IsShowNewUserGuide());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(guide->menuSkip->IsVisible()) << "no 结束指引 while the guide waits";
    for (std::int64_t level : {11, 14}) {
        gDataMgr->GetUserinfo().level = level;
        Report(UIDef::UI_ID_MAIN_SCENE, main);
        Report(UIDef::UI_ID_COMPETITION, main);
        EXPECT_TRUE(stories.empty()) << "level " << level;
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(guide->menuSkip->IsVisible());
    }
    // Level 15: the home page's start check finds the guide due, and the main scene's report
    // tells module 12's story.
    gDataMgr->GetUserinfo().level = 15;
    ASSERT_TRUE(gUIMgr->IsShowNewUserGuide());
    gUIMgr->ShowNewUserGuide();
    Report(UIDef::UI_ID_MAIN_SCENE, main);
    EXPECT_EQ(stories, std::vector<int>{81});
    EXPECT_TRUE(guide->menuSkip->IsVisible());
    ASSERT_NO_FATAL_FAILURE(EndStory());
    EXPECT_EQ(guide->GetNowStep(), 82);
    EXPECT_EQ(guide->GetNowModel(), 12);
}

TEST_F(GuideTest, ArrivingAtModuleFiveEndsTheNewPlayerState) {
    Start();
    guide->ShowModuleGuide(4);
    AdvanceTo(24);
    guide->isNextNotFinsh = false;
    Next();
    EXPECT_FALSE(guide->isNewer);
    EXPECT_FALSE(gDataMgr->GetUserinfo().isNewerFlag);
    EXPECT_EQ(guide->GetNowModel(), 5);
    // Paused on row 24 with module 5 current: a start point resumes at module 5's first row.
    gDataMgr->GetUserinfo().lastFubenId = 11106;
    gUIMgr->ShowNewUserGuide();
    gUIMgr->SetNewUserGuideByModel(5);
    EXPECT_EQ(guide->GetNowStep(), 25);
    EXPECT_TRUE(gUIMgr->IsNewUserGuideIng());
}

TEST_F(GuideTest, AtRow21TheFightButtonOnlyHidesAndTheFailTipsAdvanceToTheStoryThenDrawRow23AtOnce) {
    Start();
    guide->ShowModuleGuide(4);
    AdvanceTo(21);
    // The chapter with its fight window open.
    engine::Widget* chapter = Open("CopyMainChapter.json", UIDef::UI_ID_COPY_MAIN_CHAPTER);
    chapter->FindDescendant("CostPanel")->SetVisible(true);
    Report(UIDef::UI_ID_COPY_MAIN_CHAPTER, chapter);
    ASSERT_TRUE(OverlayShown());
    gCopyNeighbours().SetGuideEnable(false);  // what the chapter's fight button does at row 21
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(guide->GetNowStep(), 21);
    stories.clear();
    gUIMgr->OpenFightFailTips(nullptr);
    EXPECT_EQ(guide->GetNowStep(), 22);
    EXPECT_EQ(stories, std::vector<int>{22});
    EndStory();
    EXPECT_EQ(guide->GetNowStep(), 23);
    EXPECT_TRUE(OverlayShown());  // at once, not a frame later
    engine::Widget* tips = gUIMgr->GetFightFailRootPanel();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_FAIL_FIGHT);
    const engine::Rect box = WorldBox(*tips->FindDescendant("btnTip4"));
    EXPECT_NEAR(StencilRect().origin.x, box.origin.x, 0.5f);
    EXPECT_NEAR(StencilRect().origin.y, box.origin.y, 0.5f);
    // The arrow points down at the summon choice from above it; the window draws it from its tip
    // 62 wide and 78 up. It hides none of the other choices, nor the title and the advice.
    EXPECT_FLOAT_EQ(guide->sprArrow->GetRotation(), 0);
    const engine::Vec2 tip = guide->sprArrow->ConvertToWorldSpace({0, 0});
    const engine::Rect arrow{{tip.x - 31, tip.y}, {62, 78}};
    for (const char* name : {"btnTip1", "btnTip2", "btnTip3", "btnOk", "lblTitle", "lblAdvice"}) {
        const engine::Node* n = tips->FindDescendant(name);
        ASSERT_NE(n, nullptr) << name;
        const engine::Rect drawn = std::string_view(name).starts_with("lbl") ? testing_support::TextRect(*n).value_or(engine::Rect{}) : testing_support::WorldRect(*n);
        const engine::Rect meet = testing_support::Intersection(arrow, drawn);
        EXPECT_TRUE(meet.size.width <= 0 || meet.size.height <= 0)
            << "the arrow " << testing_support::FormatRect(arrow) << " lies on " << name << " " << testing_support::FormatRect(drawn);
    }
    gUIMgr->ReleaseFightFailTips();
}

TEST_F(GuideTest, RowsThatReportTheMainSceneThemselvesWhenAnotherScreenWasLast) {
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    Start();
    for (int row : {32, 42, 57, 68}) {
        SCOPED_TRACE(row);
        const int module = static_cast<int>(engine::GetInt(BeginnerGuideReader::Get(row), "moduleId", 0));
        guide->isNewer = true;
        guide->ShowModuleGuide(module);
        AdvanceTo(row - 1);
        guide->currentUid = UIDef::UI_ID_TASK;
        guide->isNextNotFinsh = false;
        Next();
        ASSERT_EQ(guide->GetNowStep(), row);
        EXPECT_EQ(guide->currentUid, UIDef::UI_ID_TASK);
        Step(0);
        EXPECT_EQ(guide->currentUid, UIDef::UI_ID_MAIN_SCENE);
        EXPECT_TRUE(OverlayShown());
        EXPECT_FALSE(guide->isNextNotFinsh);
    }
}

// Advanced onto while their own screen was reported last, rows 38 and 52 report the main scene
// instead of drawing at once: row 38, a row of the main scene, is drawn a frame later; row 52, the
// offering's pick in the card list, waits for the card list to report again.
TEST_F(GuideTest, Rows38And52OnTheirOwnScreenReportTheMainSceneInstead) {
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    Start();
    const struct {
        int row;
        int screen;
        bool drawn;
    } cases[] = {{38, UIDef::UI_ID_MAIN_SCENE, true}, {52, UIDef::UI_ID_CARD_LIST, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // row 38 points at the summon door, inside the main scene once the summon module shows
        if (c.row == 38) gUIMgr->GetMainSceneCtl()->HyperlinkOpenSubUI(UIDef::UI_ID_VALHALLA);
        const int module = static_cast<int>(engine::GetInt(BeginnerGuideReader::Get(c.row), "moduleId", 0));
        guide->isNewer = true;
        guide->ShowModuleGuide(module);
        AdvanceTo(c.row - 1);
        guide->currentUid = c.screen;
        guide->isNextNotFinsh = false;
        Next();
        ASSERT_EQ(guide->GetNowStep(), c.row);
        EXPECT_TRUE(guide->isNextNotFinsh);  // not drawn yet
        Step(0);
        EXPECT_EQ(guide->currentUid, UIDef::UI_ID_MAIN_SCENE);
        EXPECT_EQ(!guide->isNextNotFinsh, c.drawn);
        EXPECT_EQ(guide->GetNowStep(), c.row);
    }
}

// Module 9 starts away from the home page, so its first row, the bar's dungeon button, is marked
// on the way; a tap on that mark opens the dungeon, which is what the row asks: the dungeon's
// report moves the guide on to its next row there, as a tap on the row itself would.
TEST_F(GuideTest, TheDungeonButtonMarkedOnTheWayDoesItsRowWhenTapped) {
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    Start();
    guide->isNewer = true;
    gDataMgr->GetUserinfo().level = 5;  // where the road brings a new player by module 9: the activity tab is open
    guide->ShowModuleGuide(9);
    AdvanceTo(63);
    guide->currentUid = UIDef::UI_ID_CARD_LIST;  // module 8 ends on the offering's card list
    guide->isNextNotFinsh = false;
    Next();
    ASSERT_EQ(guide->GetNowStep(), 64);
    ASSERT_TRUE(guide->ShowsWayMark()) << "the bar's button is marked on the way";
    engine::Widget* bar = gUIMgr->GetMainSceneCtl()->GetRoot()->FindDescendant("btnModule_2");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(driver.Tap(*bar)) << "the tap on the marked button did not reach it";
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        Step(0.1f);
        return guide->GetNowStep() == 65 && OverlayShown() && !guide->ShowsWayMark();
    }, 5000)) << "the guide is on row " << guide->GetNowStep() << (guide->ShowsWayMark() ? ", a way mark on show" : "");
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_COPY_COMMON);
}

// A control marked on the way holds the player's taps as a drawn row does: a tap beside it (on
// the screen module 8 left open, or the bar's other buttons) does not go through.
TEST_F(GuideTest, WhileAControlIsMarkedOnTheWayTapsElsewhereAreSwallowed) {
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    Start();
    guide->isNewer = true;
    gDataMgr->GetUserinfo().level = 5;
    guide->ShowModuleGuide(9);
    AdvanceTo(63);
    // a button of the screen module 8 ends on, beside the bar
    auto confirm = engine::MakeRef<engine::Button>();
    confirm->SetContentSize({120, 50});
    confirm->SetPosition({300, 320});
    auto left = engine::MakeRef<engine::TouchGroup>();
    left->AddWidget(confirm);
    gUIMgr->GetUIController()->AddLayer(left);
    screens.push_back(left);
    const int* confirmed = CountTaps(*confirm);
    guide->currentUid = UIDef::UI_ID_CARD_LIST;
    guide->isNextNotFinsh = false;
    Next();
    ASSERT_EQ(guide->GetNowStep(), 64);
    ASSERT_TRUE(guide->ShowsWayMark());
    engine::Widget* home = gUIMgr->GetMainSceneCtl()->GetRoot()->FindDescendant("btnModule_1");
    ASSERT_NE(home, nullptr);
    const int* homeTaps = CountTaps(*home);
    TapAt(driver.CentreOf(*confirm));
    TapAt(driver.CentreOf(*home));
    EXPECT_EQ(*confirmed, 0) << "the tap beside the mark went through";
    EXPECT_EQ(*homeTaps, 0);
    EXPECT_TRUE(guide->FilterTouch(driver.CentreOf(*confirm)));
    engine::Widget* bar = gUIMgr->GetMainSceneCtl()->GetRoot()->FindDescendant("btnModule_2");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(guide->FilterTouch(driver.CentreOf(*bar))) << "the marked control takes its tap";
}

// The team set's confirm of row 88 saves the team and returns to the arena, which is what the last
// row asks: the arena's report while it waits ends the guide; another screen's does not.
TEST_F(GuideTest, TheReturnToTheArenaDoesTheLastRow) {
    Start();
    guide->isNewer = true;
    guide->ShowModuleGuide(13);
    AdvanceTo(89);
    engine::Widget* other = Open("NullPanel.json", UIDef::UI_ID_TASK);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(guide->GetNowStep(), 89);
    EXPECT_EQ(guide->GetNowModel(), 13);
    Report(UIDef::UI_ID_ARENA, other);
    EXPECT_EQ(guide->GetNowModel(), -1);
    EXPECT_FALSE(guide->isRuning);
    EXPECT_FALSE(OverlayShown());
}

// Module 12's story is told where the fight that opened the tower ended; its first row is on the
// competition screen, so the bar's competition button is marked on the way there.
TEST_F(GuideTest, TheTowerModuleMarksTheWayToTheCompetitionAfterItsStory) {
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    Start();
    gDataMgr->GetUserinfo().level = 15;  // the tower opens
    guide->isNewer = true;
    guide->ShowModuleGuide(12);
    ASSERT_EQ(guide->GetNowStep(), 81);
    Report(UIDef::UI_ID_MAIN_SCENE, gUIMgr->GetMainSceneCtl()->GetRoot());
    ASSERT_FALSE(stories.empty());
    EXPECT_EQ(stories.back(), 81);
    EndStory();
    Step(0);
    ASSERT_EQ(guide->GetNowStep(), 82);
    ASSERT_TRUE(OverlayShown() && guide->ShowsWayMark()) << "nothing marks the way to the competition";
    engine::Widget* bar = gUIMgr->GetMainSceneCtl()->GetRoot()->FindDescendant("btnModule_5");
    ASSERT_NE(bar, nullptr);
    const engine::Rect hole = StencilRect(), button = WorldBox(*bar);
    EXPECT_NEAR(hole.origin.x, button.origin.x, 1);
    EXPECT_NEAR(hole.origin.y, button.origin.y, 1);
    ASSERT_TRUE(driver.Tap(*bar)) << "the tap on the marked button did not reach it";
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        Step(0.1f);
        return guide->currentUid == UIDef::UI_ID_COMPETITION && OverlayShown() && !guide->ShowsWayMark();
    }, 5000)) << "the tower's tab is not drawn on the competition screen";
    EXPECT_EQ(guide->GetNowStep(), 82);
}

// The skip button lies over the overlay: an arrow beside a control next to it stands clear of it.
TEST_F(GuideTest, AnArrowBesideTheSkipButtonStandsClearOfIt) {
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    Start();
    guide->isNewer = true;
    guide->ShowModuleGuide(6);
    AdvanceTo(36);
    guide->currentUid = UIDef::UI_ID_MAIN_SCENE;
    guide->isNextNotFinsh = false;
    Next();
    ASSERT_EQ(guide->GetNowStep(), 37);  // the bar's summon button, beside the skip
    Report(UIDef::UI_ID_MAIN_SCENE, gUIMgr->GetMainSceneCtl()->GetRoot());
    ASSERT_TRUE(OverlayShown());
    ASSERT_TRUE(guide->menuSkip->IsVisible());
    const engine::Rect arrow = guide->ArrowWorldBox();
    const engine::Rect skip = engine::WorldRect(*guide->btnSkip);
    const engine::Rect meet = testing_support::Intersection(arrow, skip);
    EXPECT_FALSE(meet.size.width > 0 && meet.size.height > 0)
        << "the arrow " << testing_support::FormatRect(arrow) << " lies under the skip " << testing_support::FormatRect(skip);
}

// Row 74 closes module 10: advancing onto it tells its story; a screen report while it is
// current does not. (Were it the first row of module 11, no start point could ever tell it.)
TEST_F(GuideTest, Row74IsToldByAdvancingOntoItAndNotByAScreenReport) {
    Start();
    guide->isNewer = false;
    guide->ShowModuleGuide(10);
    AdvanceTo(73);
    stories.clear();
    guide->isNextNotFinsh = false;
    Next();
    ASSERT_EQ(guide->GetNowStep(), 74);
    EXPECT_EQ(stories, std::vector<int>{74});
    stories.clear();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EXPECT_TRUE(stories.empty());
    EXPECT_EQ(guide->GetNowStep(), 74);
    EXPECT_EQ(guide->currentUid, UIDef::UI_ID_MAIN_SCENE);
    // Module 11 then starts on a row that a report does tell.
    gDataMgr->GetUserinfo().level = 10;
    gUIMgr->ShowNewUserGuide();
    gUIMgr->SetNewUserGuideByModel(11);
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EXPECT_EQ(stories, std::vector<int>{75});
}

TEST_F(GuideTest, AnyOtherTypeThreeRowHighlightsTheFixedCardArea) {
    Start();
    guide->ShowModuleGuide(2);
    AdvanceTo(10);
    Open("CardList.json", UIDef::UI_ID_CARD_LIST);
    ASSERT_TRUE(OverlayShown());
    const engine::Rect area = StencilRect();
    EXPECT_EQ(area.origin, (engine::Vec2{0, 170}));
    EXPECT_EQ(area.size, (engine::Size{162, 370}));
}

// A row whose widget the player cannot see never traps: the overlay lets every tap through, one
// line is logged, and the row waits for the next report, which draws it once the widget shows.
TEST_F(GuideTest, AMissingOrHiddenWidgetLetsTapsThroughLogsOnceAndWaitsForTheNextReport) {
    Start();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    Next();
    ASSERT_EQ(guide->GetNowStep(), 3);
    auto logged = [&] {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.find("guide get control faild!") != std::string::npos;
        return n;
    };
    engine::Widget* top = Open("RootFrameUI.json", UIDef::UI_ID_COPY_COMMON);  // no "PartPanel1" in it
    EXPECT_EQ(logged(), 1) << log.Joined();
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(guide->isNextNotFinsh) << "the row does not wait for an action it cannot get";
    int* home = CountTaps(*top->FindDescendant("btnModule_1"));
    Tap(*top->FindDescendant("btnModule_1"));
    EXPECT_EQ(*home, 1) << "a tap anywhere gets through";

    engine::Widget* hub = Open("CopyMainPart.json", UIDef::UI_ID_COPY_COMMON);
    ASSERT_TRUE(OverlayShown()) << "the next report draws the row";
    hub->FindDescendant("PartPanel1")->SetVisible(false);
    Report(UIDef::UI_ID_COPY_COMMON, hub);
    EXPECT_FALSE(OverlayShown()) << "a hidden widget is not highlighted";
    Tap(*top->FindDescendant("btnModule_1"));
    EXPECT_EQ(*home, 2);
    hub->FindDescendant("PartPanel1")->SetVisible(true);
    Report(UIDef::UI_ID_COPY_COMMON, hub);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(guide->isNextNotFinsh);
}

// A screen that reports while a story row plays does not start it again, and only the story of
// the current row moves the guide on.
TEST_F(GuideTest, AStoryRowIsToldOnceHoweverManyScreensReportWhileItPlays) {
    Start();
    engine::Widget* frame = Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    Report(UIDef::UI_ID_COPY_COMMON, frame);
    Report(UIDef::UI_ID_MAIN_SCENE, frame);
    EXPECT_EQ(stories, std::vector<int>{1});
    EndStory();
    ASSERT_EQ(guide->GetNowStep(), 2);
    EXPECT_TRUE(OverlayShown()) << "the row after the story, on the screen reported last";
    Report(UIDef::UI_ID_MAIN_SCENE, frame);
    EXPECT_EQ(stories, std::vector<int>{1});
    EXPECT_EQ(guide->GetNowStep(), 2) << "row 2 waits for its own action";
}

TEST_F(GuideTest, ATouchInsideTheAreaPassesOutsideIsSwallowedAndAHiddenOverlayLetsAllThrough) {
    Start();
    engine::Widget* frame = Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    int* guided = CountTaps(*frame->FindDescendant("btnModule_2"));
    int* other = CountTaps(*frame->FindDescendant("btnModule_5"));
    // The guided button sends the step: one tap moves on to row 3 (which waits elsewhere).
    TapBeside(*frame->FindDescendant("btnModule_5"));
    EXPECT_EQ(*other, 0);
    Tap(*frame->FindDescendant("btnModule_2"));
    EXPECT_EQ(*guided, 1);
    guide->SetGuideEnable();
    Tap(*frame->FindDescendant("btnModule_5"));
    EXPECT_EQ(*other, 1);
}

TEST_F(GuideTest, ATypeOneAreaIsTheWholeImageRectangle) {
    Start();
    engine::Widget* frame = Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    engine::Widget& button = *frame->FindDescendant("btnModule_2");
    const engine::Rect box = WorldBox(button);
    // The corners of the box count, transparent or not.
    EXPECT_FALSE(guide->FilterTouch({box.origin.x + 1, box.origin.y + 1}));
    EXPECT_FALSE(guide->FilterTouch({box.origin.x + box.size.width - 1, box.origin.y + box.size.height - 1}));
    EXPECT_TRUE(guide->FilterTouch({box.origin.x - 2, box.origin.y + 1}));
    EXPECT_TRUE(guide->FilterTouch({box.origin.x + 1, box.origin.y + box.size.height + 2}));
}

TEST_F(GuideTest, TheOverlayDoesNotDarkenTheScreen) {
    Start();
    ASSERT_TRUE(guide->nodeClip);
    ASSERT_EQ(guide->nodeClip->GetChildrenCount(), 1u);
    auto* fill = dynamic_cast<engine::ColorLayer*>(guide->nodeClip->GetChildren()[0].Get());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetFill().a, 0);
    EXPECT_TRUE(guide->nodeClip->IsInverted());
}

TEST_F(GuideTest, AMissingTargetMakesTheRowWaitWithTheSkipOnScreenUntilItShows) {
    Start();
    engine::Widget* root = Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    ASSERT_NE(root, nullptr);
    EndStory();
    Step(0);
    ASSERT_EQ(guide->GetNowStep(), 2);
    ASSERT_TRUE(OverlayShown());
    EXPECT_TRUE(guide->menuSkip->IsVisible());
    // The dungeon button goes out of sight and the screen reports again: nothing is highlighted
    // and no tap is swallowed, but the guide is still on and can be skipped.
    engine::Widget* target = ResolveGuidePath(*root, "btnModule_2");
    ASSERT_NE(target, nullptr);
    target->SetVisible(false);
    Report(UIDef::UI_ID_MAIN_SCENE, root);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(guide->FilterTouch({5, 5}));
    EXPECT_TRUE(guide->menuSkip->IsVisible()) << "the skip stays while the row waits";
    EXPECT_EQ(guide->GetNowStep(), 2);
    // It comes back without another report: the row is drawn on it a moment later.
    target->SetVisible(true);
    for (int i = 0; i < 30 && !OverlayShown(); ++i) Step(1.0f / 60);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(guide->isNextNotFinsh);
    EXPECT_TRUE(guide->FilterTouch({5, 5})) << "drawn again: a tap beside the target is swallowed";
}

// A screen laid over the guided one where the target lies (the exploration screen over the
// module bar) would take the tap meant for it: the row is not drawn there, and the guide waits,
// with the skip, until the player has closed that screen.
TEST_F(GuideTest, ATargetUnderAnotherScreenIsNotHighlightedUntilThatScreenCloses) {
    Start();
    engine::Widget* root = Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    ASSERT_NE(root, nullptr);
    EndStory();
    Step(0);
    ASSERT_EQ(guide->GetNowStep(), 2);
    ASSERT_TRUE(OverlayShown());
    Open("CopyExplore.json", UIDef::UI_ID_COPY_COMMON);
    Report(UIDef::UI_ID_MAIN_SCENE, root);
    EXPECT_FALSE(OverlayShown()) << "the bar lies under the full-screen exploration";
    EXPECT_FALSE(guide->FilterTouch({5, 5}));
    EXPECT_TRUE(guide->menuSkip->IsVisible());
    screens.back()->RemoveFromParent(true);
    for (int i = 0; i < 30 && !OverlayShown(); ++i) Step(1.0f / 60);
    EXPECT_TRUE(OverlayShown()) << "drawn once the bar can be reached";
    const engine::Rect area = StencilRect(), box = WorldBox(*ResolveGuidePath(*root, "btnModule_2"));
    EXPECT_NEAR(area.origin.x, box.origin.x, 0.5f);
    EXPECT_NEAR(area.origin.y, box.origin.y, 0.5f);
    EXPECT_NEAR(area.size.width, box.size.width, 0.5f);
    EXPECT_NEAR(area.size.height, box.size.height, 0.5f);
}

// A guided control that still carries its level lock (the screen was built before the level that
// opens it came) only tells the open level when tapped. The guide must not hold the player there:
// the row waits out of the way, with the skip, until the screen has taken the lock off.
TEST_F(GuideTest, AGuidedControlStillCarryingItsLockLeavesThePlayerFreeUntilItsScreenTakesItOff) {
    UserInfo& u = gDataMgr->GetUserinfo();
    u.isNewerFlag = false;
    u.NowModel = 12;
    u.level = 10;
    Start();
    engine::Widget* root = Open("Competition.json", UIDef::UI_ID_COMPETITION);
    ASSERT_NE(root, nullptr);
    engine::Widget* tab = ResolveGuidePath(*root, "btnTowerTab");
    ASSERT_NE(tab, nullptr);
    gUIMgr->AddOpenLockOnBtn(tab, open_system::ID_DEF.TOWER);
    ASSERT_NE(tab->GetChildByTag(open_system::kLockOverlayTag), nullptr) << "the tower is locked at level 10";
    EXPECT_TRUE(stories.empty()) << "module 12 waits for the tower";
    // Level 15 came while the screen stayed as it was built: the module shows, its tab still
    // carries the lock.
    u.level = 15;
    Report(UIDef::UI_ID_COMPETITION, root);
    EXPECT_EQ(stories, std::vector<int>{81});
    EndStory();
    for (int i = 0; i < 30; ++i) Step(1.0f / 60);
    EXPECT_EQ(guide->GetNowStep(), 82);
    EXPECT_FALSE(OverlayShown()) << "no overlay over a locked tab";
    EXPECT_FALSE(guide->FilterTouch({5, 5})) << "every tap goes through";
    EXPECT_TRUE(guide->menuSkip->IsVisible()) << "the guide still runs and can be skipped";
    Report(UIDef::UI_ID_COMPETITION, root);
    EXPECT_FALSE(OverlayShown()) << "a later report of the screen while it is locked";

    // The lock comes off as the screen opens again, and its report draws the row.
    gUIMgr->AddOpenLockOnBtn(tab, open_system::ID_DEF.TOWER);
    ASSERT_EQ(tab->GetChildByTag(open_system::kLockOverlayTag), nullptr);
    Report(UIDef::UI_ID_COMPETITION, root);
    Step(0);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(guide->GetNowStep(), 82);
    EXPECT_FALSE(guide->isNextNotFinsh);
    const engine::Rect area = StencilRect(), box = WorldBox(*tab);
    EXPECT_NEAR(area.origin.x, box.origin.x, 0.5f) << "the tower tab is highlighted";
    EXPECT_NEAR(area.origin.y, box.origin.y, 0.5f);
    EXPECT_NEAR(area.size.width, box.size.width, 0.5f);
    EXPECT_NEAR(area.size.height, box.size.height, 0.5f);
}

TEST_F(GuideTest, ABoxOverADrawnRowMakesTheOverlayStepAsideUntilItsScreenReports) {
    Start();
    engine::Widget* root = Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    Step(0);
    ASSERT_TRUE(OverlayShown());
    // A gate that still holds answers the guided tap with a box: the player is not held under
    // the overlay once the box is closed.
    Tap(*root->FindDescendant("btnModule_2"));
    gMessageBox->ShowMessageBox("等级不足");
    for (int i = 0; i < 12; ++i) Step(1.0f / 60);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(guide->menuSkip->IsVisible());
    EXPECT_EQ(guide->GetNowStep(), 2) << "the row stays current";
    gMessageBox->Close();
    for (int i = 0; i < 30; ++i) Step(1.0f / 60);
    EXPECT_FALSE(OverlayShown()) << "the closed gate box leaves the player free";
    Report(UIDef::UI_ID_MAIN_SCENE, root);
    EXPECT_TRUE(OverlayShown()) << "the screen's next report draws the row again";
    // The guide's own skip box does not make it step aside.
    TapAt(guide->btnSkip->WorldAnchorPosition());
    ASSERT_TRUE(gMessageBox->isShown);
    for (int i = 0; i < 12; ++i) Step(1.0f / 60);
    EXPECT_TRUE(OverlayShown());
}

// A box that the screen shows by itself over a drawn row (not the answer to the guided tap)
// only pauses the row: once it is closed the row is drawn again where it was, and the player
// still sees what to tap.
TEST_F(GuideTest, ABoxTheScreenShowsByItselfOnlyPausesTheDrawnRow) {
    Start();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    Step(0);
    ASSERT_TRUE(OverlayShown());
    const engine::Rect area = StencilRect();
    gMessageBox->ShowMessageBox("没有符合条件的卡牌！");
    for (int i = 0; i < 12; ++i) Step(1.0f / 60);
    EXPECT_FALSE(OverlayShown()) << "the box takes the taps";
    gMessageBox->Close();
    for (int i = 0; i < 12; ++i) Step(1.0f / 60);
    ASSERT_TRUE(OverlayShown()) << "the row is back without a report";
    EXPECT_EQ(guide->GetNowStep(), 2);
    EXPECT_FALSE(guide->isNextNotFinsh) << "it still waits for its action";
    const engine::Rect again = StencilRect();
    EXPECT_EQ(again.origin, area.origin);
    EXPECT_EQ(again.size, area.size);
    EXPECT_TRUE(guide->FilterTouch({5, 5}));
}

TEST_F(GuideTest, TheSkipButtonSitsBottomRightServedBeforeEverythingAndOnlyWhileShown) {
    Start();
    ASSERT_TRUE(guide->btnSkip);
    const engine::Size size = guide->btnSkip->GetContentSize();
    const engine::Size screen = engine::Director::Get().LogicalSize();
    EXPECT_EQ(guide->btnSkip->WorldAnchorPosition(), (engine::Vec2{screen.width - size.width / 2, size.height / 2}));
    // Wholly on the screen with its whole label, whatever size the button's image has.
    ASSERT_EQ(guide->btnSkip->GetChildrenCount(), 1u);
    const engine::Node& label = *guide->btnSkip->GetChildren()[0];
    EXPECT_LE(label.GetContentSize().width, size.width);
    EXPECT_LE(label.GetContentSize().height, size.height);
    const engine::Vec2 left = guide->btnSkip->ConvertToWorldSpace({0, 0});
    EXPECT_GE(left.x, 0);
    EXPECT_GE(left.y, 0);
    EXPECT_EQ(engine::TouchDispatcher::Get().GetPriority(guide->menuSkip.Get()), -513);
    const engine::Vec2 at = guide->btnSkip->WorldAnchorPosition();
    TapAt(at);  // hidden overlay: no box
    EXPECT_FALSE(gMessageBox->isShown);
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    TapAt(at);
    ASSERT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(gMessageBox->lblContent->GetText(), BeginnerGuide::kSkipText);
}

TEST_F(GuideTest, InTheSkipBoxCancelIsTheYesButtonAndOnlyConfirmSkips) {
    Start();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EndStory();
    const engine::Vec2 skip = guide->btnSkip->WorldAnchorPosition();
    TapAt(skip);
    ASSERT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(gMessageBox->btnOk2->GetTitleText(), "取消");
    EXPECT_EQ(gMessageBox->btnNo->GetTitleText(), "确定");
    Tap(*gMessageBox->btnOk2);
    EXPECT_FALSE(gMessageBox->isShown);
    EXPECT_EQ(EndGuideRequests(), 0u);
    EXPECT_TRUE(guide->isRuning);
    EXPECT_TRUE(OverlayShown());

    TapAt(skip);
    Tap(*gMessageBox->btnNo);
    EXPECT_TRUE(guide->havenSelectNeedGuide);
    ASSERT_TRUE(StepUntil([&] { return !guide->isRuning; }));
    EXPECT_EQ(EndGuideRequests(), 1u);
    EXPECT_FALSE(OverlayShown());
    // Ended for good: the record says so, and no later report or start point brings it back.
    EXPECT_EQ(guide->GetNowStep(), -1);
    EXPECT_EQ(guide->GetNowModel(), -1);
    EXPECT_FALSE(gDataMgr->GetUserinfo().isNewerFlag);
    EXPECT_FALSE(guide->IsShowGuideNow());
    gUIMgr->ShowNewUserGuide();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(stories.size(), 1u) << "no story starts again";
    guide->SetupGuideCfg();
    EXPECT_FALSE(guide->IsShowGuideNow()) << "a later set-up keeps it ended";
}

class KoreanGuideTest : public GuideTest {
protected:
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions o;
        o.language = engine::Language::Korean;
        return o;
    }
    engine::Node* Question() const {
        return guide->selectNeedGuideLayer && guide->selectNeedGuideLayer->GetParent() ? guide->selectNeedGuideLayer.Get()
                                                                                        : nullptr;
    }
};

TEST_F(KoreanGuideTest, RowOneAsksFirstAndNeedStartsTheGuide) {
    Start();
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->GetParent(), gUIMgr->GetUIController()->GetTopLayer());
    EXPECT_TRUE(stories.empty());
    testing_support::ScreenDriver(Question()).Tap("ImageBlack/ButtonNeed");
    EXPECT_EQ(Question(), nullptr);
    EXPECT_TRUE(guide->havenSelectNeedGuide);
    Step(0);
    EXPECT_EQ(stories, std::vector<int>{1});
    // Answered in this run: not asked again.
    Report(UIDef::UI_ID_MAIN_SCENE, nullptr);
    EXPECT_EQ(Question(), nullptr);
}

TEST_F(KoreanGuideTest, NotNeedEndsTheGuideThroughTheServer) {
    Start();
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    ASSERT_NE(Question(), nullptr);
    testing_support::ScreenDriver(Question()).Tap("ImageBlack/ButtonNotNeed");
    EXPECT_EQ(Question(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !guide->isRuning; }));
    EXPECT_EQ(EndGuideRequests(), 1u);
    EXPECT_TRUE(stories.empty());
}

TEST_F(KoreanGuideTest, TheQuestionIsOnlyAskedWhileRowOneIsCurrent) {
    Start();
    guide->ShowModuleGuide(2);
    Open("RootFrameUI.json", UIDef::UI_ID_MAIN_SCENE);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(stories, std::vector<int>{7});
}

TEST_F(GuideTest, EveryShowingBuildsAFreshOverlayAndOnlyOneStaysOnTheTopLayer) {
    Start();
    engine::Node* first = guide->uiLayer.Get();
    gUIMgr->ShowNewUserGuide();
    EXPECT_NE(guide->uiLayer.Get(), first);
    int overlays = 0;
    for (const auto& child : gUIMgr->GetUIController()->GetTopLayer()->GetChildren()) {
        overlays += child->GetName() == "beginner guide" ? 1 : 0;
    }
    EXPECT_EQ(overlays, 1);
}

// The arena team's rows bring a card each into a free position, as the team set places one: the
// position is ringed whole, with the arrow, and a position that already holds a card is passed.
TEST_F(GuideTest, TheArenaTeamRowsRingTheFreePositionWithTheArrowAndPassAFilledOne) {
    TeamListData& teams = gDataMgr->GetTeamListData();
    for (int pos = 1; pos <= 5; ++pos) teams.SetUserCardId(2, pos, pos == 2 || pos == 5 ? 700000 + pos : 0);
    Start();
    guide->isNewer = false;
    guide->ShowModuleGuide(13);
    AdvanceTo(86);
    auto root = engine::LoadLayout("NullPanel.json");
    ASSERT_TRUE(root);
    // The team set of a later subsystem: its positions as a test layout would place them.
    // Widget 5 is position 1, the front of the attack team: the row's area.
    for (int n = 1; n <= 5; ++n) {
        auto slot = engine::MakeRef<engine::Panel>();
        slot->SetName("panelCardPos_" + std::to_string(n));
        slot->SetContentSize(n == 5 ? engine::Size{120, 300} : engine::Size{100, 140});
        slot->SetPosition(n == 5 ? engine::Vec2{400, 100} : engine::Vec2{100.0f * n, 300});
        root->AddChild(slot);
    }
    auto screen = engine::MakeRef<engine::TouchGroup>();  // on the scene, as an open screen is
    screen->AddWidget(root);
    gUIMgr->GetUIController()->AddLayer(screen);
    Step(0);
    guide->ShowGuideWithCfg(BeginnerGuideReader::Get(86), root.Get());
    EXPECT_TRUE(guide->sprArrow->IsVisible());
    EXPECT_TRUE(guide->rectAni->IsVisible());
    // The whole position takes the tap that opens its card list.
    EXPECT_EQ(StencilRect().origin, (engine::Vec2{400, 100}));
    EXPECT_EQ(StencilRect().size, (engine::Size{120, 300}));
    EXPECT_EQ(guide->rectAni->GetPosition(), (engine::Vec2{460, 250}));
    // Position 2 holds a card already: the tap on the front leads on to the confirm.
    guide->isNextNotFinsh = false;
    Next();
    EXPECT_EQ(guide->GetNowStep(), 88);
}

struct ArrowCase {
    const char* name;
    int direction;
    bool image;
    engine::Vec2 arrow;
    float rotation;
    engine::Vec2 circle;
};

TEST_F(GuideTest, ArrowAndCirclePlacementsFollowDirectionAndStencilKind) {
    Start();
    // An image stencil at its anchor (400, 300) of 40 x 20; a rectangle from (400, 300), 40 x 20.
    const ArrowCase cases[] = {
        {"ImageRight", 1, true, {350, 300}, 270, {400, 300}},
        {"ImageDown", 2, true, {400, 340}, 0, {400, 300}},
        {"ImageLeft", 3, true, {450, 300}, 90, {400, 300}},
        {"ImageUp", 4, true, {400, 260}, 180, {400, 300}},
        {"ImageOther", 7, true, {400, 260}, 180, {400, 300}},
        {"RectRight", 1, false, {370, 310}, 270, {420, 310}},
        {"RectDownOnTopEdgeNoGap", 2, false, {420, 320}, 0, {420, 310}},
        {"RectLeft", 3, false, {470, 310}, 90, {420, 310}},
        {"RectUpOnBottomEdgeNoGap", 4, false, {420, 300}, 180, {420, 310}},
        {"RectOther", 0, false, {420, 300}, 180, {420, 310}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto stencil = engine::MakeRef<engine::Node>();
        stencil->SetContentSize({40, 20});
        stencil->SetPosition({400, 300});
        guide->SetupArrowForControl(c.direction, *stencil, c.image);
        EXPECT_EQ(guide->sprArrow->GetPosition(), c.arrow);
        EXPECT_EQ(guide->sprArrow->GetRotation(), c.rotation);
        EXPECT_EQ(guide->rectAni->GetPosition(), c.circle);
    }
}

// Beside an area at the screen's edge the arrow stands on the side asked for only where it fits
// on the screen; else on the nearest side that does: one of the two beside it, then the one
// across the area. The circle stays on the area.
struct EdgeArrowCase {
    const char* name;
    int direction;
    bool image;
    engine::Vec2 stencil;  // an image's anchor (its middle) or a rectangle's lower-left corner
    engine::Size size;
    engine::Vec2 arrow;
    float rotation;
};

TEST_F(GuideTest, AnArrowBesideAnAreaAtTheEdgeStaysOnTheScreen) {
    Start();
    const EdgeArrowCase cases[] = {
        // a bar button at the bottom left, the arrow asked for below it: no room below nor on
        // its left, so on its right, pointing left
        {"UpFromBelowTheBottomBar", 4, true, {70, 42}, {124, 64}, {162, 42}, 90},
        // the team's right-hand position, pointed at from its right: from above it instead
        {"LeftFromBeyondTheRightEdge", 3, false, {727, 88}, {165, 433}, {809.5f, 521}, 0},
        {"RightFromBeyondTheLeftEdge", 1, false, {20, 300}, {200, 40}, {120, 340}, 0},
        // a strip near the top, pointed at from above: from its left
        {"DownFromAboveTheTop", 2, true, {480, 560}, {300, 30}, {300, 560}, 270},
        // an area across the top edge: no room above nor beside it: from below
        {"DownWithNoRoomAbove", 2, true, {480, 630}, {100, 60}, {480, 570}, 180},
        {"NoMoveInTheMiddle", 3, false, {400, 300}, {40, 20}, {470, 310}, 90},
    };
    for (const EdgeArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto stencil = engine::MakeRef<engine::Node>();
        stencil->SetContentSize(c.size);
        stencil->SetPosition(c.stencil);
        if (c.image) stencil->SetAnchorPoint({0.5f, 0.5f});
        guide->SetupArrowForControl(c.direction, *stencil, c.image);
        EXPECT_NEAR(guide->sprArrow->GetPosition().x, c.arrow.x, 0.01f);
        EXPECT_NEAR(guide->sprArrow->GetPosition().y, c.arrow.y, 0.01f);
        EXPECT_EQ(guide->sprArrow->GetRotation(), c.rotation);
        const engine::Rect box = guide->ArrowWorldBox();
        EXPECT_GE(box.origin.x, -0.01f);
        EXPECT_GE(box.origin.y, -0.01f);
        EXPECT_LE(box.origin.x + box.size.width, 960.01f);
        EXPECT_LE(box.origin.y + box.size.height, 640.01f);
        const engine::Vec2 centre = c.image ? c.stencil : engine::Vec2{c.stencil.x + c.size.width / 2, c.stencil.y + c.size.height / 2};
        EXPECT_EQ(guide->rectAni->GetPosition(), centre);
    }
}

// A text on show where the arrow would stand (a title above a button) sends it to the nearest side
// that is clear of texts; with every side taken, it keeps the side asked for. The guided
// button's own title does not count.
TEST_F(GuideTest, TheArrowStandsOverNoTextWhereASideAllowsIt) {
    Start();
    auto root = engine::LoadLayout("NullPanel.json");
    ASSERT_TRUE(root);
    root->SetContentSize({960, 640});
    auto button = engine::MakeRef<engine::Button>();
    button->SetName("btnGo");
    button->SetContentSize({120, 50});
    button->SetAnchorPoint({0, 0});
    button->SetPosition({400, 300});
    button->SetTitleText("挑战");
    root->AddChild(button);
    auto text = [&](const char* name, engine::Vec2 at, engine::Size size) {
        auto label = engine::MakeRef<engine::Label>();
        label->SetName(name);
        label->SetText("积分战");
        label->SetAnchorPoint({0, 0});
        label->SetTextAreaSize(size);
        label->SetContentSize(size);
        label->SetPosition(at);
        root->AddChild(label);
        return label;
    };
    auto screen = engine::MakeRef<engine::TouchGroup>();
    screen->AddWidget(root);
    gUIMgr->GetUIController()->AddLayer(screen);
    const engine::Value row{{"id", 999}, {"guideType", 2}, {"clickLimitCtlId", "btnGo"}, {"arrowDirection", 2}};
    auto above = text("lblAbove", {420, 360}, {80, 40});
    guide->ShowGuideWithCfg(row, root.Get());
    EXPECT_EQ(guide->sprArrow->GetRotation(), 270) << "from the left, the first side beside the one asked for";
    EXPECT_EQ(guide->sprArrow->GetPosition(), (engine::Vec2{370, 325}));
    auto left = text("lblLeft", {300, 300}, {60, 50});
    guide->ShowGuideWithCfg(row, root.Get());
    EXPECT_EQ(guide->sprArrow->GetRotation(), 90) << "from the right";
    auto right = text("lblRight", {550, 300}, {80, 50});
    auto below = text("lblBelow", {420, 200}, {80, 60});
    guide->ShowGuideWithCfg(row, root.Get());
    // Every side's middle taken: the side asked for, at the clear place nearest its middle (here
    // slid along the button's top), its tip still over the button's top edge.
    auto overNoText = [&](std::initializer_list<engine::Label*> texts) {
        const engine::Rect arrow = guide->ArrowWorldBox();
        for (engine::Label* t : texts) {
            const engine::Rect drawn = engine::DrawnTextRect(*t).value_or(engine::Rect{});
            const engine::Rect meet = testing_support::Intersection(arrow, drawn);
            EXPECT_FALSE(meet.size.width > 0 && meet.size.height > 0) << t->GetName() << " under the arrow";
        }
    };
    EXPECT_EQ(guide->sprArrow->GetRotation(), 0) << "every side's middle taken: the one asked for";
    EXPECT_EQ(guide->sprArrow->GetPosition().y, 350);
    EXPECT_GT(guide->sprArrow->GetPosition().x, 460);
    EXPECT_LE(guide->sprArrow->GetPosition().x, 512) << "the tip over the button's top edge";
    overNoText({above.Get(), left.Get(), right.Get(), below.Get()});
    // A text over the left part of the side asked for: the arrow slides just past it, to the
    // right, at the usual distance.
    above->SetVisible(false);
    auto aboveLeft = text("lblAboveLeft", {400, 360}, {50, 30});
    guide->ShowGuideWithCfg(row, root.Get());
    EXPECT_EQ(guide->sprArrow->GetRotation(), 0);
    EXPECT_EQ(guide->sprArrow->GetPosition().y, 350);
    const engine::Rect drawn = engine::DrawnTextRect(*aboveLeft).value_or(engine::Rect{});
    const float past = drawn.origin.x + drawn.size.width;
    ASSERT_GT(past, 460 - 31) << "the text lies under the arrow's middle place";
    EXPECT_GE(guide->ArrowWorldBox().origin.x, past);
    EXPECT_LT(guide->ArrowWorldBox().origin.x, past + 5) << "the nearest clear place";
    overNoText({aboveLeft.Get(), left.Get(), right.Get(), below.Get()});
    aboveLeft->SetVisible(false);
    above->SetVisible(true);
    // a hidden text is not on show
    above->SetVisible(false);
    left->SetVisible(false);
    guide->ShowGuideWithCfg(row, root.Get());
    EXPECT_EQ(guide->sprArrow->GetRotation(), 0);
    right->SetVisible(false);
    below->SetVisible(false);
    guide->ShowGuideWithCfg(row, root.Get());
    EXPECT_EQ(guide->sprArrow->GetRotation(), 0);
}

// The marks among the screens on show: a row's screen with a button to guide to, laid over
// other screens, each in a touch group of its own as an open screen is.
class GuideMarksTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        if (HasFatalFailure()) return;
        Start();
    }
    // A screen of the whole design size, opened over those opened before.
    engine::Widget* Screen() {
        auto root = engine::LoadLayout("NullPanel.json");
        EXPECT_TRUE(root);
        root->SetContentSize({960, 640});
        auto group = engine::MakeRef<engine::TouchGroup>();
        group->AddWidget(root);
        gUIMgr->GetUIController()->AddLayer(group);
        screens.push_back(group);
        return root.Get();
    }
    static engine::Label* Text(engine::Widget& on, const char* name, engine::Vec2 at, engine::Size size,
                               const char* text = "已选择") {
        auto label = engine::MakeRef<engine::Label>();
        label->SetName(name);
        label->SetText(text);
        label->SetAnchorPoint({0, 0});
        label->SetTextAreaSize(size);
        label->SetContentSize(size);
        label->SetPosition(at);
        on.AddChild(label);
        return label.Get();
    }
    static engine::Button* Control(engine::Widget& on, const char* name, engine::Vec2 at, engine::Size size, const char* title = "") {
        auto button = engine::MakeRef<engine::Button>();
        button->SetName(name);
        button->SetContentSize(size);
        button->SetAnchorPoint({0, 0});
        button->SetPosition(at);
        if (*title != '\0') button->SetTitleText(title);
        on.AddChild(button);
        return button.Get();
    }
    // An opaque panel (a page's or a frame's fill) on a screen.
    static engine::Panel* Fill(engine::Widget& on, engine::Vec2 at, engine::Size size) {
        auto panel = engine::MakeRef<engine::Panel>();
        panel->SetBackGroundColor({40, 40, 60});
        panel->SetBackGroundColorOpacity(255);
        panel->SetContentSize(size);
        panel->SetPosition(at);
        on.AddChild(panel, -1);
        return panel.Get();
    }
    void Show(engine::Widget& root, const char* path, int direction) {
        const engine::Value row{{"id", 999}, {"guideType", 2}, {"clickLimitCtlId", path}, {"arrowDirection", direction}};
        guide->ShowGuideWithCfg(row, &root);
        ASSERT_TRUE(guide->sprArrow->IsVisible());
    }
    static engine::Rect Drawn(const engine::Node& n) {
        return engine::DrawnTextRect(n).value_or(engine::WorldRect(n));
    }
    // The way from the arrow's tip to the area's edge it points at, as wide as its point.
    engine::Rect Reach() const {
        const float turn = guide->sprArrow->GetRotation() * 3.14159265f / 180;
        const engine::Vec2 way{-std::sin(turn), -std::cos(turn)}, tip = guide->sprArrow->ConvertToWorldSpace({0, 0});
        const engine::Rect area = StencilRect();
        const float half = BeginnerGuide::kArrowReachHalfWidth;
        if (std::abs(way.y) > 0.5f) {
            const float edge = way.y < 0 ? area.origin.y + area.size.height : area.origin.y;
            return {{tip.x - half, std::min(tip.y, edge)}, {2 * half, std::abs(tip.y - edge)}};
        }
        const float edge = way.x < 0 ? area.origin.x + area.size.width : area.origin.x;
        return {{std::min(tip.x, edge), tip.y - half}, {std::abs(tip.x - edge), 2 * half}};
    }
    static bool Meet(const engine::Rect& a, const engine::Rect& b) {
        const engine::Rect m = testing_support::Intersection(a, b);
        return m.size.width > 0 && m.size.height > 0;
    }
    // Neither the arrow's body nor the way from its tip lies on `n`.
    void ExpectArrowClearOf(const engine::Node& n) {
        EXPECT_FALSE(Meet(guide->ArrowWorldBox(), Drawn(n))) << n.GetName() << " under the arrow";
        EXPECT_FALSE(Meet(Reach(), Drawn(n))) << n.GetName() << " between the arrow's tip and the area";
    }
    // The ring's box as the window draws the ring, just outside it.
    engine::Rect Ring() const {
        const engine::Vec2 p = guide->rectAni->GetPosition(), a = guide->rectAni->GetAnchorPoint();
        const engine::Size s = guide->rectAni->GetContentSize();
        const float k = BeginnerGuide::kRingOutset;
        return {{p.x - s.width * a.x - k, p.y - s.height * a.y - k}, {s.width + 2 * k, s.height + 2 * k}};
    }
    // The arrow at the middle of the side above a button at (400, 300) of 120 x 50.
    void ExpectArrowAtTheMiddleAbove() {
        EXPECT_EQ(guide->sprArrow->GetRotation(), 0);
        EXPECT_EQ(guide->sprArrow->GetPosition(), (engine::Vec2{460, 350}));
        EXPECT_EQ(guide->sprArrow->GetScaleX(), 1.0f);
    }
};

// The arrow keeps off the texts and controls of every screen on show, not only its row's: a
// screen under the row's (as under a pop-up) is read, but not what a full page of a screen
// over it hides, nor the words a frame of a later screen covers whole.
TEST_F(GuideMarksTest, TheArrowKeepsOffEveryScreenOnShowButWhatAPageOrAFrameOverItHides) {
    engine::Widget* under = Screen();
    engine::Label* below = Text(*under, "lblUnder", {440, 390}, {60, 20});
    engine::Widget* root = Screen();
    Control(*root, "btnGo", {400, 300}, {120, 50}, "挑战");
    Show(*root, "btnGo", 2);
    EXPECT_NE(guide->sprArrow->GetPosition(), (engine::Vec2{460, 350})) << "a text of the screen beneath";
    ExpectArrowClearOf(*below);
    // a control that shows no text, on the screen beneath, is kept off as well
    below->SetVisible(false);
    engine::Button* help = Control(*under, "btnHelp", {445, 380}, {30, 30});
    Show(*root, "btnGo", 2);
    ExpectArrowClearOf(*help);
    help->SetVisible(false);
    Show(*root, "btnGo", 2);
    ExpectArrowAtTheMiddleAbove();
    below->SetVisible(true);
    // The row's screen is a full page: what lies under it is out of sight.
    engine::Panel* page = Fill(*root, {0, 0}, {960, 640});
    Show(*root, "btnGo", 2);
    ExpectArrowAtTheMiddleAbove();
    page->SetVisible(false);
    // A frame of a pop-up over the row's screen covering the text whole; then part of it.
    engine::Widget* popup = Screen();
    engine::Panel* frame = Fill(*popup, {420, 385}, {100, 40});
    Show(*root, "btnGo", 2);
    ExpectArrowAtTheMiddleAbove();
    frame->SetContentSize({40, 40});
    Show(*root, "btnGo", 2);
    ExpectArrowClearOf(*below);
    // A see-through frame hides nothing.
    frame->SetContentSize({100, 40});
    frame->SetBackGroundColorOpacity(120);
    Show(*root, "btnGo", 2);
    ExpectArrowClearOf(*below);
}

// Nothing stands between the arrow's tip and its area: pushed off a label at the area's edge,
// the arrow does not stand beyond it with the label under its point, which would read as what
// it points at.
TEST_F(GuideMarksTest, NoLabelStandsBetweenTheArrowsTipAndItsArea) {
    engine::Widget* root = Screen();
    Control(*root, "btnGo", {400, 300}, {120, 50}, "挑战");
    // controls that take the other sides at every distance and size
    Control(*root, "btnLeft", {300, 290}, {95, 70});
    Control(*root, "btnRight", {525, 290}, {95, 70});
    Control(*root, "btnBelow", {400, 200}, {120, 95});
    // a strip along most of the top edge: the arrow's body clears it only farther away
    engine::Button* onTheEdge = Control(*root, "btnEdge", {420, 352}, {80, 12});
    Show(*root, "btnGo", 2);
    ExpectArrowClearOf(*onTheEdge);
    EXPECT_EQ(guide->sprArrow->GetRotation(), 0) << "from above, the only side with room";
    EXPECT_EQ(guide->sprArrow->GetScaleX(), 1.0f);
    // farther (20: the body's foot above the strip), and slid to the end of the edge, past it
    const engine::Vec2 tip = guide->sprArrow->GetPosition();
    EXPECT_EQ(tip.y, 370);
    EXPECT_TRUE(tip.x == 408 || tip.x == 512) << "beyond the strip with the strip under its point: " << tip.x;
    for (const char* name : {"btnLeft", "btnRight", "btnBelow", "btnEdge"}) root->FindDescendant(name)->SetVisible(false);
    // a label beside the way, clear of the arrow: the middle stays
    onTheEdge->SetVisible(false);
    engine::Label* beside = Text(*root, "lblBeside", {400, 352}, {20, 12});
    Show(*root, "btnGo", 2);
    ExpectArrowAtTheMiddleAbove();
    ExpectArrowClearOf(*beside);
}

// A control whose every side is taken at the arrow's size: a tab at the top left under a title
// band, a label close below it and the next tab beside it. A shorter arrow stands on the side
// asked for, clear of all; with room, the arrow keeps its size.
TEST_F(GuideMarksTest, AShorterArrowStandsWhereNoPlaceHoldsItClearAtItsSize) {
    engine::Widget* root = Screen();
    Control(*root, "btnTab", {15, 540}, {150, 44}, "积分战");
    engine::Label* title = Text(*root, "lblTitle", {40, 494}, {120, 20}, "我的进攻队伍");
    engine::Button* next = Control(*root, "btnNext", {170, 540}, {150, 44}, "试炼之塔");
    Show(*root, "btnTab", 2);
    EXPECT_EQ(guide->sprArrow->GetRotation(), 0) << "from above, the side asked for";
    EXPECT_LT(guide->sprArrow->GetScaleX(), 1.0f);
    EXPECT_GE(guide->sprArrow->GetScaleX(), BeginnerGuide::kArrowShortest);
    EXPECT_EQ(guide->sprArrow->GetScaleX(), guide->sprArrow->GetScaleY());
    const engine::Rect body = guide->ArrowWorldBox();
    EXPECT_TRUE(testing_support::Inside(body, {{0, 0}, {960, 640}}, 0.01f)) << testing_support::FormatRect(body);
    ExpectArrowClearOf(*title);
    ExpectArrowClearOf(*next);
    // the same tab lower on the screen: room above it for the whole arrow
    root->FindDescendant("btnTab")->SetPosition({15, 300});
    title->SetVisible(false);
    next->SetVisible(false);
    Show(*root, "btnTab", 2);
    EXPECT_EQ(guide->sprArrow->GetScaleX(), 1.0f);
    EXPECT_EQ(guide->sprArrow->GetPosition(), (engine::Vec2{90, 344}));
}

// The ring frames the area just outside it. A neighbour's label at the area's edge would be
// cut by it: the ring is drawn tighter, by the least that clears the label, its middle kept.
// What lies wholly on the area (the target's own words) may stand inside the ring; a label
// no tightening within bounds clears leaves the ring on the area.
struct RingCase {
    const char* name;
    engine::Vec2 at;  // the label at its lower-left corner, beside a button at (400, 300) of 120 x 50
    engine::Size size;
    bool tighterAcross, tighterUp;
};

TEST_F(GuideMarksTest, TheRingIsDrawnTighterByTheLeastThatClearsANeighboursLabel) {
    const RingCase cases[] = {
        {"AboveTheTopEdge", {420, 346}, {80, 20}, false, true},
        {"BesideTheRightEdge", {524, 310}, {40, 20}, true, false},
        {"WhollyOnTheArea", {420, 310}, {80, 20}, false, false},
        {"FarAway", {100, 100}, {80, 20}, false, false},
        {"AcrossTheLeftEdgeAtItsMiddle", {370, 315}, {60, 20}, false, false},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Widget* root = Screen();
        Control(*root, "btnGo", {400, 300}, {120, 50}, "确认");
        engine::Label* label = Text(*root, "lblNear", c.at, c.size);
        Show(*root, "btnGo", 4);
        const engine::Rect words = Drawn(*label);
        const engine::Rect ring = Ring();
        EXPECT_FLOAT_EQ(ring.origin.x + ring.size.width / 2, 460) << "the ring's middle is the area's";
        EXPECT_FLOAT_EQ(ring.origin.y + ring.size.height / 2, 325);
        const engine::Size inner = guide->rectAni->GetContentSize();
        EXPECT_EQ(inner.width < 120, c.tighterAcross) << inner.width;
        EXPECT_EQ(inner.height < 50, c.tighterUp) << inner.height;
        if (c.tighterAcross || c.tighterUp) {
            EXPECT_FALSE(Meet(ring, words)) << testing_support::FormatRect(ring) << " cuts " << testing_support::FormatRect(words);
            // the least: a point wider or taller meets the label
            const float wider = c.tighterAcross ? 2 : 0, taller = c.tighterUp ? 2 : 0;
            const engine::Rect looser{{ring.origin.x - wider / 2, ring.origin.y - taller / 2},
                                      {ring.size.width + wider, ring.size.height + taller}};
            EXPECT_TRUE(Meet(looser, words)) << "tighter than it needs";
        }
        screens.back()->SetVisible(false);
    }
}

// The arena's attack team with the real team set, module 13's rows done as a player does them:
// a position tapped and a card picked for it in the card list.
class ArenaTeamGuideTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        if (HasFatalFailure()) return;
        gDataMgr->Init();  // the team-update route among others
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        test_support::RegisterKept<MainSceneCtlPort>(gUIMgr->Catalogue(), mainScene);
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        UserInfo& u = gDataMgr->GetUserinfo();
        u.isNewerFlag = false;
        u.NowModel = 13;
        u.level = 20;
        u.cardPackageSize = 100;
        std::int64_t id = 9001;
        for (std::int64_t card : {10011, 10021, 10031, 10041, 10051})
            gDataMgr->GetCardListData().InsertCardData(cards_test::MakeCard(id++, {card, 3, 10, 300, 200}));
        TeamListData& teams = gDataMgr->GetTeamListData();
        for (int pos = 1; pos <= 5; ++pos) teams.SetUserCardId(2, pos, std::nullopt);
        teams.SetUserCardId(2, 5, 9001);
        teams.SetUserCardId(2, 1, 9002);
        teams.SetUserCardId(2, 2, 9003);
    }
    // Frames until the waiting row is drawn (a few at most), so that a gesture is seen from its
    // first frame whichever frame the screen is found in.
    void OpenTeamSet() {
        gUIMgr->OpenTeamSetUI({[] { gUIMgr->CloseTeamSetUI(); }, 2});
        for (int frame = 0; frame < 4 && guide->isNextNotFinsh; ++frame) Frames(1);
    }
    void Frames(int n) { driver.Step(1.0f / 60, n); }
    // The last lines of the log, for a row that did not come.
    std::string Recent() const {
        std::string out;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
        return out;
    }
    TeamSetUI* Screen() const { return FindTeamSetUI(); }
    framework_test::TouchMainScene* mainScene = nullptr;
    engine::Vec2 CellCentre(int position) const { return driver.CentreOf(*Screen()->Cell(position)); }
    // Module 13 as the arena's start point begins it, up to the team set with `row` drawn.
    void ToTheTeamSet(int row) {
        guide->SetupGuideCfg();
        gUIMgr->ShowNewUserGuide();
        gUIMgr->SetNewUserGuideByModel(13);
        Report(UIDef::UI_ID_ARENA, nullptr);
        EndStory();  // row 84
        guide->isNextNotFinsh = false;
        Next();  // row 85, the arena's team button
        ASSERT_EQ(guide->GetNowStep(), row);
        OpenTeamSet();
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(OverlayShown()) << Recent();
        ASSERT_FALSE(guide->isNextNotFinsh) << "row " << row << " drawn";
    }
    // The drawn row rings the free position with the arrow, its whole widget the area.
    void ExpectPositionRinged(int position) {
        engine::Widget* team = driver.Find("panelTeam");
        ASSERT_NE(team, nullptr);
        engine::Widget* slot = team->FindDescendant("panelCardPos_" + std::to_string(6 - position));
        ASSERT_NE(slot, nullptr);
        const engine::Rect box = WorldBox(*slot), area = StencilRect();
        EXPECT_NEAR(area.origin.x, box.origin.x, 0.5f);
        EXPECT_NEAR(area.origin.y, box.origin.y, 0.5f);
        EXPECT_NEAR(area.size.width, box.size.width, 0.5f);
        EXPECT_NEAR(area.size.height, box.size.height, 0.5f);
        EXPECT_TRUE(guide->rectAni->IsVisible());
        EXPECT_TRUE(guide->sprArrow->IsVisible());
        const engine::Vec2 ring = guide->rectAni->GetPosition();
        EXPECT_NEAR(ring.x, area.origin.x + area.size.width / 2, 0.5f);
        EXPECT_NEAR(ring.y, area.origin.y + area.size.height / 2, 0.5f);
        EXPECT_FALSE(guide->FilterTouch(CellCentre(position)));
        EXPECT_TRUE(guide->FilterTouch(CellCentre(5))) << "the general's place takes no tap";
    }
    // The ringed position tapped, then in the card list the card the guide marks, one no
    // position of the attack team holds, and the team set again.
    void PlaceFirstCard(int position) {
        TeamListData& teams = gDataMgr->GetTeamListData();
        ASSERT_FALSE(teams.GetUserCardId(2, position).has_value());
        std::vector<std::int64_t> before;
        for (int p = 1; p <= 5; ++p) before.push_back(teams.GetUserCardId(2, p).value_or(0));
        // an empty position shows no card sample: the player taps the position itself
        engine::Widget* team = driver.Find("panelTeam");
        ASSERT_NE(team, nullptr);
        engine::Widget* slot = team->FindDescendant("panelCardPos_" + std::to_string(6 - position));
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(driver.Tap(*slot));
        bool marked = false;
        for (int i = 0; i < 120 && !marked; ++i) {
            Frames(1);
            marked = FindCardListUI() != nullptr && OverlayShown() && guide->ShowsWayMark();
        }
        ASSERT_TRUE(marked) << "no card marked in the card list\n" << Recent();
        const engine::Rect area = StencilRect();
        const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        EXPECT_TRUE(guide->FilterTouch({area.origin.x - 20, centre.y})) << "a card beside the mark takes a tap";
        driver.TapAt(centre);
        Frames(4);
        ASSERT_NE(Screen(), nullptr);
        const auto placed = teams.GetUserCardId(2, position);
        ASSERT_TRUE(placed.has_value()) << Recent();
        EXPECT_EQ(std::count(before.begin(), before.end(), *placed), 0) << "the card came from the attack team";
        for (int p = 1; p <= 5; ++p) {
            if (p != position) {
                EXPECT_EQ(teams.GetUserCardId(2, p).value_or(0), before[p - 1]) << "position " << p;
            }
        }
    }
};

// Both positions the talk names hold cards already: their rows are done, and the team set
// opens on the confirm, with the skip on screen throughout.
TEST_F(ArenaTeamGuideTest, WithBothPositionsFilledTheTeamSetOpensOnItsConfirm) {
    ASSERT_NO_FATAL_FAILURE(ToTheTeamSet(88));
    EXPECT_TRUE(guide->menuSkip->IsVisible());
    engine::Widget* confirm = driver.Find("btnConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(guide->FilterTouch(driver.CentreOf(*confirm)));
    EXPECT_TRUE(guide->FilterTouch({5, 600}));
    EXPECT_TRUE(guide->FilterTouch(CellCentre(1))) << "no card is asked to move";
    Tap(*confirm);
    Frames(3);
    ASSERT_EQ(guide->GetNowStep(), 89);
    EXPECT_TRUE(guide->isRuning);
    EXPECT_TRUE(guide->menuSkip->IsVisible()) << "module 13 still runs";
    EXPECT_EQ(gDataMgr->GetTeamListData().GetUserCardId(2, 1), 9002);
    EXPECT_EQ(gDataMgr->GetTeamListData().GetUserCardId(2, 2), 9003);
}

// The front holds a card: its row is done, and the second position is ringed; its tap and the
// card list's pick fill it.
TEST_F(ArenaTeamGuideTest, WithTheFrontFilledTheSecondPositionIsRingedAndFilled) {
    TeamListData& teams = gDataMgr->GetTeamListData();
    for (int pos = 2; pos <= 4; ++pos) teams.SetUserCardId(2, pos, std::nullopt);
    ASSERT_NO_FATAL_FAILURE(ToTheTeamSet(87));
    ASSERT_NO_FATAL_FAILURE(ExpectPositionRinged(2));
    ASSERT_NO_FATAL_FAILURE(PlaceFirstCard(2));
    EXPECT_EQ(teams.GetUserCardId(2, 1), 9002) << "the front keeps its card";
    EXPECT_EQ(guide->GetNowStep(), 88);
    ASSERT_TRUE(OverlayShown()) << "row 88 on the team set again\n" << Recent();
    EXPECT_TRUE(guide->menuSkip->IsVisible());
}

// A new account's attack team: the general alone. Row 86 rings the front and its tap and pick
// fill it, row 87 rings the second position likewise, and the confirm of row 88 saves the team the
// talk asks for: the general and both cards. No card is taken out on the way.
TEST_F(ArenaTeamGuideTest, WithTheGeneralAloneTheTwoRowsFillTheFrontAndTheSecondAndTheConfirmSavesThem) {
    TeamListData& teams = gDataMgr->GetTeamListData();
    for (int pos = 1; pos <= 4; ++pos) teams.SetUserCardId(2, pos, std::nullopt);
    ASSERT_NO_FATAL_FAILURE(ToTheTeamSet(86));
    ASSERT_NO_FATAL_FAILURE(ExpectPositionRinged(1));
    ASSERT_NO_FATAL_FAILURE(PlaceFirstCard(1));
    ASSERT_EQ(guide->GetNowStep(), 87);
    ASSERT_TRUE(OverlayShown()) << "row 87 on the team set again\n" << Recent();
    ASSERT_NO_FATAL_FAILURE(ExpectPositionRinged(2));
    ASSERT_NO_FATAL_FAILURE(PlaceFirstCard(2));
    ASSERT_EQ(guide->GetNowStep(), 88);
    ASSERT_TRUE(OverlayShown()) << Recent();
    const auto front = teams.GetUserCardId(2, 1), second = teams.GetUserCardId(2, 2);
    ASSERT_TRUE(front.has_value() && second.has_value());
    EXPECT_NE(*front, *second);
    EXPECT_EQ(teams.GetUserCardId(2, 5), 9001) << "the general stays";
    const std::size_t sent = servers->game.ReceivedWith(1401).size();
    engine::Widget* confirm = driver.Find("btnConfirm");
    ASSERT_NE(confirm, nullptr);
    Tap(*confirm);
    Frames(3);
    ASSERT_EQ(guide->GetNowStep(), 89);
    testsupport::PumpFor(20);
    ASSERT_GT(servers->game.ReceivedWith(1401).size(), sent) << "the confirm saves the team";
    const engine::Value saved = servers->game.ReceivedWith(1401).back().json;
    std::vector<std::int64_t> members;
    for (const engine::Value& slot : saved["data"]) members.push_back(engine::GetInt(slot, "User_Card_Id", 0));
    std::sort(members.begin(), members.end());
    std::vector<std::int64_t> expected{9001, *front, *second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected) << saved.dump();
}

// An attack team with no card: the front is ringed all the same, so the row shows where to tap.
TEST_F(ArenaTeamGuideTest, WithNoCardTheFrontRowRingsItsPosition) {
    TeamListData& teams = gDataMgr->GetTeamListData();
    for (int pos = 1; pos <= 5; ++pos) teams.SetUserCardId(2, pos, std::nullopt);
    ASSERT_NO_FATAL_FAILURE(ToTheTeamSet(86));
    ASSERT_NO_FATAL_FAILURE(ExpectPositionRinged(1));
}

// As the bundled server's accounts hold it: the attack team fills positions 3 to 5, so the front
// and the second position are empty; each is filled by its row, the confirm closes the team set,
// and the last row, on the team set opened again, ends the guide.
TEST_F(ArenaTeamGuideTest, WithTheFrontPositionsEmptyBothAreFilledAndTheConfirmEndsTheGuide) {
    TeamListData& teams = gDataMgr->GetTeamListData();
    for (int pos = 1; pos <= 5; ++pos) teams.SetUserCardId(2, pos, std::nullopt);
    teams.SetUserCardId(2, 5, 9001);
    teams.SetUserCardId(2, 4, 9002);
    teams.SetUserCardId(2, 3, 9003);
    ASSERT_NO_FATAL_FAILURE(ToTheTeamSet(86));
    ASSERT_NO_FATAL_FAILURE(PlaceFirstCard(1));
    ASSERT_EQ(guide->GetNowStep(), 87);
    ASSERT_TRUE(OverlayShown()) << "row 87 on the team set again\n" << Recent();
    ASSERT_NO_FATAL_FAILURE(PlaceFirstCard(2));
    ASSERT_EQ(guide->GetNowStep(), 88);
    ASSERT_TRUE(OverlayShown()) << "row 88 on the team set that is open again\n" << Recent();
    EXPECT_TRUE(guide->menuSkip->IsVisible());
    for (int pos = 1; pos <= 5; ++pos) EXPECT_TRUE(teams.GetUserCardId(2, pos).has_value()) << pos;
    engine::Widget* confirm = driver.Find("btnConfirm");
    ASSERT_NE(confirm, nullptr);
    Tap(*confirm);
    Frames(3);
    ASSERT_EQ(guide->GetNowStep(), 89);
    // The confirm closed the team set; the last row waits for it out of the way, with the skip.
    Frames(30);
    EXPECT_EQ(Screen() != nullptr ? Screen()->GetRoot() : nullptr, nullptr);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(guide->menuSkip->IsVisible() && guide->menuSkip->IsRunning()) << "module 13 still runs";
    // The arena's team button opens it again: the last row, then the end of the guide.
    OpenTeamSet();
    ASSERT_TRUE(OverlayShown()) << Recent();
    EXPECT_TRUE(guide->menuSkip->IsVisible());
    confirm = driver.Find("btnConfirm");
    ASSERT_NE(confirm, nullptr);
    Tap(*confirm);
    Frames(3);
    EXPECT_EQ(guide->GetNowModel(), -1);
    EXPECT_FALSE(guide->isRuning);
    EXPECT_FALSE(guide->menuSkip->IsVisible());
}

}  // namespace
}  // namespace guide_test

// Every main-story battle plays once on a new player's road as a release build runs it on the
// Korean-account channel: the talk before a new stage's fight, one battle whose rounds play once
// and whose result shows once, and the talk after a first win only where the stage's story row
// has one; for the stages the guide leads to and for those the player fights on his own. The
// player watches: nothing is tapped from the fight button to the result.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/page_view.h"
#include "game/common/global_cfg.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/story_reader.h"
#include "game/guide/beginner_guide.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/intro/opening_dialogue.h"
#include "game/ui/login/login_account_ctl.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/login/login_ui.h"
#include "game/ui/login/server_list.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_ctl.h"
#include "engine/ui/table_view.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/message_box.h"
#include "support/battle_plays.h"
#include "testserver/lib/handlers_hub.h"
#include "../ui/login/login_fixture.h"
#include "new_player_fixture.h"

namespace stage_battle_test {
namespace {

using new_player::kFrame;
using new_player::kWalkFrame;
using new_player::Opening;

constexpr const char* kAccount = "battle0123";
constexpr const char* kPassword = "secret12";


class StageBattleOnceTest : public new_player::NewPlayerClient {
protected:
    void DismissLevelUp() { NewPlayerClient::DismissLevelUp([this] { return OverlayShown(); }); }
    void SetUp() override {
        LoginCtlTest::SetUp();
        ASSERT_FALSE(gIsSkipNewGuide) << "a release build draws the guide";
        // As the game's start does: the player record takes the server's pushes, and the main
        // story has its stage index.
        gDataMgr->Init();
        gConfigReader->Init();
        guide = dynamic_cast<BeginnerGuide*>(gUIMgr->Catalogue().Get<BeginnerGuidePort>("test"));
        ASSERT_NE(guide, nullptr);
        plays = std::make_unique<test_support::BattlePlays>();
    }
    void TearDown() override {
        plays.reset();
        FightUI::SetDefaultPlaySpeed(1);
        LoginCtlTest::TearDown();
    }

    // Frames of a player who only watches: nothing is tapped.
    void Watch(float seconds) { Until([] { return false; }, seconds, kWalkFrame); }

    void Register() {
        driver.Tap(*ctl->GetLoginScreen()->btnQuickLogin);
        Step(0);
        LoginAccountView& popup = ModuleRegistry::Get<LoginAccountCtl>().GetView();
        ASSERT_NE(popup.GetEditBoxAccount(), nullptr);
        driver.Type(*popup.GetEditBoxAccount(), kAccount);
        driver.Commit(*popup.GetEditBoxAccount());
        driver.Type(*popup.GetEditBoxPassword(), kPassword);
        driver.Commit(*popup.GetEditBoxPassword());
        driver.Tap(*engine::FindWidget<engine::Button>(*popup.GetRoot(), "btnConfirm", "test"));
        ASSERT_TRUE(WaitForBox());
        ASSERT_EQ(BoxText(), "注册成功");
        AnswerBox();
    }
    void TapLoginAndChooseServer() {
        driver.Tap(*ctl->GetLoginScreen()->btnLogin);
        ASSERT_TRUE(StepUntil([] { return login_screens::GetServerList() != nullptr; }));
        ServerList* list = login_screens::GetServerList();
        driver.Tap(*engine::FindWidget<engine::Widget>(*list->GetRootPanel(), "btnOk", "test"));
    }
    void RegisterAndLogIn() {
        ASSERT_NO_FATAL_FAILURE(Register());
        ASSERT_NO_FATAL_FAILURE(TapLoginAndChooseServer());
    }
    // A new account whose role the server holds at `record` (over what a new role gets), logged
    // in to its home page with the notices read.
    void NewAccountAt(const engine::Value& record) {
        ASSERT_NO_FATAL_FAILURE(Register());
        testserver::AccountService::Account* account = servers->Accounts().FindAccount(kAccount);
        ASSERT_NE(account, nullptr);
        account->hasRole = true;
        account->record["User_Name"] = "行者";
        account->record["Sex"] = 1;
        for (auto it = record.begin(); it != record.end(); ++it) account->record[it.key()] = it.value();
        ASSERT_NO_FATAL_FAILURE(TapLoginAndChooseServer());
        ASSERT_TRUE(Until([&] { return HeardCount("login succ") == 1; })) << "the player";
        ASSERT_TRUE(Until([&] { return driver.Find("btnModule_1") != nullptr; }, 5)) << "the home page";
        ASSERT_NO_FATAL_FAILURE(ConfirmNotices());
    }

    // --- the guide's rows -------------------------------------------------------------------------
    bool OverlayShown() const { return guide->uiLayer && guide->uiLayer->IsVisible(); }
    bool Drawn(int row) const { return guide->GetNowStep() == row && OverlayShown() && !guide->isNextNotFinsh; }
    // A guide story read line by line with taps on its text box, until the guide moves past it.
    void ReadStory(int row) {
        ASSERT_TRUE(Until([&] {
            if (guide->GetNowStep() > row) return true;
            // the story's text box, once its curtain is up and the story panel takes taps
            engine::Widget* dialog = driver.Find("panelStory/panelDialog");
            if (guide->GetNowStep() == row && dialog != nullptr && Tappable("panelStory/panelDialog") && dialog->IsEnabledInTree()) {
                EXPECT_TRUE(driver.Tap("panelStory/panelDialog")) << "story " << row;
            }
            return false;
        }, 60)) << "story " << row << "; the guide is on row " << guide->GetNowStep() << "; " << plays->TimelineText() << "\n" << Recent();
    }
    void TapGuided(int row) {
        ASSERT_TRUE(Until([&] { return Drawn(row); }, 90, kWalkFrame)) << plays->TimelineText() << "\nrow " << row << " not drawn; the guide is on row "
                                                                      << guide->GetNowStep() << "\n" << Recent();
        ASSERT_NO_FATAL_FAILURE(DismissLevelUp());
        const engine::Rect area = guide->nodeClip->StencilRect();
        const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        ASSERT_FALSE(guide->FilterTouch(centre)) << "row " << row;
        driver.TapAt(centre);
    }
    void TapFirstCard(int row) {
        ASSERT_TRUE(Until([&] { return Drawn(row); }, 30, kWalkFrame)) << "row " << row;
        CardListUI* list = FindCardListUI();
        ASSERT_NE(list, nullptr);
        engine::TableViewCell* cell = list->GetTable()->CellAtIndex(0);
        ASSERT_NE(cell, nullptr);
        auto* card = dynamic_cast<engine::Widget*>(cell->GetChildByTag(1000));
        ASSERT_NE(card, nullptr);
        const engine::Rect area = guide->nodeClip->StencilRect();
        const engine::Vec2 p = card->WorldAnchorPosition();
        driver.TapAt({std::clamp(p.x, area.origin.x + 1, area.origin.x + area.size.width - 1),
                      std::clamp(p.y, area.origin.y + 1, area.origin.y + area.size.height - 1)});
    }
    // The bar, the part, the stage and the fight button, each as the guide marks it.
    void GuidedToTheFight(int firstRow) {
        for (int row = firstRow; row < firstRow + 4; ++row) ASSERT_NO_FATAL_FAILURE(TapGuided(row));
    }
    // The monster tutorial of the first fight takes two taps anywhere.
    void FightTutorial() {
        engine::Layer* guideLayer = gUIMgr->GetUIController()->layerGuide.Get();
        ASSERT_TRUE(Until([&] { return guideLayer->GetChildrenCount() == 1; }, 120, kWalkFrame)) << plays->TimelineText();
        Step(kFrame);
        driver.TapAt({10, 10});
        Step(kFrame);
        driver.TapAt({10, 10});
    }
    // A battle watched, nothing tapped, until its result can be left, then a while longer as a
    // player reads the result; then left through the result's touch panel.
    void WatchBattleAndLeave() {
        engine::Widget* exit = nullptr;
        ASSERT_TRUE(Until([&] {
            exit = driver.Find("panelTouchExit");
            return exit != nullptr && exit->IsTouchEnabled();
        }, 300, kWalkFrame)) << "no battle result; " << plays->TimelineText() << "\n" << Recent();
        Watch(20);
        exit = driver.Find("panelTouchExit");
        ASSERT_NE(exit, nullptr) << "the result went by itself; " << plays->TimelineText();
        ASSERT_TRUE(exit->IsTouchEnabled()) << plays->TimelineText();
        const engine::Vec2 p = exit->WorldAnchorPosition();
        const engine::Size s = exit->GetContentSize();
        const engine::Vec2 a = exit->GetAnchorPoint();
        driver.TapAt({p.x - s.width * a.x + 5, p.y - s.height * a.y + 5});
        ASSERT_TRUE(Until([&] { return driver.Find("panelTouchExit") == nullptr; }, 5, kWalkFrame)) << "the battle stays";
    }
    // The newest stage fought from the home page as the player finds it: the bar, the part, the
    // stage's node on the chapter's page, the fight button.
    void FightNewestStage() {
        const std::int64_t stage = gDataMgr->GetUserinfo().lastFubenId;
        const std::string node = "Panel" + std::to_string(stage % 100);
        auto icon = [&]() -> engine::Widget* {
            auto* pages = dynamic_cast<engine::PageView*>(driver.Find("MainPanel/PageView"));
            engine::Widget* page = pages != nullptr ? pages->GetPage(pages->GetCurPageIndex()) : nullptr;
            engine::Widget* panel = page != nullptr ? page->FindDescendant(node) : nullptr;
            return panel != nullptr ? panel->FindDescendant("BgImage1") : nullptr;
        };
        // a pop-up the home page offers over itself (a done task's reward) is left for later
        Watch(1);
        if (Tappable("panelCenter/btnReturn")) driver.Tap("panelCenter/btnReturn");
        ASSERT_TRUE(TapWhenReady("btnModule_2")) << "no module bar";
        ASSERT_TRUE(TapWhenReady("PartPanel1")) << "no main story part; box " << BoxText() << " part " << (driver.Find("PartPanel1") != nullptr) << "\n" << Recent();
        ASSERT_TRUE(Until([&] { return icon() != nullptr && icon()->IsVisible(); }, 5)) << "stage " << stage << " not open";
        Until([] { return false; }, 0.3f);
        // the stage's node takes the taps on its picture
        auto* stageNode = dynamic_cast<engine::Widget*>(icon()->GetParent());
        ASSERT_NE(stageNode, nullptr);
        ASSERT_TRUE(driver.Tap(*stageNode));
        ASSERT_TRUE(TapWhenReady("SureFightButton")) << "stage " << stage;
    }
    // What a new stage's fight must show: its talk before when its story row has one, one battle
    // that plays its rounds once and shows its result once, and after the win its talk after
    // when the row has one; the talks read to their ends.
    static std::vector<std::string> OnceWithTalks(std::int64_t stage) {
        const engine::Value* row = StoryReader::GetFBStory(engine::Value(stage));
        auto has = [&](const char* range) {
            const engine::Value* r = row != nullptr ? engine::Find(*row, range) : nullptr;
            return r != nullptr && r->is_array() && r->size() == 2;
        };
        std::vector<std::string> lines;
        const std::string id = std::to_string(stage);
        if (has("dialogBeforeRange")) lines.insert(lines.end(), {"talk " + id + " before", "talk ends"});
        lines.insert(lines.end(), {"battle 1 starts", "battle 1 plays", "battle 1 result", "battle 1 ends"});
        if (has("dialogAfterRange")) lines.insert(lines.end(), {"talk " + id + " after", "talk ends"});
        return lines;
    }
    // The stage's fight as the timeline saw it: once, with its talks (read by their auto-advance).
    void ExpectOnce(std::int64_t stage) {
        // the guide's own stories, told between the stages, are left out
        std::vector<std::string> seen;
        bool guideTalk = false;
        for (const std::string& line : plays->Timeline()) {
            if (line.rfind("talk guide", 0) == 0) {
                guideTalk = true;
                continue;
            }
            if (line == "talk ends" && guideTalk) {
                guideTalk = false;
                continue;
            }
            seen.push_back(line);
        }
        EXPECT_EQ(seen, OnceWithTalks(stage)) << "stage " << stage << ": " << plays->TimelineText();
        ASSERT_EQ(plays->Battles().size(), 1u) << plays->TimelineText();
        const test_support::BattlePlays::Battle& b = plays->Battles().front();
        EXPECT_EQ(b.plays, 1);
        EXPECT_EQ(b.results, 1);
        EXPECT_EQ(b.fightType, FightData::MAIN_COPY_FIGHT);
        EXPECT_GT(b.halvesPlayed, 0u);
    }

    BeginnerGuide* guide = nullptr;
    std::unique_ptr<test_support::BattlePlays> plays;
};

// A new account through the opening and the guide's first three modules: stages 1-1 (with the
// fight tutorial) and 1-2, each led to its fight button by the guide, then only watched.
TEST_F(StageBattleOnceTest, TheGuidedFirstStagesPlayTheirBattleOnceWithTheirTalksBeforeAndAfter) {
    ASSERT_NO_FATAL_FAILURE(RegisterAndLogIn());
    ASSERT_NO_FATAL_FAILURE(PlayOpening());
    // Module 1: stage 1-1 with the fight tutorial.
    ASSERT_NO_FATAL_FAILURE(ReadStory(1));
    plays->Clear();
    ASSERT_NO_FATAL_FAILURE(GuidedToTheFight(2));
    ASSERT_NO_FATAL_FAILURE(FightTutorial());
    ASSERT_NO_FATAL_FAILURE(WatchBattleAndLeave());
    ASSERT_NO_FATAL_FAILURE(TapGuided(6));  // home
    Watch(15);
    ASSERT_NO_FATAL_FAILURE(ExpectOnce(11101));
    // Module 2: the guided card to the vanguard.
    ASSERT_NO_FATAL_FAILURE(ReadStory(7));
    ASSERT_NO_FATAL_FAILURE(TapGuided(8));
    ASSERT_NO_FATAL_FAILURE(TapGuided(9));
    ASSERT_NO_FATAL_FAILURE(TapFirstCard(10));
    ASSERT_NO_FATAL_FAILURE(ReadStory(11));
    // Module 3: stage 1-2, guided to its fight button; the player then only watches.
    plays->Clear();
    ASSERT_NO_FATAL_FAILURE(GuidedToTheFight(12));
    ASSERT_NO_FATAL_FAILURE(WatchBattleAndLeave());
    ASSERT_NO_FATAL_FAILURE(TapGuided(16));  // home
    Watch(15);
    ASSERT_NO_FATAL_FAILURE(ExpectOnce(11102));
}

// The stages after the guided ones: a role that the road has left in the pause before module 5
// (stage 1-4 its newest, the guide waiting for 1-5 to be cleared) fights 1-4, which has no story,
// and 1-5, whose win starts the guide's next module.
TEST_F(StageBattleOnceTest, StagesFoughtWithoutTheGuidePlayTheirBattleOnce) {
    ASSERT_NO_FATAL_FAILURE(NewAccountAt({{"Last_Fuben_SerialId", 11104}, {"New_User_Guide_Flag", "0|5|1|0"}}));
    ASSERT_FALSE(guide->IsShowGuideNow());
    for (const std::int64_t stage : {11104, 11105}) {
        ASSERT_EQ(gDataMgr->GetUserinfo().lastFubenId, stage);
        plays->Clear();
        ASSERT_NO_FATAL_FAILURE(FightNewestStage());
        ASSERT_NO_FATAL_FAILURE(WatchBattleAndLeave());
        Watch(40);
        ASSERT_NO_FATAL_FAILURE(ExpectOnce(stage));
        ASSERT_NO_FATAL_FAILURE(DismissLevelUp());
        // home, unless the win started the guide's next module, which the player follows
        if (!OverlayShown() && Tappable("btnModule_1")) {
            EXPECT_TRUE(driver.Tap("btnModule_1"));
        }
        Watch(2);
    }
    EXPECT_TRUE(guide->IsShowGuideNow()) << "1-5 cleared starts module 5";
}

// The count itself: a battle whose record is played again from its result shows two plays and
// two results, and stays one battle.
TEST_F(StageBattleOnceTest, ABattlePlayedAgainFromItsResultCountsTwoPlaysAndTwoResults) {
    ASSERT_NO_FATAL_FAILURE(NewAccountAt({{"Last_Fuben_SerialId", 11104}, {"New_User_Guide_Flag", "0|5|1|0"}}));
    plays->Clear();
    ASSERT_NO_FATAL_FAILURE(FightNewestStage());
    // Played again from the result as its panel shows it: the result is counted once the battle
    // ends, while the panel (with the replay button) is still on its way; a replay before it is up
    // would meet the panel coming up over the replayed rounds.
    ASSERT_TRUE(Until([&] {
        engine::Widget* exit = driver.Find("panelTouchExit");
        return exit != nullptr && exit->IsTouchEnabled();
    }, 300, kWalkFrame)) << plays->TimelineText();
    ASSERT_EQ(plays->Battles().size(), 1u) << plays->TimelineText();
    ASSERT_EQ(plays->Battles()[0].results, 1) << plays->TimelineText();
    FightScene* scene = FightSceneOf(gUIMgr->GetCurrentFightScene());
    ASSERT_NE(scene, nullptr);
    auto* layer = dynamic_cast<FightUI*>(scene->GetFightUI());
    ASSERT_NE(layer, nullptr);
    layer->ReplayFight();
    ASSERT_TRUE(Until([&] { return plays->Battles()[0].results == 2; }, 300, kWalkFrame)) << plays->TimelineText();
    EXPECT_EQ(plays->Timeline(), (std::vector<std::string>{"battle 1 starts", "battle 1 plays", "battle 1 result",
                                                           "battle 1 plays", "battle 1 result"}));
    EXPECT_EQ(plays->Battles()[0].plays, 2);
    EXPECT_GT(plays->Battles()[0].halvesPlayed, 0u);
    EXPECT_LE(plays->Battles()[0].halvesPlayed, plays->Battles()[0].halves);
}

}  // namespace
}  // namespace stage_battle_test

// A level-45 player's daily routine in the real main scene over loopback: three sweeps of a
// cleared stage, the world boss by the home page's link with an attack and its reward table, then
// a three-hour expedition finished for diamonds and its rewards taken.
#include <gtest/gtest.h>

#include "../mainhub/mainhub_fixture.h"
#include "engine/ui/scroll_view.h"
#include "game/common/module_registry.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/boss/world_boss_ui.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_saodang.h"
#include "game/ui/copy/copy_sky.h"
#include "game/ui/copy/copy_sky_data.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ctl.h"
#include "support/kept_screens.h"
#include "support/recording_fight_scene.h"
#include "testserver/lib/handlers_dungeon.h"

namespace {


// Walks one player through sweeps, the world boss and an expedition in a single test, with each
// part starting from the screen the previous one left. Taps go through widget paths, and the
// results are read from the screens and from the requests the loopback server recorded. Replies
// arrive while the scene is stepped, so the walk waits for a visible or recorded effect before it
// taps what depends on it. The battle is a recording scene, which ends when the test calls its
// finish.
class DungeonRoutineWalkTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        gConfigReader->Init();
        ModuleRegistry::Release<CopyMainData>();
        ModuleRegistry::Release<SaoDangUI>();
        ModuleRegistry::Release<CopySkyData>();
        ModuleRegistry::Release<CopySkyUI>();
        UserInfo& u = gDataMgr->GetUserinfo();
        u.Init();  // as at login: the record hears the player-information pushes
        // Puts the player's progress past stage 11102, which the walk sweeps as a cleared one.
        u.lastFubenId = 11105;
        // Counted before the general below is inserted, so nine places stay free for cards once it
        // is added.
        u.cardPackageSize = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount()) + 10;
        CardInfoListResp general;
        general.userCardId = 990001;
        general.cardId = 10001;
        general.attack = 12000;
        gDataMgr->GetCardListData().InsertCardData(general);
        gDataMgr->GetTeamListData().SetUserCardId(1, 5, general.userCardId);
        // fight stays null until the game opens a battle scene, so the walk can wait on it to know
        // that the battle has begun.
        test_support::RegisterNewKept<PvEFightScenePort>(gUIMgr->Catalogue(), fight);
        testserver::BindExpedition(servers->game, testserver::DefaultFixtureDir(),
                                   {{1, "idle"}, {2, "started"}, {4, "price"}, {3, "collected"}});
    }
    void TearDown() override {
        // Matters when an assertion stops the walk with the boss screen still open; it is closed
        // before the main scene is taken down.
        gUIMgr->CloseWorldBossUI();
        MainHubTest::TearDown();
    }
    // The default argument is evaluated at the call, so the driver receives the line in the walk
    // rather than this helper's.
    void TapPath(engine::Node* root, const std::string& path, std::source_location at = std::source_location::current()) {
        testing_support::ScreenDriver(root).Tap(path, at);
    }
    std::size_t Received(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    // Looked up afresh on each use, because the screen goes away when the player leaves it and a
    // kept pointer would dangle. Null means no boss screen is open, which the walk checks after
    // Back_Button.
    WorldBossUI* Boss() const {
        auto* ctl = dynamic_cast<WorldBossCtl*>(gUIMgr->Catalogue().Find<WorldBossCtlPort>());
        return ctl != nullptr ? ctl->UI() : nullptr;
    }

    test_support::RecordingFightScene* fight = nullptr;
};

// The server's record runs through the whole walk, so counts such as the second 1310 are totals
// and depend on the order of the parts.
TEST_F(DungeonRoutineWalkTest, SweepWorldBossAndExpedition) {
    Open();
    // the server raises the player to level 45
    servers->game.Push(1106, engine::Value{{"result", true}, {"code", 1000}, {"data", {{"Vip_Level", "45,0"}}}});
    // The first number of "45,0" is the level. The push takes effect only because SetUp called
    // Init on the user record.
    ASSERT_TRUE(StepUntil([] { return gDataMgr->GetUserinfo().level == 45; }));

    // three sweeps of the cleared stage 11102
    gDataMgr->GetUserinfo().energyPoint = 15;
    // Part 1, chapter 1 and section 2 lead to stage 11102.
    gUIMgr->HypeLinkToCopy(engine::Value(1), engine::Value{{"partIndex", 1}, {"chapterIndex", 1}, {"sectionIndex", 2}});
    Step(0.1f);
    Step(0.4f);
    ASSERT_TRUE(gCopyChapterUI().IsIn());
    TapPath(nullptr, "CostPanel/BlackImage/SaoDangButton");
    ASSERT_TRUE(gSaoDangUI().IsOpen());
    engine::Node* sweep = gSaoDangUI().GetLayer();
    // With 15 energy points the button offers three sweeps despite its name, and the request below
    // must carry the same count.
    EXPECT_EQ(testing_support::ScreenDriver(sweep).TextOf("SelectCountPanel/TenButton"), "扫荡3次");
    TapPath(sweep, "SelectCountPanel/TenButton");
    ASSERT_TRUE(StepUntil([] { return gSaoDangUI().IsRevealing(); }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1607).at(0).json, "count"), 3);
    // The results are revealed over time, so the rows are counted only after three seconds.
    StepSeconds(3);
    EXPECT_EQ(testing_support::ScreenDriver(sweep).Get<engine::ListView>("ResultPanel/ListView")->GetItemCount(), 3);
    TapPath(sweep, "ResultPanel/Button");
    EXPECT_FALSE(gSaoDangUI().IsOpen());

    // Home by the bottom bar, then the world boss by the home page's link tab 8, the way another
    // screen's link leads there: the home page's own boss button is hidden and takes no taps.
    Tap(Frame("btnModule_1"));
    Step(0.1f);
    ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    EXPECT_FALSE(Home("btnBoss").IsVisible());
    EXPECT_FALSE(Home("btnBoss").IsTouchEnabled());
    gUIMgr->RequestHypeLinkForModule(engine::Value(1), engine::Value(8), engine::Value());
    Step(0);
    ASSERT_NE(Boss(), nullptr);
    ASSERT_NE(Boss()->GetUILayer()->GetParent(), nullptr) << "the boss screen is on screen";
    // The boss screen asks for 1310 once on opening and again after the battle.
    ASSERT_TRUE(StepUntil([this] { return Received(1310) == 1; }));
    Step(0);
    TapPath(Boss()->GetUILayer(), "Fight_Button");
    TapPath(Boss()->GetUILayer(), "fightPanel/normalFightButton");
    ASSERT_TRUE(StepUntil([this] { return fight != nullptr; }));
    EXPECT_EQ(fight->fightType, FightData::BOSS_FIGHT);
    // Ends the battle as won, and the boss screen has to be there again afterwards.
    fight->finish(true, 0, -1);
    ASSERT_NE(Boss(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return Received(1310) == 2; }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1310)[1].json, "reportID"), 2) << "the reports taken in before";
    TapPath(Boss()->GetUILayer(), "rewardsButton");
    engine::Node* top = gUIMgr->GetUIController()->GetTopLayer();
    // The reward table must be the only thing on the top layer, since the next two paths are
    // looked up from that layer.
    ASSERT_EQ(top->GetChildrenCount(), 1u);
    EXPECT_EQ(testing_support::ScreenDriver(top).TextOf("Label_35"), "达到积分即可获得奖励，积分每周清零");
    TapPath(top, "btnOk");
    Step(0);
    TapPath(Boss()->GetUILayer(), "Back_Button");
    EXPECT_EQ(Boss(), nullptr);

    // a three-hour expedition, finished at once for 50 diamonds
    Step(0.1f);
    Tap(Home("btnExpedition"));
    // Both conditions are needed: the page must be built before its root is used, and the model
    // must have its normal areas for an expedition to be chosen.
    ASSERT_TRUE(StepUntil([] { return gCopySkyUI().IsBuilt() && gCopySkyData().normalIndexs.has_value(); }));
    Step(0);
    engine::Widget* sky = gCopySkyUI().GetRoot();
    TapPath(sky, "panelBtnsStatus_1/btnChooseTime");
    TapPath(sky, "panelChooseTime/btnTime_1");
    TapPath(sky, "panelBtnsStatus_1/btnXunbao");
    ASSERT_TRUE(StepUntil([] { return gCopySkyUI().Status() == CopySkyUI::Searching; }));
    // The last 1609 is the start; the state request made on opening the page uses the same id and
    // comes before it.
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1609).back().json["args"], "setTimeNum"), 180);
    TapPath(sky, "panelBtnsStatus_2/btnFinishNow");
    // The dialog appears only once the price reply is in, so a tap on its button straight after
    // btnFinishNow would come too early.
    ASSERT_TRUE(StepUntil([sky] {
        engine::Widget* dialog = testing_support::ScreenDriver(sky).Find("panelQuickCom");
        return dialog != nullptr && dialog->IsVisible();
    }));
    EXPECT_EQ(testing_support::ScreenDriver(sky).TextOf("panelQuickCom/lblQuickCom_2"), "50立即完成寻宝?");
    TapPath(sky, "panelQuickCom/btnOK");
    ASSERT_TRUE(StepUntil([] { return gCopySkyUI().Status() == CopySkyUI::Finish; }));
    TapPath(sky, "panelReward/btnOK");
    // The duration was chosen in this visit, so the page returns to NormalChooseT rather than
    // Normal and could start again at once with three hours.
    EXPECT_EQ(gCopySkyUI().Status(), CopySkyUI::NormalChooseT) << "the chosen duration stays";
    EXPECT_EQ(testing_support::ScreenDriver(sky).TextOf("panelBtnsStatus_1/btnChooseTime"), "3小时");
}

}  // namespace

// A player signs in, opens the item bag from the bar, uses three potions that fill the BP,
// exchanges pieces for their card, then wins the first stage, which raises the level, and sees
// the level-up popup come with the battle's result.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_mainly.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/loading.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/props/props_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "testserver/lib/handlers_dungeon.h"

namespace {

using testing_support::ScreenDriver;

class PropsWalkTest : public login_test::LoginCtlTest {
protected:
    void SetUp() override {
        LoginCtlTest::SetUp();
        gDataMgr->Init();  // as the game start does
        gConfigReader->Init();
        ModuleRegistry::Release<CopyMainData>();
    }
    void TearDown() override {
        FightUI::SetDefaultPlaySpeed(1);
        gTaskNetData().Destroy();
        LoginCtlTest::TearDown();
    }
    void TapWidget(engine::Widget* w, std::source_location at = std::source_location::current()) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->IsVisible());
        driver.Tap(*w, at);
    }
    static PropsUI& View() { return *dynamic_cast<PropsCtl*>(gUIMgr->Catalogue().Find<PropModulePort>())->GetPropsUI(); }
    engine::Widget* Row(std::int64_t itemId) const {
        for (const auto& row : View().List()->GetItems())
            if (row->GetTag() == itemId) return row.Get();
        return nullptr;
    }
    // The level-up popup's root once it is on the top layer.
    static engine::Widget* LevelUpShown() {
        for (const auto& child : gUICtl->GetTopLayer()->GetChildren()) {
            auto* group = dynamic_cast<engine::TouchGroup*>(child.Get());
            if (group == nullptr) continue;
            for (engine::Widget* root : group->GetRoots())
                if (root->GetChildByName("panelUpgrade") != nullptr) return root;
        }
        return nullptr;
    }
    // Taps a control of the bag and waits until its item use has been answered.
    void Use(const char* path) {
        const std::size_t before = servers->game.ReceivedWith(1702).size();
        TapWidget(ScreenDriver(View().GetRootPanel()).Find(path));
        ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1702).size() > before; }));
        ASSERT_TRUE(StepUntil([] { return gNet->nCurrentRequestId == 0; }));
        Step(0);
    }
};

TEST_F(PropsWalkTest, UseAPackExchangePiecesAndSeeTheLevelRiseAfterAStage) {
    gTaskNetData().Init();
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    ConfirmNotices();
    auto* scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
    ASSERT_NE(scene, nullptr);
    Step(1.1f);
    // The home page offers a done task at once: the player closes the offer first.
    if (auto* popup = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>()); popup != nullptr && popup->IsOpen()) {
        TapWidget(engine::FindWidget<engine::Widget>(*popup->Root(), "btnReturn", "AutoTask.json"));
        Step(0);
    }
    if (BoxShown()) AnswerBox();
    Step(0.2f);
    PropListData& items = gDataMgr->GetPropListdata();
    ASSERT_EQ(items.GetPropCountById(91001), 3) << "the login's item list";

    // The bag from the bar: the pack of three offers to use all three.
    TapWidget(engine::FindWidget<engine::Widget>(*scene->GetRoot(), "btnModule_4", "RootFrameUI.json"));
    Step(0);
    ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_PROP);
    TapWidget(Row(91001));
    Step(0);
    ScreenDriver bag(View().GetRootPanel());
    ASSERT_EQ(bag.TextOf("panelTipMain/btnOnce"), "使用3件");
    const std::int64_t bp = gDataMgr->GetUserinfo().physicalPoint;
    ASSERT_LT(bp, gDataMgr->GetUserinfo().physicalMaxPoint);
    Use("panelTipMain/btnOnce");
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1702).back().json, "Item_Count"), 3);
    EXPECT_EQ(items.GetPropCountById(91001), 0);
    EXPECT_EQ(Row(91001), nullptr) << "all used: the row is gone";
    // three energy potions of ten BP each fill the BP up to its limit; a potion lists no goods
    EXPECT_EQ(gDataMgr->GetUserinfo().physicalPoint, std::min<std::int64_t>(bp + 30, gDataMgr->GetUserinfo().physicalMaxPoint));
    EXPECT_FALSE(View().IsRewardListOpen());

    // Pieces: 32 of them make the card.
    TapWidget(bag.Find("btnTabPieces"));
    Step(0);
    const std::size_t cards = gDataMgr->GetCardListData().GetCardCount();
    TapWidget(Row(80053));
    Step(0);
    Use("ExchangePanel/ExchangeButton");
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1702).back().json, "Item_Count"), 30);
    EXPECT_EQ(items.GetPropCountById(80053), 2);
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardCount(), cards + 1) << "the card came with its push";
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), "道具使用成功");
    AnswerBox();
    Step(0.2f);

    // The first stage, won, raises the level: the popup shows with the result.
    testserver::BindMainStoryFight(servers->game, testserver::DefaultFixtureDir(), 19);
    UserInfo& user = gDataMgr->GetUserinfo();
    ASSERT_EQ(user.level, 18);
    user.vip = 3;
    FightUI::SetDefaultPlaySpeed(4);
    TapWidget(engine::FindWidget<engine::Widget>(*scene->GetRoot(), "btnModule_2", "RootFrameUI.json"));
    ASSERT_TRUE(StepTimeUntil([&] { return scene->CurrentModule() == UIDef::UI_ID_COPY_COMMON; }, 2000));
    Step(0.1f);
    TapWidget(gCopyMainlyUI().PartRegion(1));
    ASSERT_TRUE(StepTimeUntil([] { return gCopyChapterUI().IsIn(); }, 1000));
    Step(0.4f);
    TapWidget(gCopyChapterUI().PageStageNode(1, 1));
    driver.Tap("CostPanel/BlackImage/SureFightButton");
    ASSERT_TRUE(StepTimeUntil([] { return gUIMgr->GetCurrentFightScene() != nullptr; }, 3000));
    EXPECT_EQ(user.level, 19) << "the level push came with the fight";
    EXPECT_TRUE(gUIMgr->HaveNewLevel());
    FightScene* battle = FightSceneOf(gUIMgr->GetCurrentFightScene());
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(StepTimeUntil([&] { return battle->nCurrentFightStage == FIGHT_STAGE_FINISH; }, 120000));
    ASSERT_TRUE(StepTimeUntil([this] {
        engine::Widget* result = driver.Find("panelFightResult");
        return result != nullptr && result->IsVisible();
    }, 3000));
    Step(0.5f);
    ASSERT_NE(LevelUpShown(), nullptr) << "the level-up popup shows over the result";
    EXPECT_EQ(ScreenDriver(LevelUpShown()).TextOf("lblTitleLevel"), "19");
}

}  // namespace

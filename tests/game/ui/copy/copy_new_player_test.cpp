// A new player's first stage, played from the home page against the loopback test servers:
// the dungeon button, part 1, chapter 1, stage 1, the fight, the real battle watched to its
// result at the fastest speed, the rewards, and stage 2 open afterwards.
#include <gtest/gtest.h>

#include "engine/ui/page_view.h"
#include "game/common/module_registry.h"
#include "game/data/reader/config_reader.h"
#include "game/data/data_manager.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/scene/fight/fight_scene.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_main_data.h"
#include "game/ui/copy/copy_mainly.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/loading.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

class CopyNewPlayerTest : public login_test::LoginCtlTest {
protected:
    void SetUp() override {
        LoginCtlTest::SetUp();
        // As the game's start does for the player record: its pushes reach it.
        gDataMgr->GetUserinfo().Init();
        gConfigReader->Init();
        ModuleRegistry::Release<CopyMainData>();
    }
    void TearDown() override {
        FightUI::SetDefaultPlaySpeed(1);
        LoginCtlTest::TearDown();
    }
    // The last lines of the log, for a step that did not come.
    std::string Recent() const {
        std::string out;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
        return out;
    }
    void TapWidget(engine::Widget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->IsVisible());
        driver.Tap(*w);
    }
};

TEST_F(CopyNewPlayerTest, FromTheHomePageThroughTheFirstStageToTheSecond) {
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    ConfirmNotices();
    auto* mainScene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
    ASSERT_NE(mainScene, nullptr);
    UserInfo& user = gDataMgr->GetUserinfo();
    ASSERT_EQ(gCopyMainData().GetLastCopyInfo().fubenId, 11101) << "a new player's record holds no progress";
    const std::int64_t energyBefore = user.energyPoint;
    Step(0.2f);

    // The dungeon button of the bar opens the part map.
    TapWidget(engine::FindWidget<engine::Widget>(*mainScene->GetRoot(), "btnModule_2", "RootFrameUI.json"));
    ASSERT_TRUE(StepTimeUntil([&] { return mainScene->CurrentModule() == UIDef::UI_ID_COPY_COMMON; }, 2000)) << Recent();
    Step(0.1f);
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY);
    EXPECT_TRUE(gCopyMainlyUI().PartRegion(1)->IsVisible());
    EXPECT_FALSE(gCopyMainlyUI().PartRegion(2)->IsVisible());

    // Part 1: chapter 1's page with only its first stage.
    TapWidget(gCopyMainlyUI().PartRegion(1));
    ASSERT_TRUE(StepTimeUntil([] { return gCopyChapterUI().IsIn(); }, 1000));
    Step(0.4f);
    CopyChapterUI& view = gCopyChapterUI();
    ASSERT_EQ(view.PageCount(), 1);
    EXPECT_TRUE(view.PageStageNode(1, 1)->IsVisible());
    EXPECT_FALSE(view.PageStageNode(1, 2)->IsVisible());

    // Stage 1: the cost window of the newest stage.
    TapWidget(view.PageStageNode(1, 1));
    ASSERT_TRUE(view.CostPanel()->IsVisible());
    const std::int64_t cost = engine::GetInt(*gCopyMainly->Get(engine::Value(11101)), "energyConsume1", -1);
    EXPECT_EQ(driver.TextOf("CostPanel/BlackImage/Image3/ApLabel"), std::to_string(cost));
    EXPECT_FALSE(driver.Find("CostPanel/BlackImage/SaoDangButton")->IsTouchEnabled());
    ASSERT_LE(cost, energyBefore);

    user.vip = 3;
    FightUI::SetDefaultPlaySpeed(4);

    // Fight: the request goes out, the server moves the progress on and the battle starts.
    driver.Tap("CostPanel/BlackImage/SureFightButton");
    ASSERT_TRUE(StepTimeUntil([] { return gUIMgr->GetCurrentFightScene() != nullptr; }, 3000));
    ASSERT_EQ(servers->game.ReceivedWith(1604).size(), 1u);
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1604)[0].json, "Fuben_Id"), 11101);
    EXPECT_EQ(user.lastFubenId, 11102) << "the server's progress push came with the fight";
    FightScene* battle = FightSceneOf(gUIMgr->GetCurrentFightScene());
    ASSERT_NE(battle, nullptr);

    // Watched at the fastest speed, the one the player chose before (VIP 3 opens it).
    ASSERT_TRUE(StepTimeUntil([] {
        Loading* loading = gUIMgr->GetSharedLoading();
        return loading == nullptr || loading->GetUILayer() == nullptr || loading->GetUILayer()->GetParent() == nullptr;
    }, 10000));
    EXPECT_FLOAT_EQ(battle->nPlaySpeed, 3.2f);
    ASSERT_TRUE(StepTimeUntil([&] { return battle->nCurrentFightStage == FIGHT_STAGE_FINISH; }, 120000))
        << "the battle reaches its result";
    Step(0.5f);
    ASSERT_TRUE(driver.IsVisible("panelFightResult"));

    // The rewards the result panel lists first: the stage's pass rewards from the reply.
    const std::vector<RewardItem>& rewards = view.GetFightRewardData();
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0].rewardId, 101) << "coins are item 100 + their currency id";
    const engine::Value* row = gCopyRewardReader->Get(engine::Value(11101));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rewards[0].rewardCount, engine::AsInt(row->at("moneyReward1")[1]).value_or(-1))
        << "the gold the reward table grants, which the push adds to the money bar";
    driver.Tap("panelFightResult/btnResultOk");
    Step(0.1f);

    // The stage's story after the fight: the player skips it once its curtain is up.
    ASSERT_TRUE(StepTimeUntil([&] {
        engine::Widget* skip = driver.Find("btnSkip");
        return skip != nullptr && skip->IsVisible() && skip->IsTouchEnabled();
    }, 3000)) << Recent();
    driver.Tap("btnSkip");
    ASSERT_TRUE(StepTimeUntil([&] { return !view.IsFight(); }, 3000)) << Recent();
    Step(0.1f);

    // Back on the chapter page: stage 2 open and joined to stage 1.
    ASSERT_TRUE(view.IsIn());
    EXPECT_TRUE(view.PageStageNode(1, 2)->IsVisible());
    EXPECT_FALSE(view.PageStageNode(1, 3)->IsVisible());
    EXPECT_NE(view.PageMap(1)->GetChildByName("line1"), nullptr);
    EXPECT_FALSE(view.IsFight());
    ASSERT_NE(view.Arrow(1), nullptr);
    // The arrow marks the newest stage except while the beginner guide leads the way.
    EXPECT_EQ(view.Arrow(1)->IsVisible(), !gUIMgr->IsShowNewUserGuide() && !user.isNewerFlag);
    EXPECT_EQ(mainScene->CurrentModule(), UIDef::UI_ID_COPY_COMMON);

    TapWidget(view.PageStageNode(1, 2));
    EXPECT_EQ(gCopyMainData().GetCurCopyInfo().fubenId, 11102);
    EXPECT_TRUE(view.CostPanel()->IsVisible()) << "the second stage can be fought next";
    EXPECT_FALSE(driver.Find("CostPanel/BlackImage/SaoDangButton")->IsTouchEnabled()) << "it is the newest now";
}

}  // namespace

// The battle scene base: loading, the field, the stages, speed, skip, the result hand-over, leaving
// and tearing down.
#include <algorithm>
#include <set>

#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/common/global_const.h"
#include "game/ui/loading.h"
#include "game/scene/fight/fight_harness.h"

namespace fight_test {
namespace {

// The base as a versus-style scene uses it: it starts idle and waits for the start.
class IdleScene : public FightScene {
public:
    void Init(const FightData& r, FightExitCallback cb, std::shared_ptr<FightDelegate> d, int skip) override {
        nCurrentFightStage = FIGHT_STAGE_IDLE;
        tPreFightBattleData = r.tPreFightData;
        tFightRoundData = r.tFightRoundData;
        tFightResultData = r.tFightResultData;
        tTeamData = r.tFightTeamData;
        // A versus scene sets its teams up from the two pre-fight entries.
        for (const auto& e : tPreFightBattleData) {
            const engine::Value& v = e.isOwn() ? e.ownPositionData : e.enemyPositionData;
            TeamConfig& t = e.isOwn() ? tTeamConfig.ownTeam : tTeamConfig.enemyTeam;
            t.attackValue = engine::GetInt(v, "attackBaseValue", 0);
            t.defenceValue = engine::GetInt(v, "defenceBaseValue", 0);
            t.attackAddtionValue = engine::GetInt(v, "attackAddtionValue", 0);
            t.defenceAddtionValue = engine::GetInt(v, "defenceAddtionValue", 0);
        }
        FightScene::Init(r, std::move(cb), std::move(d), skip);
    }
    void RoundStart(std::size_t index, std::int64_t round) override {
        startedRounds.push_back({index, round});
        ShowFightResult();
    }
    using FightScene::PlayHurtSound;
    std::vector<std::pair<std::size_t, std::int64_t>> startedRounds;
};

class FightSceneTest : public FightHarness {
protected:
    IdleScene& Idle() { return static_cast<IdleScene&>(*scene); }
    void EnterIdle(const FightData& record) { Enter<IdleScene>(record); }
};

TEST_F(FightSceneTest, BaseArmatureListHasTwentyFiveEntriesOfWhichTwentyFourDiffer) {
    auto base = engine::MakeRef<IdleScene>();
    auto list = base->PreLoadArmatureRes();
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 24u);
    EXPECT_EQ(list.front(), "res/effects/battle_begin_tips/battle_begin_tips.ExportJson");
    auto unique = FightScene::UniqueElement(list);
    ASSERT_EQ(unique.size(), 24u);
    EXPECT_EQ(unique[12], "res/effects/skillname_glow/skillname_glow.ExportJson");
    EXPECT_EQ(unique[13], "res/effects/gongji_huoyan/gongji_huoyan.ExportJson") << "the first place is kept";
    EXPECT_EQ(unique[14], "res/effects/baoqi/baoqi.ExportJson");
}

TEST_F(FightSceneTest, MonsterSceneListsEachArmatureOnceAndReleasesThemAtTearDown) {
    Enter(MainStoryRecord());
    auto list = Pve().PreLoadArmatureRes();
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
    EXPECT_NE(std::find(list.begin(), list.end(), "res/effects/hit1115/hit1115.ExportJson"), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), "res/effects/model_skills/effect1030/effect1030.ExportJson"), list.end());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    EXPECT_TRUE(engine::ArmatureCache::Instance().IsLoaded("res/effects/baoqi/baoqi.ExportJson"));
    Leave();
    for (const auto& file : list) EXPECT_FALSE(engine::ArmatureCache::Instance().IsLoaded(file)) << file;
}

TEST_F(FightSceneTest, FieldIsBuiltAfterLoadingWithTheBackgroundGivenAfterInit) {
    Enter(MainStoryRecord(), "battle_scene_bg_forest");
    EXPECT_FALSE(Loaded()) << "Init returns before anything has loaded";
    EXPECT_NE(gUIMgr->GetSharedLoading()->GetUILayer()->GetParent(), nullptr) << "behind the loading screen";
    engine::Node* root = scene->GetRootNode();
    const auto size = gDeviceLogicResolutionSize;
    EXPECT_EQ(root->GetChildByTag(10005)->GetPosition(), (engine::Vec2{0.25f * size.width, 0.5f * size.height}));
    EXPECT_EQ(root->GetChildByTag(10006)->GetPosition(), (engine::Vec2{0.75f * size.width, 0.5f * size.height}));
    EXPECT_EQ(root->GetChildByTag(10012)->GetPosition(), (engine::Vec2{0.5f * size.width, 0.5f * size.height}));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(scene->GetFighterNode(true, i)->GetParent(), root) << "own " << i << " lifted to the root";
        EXPECT_EQ(scene->GetFighterNode(false, i)->GetParent(), root) << "enemy " << i;
    }
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    EXPECT_EQ(gUIMgr->GetSharedLoading()->GetUILayer()->GetParent(), nullptr) << "the loading screen took itself off";
    auto* bg = dynamic_cast<engine::Sprite*>(root->GetChildByTag(10000)->GetChildren().at(0).Get());
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetImageName(), "res/maps/battle_scene_bg_forest.pvr.ccz");
    EXPECT_TRUE(root->GetChildByTag(10103)->GetChildren().empty()) << "no foreground for another background";
    EXPECT_EQ(root->GetChildByTag(10101)->GetPosition().x, 0.5f * size.width);
    EXPECT_EQ(skills->inits, 1);
}

TEST_F(FightSceneTest, PreparationComesTwoFramesAfterTheLayerIsMade) {
    EnterIdle(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    EXPECT_EQ(layer->Count("PortraitEnterScene"), 0u);
    Step();
    EXPECT_EQ(layer->Count("PortraitEnterScene"), 0u) << "the layer sets its widgets up first";
    Step();
    EXPECT_EQ(layer->Count("PortraitEnterScene:5"), 1u) << "preparation comes on the second frame";
}

TEST_F(FightSceneTest, SkipBeforeTheStartPassesFightAndHandsTheResultOverOnce) {
    EnterIdle(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowFightStartButton") == 1; }, 5));
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_IDLE);
    scene->SkipFight();
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_FINISH);
    EXPECT_EQ(layer->results, 1);
    EXPECT_TRUE(layer->resultImmediately);
    scene->ShowFightResult();
    scene->SkipFight();
    EXPECT_EQ(layer->results, 1) << "the result is handed over once per battle";
    EXPECT_EQ(scene->GetFighterNode(true, 1)->GetParent(), nullptr) << "the models left the field";
}

TEST_F(FightSceneTest, StartPlaysBothPreFightSidesThenStartsRoundOneWhenThePortraitsLeave) {
    EnterIdle(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowFightStartButton") == 1; }, 5));
    scene->FightStart();
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_PREFIGHT);
    ASSERT_TRUE(RunUntil([&] { return !Idle().startedRounds.empty(); }, 30));
    EXPECT_EQ(Idle().startedRounds.front(), (std::pair<std::size_t, std::int64_t>{1, -1}));
    EXPECT_EQ(layer->Count("ShowUnionSkill:own"), 1u);
    EXPECT_EQ(layer->Count("ShowUnionSkill:enemy"), 1u);
    EXPECT_EQ(layer->Count("PortraitExitScene"), 1u);
    EXPECT_EQ(layer->pending, 0);
}

TEST_F(FightSceneTest, DuringTheEnemyAdditionsTheOwnSideShowsItsSums) {
    RecordBuilder b;
    b.ownAttack = 500;
    b.ownDefence = 1000;
    b.ownDefenceUp = 90;
    b.enemyAttackUp = 40;
    b.enemyPreFightSkills = {{1, 10010}};
    b.rounds = {{RecordBuilder::H(1, 10), RecordBuilder::H(1, 10)}};
    EnterIdle(b.Record());
    ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowFightStartButton") == 1; }, 5));
    scene->FightStart();
    ASSERT_TRUE(RunUntil([&] { return !Idle().startedRounds.empty(); }, 30));
    ASSERT_EQ(layer->Count("ShowAddtionEffect:enemy"), 1u);
    EXPECT_EQ(layer->Count("ShowAddtionEffect:own"), 0u) << "the own half had no skill cards";
    const PosEffectCfg& v = layer->effects.back();
    EXPECT_EQ(v.ownEffect.currentAttackValue, 500);
    EXPECT_EQ(v.ownEffect.currentDefenceValue, 1090);
    EXPECT_EQ(v.ownEffect.addtionDefenceValue, 0);
    EXPECT_EQ(v.enemyEffect.currentAttackValue, 300) << "the enemy's values before its additions";
    EXPECT_EQ(v.enemyEffect.addtionAttackValue, 40);
}

TEST_F(FightSceneTest, SkipWhileTheStartFadePlaysNeverStartsThePreFightPhase) {
    EnterIdle(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowFightStartButton") == 1; }, 5));
    scene->FightStart();
    Step();
    scene->SkipFight();
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(layer->Count("ShowUnionSkill"), 0u);
    EXPECT_EQ(layer->results, 1);
}

TEST_F(FightSceneTest, SkipWhileThePortraitsLeaveKeepsTheStageFinishedAndTheResultSingle) {
    EnterIdle(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowFightStartButton") == 1; }, 5));
    scene->FightStart();
    ASSERT_TRUE(RunUntil([&] { return layer->Count("PortraitExitScene") == 1; }, 30));
    scene->SkipFight();
    ASSERT_TRUE(RunUntil([&] { return layer->pending == 0; }, 5));
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_FINISH);
    EXPECT_EQ(Idle().startedRounds.size(), 1u) << "round half 1 starts and finds the skip";
    EXPECT_EQ(layer->results, 1);
}

TEST_F(FightSceneTest, ExitWithoutAnArgumentCallsBackWithMinusOneAndTearsTheSceneDown) {
    Enter(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return layer->results == 1; }));
    scene->ExitFight();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_TRUE(exits[0].isOwnWin);
    EXPECT_EQ(exits[0].monsterHp, 0);
    EXPECT_EQ(exits[0].openUIId, -1);
    EXPECT_TRUE(scene->IsDestroyed());
    EXPECT_FALSE(layer->alive) << "the layer is forgotten";
    EXPECT_EQ(skills->destroys, 1);
    const auto traced = layer->trace.size();
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(layer->trace.size(), traced) << "nothing of the battle runs after the tear-down";
    scene->ExitFight(4);
    EXPECT_EQ(exits.size(), 1u) << "the callback is forgotten with the scene";
}

TEST_F(FightSceneTest, LeavingBeforePreparationLeavesNothingScheduled) {
    EnterIdle(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    Leave();
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(layer->Count("PortraitEnterScene"), 0u) << "the two-frame wait went with the scene";
}

TEST_F(FightSceneTest, LeavingWhileLoadingStopsTheBattleBeforeItIsBuilt) {
    Enter(MainStoryRecord());
    Step();
    Leave();
    RunUntil([] { return false; }, 3);
    EXPECT_FALSE(layer->alive);
    EXPECT_TRUE(layer->trace.empty());
}

TEST_F(FightSceneTest, WithoutAnInBattleLayerTheBattleSaysSoAndCanStillBeLeft) {
    SetFightLayerMaker(nullptr);
    engine::LogCapture log;
    Enter(MainStoryRecord());
    RunUntil([] { return false; }, 3);
    EXPECT_TRUE(log.Contains("FightUI is not installed"));
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_FIGHT);
    Leave();
    EXPECT_TRUE(scene->IsDestroyed());
}

TEST_F(FightSceneTest, AKeptSpeedRunsTheSceneButNotTheSkillsUntilTheSpeedChanges) {
    layer->playSpeed = 2;
    Enter(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    EXPECT_EQ(scene->nPlaySpeed, 2);
    EXPECT_EQ(skills->speed, 1) << "the skill player keeps its own speed";
    ASSERT_TRUE(RunUntil([&] { return !skills->played.empty(); }));
    EXPECT_EQ(skills->speeds.front(), 1);
    scene->SetPlaySpeed(3.2f);
    EXPECT_EQ(skills->speed, 3.2f);
    auto* model = dynamic_cast<engine::SkeletonAnimation*>(scene->GetFighterNode(true, 1)->GetChildByTag(11));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->State().GetTimeScale(), 3.2f);
}

TEST_F(FightSceneTest, HurtCryOfAnEvenIndexIsTheEnemyAtHalfThePosition) {
    RecordBuilder b;
    b.own = {{2, 10011}};  // 10011: a man
    b.monsters = {{2, 101001}, {5, 101003}};
    b.rounds = {{RecordBuilder::H(2, 10), RecordBuilder::H(2, 10)}};
    EnterIdle(b.Record());
    Idle().PlayHurtSound(3);
    EXPECT_TRUE(Played("hurt_male.mp3"));
    const auto before = audio->Calls().size();
    Idle().PlayHurtSound(4);  // the base reads the enemy team's card id: a monster id has no card row
    EXPECT_EQ(audio->Calls().size(), before + 1);
    EXPECT_FALSE(Played("monster_hurt.mp3"));
}

}  // namespace
}  // namespace fight_test

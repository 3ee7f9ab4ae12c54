// The versus battle: set-up and field, backgrounds, the five duels with judgment and showdown,
// skip, speed, and the battle report, up to a shipped record played to its result and report.
#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/fight_harness.h"
#include "game/scene/fight/pvp_fight_scene.h"

namespace fight_test {
namespace {

// The versus battle waits for a tap, so a test that plays it calls EnterPvp, then Start, then
// PlayToResult. A test that needs just the field waits for Loaded instead, and the report tests
// need neither.
class PvpFightTest : public FightHarness {
protected:
    // Reads the shipped reply anew on each call, so a test may change its record without touching
    // another's. The `true` has it parsed as a versus battle, where the monster battles pass
    // false.
    static FightData Versus(int type = FightData::ARENA_FIGHT, const char* file = "versus") {
        FightData record;
        record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), file), true, type);
        return record;
    }
    // Valid for a scene entered through EnterPvp; the static_cast does not check the type.
    PVPFightScene& Pvp() { return static_cast<PVPFightScene&>(*scene); }
    void EnterPvp(const FightData& record, std::optional<std::string> bg = std::nullopt) {
        Enter<PVPFightScene>(record, std::move(bg));
    }
    // Loads, waits for the start control and taps it.
    void Start() {
        // A failed ASSERT in a helper leaves the helper alone, so the test goes on and is likely
        // to fail again at its next wait. The count also takes entries left from an earlier
        // battle, which would let the tap come too soon; loops that call Start therefore clear the
        // trace first.
        ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowFightStartButton") == 1; }, 10));
        scene->FightStart();
    }
    bool PlayToResult(float seconds = 300) {
        return RunUntil([&] { return layer->results > 0; }, seconds);
    }
    std::string Background() const {
        // Takes the first child of the holder, so callers wait for Loaded first, when the
        // background is in place. The result is an empty string if that child is not a sprite.
        auto* holder = scene->GetRootNode()->GetChildByTag(10000);
        auto* bg = dynamic_cast<engine::Sprite*>(holder->GetChildren().at(0).Get());
        return bg ? bg->GetImageName() : std::string();
    }
    std::size_t Sounds(std::string_view sound) const {
        return static_cast<std::size_t>(std::count_if(audio->Calls().begin(), audio->Calls().end(), [&](const auto& c) {
            return c.find(sound) != std::string::npos;
        }));
    }
};

TEST_F(PvpFightTest, SetUpTakesTeamsAndTotalsFromThePreFightEntriesAndStartsIdle) {
    FightData record = Versus();
    record.enemyName = "对手丙";
    record.enemyLevel = 31;
    EnterPvp(record);
    const FightTeamConfig& t = scene->tTeamConfig;
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_IDLE);
    EXPECT_EQ(t.enemyName, "对手丙");
    EXPECT_EQ(t.enemyLevel, 31);
    EXPECT_EQ(t.ownTeam.attackValue, 3260);
    EXPECT_EQ(t.ownTeam.defenceValue, 2460);
    EXPECT_EQ(t.ownTeam.attackAddtionValue, 120);
    EXPECT_EQ(t.ownTeam.defenceAddtionValue, 80);
    EXPECT_EQ(t.enemyTeam.attackValue, 4150);
    EXPECT_EQ(t.enemyTeam.defenceAddtionValue, 90);
    EXPECT_EQ(t.ownTeam.maxHp, 0) << "versus battles have no hit points";
    EXPECT_EQ(t.ownTeam.ResConfig.count(4), 0u) << "an empty position has no rows";
    EXPECT_EQ(t.ownTeam.modelConfig.count(4), 0u);
    EXPECT_EQ(t.enemyTeam.ResConfig.at(4)["cardName"], "贞德");
}

TEST_F(PvpFightTest, ResourceListsLoadSharedSkillEffectsOnceAndEveryOccupiedPositionsModel) {
    EnterPvp(Versus());
    auto& pvp = Pvp();
    const auto armatures = pvp.PreLoadArmatureRes();
    auto count = [&](const std::string& part) {
        return std::count_if(armatures.begin(), armatures.end(),
                             [&](const std::string& a) { return a.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("/model_skills/effect1030/effect1030.ExportJson"), 1) << "shared by several models";
    EXPECT_EQ(count("/model_skills/effect1201/effect1201.ExportJson"), 1);
    EXPECT_EQ(count("/model_skills/0/"), 0) << "a model without a skill file adds none";
    EXPECT_EQ(count("/tangkai/tangkai.ExportJson"), 1);
    EXPECT_EQ(count("/fade1116_parti/"), 1);
    EXPECT_EQ(count("/warvs1120/"), 1);
    EXPECT_EQ(count("/skillname_glow/"), 1);
    // Effects are listed without repeats, models with them. The order goes by position, own before
    // enemy. Own position 4 is empty, so the enemy's 10051 follows the enemy's 10011 of position 3
    // directly, and ten places give nine entries.
    std::vector<std::int64_t> ossels;
    for (const auto& row : pvp.PreLoadOssels()) ossels.push_back(row.at("id").get<std::int64_t>());
    const std::vector<std::int64_t> expected{10011, 10031, 10021, 10041, 10011, 10011, 10051, 10081, 10021};
    EXPECT_EQ(ossels, expected) << "own 1, enemy 1, own 2, ...; a model used three times is listed three times";
    EXPECT_EQ(pvp.PreLoadTexturePlists(), std::vector<std::string>{gImagesPath + "/fight_common.plist"});
}

TEST_F(PvpFightTest, FightersStandEightyApartFromTheCentreAndEachPositionHasItsOwnModel) {
    EnterPvp(Versus());
    // Read before loading ends, so that the check at position 4 can tell that loading has left
    // this place alone.
    const engine::Vec2 emptyHome = scene->GetFighterNode(true, 4)->GetPosition();
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    // Position i stands 50 + 80 * i from the middle at 480: 130 away for position 1, which gives
    // 350 and 610, and 450 away for position 5, which gives 30 and 930.
    const float ownX[] = {350, 270, 190, 110, 30};
    const float enemyX[] = {610, 690, 770, 850, 930};
    std::vector<engine::Node*> models;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        engine::Node* enemy = scene->GetFighterNode(false, i);
        EXPECT_FLOAT_EQ(enemy->GetPosition().x, enemyX[i - 1]);
        EXPECT_FLOAT_EQ(enemy->GetPosition().y, 320);
        EXPECT_EQ(enemy->GetLocalZOrder(), FightScene::MODEL_IDLE_ZORDER);
        ASSERT_NE(enemy->GetChildByTag(11), nullptr);
        EXPECT_FLOAT_EQ(enemy->GetChildByTag(11)->GetScaleX(), -0.6f);
        EXPECT_FLOAT_EQ(enemy->GetChildByTag(11)->GetScaleY(), 0.6f);
        const auto& enemyFigure = dynamic_cast<engine::SkeletonAnimation*>(enemy->GetChildByTag(11))->GetStandInFigure();
        ASSERT_TRUE(enemyFigure.has_value());
        EXPECT_FALSE(enemyFigure->ownSide);
        EXPECT_FALSE(enemyFigure->name.empty());
        models.push_back(enemy->GetChildByTag(11));
        engine::Node* own = scene->GetFighterNode(true, i);
        if (i == 4) {
            EXPECT_EQ(own->GetChildByTag(11), nullptr);
            EXPECT_EQ(own->GetPosition(), emptyHome) << "an empty position keeps its layout place";
            continue;
        }
        EXPECT_FLOAT_EQ(own->GetPosition().x, ownX[i - 1]);
        ASSERT_NE(own->GetChildByTag(11), nullptr);
        EXPECT_FLOAT_EQ(own->GetChildByTag(11)->GetScaleX(), 0.6f);
        ASSERT_TRUE(dynamic_cast<engine::SkeletonAnimation*>(own->GetChildByTag(11))->GetStandInFigure().has_value());
        EXPECT_TRUE(dynamic_cast<engine::SkeletonAnimation*>(own->GetChildByTag(11))->GetStandInFigure()->ownSide);
        models.push_back(own->GetChildByTag(11));
    }
    std::sort(models.begin(), models.end());
    // std::unique finds equal neighbours, hence the sort before it. If it returns the end, the
    // nine pointers all differ.
    EXPECT_EQ(std::unique(models.begin(), models.end()), models.end()) << "no model is shared";
}

TEST_F(PvpFightTest, BackgroundFollowsTheIdTheTowerAndTheArena) {
    struct Case {
        const char* name;
        int type;
        std::optional<std::string> id;
        const char* image;
    };
    // An id given by the caller wins over the kind of fight, as the last case shows. Without one
    // the tower has a picture of its own, while arena and replay share another.
    const Case cases[] = {
        {"tower", FightData::TOWER_FIGHT, std::nullopt, "battle_scene_bg_tower_bg.pvr.ccz"},
        {"arena", FightData::ARENA_FIGHT, std::nullopt, "battle_scene_bg_pvp.pvr.ccz"},
        {"replay", FightData::ARENA_REPLAY, std::nullopt, "battle_scene_bg_pvp.pvr.ccz"},
        {"demo", FightData::DEMO_FIGHT, "fight_boss", "fight_boss.pvr.ccz"},
        {"towerWithId", FightData::TOWER_FIGHT, "battle_scene_bg_forest", "battle_scene_bg_forest.pvr.ccz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterPvp(Versus(c.type), c.id);
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
        EXPECT_EQ(Background(), gMapsPath + "/" + c.image);
        EXPECT_TRUE(scene->GetRootNode()->GetChildByTag(10103)->GetChildren().empty()) << "no foreground";
        Leave();
    }
}

TEST_F(PvpFightTest, AnIdSetAfterInitButBeforeLoadingEndsIsTheOneShown) {
    EnterPvp(Versus());
    Step();
    // A condition for the test: if a single step finished the loading, the new id would come too
    // late to prove anything. The picture is settled when loading ends, not when the scene is
    // entered.
    ASSERT_FALSE(Loaded());
    scene->SetBackgroud("battle_scene_bg_forest");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    EXPECT_EQ(Background(), gMapsPath + "/battle_scene_bg_forest.pvr.ccz");
}

TEST_F(PvpFightTest, AKeptFasterSpeedIsTheScenesSpeedFromTheStart) {
    // Set before the scene is entered, with no SetPlaySpeed call afterwards, so the scene has to
    // take the speed over from the layer by itself.
    layer->playSpeed = 2.6f;
    EnterPvp(Versus());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    EXPECT_FLOAT_EQ(scene->nPlaySpeed, 2.6f);
}

TEST_F(PvpFightTest, FiveDuelsJudgeOnlyWhereBothHoldACardAndMarkTheRecordsWinner) {
    EnterPvp(Versus());
    Start();
    ASSERT_TRUE(PlayToResult());
    EXPECT_EQ(layer->Count("PlayJudgment"), 4u) << "round 4 has no own card";
    std::vector<std::string> marks;
    for (const auto& t : layer->trace) {
        // rfind with a start of 0 can match at the front of the string alone, which makes it a
        // starts-with test.
        if (t.rfind("ShowRoundResultOnAvatar", 0) == 0) marks.push_back(t);
    }
    const std::vector<std::string> once{"ShowRoundResultOnAvatar:1:true", "ShowRoundResultOnAvatar:2:false",
                                        "ShowRoundResultOnAvatar:3:true", "ShowRoundResultOnAvatar:4:false",
                                        "ShowRoundResultOnAvatar:5:true"};
    ASSERT_EQ(marks.size(), 10u) << "after each duel and once more with the result";
    EXPECT_EQ(std::vector<std::string>(marks.begin(), marks.begin() + 5), once);
    EXPECT_EQ(std::vector<std::string>(marks.begin() + 5, marks.end()), once);
    EXPECT_EQ(Sounds(SoundMgr::EFFECT_ROUND_START), 5u) << "one opening tip per round";
    // Rounds 1, 2, 3 and 5 have a showdown, which makes 4 collisions. A showdown has two damage
    // events, so there are 4 * 2 = 8 hurt sounds but one voice apiece. The male and female voices
    // are added up because either may be the one that sounds.
    EXPECT_EQ(Sounds(SoundMgr::EFFECT_COLLIDE), 4u) << "one collision per showdown";
    EXPECT_EQ(Sounds(SoundMgr::EFFECT_HIT_MALE) + Sounds(SoundMgr::EFFECT_HIT_FEMALE), 4u)
        << "the hit voice only at the first of the two damage events";
    EXPECT_EQ(Sounds(SoundMgr::EFFECT_HURT), 8u) << "a hit effect at every damage event";
    EXPECT_EQ(layer->pending, 0);
    EXPECT_EQ(layer->results, 1);
}

// Each duel shows the boards of the sides that hold a card at its position; a side without one
// has its board put off stage, where the last duel's card would otherwise stay on show.
TEST_F(PvpFightTest, ADuelShowsTheBoardsOfItsCardsAndPutsAnEmptySidesBoardOff) {
    const FightData record = Versus();
    EnterPvp(record);
    Start();
    ASSERT_TRUE(PlayToResult());
    // the duel's figures shown on the boards: the lone enemy of round 4 keeps its own, which only
    // its own half holds (the own half of that round is empty)
    std::vector<const PosEffectCfg*> duels;
    // `k` counts all ShowAddtionEffect entries, whatever their ending, to stay in step with the
    // layer's `effects` list; counting the "both" entries alone would pick the wrong elements. The
    // pointers hold because the battle is over and this code adds nothing more to the list.
    std::size_t k = 0;
    for (const auto& t : layer->trace) {
        if (t.rfind("ShowAddtionEffect:", 0) != 0) continue;
        if (t == "ShowAddtionEffect:both") duels.push_back(&layer->effects[k]);
        ++k;
    }
    ASSERT_EQ(duels.size(), 5u) << "one per round";
    // The halves are stored own, then enemy, round by round: round r has them at 2r - 2 and 2r -
    // 1, so index 7 is the enemy half of round 4.
    const engine::Value& lone = record.tFightRoundData[7].enemyPositionData;
    // If the record had 0 here, the comparison below would also pass for an empty board.
    ASSERT_GT(engine::GetInt(lone, "attackBaseValue", 0), 0);
    EXPECT_EQ(duels[3]->enemyEffect.currentAttackValue, engine::GetInt(lone, "attackBaseValue", 0));
    EXPECT_EQ(duels[3]->enemyEffect.currentDefenceValue, engine::GetInt(lone, "defenceBaseValue", 0));
    EXPECT_EQ(duels[3]->ownEffect.currentAttackValue, 0) << "no own card";
    std::vector<std::string> boards;
    for (const auto& t : layer->trace) {
        if (t.rfind("ShowInfoBoard", 0) == 0 || t.rfind("PlaceBoardOff", 0) == 0) boards.push_back(t);
    }
    const std::vector<std::string> expected{
        "ShowInfoBoard:own:1", "ShowInfoBoard:enemy:1", "ShowInfoBoard:own:2", "ShowInfoBoard:enemy:2",
        "ShowInfoBoard:own:3", "ShowInfoBoard:enemy:3", "PlaceBoardOff:own",   "ShowInfoBoard:enemy:4",
        "ShowInfoBoard:own:5", "ShowInfoBoard:enemy:5"};
    EXPECT_EQ(boards, expected) << "round 4 has no own card";
}

TEST_F(PvpFightTest, TheDuelStepsForwardToTheShowdownPointAndTheWinnerStopsAtItsAttackPoint) {
    EnterPvp(Versus());
    Start();
    ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowInfoBoard") == 2; }, 20));
    const engine::Vec2 s = scene->GetRootNode()->GetChildByTag(10101)->GetPosition();
    engine::Node* own = scene->GetFighterNode(true, 1);
    engine::Node* enemy = scene->GetFighterNode(false, 1);
    EXPECT_EQ(own->GetLocalZOrder(), FightScene::MODEL_FIGHT_ZORDER);
    ASSERT_TRUE(RunUntil([&] { return layer->Count("FlashBuffers") == 1; }, 5));
    // By the time of the flash both have stepped up to 150 on either side of the point and grown
    // from 0.6 to full size, the enemy still mirrored by its minus sign.
    EXPECT_FLOAT_EQ(own->GetPosition().x, s.x - 150);
    EXPECT_FLOAT_EQ(enemy->GetPosition().x, s.x + 150);
    EXPECT_FLOAT_EQ(own->GetChildByTag(11)->GetScaleX(), 1);
    EXPECT_FLOAT_EQ(enemy->GetChildByTag(11)->GetScaleX(), -1);
    // Round 1 goes to the own side; arthur's attack point is 360.
    ASSERT_TRUE(RunUntil([&] { return own->GetLocalZOrder() == PVPFightScene::kWinnerZOrder; }, 30));
    ASSERT_TRUE(RunUntil([&] { return enemy->GetChildByTag(11)->GetOpacity() == 0; }, 5));
    EXPECT_FLOAT_EQ(enemy->GetPosition().x, s.x + 150 + 200) << "the loser was knocked back 200";
    // The chase aims at the loser's place when the collision ends, its last knock-back frame aside.
    EXPECT_NEAR(own->GetPosition().x, s.x + 350 - 360, 1);
    ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowRoundResultOnAvatar") == 1; }, 5));
    ASSERT_TRUE(RunUntil([&] { return own->GetLocalZOrder() == FightScene::MODEL_IDLE_ZORDER; }, 5));
    // Four boards mean that round 2 has begun, and by then the fighters of round 1 have to be back
    // in their places and at their idle size.
    ASSERT_TRUE(RunUntil([&] { return layer->Count("ShowInfoBoard") == 4; }, 20));
    EXPECT_FLOAT_EQ(own->GetPosition().x, 350) << "stepped back home";
    EXPECT_FLOAT_EQ(enemy->GetPosition().x, 610);
    EXPECT_FLOAT_EQ(own->GetChildByTag(11)->GetScaleX(), 0.6f);
    EXPECT_EQ(enemy->GetChildByTag(11)->GetOpacity(), 0) << "the defeated model stays invisible";
}

TEST_F(PvpFightTest, EqualFiguresAreDecidedByTheRecordsFlagAndAWinnerWithoutSkillFileOnlyLogs) {
    FightData record = Versus();
    ASSERT_EQ(record.tFightRoundData[8].ownPositionData, record.tFightRoundData[9].ownPositionData);
    engine::LogCapture log;
    EnterPvp(record);
    Start();
    // The fourth judgment is that of round 5, since round 4 has none.
    ASSERT_TRUE(RunUntil([&] { return layer->Count("PlayJudgment") == 4; }, 300));
    engine::Node* own = scene->GetFighterNode(true, 5);
    ASSERT_TRUE(RunUntil([&] { return own->GetLocalZOrder() == PVPFightScene::kWinnerZOrder; }, 30));
    ASSERT_TRUE(PlayToResult());
    EXPECT_TRUE(log.Contains("10081 缺少技能特效")) << "zhangfei strikes without an effect";
}

TEST_F(PvpFightTest, TheLosersFadeTakesHalfASecondAtEverySpeed) {
    for (float speed : {1.0f, 3.2f}) {
        SCOPED_TRACE(speed);
        layer->playSpeed = speed;
        layer->trace.clear();
        layer->results = 0;
        EnterPvp(Versus());
        Start();
        scene->SetPlaySpeed(speed);
        engine::Node* loser = nullptr;
        // Steps of 1/120 keep the error of the measurement small. The clock starts after the first
        // frame in which the opacity is below 255, and the 0.03 allowed further down covers
        // between three and four frames.
        ASSERT_TRUE(RunUntil([&] {
            loser = scene->GetFighterNode(false, 1)->GetChildByTag(11);
            return loser->GetOpacity() < 255;
        }, 60, 1.0f / 120));
        float t = 0;
        ASSERT_TRUE(RunUntil([&] {
            t += 1.0f / 120;
            return loser->GetOpacity() == 0;
        }, 2, 1.0f / 120));
        EXPECT_NEAR(t, 0.5f, 0.03f);
        Leave();
    }
}

TEST_F(PvpFightTest, ASkipWhileARoundWaitsShowsTheResultOnceAndNoPendingStepTouchesTheField) {
    EnterPvp(Versus());
    Start();
    ASSERT_TRUE(RunUntil([&] { return layer->Count("FlashBuffers") == 1; }, 20));
    scene->SkipFight();
    EXPECT_EQ(layer->results, 1);
    EXPECT_TRUE(layer->resultImmediately);
    EXPECT_EQ(scene->GetFighterNode(true, 1), nullptr) << "the fighters are gone";
    const auto traced = layer->trace.size();
    // Twenty seconds let delayed steps come due after the fighters are gone. Their continuations
    // still have to run, since `pending` must reach 0, but no board and no judgment may come of
    // them.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(layer->results, 1);
    for (std::size_t i = traced; i < layer->trace.size(); ++i) {
        EXPECT_EQ(layer->trace[i].rfind("ShowInfoBoard", 0), std::string::npos) << layer->trace[i];
        EXPECT_EQ(layer->trace[i].rfind("PlayJudgment", 0), std::string::npos) << layer->trace[i];
    }
    EXPECT_EQ(layer->pending, 0);
}

TEST_F(PvpFightTest, ASpeedChangeReachesTheSkillsAndEveryModelAtOnce) {
    EnterPvp(Versus());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    scene->SetPlaySpeed(2);
    // No frame runs after the call, so skills and models have to take the new speed inside
    // SetPlaySpeed itself. The battle has not been started, which shows that waiting fighters get
    // it as well.
    EXPECT_FLOAT_EQ(skills->speed, 2);
    auto* model = dynamic_cast<engine::SkeletonAnimation*>(scene->GetFighterNode(false, 3)->GetChildByTag(11));
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->State().GetTimeScale(), 2);
}

TEST_F(PvpFightTest, ReportHasAnOpeningFiveRoundsAndTheEndAndIsBuiltOnce) {
    EnterPvp(Versus());
    // Asked for before a single round is played: the report is worked out from the record, not
    // from what has been shown.
    auto log = scene->GenerateFightLog();
    ASSERT_TRUE(log);
    ASSERT_EQ(log->items.size(), 7u);
    EXPECT_EQ(log->items[0].title, "战斗开始");
    EXPECT_EQ(log->items[1].title, "第 1 回合");
    EXPECT_EQ(log->items[5].title, "第 5 回合");
    EXPECT_EQ(log->items[6].title, "战斗结束 我方胜");
    EXPECT_TRUE(log->items[6].content.empty());
    // The additions go on top of the totals: 3260 + 120 = 3380 and 2460 + 80 = 2540 for the own
    // side. The enemy has just a defence skill, so its attack stays at 4150 while its defence goes
    // from 3150 to 3240. The own side names four fighters because its position 4 is empty.
    const std::vector<std::string> opening{
        "我方出战英灵 亚瑟 兰斯洛特 亚瑟 张飞",
        "队伍总攻击: 3260 总防御: 2460",
        "敌方出战英灵 高文 崔斯坦 亚瑟 贞德 兰斯洛特",
        "队伍总攻击: 4150 总防御: 3150",
        "我方 发动公会技能 守护【初】 防御提升8%",
        "我方 亚瑟 发动战前技能 斩击【初】 攻击提升8%",
        "我方 队伍总攻击 3380 总防御 2540",
        "敌方 崔斯坦 发动战前技能 守护【初】 防御提升8%",
        "敌方 队伍总攻击 4150 总防御 3240",
    };
    EXPECT_EQ(log->items[0].content, opening);
    const std::vector<std::string> round1{
        "我方 亚瑟 出战", "攻击: 910  防御: 710", "我方 亚瑟 发动技能 斩击【初】 攻击提升9%", "攻击: 990  防御: 700",
        "敌方 高文 出战", "攻击: 890  防御: 700", "我方 亚瑟 在战斗中取胜!",
    };
    EXPECT_EQ(log->items[1].content, round1);
    const std::vector<std::string> round4{"敌方 贞德 出战", "攻击: 920  防御: 730", "敌方 贞德 在战斗中取胜!"};
    EXPECT_EQ(log->items[4].content, round4) << "an empty own position gives only the enemy's lines";
    // With the rounds gone, a fresh build could not give five of them again, so seven items prove
    // that the first report is handed out.
    scene->tFightRoundData.clear();
    auto again = scene->GenerateFightLog();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->items.size(), 7u) << "the first report is kept";
    EXPECT_EQ(again->items[1].content, round1);
}

TEST_F(PvpFightTest, AnEmptyWinnerLeavesTwoSpacesInTheResultLine) {
    FightData record = Versus();
    for (auto& half : record.tFightRoundData) {
        // The flag is turned on every half tagged 4, so the round goes to the side that has no
        // card there. The line is the side, a space, the name, a space and the ending; with an
        // empty name its two spaces meet.
        if (half.roundTag() == 4) half.isOwnWin = true;
    }
    EnterPvp(record);
    auto log = scene->GenerateFightLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->items[4].content.back(), "我方  在战斗中取胜!");
}

TEST_F(PvpFightTest, AReportNamingAnUnknownSkillFailsAndIsBuiltAgainLater) {
    FightData record = Versus();
    record.tFightRoundData[0].skills[0].skillId = 999999;
    EnterPvp(record);
    EXPECT_THROW(scene->GenerateFightLog(), engine::ScriptError);
    // Put right on the scene, not on `record`, as the scene builds its report from its own rounds.
    // The attempt that threw must not have left a part-built report behind, or that one would be
    // handed out now.
    scene->tFightRoundData[0].skills[0].skillId = 10011;
    auto log = scene->GenerateFightLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->items.size(), 7u);
}

TEST_F(PvpFightTest, AShippedVersusRecordPlaysToItsResultAtSpeedOneAndThreePointTwoAndItsReportMatches) {
    float elapsed[2] = {0, 0};
    int run = 0;
    for (float speed : {1.0f, 3.2f}) {
        SCOPED_TRACE(speed);
        FightData record = Versus();
        layer->playSpeed = speed;
        layer->results = 0;
        layer->trace.clear();
        EnterPvp(record);
        Start();
        float t = 0;
        ASSERT_TRUE(RunUntil([&] {
            t += 1.0f / 60;
            return layer->results > 0;
        }, 300));
        elapsed[run++] = t;
        EXPECT_EQ(layer->pending, 0) << "every continuation ran";
        auto report = scene->GenerateFightLog();
        ASSERT_TRUE(report);
        ASSERT_EQ(report->items.size(), 2 + record.tFightRoundData.size() / 2);
        for (std::size_t r = 1; r + 1 < report->items.size(); ++r) {
            // The loop runs over the rounds and leaves out the opening and the end. The winner is
            // read from the enemy half: r = 1 gives index 1 and r = 5 gives index 9.
            const FightRoundPlayData& enemyHalf = record.tFightRoundData[2 * r - 1];
            const std::string winner = enemyHalf.isOwnWin() ? "我方 " : "敌方 ";
            EXPECT_EQ(report->items[r].content.back().rfind(winner, 0), 0u) << r;
        }
        // Raised by hand, so that the check after ExitFight can tell that leaving has lowered it.
        gDataMgr->GetUserinfo().isDefenseReplay = true;
        scene->ExitFight();
        EXPECT_FALSE(gDataMgr->GetUserinfo().isDefenseReplay) << "leaving the battle ends a defence replay";
        ASSERT_FALSE(exits.empty());
        EXPECT_TRUE(exits.back().isOwnWin);
        EXPECT_EQ(exits.back().openUIId, -1);
    }
    // The fade, the bonus delay and the scripted layer's steps take the same time at every speed.
    EXPECT_LT(elapsed[1], elapsed[0] * 0.6f) << "the fast battle is over much sooner";
}

}  // namespace
}  // namespace fight_test

// The monster battle: set-up, field, start with and without the tutorial, the rounds with their
// damage, and the whole shipped battle played to the result.
#include <algorithm>
#include <functional>
#include <set>

#include "engine/anim/skeleton_animation.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/label_widgets.h"
#include "game/common/global_const.h"
#include "game/data/reader/monster_reader.h"
#include "game/scene/fight/fight_harness.h"
#include "testserver/lib/handlers_dungeon.h"

namespace fight_test {
namespace {

RecordBuilder::HalfSpec H(int pos, int attack, int crit = 0, std::vector<std::pair<int, int>> skills = {}) {
    return RecordBuilder::H(pos, attack, crit, std::move(skills));
}

// The using-declaration makes PlayHurtSound callable from a test. The scene has to be entered as
// this type, or the static_cast in the hurt cry test would name a type that the object does not
// have.
struct ExposedPve : PVEFightScene {
    using PVEFightScene::PlayHurtSound;
};

// Every damage number that shows while the battle runs.
struct NumberWatch {
    std::vector<std::string> seen;
    // Labels already read, told apart by address. A number stays on show over many frames, and
    // without this set it would be listed once per frame. The text kept is the one at first sight.
    std::set<const engine::Node*> known;
    void Scan(engine::Node* node) {
        if (!node) return;
        if (auto* label = dynamic_cast<engine::BitmapLabel*>(node); label && known.insert(label).second) {
            seen.push_back(label->GetText());
        }
        for (const auto& c : node->GetChildren()) Scan(c.Get());
    }
};

class PveFightTest : public FightHarness {
protected:
    using FightHarness::FightHarness;
    // Runs the battle to its result, scanning the field for damage numbers each frame.
    bool PlayToResult(float seconds = 120) {
        // The scan comes before the check for the result, so numbers on show in the last frame are
        // counted as well. It is passed over while the scene gives no root node.
        return RunUntil([&] {
            if (scene->GetRootNode()) numbers.Scan(scene->GetRootNode());
            return layer->results > 0;
        }, seconds);
    }
    std::vector<double> EnemyBars() const {
        std::vector<double> v;
        for (const auto& b : layer->blood) {
            if (!b.own) v.push_back(b.current);
        }
        return v;
    }
    NumberWatch numbers;
};

TEST_F(PveFightTest, TeamsTakeTheirValuesAndHitPointsFromThePreFightEntries) {
    Enter(MainStoryRecord());
    const FightTeamConfig& t = scene->tTeamConfig;
    EXPECT_EQ(t.ownTeam.attackValue, 4600);
    EXPECT_EQ(t.ownTeam.attackAddtionValue, 230);
    EXPECT_EQ(t.ownTeam.maxHp, 1800 + 90) << "own hit points are the team defence with its addition";
    EXPECT_EQ(t.ownTeam.currentHp, t.ownTeam.maxHp);
    EXPECT_EQ(t.enemyTeam.maxHp, 24000);
    EXPECT_EQ(t.enemyTeam.currentHp, 24000);
    EXPECT_EQ(t.enemyTeam.ResConfig.at(1)["cardName"], "迷失的亡灵");
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_FIGHT) << "a monster fight starts fighting";
    EXPECT_FALSE(scene->isBossBattle);
}

// The two records differ in where the model stands: 50 + 70 * 4 puts the dungeon boss 330 right of
// the middle, 50 + 70 * 3 puts the world boss at 260. These are the places that a fourth and a
// third monster would have in an ordinary fight.
TEST_F(PveFightTest, BossFightsTakeTheCaptainsHealthAndStandOneModelForAllMonsters) {
    struct Case {
        const char* file;
        bool worldBoss;
        float step, scale;
    };
    for (const Case c : {Case{"dungeon_boss", false, 4, 0.6f}, Case{"world_boss", true, 3, 0.5f}}) {
        SCOPED_TRACE(c.file);
        FightData record = FightFixture(c.file, FightData::BOSS_FIGHT);
        Enter(record, "battle_scene_bg_forest");
        auto& pve = Pve();
        EXPECT_TRUE(pve.isBossBattle);
        EXPECT_EQ(pve.isWorldBoss, c.worldBoss);
        const auto captain = record.tFightTeamData.enemyTeam.begin()->second.monsterId.value();  // the only monster
        // Full health comes from the monster table by the captain's id, while the current value on
        // the next line comes from the record's second pre-fight entry, so a boss may enter with
        // less than full health. The default of -1 keeps a missing field from passing as a real
        // figure.
        EXPECT_EQ(pve.tTeamConfig.enemyTeam.maxHp, engine::GetInt(MonsterReader::Get(captain), "health", -1));
        EXPECT_EQ(pve.tTeamConfig.enemyTeam.currentHp, record.tPreFightData[1].hp());
        auto plists = pve.PreLoadTexturePlists();
        EXPECT_EQ(plists.size(), 1u) << "no battlefield foreground sheet for a boss";
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
        engine::Node* boss = pve.GetBossNode();
        ASSERT_NE(boss, nullptr);
        // Positions 1 to 5 all lead to the one node, so code that asks for a fighter by position
        // gets the boss whichever monster position a round names.
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(pve.GetFighterNode(false, i), boss);
        const auto size = gDeviceLogicResolutionSize;
        EXPECT_FLOAT_EQ(boss->GetPosition().x, size.width / 2 + 50 + 70 * c.step);
        EXPECT_FLOAT_EQ(boss->GetPosition().y, 0.4f * size.height);
        auto* model = boss->GetChildByTag(11);
        ASSERT_NE(model, nullptr);
        EXPECT_FLOAT_EQ(model->GetScaleX(), -c.scale);
        EXPECT_FLOAT_EQ(model->GetScaleY(), c.scale);
        auto* bg = dynamic_cast<engine::Sprite*>(scene->GetRootNode()->GetChildByTag(10000)->GetChildren().at(0).Get());
        EXPECT_EQ(bg->GetImageName(), "res/maps/fight_boss.pvr.ccz") << "whichever id the caller gave";
        Leave();
    }
}

// The places are mirrored about the middle: position i stands 50 + 70 * i away, the own side to
// the left and the monsters to the right. Position 1 is 120 away and position 5 is 400, so the
// lowest position stands nearest to the enemy.
TEST_F(PveFightTest, FightersStandOnTheLineAtFortyPercentOfTheHeight) {
    Enter(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    const auto size = gDeviceLogicResolutionSize;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        engine::Node* own = scene->GetFighterNode(true, i);
        EXPECT_FLOAT_EQ(own->GetPosition().x, size.width / 2 - 50 - 70.0f * i);
        EXPECT_FLOAT_EQ(own->GetPosition().y, 0.4f * size.height);
        EXPECT_EQ(own->GetLocalZOrder(), FightScene::MODEL_IDLE_ZORDER);
        EXPECT_FLOAT_EQ(own->GetChildByTag(11)->GetScaleX(), 0.6f);
        // without art a fighter stands in as a figure of its side, named
        const auto& ownFigure = dynamic_cast<engine::SkeletonAnimation*>(own->GetChildByTag(11))->GetStandInFigure();
        ASSERT_TRUE(ownFigure.has_value());
        EXPECT_TRUE(ownFigure->ownSide);
        EXPECT_FALSE(ownFigure->name.empty());
        if (i > 3) continue;  // the record has three monsters
        engine::Node* monster = scene->GetFighterNode(false, i);
        const auto& monsterFigure = dynamic_cast<engine::SkeletonAnimation*>(monster->GetChildByTag(11))->GetStandInFigure();
        ASSERT_TRUE(monsterFigure.has_value());
        EXPECT_FALSE(monsterFigure->ownSide);
        EXPECT_FALSE(monsterFigure->name.empty());
        EXPECT_FLOAT_EQ(monster->GetPosition().x, size.width / 2 + 50 + 70.0f * i);
        EXPECT_FLOAT_EQ(monster->GetChildByTag(11)->GetScaleX(), -0.6f) << "monsters face left";
        EXPECT_FLOAT_EQ(monster->GetChildByTag(11)->GetScaleY(), 0.6f);
    }
    auto* a = scene->GetFighterNode(false, 1)->GetChildByTag(11);
    auto* b = scene->GetFighterNode(false, 2)->GetChildByTag(11);
    EXPECT_NE(a, b) << "two monsters of one model get two skeletons";
    EXPECT_FALSE(scene->GetRootNode()->GetChildByTag(10103)->GetChildren().empty())
        << "the default battlefield has its foreground";
}

// The same line on a wide screen: the formulas follow the logical width.
class WidePveFightTest : public PveFightTest {
protected:
    // Static because its result is an argument to the base constructor, which runs before this
    // object's own part exists.
    static test_support::FreshClientOptions Wide() {
        test_support::FreshClientOptions o;
        o.config = {{"logicalWidth", 1136}, {"logicalHeight", 640}};
        return o;
    }
    WidePveFightTest() : PveFightTest(Wide()) {}
};

TEST_F(WidePveFightTest, FightersKeepTheirDistancesFromTheMiddleOfAWideScreen) {
    Enter(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    ASSERT_EQ(gDeviceLogicResolutionSize.width, 1136);
    EXPECT_FLOAT_EQ(scene->GetFighterNode(true, 1)->GetPosition().x, 568 - 50 - 70);
    EXPECT_FLOAT_EQ(scene->GetFighterNode(true, 5)->GetPosition().x, 568 - 50 - 350);
    EXPECT_FLOAT_EQ(scene->GetFighterNode(false, 3)->GetPosition().x, 568 + 50 + 210);
    EXPECT_FLOAT_EQ(scene->GetRootNode()->GetChildByTag(10101)->GetPosition().x, 568) << "the showdown point";
    EXPECT_TRUE(PlayToResult());
}

// The own attack does 1000 + 200 = 1200, which takes the monsters from 5000 to 3800; their 300
// takes the team from 1000 to 700. With `winner` 0 the monsters' half of the last round is kept in
// the report, hence ten lines: 0 to 4 for the own half, 5 to 9 for the monsters.
TEST_F(PveFightTest, ACriticalHalfIsToldAsOneWithItsValueInTheDamage) {
    RecordBuilder b;
    b.rounds = {{H(1, 1000, 200), H(1, 300)}};
    b.winner = 0;
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    const auto report = scene->GenerateFightLog();
    ASSERT_TRUE(report);
    const auto& lines = report->items.at(1).content;
    ASSERT_EQ(lines.size(), 10u) << "five lines for each half without skills";
    EXPECT_EQ(lines[2], "我方 亚瑟 发动会心一击  ");
    EXPECT_EQ(lines[3], "我方 亚瑟 对 敌方 造成 1200 点伤害");
    EXPECT_NE(lines[7].find("发动普通攻击"), std::string::npos) << "monsters never strike critically";
    EXPECT_EQ(lines[9], "我方剩余血量: 700 敌方剩余血量: 3800");
}

TEST_F(PveFightTest, WithoutTheTutorialDoneNothingPlaysUntilItsFirstTapAndTheFirstRoundWaitsForItsEnd) {
    gDataMgr->GetUserinfo().isGuidedPVE = false;
    Enter(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return layer->Count("PortraitEnterScene:5") == 1; }, 5));
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(layer->Count("ShowUnionSkill"), 0u) << "the captains come in and nothing follows";
    EXPECT_FALSE(Pve().HasParkedGuideFight());
    // Takes the part of the tutorial's first tap. The round then runs up to the showdown point and
    // is parked there instead of going on, because the tutorial flag is still down.
    scene->PreFightBattle(1, [] {});
    ASSERT_TRUE(RunUntil([&] { return Pve().HasParkedGuideFight(); }, 30));
    const auto traced = layer->trace.size();
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(layer->trace.size(), traced) << "the first big round holds at the showdown point";
    EXPECT_EQ(layer->results, 0);
    gDataMgr->GetUserinfo().isGuidedPVE = true;
    // The second call must find nothing parked. If the round were kept after the first one, it
    // would run twice, and the counts of results and pending steps below would not come out at 1
    // and 0.
    scene->ResumeGuideFight();
    scene->ResumeGuideFight();
    EXPECT_TRUE(PlayToResult());
    EXPECT_EQ(layer->results, 1);
    EXPECT_EQ(layer->pending, 0) << "the parked round ran once";
}

TEST_F(PveFightTest, ResumingTheTutorialWithNothingParkedDoesNothing) {
    Enter(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    scene->ResumeGuideFight();
    EXPECT_TRUE(layer->trace.size() <= 2u);
    EXPECT_TRUE(PlayToResult());
}

struct DamageCase {
    const char* name;
    int enemyHp, attack, crit;
    std::vector<std::string> numbers;
    std::vector<double> bars;  // the enemy bar after each hit, then after the attack
};

// The first hit takes 40 percent and the second the rest. 1001 splits into 400.4 and 600.6: the
// bar goes to 4599.6 and 3999, while the labels round the negative figures down to -401 and -601.
// With 700 left, an attack of 1000 is first cut to 700, then split into 280 and 420. A critical
// value is added before the split: 1200 gives 480 and 720.
TEST_F(PveFightTest, TheDamageIsSplitOverTheHitsAndCappedAtWhatIsLeft) {
    const DamageCase cases[] = {
        {"Even", 5000, 1000, 0, {"-400", "-600"}, {4600, 4000, 4000}},
        {"RoundedDownNumbersExactBar", 5000, 1001, 0, {"-401", "-601"}, {5000 - 400.4, 3999, 3999}},
        {"CappedAtWhatIsLeft", 700, 1000, 0, {"-280", "-420"}, {420, 0, 0}},
        {"CriticalAddsItsValue", 5000, 1000, 200, {"-480", "-720"}, {4520, 3800, 3800}},
        {"NoAttackNoNumber", 5000, 0, 0, {}, {5000, 5000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBuilder b;
        b.enemyHp = c.enemyHp;
        b.rounds = {{H(1, c.attack, c.crit), H(1, 0)}};
        Enter(b.Record());
        numbers = {};
        ASSERT_TRUE(PlayToResult());
        EXPECT_EQ(numbers.seen, c.numbers);
        auto bars = EnemyBars();
        ASSERT_GE(bars.size(), 3u);
        // The first three enemy entries belong to the own half: two hits and the attack's end.
        // What follows, such as the end figures, is cut off. The size check above matters, since
        // resize would fill a shorter list with zeros, a value that the capped case expects.
        bars.resize(3);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(bars[i], c.bars[i], 1e-6) << i;
        EXPECT_EQ(Played("fight_crit.mp3"), c.crit > 0);
        // Bars, results and sounds outlast a battle. With `results` still at 1 the next
        // PlayToResult would stop at its first check, and the case without an attack would find
        // the fight_crit.mp3 of the critical case before it.
        layer->blood.clear();
        layer->results = 0;
        audio = &engine::AudioEngine::Shared().UseNullBackend();
        Leave();
    }
}

TEST_F(PveFightTest, AnOwnWinLeavesTheLastMonstersHalfUnplayed) {
    for (int winner : {1, 0}) {
        SCOPED_TRACE(winner);
        RecordBuilder b;
        b.winner = winner;
        // After an own win the monsters' half of round 2 falls away, so the own bar changes three
        // times, all in round 1. After a defeat both monsters' halves are played, which makes six
        // changes.
        b.rounds = {{H(1, 100), H(1, 50)}, {H(5, 100), H(5, 50)}};
        Enter(b.Record());
        layer->blood.clear();
        layer->results = 0;
        ASSERT_TRUE(PlayToResult());
        std::size_t ownBars = 0;
        for (const auto& bar : layer->blood) ownBars += bar.own;
        // Two hits and the attack's end per monsters' half, plus the end figures.
        EXPECT_EQ(ownBars, winner == 1 ? 3u + 1u : 6u + 1u);
        Leave();
    }
}

// Count also takes entries that have a position behind the name, so the first check covers the
// boards of all own positions. Since both counts are 1, the single board shown is that of position
// 2, and the round with -1 on both sides has put up none.
TEST_F(PveFightTest, ARoundWithNobodyOnEitherSideIsPassedOver) {
    RecordBuilder b;
    b.rounds = {{H(-1, 0), H(-1, 0)}, {H(2, 100), H(2, 50)}};
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    EXPECT_EQ(layer->Count("ShowInfoBoard:own"), 1u) << "only the second round walks in";
    EXPECT_EQ(layer->Count("ShowInfoBoard:own:2"), 1u);
}

TEST_F(PveFightTest, TheBufferEffectStopsOnceTheOwnTriggerPositionFallsBack) {
    RecordBuilder b;
    b.own = {{1, 10011}, {2, 10021}, {5, 10051}};
    b.winner = 0;
    // The own positions go 1, 2, 1, 2. The first two rounds flash; round 3 falls back from 2 to 1
    // and stops the effect. Round 4 rises to 2 again yet does not flash, so the stop holds for the
    // rest of the battle.
    b.rounds = {{H(1, 10), H(1, 10)}, {H(2, 10), H(1, 10)}, {H(1, 10), H(1, 10)}, {H(2, 10), H(1, 10)}};
    Enter(b.Record());
    ASSERT_TRUE(PlayToResult());
    EXPECT_EQ(layer->Count("FlashBuffers"), 2u);
    EXPECT_TRUE(Pve().bNotShowBufferEffect);
}

TEST_F(PveFightTest, AFighterOfTheSamePositionNextRoundStaysAtTheShowdownPoint) {
    RecordBuilder b;
    b.monsters = {{1, 101001}, {2, 101002}, {5, 101003}};
    b.winner = 0;
    // Own position 1 fights in rounds 1 and 2 and position 5 in round 3, while monster 1 fights
    // once and monster 2 twice. After round 1 the own fighter therefore has to stay and the
    // monster has to go home.
    b.rounds = {{H(1, 10), H(1, 10)}, {H(1, 10), H(2, 10)}, {H(5, 10), H(2, 10)}};
    Enter(b.Record());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    // The references keep both nodes alive while the predicate reads them frame by frame, even if
    // the scene lets them go at the end.
    engine::RefPtr<engine::Node> own1(scene->GetFighterNode(true, 1));
    engine::RefPtr<engine::Node> monster1(scene->GetFighterNode(false, 1));
    const float home = own1->GetPosition().x;
    const float monsterHome = monster1->GetPosition().x;
    bool arrived = false, wentHome = false, monsterBack = false, homeAfterItsRounds = false;
    // The flags latch, so a state seen in a single frame is kept to the end. `arrived` guards the
    // others: before its first step the fighter stands at home, and that must not count as going
    // back. The board of own position 5 marks the start of round 3 and tells an early return from
    // the due one.
    RunUntil([&] {
        const float x = own1->GetPosition().x;
        if (std::abs(x - home) > 1) arrived = true;
        if (arrived && std::abs(x - home) < 1 && layer->Count("ShowInfoBoard:own:5") == 0) wentHome = true;
        if (arrived && std::abs(x - home) < 1 && layer->Count("ShowInfoBoard:own:5") > 0) homeAfterItsRounds = true;
        if (arrived && std::abs(monster1->GetPosition().x - monsterHome) < 1) monsterBack = true;
        return layer->results > 0;
    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(wentHome) << "position 1 fights again in round 2";
    EXPECT_TRUE(monsterBack) << "monster 1 does not";
    EXPECT_TRUE(homeAfterItsRounds) << "after its second round position 1 goes back to its place in the line, not to the spot";
}

TEST_F(PveFightTest, ReportNarratesEachRoundAndKeepsItsFirstFigures) {
    RecordBuilder b;
    b.ownDefence = 1000;
    b.enemyHp = 5000;
    b.monsterHealth = 4000;
    // The own attack takes the monsters from 5000 to 4000, which equals `monsterHealth`. The
    // monsters' 300 is in the record but is not played after a win, so the team ends with its full
    // 1000.
    b.rounds = {{H(1, 1000), H(1, 300)}};
    Enter(b.Record());
    engine::LogCapture log;
    ASSERT_TRUE(PlayToResult());
    auto report = scene->GenerateFightLog();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->items.size(), 3u);
    EXPECT_EQ(report->items[0].title, "战斗开始");
    EXPECT_EQ(report->items[0].content[0], "我方出战英灵 亚瑟 " + Pve().tTeamConfig.ownTeam.ResConfig.at(5)["cardName"].get<std::string>());
    EXPECT_EQ(report->items[1].title, "第 1 回合");
    EXPECT_EQ(report->items[2].title, "战斗结束 我方胜");
    EXPECT_TRUE(report->items[2].content.empty());
    const std::vector<std::string> ownHalf = {
        "我方 亚瑟 出战", "攻击: 1000  防御: 100", "我方 亚瑟 发动普通攻击  ",
        "我方 亚瑟 对 敌方 造成 1000 点伤害", "我方剩余血量: 1000 敌方剩余血量: 4000"};
    EXPECT_EQ(report->items[1].content, ownHalf) << "the last monsters' half is left out after a win";
    EXPECT_EQ(report->ownFinalHp, 1000);
    EXPECT_EQ(report->enemyFinalHp, 4000);
    EXPECT_EQ(layer->LastBlood(false)->current, 4000);
    // Asked for again, the report has to come out the same. A second build that went on from the
    // reduced hit points would end its own half at 3000 instead of 4000.
    auto again = scene->GenerateFightLog();
    EXPECT_EQ(again->items.size(), report->items.size());
    EXPECT_EQ(again->items[1].content, report->items[1].content);
}

TEST_F(PveFightTest, AMismatchWithTheServersFigureIsLoggedAndTheCallbackKeepsTheRecords) {
    RecordBuilder b;
    b.enemyHp = 5000;
    // 5000 less 1000 is 4000, while the record says 1234. The two figures go separate ways: the
    // bars show the 4000 worked out from the rounds, the exit callback hands on the 1234, and the
    // log gets a message.
    b.monsterHealth = 1234;
    b.winner = 0;
    b.rounds = {{H(1, 1000), H(1, 300)}};
    Enter(b.Record());
    engine::LogCapture log;
    ASSERT_TRUE(PlayToResult());
    EXPECT_TRUE(log.Contains("最后血量与服务器返回不一致，可能存在问题-> 通知前端主程"));
    EXPECT_EQ(layer->LastBlood(false)->current, 4000) << "the bars show the computed figure";
    EXPECT_EQ(scene->GenerateFightLog()->items.back().title, "战斗结束 敌方胜");
    scene->ExitFight();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_FALSE(exits[0].isOwnWin);
    EXPECT_EQ(exits[0].monsterHp, 1234);
}

TEST_F(PveFightTest, AShippedBattlePlaysFromItsReplyToTheResultAtSpeedOneAndThreePointTwo) {
    const engine::Value reply = testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/main_story");
    float elapsed[2] = {0, 0};
    int run = 0;
    for (float speed : {1.0f, 3.2f}) {
        SCOPED_TRACE(speed);
        FightData record;
        record.Parse(reply.at("data"), false, FightData::MAIN_COPY_FIGHT);
        layer->playSpeed = speed;
        layer->blood.clear();
        layer->results = 0;
        Enter(record);
        ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
        scene->SetPlaySpeed(speed);
        float t = 0;
        ASSERT_TRUE(RunUntil([&] {
            // Counts a sixtieth of a second per call of the predicate, so `t` is battle time
            // measured in frames and does not depend on how fast the machine runs the test.
            t += 1.0f / 60;
            return layer->results > 0;
        }, 300));
        elapsed[run++] = t;
        auto report = scene->GenerateFightLog();
        ASSERT_TRUE(report);
        EXPECT_EQ(layer->LastBlood(false)->current, report->enemyFinalHp);
        EXPECT_EQ(layer->LastBlood(true)->current, report->ownFinalHp);
        EXPECT_EQ(layer->LastBlood(false)->maximum, 24000);
        EXPECT_EQ(layer->results, 1);
        EXPECT_EQ(layer->pending, 0) << "every continuation ran";
        EXPECT_EQ(report->items.size(), 2u + record.tFightRoundData.size() / 2);
        scene->ExitFight();
        EXPECT_EQ(exits.back().monsterHp, 0);
        EXPECT_TRUE(exits.back().isOwnWin);
    }
    EXPECT_LT(elapsed[1], elapsed[0] / 2) << "the fast battle is over in well under half the time";
}

// The main story's shipped records, the won one and the designed defeat, as the server sends
// them: the bars fall half by half to the hit points the record itself gives after each half
// (the monsters' `Health`, the team's defence less the monsters' attacks), so neither bar sits
// full or empty while the fight goes on, and the end agrees with the record's `Monster_Health`.
TEST_F(PveFightTest, TheShippedMainStoryRecordsBarsFollowTheRecordsOwnHitPoints) {
    const std::string dir = testserver::DefaultFixtureDir();
    const engine::Value base = testserver::LoadFixture(dir, "dungeon/main_story");
    const engine::Value outcomes = testserver::LoadFixture(dir, "dungeon/main_story_outcomes");
    struct Case {
        const char* name;
        bool lose;
    };
    for (const Case c : {Case{"won", false}, Case{"designed defeat", true}}) {
        SCOPED_TRACE(c.name);
        const engine::Value reply = testserver::MainStoryReply(base, outcomes, 11103, c.lose);
        const engine::Value& data = reply.at("data").at("data");
        // What the record says each side has left after each half.
        std::vector<double> monstersLeft, teamLeft;
        // The expected values are worked out from the raw reply, not from the parsed record, so a
        // slip in Parse would show as well. The team starts with its defence, base and addition
        // together, as in the scene's set-up.
        double team = data["step1"]["my_team"]["defence_base_count"].get<double>() + data["step1"]["my_team"]["defence_up_count"].get<double>();
        for (const engine::Value& round : data["step2"]) {
            monstersLeft.push_back(round["my_team"]["skill"].back()["enemy"]["Health"].get<double>());
            // A round without a monsters' half takes nothing from the team and adds no value, so
            // `teamLeft` may be shorter than `monstersLeft`.
            if (!round.contains("enemy_team")) continue;
            EXPECT_EQ(round["enemy_team"]["Health"], round["my_team"]["skill"].back()["enemy"]["Health"]);
            team = std::max(0.0, team - round["enemy_team"]["my"]["attack_base_count"].get<double>());
            teamLeft.push_back(team);
        }
        FightData record;
        record.Parse(reply.at("data"), false, FightData::MAIN_COPY_FIGHT);
        layer->blood.clear();
        layer->results = 0;
        engine::LogCapture log;
        Enter(record);
        ASSERT_TRUE(PlayToResult());
        // The value each half leaves, as the bars show it when the half is over.
        std::vector<double> enemyBars, ownBars;
        std::size_t inBetween = 0, during = 0;
        // Written as i + 2 < size, not i < size - 2, because the size is unsigned: with fewer than
        // two entries the subtraction would wrap round to a huge bound.
        for (std::size_t i = 0; i + 2 < layer->blood.size(); ++i) {  // the last two are the end figures
            const auto& b = layer->blood[i];
            ++during;
            if (b.current > 0 && b.current < static_cast<double>(b.maximum)) ++inBetween;
        }
        // No bar has the value -1, so the first entry of either side goes into its list. After
        // that, repeats in a row are dropped: 5000, 5000, 4600 is kept as 5000, 4600.
        double lastEnemy = -1, lastOwn = -1;
        for (const auto& b : layer->blood) {
            auto& list = b.own ? ownBars : enemyBars;
            double& last = b.own ? lastOwn : lastEnemy;
            if (b.current != last) list.push_back(b.current);
            last = b.current;
        }
        for (double left : monstersLeft) {
            EXPECT_NE(std::find(enemyBars.begin(), enemyBars.end(), left), enemyBars.end()) << "the monsters' bar never shows " << left;
        }
        for (double left : teamLeft) {
            EXPECT_NE(std::find(ownBars.begin(), ownBars.end(), left), ownBars.end()) << "the team's bar never shows " << left;
        }
        // Asks for three quarters without a division: 8 of 10 passes with 32 against 30, 7 of 10
        // fails with 28 against 30.
        EXPECT_GE(inBetween * 4, during * 3) << inBetween << " of " << during << " bar changes lie between empty and full";
        auto report = Pve().GenerateFightLog();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->enemyFinalHp, data["Monster_Health"].get<double>());
        EXPECT_EQ(report->ownFinalHp, c.lose ? 0 : teamLeft.back());
        EXPECT_FALSE(log.Contains("最后血量与服务器返回不一致")) << "the record's end and the bars agree";
        scene->ExitFight();
        EXPECT_EQ(exits.back().isOwnWin, !c.lose);
    }
}

TEST_F(PveFightTest, ASkipDuringASkillHandsTheResultOverAtOnceAndPlaysNothingMore) {
    Enter(MainStoryRecord());
    ASSERT_TRUE(RunUntil([&] { return !skills->played.empty(); }));
    // No frame runs between the skip and the checks that follow, so the result and the final bars
    // have to be handed over within the call itself.
    scene->SkipFight();
    EXPECT_EQ(layer->results, 1);
    EXPECT_TRUE(layer->resultImmediately);
    EXPECT_EQ(layer->LastBlood(false)->current, Pve().GenerateFightLog()->enemyFinalHp);
    const auto played = skills->played.size();
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(skills->played.size(), played);
    EXPECT_EQ(layer->results, 1);
}

TEST_F(PveFightTest, MissingRowsInTheSceneCompleteTheirStepsAndTheBattleEnds) {
    RecordBuilder b;
    b.rounds = {{H(1, 100, 0, {{999999, 900}}), H(1, 50)}, {H(5, 100), H(5, 50)}};
    FightData record = b.Record();
    // The unknown id goes in after the record has been built, because Parse throws on a monster it
    // cannot find. This way the scene is the first to meet the missing row.
    record.tFightTeamData.enemyTeam.at(1).monsterId = 999999;
    engine::LogCapture log;
    Enter(record);
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 5));
    EXPECT_EQ(scene->GetFighterNode(false, 1)->GetChildByTag(11), nullptr) << "a monster without its rows stays off";
    ASSERT_TRUE(PlayToResult());
    EXPECT_TRUE(log.Contains("999999"));
    // A step whose data is missing still has to call its continuation; one that did not would
    // leave the battle standing before its result.
    EXPECT_EQ(layer->pending, 0);
    EXPECT_EQ(scene->GenerateFightLog()->items.size(), 4u);
}

TEST_F(PveFightTest, ARecordNamingAnUnknownMonsterStartsNoBattle) {
    RecordBuilder b;
    b.monsters = {{1, 999999}};
    b.rounds = {{H(1, 10), H(1, 10)}};
    FightData record;
    // The exception must leave the record without rounds, so a caller that catches it has no
    // half-read battle to play.
    EXPECT_THROW(record.Parse({{"data", b.Data()}}, false, FightData::MAIN_COPY_FIGHT), engine::ScriptError);
    EXPECT_TRUE(record.tFightRoundData.empty());
}

TEST_F(PveFightTest, HurtCriesNameTheMonsterOnEvenAndTheCardOnOddIndices) {
    RecordBuilder b;
    b.own = {{2, 10011}, {5, 10051}};
    b.monsters = {{2, 101001}, {5, 101003}};  // 101001: sex 3
    b.rounds = {{H(2, 10), H(2, 10)}};
    // The battle is not played; the cries are asked for directly. Both sides fight from position
    // 2, so index 4 gives the monster's cry, which goes by its sex 3, and index 3 gives that of
    // card 10011.
    Enter<ExposedPve>(b.Record());
    auto& exposed = static_cast<ExposedPve&>(*scene);
    exposed.PlayHurtSound(4);
    EXPECT_TRUE(Played("monster_hurt.mp3"));
    exposed.PlayHurtSound(3);
    EXPECT_TRUE(Played("hurt_male.mp3"));
}

}  // namespace
}  // namespace fight_test

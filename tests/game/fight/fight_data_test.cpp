/*
 * Checks how FightData::Parse turns a server fight record into the tables a fight screen reads:
 * pre-fight entries, round halves, team maps and the result. Small builders assemble a valid
 * record, a test changes one part of it, and Parse takes it with a flag that is true for
 * player-versus-player records and false for monster fights, plus a fight type. The first group
 * uses versus records. The second uses monster records and creates a FreshClient before parsing.
 * gFightOtherData is one holder shared by the whole process, so the test that changes it sets it
 * back at the end.
 */
#include <gtest/gtest.h>

#include "engine/script_error.h"
#include "game/ui/fight/fight_data.h"
#include "support/fresh_client.h"

namespace {

using engine::Value;

// Numbers derive from the position, so an expected value can be traced to its fighter: position 1
// has User_Card_Id 9001 and BaseAttack 100. Skill_Id is present even when empty, because Parse
// raises if the key is missing.
Value Fighter(int pos, int cardId, Value skills = Value::array()) {
    return {{"Position", pos}, {"Card_SerialId", cardId}, {"BaseAttack", 100 * pos}, {"BaseDefence", 10 * pos},
            {"Skill_Id", std::move(skills)}, {"User_Card_Id", 9000 + pos}};
}

Value Team(Value fighters) {
    return {{"team_data", std::move(fighters)}, {"attack_base_count", 1500}, {"defence_base_count", 150},
            {"attack_up_count", 30}, {"defence_up_count", 3}};
}

Value Side(int atk, int def) { return {{"attack_base_count", atk}, {"defence_base_count", def}}; }

// One side's half of a round, told from that side's view: `my` is the side that owns the half. The
// two skill sides carry different numbers (11 and 21 for attack), so a swap of views shows up in
// the results.
Value Half(int cardId, Value mine, Value theirs) {
    Value skill = {{"Skill_Id", 7},
                   {"my", {{"attack_count", 11}, {"defence_count", 12}, {"Health", 500}}},
                   {"enemy", {{"attack_count", 21}, {"defence_count", 22}, {"Health", 400}}}};
    return {{"Card_SerialId", cardId}, {"my", std::move(mine)}, {"enemy", std::move(theirs)},
            {"skill", Value::array({skill})}};
}

// A five-round versus record whose round r is won by the player when r is odd.
Value PvpRecord() {
    Value rounds = Value::array();
    // Rounds 1, 3 and 5 get winner 1, rounds 2 and 4 get 0. Card ids carry the round number: round
    // 3 has 10013 and 20013.
    for (int r = 1; r <= 5; ++r) {
        rounds.push_back({{"winner", r % 2},
                          {"my_team", Half(10010 + r, Side(100, 10), Side(200, 20))},
                          {"enemy_team", Half(20010 + r, Side(300, 30), Side(400, 40))}});
    }
    // Own fighters stand at positions 1 and 5, and only the first has skills. Both enemy fighters
    // stand at position 1 on purpose, so that the team map has a duplicate key to resolve.
    Value step1 = {{"my_team", Team(Value::array({Fighter(1, 10011, Value::array({5, 6})), Fighter(5, 10015)}))},
                   {"enemy_team", Team(Value::array({Fighter(1, 20011), Fighter(1, 20012, Value::array({9}))}))}};
    // This winner decides the whole fight and is separate from the winner inside each round. There
    // is no user_info here, which the replay test relies on.
    return {{"data", {{"step1", step1}, {"step2", rounds}, {"winner", 1},
                      {"enemy_info", {{"User_Zone_Id", 77}, {"Vip_Level", "12"}, {"User_Name", "敌"}}},
                      {"check_out", {{"Piece1", 2}, {"pass_reward", Value::array({{{"result_type", 1}, {"id", 1}, {"count", 50}}})}}}}}};
}

TEST(FightData, VersusRecordGivesTwoHalvesPerRoundWithTheRoundWinner) {
    FightData fd;
    fd.Parse(PvpRecord(), true, FightData::ARENA_FIGHT);
    ASSERT_EQ(fd.tFightRoundData.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const auto& e = fd.tFightRoundData[i];
        // Each round fills two neighbouring entries, own half first: indexes 0 and 1 are round 1,
        // indexes 8 and 9 are round 5.
        std::int64_t round = static_cast<std::int64_t>(i / 2 + 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(e.isOwn(), i % 2 == 0);
        EXPECT_EQ(e.roundTag(), round);
        EXPECT_EQ(e.triggerPos(), round);
        // Both halves of a round carry the same result, always told for the player: the enemy half
        // of round 1 also says the player won.
        EXPECT_EQ(e.isOwnWin(), round % 2 == 1);
    }
    EXPECT_EQ(fd.tEnemyInfo.userName, "敌");
    // The level stays text, as the record sent it.
    EXPECT_EQ(fd.tEnemyInfo.level, "12");
    EXPECT_EQ(fd.tFightResultData.isOwnWin, true);
    EXPECT_EQ(fd.tFightResultData.piece1, 2);
    // A count missing from check_out stays nullopt and does not turn into 0, whereas monsterHp
    // below is 0 when the record has no monster health.
    EXPECT_EQ(fd.tFightResultData.winPoints, std::nullopt);
    ASSERT_EQ(fd.tFightResultData.rewardData.size(), 1u);
    EXPECT_EQ(fd.tFightResultData.rewardData[0].rewardId, 101);
    EXPECT_EQ(fd.tFightResultData.monsterHp, 0);
}

TEST(FightData, EnemyHalfIsStoredFromThePlayersPointOfView) {
    FightData fd;
    fd.Parse(PvpRecord(), true, FightData::ARENA_FIGHT);
    const auto& enemyHalf = fd.tFightRoundData[1];
    EXPECT_EQ(enemyHalf.enemyPositionData["attackBaseValue"], 300);  // the server's `my`
    // The enemy half was built with Side(300, 30) as its `my` and Side(400, 40) as its `enemy`.
    // Stored for the player the two change places, so 400 is the own value.
    EXPECT_EQ(enemyHalf.ownPositionData["attackBaseValue"], 400);
    ASSERT_EQ(enemyHalf.skills.size(), 1u);
    // The skills are swapped along with the base values: 21 was the `enemy` attack_count in the
    // enemy's half. The own half, checked last, keeps 11 as its own value.
    EXPECT_EQ(enemyHalf.skills[0].ownAttackValue(), 21);
    EXPECT_EQ(enemyHalf.skills[0].enemyAttackValue(), 11);
    EXPECT_EQ(enemyHalf.cardId(), 20011);
    EXPECT_EQ(fd.tFightRoundData[0].skills[0].ownAttackValue(), 11);
}

TEST(FightData, PreFightEntriesAndTeamMaps) {
    FightData fd;
    fd.Parse(PvpRecord(), true, FightData::ARENA_FIGHT);
    ASSERT_EQ(fd.tPreFightData.size(), 2u);
    const auto& own = fd.tPreFightData[0];
    EXPECT_TRUE(own.isPreFight());
    EXPECT_TRUE(own.isOwn());
    ASSERT_EQ(own.preFightSkills.size(), 1u);  // the fighter without skills has none
    EXPECT_EQ(own.preFightSkills[0].userCardId(), 9001);
    EXPECT_EQ(own.ownPositionData["attackAddtionValue"], 30);
    EXPECT_EQ(fd.tFightTeamData.ownTeam.size(), 2u);
    EXPECT_EQ(fd.tFightTeamData.enemyTeam.at(1).cardId, 20012);  // the later fighter at a position wins
    // The record gives the enemy fighter a User_Card_Id too, yet the enemy's entry reports -1. The
    // first skill entry belongs to card 20012, since 20011 has no skills.
    EXPECT_EQ(fd.tPreFightData[1].preFightSkills[0].userCardId(), -1);
}

TEST(FightData, WinnerAndReplayNames) {
    struct Case { const char* name; Value winner; bool win; };
    for (const Case& c : {Case{"one", 1, true}, Case{"zero", 0, false}, Case{"two", 2, false}, Case{"absent", Value(), false}}) {
        SCOPED_TRACE(c.name);
        Value rec = PvpRecord();
        // A null winner in the table means the key is removed, so the absent case tests a missing
        // field and not a stored null. Both absent and 2 count as a loss; only 1 wins.
        if (c.winner.is_null()) rec["data"].erase("winner");
        else rec["data"]["winner"] = c.winner;
        FightData fd;
        fd.Parse(rec, true, FightData::ARENA_FIGHT);
        EXPECT_EQ(fd.tFightResultData.isOwnWin, c.win);
        EXPECT_EQ(fd.ownName, "");
    }
    // Before any parse the result is -1, distinct from both a loss (0) and a win (1).
    EXPECT_EQ(FightResultData().isOwnWin, -1);

    Value rec = PvpRecord();
    FightData replay;
    replay.Parse(rec, true, FightData::ARENA_REPLAY);
    // Only a replay fills in the player's own name and level. Without user_info they become this
    // fixed text and 99.
    EXPECT_EQ(replay.ownName, "后端缺少user_info字段");
    EXPECT_EQ(replay.ownLevel, 99);
    // With user_info present but no name in it, a different fixed name is used while the level is
    // taken from the record. The same object is parsed twice, so the second parse must replace the
    // first one's values.
    rec["data"]["user_info"] = {{"Vip_Level", 33}};
    replay.Parse(rec, true, FightData::ARENA_REPLAY);
    EXPECT_EQ(replay.ownName, "张三");
    EXPECT_EQ(replay.ownLevel, 33);
}

TEST(FightData, EmptyRoundsAndMissingHalves) {
    Value rec = PvpRecord();
    rec["data"]["step2"] = Value::array();
    FightData fd;
    fd.Parse(rec, true, FightData::ARENA_FIGHT);
    EXPECT_TRUE(fd.tFightRoundData.empty());
    // Pre-fight entries come from step1, so a fight without rounds still has both.
    EXPECT_EQ(fd.tPreFightData.size(), 2u);

    rec = PvpRecord();
    rec["data"]["step2"][0].erase("enemy_team");
    fd.Parse(rec, true, FightData::ARENA_FIGHT);
    // A missing half still takes its place in the list, as an entry with card id -1 and no skills.
    // That keeps two entries per round and the index arithmetic valid. A half that is present but
    // lacks its skill list raises instead.
    EXPECT_EQ(fd.tFightRoundData[1].cardId(), -1);
    EXPECT_EQ(fd.tFightRoundData[1].roundTag(), 1);
    EXPECT_TRUE(fd.tFightRoundData[1].skills.empty());
}

TEST(FightData, AMissingRoundEndsTheRoundList) {
    Value rec = PvpRecord();
    // Index 2 is round 3. Rounds 4 and 5 are intact but are not read, because the list ends at the
    // first gap.
    rec["data"]["step2"][2] = nullptr;
    FightData fd;
    fd.Parse(rec, true, FightData::ARENA_FIGHT);
    ASSERT_EQ(fd.tFightRoundData.size(), 4u) << "rounds 1 and 2, nothing after the gap";
    EXPECT_EQ(fd.tFightRoundData[3].roundTag(), 2);
}

TEST(FightData, MalformedRecordRaisesAndLeavesTheRecordUntouched) {
    FightData fd;
    // Each broken record is tried on two objects: a new one, which must stay empty, and this one,
    // which must keep its earlier fight whole. A failed Parse may therefore not leave half-written
    // tables or a new type behind.
    fd.Parse(PvpRecord(), true, FightData::ARENA_FIGHT);
    struct Case { const char* name; std::function<void(Value&)> breakIt; };
    const Case cases[] = {
        {"no data", [](Value& r) { r.erase("data"); }},
        {"no step1", [](Value& r) { r["data"].erase("step1"); }},
        {"no step2", [](Value& r) { r["data"].erase("step2"); }},
        {"no team_data", [](Value& r) { r["data"]["step1"]["my_team"].erase("team_data"); }},
        {"no Skill_Id", [](Value& r) { r["data"]["step1"]["my_team"]["team_data"][0].erase("Skill_Id"); }},
        {"no round winner", [](Value& r) { r["data"]["step2"][2].erase("winner"); }},
        {"no skill list", [](Value& r) { r["data"]["step2"][0]["my_team"].erase("skill"); }},
        {"skill without my", [](Value& r) { r["data"]["step2"][0]["my_team"]["skill"][0].erase("my"); }},
        {"own fighter without Position", [](Value& r) { r["data"]["step1"]["my_team"]["team_data"][1].erase("Position"); }},
        {"enemy fighter without Position", [](Value& r) { r["data"]["step1"]["enemy_team"]["team_data"][0].erase("Position"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one removal does not carry over into the next.
        Value rec = PvpRecord();
        c.breakIt(rec);
        FightData broken;
        EXPECT_THROW(broken.Parse(rec, true, FightData::ARENA_FIGHT), engine::ScriptError);
        EXPECT_TRUE(broken.tFightRoundData.empty());
        EXPECT_TRUE(broken.tPreFightData.empty());
        EXPECT_EQ(broken.fightType, 0);
        // A type other than the stored one is passed, so a type written before the failure would
        // show.
        EXPECT_THROW(fd.Parse(rec, true, FightData::TOWER_FIGHT), engine::ScriptError);
        EXPECT_EQ(fd.fightType, FightData::ARENA_FIGHT);
        EXPECT_EQ(fd.tFightRoundData.size(), 10u);
    }
}

TEST(FightData, UnsetGuardedFieldRaisesTheRecordError) {
    Value rec = PvpRecord();
    rec["data"]["step2"][0]["my_team"].erase("Card_SerialId");
    FightData fd;
    // Parse accepts the missing card id; the error comes only when cardId() is read. This differs
    // from a missing half, whose cardId() returns -1 without raising.
    fd.Parse(rec, true, FightData::ARENA_FIGHT);
    try {
        (void)fd.tFightRoundData[0].cardId();
        FAIL() << "expected the undefined-field error";
    } catch (const engine::ScriptError& e) {
        // The message is compared character by character, so its wording must stay exactly as it
        // is.
        EXPECT_STREQ(e.what(), "attempt to read a undefine field [cardId]");
    }
}

TEST(FightOtherData, FlagKeepsTheLastChoiceAcrossRecords) {
    // The choice is made before the reply arrives; parsing that record and later ones (a rescue
    // fight started without a choice) leaves it, for the one holder every screen reaches.
    for (bool fullForce : {true, false, true}) {
        SCOPED_TRACE(fullForce);
        // Neither Parse below may touch the flag, whichever fight type it is given. Going true,
        // false, true shows that the choice can change in both directions.
        gFightOtherData().SetFightType(fullForce);
        FightData first, later;
        first.Parse(PvpRecord(), true, FightData::ARENA_FIGHT);
        later.Parse(PvpRecord(), true, FightData::TOWER_FIGHT);
        EXPECT_EQ(gFightOtherData().isFifthFight, fullForce);
        EXPECT_EQ(&gFightOtherData(), &gFightOtherData());
    }
    // The holder outlives this test, so the flag is put back for those that run after it in the
    // same process.
    gFightOtherData().SetFightType(false);
}

}  // namespace

namespace {

using test_support::FreshClient;

// Health sits on the team, not on the monster, and becomes the hp() of the enemy's pre-fight
// entry.
Value MonsterTeam(int monsterId) {
    Value monster = {{"Position", 3}, {"Monster_Id", monsterId}, {"BaseAttack", 50}, {"BaseDefence", 5},
                     {"Skill_Id", Value::array({4})}};
    return {{"team_data", Value::array({monster})}, {"attack_base_count", 50}, {"defence_base_count", 5},
            {"attack_up_count", 0}, {"defence_up_count", 0}, {"Health", 900}};
}

// The rounds carry a `position` in each half and no winner, which a versus record could not omit.
// Health is 900 for the team, 800 in the round and 120 at the end, so a test can tell which one
// was read.
Value MonsterRecord(int monsterId) {
    Value own = {{"position", 2}, {"Card_SerialId", 10011}, {"my", Side(100, 10)}, {"enemy", Side(50, 5)},
                 {"skill", Value::array({{{"Skill_Id", 1},
                                          {"my", {{"attack_count", 110}, {"defence_count", 10}}},
                                          {"enemy", {{"attack_count", 50}, {"defence_count", 5}, {"Health", 800}}}}})}};
    Value theirs = {{"position", 3}, {"Monster_Id", monsterId}, {"Health", 800}, {"my", Side(50, 5)},
                    {"enemy", Side(100, 10)}, {"skill", Value::array()}};
    // The second round has no enemy half, which leaves entry 3 as the placeholder.
    Value rounds = Value::array({{{"my_team", own}, {"enemy_team", theirs}}, {{"my_team", own}}});
    Value step1 = {{"my_team", Team(Value::array({Fighter(2, 10011)}))}, {"enemy_team", MonsterTeam(monsterId)}};
    return {{"data", {{"step1", step1}, {"step2", rounds}, {"winner", 1}, {"Monster_Health", 120}}}};
}

TEST(FightDataMonsters, TriggerPositionsHitPointsAndCriticalHits) {
    FreshClient client;
    FightData fd;
    fd.Parse(MonsterRecord(101001), false, FightData::ACTIVITY_FIGHT);
    EXPECT_EQ(fd.fightType, FightData::ACTIVITY_FIGHT);
    EXPECT_EQ(fd.tPreFightData[1].hp(), 900);
    EXPECT_EQ(fd.tFightTeamData.enemyTeam.at(3).monsterId, 101001);
    ASSERT_EQ(fd.tFightRoundData.size(), 4u);
    // In a monster fight the trigger position comes from the half itself, here 2, and not from the
    // round number, which is 1.
    EXPECT_EQ(fd.tFightRoundData[0].triggerPos(), 2);
    EXPECT_EQ(fd.tFightRoundData[0].critValue(), 0);
    EXPECT_TRUE(fd.tFightRoundData[0].isOwnWin());
    EXPECT_EQ(fd.tFightRoundData[0].skills[0].enemyHp(), 800);
    EXPECT_EQ(fd.tFightRoundData[1].cardId(), 101001);
    EXPECT_EQ(fd.tFightRoundData[3].cardId(), -1);
    // With no half to read a position from, the placeholder reports -1.
    EXPECT_EQ(fd.tFightRoundData[3].triggerPos(), -1);
    EXPECT_EQ(fd.tFightResultData.monsterHp, 120);
}

TEST(FightDataMonsters, BossMonstersTurnTheFightIntoABossFight) {
    FreshClient client;
    struct Case { int monster; int passed; int expected; };
    // A boss monster raises the passed type to BOSS_FIGHT, but an ordinary one never lowers it:
    // 101001 with BOSS_FIGHT passed stays a boss fight.
    for (const Case& c : {Case{201001, FightData::ACTIVITY_FIGHT, FightData::BOSS_FIGHT},
                          Case{202001, FightData::ACTIVITY_FIGHT, FightData::BOSS_FIGHT},
                          Case{101001, FightData::ACTIVITY_FIGHT, FightData::ACTIVITY_FIGHT},
                          Case{101001, FightData::BOSS_FIGHT, FightData::BOSS_FIGHT}}) {
        SCOPED_TRACE(c.monster);
        FightData fd;
        fd.Parse(MonsterRecord(c.monster), false, c.passed);
        EXPECT_EQ(fd.fightType, c.expected);
    }
}

TEST(FightDataMonsters, MissingMonsterIdOrRowStartsNoBattle) {
    FreshClient client;
    Value rec = MonsterRecord(101001);
    // Only the round's enemy half loses its id; the team in step1 keeps its own. The second
    // attempt has an id everywhere, but 999999 has no monster row. Both must raise and leave no
    // rounds.
    rec["data"]["step2"][0]["enemy_team"].erase("Monster_Id");
    FightData fd;
    EXPECT_THROW(fd.Parse(rec, false, FightData::ACTIVITY_FIGHT), engine::ScriptError);
    EXPECT_THROW(fd.Parse(MonsterRecord(999999), false, FightData::ACTIVITY_FIGHT), engine::ScriptError);
    EXPECT_TRUE(fd.tFightRoundData.empty());
}

}  // namespace

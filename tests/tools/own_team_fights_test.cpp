// The fights against monsters on the bundled server are fought by the account's explore team as
// its last team change left it (its cards, their attack and defence, their places): a main-story
// stage against the stage's monsters, an exploration monster, the daily boss the dungeon page
// shows, a friend's boss of the friend's request and the world boss; every fighter who acts in a
// round stands in the team, and the monsters' hit points follow the blows the record deals. The
// replays of the fight histories play the fight their row lists.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "game/ui/fight/fight_data.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/handlers_ranked.h"
#include "testserver/lib/replies.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using tools_test::kPlayer1;
using tools_test::kVeteran;

// The explore team each case sets first: three of the veteran's cards, none of them where the
// shipped team has it, the general at 5.
const Value kTeam = Value::array({{{"User_Card_Id", 300004}, {"Position", 1}},
                                  {{"User_Card_Id", 300002}, {"Position", 3}},
                                  {{"User_Card_Id", 300007}, {"Position", 5}}});

class OwnTeamFightsTest : public tools_test::GameSessionTest {
protected:
    // Signs in as the veteran, sets the explore team and returns the cards by user card id.
    std::map<std::int64_t, Value> SignInWithTeam(int connection, const Value& team) {
        const Value info = Reply(connection, 1104, {{"User_Id", kVeteran}, {"token", servers.Accounts().TokenFor(kVeteran)}});
        std::map<std::int64_t, Value> cards;
        for (const Value& c : info["data"]["1201"]["data"]) cards[c["User_Card_Id"].get<std::int64_t>()] = c;
        EXPECT_EQ(Reply(connection, 1401, {{"Team_Type", 1}, {"data", team}})["code"], 1000);
        return cards;
    }

    // The record's own side is the team as set, each card with the values the account holds, and
    // every own half of a round is fought by the card at its place.
    void ExpectTheTeam(const Value& record, const Value& team, const std::map<std::int64_t, Value>& cards) {
        std::map<std::int64_t, Value> placed;
        for (const Value& m : team) placed[m["Position"].get<std::int64_t>()] = cards.at(m["User_Card_Id"].get<std::int64_t>());
        const Value& own = record["step1"]["my_team"];
        ASSERT_EQ(own["team_data"].size(), placed.size()) << own.dump();
        std::int64_t attack = 0;
        std::int64_t defence = 0;
        for (const Value& f : own["team_data"]) {
            const Value& card = placed.at(f["Position"].get<std::int64_t>());
            EXPECT_EQ(f["User_Card_Id"], card["User_Card_Id"]);
            EXPECT_EQ(f["Card_SerialId"], card["Card_SerialId"]);
            EXPECT_EQ(f["BaseAttack"], card["Attack"]);
            EXPECT_EQ(f["BaseDefence"], card["Defence"]);
            attack += card["Attack"].get<std::int64_t>();
            defence += card["Defence"].get<std::int64_t>();
        }
        EXPECT_EQ(own["attack_base_count"], attack);
        EXPECT_EQ(own["defence_base_count"], defence);
        int halves = 0;
        for (const Value& round : record["step2"]) {
            if (!round.contains("my_team")) continue;
            ++halves;
            const Value& half = round["my_team"];
            ASSERT_TRUE(placed.count(half["position"].get<std::int64_t>())) << "a fighter of the team acts: " << half.dump();
            const Value& acting = placed.at(half["position"].get<std::int64_t>());
            EXPECT_EQ(half["Card_SerialId"], acting["Card_SerialId"]);
            // the acting card's own defence, with its share of what the team wears
            EXPECT_GE(half["my"]["defence_base_count"].get<std::int64_t>(), acting["Defence"].get<std::int64_t>());
            for (const Value& skill : half["skill"]) {
                const Value slots = placed.at(half["position"].get<std::int64_t>()).value("Skill_Ids", Value::object());
                std::set<std::int64_t> owned;
                for (const char* slot : {"skill1", "skill2", "skill3"})
                    if (slots.contains(slot)) owned.insert(engine::AsInt(slots[slot]).value_or(0));
                EXPECT_TRUE(owned.count(skill["Skill_Id"].get<std::int64_t>())) << "a skill of the acting card: " << half.dump();
            }
        }
        EXPECT_GT(halves, 0);
    }

    // Every monster half is fought by a monster of the enemy team, at its place.
    static void ExpectTheMonsters(const Value& record, const std::map<std::int64_t, std::int64_t>& monsters) {
        std::map<std::int64_t, std::int64_t> listed;
        for (const Value& f : record["step1"]["enemy_team"]["team_data"]) listed[f["Position"].get<std::int64_t>()] = f["Monster_Id"].get<std::int64_t>();
        EXPECT_EQ(listed, monsters);
        for (const Value& round : record["step2"]) {
            if (!round.contains("enemy_team")) continue;
            const std::int64_t at = round["enemy_team"]["position"].get<std::int64_t>();
            ASSERT_TRUE(monsters.count(at)) << round.dump();
            EXPECT_EQ(round["enemy_team"]["Monster_Id"], monsters.at(at));
        }
    }

    // What the playback deals to the monsters: each own half's attack after its skills and its
    // critical addition, the keys the battle scene reads them from.
    static std::int64_t DealtByTheTeam(const Value& record) {
        std::int64_t dealt = 0;
        for (const Value& round : record["step2"]) {
            if (!round.contains("my_team")) continue;
            const Value& half = round["my_team"];
            std::int64_t attack = half["my"]["attack_base_count"].get<std::int64_t>();
            for (const Value& skill : half["skill"]) attack = skill["my"]["attack_count"].get<std::int64_t>();
            dealt += attack + std::max<std::int64_t>(0, half.value("Crit", 0));
        }
        return dealt;
    }
};

TEST_F(OwnTeamFightsTest, AStageIsFoughtByTheExploreTeamAgainstTheStagesMonsters) {
    const int game = Open();
    std::map<std::int64_t, Value> cards = SignInWithTeam(game, kTeam);
    const std::int64_t stage = 13101;
    const Value reply = Reply(game, 1604, {{"Fuben_Id", stage}});
    ASSERT_EQ(reply["code"], 1000) << reply.dump();
    const Value& record = reply["data"]["data"];
    ExpectTheTeam(record, kTeam, cards);

    std::map<std::int64_t, std::int64_t> monsters;
    for (const Value& e : (*servers.Tables().Row("fuben_main", stage))["monsterTeam"]) monsters[e[0].get<std::int64_t>()] = e[1].get<std::int64_t>();
    ASSERT_FALSE(monsters.empty());
    ExpectTheMonsters(record, monsters);

    // The bar the player watches runs out with the last blow of a won fight.
    EXPECT_EQ(record["winner"], 1);
    EXPECT_EQ(record["Monster_Health"], 0);
    EXPECT_EQ(record["step1"]["enemy_team"]["Health"], DealtByTheTeam(record));

    // A team change and a stronger card show in the next stage fought.
    const Value moved = Value::array({{{"User_Card_Id", 300001}, {"Position", 2}}, {{"User_Card_Id", 300005}, {"Position", 5}}});
    cards = SignInWithTeam(game, moved);
    Value& held = *servers.Accounts().OwnList(*servers.game.LastSession(), "1201");
    for (Value& c : held)
        if (c["User_Card_Id"] == 300005) c["Attack"] = c["Attack"].get<std::int64_t>() + 250;
    cards.at(300005)["Attack"] = cards.at(300005)["Attack"].get<std::int64_t>() + 250;
    const Value again = Reply(game, 1604, {{"Fuben_Id", 13101}});
    ASSERT_EQ(again["code"], 1000);
    ExpectTheTeam(again["data"]["data"], moved, cards);
}

// The designed defeat of a stage keeps its outcome and leaves the monsters what it says.
TEST_F(OwnTeamFightsTest, ALostStageLeavesTheMonstersWhatItsRecordSays) {
    const Value outcomes = testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/main_story_outcomes");
    const std::int64_t stage = outcomes["loss"]["stages"][0].get<std::int64_t>();
    const int game = Open();
    const std::map<std::int64_t, Value> cards = SignInWithTeam(game, kTeam);
    servers.Accounts().FindUser(kVeteran)->record["Last_Fuben_SerialId"] = stage;
    const Value reply = Reply(game, 1604, {{"Fuben_Id", stage}});
    ASSERT_EQ(reply["code"], 1000) << reply.dump();
    const Value& record = reply["data"]["data"];
    EXPECT_NE(record["winner"], 1);
    ExpectTheTeam(record, kTeam, cards);
    const std::int64_t left = record["Monster_Health"].get<std::int64_t>();
    EXPECT_GT(left, 0);
    EXPECT_EQ(record["step1"]["enemy_team"]["Health"], DealtByTheTeam(record) + left);
}

struct BossCase {
    const char* name;
    std::uint32_t protoId;
    std::function<Value(OwnTeamFightsTest&, int)> request;  // sends nothing; the request's body
    std::int64_t monster;                                   // the boss the page shows
    std::int64_t health;                                    // its hit points before the fight
};

TEST_F(OwnTeamFightsTest, EachBossFightIsTheExploreTeamAgainstTheBossThePageShows) {
    // the veteran's help request of 好友乙, as its sign-in pushes it
    const Value help = [] {
        const Value shipped = testserver::LoadFixture(testserver::DefaultFixtureDir(), "accounts");
        for (const Value& a : shipped["accounts"])
            for (const Value& p : a.value("pushes", Value::array()))
                if (a["User_Name"] == "veteran" && p["body"]["data"]["Fight_Boss_Log_Id"] == 7102) return p["body"]["data"];
        return Value();
    }();
    ASSERT_EQ(help["Monster_Id"], 201002) << "the friend's 深渊魔王";
    const Value worldBoss = testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/replies")["1310"]["data"];
    const BossCase cases[] = {
        {"DailyBoss", 1303, [](OwnTeamFightsTest&, int) { return Value{{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 1}}; }, 201001, 20000},
        {"FriendsBoss", 1308, [](OwnTeamFightsTest&, int) { return Value{{"Fight_Boss_Log_Id", 7102}, {"attack_type", 1}}; },
         help["Monster_Id"].get<std::int64_t>(), help["Health"].get<std::int64_t>()},
        {"WorldBoss", 1311, [](OwnTeamFightsTest&, int) { return Value{{"attack_type", 1}}; }, worldBoss["Monster_Id"].get<std::int64_t>(),
         worldBoss["Health"].get<std::int64_t>()},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int game = Open();
        const std::map<std::int64_t, Value> cards = SignInWithTeam(game, kTeam);
        if (c.protoId == 1303) {
            // the boss the dungeon page lists
            const Value listed = Reply(game, 1601)["data"]["userFubenList"];
            for (const Value& e : listed)
                if (e["Fuben_Id"] == 90001) {
                    ASSERT_EQ(e["monster"]["Monster_Id"], c.monster);
                }
        } else if (c.protoId == 1308) {
            bool listed = false;
            const Value requests = Reply(game, 1307)["data"];
            for (const Value& r : requests) listed = listed || (r["Fight_Boss_Log_Id"] == 7102 && r["Monster_Id"] == c.monster);
            ASSERT_TRUE(listed) << "the help list shows the friend's boss";
        }
        const Value reply = Reply(game, c.protoId, c.request(*this, game));
        ASSERT_EQ(reply["code"], 1000) << reply.dump();
        const Value& record = reply["data"];
        ExpectTheTeam(record, kTeam, cards);
        std::map<std::int64_t, std::int64_t> boss;
        for (const Value& f : record["step1"]["enemy_team"]["team_data"]) boss[f["Position"].get<std::int64_t>()] = c.monster;
        ASSERT_EQ(boss.size(), 1u);
        ExpectTheMonsters(record, boss);
        EXPECT_EQ(record["step1"]["enemy_team"]["Health"], c.health) << "the boss as it stood";
        EXPECT_LT(record["Monster_Health"].get<std::int64_t>(), c.health);

        const std::int64_t kind = testserver::RowInt(servers.Tables().Row("monster_config", c.monster), "monsterType");
        EXPECT_TRUE(kind == 11 || kind == 12) << "a boss's record plays as a boss fight";
    }
}

TEST_F(OwnTeamFightsTest, AnExplorationMonsterIsFoughtByTheExploreTeam) {
    const int game = Open();
    const std::map<std::int64_t, Value> cards = SignInWithTeam(game, kTeam);
    const Value reply = Reply(game, 1303, {{"Step", 3}, {"Fuben_Id", 80004}, {"attack_type", 1}});
    ASSERT_EQ(reply["code"], 1000) << reply.dump();
    ExpectTheTeam(reply["data"], kTeam, cards);
    const Value shipped = testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/activity_dungeon")["data"];
    std::map<std::int64_t, std::int64_t> monsters;
    for (const Value& f : shipped["step1"]["enemy_team"]["team_data"]) monsters[f["Position"].get<std::int64_t>()] = f["Monster_Id"].get<std::int64_t>();
    ExpectTheMonsters(reply["data"], monsters);
    EXPECT_EQ(reply["data"]["step1"]["enemy_team"]["Health"],
              DealtByTheTeam(reply["data"]) + reply["data"]["Monster_Health"].get<std::int64_t>());
    // another account fights with its own team
    const int other = Open();
    SignIn(other, kPlayer1);
    const Value theirs = Reply(other, 1303, {{"Step", 3}, {"Fuben_Id", 80004}, {"attack_type", 1}});
    std::set<std::int64_t> ids;
    for (const Value& f : theirs["data"]["step1"]["my_team"]["team_data"]) ids.insert(f["User_Card_Id"].get<std::int64_t>());
    EXPECT_EQ(ids, (std::set<std::int64_t>{300001, 300002, 300003, 300004, 300005}));
}

class ReplaysTest : public tools_test::GameSessionTest {};

struct ReplayCase {
    const char* name;
    std::uint32_t history;  // the history request and its page
    std::int64_t page;
    std::uint32_t replay;
};

// A replay plays the fight its row lists: the row's players (the attacker first), its result and
// its rounds, the account's team of the page (attack or defence) against the opponent's.
TEST_F(ReplaysTest, AReplayPlaysTheFightItsRowLists) {
    const ReplayCase cases[] = {
        {"ArenaAttacks", 1304, 1, 1309},
        {"ArenaDefences", 1304, 2, 1309},
        {"RankedAttacks", 1316, 1, 1317},
        {"RankedDefences", 1316, 2, 1317},
    };
    const int game = Open();
    const Value player = SignIn(game, kVeteran);
    const Value teams = Reply(game, 1403)["data"];
    const Value cards = Reply(game, 1201)["data"];
    auto teamOf = [&](std::int64_t type) {
        std::map<std::int64_t, std::int64_t> placed;
        for (const Value& t : teams)
            if (t["Team_Type"] == type)
                for (const Value& m : t["data"])
                    for (const Value& c : cards)
                        if (c["User_Card_Id"] == m["User_Card_Id"]) placed[engine::AsInt(m["Position"]).value()] = c["Card_SerialId"].get<std::int64_t>();
        return placed;
    };
    auto sideOf = [](const Value& team) {
        std::map<std::int64_t, std::int64_t> placed;
        for (const Value& f : team["team_data"]) placed[f["Position"].get<std::int64_t>()] = f["Card_SerialId"].get<std::int64_t>();
        return placed;
    };
    int lost = 0;
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Value rows = Reply(game, c.history, {{"fight_type", c.page}})["data"];
        ASSERT_FALSE(rows.empty());
        for (const Value& row : rows) {
            SCOPED_TRACE(row.dump());
            const Value reply = Reply(game, c.replay, {{"User_Fight_Log_Id", row["User_Fight_Log_Id"]}});
            ASSERT_EQ(reply["code"], 1000) << reply.dump();
            const Value& record = reply["data"];
            const bool defence = c.page == 2;
            const std::string opponent = row["User_Name"].get<std::string>();
            EXPECT_EQ(record["winner"], row["Result"] == 1 ? 1 : 0) << "the row's result, as the attacker sees it";
            EXPECT_EQ(record["user_info"]["User_Name"], defence ? opponent : player["User_Name"].get<std::string>());
            EXPECT_EQ(record["enemy_info"]["User_Name"], defence ? player["User_Name"].get<std::string>() : opponent);
            EXPECT_EQ(record["enemy_info"]["User_Zone_Id"], defence ? player["User_Zone_Id"] : row["User_Zone_Id"]);
            const std::map<std::int64_t, std::int64_t> own = teamOf(defence ? 3 : 2);
            EXPECT_EQ(sideOf(record["step1"][defence ? "enemy_team" : "my_team"]), own) << "the account's team of the page";
            EXPECT_FALSE(sideOf(record["step1"][defence ? "my_team" : "enemy_team"]).empty()) << "the opponent's team";
            const std::string digits = row["Fight_Process"].get<std::string>();
            ASSERT_EQ(record["step2"].size(), 5u);
            for (std::size_t r = 0; r < digits.size() && r < 5; ++r) {
                const Value& round = record["step2"][r];
                if (round.contains("my_team") == round.contains("enemy_team")) {
                    EXPECT_EQ(round["winner"], digits[r] == '1' ? 1 : 0) << "round " << r + 1;
                }
            }
            for (const char* key : {"Piece1", "Piece2", "Piece3", "Fight_Succ_Point"}) EXPECT_EQ(record["check_out"][key], 0) << "a replay grants nothing";
            EXPECT_TRUE(record["check_out"]["pass_reward"].empty());

            FightData parsed;
            parsed.Parse(reply, true, FightData::ARENA_REPLAY);
            EXPECT_EQ(parsed.tEnemyInfo.userName, record["enemy_info"]["User_Name"]);
            EXPECT_EQ(parsed.ownName, record["user_info"]["User_Name"]);
            EXPECT_EQ(parsed.tFightResultData.isOwnWin, Value(row["Result"] == 1));
            EXPECT_EQ(parsed.tFightRoundData.size(), 10u);
            lost += row["Result"] == 1 ? 0 : 1;
        }
    }
    EXPECT_GT(lost, 0) << "a lost fight among the rows";
    EXPECT_EQ(Reply(game, 1309, {{"User_Fight_Log_Id", 99999}})["code"], 1002) << "no row of that log";
}

// The arena's fight lost against 对手丁 replays as that loss.
TEST_F(ReplaysTest, TheLostFightAgainstOpponentDingReplaysAsALoss) {
    const int game = Open();
    SignIn(game, kVeteran);
    const Value reply = Reply(game, 1309, {{"User_Fight_Log_Id", 106}});
    ASSERT_EQ(reply["code"], 1000);
    EXPECT_EQ(reply["data"]["enemy_info"]["User_Name"], "对手丁");
    EXPECT_EQ(reply["data"]["user_info"]["User_Name"], "老将军");
    EXPECT_EQ(reply["data"]["winner"], 0);
}

}  // namespace

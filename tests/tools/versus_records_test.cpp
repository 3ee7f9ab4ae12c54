// The versus fights' battle records on the bundled server: the account's own attack team (as its
// last team update left it, with its cards' values and skills) against the opponent's cards, every
// card and skill one with design rows, in the shape the battle playback parses; and the score
// arena's ranking of the players the server knows, with the account's own place and points.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "game/ui/fight/fight_data.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/handlers_ranked.h"
#include "testserver/lib/versus_records.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using tools_test::kPlayer1;
using tools_test::kVeteran;

// The attack team each case sets first: three of the shared player's cards, the general at 5.
const Value kTeam = Value::array({{{"User_Card_Id", 300003}, {"Position", 1}},
                                  {{"User_Card_Id", 300001}, {"Position", 2}},
                                  {{"User_Card_Id", 300005}, {"Position", 5}}});

class VersusRecordsTest : public tools_test::GameSessionTest {
protected:
    // Signs in and returns the account's cards by user card id.
    std::map<std::int64_t, Value> SignInWithCards(int connection, std::int64_t userId) {
        const Value info = Reply(connection, 1104, {{"User_Id", userId}, {"token", servers.Accounts().TokenFor(userId)}});
        std::map<std::int64_t, Value> cards;
        for (const Value& c : info["data"]["1201"]["data"]) cards[c["User_Card_Id"].get<std::int64_t>()] = c;
        return cards;
    }
    bool HasCardRow(const Value& id) { return id.is_number() && servers.Tables().Row("card_config", id.get<std::int64_t>()) != nullptr; }
    bool HasSkillRow(const Value& id) {
        return id.is_number() && id.get<std::int64_t>() > 0 && servers.Tables().Row("skill_config", id.get<std::int64_t>()) != nullptr;
    }
    // The skills of a card's slots that have design rows, in slot order.
    Value SkillsOf(const Value& card) {
        Value skills = Value::array();
        for (const char* slot : {"skill1", "skill2", "skill3"})
            if (HasSkillRow(card["Skill_Ids"][slot])) skills.push_back(card["Skill_Ids"][slot]);
        return skills;
    }
    // A fighter's card, or the monster of a fight against monsters, has its design row.
    bool HasFighterRow(const Value& fighter) {
        if (fighter.contains("Monster_Id"))
            return fighter["Monster_Id"].is_number() && servers.Tables().Row("monster_config", fighter["Monster_Id"].get<std::int64_t>()) != nullptr;
        return HasCardRow(fighter["Card_SerialId"]);
    }
    // Every card and skill the record names, on both sides, before and in the rounds.
    void ExpectEveryCardAndSkillHasRows(const Value& record) {
        for (const char* side : {"my_team", "enemy_team"}) {
            for (const Value& f : record["step1"][side]["team_data"]) {
                EXPECT_TRUE(HasFighterRow(f)) << side << " " << f.dump();
                for (const Value& skill : f["Skill_Id"]) EXPECT_TRUE(HasSkillRow(skill)) << side << " " << f.dump();
            }
            for (const Value& round : record["step2"]) {
                if (!round.contains(side)) continue;
                EXPECT_TRUE(HasFighterRow(round[side])) << round.dump();
                for (const Value& skill : round[side]["skill"]) EXPECT_TRUE(HasSkillRow(skill["Skill_Id"])) << round.dump();
            }
        }
    }
};

struct FightCase {
    const char* name;
    std::uint32_t protoId;
    int fightType;
};

TEST_F(VersusRecordsTest, EachVersusFightIsTheAccountsAttackTeamAgainstTheOpponentsCards) {
    const FightCase cases[] = {
        {"arena", 1301, FightData::ARENA_FIGHT},
        {"ranked", 1314, FightData::ARENA_FIGHT},
        {"tower", 1605, FightData::TOWER_FIGHT},
    };
    const Value competition = testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/competition");
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int game = Open();
        std::map<std::int64_t, Value> cards = SignInWithCards(game, kVeteran);
        ASSERT_EQ(Reply(game, 1401, {{"Team_Type", 2}, {"data", kTeam}})["code"], 1000);

        // The fight and the opponent's cards by position, as the lists or the tables name them.
        Value reply;
        std::map<std::int64_t, std::int64_t> theirs;
        if (c.protoId == 1301) {
            const Value chosen = Reply(game, 1305, {{"refresh_type", 1}})["data"][1];
            for (const Value& e : chosen["Team"]) theirs[engine::AsInt(e["Position"]).value()] = engine::AsInt(e["Card_Id"]).value();
            reply = Reply(game, 1301, {{"enemy_User_Zone_Id", chosen["User_Zone_Id"]}});
        } else if (c.protoId == 1314) {
            const Value rival = Reply(game, 1315, {{"request_type", 0}});
            for (const Value& e : competition["rival_teams"][std::to_string(rival["User_Zone_Id"].get<std::int64_t>())])
                theirs[e["Position"].get<std::int64_t>()] = e["Card_Id"].get<std::int64_t>();
            reply = Reply(game, 1314, {{"enemy_User_Zone_Id", rival["User_Zone_Id"]}});
        } else {
            for (const Value& e : (*servers.Tables().Row("climb_tower", 112))["composition"]) theirs[e[0].get<std::int64_t>()] = e[1].get<std::int64_t>();
            reply = Reply(game, 1605, {{"Tower_Id", 112}});
        }
        ASSERT_EQ(reply["code"], 1000) << reply.dump();
        ASSERT_FALSE(theirs.empty());
        const Value& record = reply["data"];
        EXPECT_TRUE(record["winner"] == 0 || record["winner"] == 1) << "the teams' strength decides it";

        // Own side: the team just set, each card with its own values and skills.
        const Value own = record["step1"]["my_team"]["team_data"];
        ASSERT_EQ(own.size(), kTeam.size());
        std::map<std::int64_t, std::int64_t> mine;
        for (const Value& f : own) {
            const Value& card = cards.at(f["User_Card_Id"].get<std::int64_t>());
            mine[f["Position"].get<std::int64_t>()] = card["Card_SerialId"].get<std::int64_t>();
            EXPECT_EQ(f["Card_SerialId"], card["Card_SerialId"]);
            EXPECT_EQ(f["BaseAttack"], card["Attack"]);
            EXPECT_EQ(f["BaseDefence"], card["Defence"]);
            EXPECT_EQ(f["Skill_Id"], SkillsOf(card));
        }
        EXPECT_EQ(mine, (std::map<std::int64_t, std::int64_t>{{1, 10032}, {2, 10011}, {5, 10061}}));
        std::int64_t attack = 0;
        for (const Value& f : own) attack += f["BaseAttack"].get<std::int64_t>();
        EXPECT_EQ(record["step1"]["my_team"]["attack_base_count"], attack);

        // Enemy side: the opponent's cards, grown from their rows.
        std::map<std::int64_t, std::int64_t> enemy;
        for (const Value& f : record["step1"]["enemy_team"]["team_data"]) {
            enemy[f["Position"].get<std::int64_t>()] = f["Card_SerialId"].get<std::int64_t>();
            EXPECT_GE(f["BaseAttack"].get<std::int64_t>(), testserver::RowInt(servers.Tables().Row("card_config", f["Card_SerialId"].get<std::int64_t>()), "attack"));
            EXPECT_FALSE(f.contains("User_Card_Id"));
        }
        EXPECT_EQ(enemy, theirs);
        ExpectEveryCardAndSkillHasRows(record);

        // Round r is the duel of position r.
        ASSERT_EQ(record["step2"].size(), 5u);
        for (std::int64_t r = 1; r <= 5; ++r) {
            const Value& round = record["step2"][static_cast<std::size_t>(r - 1)];
            EXPECT_EQ(round.contains("my_team"), mine.count(r) == 1) << r;
            EXPECT_EQ(round.contains("enemy_team"), theirs.count(r) == 1) << r;
            if (mine.count(r)) {
                EXPECT_EQ(round["my_team"]["Card_SerialId"], mine[r]) << r;
            }
            if (theirs.count(r)) {
                EXPECT_EQ(round["enemy_team"]["Card_SerialId"], theirs[r]) << r;
            }
            if (mine.count(r) != theirs.count(r)) {
                EXPECT_EQ(round["winner"], mine.count(r) ? 1 : 0) << "the side alone wins round " << r;
            }
        }

        // The playback reads it: both pre-fight entries, the teams by position, two halves a round.
        FightData parsed;
        parsed.Parse(reply, true, c.fightType);
        ASSERT_EQ(parsed.tPreFightData.size(), 2u);
        EXPECT_EQ(parsed.tFightRoundData.size(), 10u);
        EXPECT_EQ(parsed.tFightTeamData.ownTeam.at(5).cardId.value_or(-1), 10061);
        EXPECT_EQ(parsed.tFightTeamData.enemyTeam.size(), theirs.size());
        EXPECT_EQ(parsed.tFightResultData.isOwnWin, Value(record["winner"] == 1));
    }
}

TEST_F(VersusRecordsTest, ATeamChangeOrAStrongerCardShowsInTheNextRecord) {
    const int game = Open();
    std::map<std::int64_t, Value> cards = SignInWithCards(game, kVeteran);
    const Value chosen = Reply(game, 1305, {{"refresh_type", 1}})["data"][0];
    auto fight = [&] { return Reply(game, 1301, {{"enemy_User_Zone_Id", chosen["User_Zone_Id"]}})["data"]["step1"]["my_team"]["team_data"]; };
    // The shipped attack team first (the shared player's: 300008, 300007, 300006 at 3 to 5).
    std::set<std::int64_t> shipped;
    for (const Value& f : fight()) shipped.insert(f["User_Card_Id"].get<std::int64_t>());
    EXPECT_EQ(shipped, (std::set<std::int64_t>{300006, 300007, 300008}));

    ASSERT_EQ(Reply(game, 1401, {{"Team_Type", 2}, {"data", Value::array({{{"User_Card_Id", 300002}, {"Position", 5}}})}})["code"], 1000);
    const Value alone = fight();
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0]["User_Card_Id"], 300002);
    EXPECT_EQ(alone[0]["BaseAttack"], cards.at(300002)["Attack"]);
    const int again = Open();
    SignInWithCards(again, kVeteran);
    EXPECT_EQ(Reply(again, 1301, {{"enemy_User_Zone_Id", chosen["User_Zone_Id"]}})["data"]["step1"]["my_team"]["team_data"][0]["User_Card_Id"], 300002)
        << "kept for the account";
    const int other = Open();
    SignInWithCards(other, kPlayer1);
    EXPECT_EQ(Reply(other, 1301, {{"enemy_User_Zone_Id", chosen["User_Zone_Id"]}})["data"]["step1"]["my_team"]["team_data"].size(), 3u)
        << "another account fights with its own team";
}

TEST_F(VersusRecordsTest, AConnectionOfNoAccountGetsTheShippedRecordWithTableCards) {
    const int game = Open();
    const Value reply = Reply(game, 1301, {{"enemy_User_Zone_Id", 20002}});
    ASSERT_EQ(reply["code"], 1000);
    EXPECT_EQ(reply["data"]["step1"], testserver::BattleReply(testserver::DefaultFixtureDir(), "pvp")["data"]["step1"]);
    ExpectEveryCardAndSkillHasRows(reply["data"]);
    for (const char* file : {"arena_replay", "tower", "versus", "world_boss", "dungeon_boss"}) {
        SCOPED_TRACE(file);
        ExpectEveryCardAndSkillHasRows(testserver::BattleReply(testserver::DefaultFixtureDir(), file)["data"]);
    }
}

class ArenaRankingTest : public tools_test::GameSessionTest {
protected:
    Value Ranking(int connection) { return Reply(connection, 1819, {{"type", 3}}); }
    static std::int64_t Rank(const Value& reply) { return reply["my_rank"][0]["Ranking"].get<std::int64_t>(); }
};

TEST_F(ArenaRankingTest, TheArenaRankingListsTheKnownPlayersByPointsWithTheAccountsOwnPlace) {
    const int game = Open();
    const Value player = SignIn(game, kVeteran);
    const Value before = Ranking(game);
    ASSERT_EQ(before["code"], 1000);
    EXPECT_EQ(before["type"], 3);
    ASSERT_EQ(before["data"].size(), 1u) << "one score list";
    const Value rows = before["data"][0];

    // Every opponent of the lists and every account with a role, by points, ranked 1, 2, ...
    std::set<std::string> names;
    std::int64_t last = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Value& row = rows[i];
        names.insert(row["User_Name"].get<std::string>());
        EXPECT_EQ(row["Ranking"], static_cast<std::int64_t>(i + 1));
        EXPECT_LE(row["Rank_Value"].get<std::int64_t>(), last) << "most points first";
        last = row["Rank_Value"].get<std::int64_t>();
        EXPECT_TRUE(row["Card_SerialId"].is_number() && servers.Tables().Row("card_config", row["Card_SerialId"].get<std::int64_t>()) != nullptr)
            << row.dump();
        for (const char* key : {"User_Zone_Id", "Vip_Level", "Attack_Count", "Defence_Count"}) EXPECT_TRUE(row[key].is_number()) << key;
    }
    const Value opponents = testserver::ArenaOpponents(testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/competition"));
    for (const auto& [zone, o] : opponents.items()) EXPECT_EQ(names.count(o["User_Name"].get<std::string>()), 1u) << zone;
    EXPECT_EQ(names.count("老将军"), 1u);
    int accounts = 0;
    servers.Accounts().ForEachAccount([&](testserver::AccountService::Account& a) { accounts += a.hasRole ? 1 : 0; });
    EXPECT_EQ(rows.size(), opponents.size() + static_cast<std::size_t>(accounts)) << "the role-less account is not ranked";

    const std::int64_t points = testserver::ArenaPoints(player);
    EXPECT_EQ(before["my_rank"][0]["Rank_Value"], points);
    const Value& own = rows[static_cast<std::size_t>(Rank(before) - 1)];
    EXPECT_EQ(own["User_Name"], "老将军");
    EXPECT_EQ(own["Rank_Value"], points);

    // A won arena fight's points move the account up past the players it now outscores.
    const Value best = [&] {
        Value top;
        for (const auto& [zone, o] : opponents.items())
            if (top.is_null() || engine::AsInt(o["Reward_Pvp_Count"]) > engine::AsInt(top["Reward_Pvp_Count"])) top = o;
        return top;
    }();
    StrengthenCards(10);  // a won fight
    ASSERT_EQ(Reply(game, 1301, {{"enemy_User_Zone_Id", best["User_Zone_Id"]}})["data"]["winner"], 1);
    const Value after = Ranking(game);
    const std::int64_t gained = points + engine::AsInt(best["Reward_Pvp_Count"]).value();
    EXPECT_EQ(after["my_rank"][0]["Rank_Value"], gained);
    std::int64_t ahead = 0;
    for (const Value& row : after["data"][0]) ahead += row["Rank_Value"].get<std::int64_t>() > gained ? 1 : 0;
    EXPECT_EQ(Rank(after), ahead + 1);
    EXPECT_LT(Rank(after), Rank(before));

    // Another account sees its own place; other kinds and connections of no account keep the lists shipped.
    const int other = Open();
    SignIn(other, kPlayer1);
    const Value theirs = Ranking(other);
    EXPECT_EQ(theirs["data"][0][static_cast<std::size_t>(Rank(theirs) - 1)]["User_Name"], "测试玩家");
    const Value ranks = testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/rank");
    EXPECT_EQ(Reply(other, 1819, {{"type", 5}}), ranks["5"]);
    EXPECT_EQ(Ranking(Open()), ranks["3"]);
}

// A fixed outcome against a side with more fighters (a lone general against five): the favoured
// side takes every duel it fights, and enough of the other side's lone rounds, the generals' end
// first, that the count of rounds tells the outcome; the rest keep their lone fighter's win.
TEST(VersusRecordTest, AFixedOutcomesRoundsTellItAgainstMoreFighters) {
    auto side = [](std::vector<std::int64_t> positions, std::int64_t value) {
        testserver::VersusSide s;
        for (std::int64_t p : positions) s.fighters.push_back({p, 10011, 0, value, value, {}});
        return s;
    };
    const testserver::VersusSide lone = side({5}, 500), five = side({1, 2, 3, 4, 5}, 900);
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "a fixed win of a lone general" : "a fixed defeat against a lone general");
        const Value record = won ? testserver::VersusRecord(Value::object(), lone, five, testserver::FightOutcome::kWon)
                                 : testserver::VersusRecord(Value::object(), five, lone, testserver::FightOutcome::kLost);
        ASSERT_EQ(record["winner"], won ? 1 : 0);
        std::vector<int> winners;
        for (const Value& round : record["step2"]) winners.push_back(round["winner"].get<int>());
        // positions 1 and 2 keep their lone fighter's win; 3 and 4 go to the favoured side, which
        // then has three rounds to two; the generals' duel goes to it as fixed
        const int f = won ? 1 : 0, o = won ? 0 : 1;
        EXPECT_EQ(winners, (std::vector<int>{o, o, f, f, f}));
    }
}

}  // namespace

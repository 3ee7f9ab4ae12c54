// What the bundled server's replies name is what the account gains: an item used does what its
// row of the item table says, every fight kind's settlement lists exactly what the account's
// state gains (pushed before the reply), the daily boss's hits add to its score and send the
// reached targets' rewards to claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_dungeon.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

// A reward kind: {category, id}.
using Kind = std::pair<std::int64_t, std::int64_t>;
using Amounts = std::map<Kind, std::int64_t>;

class GrantedRewardsTest : public tools_test::GameSessionTest {
protected:
    testserver::AccountService::Account& Account(std::int64_t user) { return *servers.Accounts().FindUser(user); }
    // What the account holds of each kind the replies can name: gold, diamonds, the soul stones,
    // the items of its bag and its cards by design.
    Amounts Holdings(std::int64_t user) {
        testserver::AccountService::Account& a = Account(user);
        Amounts out;
        out[{1, 1}] = testserver::CommaFirst(a.record.value("Gold_Coin", Value()));
        out[{1, 2}] = testserver::CommaFirst(a.record.value("Recharge_Coin", Value()));
        for (std::int64_t k = 1; k <= 3; ++k) out[{2, k}] = testserver::CommaFirst(a.record.value("Piece" + std::to_string(k), Value()));
        const Value bag = a.notes.value("items", Value::object());
        for (const auto& [id, count] : bag.items()) out[{4, engine::AsInt(Value(id)).value_or(0)}] = engine::AsInt(count).value_or(0);
        const Value cards = a.parts.value("1201", Value::object()).value("data", Value::array());
        for (const Value& c : cards) ++out[{3, engine::GetInt(c, "Card_SerialId").value_or(0)}];
        return out;
    }
    // Begins the account's own bag and card list, so that the holdings count from them.
    void OwnAll() {
        testserver::Session& s = *servers.game.LastSession();
        servers.Items().HeldBy(s, 0);
        servers.Accounts().OwnList(s, "1201");
    }
    static Amounts Change(const Amounts& before, const Amounts& after) {
        Amounts out;
        for (const auto& [kind, n] : after)
            if (n != (before.count(kind) ? before.at(kind) : 0)) out[kind] = n - (before.count(kind) ? before.at(kind) : 0);
        for (const auto& [kind, n] : before)
            if (!after.count(kind) && n != 0) out[kind] = -n;
        return out;
    }
};

// ---- items used

TEST_F(GrantedRewardsTest, APotionRestoresWhatItsRowSaysUpToTheLimitAndListsNoGoods) {
    const int game = Open();
    SignIn(game, kPlayer1);  // BP 12 of 20, energy 40 of 60
    struct Use {
        std::int64_t item;
        std::int64_t count;
        const char* key;
        std::int64_t after;
    } uses[] = {
        {91001, 1, "User_Physicl", 20},  // 恢复10点能量点（BP）: 12 + 10, up to the limit 20
        {91004, 1, "User_Energy", 50},   // 恢复10点体力点（AP）
        {91005, 2, "User_Energy", 60},   // two of 30: up to the limit
    };
    servers.Items().SetHeld(91004, 1);
    servers.Items().SetHeld(91005, 2);
    Value& record = Account(kPlayer1).record;
    for (const Use& u : uses) {
        const std::int64_t held = servers.Items().HeldBy(*servers.game.LastSession(), u.item);
        const auto answer = Ask(game, 1702, {{"Item_Id", u.item}, {"Item_Count", u.count}});
        ASSERT_EQ(answer.back().body["code"], 1000) << u.item;
        EXPECT_EQ(Pushed(answer)[u.key], u.after) << u.item << " pushed before the reply";
        EXPECT_EQ(record[u.key], u.after) << u.item << " kept";
        EXPECT_EQ(answer.back().body["data"]["reward"], Value::array()) << u.item << ": points are no goods";
        EXPECT_EQ(servers.Items().HeldBy(*servers.game.LastSession(), u.item), held - u.count);
    }
    // the big potion fills what is missing
    record["User_Physicl"] = 3;
    servers.Items().SetHeld(91003, 1);
    EXPECT_EQ(Pushed(Ask(game, 1702, {{"Item_Id", 91003}, {"Item_Count", 1}}))["User_Physicl"], 20);
}

TEST_F(GrantedRewardsTest, APacksContentsAreGrantedForEveryPackUsedAndListedAsGranted) {
    const int game = Open();
    SignIn(game, kPlayer1);
    OwnAll();
    servers.Items().SetContents(91002, Value::parse("[[1,1,500],[4,91007,1]]"));
    const Amounts before = Holdings(kPlayer1);
    const auto answer = Ask(game, 1702, {{"Item_Id", 91002}, {"Item_Count", 3}});
    ASSERT_EQ(answer.back().body["code"], 1000);
    EXPECT_EQ(answer.back().body["data"]["reward"], Value::parse("[[1,1,1500],[4,91007,3]]"));
    EXPECT_EQ(Change(before, Holdings(kPlayer1)), (Amounts{{{1, 1}, 1500}, {{4, 91007}, 3}, {{4, 91002}, -3}}));
    EXPECT_EQ(testserver::CommaFirst(Pushed(answer)["Gold_Coin"]), before.at({1, 1}) + 1500) << "pushed before the reply";
}

// ---- fight settlements

// Everything a reply's settlements list, by kind: the battle record's `check_out` (its soul
// stones and reward rows) and the reward lists beside it (a stage's and a tower floor's
// `pass_reward`, an expedition's collected `revcReward`); experience is not a holding.
Amounts Listed(const Value& reply) {
    Amounts out;
    auto entries = [&out](const Value& list) {
        for (const Value& r : list.is_array() ? list : Value::array()) {
            if (r.is_object() && engine::GetInt(r, "result_type").value_or(0) != 7)
                out[{engine::GetInt(r, "result_type").value_or(0), engine::GetInt(r, "id").value_or(0)}] += engine::GetInt(r, "count").value_or(0);
            if (r.is_array() && r.size() >= 3) out[{engine::AsInt(r[0]).value_or(0), engine::AsInt(r[1]).value_or(0)}] += engine::AsInt(r[2]).value_or(0);
        }
    };
    auto checkOut = [&](const Value& record) {
        const Value co = record.value("check_out", Value::object());
        for (std::int64_t k = 1; k <= 3; ++k)
            if (const std::int64_t n = engine::GetInt(co, ("Piece" + std::to_string(k)).c_str()).value_or(0)) out[{2, k}] += n;
        entries(co.value("pass_reward", Value::array()));
    };
    const Value data = reply.value("data", Value::object());
    if (data.is_object()) {
        checkOut(data);
        if (data.contains("data") && data["data"].is_object()) checkOut(data["data"]);
        entries(data.value("pass_reward", Value::array()));
    }
    entries(reply.value("pass_reward", Value::array()));
    entries(reply.value("revcReward", Value::object()).value("list", Value::array()));
    return out;
}

TEST_F(GrantedRewardsTest, EveryFightKindsSettlementIsWhatTheAccountGains) {
    testserver::BindExpedition(servers.game, testserver::DefaultFixtureDir(), {{3, "collected"}}, &servers.Accounts());
    struct Fight {
        const char* kind;
        std::uint32_t id;
        Value body;
        Amounts paid;       // what the fight itself costs of the holdings
        bool namesSomething;  // the shipped fixtures and tables give it something to list
    };
    const std::vector<Fight> fights = {
        {"stage", 1604, {{"Fuben_Id", 11102}}, {}, true},
        {"tower", 1605, {{"Tower_Id", 112}}, {{{4, 91007}, -1}}, true},
        {"score arena", 1301, {{"enemy_User_Zone_Id", 20005}}, {{{4, 91007}, -1}}, true},
        {"ranked", 1314, Value::object(), {}, true},
        {"daily boss", 1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 1}}, {}, false},
        {"friend's boss", 1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}}, {}, false},
        {"exploration monster", 1303, {{"Step", 3}, {"Fuben_Id", 80004}, {"attack_type", 1}}, {}, true},
        {"expedition", 1609, {{"oper", 3}}, {}, true},
    };
    const int game = Open();
    SignIn(game, kVeteran);
    OwnAll();
    for (const Fight& f : fights) {
        Value body = f.body;
        if (f.id == 1314) body["enemy_User_Zone_Id"] = Reply(game, 1315, {{"request_type", 0}})["User_Zone_Id"];
        const Amounts before = Holdings(kVeteran);
        const auto answer = Ask(game, f.id, body);
        const Value& reply = answer.back().body;
        ASSERT_EQ(reply["code"], 1000) << f.kind;
        Amounts expected = Listed(reply);
        EXPECT_EQ(!expected.empty(), f.namesSomething) << f.kind << " lists " << reply.dump().substr(0, 300);
        for (const auto& [kind, n] : f.paid) expected[kind] += n;
        for (auto it = expected.begin(); it != expected.end();) it = it->second == 0 ? expected.erase(it) : std::next(it);
        EXPECT_EQ(Change(before, Holdings(kVeteran)), expected) << f.kind;
        // the record's new values reached the client before the reply
        const Value pushed = Pushed(answer);
        const char* const keys[] = {"Gold_Coin", "Recharge_Coin", "Piece1", "Piece2", "Piece3"};
        for (std::size_t k = 0; k < 5; ++k) {
            const Kind kind = k < 2 ? Kind{1, static_cast<std::int64_t>(k + 1)} : Kind{2, static_cast<std::int64_t>(k - 1)};
            if (expected.count(kind) > 0) {
                EXPECT_EQ(pushed.value(keys[k], Value()), Account(kVeteran).record[keys[k]]) << f.kind << " " << keys[k];
            }
        }
    }
}

TEST_F(GrantedRewardsTest, TheRankedFightNamesTheSoulStonesItGrantsAndNoWinPoints) {
    const int game = Open();
    SignIn(game, kVeteran);
    const std::int64_t stones = testserver::CommaFirst(Account(kVeteran).record["Piece2"]);
    const Value rival = Reply(game, 1315, {{"request_type", 0}});
    const auto answer = Ask(game, 1314, {{"enemy_User_Zone_Id", rival["User_Zone_Id"]}});
    const Value checkOut = answer.back().body["data"]["check_out"];
    EXPECT_FALSE(checkOut.contains("Fight_Succ_Point")) << "the ranked standing keeps no win points: the panel shows none";
    EXPECT_EQ(checkOut["Piece2"], 1) << "众生碎片 X1";
    EXPECT_EQ(testserver::CommaFirst(Pushed(answer)["Piece2"]), stones + 1);
    EXPECT_EQ(testserver::CommaFirst(Account(kVeteran).record["Piece2"]), stones + 1);
}

TEST_F(GrantedRewardsTest, AFriendsBossIsFoughtByTheHelpersExploreTeam) {
    const int game = Open();
    SignIn(game, kVeteran);
    std::vector<std::int64_t> team;
    for (const Value& t : servers.Accounts().Teams(*servers.game.LastSession()))
        if (t["Team_Type"] == 1)
            for (const Value& member : t["data"]) team.push_back(engine::GetInt(member, "User_Card_Id").value_or(0));
    ASSERT_FALSE(team.empty());
    const auto help = Ask(game, 1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}});
    ASSERT_EQ(help.back().body["code"], 1000);
    const Value record = help.back().body["data"];
    std::vector<std::int64_t> fought;
    for (const Value& f : record["step1"]["my_team"]["team_data"]) fought.push_back(engine::GetInt(f, "User_Card_Id").value_or(0));
    std::sort(team.begin(), team.end());
    std::sort(fought.begin(), fought.end());
    EXPECT_EQ(fought, team) << "not the shipped record's cards";
    for (const Value& round : record["step2"]) {
        if (!round.contains("my_team")) continue;
        const std::int64_t position = engine::GetInt(round["my_team"], "position").value_or(0);
        bool filled = false;
        for (const Value& f : record["step1"]["my_team"]["team_data"])
            if (engine::GetInt(f, "Position") == position) filled = round["my_team"]["Card_SerialId"] == f["Card_SerialId"];
        EXPECT_TRUE(filled) << "round of position " << position << " fights the team's card there";
    }
}

// ---- the daily boss's score

TEST_F(GrantedRewardsTest, ABossHitAddsItsScoreAndAReachedTargetSendsItsRewardsToClaim) {
    const int game = Open();
    SignIn(game, kVeteran);  // score 80; the boss 201001: 100 points a hit, 500 for the kill
    const auto normal = Ask(game, 1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 1}});
    ASSERT_EQ(normal.back().body["code"], 1000);
    EXPECT_EQ(Pushed(normal)["Fight_Succ_Point"], "1,120,1|2,180,0|3,0,0|4,260,1");
    EXPECT_EQ(Account(kVeteran).record["Fight_Succ_Point"], "1,120,1|2,180,0|3,0,0|4,260,1");
    std::vector<Value> mailed;
    for (const Heard& h : normal)
        if (h.id == 1815) mailed.push_back(h.body["data"][0]);
    ASSERT_EQ(mailed.size(), 1u) << "the target 150 is reached";
    EXPECT_EQ(mailed[0]["Mail_Title"], "150积分奖励");
    EXPECT_EQ(mailed[0]["Reward_Content"], Value::parse(R"([{"type":1,"id":1,"count":3000},{"type":2,"id":1,"count":500},{"type":3,"id":20001,"count":1}])"));

    // the mail is claimed like any other: its gold reaches the record
    const std::int64_t gold = testserver::CommaFirst(Account(kVeteran).record["Gold_Coin"]);
    const auto claim = Ask(game, 1809, {{"Mail_Id", mailed[0]["Mail_Id"]}, {"getreward", 1}});
    ASSERT_EQ(claim.back().body["code"], 1000);
    EXPECT_EQ(testserver::CommaFirst(Account(kVeteran).record["Gold_Coin"]), gold + 3000);

    // all out and beaten: three times the hit's points and the kill's: 180 + 300 + 500, past 300,
    // 500 and 800
    const auto allOut = Ask(game, 1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 2}});
    EXPECT_EQ(allOut.back().body["data"]["winner"], 1);
    EXPECT_EQ(Pushed(allOut)["Fight_Succ_Point"], "1,120,1|2,980,0|3,0,0|4,260,1");
    int targets = 0;
    for (const Heard& h : allOut) targets += h.id == 1815 ? 1 : 0;
    EXPECT_EQ(targets, 3);
    EXPECT_EQ(allOut.back().body["data"]["check_out"]["pass_reward"], Value::array()) << "the boss's row names no goods";
}

}  // namespace

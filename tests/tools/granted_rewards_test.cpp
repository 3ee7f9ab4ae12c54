// What the bundled server's replies name is what the account gains: an item used does what its
// row of the item table says, every fight kind's settlement and every other request that names a
// reward (or whose screen does) changes the account's state by exactly that (pushed before the
// reply), the daily boss's hits add to its score and send the reached targets' rewards to claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_dungeon.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"
#include "tools/account_holdings.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

using tools_test::Amounts;
using tools_test::Kind;

class GrantedRewardsTest : public tools_test::HoldingsTest {};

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
    StrengthenCards(10);  // the versus fights list what a win gains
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

// ---- every other request that names a reward

// What a task row's rewards name: {type, count, id} in the task table's own types (1 gold,
// 2 diamonds, 3 an item, 4 a card, 5 to 7 the soul stones, 8 experience).
Amounts TaskRowNames(const Value& rewards) {
    Amounts out;
    for (const Value& r : rewards) {
        const std::int64_t type = engine::AsInt(r[0]).value_or(0);
        const std::int64_t count = engine::AsInt(r[1]).value_or(0);
        const std::int64_t id = r.size() >= 3 ? engine::AsInt(r[2]).value_or(0) : 0;
        if (type == 1 || type == 2) out[{1, type}] += count;
        if (type == 3) out[{4, id}] += count;
        if (type == 4) out[{3, id}] += count;
        if (type >= 5 && type <= 7) out[{2, type - 4}] += count;
    }
    return out;
}

// What a row that lists its rewards as items names, by the item's row: 101 gold, 102 diamonds,
// 103 to 105 the soul stones, 106 experience (no holding), a card's row that card.
Amounts ItemRowsName(testserver::DesignTables& tables, const Value& rewards) {
    Amounts out;
    for (const Value& r : rewards) {
        const std::int64_t id = engine::AsInt(r[1]).value_or(0);
        const std::int64_t count = engine::AsInt(r[2]).value_or(0);
        if (id == 101 || id == 102) out[{1, id - 100}] += count;
        else if (id >= 103 && id <= 105) out[{2, id - 102}] += count;
        else if (id != 106) out[{tables.Row("card_config", id) != nullptr ? 3 : 4, id}] += count;
    }
    return out;
}

TEST_F(GrantedRewardsTest, EveryRequestThatNamesARewardGrantsWhatItNames) {
    // The table's row `n` of `table` (from 0), as the screens read it.
    auto row = [this](const char* table, std::size_t n) -> const Value& { return servers.Tables().Rows(table)[n]; };
    auto rowRewards = [row](const char* table, std::size_t n) { return Triples(row(table, n)["reward"]); };
    struct Claim {
        const char* what;
        std::int64_t user;
        std::uint32_t id;
        Value body;
        std::function<void(int game, Value& body)> prepare;  // makes the claim due
        std::function<Amounts(const Value& reply)> named;    // what the reply or its screen names
        Amounts paid;                                        // what the request itself costs
    };
    Value shown;  // what a screen showed before the request, where a prepare reads it
    auto fromReply = [](const Value& reply) { return Goods(reply["data"]); };
    auto shownGoods = [&shown](const Value&) { return Goods(shown); };
    auto set = [this](std::int64_t user, const char* key, Value value) {
        return [this, user, key, value](int, Value&) { Account(user).record[key] = value; };
    };
    std::vector<Claim> claims = {
        // the daily events: the plates' slot rows, the blessing's reply, the points tier's row
        {"lucky plate", kVeteran, 2002, {{"Trun_Type", 1}}, nullptr,
         [&](const Value& reply) { return SlotShows(*servers.Tables().Row("zhuanpan_config", engine::AsInt(reply["data"]).value_or(0))); }, {}},
        {"VIP plate", kVeteran, 2002, {{"Trun_Type", 2}}, set(kVeteran, "ColorTruntable", 0),
         [&](const Value& reply) { return SlotShows(*servers.Tables().Row("VIPzhuanPan_config", engine::AsInt(reply["data"]).value_or(0))); },
         {{tools_test::kDiamonds, -20}}},
        {"blessing", kPlayer1, 2001, Value::object(), nullptr, fromReply, {}},
        {"daily points tier 2", kPlayer1, 2005, {{"Rank_Reward_SerialId", 9002}}, nullptr,
         [&](const Value&) { return rowRewards("activity_reward", 1); }, {}},
        // packs: the reply lists what opening gave
        {"activity chest", kVeteran, 1702, {{"Item_Id", 91000}, {"Item_Count", 1}},
         [this](int, Value&) { servers.Items().SetHeld(91000, 1); }, [](const Value& r) { return Triples(r["data"]["reward"]); },
         {{{4, 91000}, -1}}},
        {"seven days' chest", kVeteran, 1702, {{"Item_Id", 60007}, {"Item_Count", 1}},
         [this](int, Value&) { servers.Items().SetHeld(60007, 1); }, [](const Value& r) { return Triples(r["data"]["reward"]); },
         {{{4, 60007}, -1}}},
        // the guild: the sign-in pop-up's row of the level (3), its merit too; the shop's goods
        {"guild sign-in", kVeteran, 2316, Value::object(), [this](int game, Value&) { Reply(game, 2301); },
         [](const Value&) { return Amounts{{tools_test::kGold, 2000}, {{4, 91007}, 1}, {tools_test::kMerit, 130}}; }, {}},
        {"guild shop", kVeteran, 2318, {{"Goods_SerialId", 30002}, {"Count", 5}}, nullptr,
         [](const Value&) { return Amounts{{{3, 30002}, 5}}; }, {{tools_test::kMerit, -100}}},
        // mail and tasks: the mail's attachments as the mail screen lists them, the task's row
        {"mail", kVeteran, 1809, {{"Mail_Id", "m3"}},
         [&](int game, Value&) { shown = Reply(game, 1807, {{"Mail_Id", "m3"}})["data"].value("Reward_Content", Value()); },
         shownGoods, {}},
        {"boss target's mail", kVeteran, 1809, Value::object(),
         [&](int game, Value& body) {
             for (const Heard& h : Ask(game, 1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 1}}))
                 if (h.id == 1815) {
                     shown = h.body["data"][0]["Reward_Content"];
                     body = {{"Mail_Id", h.body["data"][0]["Mail_Id"]}, {"getreward", 1}};
                 }
         },
         shownGoods, {}},
        {"task", kPlayer1, 2102, {{"Task_SerialId", 211001}}, nullptr,
         [&](const Value&) { return TaskRowNames((*servers.Tables().Row("mission_config", 211001))["missionReward"]); }, {}},
        // the collection's reply
        {"card collection", kPlayer1, 1218, {{"Type", 1}}, nullptr, [](const Value& r) { return Triples(r["data"]["reward"]); }, {}},
        // the welfare tabs: each claims a row of its table, whose rewards the tab shows
        {"daily consumption", kPlayer1, 2007, {{"Key", "DailyRecharge"}, {"Reward_SerialId", 190001}}, nullptr,
         [&](const Value&) { return rowRewards("huodong_dailyConsume", 0); }, {}},
        {"period consumption", kPlayer1, 2007, {{"Key", "SectionRecharge"}, {"Reward_SerialId", 140001}}, nullptr,
         [&](const Value&) { return rowRewards("huodong_ljxf", 0); }, {}},
        {"dated login", kPlayer1, 2007, {{"Key", "D7loginactivity"}, {"Reward_SerialId", 100004}}, nullptr,
         [&](const Value&) { return rowRewards("huodong_sevendaysLogin", 3); }, {}},
        {"daily recharge", kPlayer1, 2007, {{"Key", "EverydayPay"}, {"Reward_SerialId", 130001}}, set(kPlayer1, "EverydayPay", "1/100/1/0/0"),
         [&](const Value&) { return rowRewards("huodong_mrcz_r", 0); }, {}},
        {"period recharge", kPlayer1, 2007, {{"Key", "DuringPay"}, {"Reward_SerialId", 150001}},
         set(kPlayer1, "DuringPay", "1/100/1/0/0/0/0/0/0/0"), [&](const Value&) { return rowRewards("huodong_ljcz_r", 0); }, {}},
        {"power target", kPlayer1, 2007, {{"Key", "Fight7Activity"}, {"Reward_SerialId", 120001}},
         set(kPlayer1, "Fight7Activity", {{"120001", 1}}), [&](const Value&) { return rowRewards("huodong_dailyTarget", 0); }, {}},
        {"continuous recharge", kPlayer1, 2007, {{"Key", "ConRecharge"}, {"Reward_SerialId", 110004}},
         set(kPlayer1, "ConRecharge", "0_1/1767225600/1_2-60/2_2-60/3_1-60/4_0-0/5_0-0/6_0-0/7_0-0"),
         [&](const Value&) { return rowRewards("huodong_lxcz", 2); }, {}},
        {"total recharge", kPlayer1, 2007, {{"Key", "Accumulative_Recharge"}, {"Reward_SerialId", 10002}},
         set(kPlayer1, "Accumulative_Recharge", "600/1/0/0/0/0/0/0/0"), [&](const Value&) { return rowRewards("huodong_ljcz", 1); }, {}},
        {"quiz", kPlayer1, 2007, {{"Key", "Answers"}, {"Reward_SerialId", 50004}}, nullptr,
         [&](const Value&) { return rowRewards("answer_Reward", 0); }, {{{4, 91000}, -1}}},  // the day's second game: a mystery coin
        {"memory cards", kPlayer1, 2007, {{"Key", "MemoryCard"}, {"Reward_SerialId", 40001}}, nullptr, fromReply, {}},
        // the online reward's due tier and the gift code, the flowers' blessing
        {"online reward", kPlayer1, 2008, {{"olRewardID", 10}}, nullptr,
         [&](const Value&) {
             for (const Value& tier : servers.Tables().Rows("online_reward"))
                 if (tier["timeMin"] == 10) return ItemRowsName(servers.Tables(), tier["rewards"]);
             return Amounts{};
         },
         {}},
        {"gift code", kPlayer1, 2006, {{"cdkey", "NEWYEAR2027"}}, nullptr, fromReply, {}},
        {"flowers' blessing", kVeteran, 1827, Value::object(), set(kVeteran, "Flower_Point", 16), fromReply, {}},
        // buying: the goods and their count, for their price
        {"black market", kVeteran, 1503, {{"Goods_SerialId", 91006}, {"Order_Count", 2}, {"Sale_Channel", 2}}, nullptr,
         [](const Value&) { return Amounts{{{4, 91006}, 2}}; }, {{tools_test::kDiamonds, -80}}},
        {"store", kPlayer1, 1503, {{"Goods_SerialId", 91004}, {"Order_Count", 3}, {"Sale_Channel", 1}}, nullptr,
         [](const Value&) { return Amounts{{{4, 91004}, 3}}; }, {{tools_test::kDiamonds, -45}}},
    };
    // the data room: the first row of every achievement type, its counter set where the row's
    // goal is reached (the card counts by grade hold "grade,count,goal,total" entries)
    const struct {
        std::int64_t type;
        std::int64_t row;
        const char* key;
        const char* text;
    } achievements[] = {
        {1, 1001, "Vip_Level", "18,10"},
        {2, 1007, "Card_Rarity_Count", "1,20,1,20|2,2,2,2|3,14,0,14"},
        {3, 1011, "Card_Rarity_Count", "2,24,0,24|3,1,1,1"},
        {4, 1015, "Card_Quality_Count", "2,5,5,5|3,11,0,11"},
        {5, 1018, "Card_Quality_Count", "2,11,0,11|3,1,1,1"},
        {6, 1021, "Card_Quality_Count", "4,1,1,1"},
        {7, 1024, "Card_Quality_Count", "5,1,1,1"},
        {8, 1027, "Card_Quality_Count", "6,1,1,1"},
        {9, 1030, "Card_Inherit_Count", "1,1"},
        {14, 1033, "Pvp_Count", "3,10,10"},
        {15, 1036, "Kill_Boss_Count", "1,1,1|2,0,1"},
        {16, 1039, "Kill_Boss_Count", "1,0,1|2,1,1"},
        {17, 1042, "Gold_Coin", "60000,100000,40000"},
        {18, 1045, "Recharge_Coin", "680,1000,1000"},
        {19, 1048, "Used_Recover_Count", "1,0,10|2,10,10"},
        {20, 1051, "Used_Recover_Count", "1,10,10|2,0,10"},
    };
    std::set<std::int64_t> types;
    for (const Value& r : servers.Tables().Rows("achievement_config")) types.insert(engine::GetInt(r, "achievementType").value_or(0));
    std::set<std::int64_t> walked;
    for (const auto& a : achievements) {
        walked.insert(a.type);
        const Value* step = servers.Tables().Row("achievement_config", a.row);
        ASSERT_NE(step, nullptr) << a.row;
        ASSERT_EQ((*step)["achievementType"], a.type) << a.row;
        claims.push_back({"achievement", kPlayer1, 1810, {{"Action_Type", a.type}}, set(kPlayer1, a.key, a.text),
                          [step](const Value&) { return Triples(Value::array({(*step)["rewardValue"]})); }, {}});
    }
    EXPECT_EQ(walked, types) << "one row of every achievement type of the table";
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.what + (c.id == 1810 ? " " + c.body["Action_Type"].dump() : std::string()));
        const int game = Open();
        SignIn(game, c.user);
        OwnAll();
        Value body = c.body;
        if (c.prepare) c.prepare(game, body);
        const Amounts before = Holdings(c.user);
        const auto answer = Ask(game, c.id, body);
        const Value& reply = answer.back().body;
        ASSERT_EQ(reply["code"], 1000) << reply.dump().substr(0, 300);
        const Amounts named = c.named(reply);
        EXPECT_FALSE(named.empty()) << "names something";
        const Amounts expected = Sum(named, c.paid);
        EXPECT_EQ(Change(before, Holdings(c.user)), expected);
        // the money reached the client before the reply
        for (const auto& [kind, key] : {std::pair{tools_test::kGold, "Gold_Coin"}, std::pair{tools_test::kDiamonds, "Recharge_Coin"}})
            if (expected.count(kind)) {
                EXPECT_EQ(Pushed(answer).value(key, Value()), Account(c.user).record[key]) << key;
            }
    }
    // the login reward: the day's first sign-in grants the row of the day the popup shows
    servers.Accounts().UseRealClock(true);
    testserver::AccountService::Account& veteran = Account(kVeteran);
    veteran.record["Last_Login_Date"] = "2026-01-01 08:00:00";
    const std::int64_t day = testserver::CommaFirst(veteran.record["Login_Days"]) % 28 + 1;
    const Amounts before = Holdings(kVeteran);
    const Value player = SignIn(Open(), kVeteran);
    EXPECT_EQ(testserver::CommaFirst(player["Login_Days"]), day);
    EXPECT_EQ(Change(before, Holdings(kVeteran)), Triples(Value::array({(*servers.Tables().Row("loginReward_config", day))["rewardValue"]})))
        << "login day " << day;
}

TEST_F(GrantedRewardsTest, TheRankedFightNamesTheSoulStonesItGrantsAndNoWinPoints) {
    const int game = Open();
    SignIn(game, kVeteran);
    StrengthenCards(10);  // a won fight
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

// The goods the bundled server hands out outside the fights reach the account as their screens
// name them: a plate turn grants the slot it stops on, drawn by the table's rates; a pack of the
// item table grants what its row names and the reply lists exactly that; the guild sign-in grants
// the row its pop-up shows, the merit included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/replies.h"
#include "tools/account_holdings.h"

namespace {

using engine::Value;
using tools_test::Amounts;
using tools_test::kDiamonds;
using tools_test::kGold;
using tools_test::kMerit;
using tools_test::kVeteran;

class GrantedGoodsTest : public tools_test::HoldingsTest {
protected:
    const Value* SlotRow(const char* table, const Value& slot) {
        for (const Value& row : servers.Tables().Rows(table))
            if (row["id"] == slot) return &row;
        return nullptr;
    }
};

// ---- the plates

TEST_F(GrantedGoodsTest, APlateTurnStopsWhereTheRatesOfItsTableSay) {
    // the lucky plate's rates in slot order 0.35 0.25 0.2 0.25 0.7 0.35 0.15 0.05 (of 2.3), the
    // VIP plate's 2.5 2.5 7.5 7.5 20 4 0.1 55.9 (of 100)
    struct Case {
        std::int64_t type;
        double roll;
        std::int64_t slot;
    } cases[] = {
        {1, 0.0, 1},           {1, 0.34 / 2.3, 1},    {1, 0.36 / 2.3, 2},    {1, 1.04 / 2.3, 4},
        {1, 1.06 / 2.3, 5},    {1, 1.74 / 2.3, 5},    {1, 2.26 / 2.3, 8},    {1, 0.999999, 8},
        {2, 0.0, 1},           {2, 0.199, 4},         {2, 0.201, 5},         {2, 0.439, 6},
        {2, 0.4405, 7},        {2, 0.442, 8},         {2, 0.999999, 8},
    };
    double next = 0;
    testserver::DailyAnswers answers;
    answers.plateRoll = [&next] { return next; };
    testserver::SetDailyAnswers(servers.game, servers.Accounts(), answers);
    const int game = Open();
    SignIn(game, kVeteran);
    for (const Case& c : cases) {
        next = c.roll;
        Account(kVeteran).record["ColorTruntable"] = 0;
        EXPECT_EQ(Reply(game, 2002, {{"Trun_Type", c.type}})["data"], c.slot) << "plate " << c.type << " roll " << c.roll;
    }
}

TEST_F(GrantedGoodsTest, EverySlotTheTwoPlatesDrawIsTheirTablesAndItsRewardReachesTheAccount) {
    std::mt19937_64 random(79);
    testserver::DailyAnswers answers;
    answers.plateRoll = [&random] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };
    testserver::SetDailyAnswers(servers.game, servers.Accounts(), answers);
    const int game = Open();
    SignIn(game, kVeteran);
    OwnAll();
    const struct {
        std::int64_t type;
        const char* table;
        Amounts paid;  // a VIP turn bought: 20 diamonds, the day's first bought
    } plates[] = {{1, "zhuanpan_config", {}}, {2, "VIPzhuanPan_config", {{kDiamonds, -20}}}};
    for (const auto& plate : plates) {
        std::set<std::int64_t> drawn;
        for (int turn = 0; turn < 150; ++turn) {
            Account(kVeteran).record["ColorTruntable"] = 0;
            const Amounts before = Holdings(kVeteran);
            const auto answer = Ask(game, 2002, {{"Trun_Type", plate.type}});
            ASSERT_EQ(answer.back().body["code"], 1000);
            const Value slot = answer.back().body["data"];
            const Value* row = SlotRow(plate.table, slot);
            ASSERT_NE(row, nullptr) << plate.table << " has no slot " << slot.dump();
            drawn.insert(slot.get<std::int64_t>());
            const Amounts named = SlotShows(*row);
            ASSERT_EQ(Change(before, Holdings(kVeteran)), Sum(named, plate.paid)) << plate.table << " slot " << slot.dump();
            // the money reached the client before the reply
            for (const auto& [kind, key] : {std::pair{kGold, "Gold_Coin"}, std::pair{kDiamonds, "Recharge_Coin"}})
                if (Sum(named, plate.paid).count(kind)) {
                    EXPECT_EQ(Pushed(answer)[key], Account(kVeteran).record[key]) << plate.table << " " << key;
                }
        }
        EXPECT_GE(drawn.size(), 4u) << plate.table << ": the turns stop on the slots the rates give, not on one";
    }
}

// ---- packs

// Every pack row of the item table with what one of it holds, as the row's words name it (the
// guild's day chests write the ids beside the same words in their sign-in rows).
struct Pack {
    std::int64_t id;
    Amounts one;
};

const std::vector<Pack>& ShippedPacks() {
    static const std::vector<Pack> packs = {
        {60003, {{{4, 80037}, 20}, {{2, 1}, 200}}},        // 潘多拉碎片*20，降魔魂石*200
        {60007, {{{3, 20003}, 2}, {{2, 2}, 200}}},         // 将军之魂守*2 (card 20003)，众生魂石*200
        {60014, {{{8, 112005}, 1}, {{8, 122004}, 1}}},     // 巨刃枪*1，重剑*1
        {60021, {{{4, 80037}, 30}, {{3, 20004}, 2}}},      // 潘多拉碎片*30，将军之魂混*2
        {60028, {{{4, 80001}, 10}, {{3, 30002}, 1}}},      // 万能碎片*10，万能进阶卡II*1
        {60030, {{{4, 91007}, 1}, {kGold, 10000}}},        // 挑战券*1，金币*10000
        {60031, {{{4, 91007}, 2}, {kGold, 20000}}},
        {60032, {{{4, 91007}, 3}, {kGold, 30000}}},
        {60033, {{{4, 91007}, 4}, {kGold, 40000}}},
        {60034, {{{4, 91007}, 5}, {kGold, 50000}}},
        {60035, {{{4, 91007}, 6}, {kGold, 60000}}},
    };
    return packs;
}

TEST_F(GrantedGoodsTest, EveryShippedPackGrantsWhatItsRowNamesAndTheReplyListsExactlyThat) {
    const int game = Open();
    SignIn(game, kVeteran);
    OwnAll();
    // every row that says what opening it gives is in the list above
    for (const Value& row : servers.Tables().Rows("item_config")) {
        const std::string words = engine::GetString(row, "description", "");
        if (words.find("获得：") == std::string::npos) continue;
        const std::int64_t id = engine::GetInt(row, "itemId").value_or(0);
        bool listed = false;
        for (const Pack& p : ShippedPacks()) listed = listed || p.id == id;
        EXPECT_TRUE(listed) << id << " " << words;
    }
    for (const Pack& pack : ShippedPacks()) {
        for (const std::int64_t count : {1, 2}) {
            servers.Items().SetHeld(pack.id, count);
            const Amounts before = Holdings(kVeteran);
            const auto answer = Ask(game, 1702, {{"Item_Id", pack.id}, {"Item_Count", count}});
            ASSERT_EQ(answer.back().body["code"], 1000) << pack.id;
            Amounts all;
            for (const auto& [kind, n] : pack.one) all[kind] = n * count;
            EXPECT_EQ(Triples(answer.back().body["data"]["reward"]), all) << pack.id << " x" << count << ": the reply lists what it holds";
            EXPECT_EQ(answer.back().body["data"]["reward"].size(), pack.one.size()) << pack.id << ": one entry a kind";
            EXPECT_EQ(Change(before, Holdings(kVeteran)), Sum(all, {{{4, pack.id}, -count}})) << pack.id << " x" << count;
            if (all.count(kGold)) {
                EXPECT_EQ(Pushed(answer)["Gold_Coin"], Account(kVeteran).record["Gold_Coin"]) << pack.id << ": pushed before the reply";
            }
        }
    }
}

TEST_F(GrantedGoodsTest, TheActivityChestGivesOneOfTheBagsConsumablesEachTimeItIsOpened) {
    // what it may give: the consumables the bag lists that are no pack themselves
    std::set<std::int64_t> consumables;
    for (const Value& row : servers.Tables().Rows("item_config")) {
        const std::string words = engine::GetString(row, "description", "");
        if (row["itemCategory"] == 1 && row["whetherShow"] == 1 && words.find("获得：") == std::string::npos &&
            words.find("随机获得") == std::string::npos)
            consumables.insert(engine::GetInt(row, "itemId").value_or(0));
    }
    ASSERT_GT(consumables.size(), 5u);
    servers.Items().Seed(79);
    const int game = Open();
    SignIn(game, kVeteran);
    OwnAll();
    servers.Items().SetHeld(91000, 25);
    std::set<std::int64_t> given;
    for (const std::int64_t count : {1, 1, 1, 1, 1, 1, 1, 1, 3, 10}) {
        const Amounts before = Holdings(kVeteran);
        const auto answer = Ask(game, 1702, {{"Item_Id", 91000}, {"Item_Count", count}});
        ASSERT_EQ(answer.back().body["code"], 1000);
        const Amounts listed = Triples(answer.back().body["data"]["reward"]);
        std::int64_t items = 0;
        for (const auto& [kind, n] : listed) {
            EXPECT_EQ(kind.first, 4) << "an item";
            EXPECT_TRUE(consumables.count(kind.second)) << kind.second << " is one of the bag's consumables";
            given.insert(kind.second);
            items += n;
        }
        EXPECT_EQ(items, count) << "one item a chest";
        EXPECT_EQ(Change(before, Holdings(kVeteran)), Sum(listed, {{{4, 91000}, -count}})) << "what the reply lists is in the bag";
    }
    EXPECT_GE(given.size(), 3u) << "drawn, not one fixed item";
}

// ---- the guild sign-in

TEST_F(GrantedGoodsTest, TheGuildSignInGrantsTheRowItsPopUpShowsTheMeritToo) {
    const int game = Open();
    SignIn(game, kVeteran);  // president of 青云, a guild of level 3, 320 feats
    OwnAll();
    const Value info = Reply(game, 2301)["data"];
    ASSERT_EQ(info["union"]["level"], "3");
    // the pop-up shows the description of the daily rows' third: "金币2000，挑战券1张，公会功勋130点"
    std::vector<const Value*> daily;
    for (const Value& row : servers.Tables().Rows("guild_Login_Reward"))
        if (row["reward_Type"] == 4) daily.push_back(&row);
    ASSERT_GE(daily.size(), 3u);
    const std::string shown = engine::GetString(*daily[2], "description", "");
    int gold = 0, tickets = 0, merit = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "金币%d，挑战券%d张，公会功勋%d点", &gold, &tickets, &merit), 3) << shown;
    const Amounts before = Holdings(kVeteran);
    ASSERT_EQ(before.at(kMerit), 320);
    const auto answer = Ask(game, 2316, Value::object());
    ASSERT_EQ(answer.back().body["code"], 1000);
    EXPECT_EQ(Change(before, Holdings(kVeteran)), (Amounts{{kGold, gold}, {{4, 91007}, tickets}, {kMerit, merit}}));
    EXPECT_EQ(answer.back().body["data"]["union_user"]["Feats"], 320 + merit) << "the reply carries the new merit";
    EXPECT_EQ(Reply(game, 2317)["data"]["Feats"], 320 + merit) << "the merit shop has it to spend";
    EXPECT_EQ(Reply(game, 2301)["data"]["user"]["Feats"], 320 + merit);
}

}  // namespace

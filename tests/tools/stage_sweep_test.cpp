// The main story's rewards on the bundled server: a won stage lists the rewards of the design
// tables and grants exactly those, and a sweep of a cleared stage costs each run's energy and one
// of the day's sweeps and grants each run what a won repeat fight grants, listed run by run. What
// is granted is pushed before the reply; a refused sweep changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testserver/lib/design_tables.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

class StageSweepTest : public tools_test::GameSessionTest {
protected:
    // The item counts pushed (1704) up to the reply, by item id.
    static std::map<std::int64_t, std::int64_t> Goods(const std::vector<Heard>& answer) {
        std::map<std::int64_t, std::int64_t> goods;
        for (const Heard& h : answer)
            if (h.id == 1704)
                for (const Value& e : h.body.value("data", Value::array())) goods[e["Item_Id"].get<std::int64_t>()] = e["Item_Count"].get<std::int64_t>();
        return goods;
    }
    // The item counts of the account's bag as its player information carries them.
    std::map<std::int64_t, std::int64_t> Bag(std::int64_t user) {
        std::map<std::int64_t, std::int64_t> bag;
        const Value info = Reply(Open(), 1104, {{"User_Id", user}, {"token", servers.Accounts().TokenFor(user)}})["data"];
        for (const Value& e : info["1701"].value("data", Value::array())) bag[e["Item_Id"].get<std::int64_t>()] = e["Item_Count"].get<std::int64_t>();
        return bag;
    }
    // The cards pushed as added (1208) up to the reply, by design id.
    static std::vector<std::int64_t> AddedCards(const std::vector<Heard>& answer) {
        std::vector<std::int64_t> cards;
        for (const Heard& h : answer)
            if (h.id == 1208)
                for (const Value& c : h.body.value("data", Value::array())) cards.push_back(engine::GetInt(c, "Card_SerialId", 0));
        return cards;
    }
    static std::int64_t Gold(const Value& keys) { return testserver::CommaFirst(keys["Gold_Coin"]); }
    static std::int64_t Stones(const Value& keys) { return testserver::CommaFirst(keys["Piece1"]); }
    // The second number of a table pair column such as `moneyReward1` [1, 100].
    std::int64_t Column(std::int64_t stage, const char* column) {
        const Value* row = tables.Row("fuben_reward", stage);
        return row != nullptr ? engine::AsInt((*row)[column][1]).value_or(-1) : -1;
    }

    testserver::DesignTables tables;
};

// Reward entries of one kind (result_type) in a list of entries {result_type, id, count}.
std::vector<Value> OfKind(const Value& entries, std::int64_t kind) {
    std::vector<Value> out;
    for (const Value& e : entries)
        if (e["result_type"] == kind) out.push_back(e);
    return out;
}

// player1's newest stage is the first: the result lists the table's 100 gold and 15 soul stones and
// one of the table's two drops, and the pushes grant exactly that; so does a replay, with the
// repeat fight's experience.
TEST_F(StageSweepTest, AWonStageListsTheTablesRewardsAndGrantsExactlyThose) {
    const int game = Open();
    const Value before = SignIn(game, kPlayer1);
    std::map<std::int64_t, std::int64_t> bag = Bag(kPlayer1);
    std::int64_t gold = Gold(before);
    std::int64_t stones = Stones(before);
    for (const std::int64_t stage : {11101, 11101, 11102}) {
        SCOPED_TRACE(stage);
        const auto answer = Ask(game, 1604, {{"Fuben_Id", stage}});
        ASSERT_EQ(answer.back().body["code"], 1000);
        const Value listed = answer.back().body["data"]["pass_reward"];
        ASSERT_EQ(OfKind(listed, 1).size(), 1u);
        EXPECT_EQ(OfKind(listed, 1)[0]["id"], 1) << "gold";
        EXPECT_EQ(OfKind(listed, 1)[0]["count"], Column(stage, "moneyReward1"));
        ASSERT_EQ(OfKind(listed, 2).size(), 1u);
        EXPECT_EQ(OfKind(listed, 2)[0]["count"], Column(stage, "pieceReward1"));
        const std::vector<Value> drops = OfKind(listed, 4);
        ASSERT_EQ(drops.size(), 1u) << "the drop shares add up to one drop";
        const std::int64_t item = drops[0]["id"].get<std::int64_t>();
        EXPECT_TRUE(item == 91007 || item == 70111) << item;
        EXPECT_EQ(listed.size(), 3u) << "nothing listed beyond the table's";

        const Value keys = Pushed(answer);
        EXPECT_EQ(Gold(keys) - gold, Column(stage, "moneyReward1")) << "the gold listed is the gold granted";
        EXPECT_EQ(Stones(keys) - stones, Column(stage, "pieceReward1"));
        bag[item] += drops[0]["count"].get<std::int64_t>();
        EXPECT_EQ(Goods(answer)[item], bag[item]) << "the item listed reaches the bag";
        gold = Gold(keys);
        stones = Stones(keys);
    }
    EXPECT_EQ(Bag(kPlayer1), bag) << "and stays there";
}

// The chapter's reward that the clear window lists from the tenth stage's row is granted with the
// first win of that stage, not with a replay.
TEST_F(StageSweepTest, TheFirstWinOfATenthStageGrantsTheChaptersReward) {
    servers.Accounts().FindUser(kPlayer1)->record["Last_Fuben_SerialId"] = 11110;
    const int game = Open();
    const Value before = SignIn(game, kPlayer1);
    const std::map<std::int64_t, std::int64_t> bag = Bag(kPlayer1);
    const auto first = Ask(game, 1604, {{"Fuben_Id", 11110}});
    ASSERT_EQ(first.back().body["data"]["data"]["winner"], 1);
    const Value keys = Pushed(first);
    EXPECT_EQ(keys["Last_Fuben_SerialId"], 11201);
    EXPECT_EQ(Gold(keys) - Gold(before), Column(11110, "moneyReward1") + Column(11110, "moneyReward2"));
    EXPECT_EQ(Stones(keys) - Stones(before), Column(11110, "pieceReward1") + Column(11110, "pieceReward2"));
    EXPECT_EQ(AddedCards(first), std::vector<std::int64_t>{20001}) << "the chapter's card";
    const Value drop = OfKind(first.back().body["data"]["pass_reward"], 4).at(0);
    const std::int64_t tickets = bag.count(91007) ? bag.at(91007) : 0;
    EXPECT_EQ(Goods(first)[91007], tickets + 2 + (drop["id"] == 91007 ? drop["count"].get<std::int64_t>() : 0))
        << "the chapter's two tickets beside the stage's drop";

    const auto replay = Ask(game, 1604, {{"Fuben_Id", 11110}});
    EXPECT_EQ(Gold(Pushed(replay)) - Gold(keys), Column(11110, "moneyReward1")) << "a replay, the stage's own gold only";
    EXPECT_TRUE(AddedCards(replay).empty());
}

// The veteran (level 45, VIP 4, newest stage 13101, 84 energy, 20 sweeps a day) sweeps the cleared
// stage 1-1-5 three times: 5 energy and one sweep a run, and the rewards the runs list granted.
TEST_F(StageSweepTest, ASweepTakesEachRunsEnergyAndSweepAndGrantsWhatItsRunsList) {
    const int game = Open();
    const Value before = SignIn(game, kVeteran);
    std::map<std::int64_t, std::int64_t> bag = Bag(kVeteran);
    const auto answer = Ask(game, 1607, {{"Fuben_Id", 11105}, {"count", 3}});
    const Value reply = answer.back().body;
    ASSERT_EQ(reply["code"], 1000);
    ASSERT_TRUE(reply["data"].is_array());
    ASSERT_EQ(reply["data"].size(), 3u) << "one entry per run";
    std::int64_t gold = 0, stones = 0, experience = 0;
    for (const Value& run : reply["data"]) {
        // each reward in a list of its own: the result row shows the first of each list
        for (const auto& [field, list] : run.items()) EXPECT_EQ(list.size(), 1u) << field;
        ASSERT_TRUE(run.contains("coin") && run.contains("piece") && run.contains("exp") && run.contains("item")) << run.dump();
        EXPECT_EQ(run["coin"][0]["count"], Column(11105, "moneyReward1"));
        EXPECT_EQ(run["exp"][0], Value({{"result_type", 7}, {"id", 0}, {"count", 2}})) << "the repeat fight's experience";
        gold += run["coin"][0]["count"].get<std::int64_t>();
        stones += run["piece"][0]["count"].get<std::int64_t>();
        experience += run["exp"][0]["count"].get<std::int64_t>();
        bag[run["item"][0]["id"].get<std::int64_t>()] += run["item"][0]["count"].get<std::int64_t>();
    }
    const Value keys = Pushed(answer);
    EXPECT_EQ(keys["User_Energy"], 84 - 3 * 5);
    EXPECT_EQ(keys["MainFubenSweepCount"], 17);
    EXPECT_EQ(Gold(keys) - Gold(before), gold);
    EXPECT_EQ(Stones(keys) - Stones(before), stones);
    EXPECT_EQ(keys["Experience"], before["Experience"].get<std::int64_t>() + experience);
    EXPECT_FALSE(keys.contains("Last_Fuben_SerialId")) << "a sweep moves no progress";
    for (const auto& [item, count] : Goods(answer)) EXPECT_EQ(count, bag[item]) << item;

    const Value after = SignIn(Open(), kVeteran);
    EXPECT_EQ(after["MainFubenSweepCount"], 17) << "kept for the account";
    EXPECT_EQ(after["User_Energy"], 69);
    EXPECT_EQ(Bag(kVeteran), bag);
    EXPECT_EQ(SignIn(Open(), kPlayer1)["MainFubenSweepCount"], 10) << "another account's own";
}

// Ten runs draw the items by the table's shares of one drop: seven challenge tickets (0.7) and
// three of the other (0.3).
TEST_F(StageSweepTest, TenRunsDrawTheItemsByTheTablesShares) {
    const int game = Open();
    SignIn(game, kVeteran);
    std::map<std::int64_t, int> drawn;
    for (int sweep = 0; sweep < 2; ++sweep) {
        const Value reply = Reply(game, 1607, {{"Fuben_Id", 11201}, {"count", 5}});
        ASSERT_EQ(reply["code"], 1000);
        for (const Value& run : reply["data"]) ++drawn[run["item"][0]["id"].get<std::int64_t>()];
    }
    EXPECT_EQ(drawn, (std::map<std::int64_t, int>{{70111, 3}, {91007, 7}}));
}

// What the sweep needs, each refused with its code and nothing changed; the level and the VIP
// tier each open it alone.
TEST_F(StageSweepTest, ASweepIsRefusedWithTheErrorTablesCodeAndChangesNothing) {
    struct Case {
        const char* name;
        Value keys;  // set in the veteran's record before the sweep
        std::int64_t stage, count, code;
    };
    const Case cases[] = {
        {"TheNewestStageIsNotClearedYet", Value::object(), 13101, 1, 1002},
        {"AStageAheadOfTheNewest", Value::object(), 13205, 1, 1002},
        {"TheEndMarkerIsNoStage", {{"Last_Fuben_SerialId", 16101}}, 16101, 1, 1002},
        {"AStageTheTablesLack", Value::object(), 11199, 1, 1002},
        {"NoRun", Value::object(), 11105, 0, 1002},
        {"EnergyShortOfAllTheRuns", {{"User_Energy", 14}}, 11105, 3, 1013},
        {"FewerSweepsLeftThanRuns", {{"MainFubenSweepCount", 2}}, 11105, 3, 1012},
        {"NoSweepCountKept", {{"MainFubenSweepCount", nullptr}}, 11105, 1, 1012},
        {"BelowLevel45AndVip4", {{"Vip_Level", "44,0"}, {"Vip_Title", Value::array({3})}}, 11105, 1, 1002},
        {"Level45WithoutVip", {{"Vip_Title", Value::array({0})}}, 11105, 1, 1000},
        {"Vip4AtLevel1", {{"Vip_Level", "1,0"}, {"Experience", 0}}, 11105, 1, 1000},
        {"EnergyForExactlyTheRuns", {{"User_Energy", 15}, {"MainFubenSweepCount", 3}}, 11105, 3, 1000},
    };
    testserver::AccountService::Account* veteran = servers.Accounts().FindUser(kVeteran);
    const Value original = veteran->record;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        veteran->record = original;
        for (const auto& [key, value] : c.keys.items()) {
            if (value.is_null()) {
                veteran->record.erase(key);
            } else {
                veteran->record[key] = value;
            }
        }
        const int game = Open();
        SignIn(game, kVeteran);
        const Value held = veteran->record;
        const auto answer = Ask(game, 1607, {{"Fuben_Id", c.stage}, {"count", c.count}});
        EXPECT_EQ(answer.back().body["code"], c.code);
        if (c.code == 1000) {
            EXPECT_EQ(answer.back().body["data"].size(), static_cast<std::size_t>(c.count));
            EXPECT_EQ(veteran->record["MainFubenSweepCount"], held["MainFubenSweepCount"].get<std::int64_t>() - c.count);
            continue;
        }
        EXPECT_EQ(answer.back().body["result"], false);
        EXPECT_TRUE(Pushed(answer).empty());
        EXPECT_TRUE(Goods(answer).empty());
        EXPECT_EQ(veteran->record, held) << "nothing taken, nothing granted";
    }
}

}  // namespace

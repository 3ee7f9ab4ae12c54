// What playing costs and earns on the bundled server: purchases, draws, tickets, energy and the
// mini-games take what they cost and grant what their replies name, each pushed before the
// reply; short holdings are refused with the error table's code and change nothing (a mini-game,
// which the client lets start only with the coins it costs, takes what is held). Tasks move
// on with play, yesterday's ranked reward comes by mail to the claiming account, and the guide
// module is kept with the saved state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_guide.h"
#include "testserver/lib/handlers_progress.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;
using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

// The account that the summon and guide cases register through 1103 themselves before signing it
// in, so both start from a role nobody has played.
constexpr std::int64_t kNewbie = 10003;

// A case reads an answer as the messages heard for one request. The reply is the last of them,
// hence back(), and the pushes before it are gathered by Pushed, Goods and Tasks. Refusals are
// checked by finding these empty.
class PlayCostsTest : public tools_test::GameSessionTest {
protected:
    // The item counts pushed (1704) before the reply, by item id text.
    static Value Goods(const std::vector<Heard>& answer) {
        // The figures are what the account holds after the change, not what it gained, so a later
        // push of the same item overwrites an earlier one. An answer with no 1704 gives an empty
        // object.
        Value goods = Value::object();
        for (const Heard& h : answer)
            if (h.id == 1704)
                for (const Value& e : h.body.value("data", Value::array())) goods[std::to_string(e["Item_Id"].get<std::int64_t>())] = e["Item_Count"];
        return goods;
    }
    // The tasks pushed (2101) before the reply, by task id text.
    static Value Tasks(const std::vector<Heard>& answer) {
        Value tasks = Value::object();
        for (const Heard& h : answer) {
            if (h.id != 2101) continue;
            // Kept in a local because items() merely refers to its object: called on the temporary
            // that value() returns, it would leave the loop reading a destroyed value.
            const Value pushed = h.body.value("data", Value::object());
            // The result is keyed by the task's own id, whatever key the push filed it under, and
            // entries that are not tasks are passed over.
            for (const auto& [key, task] : pushed.items())
                if (task.is_object() && task.contains("Task_SerialId")) tasks[std::to_string(task["Task_SerialId"].get<std::int64_t>())] = task;
        }
        return tasks;
    }
    // The result points into the list passed in, so callers store that list in a local first and
    // keep it while they use the task. It is null when the list lacks the task.
    static const Value* TaskIn(const Value& list, std::int64_t id) {
        for (const auto& [key, task] : list.items())
            if (task.is_object() && task.value("Task_SerialId", Value()) == id) return &task;
        return nullptr;
    }
    // A purse is text with several figures, and the first is what can be spent: "883000,0,880000"
    // reads as 883000.
    std::int64_t Gold(const Value& keys) { return testserver::CommaFirst(keys["Gold_Coin"]); }
    // Signs in over a new connection on every call, so what it returns was kept with the account
    // and not with the connection that made the change. The sections are keyed by protocol id,
    // such as "1701" for the items.
    Value Info(std::int64_t user) { return Reply(Open(), 1104, {{"User_Id", user}, {"token", servers.Accounts().TokenFor(user)}})["data"]; }
};

// Sale_Channel 2 is what sends a 1503 purchase to the black market; StoreBuy sends the same
// request with channel 1.
Value Buy(std::int64_t goods, std::int64_t count) {
    return {{"Goods_SerialId", goods}, {"Order_Count", count}, {"Sale_Channel", 2}, {"Order_SerialNumber", "x1"}};
}

TEST_F(PlayCostsTest, TheBlackMarketChargesTheGoodsPriceInTheirCurrencyAndGivesTheGoods) {
    const int game = Open();
    SignIn(game, kVeteran);  // 880000 gold, 5000 diamonds
    // 91006: 40 diamonds each, five left; 91003: 90 gold each, one left
    const auto diamonds = Ask(game, 1503, Buy(91006, 2));
    EXPECT_EQ(diamonds.back().body["code"], 1000);
    // 5000 - 2 x 40 = 4920. Spending moves the first figure and leaves the third at 5000.
    EXPECT_EQ(Pushed(diamonds)["Recharge_Coin"], "4920,0,5000") << "twice 40 diamonds";
    EXPECT_FALSE(Pushed(diamonds).contains("Gold_Coin"));
    EXPECT_EQ(Goods(diamonds)["91006"], 2) << "the goods reach the bag";
    const auto gold = Ask(game, 1503, Buy(91003, 1));
    // 880000 - 90 = 879910.
    EXPECT_EQ(Pushed(gold)["Gold_Coin"], "879910,0,880000");

    // Entries are read by their place in the list: 91003 had one and sells out but stays listed
    // with 0, and 91006 goes from five to 3.
    const Value listed = Reply(game, 2004)["data"];
    EXPECT_EQ(listed[0]["Surplus_Count"], 0);
    EXPECT_EQ(listed[1]["Surplus_Count"], 3);

    // The rows run in order on one account, and a row with no keys keeps the purse the row before
    // left. 79 diamonds are one short of 2 x 40, which gives 1006. The "sold out" row then puts
    // 5000 back, so the four requests for 91006 fail on the stock of 3 and not on the price.
    const struct {
        const char* what;
        Value keys;
        Value request;
        std::int64_t code;
    } refusals[] = {
        {"diamonds short", {{"Recharge_Coin", "79,0,79"}}, Buy(91006, 2), 1006},
        {"sold out", {{"Recharge_Coin", "5000,0,5000"}}, Buy(91003, 1), 1001},
        {"none left", Value::object(), Buy(91024, 1), 1001},
        {"more than left", Value::object(), Buy(91006, 4), 1001},
        {"not on offer", Value::object(), Buy(91001, 1), 1001},
        {"no count", Value::object(), Buy(91006, 0), 1001},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        servers.Accounts().SetPlayerKeys(r.keys);
        const auto answer = Ask(game, 1503, r.request);
        EXPECT_EQ(answer.back().body["code"], r.code);
        EXPECT_EQ(answer.back().body["result"], false);
        EXPECT_TRUE(Pushed(answer).empty());
        EXPECT_TRUE(Goods(answer).empty());
    }
    EXPECT_EQ(Reply(game, 2004)["data"][1]["Surplus_Count"], 3) << "refusals leave the stock";

    // the veteran used the two free restocks of VIP 4: the next ones cost 10, then 20 diamonds
    const auto restock = Ask(game, 1504, Value::object());
    EXPECT_EQ(Pushed(restock)["BlackSaler"], 3);
    // The purse starts from the 5000 that the "sold out" row set, not from the 4920 left by the
    // first purchase: 5000 - 10 = 4990, then 4990 - 20 = 4970. Changing that row changes these
    // figures.
    EXPECT_EQ(Pushed(restock)["Recharge_Coin"], "4990,0,5000");
    EXPECT_EQ(Pushed(Ask(game, 1504, Value::object()))["Recharge_Coin"], "4970,0,5000");
    servers.Accounts().SetPlayerKeys({{"Recharge_Coin", "29,0,29"}});
    // The price goes on climbing: 29 diamonds would have paid for the restock at 20 but do not
    // cover the next one.
    const auto poorRestock = Ask(game, 1504, Value::object());
    EXPECT_EQ(poorRestock.back().body["code"], 1006);
    EXPECT_TRUE(Pushed(poorRestock).empty());
    // after a restock: 91002 costs 160 gold, and a player holding less is refused with 1004
    servers.Accounts().SetPlayerKeys({{"Gold_Coin", "100,0,100"}});
    // Short gold has its own code, 1004, where short diamonds give 1006.
    EXPECT_EQ(Reply(game, 1503, Buy(91002, 1))["code"], 1004);
    EXPECT_EQ(SignIn(Open(), kVeteran)["Gold_Coin"], "100,0,100");
}

Value StoreBuy(std::int64_t goods, std::int64_t count) {
    return {{"Goods_SerialId", goods}, {"Order_Count", count}, {"Sale_Channel", 1}, {"Order_SerialNumber", "x2"}};
}

// The count of an item in a sign-in's item list (0 when it has none).
std::int64_t HeldIn(const Value& info, std::int64_t item) {
    // Takes the whole data that Info returns, not its "1701" section.
    for (const Value& e : info["1701"]["data"])
        if (e["Item_Id"] == item) return e["Item_Count"].get<std::int64_t>();
    return 0;
}

TEST_F(PlayCostsTest, TheStoreChargesItsListedDiamondPriceAndGivesTheGoods) {
    // Both counts are read before anything is bought, so the later checks are on the increase and
    // hold whatever the bag contained at the start.
    const std::int64_t potions = HeldIn(Info(kVeteran), 91004);
    const std::int64_t charms = HeldIn(Info(kVeteran), 91024);
    const int game = Open();
    SignIn(game, kVeteran);  // VIP 4, 5000 diamonds
    // 91024 lists 388 diamonds (300 from VIP 7 on), 91004 lists 15 (12)
    const auto listed = Ask(game, 1503, StoreBuy(91024, 2));
    EXPECT_EQ(listed.back().body["code"], 1000);
    // 5000 - 2 x 388 = 4224, the full price, since VIP 4 is below the level the discount starts
    // at.
    EXPECT_EQ(Pushed(listed)["Recharge_Coin"], "4224,0,5000") << "twice the list price";
    EXPECT_FALSE(Pushed(listed).contains("Gold_Coin"));
    EXPECT_EQ(Goods(listed)["91024"], charms + 2) << "the goods reach the bag";
    // The purse is not reset here, so the next purchase goes on from 4224: 4224 - 3 x 12 = 4188.
    servers.Accounts().SetPlayerKeys({{"Vip_Title", Value::array({7})}});
    const auto discounted = Ask(game, 1503, StoreBuy(91004, 3));
    EXPECT_EQ(Pushed(discounted)["Recharge_Coin"], "4188,0,5000") << "three at the VIP 7 price";
    EXPECT_EQ(Goods(discounted)["91004"], potions + 3);

    // VIP 7 is still set, so 91024 costs 300 and 299 is one short, although the third figure says
    // 5000: the first one decides. INT64_MAX potions at 12 each come to more than 64 bits can
    // hold, and the total must still count as too dear instead of wrapping round to a small or
    // negative price.
    const struct {
        const char* what;
        Value keys;
        Value request;
        std::int64_t code;
    } refusals[] = {
        {"diamonds short", {{"Recharge_Coin", "299,0,5000"}}, StoreBuy(91024, 1), 1006},
        {"no purse holds that many", {{"Recharge_Coin", "5000,0,5000"}}, StoreBuy(91004, INT64_MAX), 1006},
        {"not in the store's list", Value::object(), StoreBuy(91007, 1), 1001},
        {"no count", Value::object(), StoreBuy(91004, 0), 1001},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        servers.Accounts().SetPlayerKeys(r.keys);
        const auto answer = Ask(game, 1503, r.request);
        EXPECT_EQ(answer.back().body["code"], r.code);
        EXPECT_EQ(answer.back().body["result"], false);
        EXPECT_TRUE(Pushed(answer).empty());
        EXPECT_TRUE(Goods(answer).empty());
    }
    // The purse was last set to 5000 for the INT64_MAX row and the two rows after it leave it
    // alone, so an unchanged 5000 covers all three refusals.
    const Value again = Info(kVeteran);
    EXPECT_EQ(again["1104"]["data"]["Recharge_Coin"], "5000,0,5000") << "the last refusal took nothing";
    EXPECT_EQ(HeldIn(again, 91024), charms + 2);
}

TEST_F(PlayCostsTest, ATowerChallengeTakesATicketAndNoneLeftIsRefused) {
    const int game = Open();
    SignIn(game, kVeteran);  // ten tickets, at floor 112
    StrengthenCards(10);     // to win the floor
    // Winning 112 moves the account on to 113, which the refusal further down depends on.
    const auto won = Ask(game, 1605, {{"Tower_Id", 112}});
    EXPECT_EQ(won.back().body["code"], 1000);
    EXPECT_EQ(Goods(won)["91007"], 9) << "one ticket a challenge";
    EXPECT_TRUE(Goods(Ask(game, 1605, {{"Tower_Id", 99}})).empty()) << "no ticket for a floor the tower lacks";
    servers.Items().SetHeld(91007, 0);
    // 113 is the floor now due, so nothing but the missing ticket can explain the refusal.
    const auto none = Ask(game, 1605, {{"Tower_Id", 113}});
    EXPECT_EQ(none.back().body["code"], 1010);
    EXPECT_EQ(none.back().body["result"], false);
    EXPECT_TRUE(Pushed(none).empty()) << "no floor won and no gold";
    EXPECT_TRUE(Goods(none).empty());
    // The part before the bar is the floor reached: one step on from 112 for the one win, and none
    // for the refused challenge.
    EXPECT_EQ(SignIn(Open(), kVeteran)["Last_Tower_SerialId"], "113|118");
}

TEST_F(PlayCostsTest, TheQuizGrantsItsTierAndAGameAfterTheFirstCostsMysteryCoins) {
    const int game = Open();
    const Value before = SignIn(game, kVeteran);  // no quiz played today, five mystery coins
    EXPECT_EQ(before["Answers"], 0);
    // Each claim ends one game, and its price in mystery coins (item 91000) is the number of games
    // already played that day: 0, 1, 2, then 3. The claims therefore have to run in this order.
    auto claim = [&](std::int64_t id) { return Ask(game, 2007, {{"Key", "Answers"}, {"Reward_SerialId", id}}); };

    const auto first = claim(50004);  // tier 1: 3000 gold
    // A reward is a triple of type, id and count; type 1 with id 1 is gold, so this one takes the
    // purse from 880000 to 883000.
    EXPECT_EQ(first.back().body["data"], Value::parse("[[1, 1, 3000]]"));
    EXPECT_EQ(Pushed(first)["Answers"], 1);
    EXPECT_EQ(Gold(Pushed(first)), 883000);
    EXPECT_FALSE(Goods(first).contains("91000")) << "the day's first game is free";

    const auto second = claim(50001);  // tier 4: 10 diamonds, two items and 3000 gold, for one coin
    EXPECT_EQ(Pushed(second)["Answers"], 2);
    // Five coins less one for the second game.
    EXPECT_EQ(Goods(second)["91000"], 4);
    EXPECT_EQ(Goods(second)["91028"], 1);
    EXPECT_EQ(Pushed(second)["Recharge_Coin"], "5010,0,5000");
    EXPECT_EQ(Gold(Pushed(second)), 886000);

    const auto forfeit = claim(-1);  // the third game, given up: two coins, nothing granted
    EXPECT_EQ(forfeit.back().body["code"], 1000);
    // Four coins less two: giving up costs the same as finishing, and the game still counts in
    // Answers.
    EXPECT_EQ(Goods(forfeit)["91000"], 2);
    EXPECT_EQ(Pushed(forfeit)["Answers"], 3);
    EXPECT_FALSE(Pushed(forfeit).contains("Gold_Coin"));

    // a fourth game costs three coins; the client let it start, so the two held are taken
    const auto poor = claim(50004);
    EXPECT_EQ(poor.back().body["code"], 1000);
    // The price is capped at what is held, min(3, 2) = 2, so the count ends at 0 and not at -1.
    EXPECT_EQ(Goods(poor)["91000"], 0);
    EXPECT_EQ(Pushed(poor)["Answers"], 4);
    const Value info = Info(kVeteran);
    EXPECT_EQ(info["1104"]["data"]["Answers"], 4);
    // The push names the item with a count of 0, but a later sign-in leaves it out of the list
    // altogether.
    for (const Value& e : info["1701"]["data"]) EXPECT_NE(e["Item_Id"], 91000) << "none left";
}

TEST_F(PlayCostsTest, TowerFloorsGrantTheGoldTheirRepliesName) {
    const int game = Open();
    const Value before = SignIn(game, kVeteran);  // at floor 112 of 118
    StrengthenCards(10);                           // to win the floor
    const auto won = Ask(game, 1605, {{"Tower_Id", 112}});
    const Value rewards = won.back().body["pass_reward"];
    ASSERT_FALSE(rewards.empty());
    // Gold is the first entry of a floor's rewards, which the checks below rely on when they read
    // index 0.
    EXPECT_EQ(rewards[0], Value::parse(R"({"result_type": 1, "id": 1, "count": 13250})")) << "floor 112's gold of the tower table";
    EXPECT_EQ(Gold(Pushed(won)), Gold(before) + 13250);
    // Entries of result_type 4 are items, and each must also have been pushed as a bag count; a
    // reward named in the reply but never pushed would fail here.
    for (const Value& r : rewards)
        if (r["result_type"] == 4) {
            EXPECT_TRUE(Goods(won).contains(std::to_string(r["id"].get<std::int64_t>()))) << "the item the reply names";
        }

    // 101 lies below the floor reached, so it can be fought again for its gold while the progress
    // stays where the win on 112 put it.
    const auto again = Ask(game, 1605, {{"Tower_Id", 101}});
    EXPECT_EQ(again.back().body["pass_reward"][0]["count"], 5000) << "a floor below names its own gold";
    EXPECT_EQ(Gold(Pushed(again)), Gold(before) + 13250 + 5000);
    EXPECT_FALSE(Pushed(again).contains("Last_Tower_SerialId")) << "without moving on";

    // the sweep's floors 113 to 117, each with its gold
    const std::int64_t fought = Gold(before) + 13250 + 5000;
    // The sweep starts at 113 because 112 was won above, and it stops short of the top floor, 118.
    const auto sweep = Ask(game, 1608, Value::object());
    std::int64_t named = 0;
    for (const Value& floor : sweep.back().body["data"]) named += floor["pass_reward"][0]["count"].get<std::int64_t>();
    // Each floor is worth 750 more than the one below it, 77500 together, so the purse goes from
    // 898250 to 975750.
    EXPECT_EQ(named, 14000 + 14750 + 15500 + 16250 + 17000);
    EXPECT_EQ(Gold(Pushed(sweep)), fought + named);
    EXPECT_EQ(Gold(SignIn(Open(), kVeteran)), fought + named);
}

TEST_F(PlayCostsTest, SummonsCostSoulStonesOrDiamondsAndTheDiamondDoorsFreeDraw) {
    const int game = Open();
    SignIn(game, kVeteran);  // 1500, 1200 and 800 soul stones, 5000 diamonds, the free draw due
    auto draw = [&](std::int64_t door, std::int64_t times) { return Ask(game, 1703, {{"Luck_Package_SerialId", door}, {"times", times}}); };
    // The rows share one purse and run in order. Door 14's free draw has to come first; the next
    // single draw costs 100 (5000 to 4900) and ten at once cost 888, not 1000 (4900 to 4012).
    // Doors 11 and 12 take 100 stones a draw: 1500 - 100 and 1200 - 10 x 100.
    const struct {
        std::int64_t door;
        std::int64_t times;
        std::int64_t code;
        const char* key;  // the key pushed, or none
        Value value;
    } draws[] = {
        {11, 1, 1000, "Piece1", "1400,2000"},
        {12, 10, 1000, "Piece2", "200,2000"},
        {13, 10, 1005, nullptr, nullptr},  // 800 stones for 1000
        {14, 1, 1000, "Recharge_Coin", nullptr},  // free: no diamonds
        {14, 1, 1000, "Recharge_Coin", "4900,0,5000"},
        {14, 10, 1000, "Recharge_Coin", "4012,0,5000"},
        {15, 1, 1002, nullptr, nullptr},
    };
    for (const auto& d : draws) {
        SCOPED_TRACE(testing::Message() << "door " << d.door << " x" << d.times);
        const auto answer = draw(d.door, d.times);
        EXPECT_EQ(answer.back().body["code"], d.code);
        const Value keys = Pushed(answer);
        // A refused draw must push no keys at all, so the key and value of such a row are never
        // read.
        if (d.code != 1000) {
            EXPECT_TRUE(keys.empty());
            continue;
        }
        // A null value beside a key marks the free draw: that purse must not be pushed, and
        // LuckPackage is pushed instead.
        if (d.value.is_null()) {
            EXPECT_FALSE(keys.contains(d.key));
            EXPECT_EQ(keys["LuckPackage"].get<std::string>().substr(0, 2), "1,") << "the next free draw is dated";
        } else {
            EXPECT_EQ(keys[d.key], d.value);
        }
    }
    // The free draw is spent by now, so a single draw costs 100 and 99 is one short.
    servers.Accounts().SetPlayerKeys({{"Recharge_Coin", "99,0,99"}});
    EXPECT_EQ(draw(14, 1).back().body["code"], 1006);
    EXPECT_EQ(SignIn(Open(), kVeteran)["Piece1"], "1400,2000");

    // a new role's purse is empty: the first door's soul stones are short, the diamond door's free
    // draw (the guide's) goes through, and the next diamond draw waits for diamonds
    const int fresh = Open();
    ASSERT_EQ(Reply(fresh, 1103, {{"User_Id", kNewbie}, {"User_Name", "月华"}})["code"], 1000);
    SignIn(fresh, kNewbie);
    EXPECT_EQ(Ask(fresh, 1703, {{"Luck_Package_SerialId", 11}, {"times", 1}}).back().body["code"], 1005);
    EXPECT_EQ(Ask(fresh, 1703, {{"Luck_Package_SerialId", 14}, {"times", 1}}).back().body["code"], 1000);
    // Copied after the free draw, so that draw's own changes are part of the copy and the
    // comparison below sees just what the refused one did.
    const Value before = servers.Accounts().FindUser(kNewbie)->record;
    EXPECT_EQ(Ask(fresh, 1703, {{"Luck_Package_SerialId", 14}, {"times", 1}}).back().body["code"], 1006);
    EXPECT_EQ(servers.Accounts().FindUser(kNewbie)->record, before) << "a refused draw changes nothing";
    EXPECT_EQ(before["Piece1"], "0,1000");
    EXPECT_EQ(testserver::CommaFirst(before["Recharge_Coin"]), 0);

    // the guide's second draw (the module whose rows tap 召唤一次 again) is free, though the free
    // draw went on the first and the purse is empty; past that module the door wants diamonds again
    testserver::AccountService::Account* newbie = servers.Accounts().FindUser(kNewbie);
    // Only module 6 opens the door without diamonds. Its neighbours 5 and 7 and the value -1 are
    // refused, which pins the exception to that single module.
    for (const auto& [module, code] : std::vector<std::pair<int, int>>{{5, 1006}, {6, 1000}, {7, 1006}, {-1, 1006}}) {
        newbie->guide["module"] = module;
        // Taken afresh for each module, so the check below holds for the free draw as well as for
        // the refused ones.
        const Value purse = newbie->record["Recharge_Coin"];
        EXPECT_EQ(Ask(fresh, 1703, {{"Luck_Package_SerialId", 14}, {"times", 1}}).back().body["code"], code) << "module " << module;
        EXPECT_EQ(newbie->record["Recharge_Coin"], purse) << "module " << module << " pays nothing";
    }
    newbie->guide["module"] = 6;
    // The module is set back to 6 because the loop left it at -1; otherwise this refusal would say
    // nothing about the number of draws.
    EXPECT_EQ(Ask(fresh, 1703, {{"Luck_Package_SerialId", 14}, {"times", 10}}).back().body["code"], 1006) << "only the one draw the guide asks for";
}

TEST_F(PlayCostsTest, AnArenaFightTakesATicketAndAnExplorationStepItsEnergy) {
    const int game = Open();
    SignIn(game, kVeteran);  // ten tickets, 84 energy
    // Opponents have to come from the list the server offers, so one is picked from a refreshed
    // list instead of being written in.
    const Value opponent = Reply(game, 1305, {{"refresh_type", 1}})["data"][0];
    const Value fight{{"enemy_User_Zone_Id", opponent["User_Zone_Id"]}, {"my_User_Zone_Id", 20001}};
    const auto first = Ask(game, 1301, fight);
    EXPECT_EQ(first.back().body["code"], 1000);
    // Arena fights are paid with item 91007, the same ticket a tower challenge takes.
    EXPECT_EQ(Goods(first)["91007"], 9);
    EXPECT_TRUE(Goods(Ask(game, 1301, {{"enemy_User_Zone_Id", 99999}})).empty()) << "no ticket for an opponent not offered";
    servers.Items().SetHeld(91007, 0);
    // The request that succeeded before is sent again, so the one difference is the ticket count
    // set to 0.
    const auto none = Ask(game, 1301, fight);
    EXPECT_EQ(none.back().body["code"], 1010);
    EXPECT_TRUE(Pushed(none).empty()) << "no fight counted";

    const auto step = Ask(game, 1602, {{"Fuben_Id", 80004}});
    EXPECT_EQ(step.back().body["code"], 1000);
    // 84 - 3 = 81. With the 2 set below, the same step costs more than is held and is refused with
    // 1013.
    EXPECT_EQ(Pushed(step)["User_Energy"], 81) << "the dungeon's 3 energy";
    servers.Accounts().SetPlayerKeys({{"User_Energy", 2}});
    const auto tired = Ask(game, 1602, {{"Fuben_Id", 80004}});
    EXPECT_EQ(tired.back().body["code"], 1013);
    EXPECT_TRUE(Pushed(tired).empty());
    EXPECT_EQ(SignIn(Open(), kVeteran)["User_Energy"], 2);
}

TEST_F(PlayCostsTest, TasksMoveOnWithStagesLevelsAndCountedPlay) {
    // the veteran's chapter 3 progress has long cleared stage 1-5: done at sign-in
    const Value tasks = Info(kVeteran)["2101"];
    // Asserted, not just expected, because the next lines dereference the pointer.
    ASSERT_NE(TaskIn(tasks, 119001), nullptr);
    // State 2 is a task ready to claim and state 1 one still open; in the target, c is the count
    // so far and n the count needed.
    EXPECT_EQ((*TaskIn(tasks, 119001))["state"], 2);
    EXPECT_EQ((*TaskIn(tasks, 119001))["target"], Value::parse(R"({"c": 1, "n": 1})"));
    const int veteran = Open();
    SignIn(veteran, kVeteran);
    const auto claim = Ask(veteran, 2102, {{"Task_SerialId", 119001}});
    EXPECT_EQ(claim.back().body["code"], 1000);
    // Claiming a task pushes its follow-up in the same answer: 119001 leads to 114001, and that
    // one to 119002. A follow-up whose goal was met earlier has to arrive already in state 2, or
    // it could not be claimed straight away.
    EXPECT_EQ(Tasks(claim)["114001"]["state"], 2) << "the level-5 follow-up is reached already";
    EXPECT_EQ(Tasks(claim)["114001"]["target"], Value::parse(R"({"c": 5, "n": 5})"));
    const auto next = Ask(veteran, 2102, {{"Task_SerialId", 114001}});
    EXPECT_EQ(next.back().body["code"], 1000) << "and can be claimed";
    EXPECT_EQ(Tasks(next)["119002"]["state"], 2) << "the table's follow-up, stage 1-10, long cleared";

    // player1: stage 1-5 open until it is won; a strengthening counts one of five
    const int game = Open();
    // Set before the sign-in, so the account starts with stage 1-5 as the one to fight and its
    // task still open.
    servers.Accounts().FindUser(kPlayer1)->record["Last_Fuben_SerialId"] = 11105;
    SignIn(game, kPlayer1);
    const auto won = Ask(game, 1604, {{"Fuben_Id", 11105}});
    ASSERT_EQ(won.back().body["data"]["data"]["winner"], 1);
    EXPECT_EQ(Tasks(won)["119001"]["state"], 2);
    const auto upgrade = Ask(game, 1204, {{"main", {{"User_Card_Id", 300001}}}, {"expend", Value::array({{{"User_Card_Id", 300013}}})}});
    ASSERT_EQ(upgrade.back().body["code"], 1000);
    // The count goes from 1 to 2 of 5, so the state stays 1. The veteran's own copy of this task
    // is still at 1 when it is read at the end.
    EXPECT_EQ(Tasks(upgrade)["331001"]["target"], Value::parse(R"({"c": 2, "n": 5})"));
    EXPECT_EQ(Tasks(upgrade)["331001"]["state"], 1);
    EXPECT_TRUE(Tasks(Ask(game, 1109, {{"addType", 2}})).empty()) << "other requests move nothing";
    const Value kept = Info(kPlayer1)["2101"];
    EXPECT_EQ((*TaskIn(kept, 331001))["target"]["c"], 2) << "kept for the account";
    const Value theirs = Info(kVeteran)["2101"];
    EXPECT_EQ((*TaskIn(theirs, 331001))["target"]["c"], 1) << "another account's own";
}

TEST_F(PlayCostsTest, YesterdaysRankedRewardIsMailedToTheClaimingAccountOnly) {
    const int game = Open();
    const Value before = SignIn(game, kVeteran);
    const auto claim = Ask(game, 1318, Value::object());
    ASSERT_EQ(claim.back().body["code"], 1000);
    Value mail;
    // The mail is taken from the pushes of the claim. With no 1815 among them it stays null, and
    // the assertion below ends the case before its fields are read.
    for (const Heard& h : claim)
        if (h.id == 1815) mail = h.body["data"][0];
    ASSERT_TRUE(mail.is_object()) << "the mail is pushed to the claimer";
    EXPECT_EQ(mail["Reward_Content"], Value::parse(R"([{"type": 1, "id": 1, "count": 800}])"));
    // Reads a mailbox through a new sign-in, in list order; the mail just sent is expected at the
    // end.
    auto ids = [&](std::int64_t user) {
        std::vector<Value> out;
        const Value info = Info(user);
        for (const Value& row : info["1806"]["data"]) out.push_back(row["Mail_Id"]);
        return out;
    };
    EXPECT_EQ(ids(kVeteran).back(), mail["Mail_Id"]);
    for (const Value& id : ids(kPlayer1)) EXPECT_NE(id, mail["Mail_Id"]) << "not in another account's mailbox";
    const auto taken = Ask(game, 1809, {{"Mail_Id", mail["Mail_Id"]}});
    EXPECT_EQ(taken.back().body["code"], 1000);
    // The gold comes when the mail's content is taken: measured from before the claim, the purse
    // grows by 800 once, so the claim itself pays nothing on top.
    EXPECT_EQ(Gold(Pushed(taken)), Gold(before) + 800);
}

TEST_F(PlayCostsTest, TheGuideModuleComesBackInAnotherRun) {
    const int game = Open();
    ASSERT_EQ(Reply(game, 1103, {{"User_Id", kNewbie}, {"User_Name", "月华"}})["code"], 1000);
    // The second part of the flag is the module the account is in, which is 1 straight after
    // registration.
    EXPECT_EQ(testserver::GuideFlagParts(SignIn(game, kNewbie)["New_User_Guide_Flag"].get<std::string>())[1], "1");
    // the client's report that module 1 has ended
    ASSERT_EQ(Ask(game, 1108, {{"Type", 1}, {"Module", 1}}).back().body["code"], 1000);
    EXPECT_EQ(testserver::GuideFlagParts(SignIn(Open(), kNewbie)["New_User_Guide_Flag"].get<std::string>())[1], "2");

    // A second set of servers stands for the next run and knows of the first only what SaveState
    // hands over.
    testserver::GameServers next{native::IoContext()};
    std::string error;
    ASSERT_TRUE(next.Accounts().LoadState(servers.Accounts().SaveState(), &error)) << error;
    // Connected by hand to the second server's own port, since the requests above went to the
    // fixture's servers.
    const int id = mgr.CNM_ConnectToSrv("127.0.0.1", next.game.Port(), 2000);
    Value info;
    // The callback is in place before the request goes out. It runs while PumpUntil pumps and
    // fills info from the 1104 reply alone; a body that does not parse leaves info null, so the
    // wait below goes on.
    mgr.CNM_SetMsgCbFun(id, [&](int, int notify, int, int protoId, int, const std::string& json) {
        if (notify == native::kNotifyMessage && protoId == 1104) info = engine::ParseJson(json).value_or(nullptr);
        return 10;
    });
    ASSERT_TRUE(PumpUntil([&] { return next.game.AcceptedCount() == 1; }));
    // The token comes from the second server's accounts, because that is where this sign-in is
    // checked.
    mgr.CNM_SendData(id, 1001, 1104, 1, Value{{"User_Id", kNewbie}, {"token", next.Accounts().TokenFor(kNewbie)}}.dump());
    ASSERT_TRUE(PumpUntil([&] { return info.is_object(); }));
    const std::string flag = info["data"]["1104"]["data"]["New_User_Guide_Flag"].get<std::string>();
    EXPECT_EQ(testserver::GuideFlagParts(flag)[1], "2") << "the module the account reached, not the registration's";
}

}  // namespace

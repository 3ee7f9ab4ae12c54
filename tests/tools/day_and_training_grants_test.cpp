// What the bundled server charges and grants beyond the fights: an awakening pays its row's items
// and gold, a charm set on an advancement or inheritance comes from the bag, a bought VIP-plate
// turn costs its diamonds, the guild's sign-in grants its level's reward and its days' chest, and
// a lost stage fight takes its energy and grants nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

class DayAndTrainingGrantsTest : public tools_test::GameSessionTest {
protected:
    // Hands out a reference to the server's own record, so a test can read what a request left
    // there or set a value before the next one. The user must exist, as the lookup's result is
    // dereferenced unchecked.
    Value& Record(std::int64_t user) { return servers.Accounts().FindUser(user)->record; }
    std::int64_t Gold(std::int64_t user) { return testserver::CommaFirst(Record(user)["Gold_Coin"]); }
    // Goes by the game server's last session and not by a user id, so a connection must be open
    // first; Card has the same need.
    std::int64_t Held(std::int64_t item) { return servers.Items().HeldBy(*servers.game.LastSession(), item); }
    // Points into the session's card list, or is null when no card has that id. Copy the card, as
    // the awakening test does, to keep its values from before a request.
    const Value* Card(std::int64_t userCardId) {
        const Value* cards = servers.Accounts().OwnList(*servers.game.LastSession(), "1201");
        for (const Value& c : *cards)
            if (engine::GetInt(c, "User_Card_Id") == userCardId) return &c;
        return nullptr;
    }
    static std::int64_t Column(const Value* row, const char* column) { return testserver::RowInt(row, column); }
};

TEST_F(DayAndTrainingGrantsTest, AnAwakeningPaysTheItemsAndGoldOfItsRowAndTheCardBecomesItsAwakenedForm) {
    const int game = Open();
    SignIn(game, kPlayer1);  // VIP 2: no training discount
    const std::int64_t card = 300002;  // 10021 at level 4; its row asks five items, three each, and 10000 gold
    const Value before = *Card(card);
    // Four items are held in exactly the amount asked and the fifth is one short, so the refusal
    // hangs on the last item alone. An awakening that took items while still checking them would
    // show in the count of 70121.
    for (const std::int64_t item : {70121, 70231, 70341, 70451}) servers.Items().SetHeld(item, 3);
    servers.Items().SetHeld(70561, 2);
    const std::int64_t gold = Gold(kPlayer1);
    const auto short1 = Ask(game, 1217, {{"User_Card_Id", card}});
    EXPECT_EQ(short1.back().body["code"], testserver::code::kShortAwakening) << "two of the last item";
    EXPECT_EQ(Gold(kPlayer1), gold);
    EXPECT_EQ(Held(70121), 3) << "nothing taken";

    // Only the fifth item is topped up, since the refusal took nothing from the others. Four held
    // less three leaves 1, which shows that the row's amount is taken and not the whole stack.
    servers.Items().SetHeld(70561, 4);
    const auto woke = Ask(game, 1217, {{"User_Card_Id", card}});
    ASSERT_EQ(woke.back().body["code"], 1000);
    EXPECT_EQ(testserver::CommaFirst(Pushed(woke)["Gold_Coin"]), gold - 10000);
    EXPECT_EQ(Gold(kPlayer1), gold - 10000);
    EXPECT_EQ(Held(70121), 0);
    EXPECT_EQ(Held(70561), 1);
    const Value* now = Card(card);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ((*now)["Card_SerialId"], 10022);
    const Value* was = servers.Tables().Row("card_config", 10021);
    const Value* next = servers.Tables().Row("card_config", 10022);
    // Level 4 means three steps of growth above the base. If, say, growth went from 10 to 12 and
    // the base from 100 to 150, the attack would rise by 2 * 3 + 50 = 56. Adding the difference to
    // the old attack keeps whatever the card had beyond base and growth.
    EXPECT_EQ((*now)["Attack"], (Column(next, "attackGrow") - Column(was, "attackGrow")) * 3 + Column(next, "attack") -
                                     Column(was, "attack") + before["Attack"].get<std::int64_t>())
        << "what the awakening page shows after it";
}

TEST_F(DayAndTrainingGrantsTest, ACharmSetOnAnAdvancementOrInheritanceIsTakenFromTheBag) {
    const int game = Open();
    SignIn(game, kPlayer1);
    servers.Items().SetHeld(91024, 1);
    // The inheritance charm starts at none, so that the request further down is refused first; the
    // advancement takes the other charm, 91024.
    servers.Items().SetHeld(91025, 0);
    const Value improve{{"main", {{"User_Card_Id", 300007}}}, {"expend", {{"User_Card_Id", 300037}}}, {"IsProtect", true}};
    const auto charmed = Ask(game, 1205, improve);
    ASSERT_EQ(charmed.back().body["code"], 1000);
    EXPECT_EQ(Held(91024), 0);
    bool pushed = false;
    // The id is compared first so that the data of other messages is never indexed, as they need
    // not have that shape. The push may stand anywhere in the answer, but the charm must be its
    // first entry.
    for (const Heard& h : charmed) pushed = pushed || (h.id == 1704 && h.body["data"][0]["Item_Id"] == 91024);
    EXPECT_TRUE(pushed) << "the charm's count is pushed";

    // Read after the advancement, so that gold spent there can't be mistaken for a cost of the
    // refused inheritance.
    const std::int64_t gold = Gold(kPlayer1);
    const Value inherit{{"main", {{"User_Card_Id", 300009}}}, {"expend", {{"User_Card_Id", 300021}}}, {"Position", 1}, {"IsProtect", true}};
    const auto none = Ask(game, 1207, inherit);
    EXPECT_EQ(none.back().body["code"], testserver::code::kShortItems) << "no inheritance charm held";
    EXPECT_EQ(Gold(kPlayer1), gold) << "a refusal costs nothing";
    // Two are held so that the 1 left shows a single charm was taken.
    servers.Items().SetHeld(91025, 2);
    ASSERT_EQ(Reply(game, 1207, inherit)["code"], 1000);
    EXPECT_EQ(Held(91025), 1);
}

TEST_F(DayAndTrainingGrantsTest, ABoughtVipPlateTurnCostsTwentyDiamondsTimesOneMoreThanThoseBought) {
    testserver::DailyAnswers rules;
    rules.keepTurns = true;
    rules.plateSlot = 5;  // 荣耀魂石, so that only the price moves the diamonds
    testserver::SetDailyAnswers(servers.game, servers.Accounts(), rules);
    const int game = Open();
    SignIn(game, kPlayer1);  // VIP 2: one free turn a day
    // Enough for two bought turns but not a third: 70 - 20 = 50, 50 - 40 = 10, and the next asks
    // 60.
    Record(kPlayer1)["Recharge_Coin"] = "70,0,70";
    // ColorTruntable_Vip counts the free turns and ColorTruntable the bought ones. The price
    // follows the second: 20 * (0 + 1) = 20, then 20 * (1 + 1) = 40, then 20 * (2 + 1) = 60.
    for (const char* turns : {"ColorTruntable", "ColorTruntable_Vip"}) Record(kPlayer1)[turns] = 0;
    const auto free = Ask(game, 2002, {{"Trun_Type", 2}});
    ASSERT_EQ(free.back().body["code"], 1000);
    EXPECT_EQ(Pushed(free)["ColorTruntable_Vip"], 1);
    EXPECT_FALSE(Pushed(free).contains("Recharge_Coin")) << "the free turn";
    const auto first = Ask(game, 2002, {{"Trun_Type", 2}});
    // Only the first of the three numbers pays; the last stays at 70.
    EXPECT_EQ(Pushed(first)["Recharge_Coin"], "50,0,70");
    EXPECT_EQ(Pushed(first)["ColorTruntable"], 1);
    EXPECT_EQ(Reply(game, 2002, {{"Trun_Type", 2}})["code"], 1000) << "40 more";
    EXPECT_EQ(Record(kPlayer1)["Recharge_Coin"], "10,0,70");
    EXPECT_EQ(Reply(game, 2002, {{"Trun_Type", 2}})["code"], testserver::code::kShortDiamonds) << "60 asked, 10 held";
    // The refused turn isn't counted, so the next price would still be 60.
    EXPECT_EQ(Record(kPlayer1)["ColorTruntable"], 2);
}

TEST_F(DayAndTrainingGrantsTest, TheGuildSignInGrantsItsLevelsRewardOnceADay) {
    const int game = Open();
    SignIn(game, kVeteran);  // president of 青云, a guild of level 3
    ASSERT_EQ(Reply(game, 2301)["code"], 1000);
    servers.Accounts().FindUser(kVeteran)->notes["union"]["user"]["All_Sign"] = 6;  // the seventh day's sign-in
    const std::int64_t gold = Gold(kVeteran);
    // Tickets are compared with the count held before, while item 60007 is checked as exactly 1
    // and so must start from none.
    const std::int64_t tickets = Held(91007);
    const auto signed1 = Ask(game, 2316, Value::object());
    ASSERT_EQ(signed1.back().body["code"], 1000);
    // The reply lists what was granted, and the checks below find each entry in the player's
    // holdings: 2000 gold, one 91007 and one 60007.
    EXPECT_EQ(signed1.back().body["data"]["reward"], Value::parse("[[1,1,2000],[4,91007,1],[4,60007,1]]"))
        << "the level's daily reward and the seven days' chest";
    EXPECT_EQ(Held(60007), 1);
    EXPECT_EQ(testserver::CommaFirst(Pushed(signed1)["Gold_Coin"]), gold + 2000);
    EXPECT_EQ(Gold(kVeteran), gold + 2000);
    EXPECT_EQ(Held(91007), tickets + 1);
    EXPECT_EQ(Reply(game, 2316, Value::object())["code"], testserver::code::kNoneLeft) << "signed in today";
    EXPECT_EQ(Gold(kVeteran), gold + 2000);
}

TEST_F(DayAndTrainingGrantsTest, ALostStageFightTakesItsEnergyAndGrantsNothing) {
    const int game = Open();
    SignIn(game, kVeteran);
    const std::int64_t energy = engine::GetInt(Record(kVeteran), "User_Energy").value_or(0);
    const std::int64_t gold = Gold(kVeteran);
    const auto lost = Ask(game, 1604, {{"Fuben_Id", 11103}});  // its designed first defeat
    // The request itself succeeds; the defeat is told by winner inside the fight record.
    ASSERT_EQ(lost.back().body["code"], 1000);
    const Value record = lost.back().body["data"]["data"];
    // Stops the test if the fight was won, since the checks on unchanged gold and empty rewards
    // hold for a defeat.
    ASSERT_NE(record["winner"], 1);
    const std::int64_t cost = testserver::RowInt(servers.Tables().Row("fuben_main", 11103), "energyConsume2");
    // With a cost of zero the energy checks below would pass even if nothing were taken.
    ASSERT_GT(cost, 0);
    EXPECT_EQ(Pushed(lost)["User_Energy"], energy - cost) << "the fight window's cost, won or lost";
    EXPECT_EQ(Record(kVeteran)["User_Energy"], energy - cost);
    EXPECT_EQ(Gold(kVeteran), gold);
    // The reward fields are still present after a defeat, as zeros and an empty array.
    for (const char* piece : {"Piece1", "Piece2", "Piece3"}) EXPECT_EQ(record["check_out"][piece], 0) << piece;
    EXPECT_EQ(record["check_out"]["pass_reward"], Value::array());
}

}  // namespace

// What a player does on the bundled server stays done: the cards of a design, the rune stones a
// card holds, a created team, a confirmed recharge, an entered invitation code, the flowers and the
// blessing reward, a help request, the world boss's wounds, the guild's merit shop and the guild
// skills each answer from the account's state, change it as the action says, and come back in
// another run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;
using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

// The veteran is named by this zone id in friend requests and help rows, while signing in and
// account lookups use the user id kVeteran.
constexpr std::int64_t kVeteranZone = 21004;
constexpr std::int64_t kBoss = 90001;  // the daily boss's dungeon, where a boss waits for the veteran

// Tests act over real connections, then read or alter the account directly through servers.
// NextRun gives a second set of servers loaded from the saved state, so what was kept can be told
// from what merely sits in memory.
class KeptActionsTest : public tools_test::GameSessionTest {
protected:
    // Returns the connection to pass to Reply and Ask. A test may hold several at once, one for
    // each account it plays.
    int SignedIn(std::int64_t user) {
        const int game = Open();
        SignIn(game, user);
        return game;
    }
    // Hands out a reference into the live state, so a test that writes through it changes what the
    // next request is answered from. The user must exist, since the lookup is dereferenced.
    testserver::AccountService::Account& Account(std::int64_t user) { return *servers.Accounts().FindUser(user); }
    // The bag is a map from the item id in decimal text to a count. A missing map or a missing
    // item both read as 0.
    std::int64_t Held(std::int64_t user, std::int64_t item) {
        return engine::GetInt(Account(user).notes.value("items", Value::object()), std::to_string(item).c_str(), 0);
    }
    // The purse is a comma list whose first number is the balance, so "29,0,29" reads as 29
    // diamonds.
    std::int64_t Diamonds(std::int64_t user) { return testserver::CommaFirst(Account(user).record["Recharge_Coin"]); }
    // Takes the account service as a parameter so the same search works on the running servers and
    // on those of NextRun. The pointer leads into the account's own card list, so use it before
    // that list changes; nullptr means no such card.
    static const Value* Card(testserver::AccountService& accounts, std::int64_t user, std::int64_t id) {
        for (const Value& c : accounts.FindUser(user)->parts["1201"]["data"])
            if (engine::GetInt(c, "User_Card_Id") == id) return &c;
        return nullptr;
    }
    const Value* Card(std::int64_t user, std::int64_t id) { return Card(servers.Accounts(), user, id); }
    // Counts the messages with one id in an answer, which lets a test require exactly one push
    // rather than at least one.
    static std::size_t Count(const std::vector<Heard>& answer, std::uint32_t id) {
        std::size_t n = 0;
        for (const Heard& h : answer) n += h.id == id ? 1 : 0;
        return n;
    }
    // The state as another run of the program takes it back with --state.
    testserver::GameServers& NextRun() {
        // A further call replaces the earlier servers, so references and pointers taken from them
        // end there. The servers under test are left running, and a test can go on with them
        // afterwards.
        next_ = std::make_unique<testserver::GameServers>(native::IoContext());
        std::string error;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // fit only void functions.
        EXPECT_TRUE(next_->Accounts().LoadState(servers.Accounts().SaveState(), &error)) << error;
        return *next_;
    }
    // Owned by the fixture so that what NextRun returns, and pointers into it, stay valid after
    // the call.
    std::unique_ptr<testserver::GameServers> next_;
};

// The cards of a design are the account's own; the rune stones come from the bag onto the card
// and go back when they are taken off.
TEST_F(KeptActionsTest, TheCardsOfADesignAndTheRuneStonesTheyHold) {
    const int game = SignedIn(kVeteran);
    const Value ofDesign = Reply(game, 1210, {{"Card_SerialId", 10011}})["data"];
    // ASSERT, since the checks below index the first element.
    ASSERT_EQ(ofDesign.size(), 1u);
    EXPECT_EQ(ofDesign[0]["User_Card_Id"], 300001);
    EXPECT_EQ(ofDesign[0]["Card_SerialId"], 10011);
    ASSERT_EQ(Reply(game, 1211, {{"User_Card_Id", Value::array({300001})}})["code"], 1000);
    EXPECT_TRUE(Reply(game, 1210, {{"Card_SerialId", 10011}})["data"].empty()) << "a sold card is no longer the player's";
    // Selling 300001 took that card alone; the card of another design is still listed.
    EXPECT_EQ(Reply(game, 1210, {{"Card_SerialId", 10021}})["data"][0]["User_Card_Id"], 300002);

    // Five stones make the whole trace visible: 5 - 3 = 2, then 2 - 1 = 1, and taking the four off
    // the card brings back 5.
    Account(kVeteran).notes["items"]["91024"] = 5;
    // Ask gives the messages in the order heard, the reply last; hence back() for the reply and
    // Count for pushes ahead of it.
    const auto added = Ask(game, 1213, {{"User_Card_Id", 300002}, {"Item_SerialId", 91024}, {"count", 3}, {"up_type", 1}});
    ASSERT_EQ(added.back().body["code"], 1000) << added.back().body.dump();
    EXPECT_EQ(Count(added, 1208), 1u) << "the card's change is pushed before the reply";
    EXPECT_EQ(Held(kVeteran, 91024), 2);
    EXPECT_EQ(Reply(game, 1213, {{"User_Card_Id", 300002}, {"Item_SerialId", 91024}, {"count", 1}, {"up_type", 1}})["code"], 1000);
    // Stones of the same item and up_type join in one entry, 3 + 1 = 4, instead of adding a second
    // row.
    EXPECT_EQ((*Card(kVeteran, 300002))["Stones"], Value::array({{{"Item_SerialId", 91024}, {"count", 4}, {"up_type", 1}}}));
    EXPECT_EQ(Reply(game, 1213, {{"User_Card_Id", 300002}, {"Item_SerialId", 91024}, {"count", 2}, {"up_type", 2}})["code"], 1008)
        << "one stone left in the bag";
    // The bag still has one stone for this request and the next, so the codes come from the
    // unknown card and the up_type, not from a shortage.
    EXPECT_EQ(Reply(game, 1213, {{"User_Card_Id", 999}, {"Item_SerialId", 91024}, {"count", 1}, {"up_type", 1}})["code"], 1201);
    EXPECT_EQ(Reply(game, 1213, {{"User_Card_Id", 300002}, {"Item_SerialId", 91024}, {"count", 1}, {"up_type", 3}})["code"], 1002);
    EXPECT_EQ(Held(kVeteran, 91024), 1) << "refusals take nothing";
    const Value listed = Reply(game, 1202, {{"User_Card_Id", 300002}})["data"];
    EXPECT_EQ(listed["Stones"][0]["count"], 4) << "the card list carries them";

    // This copy is saved while the card still holds its stones, so it has to come before the 1214
    // request below.
    const Value* there = Card(NextRun().Accounts(), kVeteran, 300002);
    ASSERT_NE(there, nullptr);
    EXPECT_EQ((*there)["Stones"][0]["count"], 4) << "in another run";

    EXPECT_EQ(Reply(game, 1214, {{"User_Card_Id", 300002}})["code"], 1000);
    EXPECT_EQ(Held(kVeteran, 91024), 5) << "the stones are back in the bag";
    // The key itself goes, not just its contents; an empty list left behind would fail here.
    EXPECT_FALSE(Card(kVeteran, 300002)->contains("Stones"));
    EXPECT_EQ(Reply(game, 1214, {{"User_Card_Id", 300002}})["code"], 1003) << "it holds none";
}

// A created team is the account's team of its type, which the team list answers.
TEST_F(KeptActionsTest, ACreatedTeamJoinsTheAccountsTeams) {
    const int game = SignedIn(kVeteran);
    Value& teams = Account(kVeteran).teams;
    // Clears any type 3 team first, because a type that already has a team is refused with 1002,
    // as the second creation below shows.
    teams.erase(std::remove_if(teams.begin(), teams.end(), [](const Value& t) { return engine::GetInt(t, "Team_Type") == 3; }), teams.end());
    const Value members = Value::array({{{"Position", 1}, {"User_Card_Id", 300004}}});
    // A team naming a card the account doesn't own is refused and must leave nothing behind, or
    // the valid creation that follows would find the type taken.
    EXPECT_EQ(Reply(game, 1402, {{"Team_Type", 3}, {"data", Value::array({{{"Position", 1}, {"User_Card_Id", 999}}})}})["code"], 1201);
    const Value created = Reply(game, 1402, {{"Team_Type", 3}, {"data", members}});
    ASSERT_EQ(created["code"], 1000);
    EXPECT_EQ(created["data"]["Team_Id"], 13);
    bool found = false;
    const Value listed = Reply(game, 1403)["data"];
    for (const Value& t : listed)
        if (engine::GetInt(t, "Team_Type") == 3) found = t["data"] == members;
    EXPECT_TRUE(found) << "the team list has it";
    EXPECT_EQ(Reply(game, 1402, {{"Team_Type", 3}, {"data", members}})["code"], 1002) << "the type has its team";
    EXPECT_EQ(Reply(game, 1402, {{"Team_Type", 4}, {"data", members}})["code"], 1002);
}

// A paid recharge brings its row's diamonds, once per order; other paid goods grant nothing here.
TEST_F(KeptActionsTest, AConfirmedRechargeBringsItsDiamondsOnce) {
    const int game = SignedIn(kVeteran);
    const std::int64_t before = Diamonds(kVeteran);
    // The customParam text is what identifies this order: it is the value found in the account's
    // recharges at the end.
    const Value order{{"status", 1}, {"productId", 3}, {"customParam", "1001,1,3,21004,3,1767100000"}};
    const auto confirmed = Ask(game, 1507, {{"data", order}});
    ASSERT_EQ(confirmed.back().body["code"], 1000);
    EXPECT_EQ(testserver::CommaFirst(Pushed(confirmed)["Recharge_Coin"]), before + 980) << "pushed before the reply";
    EXPECT_EQ(Diamonds(kVeteran), before + 980);
    EXPECT_EQ(Reply(game, 1507, {{"data", order}})["code"], 1001) << "the order was confirmed";
    Value unpaid = order;
    unpaid["status"] = 0;
    // A different id keeps this request clear of the duplicate check, so the code answers for the
    // unpaid status alone.
    unpaid["customParam"] = "another";
    EXPECT_EQ(Reply(game, 1507, {{"data", unpaid}})["code"], 1000) << "taken as told: the client shows the failure";
    EXPECT_EQ(Reply(game, 1507, {{"data", {{"status", 1}, {"productId", 3}}}})["code"], 1002) << "no order id";
    // An orderNo serves as the id when customParam is absent, so this isn't refused as the request
    // before it was.
    EXPECT_EQ(Reply(game, 1507, {{"data", {{"status", 1}, {"orderNo", "R-1"}}}})["code"], 1000) << "other goods: nothing to grant";
    EXPECT_EQ(Diamonds(kVeteran), before + 980) << "refusals grant nothing";
    // The list equals this one order, so neither the unpaid "another" nor "R-1" was noted as a
    // recharge.
    EXPECT_EQ(NextRun().Accounts().FindUser(kVeteran)->notes["recharges"], Value::array({order["customParam"]}))
        << "the confirmed order is remembered in another run";
}

// The code of the friend who invited the player is kept, once.
TEST_F(KeptActionsTest, AnEnteredInvitationCodeIsKept) {
    const int game = SignedIn(kPlayer1);
    // The first field is the player's own code and the third is the inviter's, with 0 meaning none
    // entered yet.
    Account(kPlayer1).record["Invitation_Code"] = "k7m2q9,2,0,0";
    EXPECT_EQ(Reply(game, 1820, {{"Friend_Invite_Code", "k7m2q9"}})["code"], 1002) << "not its own";
    EXPECT_EQ(Reply(game, 1820, {{"Friend_Invite_Code", ""}})["code"], 1002);
    // Succeeds after two refusals, so a refused code doesn't use up the single chance.
    const auto invited = Ask(game, 1820, {{"Friend_Invite_Code", "x4p8r1"}});
    ASSERT_EQ(invited.back().body["code"], 1000);
    const std::string kept = Pushed(invited)["Invitation_Code"];
    // rfind with position 0 is a starts-with test: the first two fields stay, the third changes
    // from 0 to the entered code, and the last is left open.
    EXPECT_EQ(kept.rfind("k7m2q9,2,x4p8r1,", 0), 0u) << kept;
    EXPECT_EQ(Account(kPlayer1).record["Invitation_Code"], kept);
    EXPECT_EQ(Reply(game, 1820, {{"Friend_Invite_Code", "zz9"}})["code"], 1001) << "one code only";
    EXPECT_EQ(SignIn(Open(), kPlayer1)["Invitation_Code"], kept) << "a relaunch reads it";
}

// Each account sends its own flowers and claims its own blessing, once its bar is full.
TEST_F(KeptActionsTest, FlowersAndTheBlessingAreEachAccountsOwn) {
    const int veteran = SignedIn(kVeteran);
    const int player = SignedIn(kPlayer1);
    // Two friends at 4 points each make 8; player1's single flower below makes 4. New zone ids are
    // appended to those already sent to.
    const auto sent = Ask(veteran, 1824, {{"F_User_Zone_Id", Value::array({20005, 20006})}});
    ASSERT_EQ(sent.back().body["code"], 1000);
    EXPECT_EQ(Pushed(sent)["Flower_Point"], 8);
    EXPECT_EQ(Pushed(sent)["SendFlower"], "20002/20003/20004/20005/20006");
    EXPECT_EQ(Pushed(Ask(player, 1824, {{"F_User_Zone_Id", Value::array({20007})}}))["Flower_Point"], 4) << "player1 counts its own";
    EXPECT_EQ(SignIn(Open(), kVeteran)["My_Flower"]["Flower_Point"], 8) << "a relaunch reads the veteran's";
    EXPECT_EQ(Account(kPlayer1).record["My_Flower"]["SendFlower"], "20002/20003/20007");

    EXPECT_EQ(Reply(veteran, 1827)["code"], 1001) << "8 of 15";
    // One above the bar of 15, so that 16 - 15 = 1 tells a subtraction from a reset to zero.
    Account(kVeteran).record["Flower_Point"] = 16;
    const std::int64_t gold = testserver::CommaFirst(Account(kVeteran).record["Gold_Coin"]);
    const auto claimed = Ask(veteran, 1827, Value::object());
    ASSERT_EQ(claimed.back().body["code"], 1000);
    // The last number of a row is the amount: the first row matches the 200 gold added, the second
    // the two pieces of 91004 in the bag.
    EXPECT_EQ(claimed.back().body["data"], Value::array({Value::array({1, 1, 200}), Value::array({4, 91004, 2})}));
    EXPECT_EQ(testserver::CommaFirst(Account(kVeteran).record["Gold_Coin"]), gold + 200);
    EXPECT_EQ(Held(kVeteran, 91004), 2);
    EXPECT_EQ(Pushed(claimed)["Flower_Point"], 1) << "the reward takes the full bar";
    EXPECT_EQ(Reply(veteran, 1827)["code"], 1001) << "once";
    EXPECT_EQ(NextRun().Accounts().FindUser(kVeteran)->record["My_Flower"]["Flower_Point"], 1) << "in another run";
}

// A help request reaches the accounts that have the player among their friends.
TEST_F(KeptActionsTest, AHelpRequestReachesTheFriendsHelpLists) {
    // Player1 connects first and stays connected, so there is an open connection for the push when
    // the veteran calls for help.
    const int player = SignedIn(kPlayer1);
    ASSERT_EQ(Reply(player, 1805, {{"Friend_User_Id", kVeteranZone}, {"request_type", 1}})["code"], 1000);
    const int veteran = SignedIn(kVeteran);
    EXPECT_EQ(Reply(veteran, 1306, {{"Fuben_Id", 80004}})["code"], 1003) << "no boss in that dungeon";
    // Marked before the request, because the push may arrive while the reply is still awaited;
    // earlier messages don't count.
    const std::size_t heardBefore = heard.size();
    ASSERT_EQ(Reply(veteran, 1306, {{"Fuben_Id", kBoss}})["code"], 1000);
    ASSERT_TRUE(PumpUntil([&] {
        for (std::size_t i = heardBefore; i < heard.size(); ++i)
            if (heard[i].id == 1312) return true;
        return false;
    })) << "pushed to the friend's connection";
    // Points into helps, so helps must stay alive and unchanged while asked is used; the later
    // list goes into its own variable.
    const Value* asked = nullptr;
    const Value helps = Reply(player, 1307)["data"];
    for (const Value& r : helps)
        if (engine::GetInt(r, "User_Zone_Id") == kVeteranZone) asked = &r;
    ASSERT_NE(asked, nullptr) << helps.dump();
    EXPECT_EQ((*asked)["User_Name"], "老将军");
    EXPECT_EQ((*asked)["Health"], 20000);
    EXPECT_EQ((*asked)["Card_SerialId"], 10061) << "the leader: the card at position 5 of the explore team";
    EXPECT_EQ(Reply(veteran, 1306, {{"Fuben_Id", kBoss}})["code"], 1000);
    std::size_t times = 0;
    const Value again = Reply(player, 1307)["data"];
    for (const Value& r : again) times += engine::GetInt(r, "User_Zone_Id") == kVeteranZone ? 1 : 0;
    EXPECT_EQ(times, 1u) << "asked again, listed once";
    // the friend's rescue wounds the veteran's own boss, and beats it
    Account(kPlayer1).record["User_Physicl"] = 200;
    const Value log = (*asked)["Fight_Boss_Log_Id"];
    // One such blow takes 18750: 20000 - 18750 = 1250, and the second exceeds what is left, which
    // ends the boss.
    ASSERT_EQ(Reply(player, 1308, {{"Fight_Boss_Log_Id", log}, {"attack_type", 1}})["code"], 1000);
    // Asks the veteran's connection afresh at each call and returns a copy, since the reply it
    // reads from ends with the call.
    auto boss = [&] {
        const Value data = Reply(veteran, 1601)["data"];
        for (const Value& e : data["userFubenList"])
            if (engine::GetInt(e, "Fuben_Id") == kBoss) return e["monster"];
        return Value();
    };
    EXPECT_EQ(boss()["Health"], 1250);
    ASSERT_EQ(Reply(player, 1308, {{"Fight_Boss_Log_Id", log}, {"attack_type", 1}})["code"], 1000);
    EXPECT_TRUE(boss().empty()) << "beaten by the friend";
}

// The world boss's wounds are the accounts' damage, in its hit points and its ranking.
TEST_F(KeptActionsTest, TheWorldBossCountsEachAccountsDamage) {
    const int game = SignedIn(kVeteran);
    const Value before = Reply(game, 1310)["data"];
    const auto hit = Ask(game, 1311, {{"attack_type", 2}});
    ASSERT_EQ(hit.back().body["code"], 1000);
    EXPECT_EQ(Pushed(hit)["User_Physicl"], 20) << "100 of the veteran's 120";
    // Checked as a difference from the first reading, so the test doesn't depend on the boss's
    // starting hit points.
    EXPECT_EQ(hit.back().body["data"]["Monster_Health"], before["Health"].get<std::int64_t>() - 56250);
    const Value after = Reply(game, 1310)["data"];
    EXPECT_EQ(after["Health"], before["Health"].get<std::int64_t>() - 56250);
    ASSERT_GE(after["rank"].size(), 1u);
    EXPECT_EQ(after["rank"][0]["User_Name"], "老将军");
    EXPECT_EQ(after["rank"][0]["hurt"], 56250);
    EXPECT_EQ(after["rank"][0]["index"], 1);
    EXPECT_EQ(after["rank"][1]["User_Name"], "玩家甲");
    EXPECT_EQ(after["rank"][1]["index"], 2);
    // The 20 points left pay for one attack of type 1, and the next is refused with 1305.
    EXPECT_EQ(Reply(game, 1311, {{"attack_type", 1}})["code"], 1000);
    EXPECT_EQ(Reply(game, 1311, {{"attack_type", 1}})["code"], 1305) << "no BP left for it";
    // Answers 1002 and not 1305 although the points are spent, so the attack type is checked ahead
    // of the cost.
    EXPECT_EQ(Reply(game, 1311, {{"attack_type", 3}})["code"], 1002);

    const int other = SignedIn(kPlayer1);
    // 56250 from the type 2 attack and 18750 from the type 1 attack make 75000; the refused
    // attacks add nothing.
    EXPECT_EQ(Reply(other, 1310)["data"]["Health"], before["Health"].get<std::int64_t>() - 75000) << "one boss for every account";
    testserver::GameServers& next = NextRun();
    EXPECT_EQ(next.Accounts().FindUser(kVeteran)->notes["worldBoss"]["hurt"], 75000) << "in another run";
}

// The merit shop sells what it has left for the feats and refills for its diamonds.
TEST_F(KeptActionsTest, TheGuildShopKeepsItsStockFeatsAndRefreshes) {
    const int game = SignedIn(kVeteran);
    const Value shop = Reply(game, 2317)["data"];
    ASSERT_EQ(shop["Feats"], 320);
    ASSERT_EQ(shop["list_goods"][0]["Surplus_Count"], 3);
    // An order beyond the stock is refused whole, not filled in part: the three are still there to
    // buy below.
    EXPECT_EQ(Reply(game, 2318, {{"Goods_SerialId", 30001}, {"Count", 4}})["code"], 1002) << "three are left";
    EXPECT_EQ(Reply(game, 2318, {{"Goods_SerialId", 39999}, {"Count", 1}})["code"], 1003);
    const auto bought = Ask(game, 2318, {{"Goods_SerialId", 30001}, {"Count", 3}});
    ASSERT_EQ(bought.back().body["code"], 1000);
    // Three at 40 feats each cost 120, and 320 - 120 = 200.
    EXPECT_EQ(bought.back().body["data"]["Feats"], 200);
    EXPECT_EQ(Count(bought, 1208), 1u) << "the cards' push before the reply";
    std::int64_t cards = 0;
    for (const Value& c : Account(kVeteran).parts["1201"]["data"]) cards += c["Card_SerialId"] == 30001 ? 1 : 0;
    EXPECT_EQ(cards, 3) << "30001 is a card of the card table: three of them join the cards";
    EXPECT_EQ(Held(kVeteran, 30001), 0);
    // The 200 feats would pay for one more, so this refusal is about the stock.
    EXPECT_EQ(Reply(game, 2318, {{"Goods_SerialId", 30001}, {"Count", 1}})["code"], 1002) << "none left";
    const Value again = Reply(game, 2317)["data"];
    EXPECT_EQ(again["Feats"], 200);
    EXPECT_EQ(again["list_goods"][0]["Surplus_Count"], 0);
    EXPECT_EQ(Reply(game, 2301)["data"]["user"]["Feats"], 200) << "the guild state carries them";
    // Just under the price of the next order, five at 20 feats, so feats and not stock decide it.
    Account(kVeteran).notes["union"]["user"]["Feats"] = 90;
    EXPECT_EQ(Reply(game, 2318, {{"Goods_SerialId", 30002}, {"Count", 5}})["code"], 1001) << "100 feats needed";
    EXPECT_EQ(Reply(game, 2317)["data"]["list_goods"][1]["Surplus_Count"], 5) << "nothing bought";

    const std::int64_t diamonds = Diamonds(kVeteran);
    const auto refreshed = Ask(game, 2319, Value::object());
    ASSERT_EQ(refreshed.back().body["code"], 1000);
    EXPECT_EQ(refreshed.back().body["data"]["refresh_count"], 2);
    // The refresh fills the row to 5, not to the 3 it held when the test began.
    EXPECT_EQ(refreshed.back().body["data"]["list_goods"][0]["Surplus_Count"], 5) << "filled again";
    EXPECT_EQ(testserver::CommaFirst(Pushed(refreshed)["Recharge_Coin"]), diamonds - 20) << "the second paid refresh";
    // 29 diamonds don't cover the third refresh, and the count stays at 2 after the refusal.
    Account(kVeteran).record["Recharge_Coin"] = "29,0,29";
    EXPECT_EQ(Reply(game, 2319)["code"], 1006);
    EXPECT_EQ(Reply(game, 2317)["data"]["refresh_count"], 2);

    const Value there = NextRun().Accounts().FindUser(kVeteran)->notes["union"]["shop"];
    EXPECT_EQ(there["refresh_count"], 2) << "in another run";
    EXPECT_EQ(Reply(SignedIn(kPlayer1), 2317)["code"], 1003) << "in no guild";
}

// A guild skill rises a level at a time for its band's contribution, under the cool-down that
// diamonds clear.
TEST_F(KeptActionsTest, TheGuildSkillsRiseForContributionUnderTheCoolDown) {
    const int game = SignedIn(kVeteran);
    const Value start = Reply(game, 2320)["data"];
    ASSERT_EQ(start["SkillInfo"], Value({{"1", 2}, {"2", 1}}));
    ASSERT_EQ(start["Use_Value"], 200);
    ASSERT_EQ(start["Cur_Value"], 800);
    EXPECT_EQ(start["Endtime"], 0);
    EXPECT_EQ(Reply(game, 2321, {{"Type", 1}, {"Level", 5}})["code"], 1002) << "one level at a time";
    EXPECT_EQ(Reply(game, 2321, {{"Type", 6}, {"Level", 2}})["code"], 1002) << "the guild skill follows the guild";
    const Value learnt = Reply(game, 2321, {{"Type", 1}, {"Level", 3}});
    ASSERT_EQ(learnt["code"], 1000);
    EXPECT_EQ(learnt["data"]["Use_Value"], 230) << "30, the first band's cost";
    EXPECT_EQ(learnt["data"]["Type"], 1);
    EXPECT_EQ(learnt["data"]["Level"], 3);
    EXPECT_NEAR(learnt["data"]["Endtime"].get<double>(), 3600, 1);
    // Type 5 isn't in SkillInfo, so it stands at level 0 and level 1 is its next step: 230 + 435 =
    // 665.
    EXPECT_EQ(Reply(game, 2321, {{"Type", 5}, {"Level", 1}})["data"]["Use_Value"], 665) << "435 for the fifth";
    EXPECT_EQ(Reply(game, 2321, {{"Type", 2}, {"Level", 2}})["code"], 1000);
    // Each level learnt adds an hour. With three hours running this one is still accepted and
    // brings the wait to four, where the next is refused.
    EXPECT_EQ(Reply(game, 2321, {{"Type", 3}, {"Level", 1}})["code"], 1000) << "at three hours still";
    EXPECT_EQ(Reply(game, 2321, {{"Type", 3}, {"Level", 2}})["code"], 1001) << "four hours to cool down";
    const Value skills = Reply(game, 2320)["data"];
    // Type 3 stays at 1, so the refused level left no trace.
    EXPECT_EQ(skills["SkillInfo"], Value({{"1", 3}, {"2", 2}, {"3", 1}, {"5", 1}}));
    EXPECT_NEAR(skills["Endtime"].get<double>(), 4 * 3600, 1);

    const std::int64_t diamonds = Diamonds(kVeteran);
    const auto cleared = Ask(game, 2322, Value::object());
    ASSERT_EQ(cleared.back().body["code"], 1000);
    // Four hours are 14400 seconds, or 240 minutes; the tolerance of 1 allows for the time that
    // passes during the test.
    EXPECT_NEAR(static_cast<double>(diamonds - testserver::CommaFirst(Pushed(cleared)["Recharge_Coin"])), 240, 1) << "a diamond a minute";
    EXPECT_EQ(Reply(game, 2320)["data"]["Endtime"], 0);
    EXPECT_EQ(Reply(game, 2322)["code"], 1001) << "nothing to clear";
    EXPECT_EQ(Reply(game, 2321, {{"Type", 3}, {"Level", 2}})["code"], 1000);
    EXPECT_EQ(Reply(game, 2321, {{"Type", 4}, {"Level", 1}})["code"], 1000);
    // Use_Value went 665, 695, 725, 755, 785 at 30 a level, and another 30 would pass 800. The
    // wait is only two hours here, so the contribution is what refuses it.
    EXPECT_EQ(Reply(game, 2321, {{"Type", 4}, {"Level", 2}})["code"], 1001) << "815 of 800 contribution";
    // Level 10 is written directly so that 11 is the next step, and until is zeroed below so that
    // the cool-down can't be what refuses it.
    Account(kVeteran).notes["union"]["skills"]["SkillInfo"]["5"] = 10;
    Account(kVeteran).notes["union"]["skills"]["until"] = 0;
    EXPECT_EQ(Reply(game, 2321, {{"Type", 5}, {"Level", 11}})["code"], 1204) << "past the last band";

    const Value there = NextRun().Accounts().FindUser(kVeteran)->notes["union"]["skills"];
    // 785 is the sum of the accepted levels; the refused requests and the directly written level
    // 10 cost nothing.
    EXPECT_EQ(there["Use_Value"], 785) << "in another run";
}

}  // namespace

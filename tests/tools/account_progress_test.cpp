// Each account's own progress on the bundled server: what its requests change stays with it,
// is pushed before the reply and comes back in its player information; the refusals and holds a
// person asks for; the state kept across runs.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;

using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

class AccountProgressTest : public tools_test::GameSessionTest {};

// player1 starts 8 experience below level 19: the first stage's 5 do not raise it, the second's
// 9 do, and the push carries the new level and the new level's energy limit, filled.
TEST_F(AccountProgressTest, WonStagesGrantTheTablesExperienceAndGoldAndRaiseTheLevel) {
    const int game = Open();
    const Value before = SignIn(game, kPlayer1);
    ASSERT_EQ(before["Vip_Level"], "18,0");
    const std::int64_t gold = testserver::CommaFirst(before["Gold_Coin"]);
    const std::int64_t energy = before["User_Energy"].get<std::int64_t>();

    const auto first = Ask(game, 1604, {{"Fuben_Id", 11101}});
    const Value firstKeys = Pushed(first);
    EXPECT_EQ(first.back().body["code"], 1000);
    EXPECT_EQ(firstKeys["Experience"], before["Experience"].get<std::int64_t>() + 5);
    EXPECT_EQ(firstKeys["Gold_Coin"], std::to_string(gold + 100) + ",0,125000") << "the stage's 100 gold";
    EXPECT_EQ(firstKeys["User_Energy"], energy - 5);
    EXPECT_EQ(firstKeys["Last_Fuben_SerialId"], 11102);
    EXPECT_FALSE(firstKeys.contains("Vip_Level")) << "not yet a new level";

    const Value secondKeys = Pushed(Ask(game, 1604, {{"Fuben_Id", 11102}}));
    EXPECT_EQ(secondKeys["Vip_Level"], "19,0");
    EXPECT_EQ(secondKeys["Max_User_Energy"], 43) << "the level-19 row's energy limit";
    EXPECT_EQ(secondKeys["User_Energy"], 43);
    EXPECT_EQ(secondKeys["Last_Fuben_SerialId"], 11103);
    EXPECT_EQ(secondKeys["Card_Package_Size"], before["Card_Package_Size"].get<std::int64_t>() + 1)
        << "the card places the level-19 row adds (94 against 93), over the ones bought";

    const Value replayed = Pushed(Ask(game, 1604, {{"Fuben_Id", 11101}}));
    EXPECT_EQ(replayed["Experience"], before["Experience"].get<std::int64_t>() + 5 + 9 + 1) << "a cleared stage's experience";
    EXPECT_FALSE(replayed.contains("Last_Fuben_SerialId"));

    const Value after = SignIn(Open(), kPlayer1);
    EXPECT_EQ(after["Vip_Level"], "19,0") << "a relaunch finds the account as it was left";
    EXPECT_EQ(after["Last_Fuben_SerialId"], 11103);
    EXPECT_EQ(SignIn(Open(), kVeteran)["Last_Fuben_SerialId"], 13101) << "another account keeps its own";
}

// The client applies a push's keys in no set order and the pages redraw the experience still
// lacking ("升级还需") as the experience lands, so a rise's level goes out first and the experience
// after it: after every push, whatever its order, the lack reads no less than zero.
TEST_F(AccountProgressTest, ARisesLevelGoesOutBeforeItsExperienceSoTheLackNeverReadsBelowZero) {
    testserver::DesignTables tables;
    const int game = Open();
    const Value before = SignIn(game, kPlayer1);  // 8 short of level 19
    std::int64_t level = testserver::LevelOf(before);
    std::int64_t experience = before["Experience"].get<std::int64_t>();
    int rises = 0;
    for (const std::int64_t stage : {11101, 11102, 11101, 11101}) {
        SCOPED_TRACE(stage);
        for (const Heard& h : Ask(game, 1604, {{"Fuben_Id", stage}})) {
            if (h.id != 1106) continue;
            const Value keys = h.body["data"];
            EXPECT_FALSE(keys.contains("Vip_Level") && keys.contains("Experience")) << "one push, two orders: " << keys.dump();
            if (keys.contains("Vip_Level")) {
                rises += testserver::LevelOf(keys) > level ? 1 : 0;
                level = testserver::LevelOf(keys);
            }
            if (keys.contains("Experience")) experience = keys["Experience"].get<std::int64_t>();
            const std::int64_t need = testserver::RowInt(tables.Row("playerInfo_config", level + 1), "radeExperience2");
            EXPECT_GE(need - experience, 0) << "level " << level << ", experience " << experience;
        }
    }
    EXPECT_EQ(rises, 1);
    EXPECT_EQ(level, 19);
    EXPECT_EQ(experience, before["Experience"].get<std::int64_t>() + 5 + 9 + 1 + 1) << "the rise carries the experience over";
}

TEST_F(AccountProgressTest, AStageFightWithTooLittleEnergyIsRefused) {
    const int game = Open();
    SignIn(game, kPlayer1);
    servers.Accounts().SetPlayerKeys({{"User_Energy", 2}});
    const auto answer = Ask(game, 1604, {{"Fuben_Id", 11101}});
    EXPECT_EQ(answer.back().body["code"], 1013);
    EXPECT_TRUE(Pushed(answer).empty());
}

TEST_F(AccountProgressTest, TeamsAreKeptPerAccount) {
    const int game = Open();
    SignIn(game, kVeteran);
    const Value team = Value::array({{{"User_Card_Id", 300020}, {"Position", 3}}});
    EXPECT_EQ(Reply(game, 1401, {{"Team_Type", 2}, {"data", team}})["code"], 1000);
    EXPECT_EQ(Reply(game, 1401, {{"Team_Type", 7}, {"data", team}})["code"], 1002);
    auto attackTeam = [&](std::int64_t user) {
        const Value teams = Reply(Open(), 1104, {{"User_Id", user}, {"token", servers.Accounts().TokenFor(user)}})["data"]["1403"]["data"];
        for (const Value& t : teams)
            if (t["Team_Type"] == 2) return t["data"];
        return Value();
    };
    EXPECT_EQ(attackTeam(kVeteran), team);
    EXPECT_NE(attackTeam(kPlayer1), team);
}

TEST_F(AccountProgressTest, TheTowerMovesOnResetsAndSweepsFloorByFloor) {
    const int game = Open();
    SignIn(game, kVeteran);  // at floor 112, highest 118
    StrengthenCards(10);     // to win the floors
    EXPECT_FALSE(Pushed(Ask(game, 1605, {{"Tower_Id", 105}})).contains("Last_Tower_SerialId")) << "a floor below is fought again without moving on";
    EXPECT_EQ(Pushed(Ask(game, 1605, {{"Tower_Id", 112}}))["Last_Tower_SerialId"], "113|118");
    const auto sweep = Ask(game, 1608, Value::object());
    const Value floors = sweep.back().body["data"];
    ASSERT_TRUE(floors.is_array());
    ASSERT_EQ(floors.size(), 5u) << "floors 113 to 117";
    EXPECT_EQ(floors[0]["Tower_Id"], 113);
    EXPECT_TRUE(floors[4]["pass_reward"].is_array());
    EXPECT_EQ(Pushed(sweep)["Last_Tower_SerialId"], "118|118");
    EXPECT_EQ(Reply(game, 1608, Value::object())["code"], 1002) << "nothing left to sweep";
    const auto reset = Ask(game, 1606, Value::object());
    EXPECT_EQ(Pushed(reset)["Last_Tower_SerialId"], "101|118");
    EXPECT_EQ(Pushed(reset)["today_resetTowerTimes"], 1);
    EXPECT_EQ(Pushed(reset)["Recharge_Coin"], "4950,0,5000");
    // VIP 4's row names one extra reset: the tower page offers 重置(1) after the first
    const auto second = Ask(game, 1606, Value::object());
    EXPECT_EQ(second.back().body["code"], 1000) << "VIP 4 resets twice a day";
    EXPECT_EQ(Pushed(second)["today_resetTowerTimes"], 2);
    EXPECT_EQ(servers.Accounts().FindUser(kVeteran)->record["today_resetTowerTimes"], 2);
    EXPECT_EQ(Reply(game, 1606, Value::object())["code"], 1502) << "no third";
}

TEST_F(AccountProgressTest, TheLuckyPlateTurnsOnlyTheDaysTurns) {
    testserver::DailyAnswers rules;
    rules.keepTurns = true;
    testserver::SetDailyAnswers(servers.game, servers.Accounts(), rules);
    const int game = Open();
    SignIn(game, kPlayer1);  // VIP 2: one turn and one extra
    EXPECT_EQ(Reply(game, 2002, {{"Trun_Type", 1}})["code"], 1000);
    EXPECT_EQ(Reply(game, 2002, {{"Trun_Type", 1}})["code"], 1000);
    const auto third = Ask(game, 2002, {{"Trun_Type", 1}});
    EXPECT_EQ(third.back().body["code"], 1012);
    EXPECT_TRUE(Pushed(third).empty());
    EXPECT_EQ(SignIn(game, kPlayer1)["LuckTruntable"], 2);
}

TEST_F(AccountProgressTest, ActivityTiersAreClaimedOnceWhenReachedAndGrantTheirRewards) {
    const int game = Open();
    const Value before = SignIn(game, kPlayer1);  // 40 points, tier 1 claimed
    const Value tiers = servers.Tables().Rows("activity_reward");
    ASSERT_EQ(testserver::SlashNumbers(before["Active_Count"]).size(), 1 + 12 + tiers.size());
    const auto claim = Ask(game, 2005, {{"Rank_Reward_SerialId", 9002}});
    EXPECT_EQ(claim.back().body["code"], 1000);
    EXPECT_EQ(claim.back().body["data"], tiers[1]["reward"]);
    EXPECT_EQ(Pushed(claim)["Active_Count"], "40/2/1/1/0/3/1/0/0/1/0/2/1/1/1/0/0/0");
    EXPECT_NE(Pushed(claim)["Gold_Coin"], before["Gold_Coin"]);
    EXPECT_EQ(Reply(game, 2005, {{"Rank_Reward_SerialId", 9002}})["code"], 1001) << "claimed";
    EXPECT_EQ(Reply(game, 2005, {{"Rank_Reward_SerialId", 9001}})["code"], 1001) << "claimed before";
    EXPECT_EQ(Reply(game, 2005, {{"Rank_Reward_SerialId", 9004}})["code"], 1001) << "65 points not reached";
}

TEST_F(AccountProgressTest, TheBlessingComesOnlyInItsHoursAndOncePerWindow) {
    testserver::DailyAnswers hours;
    hours.keepHours = true;
    testserver::SetDailyAnswers(servers.game, servers.Accounts(), hours);
    auto localTime = [](int hour, int minute) {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mday = 1;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&t));
    };
    const int game = Open();
    servers.Accounts().SetPlayerKeys({{"Server_Time", localTime(11, 59)}});
    SignIn(game, kPlayer1);
    EXPECT_EQ(Reply(game, 2001, Value::object())["code"], 1011);
    servers.Accounts().SetPlayerKeys({{"Server_Time", localTime(12, 1)}});
    SignIn(game, kPlayer1);
    const auto blessed = Ask(game, 2001, Value::object());
    EXPECT_EQ(blessed.back().body["code"], 1000);
    EXPECT_EQ(Pushed(blessed)["LuckWish_State"], 0);
    EXPECT_EQ(Reply(game, 2001, Value::object())["code"], 1001) << "taken in this window";
}

TEST_F(AccountProgressTest, TheVeteranHearsItsFriendsHelpRequestsAfterItsPlayer) {
    const int game = Open();
    const auto answer = Ask(game, 1104, {{"User_Id", kVeteran}, {"token", servers.Accounts().TokenFor(kVeteran)}});
    ASSERT_TRUE(PumpUntil([&] { return heard.size() >= 3; }));
    EXPECT_EQ(heard[0].id, 1104u);
    const Value record = heard[0].body["data"]["1104"]["data"];
    EXPECT_EQ(record["Vip_Level"], "45,40");
    EXPECT_EQ(record["Vip_Title"], Value::array({4}));
    EXPECT_EQ(record["Max_User_Physicl"], 120);
    EXPECT_EQ(heard[1].id, 1312u);
    EXPECT_EQ(heard[1].body["data"]["Action_Type"], 1);
}

TEST_F(AccountProgressTest, AWrongTokenDoesNotTieTheConnectionToTheAccount) {
    const int game = Open();
    servers.Accounts().FindUser(kVeteran)->record["User_Physicl"] = 100;
    EXPECT_EQ(Reply(game, 1104, {{"User_Id", kVeteran}, {"token", "forged"}})["code"], 1115);
    Reply(game, 1109, {{"addType", 2}});
    EXPECT_EQ(servers.Accounts().FindUser(kVeteran)->record["User_Physicl"], 100) << "the veteran's points are untouched";
    EXPECT_EQ(servers.Accounts().Of(*servers.game.LastSession()), nullptr);
}

// The refusals and holds of the program's --refuse and --delay, on every handler alike.
TEST_F(AccountProgressTest, RefusalsAndHoldsComeBeforeTheHandler) {
    const int game = Open();
    SignIn(game, kPlayer1);
    servers.game.RefuseNext(1604, 1013);
    const auto refused = Ask(game, 1604, {{"Fuben_Id", 11101}});
    EXPECT_EQ(refused.back().body["code"], 1013);
    EXPECT_EQ(refused.back().body["result"], false);
    EXPECT_TRUE(Pushed(refused).empty()) << "nothing changed";
    EXPECT_EQ(Reply(game, 1604, {{"Fuben_Id", 11101}})["code"], 1000) << "once";
    servers.game.RefuseAlways(2002, 1012);
    EXPECT_EQ(Reply(game, 2002, {{"Trun_Type", 1}})["code"], 1012);
    EXPECT_EQ(Reply(game, 2002, {{"Trun_Type", 1}})["code"], 1012);
    servers.game.RefuseAlways(2002, 0);
    EXPECT_EQ(Reply(game, 2002, {{"Trun_Type", 1}})["code"], 1000);
    servers.game.SetReplyDelay(1109, std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Reply(game, 1109, {{"addType", 2}})["code"], 1000);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

// A held request holds its whole answer: the spent energy is not pushed before the wait is over,
// and the pushes still come before the reply.
TEST_F(AccountProgressTest, ADelayedRequestSendsItsPushesWithItsReply) {
    const int game = Open();
    const Value before = SignIn(game, kPlayer1);
    servers.game.SetReplyDelay(1604, std::chrono::milliseconds(400));
    const std::size_t from = heard.size();
    mgr.CNM_SendData(game, 1001, 1604, 1, Value{{"Fuben_Id", 11101}}.dump());
    testsupport::PumpFor(250);
    EXPECT_EQ(heard.size(), from) << "nothing of the answer before the wait is over";
    std::vector<Heard> answer;
    ASSERT_TRUE(PumpUntil([&] {
        answer.clear();
        for (std::size_t i = from; i < heard.size(); ++i) {
            answer.push_back(heard[i]);
            if (heard[i].id == 1604) return true;
        }
        return false;
    }));
    ASSERT_GE(answer.size(), 2u);
    EXPECT_NE(answer.front().id, 1604u) << "the pushes still come first";
    EXPECT_EQ(Pushed(answer)["User_Energy"], before["User_Energy"].get<std::int64_t>() - 5);
    EXPECT_EQ(servers.Accounts().FindUser(kPlayer1)->record["User_Energy"], before["User_Energy"].get<std::int64_t>() - 5);
}

TEST_F(AccountProgressTest, TheStateOfEveryAccountComesBackInAnotherRun) {
    const int game = Open();
    SignIn(game, kPlayer1);
    Ask(game, 1604, {{"Fuben_Id", 11101}});
    const Value state = servers.Accounts().SaveState();
    EXPECT_EQ(state.dump().find("secret1"), std::string::npos) << "no password in the clear";

    testserver::GameServers next{native::IoContext()};
    std::string error;
    ASSERT_TRUE(next.Accounts().LoadState(state, &error)) << error;
    EXPECT_EQ(next.Accounts().FindUser(kPlayer1)->record["Last_Fuben_SerialId"], 11102);
    EXPECT_EQ(next.Accounts().FindUser(kVeteran)->record["Last_Fuben_SerialId"], 13101);
    for (const Value& bad : {Value::array(), Value{{"accounts", Value::array({{{"User_Id", 1}}})}}}) {
        EXPECT_FALSE(next.Accounts().LoadState(bad, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(next.Accounts().FindUser(kPlayer1)->record["Last_Fuben_SerialId"], 11102) << "a bad state changes nothing";
}

// The ids heard before the reply, in order.
std::vector<std::uint32_t> Ids(const std::vector<Heard>& answer) {
    std::vector<std::uint32_t> ids;
    for (const Heard& h : answer) ids.push_back(h.id);
    return ids;
}

TEST_F(AccountProgressTest, AnAchievementClaimMovesItsGoalOnAndGrantsTheTablesReward) {
    const int game = Open();
    SignIn(game, kVeteran);  // level 45, the level goal at 40
    const auto level = Ask(game, 1810, {{"Action_Type", 1}});
    EXPECT_EQ(level.back().body["data"]["type"], 2) << "diamonds";
    EXPECT_EQ(Pushed(level)["Vip_Level"], "45,50") << "the next row's goal";
    EXPECT_EQ(Pushed(level)["Recharge_Coin"], "5300,0,5000") << "the 40-level row's 300 diamonds";
    EXPECT_EQ(Reply(game, 1810, {{"Action_Type", 1}})["code"], 1001) << "level 45 is short of 50";
    EXPECT_EQ(Reply(game, 1810, {{"Action_Type", 99}})["code"], 1001);

    const int other = Open();
    SignIn(other, kPlayer1);  // two inheritances, the goal at one
    const auto inherit = Ask(other, 1810, {{"Action_Type", 9}});
    EXPECT_EQ(inherit.back().body["data"]["type"], 1) << "gold";
    EXPECT_EQ(Pushed(inherit)["Card_Inherit_Count"], "2,10");
    EXPECT_EQ(Pushed(inherit)["Gold_Coin"], "135000,0,125000");
    EXPECT_EQ(SignIn(Open(), kVeteran)["Vip_Level"], "45,50") << "kept for the account";
}

// The card counts by rarity and by quality hold their goal as the second of the row's pair
// {grade, goal}: each step of the silver count is claimed in turn, each granting its row and
// moving the goal on, until none is left.
TEST_F(AccountProgressTest, ACardCountAchievementIsClaimedStepByStepByItsPairsGoal) {
    const int game = Open();
    SignIn(game, kPlayer1);  // 24 silver cards, the silver goal at 5; 11 cards of two stars, the goal at 5
    const struct {
        std::int64_t type;
        const char* key;
        const char* after;  // the key after the claim
        const char* gold;   // Gold_Coin after it, or null
        const char* stones; // Piece1 after it, or null
    } steps[] = {
        {2, "Card_Rarity_Count", "1,20,1,20|2,24,10,24|3,14,0,14|4,6,0,6", "150000,0,125000", nullptr},
        {2, "Card_Rarity_Count", "1,20,1,20|2,24,15,24|3,14,0,14|4,6,0,6", "190000,0,125000", nullptr},
        {2, "Card_Rarity_Count", "1,20,1,20|2,24,0,24|3,14,0,14|4,6,0,6", "245000,0,125000", nullptr},
        {4, "Card_Quality_Count", "1,11,1,11|2,11,10,11|3,11,1,11|4,11,0,11|5,10,0,10|6,10,0,10", nullptr, "530,100"},
        {4, "Card_Quality_Count", "1,11,1,11|2,11,20,11|3,11,1,11|4,11,0,11|5,10,0,10|6,10,0,10", nullptr, "1530,100"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.after);
        const auto claim = Ask(game, 1810, {{"Action_Type", step.type}});
        ASSERT_EQ(claim.back().body["code"], 1000) << claim.back().body.dump();
        EXPECT_EQ(Pushed(claim)[step.key], step.after) << "the next step's goal, pushed";
        const Value& record = servers.Accounts().FindUser(kPlayer1)->record;
        EXPECT_EQ(record[step.key], step.after) << "and kept";
        if (step.gold != nullptr) {
            EXPECT_EQ(record["Gold_Coin"], step.gold);
        }
        if (step.stones != nullptr) {
            EXPECT_EQ(record["Piece1"], step.stones);
        }
    }
    const Value before = servers.Accounts().FindUser(kPlayer1)->record;
    EXPECT_EQ(Reply(game, 1810, {{"Action_Type", 2}})["code"], 1001) << "every silver step claimed";
    EXPECT_EQ(Reply(game, 1810, {{"Action_Type", 4}})["code"], 1001) << "11 cards of two stars are short of 20";
    EXPECT_EQ(Reply(game, 1810, {{"Action_Type", 3}})["code"], 1001) << "every gold step claimed";
    EXPECT_EQ(servers.Accounts().FindUser(kPlayer1)->record, before) << "a refusal changes nothing";
}

TEST_F(AccountProgressTest, TheCardBagGrowsForDiamondsOrAnExpansionCard) {
    const int game = Open();
    SignIn(game, kVeteran);
    const auto bought = Ask(game, 1705, {{"Add_Type", 1}});
    EXPECT_EQ(bought.back().body["data"]["Card_Package_Size"], 165);
    EXPECT_EQ(Pushed(bought)["Card_Package_Size"], 165);
    EXPECT_EQ(Pushed(bought)["Recharge_Coin"], "4980,0,5000");
    servers.Accounts().SetPlayerKeys({{"Recharge_Coin", "19,0,19"}});
    const auto short_ = Ask(game, 1705, {{"Add_Type", 1}});
    EXPECT_EQ(short_.back().body["code"], 1006);
    EXPECT_TRUE(Pushed(short_).empty());

    servers.Items().SetHeld(91008, 2);
    const auto used = Ask(game, 1702, {{"Item_Id", 91008}, {"Item_Count", 1}});
    EXPECT_EQ(Ids(used), (std::vector<std::uint32_t>{1704, 1106, 1702})) << "goods, record, then the reply";
    EXPECT_EQ(Pushed(used)["Card_Package_Size"], 170);
    EXPECT_EQ(SignIn(Open(), kVeteran)["Card_Package_Size"], 170);
}

TEST_F(AccountProgressTest, MailAttachmentsReachTheAccountAndEachAccountHasItsOwnMailbox) {
    const int game = Open();
    SignIn(game, kVeteran);
    const auto claimed = Ask(game, 1809, {{"Mail_Id", "m3"}});
    EXPECT_EQ(claimed.back().body["code"], 1000);
    EXPECT_EQ(Pushed(claimed)["Gold_Coin"], "880300,0,880000") << "the mail's 300 gold";
    EXPECT_EQ(Ids(claimed).front(), 1704u) << "the items first";
    EXPECT_EQ(Reply(game, 1809, {{"Mail_Id", "m3"}})["code"], 1001) << "gone";

    auto listed = [&](std::int64_t user) {
        std::vector<std::string> ids;
        const Value box = Reply(Open(), 1104, {{"User_Id", user}, {"token", servers.Accounts().TokenFor(user)}})["data"]["1806"]["data"];
        for (const Value& mail : box) ids.push_back(mail["Mail_Id"].get<std::string>());
        return ids;
    };
    EXPECT_EQ(listed(kVeteran), (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(listed(kPlayer1), (std::vector<std::string>{"m1", "m2", "m3"})) << "another account's mailbox";
    servers.Mails().PushMail({{"Mail_Id", "m9"}, {"Mail_Title", "补偿"}, {"Send_Name", "系统"}, {"Send_Time", "2026-01-04 08:00:00"},
                              {"Mail_Content", ""}, {"Reward_Content", Value::array()}});
    EXPECT_EQ(listed(kVeteran).back(), "m9") << "a new mail reaches every mailbox";
    EXPECT_EQ(listed(kPlayer1).back(), "m9");
}

TEST_F(AccountProgressTest, WelfareRowsAreClaimedOnceAndGrantTheirTablesRewards) {
    const int game = Open();
    SignIn(game, kPlayer1);
    const struct {
        const char* key;
        std::int64_t id;
        Value state;     // the record's state after the claim
        std::int64_t gold;
    } rows[] = {
        {"DailyRecharge", 190001, "1/250/1/0/0/0", 8888},
        {"SectionRecharge", 140001, "1/300/2/0/0", 10000},
        {"D7loginactivity", 100004, nullptr, 0},
    };
    std::int64_t gold = 125000;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const auto answer = Ask(game, 2007, {{"Key", row.key}, {"Reward_SerialId", row.id}});
        EXPECT_EQ(answer.back().body["code"], 1000);
        EXPECT_FALSE(answer.back().body["data"].empty()) << "the row's rewards";
        const Value keys = Pushed(answer);
        if (!row.state.is_null()) {
            EXPECT_EQ(keys[row.key], row.state);
        }
        gold += row.gold;
        if (row.gold != 0) {
            EXPECT_EQ(testserver::CommaFirst(keys["Gold_Coin"]), gold);
        }
        EXPECT_EQ(Reply(game, 2007, {{"Key", row.key}, {"Reward_SerialId", row.id}})["code"], 1001) << "once";
    }
    EXPECT_EQ(SignIn(Open(), kPlayer1)["D7loginactivity"]["100004"], 2);
    EXPECT_EQ(Reply(game, 2007, {{"Key", "D7loginactivity"}, {"Reward_SerialId", 100006}})["code"], 1001) << "not yet claimable";
    EXPECT_EQ(Reply(game, 2007, {{"Key", "DailyRecharge"}, {"Reward_SerialId", 190099}})["code"], 1001) << "no such row";
}

TEST_F(AccountProgressTest, TheDaysFirstSignInCountsALoginDayAndGrantsItsReward) {
    servers.Accounts().UseRealClock(true);
    servers.Accounts().SetPlayerKeys({{"Login_Days", "1,1"}});
    const Value first = SignIn(Open(), kPlayer1);
    EXPECT_EQ(first["Login_Days"], "2,1");
    EXPECT_EQ(first["Recharge_Coin"], "730,0,680") << "the second day's 50 diamonds";
    EXPECT_EQ(first["Last_Login_Date"], "2025-12-31 21:40:00") << "the last day, which tells the client it is the first today";
    const Value again = SignIn(Open(), kPlayer1);
    EXPECT_EQ(again["Login_Days"], "2,1") << "once a day";
    EXPECT_NE(again["Last_Login_Date"], "2025-12-31 21:40:00");
}

// A role registered minutes ago has signed in on one day and claimed nothing: its sign-in board
// reads the first day (granted by this sign-in), and its dated boards hold no claimed row.
TEST_F(AccountProgressTest, ANewRolesFirstSignInIsItsFirstLoginDay) {
    servers.Accounts().UseRealClock(true);
    const int game = Open();
    ASSERT_EQ(Reply(game, 1103, {{"User_Id", 10003}, {"User_Name", "新人"}})["code"], 1000);
    const Value first = SignIn(game, 10003);
    EXPECT_EQ(first["Login_Days"], "1,1") << "day 1 of the board, and no other";
    for (const char* board : {"D7loginactivity", "Fight7Activity"}) {
        SCOPED_TRACE(board);
        ASSERT_TRUE(first[board].is_object());
        for (const auto& [key, state] : first[board].items()) {
            if (key == "status" || key == "0") continue;
            EXPECT_NE(state, 2) << key << " claimed by a new role";
        }
    }
    EXPECT_EQ(first["D7loginactivity"]["100001"], 1) << "the first date earned by the first sign-in";
    EXPECT_EQ(first["D7loginactivity"]["100002"], 0);
    EXPECT_EQ(servers.Accounts().FindUser(10003)->record["Login_Days"], "1,1");
    EXPECT_EQ(SignIn(Open(), 10003)["Login_Days"], "1,1") << "once a day";
}

TEST_F(AccountProgressTest, TheSharedGuildStandingAnswersByItsOwnGuildAndMembers) {
    const int game = Open();
    SignIn(game, kPlayer1);
    EXPECT_EQ(Reply(game, 2307, {{"req_uid", 20005}, {"result", true}})["code"], 1003) << "in no guild";
    servers.Union().SetInGuild(true, 1);
    servers.Union().Guild()["name"] = "试炼";
    const Value agreed = Reply(game, 2307, {{"req_uid", 20005}, {"result", true}});
    EXPECT_EQ(agreed["data"]["name"], "试炼");
    EXPECT_EQ(agreed["data"]["c_count"], "13") << "one more member";
    EXPECT_EQ(Reply(game, 2307, {{"req_uid", 20005}, {"result", true}})["code"], 1003) << "no longer an applicant";
    EXPECT_EQ(Reply(game, 2311, {{"tag_uid", 20006}, {"level", 3}})["data"]["User_Zone_Id"], 20006) << "the member acted on";
    EXPECT_EQ(Reply(game, 2308, {{"del_uid", 20006}})["data"]["c_count"], "12");
    EXPECT_EQ(Reply(game, 2315, {{"tag_uid", 20006}})["code"], 1003) << "removed";
    const Value donated = Reply(game, 2312, {{"num", 1000}});
    EXPECT_EQ(donated["data"]["union"]["name"], "试炼");
}

}  // namespace

// The card-change entries (1208) heard before the reply, merged.
Value CardPushes(const std::vector<Heard>& answer) {
    Value entries = Value::array();
    for (const Heard& h : answer)
        if (h.id == 1208)
            for (const Value& e : h.body.value("data", Value::array())) entries.push_back(e);
    return entries;
}

const Value* CardOf(const Value& cards, std::int64_t userCardId) {
    for (const Value& c : cards)
        if (engine::GetInt(c, "User_Card_Id") == userCardId) return &c;
    return nullptr;
}

TEST_F(AccountProgressTest, EachAccountLocksSellsAndTrainsItsOwnCards) {
    const int game = Open();
    SignIn(game, kPlayer1);
    const auto lock = Ask(game, 1212, {{"User_Card_Id", 300009}, {"IsLock", 1}});
    ASSERT_EQ(lock.back().body["code"], 1000);
    ASSERT_EQ(CardPushes(lock).size(), 1u);
    EXPECT_EQ(CardPushes(lock)[0]["IsLock"], 1);
    EXPECT_EQ(CardPushes(lock)[0]["State"], 1);

    // the sale pays the card table's price (10111 and 10083: 1500 each)
    const auto sale = Ask(game, 1211, {{"User_Card_Id", Value::array({300009, 300007})}});
    ASSERT_EQ(sale.back().body["code"], 1000);
    EXPECT_EQ(CardPushes(sale), Value::parse(R"([{"State":2,"User_Card_Id":300009},{"State":2,"User_Card_Id":300007}])"));
    EXPECT_EQ(Pushed(sale)["Gold_Coin"], "128000,0,125000");
    EXPECT_EQ(Reply(game, 1211, {{"User_Card_Id", Value::array({300009})}})["code"], 1201) << "sold once only";

    // 300055, a level-3 gold card of the other camp, brings 150 x 1.3: level 6 of quality 1
    const auto upgrade = Ask(game, 1204, {{"main", {{"User_Card_Id", 300001}}}, {"expend", Value::array({{{"User_Card_Id", 300055}}})}});
    ASSERT_EQ(upgrade.back().body["code"], 1000);
    EXPECT_EQ(upgrade.back().body["data"]["Level"], 6);
    EXPECT_EQ(upgrade.back().body["data"]["Experience"], 195);
    EXPECT_EQ(CardPushes(upgrade)[1], Value::parse(R"({"State":2,"User_Card_Id":300055})"));
    for (const Value& offering : {Value(300055), Value(300001), Value(999)}) {
        EXPECT_EQ(Reply(game, 1204, {{"main", {{"User_Card_Id", 300001}}}, {"expend", Value::array({{{"User_Card_Id", offering}}})}})["code"], 1201)
            << "offering " << offering.dump();
    }

    const Value own = SignIn(Open(), kPlayer1);
    const Value cards = Reply(Open(), 1104, {{"User_Id", kPlayer1}, {"token", servers.Accounts().TokenFor(kPlayer1)}})["data"]["1201"]["data"];
    EXPECT_EQ(CardOf(cards, 300009), nullptr) << "a relaunch finds the sold card gone";
    EXPECT_EQ(CardOf(cards, 300055), nullptr);
    ASSERT_NE(CardOf(cards, 300001), nullptr);
    EXPECT_EQ((*CardOf(cards, 300001))["Level"], 6);
    EXPECT_EQ((*CardOf(cards, 300001))["Experience"], 195);
    EXPECT_EQ(own["Gold_Coin"], "127950,0,125000") << "the sale's 3000 less the strengthening's 50";

    const int other = Open();
    SignIn(other, kVeteran);
    const Value theirs = Reply(other, 1104, {{"User_Id", kVeteran}, {"token", servers.Accounts().TokenFor(kVeteran)}})["data"]["1201"]["data"];
    ASSERT_NE(CardOf(theirs, 300009), nullptr) << "another account keeps its own cards";
    EXPECT_EQ((*CardOf(theirs, 300009))["IsLock"], 0);
    EXPECT_EQ(Reply(other, 1212, {{"User_Card_Id", 424242}, {"IsLock", 1}})["code"], 1201) << "a card the account lacks";
    EXPECT_EQ(Reply(other, 1401, {{"Team_Type", 1}, {"data", Value::array({{{"Position", 1}, {"User_Card_Id", 424242}}})}})["code"], 1201);
}

// Strengthening adds the offerings' experience of the strengthening table to the card's total
// and raises the level to the last threshold the total passes, up to the quality's cap. Quality-1
// thresholds: level 5 112, 6 170, 7 240, 8 322, 11 640, 12 770, 25 3552.
TEST_F(AccountProgressTest, StrengtheningAddsTheTablesExperienceAndRisesByItsThresholds) {
    auto wire = [](std::int64_t id, std::int64_t design, std::int64_t level, std::int64_t experience) {
        return Value{{"User_Card_Id", id}, {"Card_SerialId", design}, {"Quality", 1}, {"Level", level}, {"Experience", experience},
                     {"Attack", 100},     {"Defence", 100},        {"Skill_Ids", Value::object()}, {"IsLock", 0}, {"Arms", {0, 0}}};
    };
    constexpr std::int64_t kArthur = 10011;  // camp 1, iron; grows 36 attack and 60 defence a level
    const struct {
        const char* what;
        std::int64_t level, experience;
        std::vector<std::int64_t> offerings;  // designs, each a level-1 card of quality 1
        std::int64_t levelAfter, experienceAfter;
    } cases[] = {
        {"an iron card of the card's camp: 150 and a tenth", 1, 0, {kArthur}, 5, 165},
        {"two of them", 1, 0, {kArthur, kArthur}, 8, 330},
        {"a total just at a threshold does not reach it", 1, 5, {kArthur}, 5, 170},
        {"a gold card of the other camp: 150 and three tenths", 1, 0, {10722}, 6, 195},
        {"an experience card of the camp: 6000 and a tenth, held at the cap", 1, 0, {20003}, 25, 6600},
        {"a card recorded below its level's threshold holds at least that", 10, 0, {kArthur}, 11, 687},
        {"a card at its cap stays there", 25, 3600, {kArthur}, 25, 3765},
    };
    const int game = Open();  // a connection of no account: the shared book
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        servers.Cards().Clear();
        servers.Cards().Put(wire(7000, kArthur, c.level, c.experience));
        Value expend = Value::array();
        for (std::size_t i = 0; i < c.offerings.size(); ++i) {
            servers.Cards().Put(wire(7001 + static_cast<std::int64_t>(i), c.offerings[i], 1, 0));
            expend.push_back({{"User_Card_Id", 7001 + static_cast<std::int64_t>(i)}});
        }
        const auto answer = Ask(game, 1204, {{"main", {{"User_Card_Id", 7000}}}, {"expend", expend}});
        const Value data = answer.back().body["data"];
        ASSERT_EQ(answer.back().body["code"], 1000);
        EXPECT_EQ(data["Level"], c.levelAfter);
        EXPECT_EQ(data["Experience"], c.experienceAfter);
        EXPECT_EQ(data["Attack"], 100 + 36 * (c.levelAfter - c.level));
        EXPECT_EQ(data["Defence"], 100 + 60 * (c.levelAfter - c.level));
        ASSERT_FALSE(CardPushes(answer).empty());
        EXPECT_EQ(CardPushes(answer)[0]["Level"], c.levelAfter) << "the card push carries the new level";
        EXPECT_EQ(CardPushes(answer)[0]["Experience"], c.experienceAfter);
    }
}

// The online reward: the waiting tier once its minutes have passed grants its row of the table,
// and the next tier waits its own minutes from the claim.
TEST_F(AccountProgressTest, TheOnlineRewardGrantsTheWaitingTiersRowOnceItIsDue) {
    const int game = Open();
    const Value before = SignIn(game, kPlayer1);  // the 10-minute tier, started ten minutes before the clock
    ASSERT_EQ(before["OnlineReward"], "10,1767225000");
    for (const std::int64_t other : {3, 20, 999}) {
        const auto refused = Ask(game, 2008, {{"olRewardID", other}});
        EXPECT_EQ(refused.back().body["code"], 1001) << "tier " << other << " is not the one waiting";
        EXPECT_TRUE(Pushed(refused).empty());
    }
    // the 10-minute row: 3000 gold, 40 of the second soul stones and the card 20001
    const auto claim = Ask(game, 2008, {{"olRewardID", 10}});
    const Value data = claim.back().body["data"];
    ASSERT_EQ(claim.back().body["code"], 1000);
    EXPECT_EQ(data["next_time"], 20);
    EXPECT_EQ(data["reward"], Value::parse("[[4,101,3000],[4,104,40],[4,20001,1]]"));
    EXPECT_GE(data["starttime"].get<std::int64_t>(), 1767225600) << "the next tier waits from the claim";
    EXPECT_EQ(testserver::CommaFirst(Pushed(claim)["Gold_Coin"]), testserver::CommaFirst(before["Gold_Coin"]) + 3000);
    EXPECT_EQ(Pushed(claim)["Piece2"], "52,100");
    ASSERT_EQ(CardPushes(claim).size(), 1u);
    EXPECT_EQ(CardPushes(claim)[0]["Card_SerialId"], 20001);
    EXPECT_EQ(Reply(game, 2008, {{"olRewardID", 10}})["code"], 1001) << "claimed once";
    EXPECT_EQ(Reply(game, 2008, {{"olRewardID", 20}})["code"], 1001) << "its 20 minutes have not passed";
    EXPECT_EQ(SignIn(Open(), kPlayer1)["OnlineReward"], "20," + std::to_string(data["starttime"].get<std::int64_t>()));

    const Value restart = Reply(game, 2008, {{"olRewardID", 0}})["data"];
    EXPECT_TRUE(restart["reward"].empty());
    EXPECT_EQ(restart["next_time"], 3) << "the day starts over at the first tier";
}

TEST_F(AccountProgressTest, WearingMovesTheAccountsOwnPiecesAndPushesCardAndPiece) {
    const int game = Open();
    SignIn(game, kPlayer1);
    const auto wear = Ask(game, 2203, {{"User_Card_Id", 300007}, {"Arms_Site", 1}, {"User_Arms_Id", 500007}});
    ASSERT_EQ(wear.back().body["code"], 1000);
    EXPECT_EQ(CardPushes(wear)[0]["Arms"], Value::parse("[500007, 0]"));
    Value pieces = Value::array();
    for (const Heard& h : wear)
        if (h.id == 2209) pieces = h.body["data"];
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]["User_Arms_Id"], 500007);
    EXPECT_EQ(pieces[0]["State"], 2) << "worn";
    EXPECT_EQ(Reply(game, 2203, {{"User_Card_Id", 300008}, {"Arms_Site", 1}, {"User_Arms_Id", 777}})["code"], 1201) << "a piece it lacks";

    const auto off = Ask(game, 2206, {{"User_Card_Id", 300007}, {"Arms_Site", 1}});
    EXPECT_EQ(CardPushes(off)[0]["Arms"], Value::parse("[0, 0]"));
    const Value info = Reply(Open(), 1104, {{"User_Id", kPlayer1}, {"token", servers.Accounts().TokenFor(kPlayer1)}})["data"];
    for (const Value& p : info["2201"]["data"]) {
        if (p["User_Arms_Id"] == 500007) {
            EXPECT_EQ(p["State"], 1) << "taken off";
        }
    }
    // the sale of a piece pays the equipment table's price and removes it for this account only
    const auto sale = Ask(game, 2208, {{"User_Arms_Id_List", Value::array({500007})}});
    EXPECT_EQ(sale.back().body["code"], 1000);
    EXPECT_EQ(Pushed(sale)["Gold_Coin"], "129000,0,125000") << "the piece's 4000 gold";
    EXPECT_EQ(Reply(game, 2208, {{"User_Arms_Id_List", Value::array({500007})}})["code"], 1003);
    const int other = Open();
    SignIn(other, kVeteran);
    EXPECT_EQ(Reply(other, 2208, {{"User_Arms_Id_List", Value::array({500007})}})["code"], 1000);
}

TEST_F(AccountProgressTest, DrawnCardsJoinTheAccountUnderIdsOfItsOwn) {
    const int game = Open();
    servers.Accounts().SetPlayerKeys({{"Piece1", "300,1000"}});  // two draws of the first door
    SignIn(game, kPlayer1);
    std::vector<std::int64_t> ids;
    for (int draw = 0; draw < 2; ++draw) {
        mgr.CNM_SendData(game, 1001, 1703, 1, Value{{"Luck_Package_SerialId", 11}, {"times", 1}}.dump());
        const std::size_t before = heard.size();
        ASSERT_TRUE(PumpUntil([&] {
            for (std::size_t i = before; i < heard.size(); ++i)
                if (heard[i].id == 1208) return true;
            return false;
        }));
        Value reply, push;
        for (const Heard& h : heard) {
            if (h.id == 1703) reply = h.body;
            if (h.id == 1208) push = h.body;
        }
        const std::int64_t id = reply["data"]["Li_new_card"][0]["User_Card_Id"].get<std::int64_t>();
        EXPECT_EQ(push["data"][0]["User_Card_Id"], id) << "the push names the reply's card";
        EXPECT_EQ(push["data"][0]["State"], 4);
        EXPECT_TRUE(push["data"][0].contains("Skill_Ids")) << "in the card list's shape";
        ids.push_back(id);
    }
    EXPECT_GT(ids[0], 300064) << "above every card the account holds";
    EXPECT_EQ(ids[1], ids[0] + 1);
    const Value cards = Reply(Open(), 1104, {{"User_Id", kPlayer1}, {"token", servers.Accounts().TokenFor(kPlayer1)}})["data"]["1201"]["data"];
    EXPECT_NE(CardOf(cards, ids[1]), nullptr);
}

TEST_F(AccountProgressTest, ANewRoleStartsFromTheNewRoleDataAndTheLevelOneRow) {
    const int game = Open();
    ASSERT_EQ(Reply(game, 1103, {{"User_Id", 10003}, {"User_Name", "月华"}})["code"], 1000);
    const Value info = Reply(game, 1104, {{"User_Id", 10003}, {"token", servers.Accounts().TokenFor(10003)}})["data"];
    const Value& record = info["1104"]["data"];
    EXPECT_EQ(record["User_Energy"], 25);
    EXPECT_EQ(record["Max_User_Energy"], 25);
    EXPECT_EQ(record["User_Physicl"], 100);
    EXPECT_EQ(record["Max_User_Physicl"], 100);
    EXPECT_EQ(record["Card_Package_Size"], 76);
    const std::int64_t zone = record["User_Zone_Id"].get<std::int64_t>();
    const Value& cards = info["1201"]["data"];
    // the cards the beginner guide leads through: the explore general, the guide's card, two
    // experience cards, a second card of the guide card's hero (the inheritance's offering), one
    // more hero and an advancement card (the advancement's offering)
    ASSERT_EQ(cards.size(), 7u) << "the starter cards and no other";
    for (int starter = 1; starter <= 7; ++starter) EXPECT_NE(CardOf(cards, 100000 * zone + starter), nullptr) << starter;
    EXPECT_TRUE(info["2201"]["data"].empty());
    // the explore general leads the attack team too: the arena, where the guide sends a new
    // player before it guides the attack team, fights no team without its general
    const Value general = Value::parse(R"([{"Position":5,"User_Card_Id":)" + std::to_string(100000 * zone + 1) + "}]");
    EXPECT_EQ(info["1403"]["data"][0]["Team_Type"], 1);
    EXPECT_EQ(info["1403"]["data"][0]["data"], general);
    EXPECT_EQ(info["1403"]["data"][1]["Team_Type"], 2);
    EXPECT_EQ(info["1403"]["data"][1]["data"], general);
    EXPECT_EQ(info["1209"]["data"]["li_card"], Value::parse("[10011, 10021, 10022, 10031]"));

    // level 2 at 5 experience: the row's limits, both points filled to them
    const Value up = Pushed(Ask(game, 1604, {{"Fuben_Id", 11101}}));
    EXPECT_EQ(up["Vip_Level"], "2,10") << "the level achievement still waits at its first step";
    EXPECT_EQ(up["Max_User_Energy"], 26);
    EXPECT_EQ(up["User_Energy"], 26);
    EXPECT_EQ(up["Max_User_Physicl"], 100);
    EXPECT_EQ(up["User_Physicl"], 100);
}

// The guide's card (starter 2) and its offerings as the training modules of the guide need them:
// the card can be strengthened to its cap, takes an inherited skill from starter 5, which the
// inheritance takes, and then advances with starter 7, an advancement card.
TEST_F(AccountProgressTest, TheGuideCardsInheritASkillAndThenAdvance) {
    const int game = Open();
    ASSERT_EQ(Reply(game, 1103, {{"User_Id", 10003}, {"User_Name", "月华"}})["code"], 1000);
    const Value info = Reply(game, 1104, {{"User_Id", 10003}, {"token", servers.Accounts().TokenFor(10003)}})["data"];
    const std::int64_t zone = info["1104"]["data"]["User_Zone_Id"].get<std::int64_t>();
    const std::int64_t guided = 100000 * zone + 2, offering = 100000 * zone + 5, other = 100000 * zone + 6;
    const std::int64_t advancing = 100000 * zone + 7;
    const Value* main = CardOf(info["1201"]["data"], guided);
    const Value* offered = CardOf(info["1201"]["data"], offering);
    ASSERT_TRUE(main != nullptr && offered != nullptr);
    auto design = [&](const Value& card, const char* column) {
        const Value* row = servers.Tables().Row("card_config", engine::GetInt(card, "Card_SerialId").value_or(0));
        return row != nullptr ? engine::GetInt(*row, column).value_or(-1) : -1;
    };
    EXPECT_GE((*main)["Quality"].get<std::int64_t>(), 2) << "a subject of the inheritance";
    EXPECT_LT((*main)["Level"].get<std::int64_t>(), 40) << "below the cap of quality 2, for the strengthening";
    EXPECT_EQ(design(*main, "cardType"), 1);
    EXPECT_GE((*offered)["Quality"].get<std::int64_t>(), 2) << "an offering of the inheritance";
    EXPECT_EQ(design(*offered, "cardType"), 1);
    EXPECT_EQ((*main)["Card_SerialId"].get<std::int64_t>() / 10, (*offered)["Card_SerialId"].get<std::int64_t>() / 10) << "one hero";
    const std::int64_t skill = (*offered)["Skill_Ids"]["skill1"].get<std::int64_t>();
    ASSERT_NE(servers.Tables().Row("skill_config", skill), nullptr);
    EXPECT_EQ(engine::GetInt(*servers.Tables().Row("skill_config", skill), "inherit"), 1);
    EXPECT_NE(skill, (*main)["Skill_Ids"]["skill1"].get<std::int64_t>()) << "the inheritance changes something";

    // the gold of the training: a new role's purse is empty, and a real day's first sign-in brings
    // the day-1 login reward's 10000
    servers.Accounts().FindUser(10003)->record["Gold_Coin"] = "10000,100000,0";
    // the skill moves and the offering goes, as the confirmation says
    const auto inherit = Ask(game, 1207, {{"main", {{"User_Card_Id", guided}}}, {"expend", {{"User_Card_Id", offering}}}, {"Position", 1}, {"IsProtect", false}});
    ASSERT_EQ(inherit.back().body["code"], 1000);
    EXPECT_EQ(inherit.back().body["data"]["Skill_Ids"]["skill1"], skill);
    const Value changes = CardPushes(inherit);
    ASSERT_EQ(changes.size(), 2u) << changes.dump();
    EXPECT_EQ(changes[0]["User_Card_Id"], guided);
    EXPECT_EQ(changes[0]["Skill_Ids"]["skill1"], skill);
    EXPECT_EQ(changes[1], Value::parse(R"({"State":2,"User_Card_Id":)" + std::to_string(offering) + "}"));
    {
        const Value held = Reply(Open(), 1104, {{"User_Id", 10003}, {"token", servers.Accounts().TokenFor(10003)}})["data"]["1201"]["data"];
        EXPECT_EQ(CardOf(held, offering), nullptr) << "the account no longer holds the offering";
    }
    EXPECT_EQ(Reply(game, 1207, {{"main", {{"User_Card_Id", guided}}}, {"expend", {{"User_Card_Id", offering}}}, {"Position", 1}})["code"], testserver::code::kUnknownCard)
        << "the offering is gone";

    // an advancement card is the advancement's offering
    const Value* second = CardOf(info["1201"]["data"], advancing);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(design(*second, "cardType"), 3) << "an advancement card";
    const auto improve = Ask(game, 1205, {{"main", {{"User_Card_Id", guided}}}, {"expend", {{"User_Card_Id", advancing}}}, {"IsProtect", false}});
    ASSERT_EQ(improve.back().body["code"], 1000);
    EXPECT_EQ(CardPushes(improve)[0]["Quality"], (*main)["Quality"].get<std::int64_t>() + 1);
    EXPECT_EQ(CardPushes(improve)[1], Value::parse(R"({"State":2,"User_Card_Id":)" + std::to_string(advancing) + "}"));

    // a failed inheritance changes no skill; a charm keeps the offering, without one it is lost
    for (const bool charm : {true, false}) {
        servers.Items().SetHeld(91025, charm ? 1 : 0);  // a charm set comes from the bag
        servers.Cards().nextInheritSucceeds = false;
        const auto failed = Ask(game, 1207, {{"main", {{"User_Card_Id", guided}}}, {"expend", {{"User_Card_Id", other}}}, {"Position", 1}, {"IsProtect", charm}});
        EXPECT_EQ(failed.back().body["code"], testserver::code::kFailedRoll) << charm;
        EXPECT_EQ(CardPushes(failed), charm ? Value::array() : Value::parse(R"([{"State":2,"User_Card_Id":)" + std::to_string(other) + "}]")) << charm;
    }
    const Value cards = Reply(Open(), 1104, {{"User_Id", 10003}, {"token", servers.Accounts().TokenFor(10003)}})["data"]["1201"]["data"];
    ASSERT_NE(CardOf(cards, guided), nullptr);
    EXPECT_EQ((*CardOf(cards, guided))["Skill_Ids"]["skill1"], skill);
    EXPECT_EQ(CardOf(cards, offering), nullptr);
    EXPECT_EQ(CardOf(cards, other), nullptr);
}

TEST_F(AccountProgressTest, AClaimedTaskGrantsItsTableRowsRewards) {
    const int game = Open();
    SignIn(game, kPlayer1);
    // task 211001: 2000 gold and one item 91004
    const auto claim = Ask(game, 2102, {{"Task_SerialId", 211001}});
    ASSERT_EQ(claim.back().body["code"], 1000);
    EXPECT_EQ(claim.back().body["data"], Value::parse("[[1, 1, 2000], [4, 91004, 1]]")) << "as reward triples";
    EXPECT_EQ(Pushed(claim)["Gold_Coin"], "127000,0,125000");
    bool item = false;
    for (const Heard& h : claim)
        if (h.id == 1704) item = item || h.body["data"][0]["Item_Id"] == 91004;
    EXPECT_TRUE(item) << "the item's goods push";
}

TEST_F(AccountProgressTest, RewardTriplesOfEveryKindReachTheAccount) {
    const int game = Open();
    SignIn(game, kPlayer1);
    std::vector<Heard> heardNow;
    servers.game.On(9999, [&](testserver::Session& s, const testserver::Message& m) {
        const Value changed = testserver::GrantRewards(servers.Accounts(), &servers.Items(), s, m.json["rewards"]);
        s.Send(1106, testserver::Ok(changed), servers.game.NextPushWaterId());
        servers.game.Reply(s, m, testserver::Ok());
    });
    const auto answer = Ask(game, 9999, {{"rewards", Value::parse("[[1,1,10],[1,2,5],[2,3,7],[7,0,9],[3,10011,2],[4,91004,1],[8,111001,1]]")}});
    const Value keys = Pushed(answer);
    EXPECT_EQ(keys["Gold_Coin"], "125010,0,125000");
    EXPECT_EQ(keys["Recharge_Coin"], "685,0,680");
    EXPECT_EQ(keys["Piece3"], "10,100") << "the third soul stone";
    EXPECT_EQ(keys["Vip_Level"], "19,0") << "9 experience raise player1 a level";
    EXPECT_EQ(CardPushes(answer).size(), 2u) << "two cards";
    bool piece = false;
    for (const Heard& h : answer)
        if (h.id == 2209) piece = h.body["data"][0]["Arms_SerialId"] == 111001;
    EXPECT_TRUE(piece);
}

TEST_F(AccountProgressTest, TheCardCollectionClaimReadsAndWritesTheAccount) {
    const int game = Open();
    SignIn(game, kPlayer1);  // six of six iron cards
    const auto claim = Ask(game, 1218, {{"Type", 1}});
    ASSERT_EQ(claim.back().body["code"], 1000);
    EXPECT_EQ(claim.back().body["data"]["reward"], Value::parse("[[2, 1, 300]]"));
    EXPECT_EQ(claim.back().body["data"]["NextRewardCount"], 12);
    EXPECT_EQ(Pushed(claim)["Piece1"], "330,100") << "300 of the first soul stone";
    EXPECT_EQ(Reply(game, 1218, {{"Type", 1}})["code"], 1001) << "six is short of twelve";
    EXPECT_EQ(Reply(game, 1218, {{"Type", 9}})["code"], 1002);
    EXPECT_EQ(Reply(Open(), 1104, {{"User_Id", kPlayer1}, {"token", servers.Accounts().TokenFor(kPlayer1)}})["data"]["1209"]["data"]["Iron_Count"],
              "6,12");
    // a new design drawn joins the collection and is pushed as newly owned
    const int fresh = Open();
    ASSERT_EQ(Reply(fresh, 1103, {{"User_Id", 10003}, {"User_Name", "月华"}})["code"], 1000);
    SignIn(fresh, 10003);
    servers.Accounts().FindUser(10003)->record["Piece1"] = "100,1000";  // the soul stones of one draw
    const std::size_t before = heard.size();
    const Value drawn = Reply(fresh, 1703, {{"Luck_Package_SerialId", 11}, {"times", 1}})["data"]["Li_new_card"][0]["Card_SerialId"];
    EXPECT_TRUE(PumpUntil([&] {
        for (std::size_t i = before; i < heard.size(); ++i)
            if (heard[i].id == 1216 && heard[i].body["data"][0]["Card_SerialId"] == drawn) return true;
        return false;
    })) << "the drawn silver card pushed as newly owned";
    EXPECT_EQ(Reply(fresh, 1104, {{"User_Id", 10003}, {"token", servers.Accounts().TokenFor(10003)}})["data"]["1209"]["data"]["Silver_Count"], "1,7");
}

// What the day's row grants is in the player information that the sign-in carries: the client
// holds its cards and items from there.
TEST_F(AccountProgressTest, TheLoginRewardsCardsAndItemsComeWithThePlayer) {
    servers.Accounts().UseRealClock(true);
    struct Case {
        const char* days;  // the day before
        std::int64_t userId;
        const char* part;
        std::int64_t id;   // Card_SerialId or Item_Id
        std::size_t count; // cards of that design, or the item's count
    };
    // the fifth day's row: five cards 20001; the sixth day's: one item 91003
    const Case cases[] = {{"4,1", kPlayer1, "1201", 20001, 5}, {"5,1", kVeteran, "1701", 91003, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        servers.Accounts().FindUser(c.userId)->record["Login_Days"] = c.days;
        const Value info = Reply(Open(), 1104, {{"User_Id", c.userId}, {"token", servers.Accounts().TokenFor(c.userId)}})["data"];
        std::size_t found = 0;
        for (const Value& e : info[c.part]["data"]) {
            if (std::string(c.part) == "1201" && e["Card_SerialId"] == c.id) ++found;
            if (std::string(c.part) == "1701" && e["Item_Id"] == c.id) found = e["Item_Count"].get<std::size_t>();
        }
        EXPECT_EQ(found, c.count);
        const Value again = Reply(Open(), 1104, {{"User_Id", c.userId}, {"token", servers.Accounts().TokenFor(c.userId)}})["data"];
        EXPECT_EQ(again[c.part]["data"].size(), info[c.part]["data"].size()) << "kept, and granted once a day";
    }
}

TEST_F(AccountProgressTest, AnAccountsCardsComeBackInAnotherRun) {
    const int game = Open();
    SignIn(game, kPlayer1);
    ASSERT_EQ(Reply(game, 1211, {{"User_Card_Id", Value::array({300009})}})["code"], 1000);
    testserver::GameServers next{native::IoContext()};
    std::string error;
    ASSERT_TRUE(next.Accounts().LoadState(servers.Accounts().SaveState(), &error)) << error;
    const Value cards = next.Accounts().FindUser(kPlayer1)->parts["1201"]["data"];
    EXPECT_EQ(CardOf(cards, 300009), nullptr);
    EXPECT_NE(CardOf(cards, 300010), nullptr);
}

// The day's activity and the welfare rows on the bundled server move with what the player does:
// each counted action advances its activity row and pushes the new counts before its reply, the
// diamonds every charge takes count toward the day's and the period's consumption, the
// continuous recharge and the dated login claim each of their days, and a new day starts the
// day's counts again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "tools/game_session.h"

namespace {

using engine::Value;

using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

constexpr const char* kNoActivity = "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0";

class DailyActivityTest : public tools_test::GameSessionTest {
protected:
    // The day's activity entries a push carried; empty when it carried none.
    static std::vector<std::int64_t> Activity(const std::vector<Heard>& answer) {
        const Value keys = Pushed(answer);
        return keys.contains("Active_Count") ? testserver::SlashNumbers(keys["Active_Count"]) : std::vector<std::int64_t>{};
    }
    static std::int64_t Diamonds(const Value& keys) { return testserver::CommaFirst(keys["Recharge_Coin"]); }
    // player1 last signed in on an earlier day, so its next sign-in is the day's first.
    void SignedInYesterday() { servers.Accounts().FindUser(kPlayer1)->record["Last_Login_Date"] = "2025-12-31 21:40:00"; }
};

// The veteran plays one of each counted action from a day with no activity yet: each moves its
// own row up to the row's target, and a row that reaches it adds its points once.
TEST_F(DailyActivityTest, EachCountedActionMovesItsRowAndAReachedRowAddsItsPointsOnce) {
    servers.Accounts().SetPlayerKeys({{"Active_Count", kNoActivity}});
    const int game = Open();
    SignIn(game, kVeteran);
    const struct Case {
        const char* name;
        std::uint32_t id;
        Value body;
        std::size_t row;         // the entry that moves (0: none may move)
        std::int64_t progress;   // the row's progress after it
        std::int64_t points;     // today's points after it
        std::int64_t energy;     // the 能量 row's progress after it (-1: not asked)
    } cases[] = {
        // their 体力 (energy) is no 能量 (BP): the 能量 row stays
        {"WonStage", 1604, {{"Fuben_Id", 13101}}, 1, 1, 0, 0},
        {"ExplorationStep", 1602, {{"Fuben_Id", 80004}}, 2, 1, 0, 0},
        {"Strengthening", 1204, {{"main", {{"User_Card_Id", 300001}}}, {"expend", Value::array({{{"User_Card_Id", 300022}}})}}, 4, 1, 5, -1},
        {"TenDrawReachesThree", 1703, {{"Luck_Package_SerialId", 14}, {"times", 10}}, 5, 3, 15, -1},
        {"TowerChallenge", 1605, {{"Tower_Id", 112}}, 6, 1, 25, -1},
        {"ArenaFight", 1301, {{"enemy_User_Zone_Id", 20002}}, 7, 1, 25, -1},
        {"RankedMatch", 1315, {{"request_type", 0}}, 0, 0, 25, -1},
        {"RankedFight", 1314, {{"enemy_User_Zone_Id", 20004}}, 8, 1, 25, -1},
        {"HalfTheGuildGold", 2312, {{"num", 1000}}, 9, 1000, 25, -1},
        {"TheOtherHalf", 2312, {{"num", 1000}}, 9, 2000, 35, -1},
        {"Blessing", 2001, Value::object(), 10, 1, 45, -1},
        {"LuckyPlate", 2002, {{"Trun_Type", 1}}, 11, 1, 50, -1},
        {"APlateTurnPastTheTarget", 2002, {{"Trun_Type", 1}}, 0, 0, 50, -1},
        {"VipPlateTurnsAreNotCounted", 2002, {{"Trun_Type", 2}}, 0, 0, 50, -1},
        {"ExpeditionStarted", 1609, {{"oper", 2}}, 12, 1, 60, -1},
        {"ExpeditionCollected", 1609, {{"oper", 3}}, 0, 0, 60, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = Ask(game, c.id, c.body);
        // the expedition's answers carry their fields at the top, with no result
        ASSERT_NE(answer.back().body.value("result", Value(true)), Value(false)) << answer.back().body.dump();
        const std::vector<std::int64_t> entries = Activity(answer);
        if (c.row == 0) {
            EXPECT_TRUE(entries.empty()) << "nothing counted, nothing pushed";
            continue;
        }
        ASSERT_EQ(entries.size(), 18u);
        EXPECT_EQ(entries[c.row], c.progress);
        EXPECT_EQ(entries[0], c.points);
        if (c.energy >= 0) {
            EXPECT_EQ(entries[3], c.energy) << "the 能量 the action took";
        }
    }
    const Value again = SignIn(Open(), kVeteran);
    EXPECT_EQ(again["Active_Count"], "60/1/1/0/1/3/1/1/1/2000/1/1/1/0/0/0/0/0") << "kept for the next sign-in";

    // the points reached open their tiers: 10, 25 and 45 of 60, not 65
    for (const std::int64_t tier : {9001, 9002, 9003}) EXPECT_EQ(Reply(game, 2005, {{"Rank_Reward_SerialId", tier}})["code"], 1000) << tier;
    EXPECT_EQ(Reply(game, 2005, {{"Rank_Reward_SerialId", 9004}})["code"], 1001);
}

// A sweep takes the 体力 (energy) of its runs (5 a run of stage 1-1-5): no 能量, and no stage
// fought, so no row of the day moves.
TEST_F(DailyActivityTest, ASweepsEnergyIsNoBpSpentAndNoStageFought) {
    servers.Accounts().SetPlayerKeys({{"Active_Count", kNoActivity}});
    const int game = Open();
    SignIn(game, kVeteran);
    const auto answer = Ask(game, 1607, {{"Fuben_Id", 11105}, {"count", 2}});
    ASSERT_EQ(answer.back().body["code"], 1000) << answer.back().body.dump();
    EXPECT_EQ(Pushed(answer)["User_Energy"], 74) << "the sweep took its energy";
    EXPECT_TRUE(Activity(answer).empty()) << "nothing counted, nothing pushed";
    EXPECT_EQ(servers.Accounts().FindUser(kVeteran)->record["Active_Count"], kNoActivity);
}

// "能量累计消耗20" counts the 能量 (BP) the boss attacks take, the daily boss's, a friend's boss's
// and the world boss's alike, up to its target, and adds its points once it is reached.
TEST_F(DailyActivityTest, TheBpRowCountsTheBpEveryBossAttackTakes) {
    const struct Case {
        const char* name;
        std::uint32_t id;
        Value body;
        std::int64_t bp;  // what the attack takes
    } cases[] = {
        {"DailyBoss", 1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 1}}, 20},
        {"DailyBossAllOut", 1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 2}}, 100},
        {"FriendsBoss", 1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}}, 20},
        {"WorldBoss", 1311, {{"attack_type", 1}}, 20},
    };
    // a short attack takes no BP and counts nothing
    {
        servers.Accounts().SetPlayerKeys({{"Active_Count", kNoActivity}, {"User_Physicl", 10}});
        const int game = Open();
        SignIn(game, kVeteran);
        const auto refused = Ask(game, 1303, {{"Step", 10}, {"Fuben_Id", 90001}, {"attack_type", 1}});
        EXPECT_EQ(refused.back().body["code"], 1014);
        EXPECT_TRUE(Activity(refused).empty());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        servers.Accounts().SetPlayerKeys({{"Active_Count", kNoActivity}, {"User_Physicl", 120}});
        const int game = Open();
        SignIn(game, kVeteran);
        const auto answer = Ask(game, c.id, c.body);
        ASSERT_EQ(answer.back().body["code"], 1000) << answer.back().body.dump().substr(0, 300);
        EXPECT_EQ(Pushed(answer)["User_Physicl"], 120 - c.bp);
        const std::vector<std::int64_t> entries = Activity(answer);
        ASSERT_EQ(entries.size(), 18u);
        EXPECT_EQ(entries[3], 20) << "the BP taken, up to the target";
        EXPECT_EQ(entries[0], 10) << "the row's points";
        EXPECT_EQ(testserver::SlashNumbers(servers.Accounts().FindUser(kVeteran)->record["Active_Count"]), entries) << "kept";
    }
}

TEST_F(DailyActivityTest, AConnectionOfNoAccountCountsNothing) {
    const int game = Open();
    const auto blessed = Ask(game, 2001, Value::object());
    EXPECT_EQ(blessed.back().body["code"], 1000);
    EXPECT_TRUE(Activity(blessed).empty());
}

// Every place that charges diamonds counts the spend, once, toward the day's consumption and the
// period's; the tiers follow the spend.
TEST_F(DailyActivityTest, EveryDiamondChargeCountsTowardTheDaysAndThePeriodsConsumption) {
    servers.Accounts().SetPlayerKeys({{"Recharge_Coin", "5000,0,5000"}});
    const int game = Open();
    const Value before = SignIn(game, kPlayer1);
    ASSERT_EQ(before["DailyRecharge"], "1/250/0/0/0/0/");
    ASSERT_EQ(before["SectionRecharge"], "1/300/1/0/0/");
    const struct Charge {
        const char* name;
        std::uint32_t id;
        Value body;
        std::int64_t price;
    } charges[] = {
        {"CardBag", 1705, {{"Add_Type", 1}}, 20},
        {"TowerReset", 1606, Value::object(), 50},
        {"TenDraw", 1703, {{"Luck_Package_SerialId", 14}, {"times", 10}}, 888},
        {"RankedChallenge", 1505, {{"recharge_type", 1}, {"Order_Count", 1}}, 10},
        {"Store", 1503, {{"Goods_SerialId", 91004}, {"Order_Count", 2}, {"Sale_Channel", 1}, {"Order_SerialNumber", "1"}}, 30},
        {"BlackMarket", 1503, {{"Goods_SerialId", 91006}, {"Order_Count", 1}, {"Sale_Channel", 2}, {"Order_SerialNumber", "2"}}, 40},
        // player1's card 300004 holds a level-4 skill: to level 5 with diamonds costs 25
        {"SkillWithDiamonds", 1206,
         {{"main", {{"User_Card_Id", 300004}, {"Position", 1}}}, {"coin_type", 2}, {"expend", Value::array({Value{{"User_Card_Id", 300031}}})}}, 25},
    };
    std::int64_t diamonds = 5000;
    std::int64_t today = 250;
    std::int64_t period = 300;
    for (const Charge& c : charges) {
        SCOPED_TRACE(c.name);
        const auto answer = Ask(game, c.id, c.body);
        ASSERT_EQ(answer.back().body["code"], 1000) << answer.back().body.dump();
        const Value keys = Pushed(answer);
        diamonds -= c.price;
        today += c.price;
        period += c.price;
        EXPECT_EQ(Diamonds(keys), diamonds);
        EXPECT_EQ(testserver::SlashNumbers(keys["DailyRecharge"])[1], today);
        EXPECT_EQ(testserver::SlashNumbers(keys["SectionRecharge"])[1], period);
    }
    // 1363 spent in the period: the tiers of 500 and 1000 become claimable, 2000 not yet
    EXPECT_EQ(servers.Accounts().FindUser(kPlayer1)->record["SectionRecharge"], "1/1363/1/1/1/0/0/0/0/0");

    const struct Claim {
        std::int64_t id;
        std::int64_t code;
    } claims[] = {{190001, 1000}, {190002, 1000}, {190003, 1000}, {190004, 1001}, {190001, 1001}, {190005, 1001}};
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Reply(game, 2007, {{"Key", "DailyRecharge"}, {"Reward_SerialId", c.id}})["code"], c.code);
    }
    EXPECT_EQ(SignIn(Open(), kPlayer1)["DailyRecharge"], "1/1313/1/1/1/0") << "1999 not spent today";
}

TEST_F(DailyActivityTest, AChargeRefusedOrAClosedOfferCountsNothing) {
    const int game = Open();
    SignIn(game, kPlayer1);
    servers.Accounts().SetPlayerKeys({{"Recharge_Coin", "10,0,10"}});
    const auto refused = Ask(game, 1705, {{"Add_Type", 1}});
    EXPECT_EQ(refused.back().body["code"], 1006);
    EXPECT_TRUE(Pushed(refused).empty());
    EXPECT_EQ(servers.Accounts().FindUser(kPlayer1)->record["DailyRecharge"], "1/250/0/0/0/0/");

    servers.Accounts().SetPlayerKeys({{"Recharge_Coin", "100,0,100"}, {"DailyRecharge", "0/0/0/0/0/0"}, {"SectionRecharge", "0/300/1/0/0"}});
    const Value keys = Pushed(Ask(game, 1705, {{"Add_Type", 1}}));
    EXPECT_EQ(Diamonds(keys), 80);
    EXPECT_FALSE(keys.contains("DailyRecharge")) << "the offer is closed";
    EXPECT_FALSE(keys.contains("SectionRecharge"));
    EXPECT_EQ(Reply(game, 2007, {{"Key", "DailyRecharge"}, {"Reward_SerialId", 190001}})["code"], 1001) << "closed";
}

// The continuous recharge claims day i as 110001 + i, its days taken in date order whatever the
// order of the text.
TEST_F(DailyActivityTest, EachDayOfTheContinuousRechargeIsClaimedOnceWhenRecharged) {
    const std::string shipped = "0_1/1767225600/1_2-60/2_2-60/3_1-60/4_0-0/5_0-0/6_0-0/7_0-0";
    const std::string shuffled = "0_1/x/3_1-30/1_2-10/2_0-0/7_0-0/5_0-0/4_0-0/6_0-0";
    const struct Case {
        const char* name;
        std::string text;  // the record's text before
        std::int64_t id;
        std::int64_t code;
        std::string after;  // the text pushed (empty when refused)
    } cases[] = {
        {"ThirdDayRecharged", shipped, 110004, 1000, "0_1/1767225600/1_2-60/2_2-60/3_2-60/4_0-0/5_0-0/6_0-0/7_0-0"},
        {"FirstDayClaimedBefore", shipped, 110002, 1001, ""},
        {"FourthDayNotRecharged", shipped, 110005, 1001, ""},
        {"NoDayZero", shipped, 110001, 1001, ""},
        {"NoEighthDay", shipped, 110009, 1001, ""},
        {"ThirdDateWhereverItStands", shuffled, 110004, 1000, "0_1/x/3_2-30/1_2-10/2_0-0/7_0-0/5_0-0/4_0-0/6_0-0"},
        {"FirstDateClaimedBefore", shuffled, 110002, 1001, ""},
    };
    const int game = Open();
    SignIn(game, kPlayer1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        servers.Accounts().SetPlayerKeys({{"ConRecharge", c.text}});
        const std::int64_t gold = testserver::CommaFirst(servers.Accounts().FindUser(kPlayer1)->record["Gold_Coin"]);
        const auto answer = Ask(game, 2007, {{"Key", "ConRecharge"}, {"Reward_SerialId", c.id}});
        EXPECT_EQ(answer.back().body["code"], c.code);
        const Value keys = Pushed(answer);
        if (c.code != 1000) {
            EXPECT_TRUE(keys.empty());
            continue;
        }
        EXPECT_EQ(keys["ConRecharge"], c.after);
        EXPECT_EQ(testserver::CommaFirst(keys["Gold_Coin"]), gold + 30000) << "the third row's gold";
        EXPECT_EQ(answer.back().body["data"], servers.Tables().Rows("huodong_lxcz")[2]["reward"]);
        EXPECT_EQ(Reply(game, 2007, {{"Key", "ConRecharge"}, {"Reward_SerialId", c.id}})["code"], 1001) << "once";
    }
}

// The day's first sign-in starts the day's counts again and earns the dated login's next date,
// through the seventh.
TEST_F(DailyActivityTest, ANewDayStartsTheCountsAgainAndEarnsTheDatedLoginsNextDateUpToTheSeventh) {
    servers.Accounts().UseRealClock(true);
    SignedInYesterday();
    Value& record = servers.Accounts().FindUser(kPlayer1)->record;
    for (const auto& [used, count] : {std::pair{"today_resetTowerTimes", 2}, std::pair{"HelpPoint", 7}, std::pair{"LuckTruntable", 1},
                                      std::pair{"ColorTruntable", 3}, std::pair{"ColorTruntable_Vip", 2}})
        record[used] = count;
    record["MainFubenSweepCount"] = 0;
    const Value first = SignIn(Open(), kPlayer1);  // dates 1 to 3 claimed, 4 and 5 earned, 6 and 7 not
    EXPECT_EQ(first["MainFubenSweepCount"], 20) << "the day's sweeps are there again";
    EXPECT_EQ(record["MainFubenSweepCount"], 20);
    EXPECT_EQ(first["Active_Count"], kNoActivity);
    for (const char* used : {"today_resetTowerTimes", "HelpPoint", "LuckTruntable", "ColorTruntable", "ColorTruntable_Vip"})
        EXPECT_EQ(first[used], 0) << used << " used today";
    EXPECT_EQ(first["DailyRecharge"], "1/0/0/0/0/0") << "the open flag kept";
    EXPECT_EQ(first["D7loginactivity"]["100006"], 1);
    EXPECT_EQ(first["D7loginactivity"]["100007"], 0);

    const int game = Open();
    SignIn(game, kPlayer1);
    EXPECT_EQ(Activity(Ask(game, 2001, Value::object()))[10], 1) << "the day's play counts from nothing";
    EXPECT_EQ(SignIn(Open(), kPlayer1)["D7loginactivity"]["100007"], 0) << "once a day";

    SignedInYesterday();
    const Value next = SignIn(game, kPlayer1);
    EXPECT_EQ(next["Active_Count"], kNoActivity);
    EXPECT_EQ(next["D7loginactivity"]["100007"], 1) << "the seventh date";
    for (const std::int64_t date : {100004, 100005, 100006, 100007}) {
        const auto claim = Ask(game, 2007, {{"Key", "D7loginactivity"}, {"Reward_SerialId", date}});
        EXPECT_EQ(claim.back().body["code"], 1000) << date;
        EXPECT_EQ(Pushed(claim)["D7loginactivity"][std::to_string(date)], 2);
    }
    SignedInYesterday();
    const Value after = SignIn(Open(), kPlayer1);
    for (int date = 100001; date <= 100007; ++date) EXPECT_EQ(after["D7loginactivity"][std::to_string(date)], 2) << date;
}

}  // namespace

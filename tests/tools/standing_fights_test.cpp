// The fights that change the player's standing on the bundled server: a ranked win moves the
// rank, spends a challenge and puts its report first; purchases and the day's reward; the score
// arena's counts and points. Each account keeps its own standing.
#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/handlers_ranked.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using testsupport::PumpUntil;

using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

// Requests are sent by number: 1313 reads the ranked standing, 1315 matches a rival, 1314 fights
// that rival, and for the arena 1305 lists opponents and 1301 fights one. The server keeps the
// standing between requests, so a test acts and then reads it back through MyInfo or a fresh
// sign-in. Order matters in the ranked part, because 1314 is accepted only for the rival that a
// 1315 has just matched. Reply gives the answer alone, while Ask also gives what was pushed before
// it, which is how spending and gains are checked.
class StandingFightsTest : public tools_test::GameSessionTest {
protected:
    // Asks the server anew on each call, so the value is the standing after the latest request;
    // keep the result in a variable to compare before and after.
    Value MyInfo(int connection) { return Reply(connection, 1313)["myinfo"]; }
    // A first match and a fight against its rival; the fight's reply.
    Value FightMatched(int connection) {
        // Type 0 asks for a new match. The fight below has to name the id from this very reply,
        // since any other id is refused with kCodeUnknownRival.
        const Value rival = Reply(connection, 1315, {{"request_type", 0}});
        return Reply(connection, 1314, {{"my_User_Zone_Id", 20001}, {"enemy_User_Zone_Id", rival["User_Zone_Id"]}});
    }
};

TEST_F(StandingFightsTest, TheInfoIsTheAccountsOwnWithItsRoleName) {
    const int game = Open();
    SignIn(game, kVeteran);
    const Value info = Reply(game, 1313);
    EXPECT_EQ(info["code"], 1000);
    EXPECT_EQ(info["myinfo"]["User_Name"], "老将军") << "the role name, not the fixture's";
    // These are the starting figures the other tests count from: rank 51, three challenges and two
    // reports. One won fight therefore leaves 2 challenges and 3 reports.
    EXPECT_EQ(info["myinfo"]["Ranking"], 51);
    EXPECT_EQ(info["myinfo"]["Ranking_Fight_Point"], 3);
    EXPECT_EQ(info["top3"].size(), 3u);
    EXPECT_EQ(info["lastlog"].size(), 2u);
}

TEST_F(StandingFightsTest, AWonRankedFightTakesTheRivalsRankSpendsAChallengeAndReportsFirst) {
    const int game = Open();
    SignIn(game, kVeteran);
    StrengthenCards(10);  // a won fight
    const Value rival = Reply(game, 1315, {{"request_type", 0}});
    ASSERT_EQ(rival["code"], 1000);
    EXPECT_EQ(rival["User_Name"], "对手丙");
    EXPECT_LT(rival["Ranking"].get<std::int64_t>(), 51) << "a rival ranked better than the player";
    // A type 0 match reports the full allowance of refreshes; only type 1 requests count it down.
    EXPECT_EQ(rival["Leave_Fight_Count"], testserver::kRankedRefreshes);

    const Value fight = Reply(game, 1314, {{"my_User_Zone_Id", 20001}, {"enemy_User_Zone_Id", rival["User_Zone_Id"]}});
    ASSERT_EQ(fight["code"], 1000);
    ASSERT_EQ(fight["data"]["winner"], 1) << "the shipped record is a win";
    const Value enemy = fight["data"]["enemy_info"];
    EXPECT_EQ(enemy["User_Name"], "对手丙") << "the record names the rival matched";
    EXPECT_EQ(enemy["User_Zone_Id"], rival["User_Zone_Id"]);
    EXPECT_TRUE(enemy.contains("Vip_Level"));

    const Value info = Reply(game, 1313);
    // The winner takes the rival's own rank rather than moving up one place: beating a rival
    // ranked 48 would put the player at 48, not 50.
    EXPECT_EQ(info["myinfo"]["Ranking"], rival["Ranking"]);
    EXPECT_EQ(info["myinfo"]["Ranking_Fight_Point"], 2);
    ASSERT_EQ(info["lastlog"].size(), 3u);
    const Value report = info["lastlog"][0];
    EXPECT_EQ(report["User_Name"], "对手丙");
    EXPECT_EQ(report["isAttack"], 1);
    EXPECT_EQ(report["isWonWin"], 1);
    EXPECT_EQ(report["rankChange"], 1);
    // rankValue is the new rank, not the number of places climbed.
    EXPECT_EQ(report["rankValue"], rival["Ranking"]);
    // The time depends on the clock, so only its shape is checked. The whole text has to match, as
    // in 05-12 09:30; a year or seconds would fail.
    EXPECT_TRUE(std::regex_match(report["time"].get<std::string>(), std::regex(R"(\d\d-\d\d \d\d:\d\d)"))) << report["time"];
    EXPECT_EQ(info["lastlog"][1]["User_Name"], "对手丙") << "the older reports follow";

    // The next match is again ranked above the new rank, and another account kept its own.
    const Value next = Reply(game, 1315, {{"request_type", 0}});
    EXPECT_LT(next["Ranking"].get<std::int64_t>(), rival["Ranking"].get<std::int64_t>());
    const int other = Open();
    SignIn(other, kPlayer1);
    EXPECT_EQ(MyInfo(other)["Ranking"], 51);
    EXPECT_EQ(MyInfo(Open())["Ranking"], 51) << "a connection of no account has the shared standing";
}

TEST_F(StandingFightsTest, RefusalsChangeNothing) {
    const int game = Open();
    SignIn(game, kVeteran);
    // This has to come before the first 1315: here the fight is refused because no match exists,
    // while further down it is refused because the id differs from the match.
    const Value unmatched = Reply(game, 1314, {{"enemy_User_Zone_Id", 20004}});
    EXPECT_EQ(unmatched["result"], false) << "no rival matched yet";
    EXPECT_EQ(unmatched["code"], testserver::kCodeUnknownRival);

    ASSERT_EQ(Reply(game, 1315, {{"request_type", 0}})["code"], 1000);
    const Value wrong = Reply(game, 1314, {{"enemy_User_Zone_Id", 99999}});
    EXPECT_EQ(wrong["code"], testserver::kCodeUnknownRival) << "not the rival matched";
    // Three is the starting count, so neither refused fight spent a challenge.
    EXPECT_EQ(MyInfo(game)["Ranking_Fight_Point"], 3);

    // The refreshes of one match run out.
    for (std::int64_t left = testserver::kRankedRefreshes - 1; left >= 0; --left) {
        const Value again = Reply(game, 1315, {{"request_type", 1}});
        ASSERT_EQ(again["code"], 1000);
        // The reply counts what is left after this refresh. With an allowance of 3 the loop would
        // see 2, 1 and 0, so the refresh that reports 0 still succeeds and only the next one is
        // refused.
        EXPECT_EQ(again["Leave_Fight_Count"], left);
        EXPECT_LT(again["Ranking"].get<std::int64_t>(), 51);
    }
    EXPECT_EQ(Reply(game, 1315, {{"request_type", 1}})["code"], testserver::kCodeNoneLeft);
}

TEST_F(StandingFightsTest, NoChallengesLeftIsRefusedAndABuyAddsOneForItsDiamonds) {
    const int game = Open();
    const Value player = SignIn(game, kVeteran);
    // The fights are checked for being accepted, not for being won; each accepted one spends a
    // challenge, taking the count from 3 to 0.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(FightMatched(game)["code"], 1000) << "challenge " << i;
    ASSERT_EQ(MyInfo(game)["Ranking_Fight_Point"], 0);
    // A rival is matched first even with no challenge left, so that the refusal is about the empty
    // count and not about an unknown rival.
    const std::vector<Heard> refusedFight = [&] {
        const Value rival = Reply(game, 1315, {{"request_type", 0}});
        return Ask(game, 1314, {{"enemy_User_Zone_Id", rival["User_Zone_Id"]}});
    }();
    EXPECT_EQ(refusedFight.back().body["result"], false);
    EXPECT_EQ(refusedFight.back().body["code"], testserver::kCodeNoneLeft);
    const Value before = MyInfo(game);
    EXPECT_EQ(before["Ranking_Fight_Point"], 0);

    std::int64_t diamonds = testserver::CommaFirst(player["Recharge_Coin"]);
    for (std::int64_t bought = 0; bought < 2; ++bought) {
        const auto buy = Ask(game, 1505, {{"recharge_type", 1}, {"Order_Count", 1}});
        ASSERT_EQ(buy.back().body["code"], 1000);
        // The price rises by 10 with each purchase: the first costs 10 and the second 20, so 30
        // diamonds are gone after the loop.
        diamonds -= 10 * (bought + 1);
        EXPECT_EQ(testserver::CommaFirst(Pushed(buy)["Recharge_Coin"]), diamonds) << "purchase " << bought;
    }
    const Value after = MyInfo(game);
    EXPECT_EQ(after["Ranking_Fight_Point"], 2);
    EXPECT_EQ(after["Ranking_Buy_Count"], 2);
    EXPECT_EQ(testserver::CommaFirst(SignIn(Open(), kVeteran)["Recharge_Coin"]), diamonds) << "the record keeps the spend";
    EXPECT_EQ(FightMatched(game)["code"], 1000) << "a bought challenge is fought";

    // 29 is one diamond short of the third price, so a price that had stopped rising at 20 would
    // let this purchase through and fail the test.
    servers.Accounts().SetPlayerKeys({{"Recharge_Coin", "29,0,29"}});
    const auto poor = Ask(game, 1505, {{"recharge_type", 1}, {"Order_Count", 1}});
    EXPECT_EQ(poor.back().body["code"], testserver::kCodeShortDiamonds) << "the third costs 30";
    EXPECT_TRUE(Pushed(poor).empty());
    EXPECT_EQ(MyInfo(game)["Ranking_Buy_Count"], 2);
}

TEST_F(StandingFightsTest, YesterdaysRewardIsClaimedOnce) {
    const int game = Open();
    SignIn(game, kVeteran);
    // The flag is 1 while the reward can be claimed and 0 afterwards. It is asserted first so that
    // a failing claim below cannot be due to a reward already taken.
    ASSERT_EQ(MyInfo(game)["Yesterday_Reward_Flag"], 1);
    EXPECT_EQ(Reply(game, 1318)["code"], 1000);
    EXPECT_EQ(MyInfo(game)["Yesterday_Reward_Flag"], 0);
    const Value again = Reply(game, 1318);
    EXPECT_EQ(again["result"], false);
    EXPECT_EQ(again["code"], testserver::kCodeNothingToClaim);
}

TEST_F(StandingFightsTest, AnArenaFightNamesTheChosenOpponentAndMovesTheCountsAndPoints) {
    const int game = Open();
    const Value player = SignIn(game, kVeteran);
    StrengthenCards(10);  // a won fight
    const Value list = Reply(game, 1305, {{"refresh_type", 1}})["data"];
    ASSERT_GE(list.size(), 2u);
    // The second entry is taken, so a server that put the first of the list into every fight would
    // be noticed by the name.
    const Value chosen = list[1];
    const auto fight = Ask(game, 1301, {{"enemy_User_Zone_Id", chosen["User_Zone_Id"]}, {"my_User_Zone_Id", 20001}});
    const Value reply = fight.back().body;
    ASSERT_EQ(reply["code"], 1000);
    EXPECT_EQ(reply["data"]["enemy_info"]["User_Name"], chosen["User_Name"]);
    EXPECT_EQ(reply["data"]["enemy_info"]["Vip_Level"], chosen["Vip_Level"]);
    // The gain is what the list promised for this opponent. An unreadable value becomes -1, which
    // makes the comparison fail instead of passing as a gain of 0.
    const std::int64_t gain = engine::AsInt(chosen["Reward_Pvp_Count"]).value_or(-1);
    EXPECT_EQ(reply["data"]["check_out"]["Fight_Succ_Point"], gain);

    const Value keys = Pushed(fight);
    // The expected texts come from the server's own helpers applied to the sign-in values, so
    // these lines check that the fight uses and pushes them; the helpers' arithmetic is pinned
    // with literal texts in StandingTexts.
    EXPECT_EQ(keys["Fight_Count"], testserver::FightCountAfter(player["Fight_Count"], true));
    EXPECT_EQ(keys["Fight_Succ_Point"], testserver::WinPointsAfter(player["Fight_Succ_Point"], 4, gain));
    const Value again = SignIn(Open(), kVeteran);
    EXPECT_EQ(again["Fight_Count"], keys["Fight_Count"]) << "the record keeps them";

    const Value unknown = Reply(game, 1301, {{"enemy_User_Zone_Id", 99999}});
    EXPECT_EQ(unknown["code"], testserver::kCodeUnknownRival);
}

TEST_F(StandingFightsTest, AWonArenaFightGrantsItsSoulStonesAndPushesThePointsBeforeTheCounts) {
    const int game = Open();
    const Value player = SignIn(game, kVeteran);  // 1200 of the second soul stones
    const Value chosen = Reply(game, 1305, {{"refresh_type", 1}})["data"][0];
    const auto fight = Ask(game, 1301, {{"enemy_User_Zone_Id", chosen["User_Zone_Id"]}, {"my_User_Zone_Id", 20001}});
    const Value checkOut = fight.back().body["data"]["check_out"];
    ASSERT_EQ(fight.back().body["data"]["winner"], 1);
    ASSERT_EQ(checkOut["Piece2"], 1) << "the settlement names one 众生碎片";
    // The push carries the new total, not the increase: 1200 held plus the 1 settled gives 1201.
    EXPECT_EQ(Pushed(fight)["Piece2"], "1201,2000");
    EXPECT_FALSE(Pushed(fight).contains("Piece1")) << "none of a kind the settlement does not name";
    EXPECT_EQ(SignIn(Open(), kVeteran)["Piece2"], "1201,2000") << "kept";

    // The tab redraws its win points when the counts land, so the points come first: no push
    // carries the counts before (or beside) the new points.
    std::optional<std::size_t> points, counts;
    // Keeps the position of the first push carrying each key. A single push with both keys gives
    // equal positions, which the strict comparison below rejects.
    for (std::size_t i = 0; i < fight.size(); ++i) {
        if (fight[i].id != 1106) continue;
        const Value keys = fight[i].body["data"];
        if (keys.contains("Fight_Succ_Point") && !points) points = i;
        if (keys.contains("Fight_Count") && !counts) counts = i;
    }
    // Both must be found before they are dereferenced, since reading an empty optional is
    // undefined.
    ASSERT_TRUE(points && counts);
    EXPECT_LT(*points, *counts);
    EXPECT_EQ(Pushed(fight)["Fight_Succ_Point"],
              testserver::WinPointsAfter(player["Fight_Succ_Point"], 4, engine::AsInt(chosen["Reward_Pvp_Count"]).value_or(-1)));
}

// A counts text holds pairs of wins and fights. A win turns 5,9 into 6,10 and a loss into 5,10,
// while the second pair stays as it was. A null or empty text counts from 0,0|0,0.
TEST(StandingTexts, TheCountsAndPointsTextsMoveTheRightEntry) {
    struct Case {
        Value text;
        bool won;
        const char* counts;
    };
    const Case counts[] = {
        {"5,9|2,3", true, "6,10|2,3"},
        {"5,9|2,3", false, "5,10|2,3"},
        {Value(), true, "1,1|0,0"},
        {"", false, "0,1|0,0"},
    };
    for (const Case& c : counts) EXPECT_EQ(testserver::FightCountAfter(c.text, c.won), c.counts) << c.text.dump();
    // Entries are split by bars and found by their first number, not by position: entry 4 goes
    // from 260 to 275 and keeps its last number.
    EXPECT_EQ(testserver::WinPointsAfter("1,120,1|2,80,0|3,0,0|4,260,1", 4, 15), "1,120,1|2,80,0|3,0,0|4,275,1");
    EXPECT_EQ(testserver::WinPointsAfter("1,120,1", 4, 12), "1,120,1|4,12,0") << "a kind without an entry gets one";
    // A null text still yields an entry, even for a gain of 0.
    EXPECT_EQ(testserver::WinPointsAfter(Value(), 4, 0), "4,0,0");
}

}  // namespace

// The activity dungeons of an account on the bundled server: each exploration step moves the
// account's own progress, which the list answers on re-entry and in a later connection; the
// daily boss keeps its wounds until it is beaten, paid for in BP; a friend's boss is rescued for
// BP and one of the day's helps, and refused once none is left.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "tools/game_session.h"

namespace {

using engine::Value;
using tools_test::Heard;
using tools_test::kPlayer1;
using tools_test::kVeteran;

// Both accounts used here begin this dungeon at step 3. The veteran begins kBoss at step 10 with a
// boss already waiting, so the tests can reach either situation without walking there.
constexpr std::int64_t kExplore = 80004;
constexpr std::int64_t kBoss = 90001;

// Adds dungeon helpers to the shared game session. Ask gives the messages a request brought, with
// the reply last, while Pushed reads the player values pushed along with it and is empty if there
// were none. Tests change progress through requests and then read it back through Listed, often on
// a new connection, so that they see what the server keeps for the account.
class ActivityDungeonTest : public tools_test::GameSessionTest {
protected:
    // Opens a new connection each time and leaves earlier ones open, so calling it again for the
    // same user stands for a relaunched client.
    int SignedIn(std::int64_t user) {
        const int game = Open();
        SignIn(game, user);
        return game;
    }
    // The list entry of a dungeon (its `fuben_list` entry merged with its `userFubenList` one).
    Value Listed(int game, std::int64_t copyId) {
        const Value data = Reply(game, 1601)["data"];
        Value out = Value::object();
        // The account's own list is merged second, so its values win where both entries have a
        // key. A dungeon in neither list gives an empty object.
        for (const char* list : {"fuben_list", "userFubenList"})
            for (const Value& e : data[list])
                if (engine::GetInt(e, "Fuben_Id") == copyId) out.update(e);
        return out;
    }
    // Gives the step just taken, or -1 if the entry has none. The list gives the step to take
    // next, so after an answer of 4 it shows 5.
    std::int64_t StepOf(const std::vector<Heard>& answer) {
        return engine::GetInt(answer.back().body["data"]["explore_data"][0], "step", -1);
    }
    // A reference to the live account, so writing to its record changes what the server works
    // with.
    testserver::AccountService::Account& Veteran() { return *servers.Accounts().FindUser(kVeteran); }
};

TEST_F(ActivityDungeonTest, TheStepsTakenComeBackOnReEntryAndInALaterConnection) {
    const int game = SignedIn(kVeteran);
    const Value first = Listed(game, kExplore);
    EXPECT_EQ(first["Step"], 3);
    EXPECT_EQ(first["Open_Times"], 1);
    EXPECT_EQ(StepOf(Ask(game, 1602, {{"Fuben_Id", kExplore}})), 3);
    EXPECT_EQ(StepOf(Ask(game, 1602, {{"Fuben_Id", kExplore}})), 4);
    EXPECT_EQ(Listed(game, kExplore)["Step"], 5) << "re-entering the dungeon";
    const int later = SignedIn(kVeteran);
    EXPECT_EQ(Listed(later, kExplore)["Step"], 5) << "a relaunched client";
    EXPECT_EQ(StepOf(Ask(later, 1602, {{"Fuben_Id", kExplore}})), 5);
    // another account walks its own way
    EXPECT_EQ(Listed(SignedIn(kPlayer1), kExplore)["Step"], 3);
}

TEST_F(ActivityDungeonTest, TheLastStepEndsTheWalkAndTheNextBeginsAnother) {
    const int game = SignedIn(kVeteran);
    std::vector<Heard> answer;
    // Step 15 is the last one, so the loop takes thirteen steps, and answer is left holding the
    // reply that carries the pass rewards.
    for (std::int64_t step = 3; step <= 15; ++step) {
        answer = Ask(game, 1602, {{"Fuben_Id", kExplore}});
        ASSERT_EQ(StepOf(answer), step);
    }
    EXPECT_TRUE(answer.back().body["data"]["pass_reward"].is_array()) << "the last step's pass rewards";
    const Value after = Listed(game, kExplore);
    EXPECT_EQ(after["Step"], 1);
    // The finished walk puts Step back to 1 but still counts as the first opening. Open_Times goes
    // to 2 only when step 1 of the next walk is taken.
    EXPECT_EQ(after["Open_Times"], 1);
    EXPECT_EQ(StepOf(Ask(game, 1602, {{"Fuben_Id", kExplore}})), 1);
    EXPECT_EQ(Listed(game, kExplore)["Open_Times"], 2) << "a second walk begun";
}

TEST_F(ActivityDungeonTest, TheDailyBossKeepsItsWoundsUntilItIsBeatenAndItsStepThenCounts) {
    const int game = SignedIn(kVeteran);
    const Value waiting = Listed(game, kBoss);
    EXPECT_EQ(waiting["Step"], 10);
    EXPECT_EQ(waiting["monster"]["Health"], 20000);
    EXPECT_GT(waiting["monster"]["cutdowntime"].get<std::int64_t>(), 1700);
    EXPECT_EQ(Reply(game, 1602, {{"Fuben_Id", kBoss}})["code"], 1003) << "no step past a waiting boss";

    const auto normal = Ask(game, 1303, {{"Step", 10}, {"Fuben_Id", kBoss}, {"attack_type", 1}});
    EXPECT_EQ(Pushed(normal)["User_Physicl"], 100) << "20 of the veteran's 120";
    EXPECT_EQ(normal.back().body["data"]["winner"], 0);
    // The normal attack took 18750 of the boss's 20000 hit points.
    EXPECT_EQ(normal.back().body["data"]["Monster_Health"], 1250);
    EXPECT_EQ(Listed(game, kBoss)["monster"]["Health"], 1250);
    EXPECT_EQ(Listed(SignedIn(kVeteran), kBoss)["monster"]["Health"], 1250) << "a relaunch finds the wounds";

    // The 100 BP left are exactly the price of an all-out attack, which brings them to 0.
    const auto allOut = Ask(game, 1303, {{"Step", 10}, {"Fuben_Id", kBoss}, {"attack_type", 2}});
    EXPECT_EQ(Pushed(allOut)["User_Physicl"], 0);
    EXPECT_EQ(allOut.back().body["data"]["winner"], 1);
    const Value beaten = Listed(game, kBoss);
    EXPECT_EQ(beaten["Step"], 11) << "the boss's step counts once it is beaten";
    EXPECT_TRUE(beaten["monster"].empty());
    // The account has no BP left here, yet the answer is 1003 and not 1014: whether a boss waits
    // is checked before the price.
    EXPECT_EQ(Reply(game, 1303, {{"Step", 10}, {"Fuben_Id", kBoss}, {"attack_type", 1}})["code"], 1003) << "no boss waits";

    // the walk goes on to the next boss, which waits at its step with the table's hit points
    EXPECT_EQ(StepOf(Ask(game, 1602, {{"Fuben_Id", kBoss}})), 11);
    // Reaching a boss's step doesn't complete it. The answer says 12 and the list stays at 12,
    // where after a plain step it would show 13.
    const auto met = Ask(game, 1602, {{"Fuben_Id", kBoss}});
    EXPECT_EQ(StepOf(met), 12);
    EXPECT_EQ(met.back().body["data"]["explore_data"][0]["result_type"], 5);
    const Value next = Listed(game, kBoss);
    EXPECT_EQ(next["Step"], 12);
    EXPECT_EQ(next["monster"]["Health"], 50000);
    EXPECT_GT(next["monster"]["cutdowntime"].get<std::int64_t>(), 7100);
}

TEST_F(ActivityDungeonTest, ARescueCostsBpAndOneOfTheDaysHelpsAndTheRequestsFollowIt) {
    const int game = SignedIn(kVeteran);
    const Value requests = Reply(game, 1307)["data"];
    ASSERT_EQ(requests.size(), 2u) << "the requests the veteran is pushed";
    EXPECT_EQ(requests[0]["Fight_Boss_Log_Id"], 7101);
    EXPECT_FALSE(requests[0].contains("Action_Type"));

    const auto lost = Ask(game, 1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}});
    EXPECT_EQ(Pushed(lost)["User_Physicl"], 100);
    // HelpPoint counts the helps used, not those left, so it goes up with each rescue, won or
    // lost: 9 here and 10 after the next.
    EXPECT_EQ(Pushed(lost)["HelpPoint"], 9);
    EXPECT_EQ(lost.back().body["data"]["winner"], 0);
    EXPECT_EQ(lost.back().body["data"]["Monster_Health"], 11250);
    EXPECT_EQ(Reply(game, 1307)["data"][0]["Health"], 11250);

    const auto won = Ask(game, 1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}});
    EXPECT_EQ(Pushed(won)["HelpPoint"], 10);
    EXPECT_EQ(won.back().body["data"]["winner"], 1);
    // The beaten boss's request is gone, and the other one moves up to the front.
    const Value left = Reply(game, 1307)["data"];
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["Fight_Boss_Log_Id"], 7102);

    // the next sign-in pushes only the request still open
    const int later = Open();
    // Counted before the sign-in, so the scan below sees only its messages. The wait for two
    // covers the sign-in's reply and the one push expected.
    const std::size_t before = heard.size();
    SignIn(later, kVeteran);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return heard.size() >= before + 2; }));
    int pushes = 0;
    for (std::size_t i = before; i < heard.size(); ++i)
        if (heard[i].id == 1312) {
            ++pushes;
            EXPECT_EQ(heard[i].body["data"]["Fight_Boss_Log_Id"], 7102);
        }
    EXPECT_EQ(pushes, 1);
    // One more connection shows that the helps used are kept with the account.
    EXPECT_EQ(SignIn(Open(), kVeteran)["HelpPoint"], 10);
}

// Each refusal leaves the points, the helps and the boss as they were.
TEST_F(ActivityDungeonTest, RescuesAndBossAttacksThatCannotBePaidAreRefused) {
    struct Case {
        const char* name;
        std::int64_t bp;
        std::int64_t helpsUsed;
        std::uint32_t id;
        Value body;
        int code;
    };
    // Each row fails for one reason. With 12 helps used none is left, while 11 leaves one, so the
    // next row fails on BP alone. The amounts sit one below the prices: 19 against 20 for a normal
    // attack, 99 against 100 for an all-out one.
    const Case cases[] = {
        {"NoHelpLeft", 120, 12, 1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}}, 1012},
        {"LastHelpButTooLittleBp", 19, 11, 1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 1}}, 1014},
        {"AllOutShort", 99, 0, 1308, {{"Fight_Boss_Log_Id", 7102}, {"attack_type", 2}}, 1014},
        {"NoSuchRequest", 120, 0, 1308, {{"Fight_Boss_Log_Id", 7001}, {"attack_type", 1}}, 1003},
        {"NoSuchAttack", 120, 0, 1308, {{"Fight_Boss_Log_Id", 7101}, {"attack_type", 0}}, 1002},
        {"BossNormalShort", 19, 0, 1303, {{"Step", 10}, {"Fuben_Id", kBoss}, {"attack_type", 1}}, 1014},
        {"BossAllOutShort", 99, 0, 1303, {{"Step", 10}, {"Fuben_Id", kBoss}, {"attack_type", 2}}, 1014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before signing in, so the session starts with the row's amounts. The requests and
        // the boss are not reset between rows, which works because a refusal changes neither.
        Veteran().record["User_Physicl"] = c.bp;
        Veteran().record["HelpPoint"] = c.helpsUsed;
        const int game = SignedIn(kVeteran);
        // The requests and the boss are read before the refused request, to be compared with what
        // the server lists after it.
        const Value requests = Reply(game, 1307)["data"];
        const Value boss = Listed(game, kBoss)["monster"];
        const auto answer = Ask(game, c.id, c.body);
        EXPECT_EQ(answer.back().body["code"], c.code);
        EXPECT_EQ(answer.back().body["result"], false);
        EXPECT_TRUE(Pushed(answer).empty());
        EXPECT_EQ(Reply(game, 1307)["data"], requests);
        // Only the hit points are compared, as the monster entry also holds cutdowntime.
        EXPECT_EQ(Listed(game, kBoss)["monster"]["Health"], boss["Health"]);
        EXPECT_EQ(Veteran().record["User_Physicl"], c.bp);
    }
}

}  // namespace

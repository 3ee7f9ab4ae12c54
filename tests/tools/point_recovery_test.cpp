// The points come back one per six minutes from the record's date: the recovery request grants
// what the time passed allows, pushes it before its reply, and refuses while no point is due.
#include <gtest/gtest.h>

#include "tools/game_session.h"

namespace {

using engine::Value;

class PointRecoveryTest : public tools_test::GameSessionTest {};

TEST_F(PointRecoveryTest, APointComesOnlyOnceItsTimeHasPassed) {
    const int game = Open();
    SignIn(game, tools_test::kPlayer1);
    const std::int64_t now = servers.Accounts().ServerNow();
    auto& record = servers.Accounts().FindUser(tools_test::kPlayer1)->record;
    struct Case {
        const char* name;
        int kind;
        std::int64_t held;
        std::int64_t secondsAgo;  // since the record's date
        std::int64_t after;       // the points afterwards; the same as held when refused
        std::int64_t datedAgo;    // the date afterwards, seconds before now (0: unchanged)
    };
    const std::int64_t energyLimit = engine::GetInt(record, "Max_User_Energy", 0);
    const Case cases[] = {
        {"OneStepPassed", 1, 40, 400, 41, 40},
        {"NoStepPassedYet", 1, 40, 300, 40, 0},
        {"ThreeStepsAndABit", 2, 5, 3 * 360 + 100, 8, 100},
        {"StepsBeyondTheLimit", 1, energyLimit - 2, 10 * 360, energyLimit, -1},
        {"AtTheLimit", 1, energyLimit, 3600, energyLimit, 0},
        {"ADateAhead", 2, 5, -600, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* key = c.kind == 1 ? "User_Energy" : "User_Physicl";
        const char* dated = c.kind == 1 ? "Last_Energy_Date" : "Last_Physicl_Date";
        record[key] = c.held;
        record[dated] = now - c.secondsAgo;
        if (c.kind == 2) record["Max_User_Physicl"] = 20;
        const auto answer = Ask(game, 1109, {{"addType", c.kind}});
        ASSERT_FALSE(answer.empty());
        const bool granted = c.after != c.held;
        EXPECT_EQ(answer.back().body["code"], granted ? 1000 : 1001);
        EXPECT_EQ(record[key], c.after) << "in the state";
        if (!granted) {
            EXPECT_EQ(answer.size(), 1u) << "nothing pushed";
            EXPECT_EQ(record[dated], now - c.secondsAgo) << "the date is kept";
            continue;
        }
        ASSERT_EQ(answer.size(), 2u);
        EXPECT_EQ(answer.front().id, 1106u) << "the push comes before the reply";
        EXPECT_EQ(answer.front().body["data"][key], c.after);
        const std::int64_t date = engine::GetInt(record, dated, 0);
        if (c.datedAgo >= 0) {
            EXPECT_NEAR(static_cast<double>(date), static_cast<double>(now - c.datedAgo), 1.0) << "the part of a step waited counts on";
        } else {
            EXPECT_NEAR(static_cast<double>(date), static_cast<double>(now), 1.0) << "a full value is dated now";
        }
        EXPECT_EQ(answer.front().body["data"][dated], date);
    }
}

}  // namespace

/*
 * Checks the daily login rewards and the activity links, two small tables whose readers treat a
 * miss differently. A missing login day returns null without a word, while a missing link returns
 * null and is reported in the log.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/active_link_reader.h"
#include "game/data/reader/login_reward_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class LoginRewardTest : public table::testing::ShippedTables {};

TEST_F(LoginRewardTest, DayFourteenAndTheRepeatedCycle) {
    // Reached through the lower-case name here and through LoginReward below; both spellings have
    // to work.
    const Value* day14 = loginReward::Get(Value(14));
    ASSERT_NE(day14, nullptr);
    EXPECT_EQ(day14->at("rewardValue"), Value::parse("[1, 2, 50]"));
    EXPECT_EQ(day14->at("rewardType"), 3);
    // Day 1 is paired with day 15 and day 14 with day 28. The name repeats as well, so day 15 is
    // still called the reward of day 1.
    for (int day = 1; day <= 14; ++day) {
        SCOPED_TRACE(day);
        const Value* a = LoginReward::Get(Value(day));
        const Value* b = LoginReward::Get(Value(day + 14));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->at("rewardValue"), b->at("rewardValue"));
        EXPECT_EQ(a->at("rewardName"), "第" + std::to_string(day) + "天奖励");
        EXPECT_EQ(a->at("rewardName"), b->at("rewardName"));
    }
    // The type is not part of the repeated cycle: day 28 has 1 where day 14 has 3, which is why
    // the loop leaves it out.
    EXPECT_EQ(LoginReward::Get(Value(28))->at("rewardType"), 1);
}

TEST_F(LoginRewardTest, MissingDayIsSilent) {
    engine::LogCapture log;
    EXPECT_EQ(LoginReward::Get(Value(29)), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LoginRewardTest, ActivityLinksCountAndMisses) {
    EXPECT_EQ(ActiveLinkReader::GetCount(), 6u);
    const Value* gold = ActiveLinkReader::Get(Value(4));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->at("linkType"), Value::parse("[2, 2, 80010]"));
    EXPECT_EQ(gold->at("hdDate"), "每周三、六16:00—23:59");
    engine::LogCapture log;
    // With six links, 7 is the first id past the end.
    EXPECT_EQ(ActiveLinkReader::Get(Value(7)), nullptr);
    EXPECT_TRUE(log.Contains("ActiveLinkReader[Get] args error:arg id = 7 not Found"));
}

}  // namespace

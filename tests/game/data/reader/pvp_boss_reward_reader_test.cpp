/*
 * Checks the boss and arena reward lists behind gPvpBossReward, fetched whole by reward type or
 * row by row by id. A list holds pointers to rows in rising id order. An unknown type gives an
 * empty list without raising, while an unknown id gives null and a log entry.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/pvp_boss_reward_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class PvpBossRewardTest : public table::testing::ShippedTables {};

TEST_F(PvpBossRewardTest, DailyBossScoreListStartsWithTheGivenRows) {
    auto rows = gPvpBossReward->GetByRewardType(Value(11));
    ASSERT_GE(rows.size(), 8u);
    const int scores[] = {50, 150, 300, 500, 800, 1500, 2500, 4000};
    // Position, id and score go together: i = 5 is row 1006 with a score of 1500, and both of its
    // texts contain that score.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->at("id"), 1001 + i);
        EXPECT_EQ(rows[i]->at("integration"), scores[i]);
        EXPECT_EQ(rows[i]->at("title"), std::to_string(scores[i]) + "积分奖励");
        EXPECT_EQ(rows[i]->at("rewardName"), "普通BOSS战，" + std::to_string(scores[i]) + "积分奖励");
    }
    EXPECT_EQ(rows[5]->at("coinReward"), Value::parse("[[1, 10000], [2, 20]]"));
    EXPECT_EQ(rows[6]->at("cardReward"), Value::parse("[[40017, 1, 1], [20001, 1, 1], [20002, 1, 1]]"));
}

TEST_F(PvpBossRewardTest, EveryListTheScreensOpenHasRowsInIdOrder) {
    for (int type : {11, 12, 13, 21, 22, 23, 31, 32, 41, 42}) {
        SCOPED_TRACE(type);
        auto rows = gPvpBossReward->GetByRewardType(Value(type));
        ASSERT_FALSE(rows.empty());
        // The comparison is strict, so it rules out a row listed twice as well as a wrong order.
        for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1]->at("id"), rows[i]->at("id"));
        for (const Value* row : rows) EXPECT_EQ(row->at("rewardType"), type);
    }
    EXPECT_TRUE(gPvpBossReward->GetByRewardType(Value(99)).empty());
}

TEST_F(PvpBossRewardTest, GetConvertsAndReportsTheIdUnchanged) {
    const Value* byNumber = gPvpBossReward->Get(Value(1001));
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(byNumber->at("id"), 1001);
    EXPECT_EQ(gPvpBossReward->Get(Value("1001")), byNumber) << "a numeric text finds the same row";
    engine::LogCapture log;
    EXPECT_EQ(gPvpBossReward->Get(Value(5)), nullptr);
    EXPECT_TRUE(log.Contains("conf is nil in[PvpBossRewardReader:Get] function, id = 5"));
    // A null id is printed as nil here, whereas the error code and monster resource readers print
    // it as 0.
    EXPECT_EQ(gPvpBossReward->Get(Value()), nullptr);
    EXPECT_TRUE(log.Contains("function, id = nil"));
}

}  // namespace

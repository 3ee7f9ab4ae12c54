/*
 * Checks the stage reward rows served by gCopyRewardReader and the helper that splits a reward
 * column into entries. The fixture tests read the shipped tables, so they pin table data as well
 * as code, and a change to either can fail them. The RewardEntries cases need no registry: they
 * feed parsed literals straight in.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class CopyRewardTest : public table::testing::ShippedTables {};

TEST_F(CopyRewardTest, FirstStagesGiveTheirExperience) {
    const int exp1[] = {5, 9, 14, 18, 23, 27};
    // Stage ids count up from 11101, so n = 3 reads row 11104 and expects 18.
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        const Value* row = gCopyRewardReader->Get(Value(11101 + n));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("expReward1"), exp1[n]);
        EXPECT_GE(row->at("expReward2").get<int>(), 1);
        EXPECT_LE(row->at("expReward2").get<int>(), 2);
    }
}

TEST_F(CopyRewardTest, ChapterClearRewardStandsOnTheTenthStage) {
    const Value* tenth = gCopyRewardReader->Get(Value(11210));
    ASSERT_NE(tenth, nullptr);
    // Entries come back as pointers: *money[0] is the entry itself, and its element 1 is the
    // amount.
    auto money = table::RewardEntries(tenth->at("moneyReward2"));
    ASSERT_EQ(money.size(), 1u);
    EXPECT_GT((*money[0])[1].get<int>(), 0) << "the chapter page shows this amount";
    const Value* ninth = gCopyRewardReader->Get(Value(11209));
    ASSERT_NE(ninth, nullptr);
    EXPECT_TRUE(table::RewardEntries(ninth->at("moneyReward2")).empty());
}

TEST_F(CopyRewardTest, TextKeyIsReported) {
    engine::LogCapture log;
    // A text id is not converted to a number here, unlike in EquipReader::Get, and the log prints
    // it without quotes.
    EXPECT_EQ(gCopyRewardReader->Get(Value("11101")), nullptr);
    EXPECT_TRUE(log.Contains("config is nil in [CopyRewardReader:Get] function, copyId = 11101"));
}

TEST(RewardEntries, FlatEntryListOfEntriesAndEmpty) {
    Value flat = Value::parse("[1, 100]");
    Value list = Value::parse("[[91007, 1, 0.7]]");
    Value two = Value::parse("[[91007, 1, 0.7], [70111, 1, 0.3]]");
    // An array of plain values such as [1, 100] is one entry, namely itself; an array of arrays
    // gives one entry for each inner array.
    ASSERT_EQ(table::RewardEntries(flat).size(), 1u);
    EXPECT_EQ(*table::RewardEntries(flat)[0], flat);
    ASSERT_EQ(table::RewardEntries(list).size(), 1u);
    EXPECT_EQ((*table::RewardEntries(list)[0])[0], 91007);
    EXPECT_EQ(table::RewardEntries(two).size(), 2u);
    EXPECT_TRUE(table::RewardEntries(Value::array()).empty());
    EXPECT_TRUE(table::RewardEntries(Value(0)).empty());
}

}  // namespace

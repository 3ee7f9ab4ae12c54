/*
 * Looks up achievement rows in the shipped tables by target and type, and checks the fallbacks for
 * targets or types that the tables lack. The message box hook collects what the reader would show,
 * so each test can tell a quiet answer from a reported mismatch. The last test scans the card
 * collection table directly, without the reader.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/reader/achievement_reader.h"
#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/reader_support.h"

namespace {

using engine::Value;

class AchievementReaderTest : public table::testing::ShippedTables {
protected:
    void SetUp() override {
        ShippedTables::SetUp();
        table::seams::SetMessageBoxHook([this](const std::string& text) { shown_.push_back(text); });
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be removed before the fixture is destroyed.
        table::seams::SetMessageBoxHook(nullptr);
        ShippedTables::TearDown();
    }
    std::vector<std::string> shown_;
};

struct StepCase {
    const char* name;
    int target, type, id;
};

// Target 5 occurs under type 2 (row 1008) and type 4 (row 1015), so a lookup by target alone could
// return the wrong row.
TEST_F(AchievementReaderTest, TargetsOfOneTypeDoNotMixWithOthers) {
    const StepCase cases[] = {
        {"LevelTen", 10, 1, 1001},      {"LevelSixty", 60, 1, 1006}, {"FiveSilverCards", 5, 2, 1008},
        {"FiveQualityTwo", 5, 4, 1015}, {"OneGoldCard", 1, 3, 1011},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Value* row = AchievementReader::Get(Value(c.target), Value(c.type));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("id"), c.id);
    }
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(AchievementReader::Get(Value(10), Value(1))->at("description"), "等级达到10级");
    EXPECT_EQ(AchievementReader::Get(Value(10), Value(1))->at("rewardValue"), Value::parse("[1, 2, 50]"));
}

// Type 1 has no step at 25. The message names the type, and the caller still gets some row of that
// type; which one is left open here.
TEST_F(AchievementReaderTest, UnknownTargetShowsTheMessageAndFallsBackToTheType) {
    const Value* row = AchievementReader::Get(Value(25), Value(1));
    ASSERT_EQ(shown_, std::vector<std::string>{"成就后端发送的格式与前端不匹配，该成就类型为：1"});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->at("achievementType"), 1);
}

// With no row of the type there is nothing to fall back to, so the result is null. A null type
// appears as "nil" in the message.
TEST_F(AchievementReaderTest, TypeWithoutRowsShowsTheMessageAndGivesNothing) {
    EXPECT_EQ(AchievementReader::Get(Value(5), Value(99)), nullptr);
    EXPECT_EQ(AchievementReader::Get(Value(5), Value()), nullptr);
    EXPECT_EQ(shown_, (std::vector<std::string>{"成就后端发送的格式与前端不匹配，该成就类型为：99",
                                                "成就后端发送的格式与前端不匹配，该成就类型为：nil"}));
}

// Zero stands for a completed type and gives its final step, the same row 1006 that target 60
// finds, without a message.
TEST_F(AchievementReaderTest, TargetZeroIsTheTypesLastStep) {
    const Value* done = AchievementReader::Get(Value(0), Value(1));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->at("id"), 1006);
    EXPECT_TRUE(shown_.empty());
}

// Steps back by row id, not within the type: target 2 of type 2 leads to 1006, the last step of
// type 1. Target 10 is row 1001, the first, so nothing precedes it. Unlike Get, an unknown target
// such as 25 has no fallback and gives null.
TEST_F(AchievementReaderTest, BeforeIsTheRowOneKeyLower) {
    EXPECT_EQ(AchievementReader::GetBefore(Value(20), Value(1))->at("id"), 1001);
    EXPECT_EQ(AchievementReader::GetBefore(Value(2), Value(2))->at("id"), 1006) << "may belong to another type";
    EXPECT_EQ(AchievementReader::GetBefore(Value(10), Value(1)), nullptr);
    EXPECT_EQ(AchievementReader::GetBefore(Value(25), Value(1)), nullptr);
}

TEST_F(AchievementReaderTest, CardCollectionStepsByKindAndCount) {
    const table::Table& col = gConfigReader->GetTable("cards_col_achievement");
    EXPECT_EQ(col.Size(), 61u);
    // A null rarity matches the rows whose cardRarity is null, which count cards of every rarity.
    // Rewards here are a list of triples, while rewardValue in the achievement rows is a single
    // triple.
    auto find = [&](const Value& rarity, int count) -> const Value* {
        return table::Scan(col, [&](const Value& row) { return row.at("cardRarity") == rarity && row.at("count") == count; });
    };
    const Value* silver = find(Value(2), 7);
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->at("id"), 90001);
    EXPECT_EQ(silver->at("description"), "卡鉴收录7张银卡");
    EXPECT_EQ(silver->at("reward"), Value::parse("[[2, 2, 100]]"));
    const Value* all = find(Value(), 140);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->at("id"), 12014);
    EXPECT_EQ(all->at("reward"), Value::parse("[[3, 30002, 2]]"));
}

}  // namespace

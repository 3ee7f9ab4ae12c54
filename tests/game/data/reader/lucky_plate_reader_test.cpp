/*
 * Covers the tables behind the daily events: the two lucky plates with their weights and reward
 * pictures, and the activity points. A missing row gives null and a log entry, but
 * ActiveDailyConfig also raises ScriptError when its key is not a number. Most tests use the
 * shipped tables; the last writes a table with a gap to show how rows are counted.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/reader/active_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/lucky_plate_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class DailyEventsTest : public table::testing::ShippedTables {};

TEST_F(DailyEventsTest, PlatesHaveEightSlotsWrittenDownwards) {
    EXPECT_EQ(LuckyPlateReader::GetConfig().Size(), 8u);
    EXPECT_EQ(LuckyPlateReader::GetVipPlateConfig().Size(), 8u);
    const Value* first = LuckyPlateReader::Get(Value(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->at("name"), "降魔之魂石");
    EXPECT_EQ(first->at("num"), 200);
    EXPECT_EQ(LuckyPlateReader::Get(Value(8))->at("name"), "卡包扩充卡");
    // This slot fills both itemId and cardId, so the order in which GetRewardPath looks at the
    // columns decides which of them is drawn.
    const Value* card = LuckyPlateReader::GetFromVip(Value(7));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->at("itemId"), 10713);
    EXPECT_EQ(card->at("cardId"), 10713);
}

// The plates do not share a scale: one adds up to 2.3 and the other to 100, so a rate means
// something only against the sum of its own plate. The tolerance is there because decimal
// fractions do not add up exactly in a double.
TEST_F(DailyEventsTest, PlateWeightsAddUp) {
    double lucky = 0, vip = 0;
    for (const auto& [k, row] : LuckyPlateReader::GetConfig().GetRows()) lucky += row.at("rate").get<double>();
    for (const auto& [k, row] : LuckyPlateReader::GetVipPlateConfig().GetRows()) vip += row.at("rate").get<double>();
    EXPECT_NEAR(lucky, 2.3, 1e-9);
    EXPECT_NEAR(vip, 100, 1e-9);
}

TEST_F(DailyEventsTest, MissingSlotsAreAsserted) {
    engine::LogCapture log;
    EXPECT_EQ(LuckyPlateReader::Get(Value(9)), nullptr);
    EXPECT_TRUE(log.Contains("LuckyPlateReader[Get] args error:arg id = 9 not Found"));
    // Without this the next check could be met by the line left from slot 9.
    log.Clear();
    EXPECT_EQ(LuckyPlateReader::GetFromVip(Value()), nullptr);
    EXPECT_TRUE(log.Contains("[debug] assert > "));
}

TEST_F(DailyEventsTest, ActivityPointsCountsAndLookups) {
    EXPECT_EQ(ActiveDailyConfig::GetCountNumber(), 12u);
    EXPECT_EQ(ActiveDailyConfig::GetRewardCount(), 5u);
    // Despite its name GetCount returns a row; the number of rows comes from GetCountNumber.
    EXPECT_EQ(ActiveDailyConfig::GetCount(Value(10))->at("eventType"), Value::parse("[1, 4, 4]"));
    EXPECT_EQ(ActiveDailyConfig::GetReward(Value(5))->at("scoreTotal"), 95);
    // Written as try and catch because the message is compared too; FAIL covers the case where
    // nothing is thrown. Numeric text is refused here, not converted.
    try {
        ActiveDailyConfig::GetCount(Value("3"));
        FAIL() << "no error";
    } catch (const engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), "[] parameter error! expect number parameter");
    }
    EXPECT_THROW(ActiveDailyConfig::GetReward(Value()), engine::ScriptError);
    engine::LogCapture log;
    // A number without a row is only logged and gives null; raising is kept for keys of the wrong
    // type.
    EXPECT_EQ(ActiveDailyConfig::GetReward(Value(6)), nullptr);
    EXPECT_TRUE(log.Contains("[debug] assert > "));
}

}  // namespace

namespace {

// The columns are tried in the order itemId, cardId, coin, piece. The rows below also fill a later
// column to prove it: with card 10011 and coin 1 the card wins, and with coin 1 and piece 2 the
// coin wins. A row of zeros has no picture.
TEST_F(DailyEventsTest, RewardPathTakesTheFirstNonZeroColumn) {
    const std::string& props = table::seams::Paths().props;
    EXPECT_EQ(LuckyPlateReader::GetRewardPath(*LuckyPlateReader::Get(Value(1))), props + "/103.png");
    auto row = [](int item, int card, int coin, int piece) {
        return Value{{"itemId", item}, {"cardId", card}, {"coin", coin}, {"piece", piece}};
    };
    EXPECT_EQ(LuckyPlateReader::GetRewardPath(row(0, 10011, 1, 0)), CardResReader::GetAvatarPathByCardId(Value(10011)));
    EXPECT_EQ(LuckyPlateReader::GetRewardPath(row(0, 0, 1, 2)), props + "/gold.png");
    EXPECT_EQ(LuckyPlateReader::GetRewardPath(row(0, 0, 0, 2)), props + "/shalusuipian.png");
    EXPECT_EQ(LuckyPlateReader::GetRewardPath(row(0, 0, 0, 0)), std::nullopt);
}

}  // namespace

namespace {

// Counting goes up from id 1 and stops at the first gap: 1 and 2 are found and 3 is missing, so
// the result is 2 although the table has three rows.
TEST(ActiveDailyRows, CountsAreTheRowsFromOneWithoutAGap) {
    table::testing::TempRoot root;
    root.WriteModule("activity_config", table::testing::OneTableModule(
                                            "activity_config", R"("id")", R"(["id"])",
                                            R"([{"id": 4}, {"id": 2}, {"id": 1}])"));
    engine::LogCapture quiet;  // the tables this test does not write are reported missing
    ConfigReader reader(table::TableSource{{root.Path()}});
    gConfigReader = &reader;
    std::size_t n = ActiveDailyConfig::GetCountNumber();
    gConfigReader = nullptr;
    EXPECT_EQ(n, 2u);
}

}  // namespace

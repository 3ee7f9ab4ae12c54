/*
 * Checks the player level table: experience for each level, the running total and the limits that
 * grow with the level. The first test pins literal values for levels 1 to 14, and the second
 * checks the rules that hold up to level 60. A level without a row gives null and leaves the log
 * empty.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/player_info_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class PlayerInfoTest : public table::testing::ShippedTables {};

TEST_F(PlayerInfoTest, FirstLevelsAsGiven) {
    const int exp1[] = {0, 5, 23, 41, 59, 79, 96, 115, 133, 152, 169, 189, 207, 225};
    const int exp2[] = {0, 5, 28, 69, 128, 207, 303, 418, 551, 703, 872, 1061, 1268, 1493};
    for (int lvl = 1; lvl <= 14; ++lvl) {
        SCOPED_TRACE(lvl);
        const Value* row = PlayerInfoReader::Get(Value(lvl));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("radeExperience1"), exp1[lvl - 1]);
        EXPECT_EQ(row->at("radeExperience2"), exp2[lvl - 1]);
    }
}

TEST_F(PlayerInfoTest, RunningSumsAndLimitsUpToLevel60) {
    std::int64_t total = 0;
    for (int lvl = 1; lvl <= 60; ++lvl) {
        SCOPED_TRACE(lvl);
        // Looks the level up as text, so the loop tests the conversion as well.
        const Value* row = PlayerInfoReader::Get(Value(std::to_string(lvl)));
        ASSERT_NE(row, nullptr);
        total += row->at("radeExperience1").get<std::int64_t>();
        // radeExperience2 is the sum of radeExperience1 up to and including this level: level 3
        // gives 0 + 5 + 23 = 28.
        EXPECT_EQ(row->at("radeExperience2"), total);
        // Level 1 costs nothing, so the cost must be positive only from level 2 on.
        if (lvl > 1) {
            EXPECT_GT(row->at("radeExperience1"), 0);
        }
        // These limits rise by one with each level: at level 60 cardSpace is 135, energyPointMax
        // 84 and friendMax 65, while physicalPointMax stays at 100.
        EXPECT_EQ(row->at("cardSpace"), 76 + lvl - 1);
        EXPECT_EQ(row->at("energyPointMax"), 25 + lvl - 1);
        EXPECT_EQ(row->at("physicalPointMax"), 100);
        EXPECT_EQ(row->at("friendMax"), 6 + lvl - 1);
    }
}

TEST_F(PlayerInfoTest, MissingLevelIsSilent) {
    engine::LogCapture log;
    EXPECT_EQ(PlayerInfoReader::Get(Value(0)), nullptr);
    EXPECT_EQ(PlayerInfoReader::Get(Value("x")), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

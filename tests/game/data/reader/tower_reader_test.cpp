/*
 * Checks the training tower's floors: their defenders, their gold and the unbroken run of keys
 * from 101. Get returns a reference, so it has no null to give for a missing floor and throws
 * instead, while GetAllData hands out the table that holds those same rows.
 */
#include <gtest/gtest.h>

#include "engine/script_error.h"
#include "game/data/reader/tower_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class TowerReaderTest : public table::testing::ShippedTables {};

TEST_F(TowerReaderTest, FloorOneDefendersAreTheListOfFive) {
    const Value& floor = TrainTowerReader::Get(Value(101));
    EXPECT_EQ(floor.at("title"), "第1层");
    EXPECT_EQ(floor.at("name"), "叫我猛将");
    const Value& team = floor.at("composition");
    ASSERT_TRUE(team.is_array());
    ASSERT_EQ(team.size(), 5u);
    // Each entry is a pair of position and id built from pos: position 2 gives [2,400002] at index
    // 1.
    for (int pos = 1; pos <= 5; ++pos) EXPECT_EQ(team[pos - 1], Value::parse("[" + std::to_string(pos) + "," + std::to_string(400000 + pos) + "]"));
    EXPECT_EQ(team.back()[1], 400005) << "the general at position 5 gives the defence level";
}

TEST_F(TowerReaderTest, FloorGoldRisesBy750) {
    const int gold[] = {5000, 5750, 6500, 7250};
    // The amount is the second element of goldReward. Floor 104 is f = 3, giving 5000 + 3 * 750 =
    // 7250.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(TrainTowerReader::Get(Value(101 + f)).at("goldReward")[1], gold[f]);
}

TEST_F(TowerReaderTest, MissingFloorRaisesWithItsId) {
    try {
        TrainTowerReader::Get(Value(999));
        // Reached only when Get returns without throwing.
        FAIL() << "no error";
    } catch (const engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), "999 tower id is not exist!");
    }
}

TEST_F(TowerReaderTest, AllDataIsTheSharedTable) {
    const table::Table& all = TrainTowerReader::GetAllData();
    EXPECT_EQ(&all, &TrainTowerReader::GetAllData());
    // Addresses are compared, not contents, so a copied row would fail even with equal values.
    EXPECT_EQ(all.Find(101), &TrainTowerReader::Get(Value(101)));
    std::int64_t expected = 101;
    for (const auto& [key, row] : all.GetRows()) EXPECT_EQ(key, expected++) << "floors follow without a gap";
}

}  // namespace

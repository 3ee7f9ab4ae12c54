/*
 * Checks shop lookups by item id, where several shop rows may sell the same item. Since a lookup
 * may return either of those rows, the texts and icon shown for an item must agree across its
 * rows, and the last test verifies that over the whole table.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/shop_config_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class ShopReaderTest : public table::testing::ShippedTables {};

TEST_F(ShopReaderTest, ItemInTwoRowsGivesEitherWithTheSameTexts) {
    const Value* row = ShopConfigRead::Get(Value(91006));
    ASSERT_NE(row, nullptr);
    // Both rows 2 and 7 sell item 91006, so the test does not depend on which one the lookup meets
    // first.
    EXPECT_TRUE(row->at("id") == 2 || row->at("id") == 7);
    EXPECT_EQ(row->at("itemName"), "体力药剂Ⅲ");
    EXPECT_EQ(row->at("imageId"), 91006);
}

TEST_F(ShopReaderTest, PlainEqualityAndSilentMiss) {
    const Value* row = ShopReader::Get(Value(91024));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->at("itemName"), "进阶保护符");
    EXPECT_EQ(row->at("imageId"), 91024);
    engine::LogCapture log;
    // The number 91024 was found above, but the same digits as text miss, and nothing is logged.
    EXPECT_EQ(ShopReader::Get(Value("91024")), nullptr);
    EXPECT_EQ(ShopReader::Get(Value(0)), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ShopReaderTest, RowsOfOneItemShareNameIconAndText) {
    const table::Table& shop = gConfigReader->GetTable("shop_config");
    for (const auto& [key, row] : shop.GetRows()) {
        const Value* first = ShopReader::Get(row.at("itemId"));
        ASSERT_NE(first, nullptr);
        SCOPED_TRACE(key);
        for (const char* col : {"itemName", "imageId", "description"}) EXPECT_EQ(first->at(col), row.at(col));
    }
}

}  // namespace

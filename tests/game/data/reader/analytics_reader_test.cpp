/*
 * Checks that AnalyticsReader finds event rows by id in the shipped tables, and that an unknown id
 * yields null plus a log entry.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/analytics_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class AnalyticsReaderTest : public table::testing::ShippedTables {};

TEST_F(AnalyticsReaderTest, EventLabels) {
    const std::pair<int, const char*> cases[] = {
        {10132, "战斗跳过"}, {10011, "副本扫荡"}, {10047, "排位战增加次数"}, {10098, "商店购买BP3"}};
    for (const auto& [id, name] : cases) {
        SCOPED_TRACE(id);
        const Value* row = AnalyticsReader::Get(Value(id));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->at("eventName"), name);
        EXPECT_EQ(row->at("eventId"), id);
    }
    // Pins the table's size, so adding or removing an event means changing this number too.
    EXPECT_EQ(gConfigReader->GetTable("game_event").Size(), 51u);
}

TEST_F(AnalyticsReaderTest, UnknownIdIsAssertedAndGivesNothing) {
    // Must exist before the lookup, so that it catches the text logged during the call.
    engine::LogCapture log;
    EXPECT_EQ(AnalyticsReader::Get(Value(80001)), nullptr);
    EXPECT_TRUE(log.Contains("vipConfig[Get] args error:arg id = 80001 not Found"));
}

}  // namespace

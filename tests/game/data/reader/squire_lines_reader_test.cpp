/*
 * Tests the greeting an adviser speaks, which depends on the adviser and the local time of day.
 * The time and random hooks replace the clock and the draw, so each case knows which slot applies,
 * which line range is drawn from and which line results. The last test checks the table layout
 * that ties slots and advisers to line ranges.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/squire_lines_reader.h"

namespace {

class SquireTables : public table::testing::ShippedTables {
protected:
    void TearDown() override {
        // The hooks are global, so they are removed here before the base class drops the tables;
        // otherwise a later test would run with this test's clock and draw.
        table::seams::SetServerTimeHook(nullptr);
        table::seams::SetRandomHook(nullptr);
        ShippedTables::TearDown();
    }
    // Server time at the given local hour and minute of a fixed day.
    static void At(int hour, int minute) {
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 5;
        local.tm_mday = 15;
        local.tm_hour = hour;
        local.tm_min = minute;
        // Lets mktime decide whether daylight saving applies, so the given hour stays the local
        // wall-clock hour.
        local.tm_isdst = -1;
        std::int64_t seconds = static_cast<std::int64_t>(std::mktime(&local));
        // Captures the seconds by value because the hook is called after this function has
        // returned.
        table::seams::SetServerTimeHook([seconds] { return seconds; });
    }
};

TEST(SquireSlots, BoundariesOfTheDay) {
    struct Case {
        int hour, minute, slot;
    };
    // Slot 1 wraps past midnight, from 22:00 to 05:59. A boundary minute belongs to the slot it
    // opens: 21:59 is minute 1319 and slot 5, 22:00 is minute 1320 and slot 1.
    const Case cases[] = {{21, 59, 5}, {22, 0, 1}, {5, 59, 1}, {6, 0, 2}, {0, 0, 1}, {23, 59, 1}, {10, 59, 2},
                          {11, 0, 3},  {13, 59, 3}, {14, 0, 4}, {17, 59, 4}, {18, 0, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(SquireLineConfig::SlotOfMinute(c.hour * 60 + c.minute), c.slot) << c.hour << ":" << c.minute;
    // Walks the whole day, minutes 0 to 1439, so a hole between slots shows up as 0.
    for (int m = 0; m < 1440; ++m) ASSERT_NE(SquireLineConfig::SlotOfMinute(m), 0) << m;
}

TEST_F(SquireTables, GreetingForAdviserAndTime) {
    struct Case {
        const char* name;
        engine::Value adviser;
        int hour, minute;
        const char* voice;
        int first, last;
    };
    // The last two columns are the inclusive line range expected in the draw. For 12:30, slot 3,
    // the first adviser's lines start at (3 - 1) * 6 + 1 = 13 and end at 15.
    const Case cases[] = {
        {"DajiMidday", 10641, 12, 30, "daji_03", 13, 15},
        {"SiegfriedEvening", 10671, 19, 0, "siegfried_02", 28, 30},
        {"SiegfriedAsText", "10671", 19, 0, "siegfried_02", 28, 30},
        {"DajiLateNight", 10641, 22, 0, "daji_01", 1, 3},
        {"DajiEveningReusesMorningVoice", 10641, 21, 59, "daji_02", 25, 27},
    };
    const table::Table& lines = gConfigReader->GetTable("squireLines_config");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.hour, c.minute);
        std::vector<std::int64_t> drawnFrom;
        // Records the bounds and returns the upper one, so the expected line is row c.last. The
        // hook refers to this iteration's drawnFrom, so the next case must install its own hook
        // before asking for a greeting.
        table::seams::SetRandomHook([&](std::int64_t lo, std::int64_t hi) {
            drawnFrom = {lo, hi};
            return hi;
        });
        std::optional<SquireLineConfig::Greeting> g = SquireLineConfig::GetLineByAdviserId(c.adviser);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->voice, c.voice);
        EXPECT_EQ(drawnFrom, (std::vector<std::int64_t>{c.first, c.last}));
        EXPECT_EQ(g->line, (*lines.Find(c.last))["lines"]);
    }
}

TEST_F(SquireTables, UnknownAdviserGetsNothing) {
    At(12, 0);
    EXPECT_FALSE(SquireLineConfig::GetLineByAdviserId(10011).has_value());
    EXPECT_FALSE(SquireLineConfig::GetLineByAdviserId("abc").has_value());
}

TEST_F(SquireTables, GreetingsGroupedBySlotAndAdviser) {
    const table::Table& sq = gConfigReader->GetTable("squire_lines");
    ASSERT_EQ(sq.Size(), 10u);
    for (const auto& [id, row] : sq.GetRows()) {
        std::int64_t slot = row["time"];
        // Each slot owns six consecutive lines, three per adviser: 10641 takes the first three,
        // the other the next three. Slot 5 thus gives 25 to 27 and 28 to 30, and ten rows of three
        // lines account for the 30 lines counted below.
        std::int64_t offset = row["squire"] == 10641 ? 1 : 4;
        EXPECT_EQ(row["wordRange"][0], (slot - 1) * 6 + offset) << id;
        EXPECT_EQ(row["wordRange"][1], (slot - 1) * 6 + offset + 2) << id;
    }
    EXPECT_EQ(gConfigReader->GetTable("squireLines_config").Size(), 30u);
}

}  // namespace

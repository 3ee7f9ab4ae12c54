/*
 * Tests the engine's clock, its calendar breakdown by time zone, and the seeded random generator.
 * The fixed time, the shift and the zone offset are set through free functions and so outlast a
 * test, which is why the clock tests share a fixture that resets them. The random tests use local
 * generators and need no such cleanup.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/clock.h"
#include "engine/script_error.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ResetClock(); }
};

constexpr int kUtc8 = 8 * 3600;
constexpr int kUtc9 = 9 * 3600;

TEST_F(ClockTest, FixedClockAdvancesOnlyWhenStepped) {
    engine::SetFixedNow(1'700'000'000);
    EXPECT_EQ(engine::Now(), 1'700'000'000);
    engine::AdvanceNow(26);
    EXPECT_EQ(engine::Now(), 1'700'000'026);
}

TEST_F(ClockTest, ShiftMovesTheSystemClock) {
    std::int64_t before = engine::Now();
    engine::AdvanceNow(86'400);
    std::int64_t after = engine::Now();
    // A day is 86400 seconds. The real clock keeps running between the two reads, so the upper
    // bound leaves 5 seconds of slack.
    EXPECT_GE(after - before, 86'400);
    EXPECT_LE(after - before, 86'400 + 5);
}

TEST_F(ClockTest, BreakDownAtTheDayBoundaryDependsOnTheZone) {
    // 2026-12-27 00:00:10 in UTC+8 (a Sunday) is still Saturday 2026-12-26 16:00:10 in UTC
    const std::int64_t t = 1'798'300'810;
    struct Case { const char* name; int zone; engine::LocalTime want; };
    const Case cases[] = {
        {"UTC+8 just after midnight", kUtc8, {2026, 12, 27, 0, 0, 10, 7}},
        {"UTC+9 one hour later", kUtc9, {2026, 12, 27, 1, 0, 10, 7}},
        {"UTC still the day before", 0, {2026, 12, 26, 16, 0, 10, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SetTimeZoneOffset(c.zone);
        auto got = engine::BreakDownLocal(t);
        // As vectors, all seven fields are compared at once and a mismatch prints both lists.
        EXPECT_EQ(std::vector<int>({got.year, got.month, got.day, got.hour, got.minute, got.second, got.weekday}),
                  std::vector<int>({c.want.year, c.want.month, c.want.day, c.want.hour, c.want.minute,
                                    c.want.second, c.want.weekday}));
    }
    engine::SetTimeZoneOffset(kUtc8);
    // In UTC+8 t is 10 seconds past midnight, so 11 seconds earlier is 23:59:59 on the 26th.
    EXPECT_EQ(engine::BreakDownLocal(t - 11).day, 26);
}

TEST_F(ClockTest, MondayIsOneAndSundaySeven) {
    engine::SetTimeZoneOffset(0);
    const std::int64_t monday = 1'798'416'000;  // 2026-12-28 00:00:00 UTC
    EXPECT_EQ(engine::BreakDownLocal(monday).weekday, 1);
    // One second before Monday is still Sunday, which counts as 7 and not 0.
    EXPECT_EQ(engine::BreakDownLocal(monday - 1).weekday, 7);
}

TEST_F(ClockTest, FullDateTimeText) {
    engine::SetTimeZoneOffset(kUtc8);
    EXPECT_EQ(engine::FormatFullDateTime(1'798'300'810), "Sun Dec 27 00:00:10 2026");
}

TEST(RandomTest, SameSeedSameSequenceAndOtherSeedsDiffer) {
    engine::Random a, b, c;
    a.Seed(1'798'300'810);
    b.Seed(1'798'300'810);
    c.Seed(1'798'300'811);
    std::vector<std::int64_t> da, db, dc;
    for (int i = 0; i < 20; ++i) {
        // Twenty draws each: equal seeds must agree on all of them, while seeds only 1 apart must
        // differ somewhere.
        da.push_back(a.Int(1, 360));
        db.push_back(b.Int(1, 360));
        dc.push_back(c.Int(1, 360));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
}

TEST(RandomTest, DrawsStayInRangeAndCoverIt) {
    engine::Random r;
    r.Seed(42);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        auto v = r.Int(1, 98);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 98);
        seen.insert(v);
        double x = r.Real();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
    // All 98 values turned up, so both bounds are inclusive. With 2000 draws over 98 values, each
    // is expected about 20 times, and the fixed seed makes the outcome repeatable.
    EXPECT_EQ(seen.size(), 98u);
    EXPECT_EQ(r.Int(5, 5), 5);
    // Equal bounds are a valid range of one value, but reversed bounds throw.
    EXPECT_THROW(r.Int(2, 1), engine::ScriptError);
}

}  // namespace

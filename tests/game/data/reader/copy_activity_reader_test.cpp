/*
 * Checks gCopyActivity on the shipped tables: rows by id, the report on a miss, and which dungeons
 * are open at a given moment. The moments are built as local time with mktime, so the expected
 * lists hold in whichever time zone the tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "engine/log.h"
#include "game/data/reader/copy_activity_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class CopyActivityTest : public table::testing::ShippedTables {};

TEST_F(CopyActivityTest, BossDungeonAndMisses) {
    const Value* boss = gCopyActivity->Get(Value(90001));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->at("fubenType"), 12);
    EXPECT_EQ(boss->at("length"), 30);
    EXPECT_EQ(boss->at("title"), "魔灵的坟场");

    engine::LogCapture log;
    EXPECT_EQ(gCopyActivity->Get(Value(80002)), nullptr);
    EXPECT_TRUE(log.Contains("config is nil in [CopyActivityReader:Get] function, copyId = 80002"));
    // A null key also misses and returns null, and is shown as 0 in the message.
    EXPECT_EQ(gCopyActivity->Get(Value()), nullptr);
    EXPECT_TRUE(log.Contains("copyId = 0"));
}

// 1 January 2024 is a Monday; local time, as the reader reads it.
std::time_t LocalTime(int day, int hour, int minute) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    tm.tm_year = 124;
    tm.tm_mon = 0;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // Half a minute past makes the end of a window count as a whole minute: 80001 is still open at
    // 12:00:30 and closed at 12:01:30.
    tm.tm_sec = 30;
    // A negative value lets mktime work out daylight saving itself.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

struct OpenCase {
    const char* name;
    int day, hour, minute;
    std::vector<std::int64_t> open;
};

TEST_F(CopyActivityTest, OpenDungeonsByWeekdayAndWindowBothEndsIncluded) {
    const OpenCase cases[] = {
        {"MondayMidnight", 1, 0, 0, {80001, 90001}},
        {"MondayNoonInBothExperienceWindows", 1, 12, 0, {80001, 80004, 90001}},
        {"MondayAfterNoon", 1, 12, 1, {80004, 90001}},
        {"WednesdayGoldOpens", 3, 16, 0, {80004, 80010, 90001}},
        {"WednesdayBeforeGold", 3, 15, 59, {80004, 90001}},
        {"ThursdayLastMinute", 4, 23, 59, {80004, 80011, 90001}},
        {"SaturdayGold", 6, 20, 0, {80004, 80010, 90001}},
        {"SundayTicket", 7, 16, 30, {80004, 80011, 90001}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> open = gCopyActivity->GetCurrentOpenActivity(LocalTime(c.day, c.hour, c.minute));
        // The order of the returned ids is not part of the check.
        std::sort(open.begin(), open.end());
        EXPECT_EQ(open, c.open);
    }
}

}  // namespace

/*
 * Works out the time left once from a local date, then counts it down in place, one second for
 * each tick.
 */
#include "game/utils/restock_clock.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/clock.h"

RestockClock RestockClock::At(std::int64_t date, int periodHours) {
    const engine::LocalTime t = engine::BreakDownLocal(date);
    // Periods count from local midnight: with 3 hours at 16:20:30, h is 1 and 5970 seconds remain,
    // giving 1:39:30.
    const int h = t.hour % periodHours;
    // a leap second must not make the count negative
    const int left = std::clamp(periodHours * 3600 - 3600 * h - 60 * t.minute - t.second, 1, periodHours * 3600);
    return {left / 3600, left % 3600 / 60, left % 60};
}

bool RestockClock::Tick(int periodHours) {
    if (hours == 0 && minutes == 0 && seconds == 0) {
        *this = {periodHours - 1, 59, 59};
        return true;
    }
    if (seconds > 0) {
        --seconds;
    } else {
        seconds = 59;
        if (minutes > 0) {
            --minutes;
        } else {
            minutes = 59;
            --hours;
        }
    }
    return false;
}

std::string RestockClock::Text() const { return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds); }

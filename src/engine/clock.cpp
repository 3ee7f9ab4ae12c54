/*
 * Supplies wall time, local date fields and random numbers from process-wide state. Now reads
 * either a fixed time or the system clock plus a shift, and both date functions go through ToTm,
 * so they agree on the zone. Nothing here takes a lock.
 */
#include "engine/clock.h"

#include <chrono>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/script_error.h"

namespace engine {

namespace {

struct ClockState {
    std::optional<std::int64_t> fixed;
    std::int64_t shift = 0;
    std::optional<int> zoneOffset;
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::tm ToTm(std::int64_t t) {
    std::tm out{};
    const auto& zone = State().zoneOffset;
    // A set offset is added to the time and read as UTC, which keeps the device's zone out: t = 0
    // with offset 3600 gives 01:00.
    std::time_t shifted = static_cast<std::time_t>(t + zone.value_or(0));
    if (zone) {
        gmtime_r(&shifted, &out);
    } else {
        localtime_r(&shifted, &out);
    }
    return out;
}

}  // namespace

std::int64_t Now() {
    const auto& s = State();
    if (s.fixed) return *s.fixed + s.shift;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count() + s.shift;
}

void SetFixedNow(std::int64_t t) {
    State().fixed = t;
    // An earlier shift would otherwise be added to the new fixed time.
    State().shift = 0;
}

void AdvanceNow(std::int64_t seconds) {
    auto& s = State();
    if (s.fixed) {
        *s.fixed += seconds;
    } else {
        s.shift += seconds;
    }
}

void ResetClock() { State() = ClockState{}; }

void SetTimeZoneOffset(std::optional<int> secondsEastOfUtc) { State().zoneOffset = secondsEastOfUtc; }

LocalTime BreakDownLocal(std::int64_t t) {
    std::tm tm = ToTm(t);
    // std::tm counts years from 1900, months from 0 and weekdays from Sunday as 0, which becomes 7
    // here.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                     tm.tm_wday == 0 ? 7 : tm.tm_wday};
}

std::string FormatFullDateTime(std::int64_t t) {
    std::tm tm = ToTm(t);
    char text[64];
    std::size_t n = std::strftime(text, sizeof text, "%c", &tm);
    return std::string(text, n);
}

std::int64_t Random::Int(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) throw ScriptError(fmt::format("random range [{}, {}] is empty", lo, hi));
    // Unsigned arithmetic avoids signed overflow on wide ranges, and the full range wraps to 0.
    // For [-2, 3] the span is 6, and a draw with remainder 5 gives 3.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) return static_cast<std::int64_t>(engine_());  // the whole 64-bit range
    // rejection keeps every value equally likely and the draws independent of the library
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + draw % span);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// rounding cannot reach 1.
double Random::Real() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

Random& Rng() {
    static Random rng;
    return rng;
}

}  // namespace engine

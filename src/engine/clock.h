#pragma once
// The device's wall clock, its time zone and the process's random generator. Each is process
// state that tests replace: a fixed or shifted clock, a fixed time-zone offset, a seed. The frame
// clock that paces the Director is not here: it belongs to the frame loop.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace engine {

// Whole seconds since the epoch: the system clock, or the fixed test time, plus the shift.
std::int64_t Now();
// Tests: Now() returns `t` (plus the shift) until ResetClock.
void SetFixedNow(std::int64_t t);
// Moves Now() by `seconds`: the fixed time when one is set, else the shift on the system clock.
void AdvanceNow(std::int64_t seconds);
// Back to the system clock, no shift, the device's own time zone.
void ResetClock();

// The time zone local times are broken down in: a fixed offset east of UTC, or the device's.
void SetTimeZoneOffset(std::optional<int> secondsEastOfUtc);

struct LocalTime {
    int year;
    int month;    // 1..12
    int day;      // 1..31
    int hour;     // 0..23
    int minute;
    int second;
    int weekday;  // Monday 1 .. Sunday 7
};
LocalTime BreakDownLocal(std::int64_t t);
// The full date and time as "%c" writes it ("Sat Dec 26 10:40:08 2026").
std::string FormatFullDateTime(std::int64_t t);

// Draws are the same on every platform for the same seed.
class Random {
public:
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // A whole number in [lo, hi]; lo above hi is a programming error (ScriptError).
    std::int64_t Int(std::int64_t lo, std::int64_t hi);
    // A number in [0, 1).
    double Real();

private:
    std::mt19937_64 engine_;
};

// The one process generator; start-up seeds it with the time in seconds.
Random& Rng();

}  // namespace engine

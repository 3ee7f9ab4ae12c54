#pragma once
// The countdown a shop shows until its next restock, which comes every few hours of the local
// day. It counts its own seconds from the opening rather than reading the clock each tick.
#include <cstdint>
#include <string>

struct RestockClock {
    int hours = 0, minutes = 0, seconds = 0;

    // What is left at `date` (seconds since the epoch) when restocks come every `periodHours`.
    static RestockClock At(std::int64_t date, int periodHours);
    // One second on; past 0:00:00 it starts again at (periodHours - 1):59:59 and answers true.
    bool Tick(int periodHours);
    // "7:05:09".
    std::string Text() const;
};

#pragma once
// Adviser greeting reader (`SquireLineConfig`, functions form): a greeting for the time of day and
// the voice that speaks it, drawn anew on each call.
#include <optional>
#include <string>

#include "engine/value.h"

namespace SquireLineConfig {

struct Greeting {
    std::string voice;
    std::string line;
};

// The slot 1 to 5 of a minute of the day (0 to 1439); slot 1 runs over midnight.
int SlotOfMinute(int minuteOfDay);
// The adviser's voice and a greeting for the current slot of the server time (local time zone);
// nothing when the adviser has no row for that slot.
std::optional<Greeting> GetLineByAdviserId(const engine::Value& adviserId);

}  // namespace SquireLineConfig

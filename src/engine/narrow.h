#pragma once
// The one checked way from a 64-bit whole number to an int. Reply ids, item ids made widget tags
// and layout numbers arrive as 64-bit values; a plain cast of one past int's range keeps its low
// bits and names another id, so every narrowing goes through here and says what it does without.
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// The number when an int holds it; nothing otherwise.
constexpr std::optional<int> NarrowToInt(std::int64_t v) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace engine

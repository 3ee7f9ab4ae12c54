#include "game/ui/activity/little_game_draws.h"

#include <algorithm>
#include <string>

namespace little_game {

std::uint64_t ReversedTimeSeed(std::int64_t seconds) {
    std::string digits = std::to_string(seconds);
    std::reverse(digits.begin(), digits.end());
    digits.resize(std::min<std::size_t>(digits.size(), 6));
    std::uint64_t seed = 0;
    for (char c : digits) {
        // a time before the epoch reverses its sign to the end; the sign is no digit
        if (c >= '0' && c <= '9') seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return seed;
}

std::vector<std::int64_t> DrawDistinct(std::vector<std::int64_t> from, std::size_t count, Draws& draws) {
    std::vector<std::int64_t> drawn;
    const std::size_t n = from.size();
    count = std::min(count, n);
    drawn.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
        const std::size_t last = n - i + 1;
        // a generator handed in from outside is held to the range all the same
        const auto r = static_cast<std::size_t>(std::clamp<std::int64_t>(draws.Int(1, static_cast<std::int64_t>(last)), 1,
                                                                         static_cast<std::int64_t>(last)));
        drawn.push_back(from[r - 1]);
        from[r - 1] = from[last - 1];
    }
    return drawn;
}

}  // namespace little_game

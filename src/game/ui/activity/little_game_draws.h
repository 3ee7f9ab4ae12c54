#pragma once
// The random draws of the two daily mini-games. Both seed the generator from the clock in the same
// odd way (the time's decimal digits reversed, the first six read as a number) and draw without
// repetition by a partial shuffle. The generator is a seam so a test can pin or record the draws;
// by default it is the engine's generator.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"

namespace little_game {

class Draws {
public:
    virtual ~Draws() = default;
    virtual void Seed(std::uint64_t seed) = 0;
    // A whole number in [lo, hi].
    virtual std::int64_t Int(std::int64_t lo, std::int64_t hi) = 0;
};

class EngineDraws : public Draws {
public:
    void Seed(std::uint64_t seed) override { random_.Seed(seed); }
    std::int64_t Int(std::int64_t lo, std::int64_t hi) override { return random_.Int(lo, hi); }

private:
    engine::Random random_;
};

// 1767225600 -> "0065227671" -> "006522" -> 6522.
std::uint64_t ReversedTimeSeed(std::int64_t seconds);

// Draws `count` distinct elements of `from` (all of them when it holds fewer): for i = 1 to count,
// with N elements, pick r in 1..N-i+1, take element r and move element N-i+1 into its place.
std::vector<std::int64_t> DrawDistinct(std::vector<std::int64_t> from, std::size_t count, Draws& draws);

}  // namespace little_game

/*
 * Runs the shared io context in short turns until a condition holds or a deadline passes; the
 * condition is tested first, so one that already holds succeeds even with a bound of 0.
 */
#include "support/net_pump.h"

#include <chrono>

#include "native/io_loop.h"

namespace testsupport {

namespace {

void Turn() {
    auto& io = native::IoContext();
    // The timed wait is entered only when the poll returns 0.
    if (native::PollIo() == 0) {
        io.run_one_for(std::chrono::milliseconds(1));
        if (io.stopped()) io.restart();
    }
}

}  // namespace

bool PumpUntil(const std::function<bool()>& condition, int maxMillis) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMillis);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Turn();
    }
    return true;
}

void PumpFor(int millis) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < deadline) Turn();
}

}  // namespace testsupport

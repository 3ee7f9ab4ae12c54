#pragma once
// Bounded network waits for tests: the shared Asio context is run until a condition holds or
// the wall-clock bound runs out. Nothing sleeps; each turn waits for socket activity at most 1 ms.
#include <functional>
#include <string>

namespace testsupport {

bool PumpUntil(const std::function<bool()>& condition, int maxMillis = 3000);
// Runs the context for a short while (lets in-flight bytes arrive) without a condition.
void PumpFor(int millis);

}  // namespace testsupport

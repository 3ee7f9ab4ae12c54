/*
 * Logs a start-up step, then passes it to the single observer if one is set.
 */
#include "game/common/startup_trace.h"

#include <utility>

#include "engine/log.h"

namespace {

StartupObserver& Observer() {
    // Made on first use, so it is ready however early a step is traced.
    static StartupObserver observer;
    return observer;
}

}  // namespace

StartupObserver SetStartupObserver(StartupObserver observer) { return std::exchange(Observer(), std::move(observer)); }

void TraceStartup(std::string_view step) {
    engine::LogDebug("start-up {}", step);
    if (Observer()) Observer()(step);
}

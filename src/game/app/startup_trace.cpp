/*
 * Keeps the trace in one function-local list, created on first use, in call order.
 */
#include "game/app/startup_trace.h"

#include "engine/log.h"

std::vector<std::string>& StartupTrace() {
    static std::vector<std::string> steps;
    return steps;
}

void TraceStartup(std::string_view step) {
    engine::LogDebug("start-up {}", step);
    StartupTrace().emplace_back(step);
}

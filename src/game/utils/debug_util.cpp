/*
 * The two assertion overloads decide whether their argument counts as failed; a local reporter
 * then checks for a release build, captures the stack and logs, and control returns to the caller.
 */
#include "game/utils/debug_util.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "engine/log.h"
#include "game/common/global_cfg.h"

Debug* gDebug = nullptr;

namespace {

void Fail(std::string_view message) {
    if (gIsRelease) return;
    engine::LogWarn("[debug] assert > {}\n{}", message.empty() ? std::string_view(" ") : message,
                    Debug::StackTrace());
}

}  // namespace

void Debug::AssertStack(bool value, std::string_view message) {
    if (!value) Fail(message);
}

void Debug::AssertStack(const engine::Value& value, std::string_view message) {
    // The type test comes first so that get<bool> runs on booleans only.
    if (value.is_null() || (value.is_boolean() && !value.get<bool>())) Fail(message);
}

std::string Debug::StackTrace() {
    constexpr int kMaxFrames = 48;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // backtrace_symbols returns one allocated block, so a single free releases it; when it yields
    // null, frames print as "?".
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
    std::string trace;
    // frame 0 is this function
    for (int i = 1; i < count; ++i) {
        trace.append("  ").append(names ? names.get()[i] : "?").append("\n");
    }
    return trace;
}

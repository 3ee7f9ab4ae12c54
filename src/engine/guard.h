#pragma once
// The one callback guard. Every entry from the engine into game code (scheduler entry, action
// callback, touch, network notice, app notice) runs through it: an exception is logged with the
// entry's name and message, that handler is abandoned, and the frame goes on.
#include <exception>
#include <string_view>
#include <utility>

#include "engine/log.h"

namespace engine {

template <typename F>
bool Guarded(std::string_view where, F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        LogError("error in {}: {}", where, e.what());
    } catch (...) {
        LogError("error in {}: unknown exception", where);
    }
    return false;
}

}  // namespace engine

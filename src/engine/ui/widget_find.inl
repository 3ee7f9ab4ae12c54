#pragma once
#include <string>

#include "engine/script_error.h"

namespace engine {

template <typename T>
T* FindWidget(const Widget& root, std::string_view path, std::string_view where) {
    auto* w = dynamic_cast<T*>(root.FindByPath(path));
    if (!w) {
        throw ScriptError(std::string(where) + ": no widget '" + std::string(path) +
                          "' of the expected type");
    }
    return w;
}

}  // namespace engine

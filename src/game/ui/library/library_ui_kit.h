#pragma once
// Small helpers the data room's pages share: a handler for a finished tap, and a typed look-up
// that names the layout file when the widget is missing.
#include <functional>
#include <string>
#include <utility>

#include "engine/ui/widget.h"

namespace library_ui {

template <typename T>
T* In(engine::Widget& parent, const std::string& name, const char* file) {
    return engine::FindWidget<T>(parent, name, file);
}

}  // namespace library_ui

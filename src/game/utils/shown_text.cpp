/*
 * Formats values for display, returning strings early because dump would quote them.
 */
#include "game/utils/shown_text.h"

#include <fmt/format.h>

std::string ShownText(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

std::string NumberText(double value) { return fmt::format("{:.14g}", value); }

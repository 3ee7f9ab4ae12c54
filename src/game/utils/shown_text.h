#pragma once
// A server or table value as a label shows it.
#include <string>

#include "engine/value.h"

// Texts as they stand, null as nothing, anything else (numbers, flags) as its JSON text.
std::string ShownText(const engine::Value& v);

// A number as the general format writes it: at most 14 significant digits, no trailing zeros.
std::string NumberText(double value);

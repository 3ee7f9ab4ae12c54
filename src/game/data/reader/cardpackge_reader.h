#pragma once
// Summon gate reader (`CardPackge`, published as `gCardpackge`, functions form): the four gates'
// descriptions and example cards by gate number.
#include "engine/value.h"

namespace CardPackge {

// The gate row, or nullptr after a debug assertion. A key that is not a number raises.
const engine::Value* Get(const engine::Value& nId);

}  // namespace CardPackge

namespace gCardpackge = CardPackge;

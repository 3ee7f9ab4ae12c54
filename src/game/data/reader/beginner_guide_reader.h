#pragma once
// Beginner-guide reader (`BeginnerGuideReader`, functions form): the guide's steps by step id. A
// step without a row is a programming error and raises.
#include "engine/value.h"
#include "game/data/reader/table.h"

namespace BeginnerGuideReader {

// The step row; the id may be a number or a text of digits.
const engine::Value& Get(const engine::Value& id);
const table::Table& GetConfigData();

}  // namespace BeginnerGuideReader

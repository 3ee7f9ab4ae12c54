#pragma once
// Card table reader (`CardReader`, functions form): the hero cards' names, kinds, rarity, values
// and texts by card id. Rows are the table's own, shared and read-only.
#include <array>

#include "engine/value.h"
#include "game/data/reader/table.h"

namespace CardReader {

// The card row, or nullptr after a debug assertion. A key that is not a number raises.
const engine::Value* Get(const engine::Value& nCardId);
// Rows with `cardType` 1.
int GetCardCount();
// Iron, silver, gold and special counts as the card collection shows them.
std::array<int, 4> GetCardCountOfTypeAndRarity();
const table::Table& GetCardConfig();

}  // namespace CardReader

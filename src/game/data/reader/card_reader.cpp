/*
 * Reads card_config and counts its cards for the collection. Get raises on an id that is not a
 * number before it looks anything up, and the two counting functions walk the whole table at each
 * call.
 */
#include "game/data/reader/card_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace CardReader {

namespace {
constexpr int kHeroCard = 1;
// The collection's categories by rarity (iron, silver, gold) and the special cards after them.
constexpr int kSpecialSlot = 3;
}  // namespace

const table::Table& GetCardConfig() { return table::ReaderTable("card_config"); }

const engine::Value* Get(const engine::Value& nCardId) {
    table::RequireNumberKey(nCardId);
    const engine::Value* row = table::LookupDirect(GetCardConfig(), nCardId);
    if (row) return row;
    return table::AssertFound(nullptr, fmt::format("cardinfo is nil, cardid = {}", table::MessageKey(nCardId)));
}

// Counts hero cards of any rarity, including the ids ending in 4 that GetCardCountOfTypeAndRarity
// leaves out.
int GetCardCount() {
    int count = 0;
    for (const auto& [id, row] : GetCardConfig().GetRows())
        if (engine::GetInt(row, "cardType", 0) == kHeroCard) ++count;
    return count;
}

std::array<int, 4> GetCardCountOfTypeAndRarity() {
    std::array<int, 4> counts{};
    for (const auto& [id, row] : GetCardConfig().GetRows()) {
        std::int64_t type = engine::GetInt(row, "cardType", 0);
        if (type == kHeroCard) {
            if (id % 10 == 4) continue;  // new-player cards count as their hero's stage, not apart
            std::int64_t rarity = engine::GetInt(row, "rarity", 0);
            if (rarity >= 1 && rarity <= 3) ++counts[static_cast<std::size_t>(rarity - 1)];
        } else if (type >= 2 && type <= 4) {
            // Types 2 to 4 share this slot whatever their rarity; a hero card with a rarity
            // outside 1 to 3 is counted nowhere.
            ++counts[kSpecialSlot];
        }
    }
    return counts;
}

}  // namespace CardReader

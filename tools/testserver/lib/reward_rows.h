#pragma once
// The rewards that design rows name in columns or in words rather than as reward triples
// {category, id, count}, turned into triples the claims grant (GrantRewards):
// - a plate slot (zhuanPan_config, VIPzhuanPan_config): gold or diamonds when `coin` is set, the
//   soul stone of kind `piece`, the card `cardId`, or else the item `itemId`, `num` of it; the slot
//   a turn wins is drawn by the rows' `rate` weights;
// - a pack of the item table: the "name*count" entries its description lists after "获得：" (the
//   guild's day chests name the ids beside the same words in their sign-in rows), or, for a row
//   that gives one item at random, one of the bag's consumables that are no pack, each as likely;
// - an item id of a row that lists rewards as items: 101 and 102 the currencies, 103 to 105 the
//   soul stones, 106 experience, a card's or a piece of equipment's design id that card or piece.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"

namespace testserver {

// A number in [0, 1) that picks among weighted rows.
using Roll = std::function<double()>;

// The slot of the plate table (its rows in any order, keyed by `id`) that `roll` (in [0, 1))
// picks, each slot as likely as its `rate` is of the whole: the slots are laid out in slot order;
// 0 for a table of no weight.
std::int64_t PlateSlotAt(const engine::Value& rows, double roll);
// The row of the slot; null when the table has none.
const engine::Value* PlateRow(const engine::Value& rows, std::int64_t slot);
// What the slot's row grants, as one triple.
engine::Value PlateSlotReward(const engine::Value& row);

// The triple of `count` of the item id, by what the id is (see above).
engine::Value ItemIdTriple(DesignTables& tables, std::int64_t id, std::int64_t count);

// The reward triples `count` of the pack grant, one per kind in the order the row names them
// (a random pack draws each of its items alone); nullopt for an item that is no pack.
std::optional<engine::Value> PackContents(DesignTables& tables, std::int64_t itemId, std::int64_t count, const Roll& roll);

// The guild merit ("公会功勋130点") a guild sign-in row's description names; 0 when none.
std::int64_t NamedGuildMerit(const engine::Value& row);

}  // namespace testserver

/*
 * Finds a `summon_config` row by number: the key check runs before the lookup, and the message is
 * formatted only on a miss.
 */
#include "game/data/reader/cardpackge_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace CardPackge {

const engine::Value* Get(const engine::Value& nId) {
    table::RequireNumberKey(nId);
    const engine::Value* row = table::LookupDirect(table::ReaderTable("summon_config"), nId);
    if (row) return row;
    return table::AssertFound(nullptr, fmt::format("cardinfo is nil, cardid = {}", table::MessageKey(nId)));
}

}  // namespace CardPackge

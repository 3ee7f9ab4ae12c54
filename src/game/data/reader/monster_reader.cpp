/*
 * Returns a monster's row by reference, so callers need no null test: the unconverted key either
 * finds a row or raises.
 */
#include "game/data/reader/monster_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace MonsterReader {

const engine::Value& Get(const engine::Value& nMonsterId) {
    const engine::Value* row = table::LookupDirect(table::ReaderTable("monster_config"), nMonsterId);
    if (row) return *row;
    table::Raise(fmt::format("Monster Config Not Exist, ID = {}", table::MessageKey(nMonsterId)));
}

}  // namespace MonsterReader

/*
 * Returns a monster's resource row by reference after converting the key, so "12" finds row 12 and
 * a miss raises.
 */
#include "game/data/reader/monster_res_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace MonsterResReader {

const engine::Value& Get(const engine::Value& nMonsterId) {
    const engine::Value* row = table::LookupConverted(table::ReaderTable("monsterRes_config"), nMonsterId);
    if (row) return *row;
    table::Raise(fmt::format("monster resource id = {}, don`t exist !", table::MessageKey(nMonsterId)));
}

}  // namespace MonsterResReader

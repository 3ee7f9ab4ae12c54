/*
 * Converts the level to a key before the lookup, so "12" finds row 12.
 */
#include "game/data/reader/player_info_reader.h"

#include "game/data/reader/reader_support.h"

namespace PlayerInfoReader {

const engine::Value* Get(const engine::Value& level) {
    return table::LookupConverted(table::ReaderTable("playerInfo_config"), level);
}

}  // namespace PlayerInfoReader

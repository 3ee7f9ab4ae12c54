/*
 * Selects guild sign-in rewards by kind, leaving the walk over the rows to RowsOfKind, which the
 * guild skill reader defines.
 */
#include "game/data/reader/union_sign_reader.h"

#include "game/data/reader/reader_support.h"
#include "game/data/reader/union_skill_reader.h"

namespace UnionSignReader {

std::vector<const engine::Value*> GetTabById(const engine::Value& kind) {
    return table::RowsOfKind(table::ReaderTable("guild_Login_Reward"), "reward_Type", kind);
}

}  // namespace UnionSignReader

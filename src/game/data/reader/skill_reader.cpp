/*
 * Looks up a skill row by converted key and returns it by value, so changes to the result never
 * reach the shared table. A miss does not return.
 */
#include "game/data/reader/skill_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace SkillReader {

engine::Value Get(const engine::Value& nSkillId) {
    const engine::Value* row = table::LookupConverted(table::ReaderTable("skill_config"), nSkillId);
    if (row) return *row;  // a value copy is deep, nested lists included
    table::seams::AssertStack("");
    // Raise is declared noreturn, so no return has to follow.
    table::Raise(fmt::format("[SkillReader.Get] error, skillid {} is not exist!", table::MessageKey(nSkillId)));
}

}  // namespace SkillReader

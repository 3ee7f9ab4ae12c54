/*
 * Selects guild skill rows by kind and defines the key walk that the sign-in reader also uses.
 */
#include "game/data/reader/union_skill_reader.h"

#include "game/data/reader/reader_support.h"

namespace UnionSkillReader {

std::vector<const engine::Value*> GetTabById(const engine::Value& kind) {
    return table::RowsOfKind(table::ReaderTable("guild_skill"), "skillType", kind);
}

}  // namespace UnionSkillReader

namespace table {

std::vector<const engine::Value*> RowsOfKind(const Table& t, std::string_view column, const engine::Value& kind) {
    std::vector<const engine::Value*> out;
    for (std::int64_t key = 1;; ++key) {
        const engine::Value* row = t.Find(key);
        // The first gap ends the walk: with keys 1, 2, 3 and 5, row 5 is not reached.
        if (!row) break;
        if (ColumnEquals(*row, column, kind)) out.push_back(row);
    }
    return out;
}

}  // namespace table

/*
 * Walks the help rows by id from 1 and stops at the first missing id, so a row behind a gap is not
 * reached.
 */
#include "game/data/reader/helptext_reader.h"

#include "game/data/reader/reader_support.h"

namespace HelpText_config {

std::optional<std::string> getText(const engine::Value& uid) {
    const table::Table& t = table::ReaderTable("help_text");
    for (std::int64_t id = 1;; ++id) {
        const engine::Value* row = t.Find(id);
        if (!row) return std::nullopt;
        if (table::ColumnEquals(*row, "uid", uid)) return engine::GetString(*row, "talk");
    }
}

}  // namespace HelpText_config

/*
 * Looks up huodong_link rows by id, passing each result through AssertFound with a message that
 * names the id, and reports the table's size.
 */
#include "game/data/reader/active_link_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace ActiveLinkReader {

const engine::Value* Get(const engine::Value& id) {
    return table::AssertFound(
        table::LookupDirect(table::ReaderTable("huodong_link"), id),
        fmt::format("ActiveLinkReader[Get] args error:arg id = {} not Found", table::MessageKey(id)));
}

std::size_t GetCount() { return table::ReaderTable("huodong_link").Size(); }

}  // namespace ActiveLinkReader

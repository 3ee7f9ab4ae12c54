/*
 * Serves the rows of beginner_guide_config by step id; Get returns a reference, so a missing row
 * has to raise, as there is no null to return.
 */
#include "game/data/reader/beginner_guide_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace BeginnerGuideReader {

const table::Table& GetConfigData() { return table::ReaderTable("beginner_guide_config"); }

const engine::Value& Get(const engine::Value& id) {
    const engine::Value* row = table::LookupConverted(GetConfigData(), id);
    if (row) return *row;
    table::Raise(fmt::format("get BeginnerGuide config id = {} not exist! ", table::MessageKey(id)));
}

}  // namespace BeginnerGuideReader

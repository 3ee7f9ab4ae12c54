/*
 * Fetches a battle model's row by the unconverted key; a miss is reported with the id in the
 * message and gives null.
 */
#include "game/data/reader/model_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace ModelConfigReader {

const engine::Value* Get(const engine::Value& nModelId) {
    const engine::Value* row = table::LookupDirect(table::ReaderTable("model_config"), nModelId);
    if (row) return row;
    return table::AssertFound(nullptr, fmt::format("nModelId is nil, nModelId = {}", table::MessageKey(nModelId)));
}

}  // namespace ModelConfigReader

/*
 * Fetches floor rows from `climb_tower` by direct key and turns a failed lookup into a raised
 * error whose text carries the requested id.
 */
#include "game/data/reader/tower_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace TrainTowerReader {

const engine::Value& Get(const engine::Value& nTowerId) {
    return table::RaiseIfMissing(table::LookupDirect(GetAllData(), nTowerId),
                                 fmt::format("{} tower id is not exist!", table::MessageKey(nTowerId)));
}

const table::Table& GetAllData() { return table::ReaderTable("climb_tower"); }

}  // namespace TrainTowerReader

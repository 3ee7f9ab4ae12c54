#pragma once
// The trial-tower reader (module `data/reader/tower_reader`, published as `TrainTowerReader`) over
// `climb_tower`: one row per floor, keyed 100 + floor number.
#include "engine/value.h"
#include "game/data/reader/table.h"

namespace TrainTowerReader {

// The floor row; a floor without a row raises "<id> tower id is not exist!".
const engine::Value& Get(const engine::Value& nTowerId);
// The whole table (shared: callers copy rows into their own lists before sorting).
const table::Table& GetAllData();

}  // namespace TrainTowerReader

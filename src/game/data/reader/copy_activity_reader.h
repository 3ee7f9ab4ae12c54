#pragma once
// The activity-dungeon reader `gCopyActivity` over `fuben_tansuo`: the exploration dungeons and the
// daily boss dungeon, looked up by id. One instance per registry.
#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/value.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table.h"

class CopyActivityReader {
public:
    explicit CopyActivityReader(const table::Table& table) : config(&table) {}

    // The row for the key as given, reported when missing.
    const engine::Value* Get(const engine::Value& copyId) const;
    // Keys of the dungeons open at `time` (seconds since the epoch, local weekday and time of day):
    // the weekday is in `openTimeZone` (0 every day) and begin <= time of day <= end.
    std::vector<std::int64_t> GetCurrentOpenActivity(std::time_t time) const;

    const table::Table* config;
};

extern CopyActivityReader* gCopyActivity;

namespace table {
ReaderHandle PublishCopyActivity(ConfigReader& registry);
}  // namespace table

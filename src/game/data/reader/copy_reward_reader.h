#pragma once
// The stage-reward reader `gCopyRewardReader` over `fuben_reward`: what a main-story stage, a
// finished chapter and an exploration dungeon give. One instance per registry.
#include <vector>

#include "engine/value.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table.h"

class CopyRewardReader {
public:
    explicit CopyRewardReader(const table::Table& table) : copyRewardConfig(&table) {}

    // The row for the key as given (a numeric text finds nothing), reported when missing.
    const engine::Value* Get(const engine::Value& copyId) const;

    const table::Table* copyRewardConfig;
};

extern CopyRewardReader* gCopyRewardReader;

namespace table {
ReaderHandle PublishCopyReward(ConfigReader& registry);

// A reward column holds one entry written flat ({1, 100}), a list of entries or the empty list;
// the list's first element tells which. Gives the entries in order.
std::vector<const engine::Value*> RewardEntries(const engine::Value& column);
}  // namespace table

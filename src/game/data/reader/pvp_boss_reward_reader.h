#pragma once
// The boss and arena reward reader `gPvpBossReward` (instance `gPvpBossRewardReader`) over
// `pvpBoss_reward`. Reward types are 10 x category + tab: categories 1 daily boss, 2 world boss,
// 3 arena, 4 ranked fight; tabs 1 score, 2 rank, 3 damage. One instance per registry.
#include <vector>

#include "engine/value.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/table.h"

class PvpBossRewardReader {
public:
    explicit PvpBossRewardReader(const table::Table& table) : configs(&table) {}

    // The row of the id (converted to a number first), reported when missing.
    const engine::Value* Get(const engine::Value& id) const;
    // The rows of that reward type, ordered by id; empty when there are none.
    std::vector<const engine::Value*> GetByRewardType(const engine::Value& t) const;

    const table::Table* configs;
};

extern PvpBossRewardReader* gPvpBossRewardReader;
// The registry's name for the same instance.
inline PvpBossRewardReader*& gPvpBossReward = gPvpBossRewardReader;

namespace table {
ReaderHandle PublishPvpBossReward(ConfigReader& registry);
}  // namespace table

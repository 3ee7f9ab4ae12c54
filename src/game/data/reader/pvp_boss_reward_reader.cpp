/*
 * Serves reward rows by id or by reward type from the table given at construction, through one
 * published instance. An unknown id is reported, while a type without rows just gives an empty
 * list.
 */
#include "game/data/reader/pvp_boss_reward_reader.h"

#include <memory>
#include <string>

#include "game/data/reader/reader_support.h"

PvpBossRewardReader* gPvpBossRewardReader = nullptr;

const engine::Value* PvpBossRewardReader::Get(const engine::Value& id) const {
    // the id is shown unchanged here, not as a number
    std::string shown = id.is_null() ? "nil" : table::AsText(id).value_or(std::string(table::KindName(id)));
    return table::AssertFound(table::LookupConverted(*configs, id),
                              "conf is nil in[PvpBossRewardReader:Get] function, id = " + shown);
}

// Filters the whole table on each call; type 21, for example, selects the world boss score rows.
std::vector<const engine::Value*> PvpBossRewardReader::GetByRewardType(const engine::Value& t) const {
    return table::Filter(*configs, [&](const engine::Value& row) { return table::ColumnEquals(row, "rewardType", t); });
}

namespace table {

ReaderHandle PublishPvpBossReward(ConfigReader& registry) {
    return Publish(gPvpBossRewardReader, std::make_unique<PvpBossRewardReader>(registry.GetTable("pvpBoss_reward")));
}

}  // namespace table

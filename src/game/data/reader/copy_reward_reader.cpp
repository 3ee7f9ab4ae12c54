/*
 * Looks dungeon rewards up by id, reporting misses, and turns a reward column into a uniform list
 * of entries.
 */
#include "game/data/reader/copy_reward_reader.h"

#include <memory>

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

CopyRewardReader* gCopyRewardReader = nullptr;

const engine::Value* CopyRewardReader::Get(const engine::Value& copyId) const {
    return table::AssertFound(
        table::LookupDirect(*copyRewardConfig, copyId),
        fmt::format("config is nil in [CopyRewardReader:Get] function, copyId = {}", table::MessageKey(copyId)));
}

namespace table {

ReaderHandle PublishCopyReward(ConfigReader& registry) {
    return Publish(gCopyRewardReader, std::make_unique<CopyRewardReader>(registry.GetTable("fuben_reward")));
}

// A column may hold one entry or a list of them, and its first element decides: [1, 5] yields one
// pointer to the column itself, [[1, 5], [2, 3]] yields two. The pointers refer into `column`,
// which must outlive the result.
std::vector<const engine::Value*> RewardEntries(const engine::Value& column) {
    std::vector<const engine::Value*> out;
    if (!column.is_array() || column.empty()) return out;
    if (!column.front().is_array()) {
        out.push_back(&column);
        return out;
    }
    for (const engine::Value& entry : column) out.push_back(&entry);
    return out;
}

}  // namespace table

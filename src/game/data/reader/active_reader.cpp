/*
 * Reads the two daily-activity tables through one shared lookup and one shared length count, and
 * works out where a reward tier's claim flag sits in the player's activity list.
 */
#include "game/data/reader/active_reader.h"

#include <string_view>

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace ActiveDailyConfig {

namespace {

const engine::Value* Lookup(std::string_view module, std::string_view op, const engine::Value& id) {
    table::RequireNumberKey(id);
    return table::AssertFound(table::LookupDirect(table::ReaderTable(module), id),
                              fmt::format("ActiveDailyConfig[{}] args error:arg id = {} not Found", op,
                                          table::MessageKey(id)));
}

// Counts up from key 1 and stops at the first gap: keys 1, 2, 3 and 5 give 3.
std::size_t Length(std::string_view module) {
    const table::Table& t = table::ReaderTable(module);
    std::size_t n = 0;
    while (t.Find(static_cast<std::int64_t>(n) + 1)) ++n;
    return n;
}

}  // namespace

const engine::Value* GetCount(const engine::Value& taskId) { return Lookup("activity_config", "GetCount", taskId); }

const engine::Value* GetReward(const engine::Value& rewardId) {
    return Lookup("activity_reward", "GetReward", rewardId);
}

std::size_t GetCountNumber() { return Length("activity_config"); }

std::size_t GetRewardCount() { return Length("activity_reward"); }

// With 4 tasks and 3 tiers, a list of 8 has tier 1 at position 6. A list of 7 puts tier 1 at
// position 5, still progress, so it reads 0.
std::int64_t ClaimFlag(const std::vector<std::int64_t>& list, std::size_t tier, std::size_t tiers, std::size_t tasks) {
    if (tier < 1 || tier > tiers || list.size() + tier <= tiers) return 0;
    const std::size_t pos = list.size() + tier - tiers;  // 1-based
    return pos > 1 + tasks ? list[pos - 1] : 0;
}

}  // namespace ActiveDailyConfig

#pragma once
// The task reward reader `RewardConfigReader`: turns the reward entries of the task table
// ({type, count} or {type, count, id}) into names, item ids and icons. Its reward-type table is
// part of the reader, not a table module.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/value.h"

namespace RewardConfigReader {

// Each refuses a type that is missing or outside 1 to 8 ("参数不合法 rewardType illegal" and a
// stack trace in the log) and gives nothing then.
std::optional<std::string> GetName(const engine::Value& type);
// The item id of the kind (101 gold ... 106 experience), 0 for items and cards.
std::optional<std::int64_t> GetTipsType(const engine::Value& type);

}  // namespace RewardConfigReader

#pragma once
// The activity-point tables of the daily events: the daily tasks (`activity_config`) and the point
// thresholds with their rewards (`activity_reward`).
#include <cstddef>

#include "engine/value.h"

namespace ActiveDailyConfig {

// A task id or reward id that is not a number raises "[] parameter error! expect number
// parameter"; an id without a row is reported through the debug assertion and gives nothing.
const engine::Value* GetCount(const engine::Value& taskId);
const engine::Value* GetReward(const engine::Value& rewardId);
// The table lengths: rows keyed 1 to n without a gap.
std::size_t GetCountNumber();
std::size_t GetRewardCount();

}  // namespace ActiveDailyConfig

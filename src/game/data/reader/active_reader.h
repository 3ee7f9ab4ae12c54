#pragma once
// The activity-point tables of the daily events: the daily tasks (`activity_config`) and the point
// thresholds with their rewards (`activity_reward`).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/value.h"

namespace ActiveDailyConfig {

// A task id or reward id that is not a number raises "[] parameter error! expect number
// parameter"; an id without a row is reported through the debug assertion and gives nothing.
const engine::Value* GetCount(const engine::Value& taskId);
const engine::Value* GetReward(const engine::Value& rewardId);
// The table lengths: rows keyed 1 to n without a gap.
std::size_t GetCountNumber();
std::size_t GetRewardCount();

// The claim flag of reward tier `tier` (1 to `tiers`) in the player's activity list: the points,
// then one progress entry per task (`tasks` of them), then the tiers' flags, counted from the
// end. A list too short to hold a tier's flag past the points and the progress leaves that tier
// without one, which reads as not claimed (0): the activity page and its red point both ask here.
std::int64_t ClaimFlag(const std::vector<std::int64_t>& list, std::size_t tier, std::size_t tiers, std::size_t tasks);

}  // namespace ActiveDailyConfig

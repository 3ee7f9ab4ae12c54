#pragma once
// Guild sign-in rewards (`guild_Login_Reward`): kind 4 the daily reward of each guild level, kind 5
// the chests for cumulative sign-in days.
#include <vector>

#include "engine/value.h"

namespace UnionSignReader {

// The rows of that `reward_Type`, sorted by `ID`; empty for a kind without rows.
std::vector<const engine::Value*> GetTabById(const engine::Value& kind);

}  // namespace UnionSignReader

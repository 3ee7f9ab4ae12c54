#pragma once
// The fourteen-day login cycle (`loginReward_config`), published as `loginReward`.
#include "engine/value.h"

namespace LoginReward {

// The row of the key as given; nothing, without a report, when missing.
const engine::Value* Get(const engine::Value& day);

}  // namespace LoginReward

namespace loginReward = LoginReward;

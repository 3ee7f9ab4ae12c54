#pragma once
// The achievement reader over `achievement_config`: the step of an achievement type whose target
// the server sent, for the data room's achievement lines.
#include "engine/value.h"

namespace AchievementReader {

// The row of `type` whose target (`rewardCond`, or its second element when it is a list) equals
// `target`; a target of 0 (every step claimed) gives the type's last step. When no row matches,
// the one-button message box names the type and a row of that type (nothing when the type has
// none) is returned so that the line can still be filled.
const engine::Value* Get(const engine::Value& target, const engine::Value& type);
// The row whose key is one less than the row Get finds; nothing when Get finds no match.
const engine::Value* GetBefore(const engine::Value& target, const engine::Value& type);

}  // namespace AchievementReader

#pragma once
// The player-level table (`playerInfo_config`): experience per level and the limits that grow
// with the level.
#include "engine/value.h"

namespace PlayerInfoReader {

// The row of the level (a numeric text is converted); nothing, without a report, when missing.
const engine::Value* Get(const engine::Value& level);

}  // namespace PlayerInfoReader

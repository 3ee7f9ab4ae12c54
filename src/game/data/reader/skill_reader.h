#pragma once
// Skill table reader (`SkillReader`, functions form). Unlike every other reader it hands out a
// private deep copy of the row on each lookup: battle playback may change its copy.
#include "engine/value.h"

namespace SkillReader {

// A copy of the skill row (numeric texts are converted); a missing row is asserted, then raises.
engine::Value Get(const engine::Value& nSkillId);

}  // namespace SkillReader

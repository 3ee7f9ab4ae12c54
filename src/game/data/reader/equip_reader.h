#pragma once
// The equipment reader over `equipment_config` (pieces), `equipmentExp_config` (experience curve
// and costs by rarity and quality) and `equip_advance_config` (base attack and defence by quality).
#include <cstdint>

#include "engine/value.h"

namespace EquipReader {

// The piece's row (a numeric text is converted); a call without an id reports "equip resource is
// nil"; an id without a row gives nothing silently.
const engine::Value* Get(const engine::Value& equipId);
// The experience row of that quality and rarity (quality first); a pair without a row logs an
// empty line with a stack trace in a debug build and gives nothing.
const engine::Value* GetEquipExp(const engine::Value& quality, const engine::Value& rarity);
// floor(attackBase[quality] x attackFactor) of the piece, in double precision; likewise defence.
// A piece without an advancement row or a quality outside 1 to 6 raises.
std::int64_t GetEquipAdvanceAttack(const engine::Value& equipId, const engine::Value& quality);
std::int64_t GetEquipAdvanceDefence(const engine::Value& equipId, const engine::Value& quality);

}  // namespace EquipReader

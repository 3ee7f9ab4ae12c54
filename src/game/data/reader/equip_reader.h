#pragma once
// The equipment reader over `equipment_config` (pieces), `equipmentExp_config` (experience curve
// and costs by rarity and quality) and `equip_advance_config` (base attack and defence by quality).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/value.h"
#include "game/data/reader/picture_spec.h"

namespace EquipReader {

// The piece's row (a numeric text is converted); a call without an id reports "equip resource is
// nil"; an id without a row gives nothing silently.
const engine::Value* Get(const engine::Value& equipId);
// The piece's middle picture (`midFrameRect` of its large photo) inside the frame of its rarity, a
// missing rarity drawn as iron; the level is accepted and ignored. Nothing for a piece without a
// row or a rarity without frame art.
std::optional<table::PictureSpec> GetMiddleEquip(const engine::Value& equipId, const engine::Value& level = nullptr);
std::optional<table::PictureSpec> GetMiddleEquipNoFrame(const engine::Value& equipId);
// equipment folder + "/small_photo/" (for "smallImageId", else "/large_photo/") + the column's
// file + ".png"; nothing for a piece without a row or without that column.
std::optional<std::string> GetEquipPath(const engine::Value& equipId, std::string_view imageKey);
// The experience row of that quality and rarity (quality first); a pair without a row logs an
// empty line with a stack trace in a debug build and gives nothing.
const engine::Value* GetEquipExp(const engine::Value& quality, const engine::Value& rarity);
// floor(attackBase[quality] x attackFactor) of the piece, in double precision; likewise defence.
// A piece without an advancement row or a quality outside 1 to 6 raises.
std::int64_t GetEquipAdvanceAttack(const engine::Value& equipId, const engine::Value& quality);
std::int64_t GetEquipAdvanceDefence(const engine::Value& equipId, const engine::Value& quality);

}  // namespace EquipReader

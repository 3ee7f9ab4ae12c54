#pragma once
// The two prize wheels of the daily events: the lucky plate (`zhuanPan_config`) and the VIP plate
// (`VIPzhuanPan_config`), eight slots each, keyed by slot.
#include <optional>
#include <string>

#include "engine/value.h"
#include "game/data/reader/table.h"

namespace LuckyPlateReader {

// The slot's row; a slot without a row is reported through the debug assertion and gives nothing.
const engine::Value* Get(const engine::Value& slot);
const engine::Value* GetFromVip(const engine::Value& slot);
// The whole tables, so that a page lays out all eight slots at once.
const table::Table& GetConfig();
const table::Table& GetVipPlateConfig();
// The icon path of a slot's prize from the first of `itemId`, `cardId`, `coin` and `piece` that is
// not 0; nothing when all are 0.
std::optional<std::string> GetRewardPath(const engine::Value& row);

}  // namespace LuckyPlateReader

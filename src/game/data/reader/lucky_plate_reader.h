#pragma once
// The two prize wheels of the daily events: the lucky plate (`zhuanPan_config`) and the VIP plate
// (`VIPzhuanPan_config`), eight slots each, keyed by slot.
#include "engine/value.h"
#include "game/data/reader/table.h"

namespace LuckyPlateReader {

// The slot's row; a slot without a row is reported through the debug assertion and gives nothing.
const engine::Value* Get(const engine::Value& slot);
const engine::Value* GetFromVip(const engine::Value& slot);
// The whole tables, so that a page lays out all eight slots at once.
const table::Table& GetConfig();
const table::Table& GetVipPlateConfig();

}  // namespace LuckyPlateReader

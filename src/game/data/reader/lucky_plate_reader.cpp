#include "game/data/reader/lucky_plate_reader.h"

#include <fmt/format.h>

#include "game/data/reader/reader_support.h"

namespace LuckyPlateReader {

const engine::Value* Get(const engine::Value& slot) {
    return table::AssertFound(
        table::LookupDirect(GetConfig(), slot),
        fmt::format("LuckyPlateReader[Get] args error:arg id = {} not Found", table::MessageKey(slot)));
}

const engine::Value* GetFromVip(const engine::Value& slot) {
    return table::AssertFound(
        table::LookupDirect(GetVipPlateConfig(), slot),
        fmt::format("LuckyPlateReader[GetFromVip] args error:arg id = {} not Found", table::MessageKey(slot)));
}

const table::Table& GetConfig() { return table::ReaderTable("zhuanpan_config"); }

const table::Table& GetVipPlateConfig() { return table::ReaderTable("VIPzhuanPan_config"); }

}  // namespace LuckyPlateReader

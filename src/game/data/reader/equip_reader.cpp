#include "game/data/reader/equip_reader.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace EquipReader {

namespace {

std::int64_t AdvanceValue(const engine::Value& equipId, const engine::Value& quality, std::string_view baseColumn,
                          std::string_view factorColumn) {
    const engine::Value* row = table::LookupConverted(table::ReaderTable("equip_advance_config"), equipId);
    if (!row) table::Raise(fmt::format("equipment {} has no advancement row", table::MessageKey(equipId)));
    std::optional<std::int64_t> q = table::ConvertedKey(quality);
    const engine::Value* base = engine::Find(*row, baseColumn);
    if (!q || !base || !base->is_array() || *q < 1 || *q > static_cast<std::int64_t>(base->size()))
        table::Raise(fmt::format("equipment {} has no {} at quality {}", table::MessageKey(equipId), baseColumn,
                                 table::MessageKey(quality)));
    double b = engine::AsNumber((*base)[*q - 1]).value_or(0);
    double f = engine::GetNumber(*row, factorColumn).value_or(0);
    return static_cast<std::int64_t>(std::floor(b * f));
}

}  // namespace

const engine::Value* Get(const engine::Value& equipId) {
    if (equipId.is_null()) {
        table::seams::AssertStack("equip resource is nil");
        return nullptr;
    }
    return table::LookupConverted(table::ReaderTable("equipment_config"), equipId);
}

const engine::Value* GetEquipExp(const engine::Value& quality, const engine::Value& rarity) {
    const engine::Value* row = table::ScanColumns(table::ReaderTable("equipmentExp_config"),
                                                  {{"rarity", rarity}, {"quality", quality}});
    if (!row && !table::seams::IsRelease()) engine::LogWarn("\nstack traceback: (equip reader)");
    return row;
}

std::int64_t GetEquipAdvanceAttack(const engine::Value& equipId, const engine::Value& quality) {
    return AdvanceValue(equipId, quality, "attackBase", "attackFactor");
}

std::int64_t GetEquipAdvanceDefence(const engine::Value& equipId, const engine::Value& quality) {
    return AdvanceValue(equipId, quality, "defenceBase", "defenceFactor");
}

}  // namespace EquipReader

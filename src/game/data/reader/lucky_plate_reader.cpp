/*
 * Gives access to the two prize wheels and finds the icon for a slot's prize. Both row getters use
 * the slot as given and send a miss through AssertFound; the table getters supply them and outside
 * callers alike.
 */
#include "game/data/reader/lucky_plate_reader.h"

#include <fmt/format.h>

#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/reader_seams.h"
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

// The order of the tests decides when several columns are set: a row with both itemId and coin
// shows the item. With the first three at 0 and piece 2, the piece icon is used.
std::optional<std::string> GetRewardPath(const engine::Value& row) {
    const std::string& props = table::seams::Paths().props;
    if (const engine::Value* item = engine::Find(row, "itemId"); !table::IsNone(item))
        return fmt::format("{}/{}.png", props, table::AsText(*item).value_or(""));
    // The card's answer is final: if it has no path, coin and piece are not tried.
    if (const engine::Value* card = engine::Find(row, "cardId"); !table::IsNone(card))
        return CardResReader::GetAvatarPathByCardId(*card);
    if (!table::IsNone(engine::Find(row, "coin"))) return props + "/gold.png";
    if (const engine::Value* piece = engine::Find(row, "piece"); !table::IsNone(piece))
        return ItemPropReader::GetPieceIconPathById(*piece);
    return std::nullopt;
}

}  // namespace LuckyPlateReader

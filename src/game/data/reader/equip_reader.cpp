/*
 * Finds equipment rows and builds picture descriptions, image paths and advanced attack and
 * defence values from them. Get resolves the piece for the picture and path functions, which turn
 * its null into an empty optional; AdvanceValue reads a table of its own and raises instead. Photo
 * serves the framed and the unframed picture, so both crop the large image alike. Tables and
 * folders are asked for on each call.
 */
#include "game/data/reader/equip_reader.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/value.h"
#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace EquipReader {

namespace {

// Both names start with a slash because GetMiddleEquip appends them directly to the equipment
// folder.
struct FrameArt {
    std::string_view background;
    std::string_view frame;
};

// The frame art exists for the three rarities only.
std::optional<FrameArt> FrameOfRarity(std::int64_t rarity) {
    switch (rarity) {
        case 1: return FrameArt{"/equip_frame_bg_iron.png", "/equip_frame_iron.png"};
        case 2: return FrameArt{"/equip_frame_bg_silver.png", "/equip_frame_silver.png"};
        case 3: return FrameArt{"/equip_frame_bg_golden.png", "/equip_frame_golden.png"};
        default: return std::nullopt;
    }
}

// A column that is missing, not an array or shorter than four gives no rectangle, and Photo then
// leaves textureRect unset. An element that is not a number counts as 0.
std::optional<engine::Rect> RectOf(const engine::Value& row) {
    const engine::Value* r = engine::Find(row, "midFrameRect");
    if (!r || !r->is_array() || r->size() < 4) return std::nullopt;
    auto at = [&](std::size_t i) { return static_cast<float>(engine::AsNumber((*r)[i]).value_or(0)); };
    return engine::Rect{{at(0), at(1)}, {at(2), at(3)}};
}

table::PictureSpec Photo(const engine::Value& row) {
    table::PictureSpec photo;
    photo.file = fmt::format("{}/large_photo/{}.png", table::seams::Paths().equips,
                             engine::GetString(row, "largeImageId", ""));
    photo.textureRect = RectOf(row);
    return photo;
}

// Qualities count from 1 while the base array counts from 0. With base {10, 15}, factor 1.5 and
// quality 2 the code takes 15, gets 22.5 and returns 22.
std::int64_t AdvanceValue(const engine::Value& equipId, const engine::Value& quality, std::string_view baseColumn,
                          std::string_view factorColumn) {
    const engine::Value* row = table::LookupConverted(table::ReaderTable("equip_advance_config"), equipId);
    if (!row) table::Raise(fmt::format("equipment {} has no advancement row", table::MessageKey(equipId)));
    std::optional<std::int64_t> q = table::ConvertedKey(quality);
    const engine::Value* base = engine::Find(*row, baseColumn);
    // The tests run left to right, so q and base are dereferenced after they are known to exist.
    // The upper limit is the length of the row's own array, which keeps the index below within
    // bounds.
    if (!q || !base || !base->is_array() || *q < 1 || *q > static_cast<std::int64_t>(base->size()))
        table::Raise(fmt::format("equipment {} has no {} at quality {}", table::MessageKey(equipId), baseColumn,
                                 table::MessageKey(quality)));
    // A base or factor that is not a number counts as 0 and makes the result 0 without raising.
    double b = engine::AsNumber((*base)[*q - 1]).value_or(0);
    double f = engine::GetNumber(*row, factorColumn).value_or(0);
    return engine::TruncatedInt(std::floor(b * f)).value_or(0);
}

}  // namespace

const engine::Value* Get(const engine::Value& equipId) {
    // A null id is caught before the lookup so that it gets its own report.
    if (equipId.is_null()) {
        table::seams::AssertStack("equip resource is nil");
        return nullptr;
    }
    return table::LookupConverted(table::ReaderTable("equipment_config"), equipId);
}

std::optional<table::PictureSpec> GetMiddleEquip(const engine::Value& equipId, const engine::Value&) {
    const engine::Value* row = Get(equipId);
    if (!row) return std::nullopt;
    // a row without a rarity is drawn as iron; the shared row itself stays unchanged
    std::optional<FrameArt> art = FrameOfRarity(engine::GetInt(*row, "rarity", 1));
    if (!art) return std::nullopt;
    const std::string& equips = table::seams::Paths().equips;
    table::PictureSpec frame;
    frame.file = equips + std::string(art->frame);
    table::PictureSpec background;
    background.file = equips + std::string(art->background);
    // The background is the root node, so the photo and the frame are both placed relative to its
    // size, centred by the defaults of PictureSpec. Later children lie on top, so swapping the two
    // would hide the frame's inner edge.
    background.children = {Photo(*row), frame};  // the frame lies over the photo
    return background;
}

std::optional<table::PictureSpec> GetMiddleEquipNoFrame(const engine::Value& equipId) {
    const engine::Value* row = Get(equipId);
    if (!row) return std::nullopt;
    return Photo(*row);
}

std::optional<std::string> GetEquipPath(const engine::Value& equipId, std::string_view imageKey) {
    const engine::Value* row = Get(equipId);
    if (!row) return std::nullopt;
    std::optional<std::string> file = engine::GetString(*row, imageKey);
    if (!file) return std::nullopt;
    std::string_view folder = imageKey == "smallImageId" ? "small_photo" : "large_photo";
    return fmt::format("{}/{}/{}.png", table::seams::Paths().equips, folder, *file);
}

const engine::Value* GetEquipExp(const engine::Value& quality, const engine::Value& rarity) {
    // The conditions name their columns, so their order here need not follow the parameters, which
    // take quality first.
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

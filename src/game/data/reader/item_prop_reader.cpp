/*
 * Reads item rows and describes their icons as PictureSpec trees. GetSmallPic picks the folder and
 * decoration from the item's category, and GetSmallPicByCount hangs a count strip on that result.
 * Soul piece icons come from the constant records in the header and need no table.
 */
#include "game/data/reader/item_prop_reader.h"

#include <fmt/format.h>

#include "engine/placeholder_words.h"
#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace ItemPropReader {

namespace {

table::PictureSpec SpriteOf(std::string file) {
    table::PictureSpec s;
    s.file = std::move(file);
    return s;
}

// folder + "/" + the row's imageId + ".png"
std::string ImageIn(const std::string& folder, const engine::Value& row) {
    return fmt::format("{}/{}.png", folder, engine::GetString(row, "imageId", ""));
}

// A card's or equipment's small picture: without its art the tile carries the item's name.
std::string NamedImageIn(const std::string& folder, const engine::Value& row) {
    // The finished path is the key under which the item's name is registered, so it has to be
    // built first.
    std::string file = ImageIn(folder, row);
    engine::SetPictureWords(file, engine::GetString(row, "itemName", ""));
    return file;
}

}  // namespace

const engine::Value* Get(const engine::Value& nItemId) {
    const engine::Value* row = table::LookupConverted(table::ReaderTable("item_config"), nItemId);
    if (row) return row;
    return table::AssertFound(nullptr, fmt::format("Props Id = {}, not exist!!!", table::MessageKey(nItemId)));
}

table::PictureSpec GetSmallPic(const engine::Value& nItemId) {
    const table::seams::ResourcePaths& paths = table::seams::Paths();
    const engine::Value* row = Get(nItemId);
    if (!row) return SpriteOf(fmt::format("{}/images/library/library_bg_soulhead.png", paths.layout));
    // A row without a category becomes -1 and so ends in the reported default branch, not in
    // category 0.
    std::int64_t category = engine::GetInt(*row, "itemCategory", -1);
    switch (category) {
        case 0:
        case 1:
        case 2: return SpriteOf(ImageIn(paths.props, *row));
        case 3: {
            // The universal piece shares category 3 but has its picture in the props folder, so it
            // is sorted out before the card path and the chip mask are applied.
            if (engine::GetInt(*row, "itemId", 0) == kUniversalPieceId) return SpriteOf(ImageIn(paths.props, *row));
            table::PictureSpec avatar = SpriteOf(NamedImageIn(paths.cards + "/small_photo", *row));
            avatar.children.push_back(SpriteOf(fmt::format("{}/tower_mask_chip.png", paths.props)));
            return avatar;
        }
        case 4: return SpriteOf(NamedImageIn(paths.cards + "/small_photo", *row));
        case 5: return SpriteOf(NamedImageIn(paths.equips + "/small_photo", *row));
        default: break;
    }
    // An unknown category is reported and yields a sprite without a file, so the caller still has
    // a node to place.
    table::seams::AssertStack(fmt::format(
        "[ItemPropReader.GetSmallPic] itemCategory = {}, Unsupport Category! 不支持的类型", category));
    table::PictureSpec empty;
    empty.kind = table::PictureSpec::Kind::EmptySprite;
    return empty;
}

table::PictureSpec GetSmallPicByCount(const engine::Value& nItemId, const engine::Value& nCount) {
    table::PictureSpec icon = GetSmallPic(nItemId);
    // The test is for null, not for zero, so a count of 0 still gets its strip.
    if (nCount.is_null()) return icon;
    table::PictureSpec strip = SpriteOf(fmt::format("{}/common_2/pub_bg_darkred_01.png", table::seams::Paths().images));
    strip.scale = 90.0f / 83.0f;
    // Anchored at its lower-left corner, the strip starts exactly at the inset given below.
    strip.anchor = {0, 0};
    // inside the tile's rim, so that the rim shows whole round the tile and the count stays clear of it
    strip.placeInParent = {kStripInset, kStripInset};
    table::PictureSpec label;
    label.kind = table::PictureSpec::Kind::Label;
    label.file = fmt::format("{}/fzctjs.ttf", table::seams::Paths().fonts);
    label.text = fmt::format("X{}", table::AsText(nCount).value_or(""));
    label.fontSize = 20;
    // The anchor is the middle of the label's right edge, so longer counts grow to the left and
    // the end stays at kCountRight of the strip's width.
    label.anchor = {1.0f, 0.5f};
    label.placeInParent = {kCountRight, 0.5f};
    // Label and strip are moved into their parents, so each must be complete before its push; the
    // strip takes the label along.
    strip.children.push_back(std::move(label));
    icon.children.push_back(std::move(strip));
    return icon;
}

std::optional<std::string> GetPieceIconPathById(const engine::Value& nKind) {
    const PieceRecord* records[] = {&piece1, &piece2, &piece3};
    std::optional<std::int64_t> kind = table::DirectKey(nKind);
    // The range test guards the array access below: kind 2 reads records[1] and gives
    // "shalusuipian.png".
    if (!kind || *kind < 1 || *kind > 3) return std::nullopt;
    return fmt::format("{}/{}.png", table::seams::Paths().props, records[*kind - 1]->imageId);
}

}  // namespace ItemPropReader

#include "game/data/reader/card_res_reader.h"

#include <fmt/format.h>

#include "engine/placeholder_words.h"
#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace CardResReader {

namespace {

struct FrameFiles {
    const char* background;
    const char* frame;
};

FrameFiles FramesOfRarity(std::int64_t rarity) {
    switch (rarity) {
        case 2: return {"/card_frame_bg_silver.png", "/card_frame_silver.png"};
        case 3: return {"/card_frame_bg_golden.png", "/card_frame_golden.png"};
        default: return {"/card_frame_bg_iron.png", "/card_frame_iron.png"};
    }
}

engine::Rect RectOf(const engine::Value& row) {
    const engine::Value* r = engine::Find(row, "midFrameRect");
    if (!r || !r->is_array() || r->size() != 4) return {};
    auto at = [&](std::size_t i) { return static_cast<float>(engine::AsNumber((*r)[i]).value_or(0)); };
    return engine::Rect{{at(0), at(1)}, {at(2), at(3)}};
}

// Without its art a card's avatar carries the card's name, wherever the avatar is shown: each
// row read names its small photo.
const engine::Value& Named(const engine::Value& row) {
    const std::string image = engine::GetString(row, "smallImageId", "");
    if (!image.empty()) {
        engine::SetPictureWords(fmt::format("{}/small_photo/{}.png", table::seams::Paths().cards, image),
                                engine::GetString(row, "cardName", ""));
    }
    return row;
}

}  // namespace

const engine::Value& Get(const engine::Value& nCardId, const engine::Value& /*nQuality*/) {
    if (!nCardId.is_number())
        table::seams::AssertStack(
            fmt::format("[CardResReader.Get] parameter error! expect number but it is {}", table::KindName(nCardId)));
    const table::Table& t = table::ReaderTable("cardRes_config");
    // The table is keyed by its `cardId` column, so the key finds the row a scan would.
    if (const engine::Value* row = table::LookupConverted(t, nCardId)) return Named(*row);
    double shown = static_cast<double>(table::MessageKey(nCardId));
    if (nCardId.is_number()) shown = nCardId.get<double>();
    table::seams::AssertStack(fmt::format("card resource is nil, cardid = {:.0f}", shown));
    if (const engine::Value* fallback = t.Find(kFallbackCardId)) return Named(*fallback);
    table::Raise("card resource table lacks the fallback row of card 10011");
}

table::PictureSpec GetMiddleCard(const engine::Value& nCardId, const engine::Value& nLevel) {
    const engine::Value& row = Get(nCardId);
    const std::string& cards = table::seams::Paths().cards;
    FrameFiles files = FramesOfRarity(engine::GetInt(row, "rarity", 1));

    table::PictureSpec card;
    card.file = fmt::format("{}/large_photo/{}.png", cards, engine::GetString(row, "largeImageId", ""));
    card.textureRect = RectOf(row);
    table::PictureSpec frame;
    frame.file = cards + files.frame;
    table::PictureSpec level;
    level.kind = table::PictureSpec::Kind::Label;
    level.file = table::seams::Paths().fonts + "/fzctjs.ttf";
    level.text = nLevel.is_null() ? std::string() : table::AsText(nLevel).value_or("");
    level.fontSize = 16;
    level.color = {0, 0, 0};
    // a light rim keeps the dark number readable on whatever part of the card lies under it
    level.outline = engine::Color4{255, 246, 224, 255};
    level.placeInParent = {0.25f, 0.93f};

    table::PictureSpec background;
    background.file = cards + files.background;
    background.children = {card, frame, level};  // the frame drawn over the art
    return background;
}

std::string GetAvatarPathByCardId(const engine::Value& nCardId) {
    const engine::Value& row = Get(nCardId);
    std::string file = fmt::format("{}/small_photo/{}.png", table::seams::Paths().cards, engine::GetString(row, "smallImageId", ""));
    // without its art the avatar carries the card's name
    engine::SetPictureWords(file, engine::GetString(row, "cardName", ""));
    return file;
}

}  // namespace CardResReader

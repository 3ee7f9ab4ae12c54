#pragma once
// Item table reader (`ItemPropReader`, functions form): names and pictures of everything a player
// can own or receive, and the records of the three soul piece kinds, which have no rows.
#include <optional>
#include <string>

#include "engine/value.h"
#include "game/data/reader/picture_spec.h"

namespace ItemPropReader {

struct PieceRecord {
    const char* itemName;
    const char* imageId;
};
inline constexpr PieceRecord piece1{"降魔之魂碎片", "xiangmosuipian"};
inline constexpr PieceRecord piece2{"众生之魂碎片", "shalusuipian"};
inline constexpr PieceRecord piece3{"荣耀之魂碎片", "rongyaosuipian"};

inline constexpr std::int64_t kUniversalPieceId = 80001;

// The item row (numeric texts are converted), or nullptr after a debug assertion.
const engine::Value* Get(const engine::Value& nItemId);
// The item's small icon; a missing row shows the fallback picture.
table::PictureSpec GetSmallPic(const engine::Value& nItemId);
// The small icon with a count strip when a count is given (0 included).
table::PictureSpec GetSmallPicByCount(const engine::Value& nItemId, const engine::Value& nCount = nullptr);
// Where the count strip lies on the icon (a share of the icon's size from its lower-left corner,
// inside the tile's rim) and where its count ends (a share of the strip's width).
inline constexpr float kStripInset = 0.04f;
inline constexpr float kCountRight = 0.9f;
// props folder + "/" + the kind's imageId + ".png" for kinds 1 to 3; nothing for any other kind.
std::optional<std::string> GetPieceIconPathById(const engine::Value& nKind);

}  // namespace ItemPropReader

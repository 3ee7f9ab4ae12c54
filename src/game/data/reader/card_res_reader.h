#pragma once
// Card resource reader (`CardResReader`, functions form): each card's pictures and battle model.
// It never fails for a missing row: the row of card 10011 stands in, so every caller gets a row.
#include <string>

#include "engine/value.h"
#include "game/data/reader/picture_spec.h"

namespace CardResReader {

inline constexpr std::int64_t kFallbackCardId = 10011;

// The row whose `cardId` equals the key (a text key is reported and converted); the quality is
// accepted and ignored. A missing row is reported and the row of 10011 returned.
const engine::Value& Get(const engine::Value& nCardId, const engine::Value& nQuality = nullptr);
// The framed middle-size card with its level label (empty text when no level is given).
table::PictureSpec GetMiddleCard(const engine::Value& nCardId, const engine::Value& nLevel = nullptr);
// card folder + "/small_photo/" + smallImageId + ".png"
std::string GetAvatarPathByCardId(const engine::Value& nCardId);

}  // namespace CardResReader

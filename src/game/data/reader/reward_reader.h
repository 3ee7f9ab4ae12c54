#pragma once
// The task reward reader `RewardConfigReader`: turns the reward entries of the task table
// ({type, count} or {type, count, id}) into names, item ids and icons. Its reward-type table is
// part of the reader, not a table module.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/value.h"
#include "game/data/reader/picture_spec.h"

namespace RewardConfigReader {

// Each refuses a type that is missing or outside 1 to 8 ("参数不合法 rewardType illegal" and a
// stack trace in the log) and gives nothing then.
std::optional<std::string> GetName(const engine::Value& type);
// The reward's picture: the card's avatar for type 4 and the item's small icon for type 3 (both
// need the id: without it the log says so and nothing is drawn), else the type's props icon.
std::optional<table::PictureSpec> GetNode(const engine::Value& type, const engine::Value& id = nullptr);
// The item id of the kind (101 gold ... 106 experience), 0 for items and cards.
std::optional<std::int64_t> GetTipsType(const engine::Value& type);

}  // namespace RewardConfigReader

#pragma once
// Design-table rows as the battle playback reads them once the scene exists: a missing row is
// reported (the reader asserts and raises; the error is logged here with the id) and the caller
// completes its display step at once instead of abandoning the battle half-way.
#include <cstdint>
#include <optional>

#include "engine/value.h"

namespace fight_rows {

std::optional<engine::Value> Skill(std::int64_t skillId);
std::optional<engine::Value> Monster(std::int64_t monsterId);
std::optional<engine::Value> MonsterRes(std::int64_t monsterId);
std::optional<engine::Value> Card(std::int64_t cardId);
// Never missing: the card-art reader has a fallback row.
engine::Value CardRes(std::int64_t cardId);
std::optional<engine::Value> Model(const engine::Value& modelId);

// A member of a row, or `fallback` when the row lacks it or holds another kind.
std::int64_t Int(const engine::Value& row, const char* key, std::int64_t fallback = 0);
std::string Text(const engine::Value& row, const char* key, const std::string& fallback = "");
// The fighter's name on a card-art or monster-art row ("" without one).
std::string FighterName(const engine::Value& art);

}  // namespace fight_rows

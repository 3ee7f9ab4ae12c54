/*
 * Turns table lookups into optional rows, so that playback can go on when a row is missing. Skill,
 * monster and monster-art lookups go through Guard, which converts a raised ScriptError into an
 * empty result. Card and model lookups test a pointer instead and hand out a copy of the row. The
 * field helpers then read members with a fallback.
 */
#include "game/scene/fight/fight_rows.h"

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/model_reader.h"
#include "game/data/reader/monster_reader.h"
#include "game/data/reader/monster_res_reader.h"
#include "game/data/reader/skill_reader.h"

namespace fight_rows {
namespace {

// Only ScriptError is caught; any other exception still leaves the lookup.
template <typename F>
std::optional<engine::Value> Guard(const char* what, std::int64_t id, F&& lookup) {
    try {
        return lookup();
    } catch (const engine::ScriptError& e) {
        engine::LogError("battle: no {} row for {} ({}); the step goes on without it", what, id, e.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<engine::Value> Skill(std::int64_t skillId) {
    return Guard("skill", skillId, [&] { return SkillReader::Get(skillId); });
}

std::optional<engine::Value> Monster(std::int64_t monsterId) {
    return Guard("monster", monsterId, [&] { return MonsterReader::Get(monsterId); });
}

std::optional<engine::Value> MonsterRes(std::int64_t monsterId) {
    return Guard("monster-art", monsterId, [&] { return MonsterResReader::Get(monsterId); });
}

std::optional<engine::Value> Card(std::int64_t cardId) {
    // A missing card is reported by nullptr and, unlike a missing model, is not logged here.
    const engine::Value* row = CardReader::Get(cardId);
    if (!row) return std::nullopt;
    return *row;
}

engine::Value CardRes(std::int64_t cardId) { return CardResReader::Get(cardId); }

std::optional<engine::Value> Model(const engine::Value& modelId) {
    const engine::Value* row = ModelConfigReader::Get(modelId);
    if (!row) {
        engine::LogError("battle: no model row for {}", modelId.dump());
        return std::nullopt;
    }
    return *row;
}

// With {"hp": 30} and a fallback of 5, "hp" gives 30 and "atk" gives 5.
std::int64_t Int(const engine::Value& row, const char* key, std::int64_t fallback) {
    if (!row.is_object() || !row.contains(key)) return fallback;
    return engine::AsInt(row[key]).value_or(fallback);
}

std::string Text(const engine::Value& row, const char* key, const std::string& fallback) {
    if (!row.is_object() || !row.contains(key)) return fallback;
    const auto& v = row[key];
    if (v.is_string()) return v.get<std::string>();
    // A number is accepted as text, so 12 becomes "12"; null, lists and booleans give the
    // fallback.
    if (v.is_number()) return v.dump();
    return fallback;
}

// Card art is tried first through cardName; a row without it falls back to name.
std::string FighterName(const engine::Value& art) { return Text(art, "cardName", Text(art, "name")); }

}  // namespace fight_rows

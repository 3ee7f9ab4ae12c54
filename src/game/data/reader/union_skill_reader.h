#pragma once
// Guild skills (`guild_skill`): kind 1 a member's own skills, kind 2 the guild's skill.
#include <string_view>
#include <vector>

#include "engine/value.h"
#include "game/data/reader/table.h"

namespace UnionSkillReader {

// The rows of that `skillType`, sorted by `id`; empty for a kind without rows.
std::vector<const engine::Value*> GetTabById(const engine::Value& kind);

}  // namespace UnionSkillReader

namespace table {
// Both guild readers walk keys 1, 2, ... while rows follow without a gap and keep the rows whose
// `column` equals `kind`, in key order.
std::vector<const engine::Value*> RowsOfKind(const Table& t, std::string_view column, const engine::Value& kind);
}  // namespace table

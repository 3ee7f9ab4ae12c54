/*
 * Finds an achievement row by type and target in one downward walk over achievement_config that
 * Get and GetBefore share. The walk also remembers a fallback row of the type, which only Get
 * uses, after telling the player about the mismatch; GetBefore needs a real match to step back
 * from.
 */
#include "game/data/reader/achievement_reader.h"

#include <string>

#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace AchievementReader {

namespace {

// A list such as [3, 50] has the target 50. A list of fewer than two elements has none, so its row
// can match only a target of 0.
const engine::Value* TargetOf(const engine::Value& row) {
    const engine::Value* cond = engine::Find(row, "rewardCond");
    if (cond && cond->is_array()) return cond->size() >= 2 ? &(*cond)[1] : nullptr;
    return cond;
}

bool SameNumber(const engine::Value* a, const engine::Value& b) {
    return a && a->is_number() && b.is_number() && a->get<double>() == b.get<double>();
}

struct Walk {
    const engine::Value* match = nullptr;
    const engine::Value* fallback = nullptr;
    std::int64_t matchKey = 0;
};

// From the highest key down, so that a target of 0 answers with the type's last step.
Walk Find(const engine::Value& target, const engine::Value& type) {
    Walk w;
    bool any = SameNumber(&target, engine::Value(0));
    const table::Table& t = table::ReaderTable("achievement_config");
    for (auto it = t.GetRows().rbegin(); it != t.GetRows().rend(); ++it) {
        if (!table::ColumnEquals(it->second, "achievementType", type)) continue;
        // Overwritten at each row of the type, so without a match it ends as the row with the
        // lowest key.
        w.fallback = &it->second;
        if (any || SameNumber(TargetOf(it->second), target)) {
            w.match = &it->second;
            w.matchKey = it->first;
            break;
        }
    }
    return w;
}

}  // namespace

const engine::Value* Get(const engine::Value& target, const engine::Value& type) {
    Walk w = Find(target, type);
    if (w.match) return w.match;
    std::string shown = type.is_null() ? "nil" : table::AsText(type).value_or(std::string(table::KindName(type)));
    table::seams::ShowMessageBox("成就后端发送的格式与前端不匹配，该成就类型为：" + shown);
    return w.fallback;
}

const engine::Value* GetBefore(const engine::Value& target, const engine::Value& type) {
    Walk w = Find(target, type);
    if (!w.match) return nullptr;
    return table::ReaderTable("achievement_config").Find(w.matchKey - 1);
}

}  // namespace AchievementReader

/*
 * Converts the entries of a list reply into opponent records, finds the next reward threshold in
 * the reward table, and formats the win rate and refresh texts. The list and the refresh count sit
 * in the one ArenaData of the module registry, which the arena screen overwrites at each list
 * reply and copies from when it is built.
 */
#include "game/ui/arena/arena_data.h"

#include <fmt/format.h>

#include "game/common/module_registry.h"
#include "game/data/reader/pvp_boss_reward_reader.h"
#include "game/localizable/language_lookup.h"
#include "game/ui/competition/competition_support.h"

namespace {
constexpr int kArenaWinPointReward = 31;
constexpr std::int64_t kBaseRefreshCount = 5;
}  // namespace

ArenaEnemyData ArenaEnemyData::From(const engine::Value& entry) {
    ArenaEnemyData e;
    auto num = [&entry](const char* key) { return engine::GetInt(entry, key).value_or(0); };
    e.id = num("id");
    e.name = competition::TextOf(engine::GetOr(entry, "name"));
    e.level = engine::GetOr(entry, "level", 0);
    e.rank = num("rank");
    e.winPoint = num("winPoint");
    e.rewardWinPoint = num("rewardWinPoint");
    e.teamId = num("teamId");
    if (const engine::Value* team = engine::Find(entry, "tTeamCfg"); team != nullptr && team->is_object()) {
        // The positions arrive as the string keys "1" to "5". Slot 0 stays unused, so a position
        // indexes the array directly.
        for (int pos = 1; pos <= 5; ++pos) e.tTeamCfg[pos] = engine::GetInt(*team, std::to_string(pos)).value_or(0);
    }
    return e;
}

std::optional<std::int64_t> ArenaData::GetNextRewardScore(std::int64_t score) const {
    if (gPvpBossRewardReader == nullptr) return std::nullopt;
    const auto rows = gPvpBossRewardReader->GetByRewardType(engine::Value(kArenaWinPointReward));
    if (rows.empty()) return std::nullopt;
    // Relies on the reader's row order. With thresholds 100, 200 and 300, a score of 100 gives 200
    // because the comparison is strict, and a score of 300 falls through to 100.
    for (const engine::Value* row : rows) {
        const auto at = engine::GetInt(*row, "integration");
        if (at && *at > score) return at;
    }
    return engine::GetInt(*rows.front(), "integration");
}

void ArenaData::RemovePlayerDataAtIndex(std::size_t index) {
    if (index < arenaPlayerListData.size()) arenaPlayerListData.erase(arenaPlayerListData.begin() + static_cast<long>(index));
}

void ArenaData::Clear() {
    arenaPlayerListData.clear();
    restRefreshCount = 0;
}

ArenaData& gArenaData() { return ModuleRegistry::Get<ArenaData>(); }

namespace arena {

std::string WinRateText(std::int64_t wins, std::int64_t fights) {
    // Whole division cuts the fraction off: 2 wins in 3 fights give 66%, and 1 win in 200 gives
    // 00%.
    const std::int64_t rate = fights > 0 ? wins * 100 / fights : 0;
    return fmt::format("{:02d}%", rate);
}

std::string RefreshCountText(std::int64_t vipExtra, std::int64_t restRefreshCount) {
    // The passed count is taken off the total: an extra of 2 and a count of 3 read as 4/7.
    const std::int64_t total = kBaseRefreshCount + vipExtra;
    return fmt::format("{}{}/{}", localizable::LanguageGet("剩余刷新次数: "), total - restRefreshCount, total);
}

}  // namespace arena

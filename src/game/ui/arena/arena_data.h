#pragma once
// The score arena's data: the opponent list the last list reply brought and the refreshes left,
// held for the whole run (a later arena tab shows the list at once), and the win-point
// threshold of the next arena reward.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/value.h"

// One opponent of the list reply, as the network client reshaped it.
struct ArenaEnemyData {
    std::int64_t id = 0;         // zone id; the challenge names the opponent by it
    std::string name;
    engine::Value level;         // as sent; the battle layer shows it
    std::int64_t rank = 0;
    std::int64_t winPoint = 0;
    std::int64_t rewardWinPoint = 0;
    std::int64_t teamId = 0;
    std::int64_t tTeamCfg[6] = {0, 0, 0, 0, 0, 0};  // card id by position 1..5; 0 empty
    std::int64_t zoneId = 0;     // never filled

    // The opponent of one reshaped entry; missing fields read as empty.
    static ArenaEnemyData From(const engine::Value& entry);
};

class ArenaData {
public:
    std::vector<ArenaEnemyData> arenaPlayerListData;
    std::int64_t restRefreshCount = 0;
    bool isFirstRequest = true;

    // The `integration` of the first arena win-point reward row (type 31, by id) above the
    // score; past the last, the first row's; nothing when the table has no such row.
    std::optional<std::int64_t> GetNextRewardScore(std::int64_t score) const;
    void RemovePlayerDataAtIndex(std::size_t index);
    void Clear();
};

ArenaData& gArenaData();

namespace arena {
// "%02d%%" of the whole percent of wins in fights; no fights read as 0.
std::string WinRateText(std::int64_t wins, std::int64_t fights);
// "剩余刷新次数: shown/total" with total = 5 + the VIP extra refreshes.
std::string RefreshCountText(std::int64_t vipExtra, std::int64_t restRefreshCount);
}  // namespace arena

#include "game/ui/team/team_const_def.h"

#include <algorithm>

#include "engine/value.h"
#include "game/data/open_system_cfg.h"

namespace team_const_def {

std::optional<std::int64_t> MaxLevel(std::int64_t quality) {
    static constexpr std::array<std::int64_t, 6> kCaps{25, 40, 50, 60, 70, 80};
    if (quality < 1 || quality > 6) return std::nullopt;
    return kCaps[static_cast<std::size_t>(quality - 1)];
}

std::optional<std::string_view> TeamCSPath(int nUId) {
    switch (nUId) {
        case UIDef::UI_ID_TEAM_SET: return "/TeamSet.json";
        case UIDef::UI_ID_CARD_LIST: return "/CardList.json";
        case UIDef::UI_ID_CARD_INFO: return "/CardInfo.json";
        default: return std::nullopt;
    }
}

engine::Color3 SkillColor(std::int64_t rarity) {
    if (rarity == 2) return {8, 245, 97};
    if (rarity == 3) return {252, 21, 21};
    return {255, 255, 255};
}

std::string_view WakePath(const WakeStarPaths& paths, std::int64_t wakeStage) {
    return paths[static_cast<std::size_t>(std::clamp<std::int64_t>(wakeStage, 1, 3) - 1)];
}

std::int64_t OPEN_ARENA_LEVEL() {
    // The design tables are loaded once per run and never change, so reading the row on each
    // call gives the value read at first use.
    const engine::Value* row = open_system::GetConfigById(1);
    return row == nullptr ? 0 : engine::GetInt(*row, "openLevel", 0);
}

}  // namespace team_const_def

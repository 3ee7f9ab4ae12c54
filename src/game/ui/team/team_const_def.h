#pragma once
// Constants of the card screens: level caps, team types and positions, the layout of each card
// screen, skill colours, star images and the colours of attack and defence. Paths of layouts are
// relative to the layout folder, every other path to the image folder.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/geometry.h"
#include "game/ui/ui_def.h"

namespace team_const_def {

inline constexpr std::string_view TRANSPARENT_ICON_PATH = "/images/common/pub_replace.png";
inline constexpr std::string_view CARD_SAMPLE_PATH = "/SampleLayout.json";

// Card level cap by quality (star count) 1..6; nothing for any other quality.
std::optional<std::int64_t> MaxLevel(std::int64_t quality);

inline constexpr int EXPLORE_TEAM = 1;
inline constexpr int ATTACK_TEAM = 2;
inline constexpr int DEFENCE_TEAM = 3;

inline constexpr std::string_view CAMP_MASTER_ICON_PATH = "/common_2/card_sign_law.png";
inline constexpr std::string_view CAMP_CHAOS_ICON_PATH = "/common_2/card_sign_chaos.png";

inline constexpr std::array<std::string_view, 4> tTeamType{" ", "探索队伍", "进攻队伍", "防御队伍"};

struct TeamPos {
    std::string_view text;
    std::string_view image;
};
inline constexpr std::array<TeamPos, 6> tTeamPos{{
    {" ", " "},
    {"前锋", "/teamset/card_position_forward.png"},
    {"次锋", "/teamset/card_position_half_forwards.png"},
    {"中坚", "/teamset/card_position_elite.png"},
    {"副将", "/teamset/card_position_lieutenant.png"},
    {"大将", "/teamset/card_position_general.png"},
}};

// Layout of each card screen; nothing for another screen id.
std::optional<std::string_view> TeamCSPath(int nUId);

// Colour of a skill name by skill rarity 1..3 (white for anything else).
engine::Color3 SkillColor(std::int64_t rarity);

inline constexpr float LONG_PRESSED_VALID_RECT_WIDTH = 80;
inline constexpr float LONG_PRESSED_VALID_RECT_HEIGHT = 80;
inline constexpr engine::Size PANEL_TEAM_POS_SIZE{165, 433};

// Star images by wake stage 1..3.
using WakeStarPaths = std::array<std::string_view, 3>;
inline constexpr WakeStarPaths tBigWakeStarPath{"/common/pub_level_star_1.png", "/common/pub_level_star.png",
                                                "/common/pub_level_star_3.png"};
inline constexpr WakeStarPaths tSmallWakeStarPath{"/cardlist/wake_zero.png", "/cardlist/wake_first.png",
                                                  "/cardlist/wake_second.png"};
inline constexpr WakeStarPaths tCardInfoWakePath{"/cardinfo/cardinfo_wake0.png", "/cardinfo/cardinfo_wake1.png",
                                                  "/cardinfo/cardinfo_wake2.png"};
// The path for a wake stage; stages outside 1..3 take the nearest.
std::string_view WakePath(const WakeStarPaths& paths, std::int64_t wakeStage);

// The open level of the arena (feature 1), read once on first use; 0 when the table has no row.
std::int64_t OPEN_ARENA_LEVEL();

inline constexpr engine::Color3 EQUIP_CARD_COLOR{0, 143, 37};
inline constexpr engine::Color3 DEFAULT_CARD_COLOR{0, 0, 0};

}  // namespace team_const_def

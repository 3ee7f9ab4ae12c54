#pragma once
// Feature locks: which features the player's level (or VIP level) has opened, from the
// open-system table. No state: every answer reads the player record at the moment it is asked.
// The server refuses what is not open; the client only guides the player.
#include <cstdint>
#include <optional>

#include "engine/ui/widget.h"
#include "engine/value.h"

namespace open_system {

// Lockable features by id; 26 (the VIP plate) has no name, so no caller reaches it.
struct IdDef {
    static constexpr int ARENA = 1;
    static constexpr int TOWER = 2;
    static constexpr int ACCELERATE_PVE_X2 = 3;
    static constexpr int ACCELERATE_PVP_X2 = 4;
    static constexpr int SKIP_FIGHT_PVE = 5;
    static constexpr int SKIP_FIGHT_PVP = 6;
    static constexpr int SUMMONER_XIANGMO = 7;
    static constexpr int SUMMONER_SHALU = 8;
    static constexpr int SUMMONER_RONGYAO = 9;
    static constexpr int SUMMONER_XINGZUAN = 10;
    static constexpr int ACTIVITIES = 11;
    static constexpr int COPYSKY = 12;
    static constexpr int UNION = 13;
    static constexpr int RENKLIST = 14;
    static constexpr int ACCELERATE_PVE_X4 = 15;
    static constexpr int ACCELERATE_PVP_X4 = 16;
    static constexpr int ACCELERATE_PVE_X8 = 17;
    static constexpr int ACCELERATE_PVP_X8 = 18;
    static constexpr int BLACK_SHOP = 19;
    static constexpr int QANDA = 20;
    static constexpr int REM_CARD = 21;
    static constexpr int RANK = 22;
    static constexpr int CARD_LIBRARY = 23;
    static constexpr int WORLD_BOSS = 24;
    static constexpr int LUCK_PAN = 25;
    static constexpr int CARD_WAKE = 27;
};
inline constexpr IdDef ID_DEF{};

inline constexpr int kLockOverlayTag = 998;
inline constexpr std::uint8_t kLockOverlayOpacity = 180;
inline constexpr const char* kLockImage = "common_2/pub_lvlock.png";

// The open-system table's row of a feature id, or null.
const engine::Value* GetConfigById(std::optional<std::int64_t> id);

// Whether the feature is locked for a player of this level and VIP level.
bool IsLocked(const engine::Value& row, std::int64_t level, std::int64_t vip);

// True when open. When locked and `showBox` is not false, shows the row's tips first.
bool GetSystemIsOpen(std::optional<std::int64_t> id, std::optional<bool> showBox = std::nullopt);

// Puts the lock overlay (tag 998) on the button while the feature is locked, takes it away once
// it is open; a feature without a row leaves the button as it is. A tap on the overlay shows the
// row's tips.
void addOpenLockOnBtn(engine::Widget* button, std::optional<std::int64_t> id);

// The level limit as a whole; on in the shipped client.
void SetLevelLimitOpen(bool on);

}  // namespace open_system

#pragma once
// Constants of the card list picker: view styles, table and page geometry, sort and filter keys
// with their titles, and the team marks of the two kinds of card cell.
#include <array>
#include <string_view>

#include "engine/geometry.h"

namespace cardlist_const_def {

inline constexpr int DETAILS_VIEW = 1;
inline constexpr int ICON_VIEW = 2;

inline constexpr engine::Size TABLE_VIEW_SIZE{825, 437};
inline constexpr engine::Size TABLE_CELL_SIZE{170, 170};
inline constexpr int CELL_TAG = 1000;
inline constexpr int ICON_MAX_COLUMN = 7;
inline constexpr int ICON_MAX_ROW = 4;
inline constexpr int CARDS_PER_PAGE = ICON_MAX_COLUMN * ICON_MAX_ROW;
inline constexpr float PAGE_VIEW_CELL_DISTANCE = 20;

inline constexpr int SORT_BY_DEFAULT = 1;
inline constexpr int SORT_BY_ATTACK = 2;
inline constexpr int SORT_BY_DEFENCE = 3;
inline constexpr int SORT_BY_LEVEL = 4;
inline constexpr int SORT_BY_NAME = 5;
inline constexpr int SORT_BY_ONEKEY = 6;

inline constexpr int F_ALL_CARD = 1;
inline constexpr int F_GOLD_CARD = 2;
inline constexpr int F_SILVER_CARD = 3;
inline constexpr int F_IRON_CARD = 4;
inline constexpr int F_OTHER_CARD = 5;
inline constexpr int F_IRON_SILVER_CARD = 6;

// Titles of the sort and filter keys 1..5; key 6 (and any other) has none.
inline std::string_view SortTitle(int key) {
    static constexpr std::array<std::string_view, 5> kTitles{"入手", "攻击", "防御", "等级", "名称"};
    return key >= 1 && key <= 5 ? kTitles[static_cast<std::size_t>(key - 1)] : std::string_view();
}
inline std::string_view FilterTitle(int key) {
    static constexpr std::array<std::string_view, 5> kTitles{"全部", "金卡", "银卡", "铁卡", "其他"};
    return key >= 1 && key <= 5 ? kTitles[static_cast<std::size_t>(key - 1)] : std::string_view();
}

struct DetailTeamFlag {
    std::string_view text;
    engine::Color3 color;
};
struct IconTeamFlag {
    std::string_view text;
    engine::Color3 color;
    std::string_view image;
};
// Keyed by team type 1 explore, 2 attack, 3 defence; nothing for another type.
inline const DetailTeamFlag* DetailTeamFlagConfig(int teamType) {
    static constexpr std::array<DetailTeamFlag, 3> kFlags{{
        {"探索部队", {246, 91, 226}}, {"进攻部队", {251, 87, 94}}, {"防御部队", {4, 209, 246}},
    }};
    return teamType >= 1 && teamType <= 3 ? &kFlags[static_cast<std::size_t>(teamType - 1)] : nullptr;
}
inline const IconTeamFlag* IconTeamFlagConfig(int teamType) {
    static constexpr std::array<IconTeamFlag, 3> kFlags{{
        {"(探)", {246, 91, 226}, "/cardlist/card_sign_explore.png"},
        {"(攻)", {250, 0, 0}, "/cardlist/card_sign_atk.png"},
        {"(防)", {16, 130, 227}, "/cardlist/card_sign_def.png"},
    }};
    return teamType >= 1 && teamType <= 3 ? &kFlags[static_cast<std::size_t>(teamType - 1)] : nullptr;
}

}  // namespace cardlist_const_def

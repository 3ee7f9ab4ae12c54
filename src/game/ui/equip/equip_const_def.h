#pragma once
// Constants shared by the equipment screens: the list kit's tag and page-view grid, the part and
// rule names, and the titles of the sort dialog's choices (filter title "/" sort title on a
// list's sort button).
#include <array>
#include <string>
#include <string_view>

namespace equip_const_def {

// Tag of a list cell's panel inside its table-view cell (the card list uses the same tag).
inline constexpr int EntityLstvCellTag = 1000;
// Spacing between a page view's icon cells: left margin between columns, top margin between rows.
inline constexpr float EntityPgevCellInstance = 20.0f;
inline constexpr int PgevMaxColumn = 7;
inline constexpr int PgevMaxRow = 4;

enum EnumEquipUI { oEquipInfo = 1, oEquipLstv = 2, oEquipTips = 3 };

// The parts of a list product, in the order the builder adds them; looked up by name.
inline constexpr std::array<std::string_view, 5> EnumEntityLsvtPart = {"oViewCtl", "oSort", "oSlider", "oLstv", "oPgev"};

// Position 1..5 of the sort dialog's sort choice names the sorter.
inline constexpr std::array<std::string_view, 5> EnumEquipEntitySorter = {"kDefault", "kAttack", "kDefence", "kLevel", "kName"};
// Positions 1..5 are the sort dialog's filter choice; the others are chosen by name.
inline constexpr std::array<std::string_view, 11> EnumEquipEntityFilter = {
    "kAll", "kGold", "kSliver", "kIron", "kExclusive", "kSStrengthen", "kOStrengthen", "kSAdvance", "kSale", "kOneKeyAdd", "kEquip"};
inline constexpr std::array<std::string_view, 3> EnumEquipTips = {"oLackGoldTips", "oAdvancedSuccess", "oCardStrengthenAlert"};

inline constexpr std::array<std::string_view, 5> tSortTitleConfig = {"入手", "攻击", "防御", "等级", "名称"};
inline constexpr std::array<std::string_view, 5> tFilterTitleConfig = {"全部", "金质", "银质", "铁质", "专属"};

// The name at a position counted from 1; empty outside the list.
template <std::size_t N>
std::string NameAt(const std::array<std::string_view, N>& list, int position) {
    return position >= 1 && position <= static_cast<int>(N) ? std::string(list[static_cast<std::size_t>(position - 1)]) : std::string();
}

// "全部/入手" for the choices (filter, sort), as the sort button shows them.
inline std::string SortButtonTitle(int filter, int sort) {
    return NameAt(tFilterTitleConfig, filter) + "/" + NameAt(tSortTitleConfig, sort);
}

}  // namespace equip_const_def

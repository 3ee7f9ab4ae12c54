/*
 * Builds the numbered list of screens at start-up and answers two lookups over it. The constructor
 * walks a fixed table, takes a fresh number for each row from a counter and checks it against the
 * constant compiled into the header, so table and header cannot drift apart unnoticed. Lookup by
 * number reads the list built that way, while lookup by constant name reads the table itself, so a
 * screen's registered name is not accepted there.
 */
#include "game/ui/ui_def.h"

#include <stdexcept>

#include <fmt/format.h>

UIDef* gUIDef = nullptr;

namespace {

// One row per id, in creation order: the id, the constant's name and, where it differs, the
// name registered with it.
struct IdRow {
    // The number the row must receive, not the one that assigns it: the row's position decides
    // that.
    int id;
    const char* constName;
    const char* registeredName;  // null: the constant's name
};

// Position matters here: the first row gets 1, the second 2, and so on. A new screen goes at the
// end with the next number; inserting or moving a row shifts those after it and makes the
// constructor throw.
constexpr IdRow kIdRows[] = {
    {UIDef::UI_ID_MAIN_SCENE, "UI_ID_MAIN_SCENE", "主界面场景"},
    {UIDef::UI_ID_LOGIN, "UI_ID_LOGIN", nullptr},
    {UIDef::UI_ID_MIAN_PAGE, "UI_ID_MIAN_PAGE", nullptr},
    {UIDef::UI_ID_TEAM_SET, "UI_ID_TEAM_SET", nullptr},
    {UIDef::UI_ID_TEAM_AUTO_SET, "UI_ID_TEAM_AUTO_SET", "自动编队"},
    {UIDef::UI_ID_CARD_LIST, "UI_ID_CARD_LIST", nullptr},
    {UIDef::UI_ID_CARD_INFO, "UI_ID_CARD_INFO", nullptr},
    {UIDef::UI_ID_TRAIN_SELECTER, "UI_ID_TRAIN_SELECTER", nullptr},
    {UIDef::UI_ID_TRAIN, "UI_ID_TRAIN", nullptr},
    {UIDef::UI_ID_TRAIN_ENTRY, "UI_ID_TRAIN_ENTRY", nullptr},
    {UIDef::UI_ID_TRAIN_CARD, "UI_ID_TRAIN_CARD", nullptr},
    {UIDef::UI_ID_TRAIN_SKILL, "UI_ID_TRAIN_SKILL", nullptr},
    {UIDef::UI_ID_TRAIN_TIPS, "UI_ID_TRAIN_TIPS", nullptr},
    {UIDef::UI_ID_TRAIN_CARD_COMMON, "UI_ID_TRAIN_CARD_COMMON", nullptr},
    {UIDef::UI_ID_TRAIN_CARD_UPGRADE, "UI_ID_TRAIN_CARD_UPGRADE", nullptr},
    {UIDef::UI_ID_TRAIN_CARD_IMPROVE, "UI_ID_TRAIN_CARD_IMPROVE", nullptr},
    {UIDef::UI_ID_TRAIN_CARD_IMPROVE_SURE, "UI_ID_TRAIN_CARD_IMPROVE_SURE", nullptr},
    {UIDef::UI_ID_TRAIN_CARD_IMPROVE_SUCCESS, "UI_ID_TRAIN_CARD_IMPROVE_SUCCESS", nullptr},
    {UIDef::UI_ID_TRAIN_CARD_WAKE, "UI_ID_TRAIN_CARD_WAKE", nullptr},
    {UIDef::UI_ID_TRAIN_CARD_SALE, "UI_ID_TRAIN_CARD_SALE", nullptr},
    {UIDef::UI_ID_TRAIN_SKILL_UPGRADE, "UI_ID_TRAIN_SKILL_UPGRADE", nullptr},
    {UIDef::UI_ID_TRAIN_SKILL_INHERIT, "UI_ID_TRAIN_SKILL_INHERIT", nullptr},
    {UIDef::UI_ID_TRAIN_SKILL_INHERIT_SURE, "UI_ID_TRAIN_SKILL_INHERIT_SURE", nullptr},
    {UIDef::UI_ID_TRAIN_EQUIP_UPGRADE, "UI_ID_TRAIN_EQUIP_UPGRADE", nullptr},
    {UIDef::UI_ID_TRAIN_EQUIP_IMPROVE, "UI_ID_TRAIN_EQUIP_IMPROVE", nullptr},
    {UIDef::UI_ID_TRAIN_EQUIP_SALE, "UI_ID_TRAIN_EQUIP_SALE", nullptr},
    {UIDef::UI_ID_TRANSFER, "UI_ID_TRANSFER", nullptr},
    {UIDef::UI_ID_COMPETITION, "UI_ID_COMPETITION", nullptr},
    {UIDef::UI_ID_ARENA, "UI_ID_ARENA", "竞技场"},
    {UIDef::UI_ID_RANK_FIGHT, "UI_ID_RANK_FIGHT", "排位战"},
    {UIDef::UI_ID_TOWER, "UI_ID_TOWER", "爬塔"},
    {UIDef::UI_ID_COPY_SELECTER, "UI_ID_COPY_SELECTER", nullptr},
    {UIDef::UI_ID_COPY_MAINLY, "UI_ID_COPY_MAINLY", nullptr},
    {UIDef::UI_ID_COPY_SECTION, "UI_ID_COPY_SECTION", nullptr},
    {UIDef::UI_ID_COPY_EXPLORE, "UI_ID_COPY_EXPLORE", nullptr},
    {UIDef::UI_ID_COPY_ACTIVITY, "UI_ID_COPY_ACTIVITY", nullptr},
    {UIDef::UI_ID_COPY_MAIN, "UI_ID_COPY_MAIN", nullptr},
    {UIDef::UI_ID_COPY_COMMON, "UI_ID_COPY_COMMON", nullptr},
    {UIDef::UI_ID_COPY_MAIN_CHAPTER, "UI_ID_COPY_MAIN_CHAPTER", "副本章节"},
    {UIDef::UI_ID_REFENCE, "UI_ID_REFENCE", nullptr},
    {UIDef::UI_ID_VALHALLA, "UI_ID_VALHALLA", nullptr},
    {UIDef::UI_ID_VALHALLA_RESULT, "UI_ID_VALHALLA_RESULT", "召唤结果"},
    {UIDef::UI_ID_WORLD_BOSS, "UI_ID_WORLD_BOSS", nullptr},
    {UIDef::UI_ID_PROP, "UI_ID_PROP", "道具"},
    {UIDef::UI_ID_SOCIAL_CONTACT, "UI_ID_SOCIAL_CONTACT", nullptr},
    {UIDef::UI_ID_TASK, "UI_ID_TASK", nullptr},
    {UIDef::UI_ID_FAIL_FIGHT, "UI_ID_FAIL_FIGHT", nullptr},
    {UIDef::UI_ID_UNION_WARS, "UI_ID_UNION_WARS", nullptr},
    {UIDef::UI_ID_NORMAL_BOSS, "UI_ID_NORMAL_BOSS", nullptr},
    {UIDef::UI_ID_JIFEN_FIGHT, "UI_ID_JIFEN_FIGHT", nullptr},
    {UIDef::UI_ID_PAIWEI_FIGHT, "UI_ID_PAIWEI_FIGHT", nullptr},
};

}  // namespace

UIDef::UIDef() {
    for (const IdRow& row : kIdRows) {
        const int id = GENUID(row.registeredName != nullptr ? row.registeredName : row.constName);
        // For example, swapping the first two rows would give UI_ID_LOGIN the number 1 where 2 is
        // expected, and construction stops at that row.
        if (id != row.id) throw std::logic_error(fmt::format("ui_def: {} should be {}, made {}", row.constName, row.id, id));
    }
}

// Counts up before storing, so numbering starts at 1 and 0 is never handed out. Repeated names are
// not detected; each call adds an entry.
int UIDef::GENUID(std::string_view typeName) {
    ++counter_;
    typeList.push_back({counter_, std::string(typeName)});
    return counter_;
}

std::optional<std::string> UIDef::GetUINameByID(int nUIId) const {
    for (const TypeEntry& entry : typeList) {
        // The result is the registered name: 29 gives "竞技场", not "UI_ID_ARENA", while 2 gives
        // "UI_ID_LOGIN".
        if (entry.id == nUIId) return entry.name;
    }
    return std::nullopt;
}

std::optional<int> UIDef::GetIdByConstName(std::string_view constName) const {
    for (const IdRow& row : kIdRows) {
        // An exact, case-sensitive match on the constant's spelling, so "UI_ID_ARENA" gives 29 but
        // "竞技场" gives none.
        if (constName == row.constName) return row.id;
    }
    return std::nullopt;
}

#pragma once
// `gUIDef`: the screen ids. Each id is a plain integer constant (readable as UIDef::UI_ID_LOGIN
// or gUIDef->UI_ID_LOGIN); `typeList` holds {id, name} in creation order, where the name is the
// constant's own name except for a few screens registered under a Chinese name. The guide table
// names screens by constant name, so an id can also be looked up by that text.
// Made by the singleton set-up, fixed from then on.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UIDef {
public:
    static constexpr int UI_ID_MAIN_SCENE = 1;
    static constexpr int UI_ID_LOGIN = 2;
    static constexpr int UI_ID_MIAN_PAGE = 3;
    static constexpr int UI_ID_TEAM_SET = 4;
    static constexpr int UI_ID_TEAM_AUTO_SET = 5;
    static constexpr int UI_ID_CARD_LIST = 6;
    static constexpr int UI_ID_CARD_INFO = 7;
    static constexpr int UI_ID_TRAIN_SELECTER = 8;
    static constexpr int UI_ID_TRAIN = 9;
    static constexpr int UI_ID_TRAIN_ENTRY = 10;
    static constexpr int UI_ID_TRAIN_CARD = 11;
    static constexpr int UI_ID_TRAIN_SKILL = 12;
    static constexpr int UI_ID_TRAIN_TIPS = 13;
    static constexpr int UI_ID_TRAIN_CARD_COMMON = 14;
    static constexpr int UI_ID_TRAIN_CARD_UPGRADE = 15;
    static constexpr int UI_ID_TRAIN_CARD_IMPROVE = 16;
    static constexpr int UI_ID_TRAIN_CARD_IMPROVE_SURE = 17;
    static constexpr int UI_ID_TRAIN_CARD_IMPROVE_SUCCESS = 18;
    static constexpr int UI_ID_TRAIN_CARD_WAKE = 19;
    static constexpr int UI_ID_TRAIN_CARD_SALE = 20;
    static constexpr int UI_ID_TRAIN_SKILL_UPGRADE = 21;
    static constexpr int UI_ID_TRAIN_SKILL_INHERIT = 22;
    static constexpr int UI_ID_TRAIN_SKILL_INHERIT_SURE = 23;
    static constexpr int UI_ID_TRAIN_EQUIP_UPGRADE = 24;
    static constexpr int UI_ID_TRAIN_EQUIP_IMPROVE = 25;
    static constexpr int UI_ID_TRAIN_EQUIP_SALE = 26;
    static constexpr int UI_ID_TRANSFER = 27;
    static constexpr int UI_ID_COMPETITION = 28;
    static constexpr int UI_ID_ARENA = 29;
    static constexpr int UI_ID_RANK_FIGHT = 30;
    static constexpr int UI_ID_TOWER = 31;
    static constexpr int UI_ID_COPY_SELECTER = 32;
    static constexpr int UI_ID_COPY_MAINLY = 33;
    static constexpr int UI_ID_COPY_SECTION = 34;
    static constexpr int UI_ID_COPY_EXPLORE = 35;
    static constexpr int UI_ID_COPY_ACTIVITY = 36;
    static constexpr int UI_ID_COPY_MAIN = 37;
    static constexpr int UI_ID_COPY_COMMON = 38;
    static constexpr int UI_ID_COPY_MAIN_CHAPTER = 39;
    static constexpr int UI_ID_REFENCE = 40;
    static constexpr int UI_ID_VALHALLA = 41;
    static constexpr int UI_ID_VALHALLA_RESULT = 42;
    static constexpr int UI_ID_WORLD_BOSS = 43;
    static constexpr int UI_ID_PROP = 44;
    static constexpr int UI_ID_SOCIAL_CONTACT = 45;
    static constexpr int UI_ID_TASK = 46;
    static constexpr int UI_ID_FAIL_FIGHT = 47;
    static constexpr int UI_ID_UNION_WARS = 48;
    static constexpr int UI_ID_NORMAL_BOSS = 49;
    static constexpr int UI_ID_JIFEN_FIGHT = 50;
    static constexpr int UI_ID_PAIWEI_FIGHT = 51;

    struct TypeEntry {
        int id;
        std::string name;
    };

    // Creates the ids in their fixed order; a row whose id is not the next one is a build fault
    // and throws.
    UIDef();

    // The name registered with the first entry of that id; none for an unknown id.
    std::optional<std::string> GetUINameByID(int nUIId) const;
    // The id of a constant named by text ("UI_ID_CARD_LIST"); none for any other text.
    std::optional<int> GetIdByConstName(std::string_view constName) const;

    std::vector<TypeEntry> typeList;

private:
    int GENUID(std::string_view typeName);

    int counter_ = 0;
};

extern UIDef* gUIDef;

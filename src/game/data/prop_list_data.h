#pragma once
// The items the player holds, by item id, with the shown list of the item screen. The login's
// item-list reply fills it; the item screen's controller applies goods pushes. Every stored count
// is positive: an item whose count would reach 0 or less is removed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/value.h"


class PropListData {
public:
    static constexpr int PROPS_TYPE_CONSUMABLE = 1;
    static constexpr int PROPS_TYPE_MATERIAL = 2;
    static constexpr int PROPS_TYPE_PIECES = 3;
    static constexpr int PROPS_TYPE_EQUIP = 4;

    using Counts = std::map<std::int64_t, std::int64_t>;

    void Init() {}
    std::string GetPropIconPath(const engine::Value& imageId) const;
    std::string GetPieceIconPathById(std::int64_t kind) const;
    std::int64_t GetPropCountById(std::int64_t itemId) const;
    Counts GetPropsByType(std::int64_t category) const;
    std::size_t GetTotalPropCount() const { return tPropList.size(); }
    Counts GetPropListCopy() const { return tPropList; }
    const Counts& GetPropList() const { return tPropList; }
    void InsertPropData(std::int64_t itemId, std::int64_t count = 1);
    void RemovePropData(std::int64_t itemId, std::int64_t count = 1);
    void UpdateListData(std::int64_t itemId, std::int64_t newCount);
    // Applies every entry (Item_Id, Item_Count) of a goods push.
    void SetPropListUpdate(const engine::Value& message);
    void clean();
    void Log() const;

    std::size_t GetPropCount() const { return tPropListArray.size(); }
    std::int64_t GetPropIdByIndex(std::size_t index) const;
    void SetPropListArray(std::vector<std::int64_t> list) { tPropListArray = std::move(list); }

    Counts tPropList;
    std::vector<std::int64_t> tPropListArray;
};

PropListData& proplistData();

// The player's three teams of five positions; position 5 holds the general.
class TeamListData {
public:
    static constexpr int TEAM_TYPE_EXPLORE = 1;
    static constexpr int TEAM_TYPE_ATTACK = 2;
    static constexpr int TEAM_TYPE_DEFENCE = 3;

    struct Team {
        std::map<int, std::int64_t> positions;  // position 1..5 -> user card id
        engine::Value teamId;                    // the server's id, when the reply gave one
    };

    std::optional<std::int64_t> GetUserCardId(std::optional<int> teamType, std::optional<int> position) const;
    const Team* GetTeamConfigData(int teamType) const;
    const std::vector<Team>& GetTeamListData() const { return tTeamList; }
    // Total attack and defence of the team's cards, equipment included.
    std::pair<std::int64_t, std::int64_t> GetTeamATKAndDEFByType(const engine::Value& teamType) const;
    void SetUserCardId(std::optional<int> teamType, std::optional<int> position, std::optional<std::int64_t> userCardId);
    void SetTeamListData(std::vector<Team> teams);

    std::vector<Team> tTeamList = std::vector<Team>(3);
};

TeamListData& teamlistData();


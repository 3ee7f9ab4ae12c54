#pragma once
// The ranking lists' model: the kinds with their button and sub-list names and server types,
// the selection, and the lists fetched while the screen is open. One object for the client's
// life (gRankingListData); the screen's close drops the cache and the selection.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"

class RankingListData {
public:
    enum LIST_TYPE { Level = 1, Team, Copy, PVP, Cards, WeekBoss, WorldBoss, Sociaty, SociatyPK };

    struct Target {
        int kind = 0;
        int sub = 0;  // 0: the reply's whole list of lists
    };

    int curListType = Level;
    int childListIndex = 1;
    // kind -> sub-list (from 1) -> rows in server order
    std::map<int, std::map<int, engine::Value>> list_all;
    std::map<int, std::map<int, engine::Value>> myRank;

    // The kinds with at least one server type, ascending.
    const std::vector<int>& GetBtnTableIndex();
    std::optional<int> GetBtnIndexByListType(int kind);
    void SetCurListType(int kind, int sub);
    // The selected list and own record; nothing when the list is not cached.
    std::optional<std::pair<engine::Value, engine::Value>> GetListByTypeAndIndex() const;
    std::vector<std::string> GetChildBtnsNames() const;
    static std::string ButtonName(int kind);
    std::optional<int> GetNetTypeByCurListType() const;
    static std::optional<Target> GetCurListTypeByNetType(std::int64_t type);
    // Stores a reply's lists where its type belongs; false for a type that belongs nowhere.
    bool Store(std::int64_t type, const engine::Value& data, const engine::Value& own);
    // The value text of a row or own record for the selection.
    std::string ValueText(const engine::Value& rankValue) const;
    void DropData();

private:
    std::vector<int> btnTableIndex;
};

RankingListData& gRankingListData();

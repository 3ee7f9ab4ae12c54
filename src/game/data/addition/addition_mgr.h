#pragma once
// The bonuses the client derives itself: the VIP privileges from the VIP table and the fixed
// training table, and the equipment sums added to every card the card list hands out. One
// instance, gAdditionMgr, made by the singleton set-up. The server enforces both; the client
// only shows them.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/value.h"


class GamePrivilege {
public:
    // Recomputes every privilege from the defaults for `vipLevel`, so nothing of a previous
    // account's privileges survives a login at a lower level.
    void SetDataByVipLevel(std::int64_t vipLevel);

    // The value of the entry at the type's position of a `previlege` list, or null.
    static engine::Value GetDataByType(int type, const engine::Value& list);
    // Whether that entry exists and holds any value (a blank text counts).
    static bool GetBoolByType(int type, const engine::Value& list);

    std::int64_t extraLuckyPlateCount = 0;
    std::int64_t extraVipPlateCount = 0;
    std::int64_t blackShopRefreshCount = 0;
    std::int64_t extraPVPRefreshCount = 0;
    std::int64_t extraFriendHelpCount = 0;
    std::int64_t extraTowerRefreshCount = 1;
    bool isOpenAutoExplore = false;
    bool isOpenFightAcc = false;
    bool isOpenFightSkip = false;
    std::int64_t addAPLimiteCount = 0;
    std::int64_t addBPLimiteCount = 0;
    double shopDiscount = 1;
    double trainCoinDiscount = 0;
    std::int64_t extraAdvanceCount = 0;
    std::int64_t extraStrengthCount = 0;
    std::int64_t extraInheritCount = 0;
    std::int64_t extraRankFightCount = 0;
    std::int64_t extraRankFightRefresh = 0;

private:
    void ApplyType(int type, std::int64_t vipLevel, const engine::Value& list);
};

// Equipment attack and defence sums; stateless.
class EquipAdditions {
public:
    // Attack and defence of one equipment piece, or nothing when the model lacks the id.
    struct Piece { std::int64_t attack = 0, defence = 0; };
    using PieceLookup = std::function<std::optional<Piece>(std::int64_t id)>;

    std::int64_t GetEquipAttack(const engine::Value& equipList) const;
    std::int64_t GetEquipDefence(const engine::Value& equipList) const;

    // Where the equipment records come from; the equipment model installs itself here.
    PieceLookup lookup;

private:
    std::int64_t Sum(const engine::Value& equipList, bool attack) const;
};

struct AdditionMgr {
    EquipAdditions EquipAddtionMgr;
    GamePrivilege VipPrivilege;
};

// Where the VIP table's row of a level comes from (the VIP table reader); null when absent.
using VipRowSource = std::function<const engine::Value*(std::int64_t vipLevel)>;
extern VipRowSource gVipRowSource;

extern AdditionMgr* gAdditionMgr;


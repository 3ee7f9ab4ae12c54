/*
 * Works out the VIP privileges from a level's table row and adds up equipment bonuses for a card.
 * SetDataByVipLevel resets the object, fetches the row and lets ApplyType write the field that
 * belongs to each entry's type. An entry names its type in its third element, but the value is
 * read from the list position equal to that type, so the code counts on type n standing at
 * position n. EquipAdditions stores no totals and asks its lookup again on each call.
 */
#include "game/data/addition/addition_mgr.h"

#include <map>

#include "engine/log.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/vip_reader.h"
#include "game/data/value_forms.h"


AdditionMgr* gAdditionMgr = nullptr;
VipRowSource gVipRowSource;  // empty: the VIP table reader

namespace {

// The training bonuses by VIP level: advance, strengthen, inherit, shop factor, gold discount.
struct TrainBonus { std::int64_t jinjie, qianghua, jicheng; double zhekou, yucheng; };
// Levels outside 7 to 10 have no row, so types 15 to 19 leave the defaults in place for them.
const std::map<std::int64_t, TrainBonus> kTrainConfig = {
    {7, {5, 5, 5, 0.8, 0}},
    {8, {7, 7, 7, 0.8, 0.2}},
    {9, {10, 10, 10, 0.8, 0.2}},
    {10, {15, 15, 15, 0.8, 0.3}},
};

// Types count from 1, so type 1 is list[0]. Testing for values below 1 before the cast keeps a
// negative type from turning into a huge index. A null entry counts as missing.
const engine::Value* EntryAt(int type, const engine::Value& list) {
    if (!list.is_array() || type < 1 || static_cast<std::size_t>(type) > list.size()) return nullptr;
    const engine::Value& entry = list[static_cast<std::size_t>(type - 1)];
    return entry.is_null() ? nullptr : &entry;
}

}  // namespace

// The value is the entry's second element, returned as a copy; a missing or short entry gives a
// null Value.
engine::Value GamePrivilege::GetDataByType(int type, const engine::Value& list) {
    const engine::Value* entry = EntryAt(type, list);
    if (!entry || !entry->is_array() || entry->size() < 2) return nullptr;
    return (*entry)[1];
}

// Tests for presence, not truth: a stored 0 or false also gives true.
bool GamePrivilege::GetBoolByType(int type, const engine::Value& list) {
    return !GetDataByType(type, list).is_null();
}

void GamePrivilege::SetDataByVipLevel(std::int64_t vipLevel) {
    *this = GamePrivilege();
    if (vipLevel < 1) return;
    // An installed source takes precedence. Without one the table reader is asked, but only once
    // gConfigReader exists; with neither, the defaults stay.
    const engine::Value* row = gVipRowSource ? gVipRowSource(vipLevel)
                               : gConfigReader ? VIPReader::Get(vipLevel)
                                               : nullptr;
    if (!row) return;  // the reader has reported the missing row
    // The key must match the table's spelling letter for letter.
    const engine::Value* list = engine::Find(*row, "previlege");
    if (!list || !list->is_array()) return;
    for (const auto& entry : *list) {
        if (!entry.is_array() || entry.size() < 3) continue;
        auto type = engine::AsInt(entry[2]);
        if (type) ApplyType(static_cast<int>(*type), vipLevel, *list);
    }
}

// Types 1 to 14 take their values from the list, while 15 to 19 use the fixed training table. A
// type found in no branch, such as 20, changes nothing.
void GamePrivilege::ApplyType(int type, std::int64_t vipLevel, const engine::Value& list) {
    static const std::map<int, std::int64_t GamePrivilege::*> kCounts = {
        {1, &GamePrivilege::extraVipPlateCount},   {4, &GamePrivilege::blackShopRefreshCount},
        {5, &GamePrivilege::extraPVPRefreshCount}, {6, &GamePrivilege::extraLuckyPlateCount},
        {7, &GamePrivilege::extraFriendHelpCount}, {10, &GamePrivilege::addAPLimiteCount},
        {11, &GamePrivilege::addBPLimiteCount},    {13, &GamePrivilege::extraRankFightRefresh},
        {14, &GamePrivilege::extraRankFightCount},
    };
    static const std::map<int, bool GamePrivilege::*> kFlags = {
        {3, &GamePrivilege::isOpenFightAcc}, {9, &GamePrivilege::isOpenFightSkip},
        {12, &GamePrivilege::isOpenAutoExplore},
    };
    if (auto c = kCounts.find(type); c != kCounts.end()) {
        // A value that is not a number leaves the default standing.
        if (auto n = engine::AsInt(GetDataByType(type, list))) this->*(c->second) = *n;
    } else if (auto f = kFlags.find(type); f != kFlags.end()) {
        if (GetBoolByType(type, list)) this->*(f->second) = true;
    } else if (type == 8) {
        // The table holds the extra refreshes on top of the default one, so a value of 2 gives 3.
        if (auto n = engine::AsInt(GetDataByType(8, list))) extraTowerRefreshCount = *n + 1;
    } else if (type >= 15 && type <= 19) {
        // Here the list entry only switches the bonus on; the amount depends on the VIP level. At
        // level 8, type 16 sets extraAdvanceCount to 7.
        auto bonus = kTrainConfig.find(vipLevel);
        if (bonus == kTrainConfig.end()) return;
        const TrainBonus& b = bonus->second;
        switch (type) {
            case 15: shopDiscount = b.zhekou; break;
            case 16: extraAdvanceCount = b.jinjie; break;
            case 17: extraStrengthCount = b.qianghua; break;
            case 18: extraInheritCount = b.jicheng; break;
            default: trainCoinDiscount = b.yucheng; break;
        }
    }
}

std::int64_t EquipAdditions::Sum(const engine::Value& equipList, bool attack) const {
    std::int64_t total = 0;
    if (!equipList.is_array()) return 0;
    for (const auto& entry : equipList) {
        auto id = engine::AsInt(entry);
        // An unreadable entry ends the sum, whereas an id of 0 is passed over: [101, null, 102]
        // counts only 101, but [101, 0, 102] counts both pieces.
        if (!id) break;  // the walk stops at the first missing entry
        if (*id == 0 || !lookup) continue;
        // A piece the lookup does not know adds nothing. A plain + could overflow, which is
        // undefined for signed integers.
        if (auto piece = lookup(*id)) total = user_forms::SaturatingAdd(total, attack ? piece->attack : piece->defence);
    }
    return total;
}

std::int64_t EquipAdditions::GetEquipAttack(const engine::Value& equipList) const { return Sum(equipList, true); }
std::int64_t EquipAdditions::GetEquipDefence(const engine::Value& equipList) const { return Sum(equipList, false); }


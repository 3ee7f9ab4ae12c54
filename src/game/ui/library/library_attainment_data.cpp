/*
 * Turns a player's achievement counters into a sorted list and answers questions about its
 * entries. Init builds the fixed sequence and sorts it into achievementList, which the query
 * methods read through At. Positions count from 1 and hold only until the next Init, which may
 * reorder the entries. A requirement of 0 marks a finished entry and steers the sorting, the
 * percentage and the award checks alike.
 */
#include "game/ui/library/library_attainment_data.h"

#include <algorithm>

#include "game/common/module_registry.h"
#include "game/data/user_info.h"
#include "game/data/data_links.h"

namespace {

// Without the zero test a finished entry, whose requirement is 0, would pass with a progress of 0
// or more.
bool Claimable(const AttainmentEntry& e) { return e.requirement != 0 && e.requirement <= e.progress; }

std::int64_t KeyedValue(const UserAchievement::Keyed& table, std::int64_t key) {
    auto it = table.find(key);
    return it == table.end() ? 0 : it->second;  // a kind the server did not send counts as 0
}

// The kind is written out in each row because it cannot be derived from the position: it jumps
// from 9 to 14.
std::vector<AttainmentEntry> FixedOrder(const UserInfo& u) {
    const UserAchievement& a = u.achievement;
    return {
        {a.levelAchieveValue, 1, u.level},
        {KeyedValue(a.cardRarityAchieveValue, 2), 2, KeyedValue(a.cardRarityAccumulationValue, 2)},
        {KeyedValue(a.cardRarityAchieveValue, 3), 3, KeyedValue(a.cardRarityAccumulationValue, 3)},
        {KeyedValue(a.cardQualityAchieveValue, 2), 4, KeyedValue(a.cardQualityAccumulationValue, 2)},
        {KeyedValue(a.cardQualityAchieveValue, 3), 5, KeyedValue(a.cardQualityAccumulationValue, 3)},
        {KeyedValue(a.cardQualityAchieveValue, 4), 6, KeyedValue(a.cardQualityAccumulationValue, 4)},
        {KeyedValue(a.cardQualityAchieveValue, 5), 7, KeyedValue(a.cardQualityAccumulationValue, 5)},
        {KeyedValue(a.cardQualityAchieveValue, 6), 8, KeyedValue(a.cardQualityAccumulationValue, 6)},
        {a.cardInheritAchieveValue, 9, a.cardInheritAccumulationValue},
        {a.pvpAchieveValue, 14, a.pvpAccumulationValue},
        {KeyedValue(a.killBossCountAchieveValue, 1), 15, KeyedValue(a.killBossCountAccumulationValue, 1)},
        {KeyedValue(a.killBossCountAchieveValue, 2), 16, KeyedValue(a.killBossCountAccumulationValue, 2)},
        {a.goldCoinAchieveValue, 17, a.goldCoinAccumulationValue},
        {a.rechargeCoinAchieveValue, 18, a.rechargeCoinAccumulationValue},
        {KeyedValue(a.usedRecoverCountAchieveValue, 1), 20, KeyedValue(a.usedRecoverCountAccumulationValue, 1)},
        {KeyedValue(a.usedRecoverCountAchieveValue, 2), 19, KeyedValue(a.usedRecoverCountAccumulationValue, 2)},
    };
}

}  // namespace

LibraryAttainmentData& LibraryAttainmentData::Instance() { return ModuleRegistry::Get<LibraryAttainmentData>(); }

// With no current user the list keeps its former contents.
void LibraryAttainmentData::Init() {
    if (const UserInfo* user = data_links::CurrentUser()) Init(*user);
}

// Claimable entries go to the front one by one, which reverses them. With A claimable, B finished,
// C in progress and D claimable, the loop gives D, A, B, C, and the stable partition then gives D,
// A, C, B.
void LibraryAttainmentData::Init(const UserInfo& user) {
    std::vector<AttainmentEntry> list;
    for (const auto& e : FixedOrder(user)) {
        if (Claimable(e)) list.insert(list.begin(), e);
        else list.push_back(e);
    }
    std::stable_partition(list.begin(), list.end(), [](const AttainmentEntry& e) { return e.requirement != 0; });
    achievementList = std::move(list);
}

// Rebuilds the shared list first, so the answer follows the current counters.
bool LibraryAttainmentData::JudgeIsAward() {
    Init();
    return std::any_of(achievementList.begin(), achievementList.end(), Claimable);
}

// Position 0 must be refused before the subtraction, which would wrap around in an unsigned type.
// The pointer is good only until achievementList changes.
const AttainmentEntry* LibraryAttainmentData::At(std::size_t position) const {
    if (position < 1 || position > achievementList.size()) return nullptr;
    return &achievementList[position - 1];
}

std::int64_t LibraryAttainmentData::GetProgressValue(std::size_t position) const {
    const AttainmentEntry* e = At(position);
    if (!e) return 0;
    // Also keeps the division below from dividing by zero.
    if (e->requirement == 0) return 100;
    // In integers: 10 of 10 must read exactly 100 so that the claim can be sent. The server's
    // numbers may be anywhere in the 64-bit range, so the product is taken in twice the width.
    __extension__ using Wide = __int128;
    // 2 of 3 gives 200 / 3 = 66; 15 of 10 gives 150, which the clamp cuts to 100.
    Wide percent = static_cast<Wide>(e->progress) * 100 / e->requirement;
    return static_cast<std::int64_t>(std::clamp<Wide>(percent, 0, 100));
}

bool LibraryAttainmentData::CheckIsAward(std::size_t position) const {
    const AttainmentEntry* e = At(position);
    return e && Claimable(*e);
}

bool LibraryAttainmentData::CheckTypeIsAward(std::size_t position) const {
    const AttainmentEntry* e = At(position);
    return e && e->requirement == 0;
}

engine::Value LibraryAttainmentData::GetAchievementByIndex(std::size_t position) const {
    const AttainmentEntry* e = At(position);
    if (!e) return nullptr;
    return data_links::AchievementRow(e->kind, e->requirement);
}


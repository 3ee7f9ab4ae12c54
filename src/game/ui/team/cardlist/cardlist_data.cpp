/*
 * Keeps the picker's shown list as bare user card ids and looks the records up in the player's
 * card store at each request, so a changed card is seen without refilling the list.
 * SetLocalCardListData replaces the ids and recounts the pages; Init takes a snapshot of the team
 * slots, which FindTeamSlot then searches.
 */
#include "game/ui/team/cardlist/cardlist_data.h"

#include <algorithm>

#include "game/common/module_registry.h"
#include "game/data/data_manager.h"

std::optional<CardInfoListResp> LocalCardList::GetCardInfo(std::int64_t userCardId) const {
    if (gDataMgr == nullptr) return std::nullopt;
    return gDataMgr->GetCardListData().GetCardInfo(engine::Value(userCardId));
}

std::optional<std::int64_t> LocalCardList::GetUserCardIdByIndex(std::size_t idx) const {
    if (idx >= ids_.size()) return std::nullopt;
    return ids_[idx];
}

std::optional<CardInfoListResp> LocalCardList::GetCardInfoByIndex(std::size_t idx) const {
    auto id = GetUserCardIdByIndex(idx);
    // Nothing comes back either past the end or for a listed card that the store no longer holds.
    return id ? GetCardInfo(*id) : std::nullopt;
}

std::optional<std::size_t> LocalCardList::GetIndexByUserCardId(std::int64_t userCardId) const {
    auto it = std::find(ids_.begin(), ids_.end(), userCardId);
    if (it == ids_.end()) return std::nullopt;
    // Counted from 1, while the ByIndex getters count from 0: in {70, 80} card 80 gives 2, and its
    // getter index is 1.
    return static_cast<std::size_t>(it - ids_.begin()) + 1;
}

void CardListData::SetLocalCardListData(std::vector<std::int64_t> ids) {
    localCardListData.SetCardListArray(std::move(ids));
    UpdatePageCount();
}

void CardListData::UpdatePageCount() {
    const auto count = static_cast<int>(localCardListData.GetCardCount());
    nCurrentPage = 1;
    // Rounds up: 28 cards make 1 page, 29 make 2. An empty list makes 0 pages while the current
    // page stays 1.
    nTotalPage = (count + cardlist_const_def::CARDS_PER_PAGE - 1) / cardlist_const_def::CARDS_PER_PAGE;
}

void CardListData::Init() { tTeamList = cardlist_utils::fliterTeamCard(); }

const TeamSlot* CardListData::FindTeamSlot(std::int64_t userCardId) const {
    for (const TeamSlot& slot : tTeamList) {
        if (slot.nUserCardId == userCardId) return &slot;
    }
    return nullptr;
}

CardListData& cardListData() { return ModuleRegistry::Get<CardListData>(); }

std::vector<TeamSlot> cardlist_utils::fliterTeamCard() {
    std::vector<TeamSlot> slots;
    if (gDataMgr == nullptr) return slots;
    const auto& teams = gDataMgr->GetTeamListData().GetTeamListData();
    for (std::size_t i = 0; i < teams.size(); ++i) {
        for (int pos = 1; pos <= 5; ++pos) {
            // An unoccupied position has no map entry and is skipped, so the result holds no
            // placeholder slots.
            auto it = teams[i].positions.find(pos);
            if (it != teams[i].positions.end()) slots.push_back({it->second, static_cast<int>(i) + 1, pos});
        }
    }
    return slots;
}

#pragma once
// The card list picker's state, `cardListData`: one record for the whole run (never reset), the
// `data` object of the picker screen. It holds the chosen view style, display flag, sort and
// filter (they persist from one opening to the next), the team slots read at each opening, the
// delegate that gives the picker its purpose, the candidates and the shown list.
//
// The shown list (`LocalCardList`) holds its own ordered user card ids and reads the records of
// the player's card store; the picker never changes the store.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "game/data/card_list_data.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/team_base_data.h"

class CardListDelegate;

struct TeamSlot {
    std::int64_t nUserCardId = 0;
    int nTeamType = 0;
    int nPosition = 0;
    friend bool operator==(const TeamSlot&, const TeamSlot&) = default;
};

namespace cardlist_utils {
// One entry per occupied slot: teams in the list's order (explore, attack, defence), positions 1..5.
std::vector<TeamSlot> fliterTeamCard();
}  // namespace cardlist_utils

class LocalCardList {
public:
    std::size_t GetCardCount() const { return ids_.size(); }
    // The store's record (equipment included); nothing for an id the store lacks.
    std::optional<CardInfoListResp> GetCardInfo(std::int64_t userCardId) const;
    // Position counted from 0; nothing past the end.
    std::optional<CardInfoListResp> GetCardInfoByIndex(std::size_t idx) const;
    std::optional<std::int64_t> GetUserCardIdByIndex(std::size_t idx) const;
    // Position counted from 1; nothing when not listed.
    std::optional<std::size_t> GetIndexByUserCardId(std::int64_t userCardId) const;
    std::vector<std::int64_t>& GetCardListArray() { return ids_; }
    const std::vector<std::int64_t>& GetCardListArray() const { return ids_; }
    void SetCardListArray(std::vector<std::int64_t> ids) { ids_ = std::move(ids); }

private:
    std::vector<std::int64_t> ids_;
};

class CardListData : public TeamBaseData {
public:
    std::string_view ClassName() const override { return "CardListData"; }

    LocalCardList& GetLocalCardList() { return localCardListData; }
    const std::vector<std::int64_t>& GetSourceCardList() const { return tSourceCardList; }
    void SetSourceCardList(std::vector<std::int64_t> ids) { tSourceCardList = std::move(ids); }
    // Makes ids the shown list and recounts the pages.
    void SetLocalCardListData(std::vector<std::int64_t> ids);
    void UpdatePageCount();
    // Reads the team slots afresh.
    void Init();
    void SetTargetDelegate(std::shared_ptr<CardListDelegate> delegate) { targetDelegate = std::move(delegate); }
    CardListDelegate* GetTargetDelegate() const { return targetDelegate.get(); }
    // The slot a card stands in (the first one), or nothing.
    const TeamSlot* FindTeamSlot(std::int64_t userCardId) const;

    int nTblvStyle = cardlist_const_def::DETAILS_VIEW;
    std::optional<engine::Vec2> oStartPos;
    bool bDisplayStyle = false;
    std::vector<TeamSlot> tTeamList;
    int nCurrentPage = 1;
    int nTotalPage = 1;
    std::shared_ptr<CardListDelegate> targetDelegate;
    std::vector<std::int64_t> tSourceCardList;
    int nSortType = cardlist_const_def::SORT_BY_DEFAULT;
    int nFilterType = cardlist_const_def::F_ALL_CARD;
    LocalCardList localCardListData;
};

CardListData& cardListData();

#pragma once
// The store of the cards the player owns: one map from user card id to card record, kept for the
// whole run because readers index it, and the order array of ids as they arrived. The login's
// card-list reply fills it and card-change pushes keep it current. Readers get deep copies whose
// attack and defence include the card's equipment.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/value.h"


// One owned card, as the card-list reply and the card-change push carry it.
struct CardInfoListResp {
    struct Skills { std::int64_t skill1 = 0, skill2 = 0, skill3 = 0; };

    std::int64_t userCardId = 0;
    std::int64_t cardId = 0;
    std::int64_t quality = 0;
    std::int64_t level = 0;
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    Skills skillIds;
    std::int64_t exp = 0;
    bool bLock = false;
    engine::Value equipList = engine::Value::array({0, 0});

    // Builds a record from a wire entry (User_Card_Id, Card_SerialId, ...); missing members keep
    // their initial values.
    static CardInfoListResp FromWire(const engine::Value& entry);
};

// The card store. Distinct from the card list picker's shown list, which shares its records.
class CardStore {
public:
    using Map = std::map<std::int64_t, CardInfoListResp>;

    // Listens for card-change pushes; a repeated call is refused by the event bus.
    void Init();
    std::size_t GetCardCount() const { return tCardListArray.size(); }
    std::vector<std::int64_t> GetCardListArray() const { return tCardListArray; }
    const Map& GetCardList() const { return cards_; }
    // A copy with equipment included; nothing (after a report) for a missing or unknown id.
    std::optional<CardInfoListResp> GetCardInfo(const engine::Value& userCardId) const;
    bool ExistCardInfo(std::int64_t userCardId) const { return cards_.count(userCardId) > 0; }
    void InsertCardData(const CardInfoListResp& card);
    void RemoveCardData(const engine::Value& userCardId);
    void AlterCardData(const CardInfoListResp& card);
    // Applies a card-change push (states 1 alter, 2 or 3 remove, 4 insert).
    void netCardListChange(const engine::Value& message);
    // Empties the order array and stops listening; the map keeps its records.
    void clean();
    void LogCardList() const;

    std::vector<std::int64_t> tCardListArray;

private:
    void ReportNotFound(double id) const;
    Map cards_;
};

CardStore& cardlistData();


#pragma once
// Which of the player's cards may be chosen for a purpose (module filters, keyed by screen id)
// and the narrowing of a list by card category (category filters, keyed by the picker's filter
// keys). Lists are user card ids; every filter keeps the order of its input and reads the card
// store, the design tables, the teams, the player's level and the guide's state at each call.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/ui/team/cardlist/cardlist_data.h"

namespace cardlist_filter {

using IdList = std::vector<std::int64_t>;
using MainFilter = std::function<IdList(const IdList&)>;
using OfferFilter = std::function<IdList(const IdList&, const std::vector<TeamSlot>&, std::int64_t mainUserCardId)>;

struct ModuleFilter {
    MainFilter main;
    OfferFilter offer;  // empty where the purpose takes no offerings
};

// Screen id -> filters (team set, the training tabs).
const std::map<int, ModuleFilter>& tFilterList();
// The team-slot filter over a copy of the player's whole card list.
IdList teamSetFliter();

// Category filter of a key; F_ALL_CARD (and an unknown key) keeps every card.
IdList ApplyCardFilter(int key, const IdList& list);
bool IsAllCardFilter(int key);

// The shared steps, exposed for the training screens.
IdList fliterCardType(const IdList& list, std::initializer_list<std::int64_t> kinds);
IdList& filterByLimitLevel(IdList& list);
IdList locateCardById(const IdList& list, std::int64_t id);
IdList filterCardById(const IdList& list, std::int64_t id);

}  // namespace cardlist_filter

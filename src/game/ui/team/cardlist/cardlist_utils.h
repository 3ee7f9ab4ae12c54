#pragma once
// Shared utilities of the card list: the occupied team slots, the shades that mark a card's
// team, choice and lock on the two kinds of card cell, the card orderings and the step that
// turns the picker's candidates into its shown list.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/geometry.h"
#include "engine/ui/widget.h"
#include "game/ui/team/cardlist/cardlist_data.h"

namespace cardlist_utils {

// From the design resolution to the logical one.
engine::Vec2 CoordinateConvert(engine::Vec2 oPoint);

void SetDetailTeamShade(engine::Widget* panelShade, bool bShade, int nTeamType, int nPosition);
void SetDetailMarkShade(engine::Widget* panelShade, bool bShade);
void SetDetailLockShade(engine::Widget* panelLock, bool bLock);
void SetIconTeamShade(engine::Widget* icon, bool bShade, int nTeamType, int nPosition);
void SetIconMarkShade(engine::Widget* icon, bool bShade);
void SetIconLockShade(engine::Widget* imgvIconLock, bool bLock);

// a goes before b; over user card ids, reading the stored records (without equipment).
using CardCompare = std::function<bool(std::int64_t a, std::int64_t b)>;
// The comparator of a sort key; the default order for an unknown key.
CardCompare tCardSortList(int sortKey);

// While the guide runs the choices become the defaults; then the category filter of the stored
// choice on the source list, the sort of the stored choice, and the result as the shown list.
void DoFilterAndSort();

}  // namespace cardlist_utils

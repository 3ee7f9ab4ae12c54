#pragma once
// What the exploration screen and the help-a-friend screen both show: the explore team with its
// totals, and the rows of the monsters met.
#include <cstdint>

#include "engine/ui/label_widgets.h"
#include "engine/ui/widget.h"
#include "engine/value.h"

namespace copy_explore {

// The monster's row, or nothing (logged) for an id the table lacks.
const engine::Value* MonsterRow(std::int64_t monsterId);
// The explore team on a screen: the small photo of each filled position in the widget of
// `teamsPanel` named "Head_Image" and the position, and the team's attack and defence totals.
void ShowExploreTeam(engine::Widget& teamsPanel, engine::Label& attackLabel, engine::Label& defenceLabel);

}  // namespace copy_explore

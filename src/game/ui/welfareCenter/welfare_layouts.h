#pragma once
// What the welfare pages look up in their layouts, for the layout check.
#include <vector>

#include "game/ui/layout_lookups.h"

std::vector<const LayoutLookups*> WelfarePageLayouts();

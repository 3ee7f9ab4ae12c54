#pragma once
// Small steps the activity popups share: the opening growth of a dialog panel, release taps and
// a reward icon in a slot.
#include <functional>

#include "engine/ui/widget.h"
#include "engine/value.h"

namespace activity_popup {

// Anchors the panel at its centre (keeping where it shows) and grows it from 0.01 to 1 in 0.1 s.
void GrowFromCentre(engine::Widget* panel);
// Empties the slot and puts the triple's small picture (with its count strip when the triple has
// a count) at its centre; a touch that ends on the slot shows the item tip. False when the
// category has no picture.
bool ShowRewardIn(engine::Widget* slot, const engine::Value& triple, bool withCount);

}  // namespace activity_popup

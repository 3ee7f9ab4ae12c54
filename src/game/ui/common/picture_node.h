#pragma once
// Turns a reader's picture description (an item icon, its count strip) into engine nodes, so
// the dialogs can attach it to an image view.
#include "engine/node.h"
#include "game/data/reader/picture_spec.h"

namespace common_ui {

// The top node is placed at the description's fraction of nothing (the caller places it); its
// children at their fractions of the top node's size.
// A label among the children (a count on its strip) that would run past an end of its holder,
// less kLabelMargin of the holder's width, is drawn smaller to fit.
engine::RefPtr<engine::Node> MakePictureNode(const table::PictureSpec& spec);
inline constexpr float kLabelMargin = 0.06f;

// Reward and item pictures are drawn for the big cells: in a smaller frame the picture shrinks,
// keeping its proportions, until its drawn size fits `box`. One that fits is left as it is.
void ShrinkToFit(engine::Node& node, engine::Size box);

}  // namespace common_ui

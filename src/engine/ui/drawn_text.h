#pragma once
// Where a node's text is drawn: the box of its laid-out lines, as the window's painter places
// them (a label's lines, a button's title in its middle, a field's shown text, a bitmap or atlas
// label's glyphs). What must stay readable (a guide's arrow keeps off it, the layout checks look
// for it) is this box, not the node's: a button's picture or a label's empty area is no text.
#include <optional>

#include "engine/geometry.h"

namespace engine {

class Node;

// In the node's own space; nothing for a node that draws no text.
std::optional<Rect> LocalDrawnTextRect(const Node& n);
// On the screen.
std::optional<Rect> DrawnTextRect(const Node& n);

}  // namespace engine

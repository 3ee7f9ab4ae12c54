#pragma once
// The draw order of a tree, shared by the renderer (back to front) and the touch dispatch
// (front to back, topmost first). Each node's children with negative z come before the node's
// own content, the node itself next, then its other children in their order.
#include <vector>

#include "engine/node.h"

namespace engine {

enum class HiddenNodes { Include, Skip };

// A snapshot holding every node, so callers may change the tree while they walk it. With Skip,
// an invisible node and its whole subtree are left out.
std::vector<RefPtr<Node>> NodesInDrawOrder(Node* root, HiddenNodes hidden);

// The lowest and highest x and y that the four corners of `box` reach under `m`.
struct Span {
    float x0, y0, x1, y1;
};
Span SpanUnder(const Affine& m, const Rect& box);
// That span as a rectangle: the axis-aligned bounds of `box` under `m`.
Rect BoundsUnder(const Affine& m, const Rect& box);

// The node's box in world space (axis-aligned bounds of its content box under its world
// transform): where the window draws it and where the hit test looks, nested nodes included.
// A missing picture's box is the size its node holds, which is the size the window draws.
Rect WorldRect(const Node& node);
// Visible together with every ancestor: drawn, and (for a widget) able to take touches.
bool ShownInTree(const Node& node);

}  // namespace engine

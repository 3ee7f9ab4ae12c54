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

// The node's box in world space (axis-aligned bounds of its content box under its world
// transform): where the window draws it and where the hit test looks, nested nodes included.
// A missing picture's box is the size its node holds, which is the size the window draws.
Rect WorldRect(const Node& node);
// Visible together with every ancestor: drawn, and (for a widget) able to take touches.
bool ShownInTree(const Node& node);

}  // namespace engine

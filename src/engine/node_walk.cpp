/*
 * Flattens a node tree into back-to-front order and measures boxes in world space. OwnLayersOf
 * fixes the z of a node's own content, and its last layer is the node's single place in the list.
 * The rectangles all come from SpanUnder.
 */
#include "engine/node_walk.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// A panel with children at z -2 and -1 gives the child at -2, the panel, then the child at -1,
// since only the top layer adds the panel.
void Collect(Node* node, HiddenNodes hidden, std::vector<RefPtr<Node>>& out) {
    if (hidden == HiddenNodes::Skip && !node->IsVisible()) return;
    const int place = OwnPlaceLayer(*node);
    ForEachDrawStep(
        *node, [&](int layer) { if (layer == place) out.emplace_back(node); },
        [&](Node& child) { Collect(&child, hidden, out); });
}

}  // namespace

OwnLayers OwnLayersOf(const Node& node) {
    // Tested before Widget because the first match returns; a widget's answer has no layer at -2.
    if (dynamic_cast<const Panel*>(&node) || dynamic_cast<const Button*>(&node)) return {2, {-2, -1}};
    if (dynamic_cast<const Widget*>(&node)) return {1, {-1, -1}};
    return {};
}

int OwnPlaceZ(const Node& node) {
    const OwnLayers layers = OwnLayersOf(node);
    return layers.z[layers.count - 1];
}

std::vector<RefPtr<Node>> NodesInDrawOrder(Node* root, HiddenNodes hidden) {
    std::vector<RefPtr<Node>> out;
    if (root) Collect(root, hidden, out);
    return out;
}

Span SpanUnder(const Affine& m, const Rect& box) {
    const float x0 = box.origin.x, y0 = box.origin.y;
    const float x1 = x0 + box.size.width, y1 = y0 + box.size.height;
    // All four corners count, since under rotation any may be outermost: a quarter turn makes a 4
    // by 2 box span 2 by 4.
    const Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x0, y1}), m.Apply({x1, y1})};
    Span s{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2& p : c) {
        s.x0 = std::min(s.x0, p.x);
        s.x1 = std::max(s.x1, p.x);
        s.y0 = std::min(s.y0, p.y);
        s.y1 = std::max(s.y1, p.y);
    }
    return s;
}

Rect BoundsUnder(const Affine& m, const Rect& box) {
    const Span s = SpanUnder(m, box);
    return {{s.x0, s.y0}, {s.x1 - s.x0, s.y1 - s.y0}};
}

Rect WorldRect(const Node& node) { return BoundsUnder(node.WorldTransform(), {{0, 0}, node.GetContentSize()}); }

bool ShownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->GetParent()) {
        if (!n->IsVisible()) return false;
    }
    return true;
}

}  // namespace engine

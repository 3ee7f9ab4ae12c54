#include "engine/node_walk.h"

#include <algorithm>

namespace engine {
namespace {

void Collect(Node* node, HiddenNodes hidden, std::vector<RefPtr<Node>>& out) {
    if (hidden == HiddenNodes::Skip && !node->IsVisible()) return;
    const auto& children = node->GetChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->GetLocalZOrder() < 0; ++i) {
        Collect(children[i].Get(), hidden, out);
    }
    out.emplace_back(node);
    for (; i < children.size(); ++i) Collect(children[i].Get(), hidden, out);
}

}  // namespace

std::vector<RefPtr<Node>> NodesInDrawOrder(Node* root, HiddenNodes hidden) {
    std::vector<RefPtr<Node>> out;
    if (root) Collect(root, hidden, out);
    return out;
}

Rect WorldRect(const Node& node) {
    const Affine t = node.WorldTransform();
    const Size s = node.GetContentSize();
    const Vec2 c[4] = {t.Apply({0, 0}), t.Apply({s.width, 0}), t.Apply({0, s.height}), t.Apply({s.width, s.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

bool ShownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->GetParent()) {
        if (!n->IsVisible()) return false;
    }
    return true;
}

}  // namespace engine

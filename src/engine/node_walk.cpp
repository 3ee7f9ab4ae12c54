#include "engine/node_walk.h"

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

}  // namespace engine

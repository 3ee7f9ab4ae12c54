#pragma once
// The draw order of a tree, shared by the renderer (back to front), the touch dispatch (front to
// back, topmost first) and the tests' geometry check. A node's own content stands among its
// children as its layers (OwnLayersOf), each as a child added before all others at its z:
// a layer draws after the children of lower z and before those of its own z or higher. So a
// sprite or a model draws every negative-z child beneath it, and a widget, whose rendering lies
// at z -1 (a panel's colour and a button's state picture at -2), draws a child added at -1 over
// its picture and beneath its z-0 children.
#include <cstddef>
#include <vector>

#include "engine/node.h"

namespace engine {

enum class HiddenNodes { Include, Skip };

// A node's own content, drawn in layers that stand among its children as if they were children
// added before all others, each at its z. A plain node, a sprite or a model draws its content at
// z 0. A widget's rendering (an image view's picture, a label's text, a bar ...) stands at z -1;
// a panel draws its background colour at -2 and its picture at -1, a button the picture of its
// state at -2 and its title at -1.
struct OwnLayers {
    int count = 1;      // one or two
    int z[2] = {0, 0};  // in draw order, not decreasing
};
OwnLayers OwnLayersOf(const Node& node);

// One node's drawing, in order: own(layer) for each of its own layers, child(node) for each
// child. The one walk every reader of the order goes through.
template <class Own, class Child>
void ForEachDrawStep(const Node& node, Own&& own, Child&& child) {
    const OwnLayers layers = OwnLayersOf(node);
    const auto& kids = node.GetChildren();
    std::size_t i = 0;
    for (int layer = 0; layer < layers.count; ++layer) {
        for (; i < kids.size() && kids[i]->GetLocalZOrder() < layers.z[layer]; ++i) child(*kids[i]);
        own(layer);
    }
    for (; i < kids.size(); ++i) child(*kids[i]);
}

// The node's own place in the order, where walks that list a node once put it (the touch order,
// the geometry check): its top layer. A child stands above the node when its z is this or more.
int OwnPlaceZ(const Node& node);
inline int OwnPlaceLayer(const Node& node) { return OwnLayersOf(node).count - 1; }
inline bool ChildDrawsAboveOwn(const Node& parent, const Node& child) {
    return child.GetLocalZOrder() >= OwnPlaceZ(parent);
}

// A snapshot holding every node once, at its place (OwnPlaceZ), so callers may change the tree
// while they walk it. With Skip, an invisible node and its whole subtree are left out.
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

/*
 * Works out which rectangles of a given area show the children, from the stencil's bounding box.
 * Without a stencil, nothing shows normally and the whole area shows when inverted.
 */
#include "engine/clipping_node.h"

#include <algorithm>

namespace engine {

Rect ClippingNode::StencilRect() const {
    if (!stencil_) return {};
    return stencil_->BoundingBox();
}

std::vector<Rect> ClippingNode::VisibleRegions(Rect bounds) const {
    Rect s = StencilRect();
    float x0 = std::max(bounds.origin.x, s.origin.x);
    float y0 = std::max(bounds.origin.y, s.origin.y);
    float x1 = std::min(bounds.origin.x + bounds.size.width, s.origin.x + s.size.width);
    float y1 = std::min(bounds.origin.y + bounds.size.height, s.origin.y + s.size.height);
    // Strict comparisons make rectangles that only touch at an edge count as apart.
    bool overlap = stencil_ && x1 > x0 && y1 > y0;
    if (!inverted_) {
        if (!overlap) return {};
        return {Rect{{x0, y0}, {x1 - x0, y1 - y0}}};
    }
    if (!overlap) return {bounds};
    // Cuts the surroundings into strips that do not overlap. Bounds of 10x10 at (0,0) with a 4x5
    // stencil at (2,3) give 10x3 below, 10x2 above, 2x5 left and 4x5 right. Strips without area
    // are dropped.
    float bx1 = bounds.origin.x + bounds.size.width;
    float by1 = bounds.origin.y + bounds.size.height;
    std::vector<Rect> out;
    auto add = [&out](float ax, float ay, float w, float h) {
        if (w > 0 && h > 0) out.push_back({{ax, ay}, {w, h}});
    };
    add(bounds.origin.x, bounds.origin.y, bounds.size.width, y0 - bounds.origin.y);  // below
    add(bounds.origin.x, y1, bounds.size.width, by1 - y1);                           // above
    add(bounds.origin.x, y0, x0 - bounds.origin.x, y1 - y0);                         // left
    add(x1, y0, bx1 - x1, y1 - y0);                                                  // right
    return out;
}

}  // namespace engine

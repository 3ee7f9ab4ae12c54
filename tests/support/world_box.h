#pragma once
// Where a node is drawn: its content rectangle in world space, as the hit test and the window
// use it, with the helpers the layout tests assert with (overlap, containment, printing).
#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/node.h"

namespace testing_support {

struct WorldBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    float Area() const { return std::max(0.0f, Width()) * std::max(0.0f, Height()); }
    WorldBox Meet(const WorldBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // Sharing an edge is no overlap.
    bool Overlaps(const WorldBox& o) const { return Meet(o).Area() > 0; }
    // Within half a point, for rectangles computed through scales.
    bool Inside(const WorldBox& outer) const {
        constexpr float e = 0.5f;
        return x0 >= outer.x0 - e && y0 >= outer.y0 - e && x1 <= outer.x1 + e && y1 <= outer.y1 + e;
    }
    bool Holds(engine::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    engine::Vec2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

inline WorldBox BoxOf(const engine::Node& n) {
    const engine::Size s = n.GetContentSize();
    const engine::Vec2 a = n.ConvertToWorldSpace({0, 0}), b = n.ConvertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The 960 x 640 design area the screens are laid out in.
inline constexpr WorldBox kDesignBox{0, 0, 960, 640};

inline std::ostream& operator<<(std::ostream& os, const WorldBox& b) {
    return os << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
}

inline std::string ToText(const WorldBox& b) {
    std::ostringstream os;
    os << b;
    return os.str();
}

}  // namespace testing_support

#pragma once
// Where text is drawn on screen: the world rectangles of the characters that rich-text blocks
// (surfaces of coloured pieces) hold, and of a node's own box, so that a test can check that a
// row's text lies inside its row as the player sees it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/render_texture.h"
#include "engine/text_metrics.h"

namespace testing_support {

struct DrawnText {
    std::string text;
    engine::Rect world;
};

// The node's box in world space (axis-aligned, from its two corners).
inline engine::Rect WorldBox(const engine::Node& node) {
    const engine::Vec2 a = node.ConvertToWorldSpace({0, 0});
    const engine::Vec2 b = node.ConvertToWorldSpace({node.GetContentSize().width, node.GetContentSize().height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

// Every text drawn into the surfaces below `root` (attached nodes are children too), in world space.
inline void CollectDrawnText(const engine::Node& root, std::vector<DrawnText>& out) {
    if (const auto* rt = dynamic_cast<const engine::RenderTexture*>(&root)) {
        for (const auto& visit : rt->GetVisits()) {
            if (visit.text.empty() || visit.fontSize <= 0) continue;
            const float w = engine::TextWidth(visit.text, visit.fontSize);
            const float h = engine::LineHeight(visit.fontSize);
            const engine::Vec2 lo{visit.position.x - visit.anchor.x * w, visit.position.y - visit.anchor.y * h};
            const engine::Vec2 a = rt->ConvertToWorldSpace(lo);
            const engine::Vec2 b = rt->ConvertToWorldSpace({lo.x + w, lo.y + h});
            out.push_back({visit.text, {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}}});
        }
    }
    for (const auto& child : root.GetChildren()) CollectDrawnText(*child, out);
}

inline std::vector<DrawnText> DrawnTextBelow(const engine::Node& root) {
    std::vector<DrawnText> out;
    CollectDrawnText(root, out);
    return out;
}

// `inner` lies inside `outer`, to half a point.
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float e = 0.5f;
    return inner.origin.x >= outer.origin.x - e && inner.origin.y >= outer.origin.y - e &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + e &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + e;
}

}  // namespace testing_support

#include "engine/anim/figure_parts.h"

#include <algorithm>

#include "engine/anim/animation_node.h"
#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/text_metrics.h"

namespace engine {

FigureParts PartsOfFigure(const StandInFigure& figure) {
    FigureParts parts;
    parts.body = {{-32, 0}, {64, 142}};
    parts.head = {{-24, 140}, {48, 48}};
    if (!figure.name.empty()) {
        // fighters stand 70 points apart at a scale of 0.6: the plates keep a gap between them
        const float w = std::min(TextWidth(figure.name, kFigureNameSize) + 12, 104.0f);
        // Centred on x = 0. Its top is 196 + 26 + 8 = 230, the same as kFigureHeight, so the two
        // must change together.
        parts.plate = {{-w / 2, 196}, {w, kFigureNameSize + 8}};
    }
    return parts;
}

Affine FigurePlacement(const StandInFigure& figure) {
    if (figure.height <= 0) return {};
    const float k = figure.height / kFigureHeight;
    // A height of 115 gives a scale of 0.5 and puts the feet at -57.5, so the figure's middle
    // falls on the node.
    return Affine{k, 0, 0, k, 0, -figure.height / 2};
}

Affine FigureToWorld(const AnimationNode& model) {
    const auto& figure = model.GetStandInFigure();
    const Affine m = model.WorldTransform() * (figure ? FigurePlacement(*figure) : Affine{});
    // A negative determinant means the transform mirrors; flipping the figure's own x axis then
    // cancels it.
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    return mirrored ? m * Affine{-1, 0, 0, 1, 0, 0} : m;
}

std::optional<FigureParts> PartsOfModelFigure(const AnimationNode& model) {
    const auto& figure = model.GetStandInFigure();
    if (!figure) return std::nullopt;
    FigureParts parts = PartsOfFigure(*figure);
    if (parts.plate.size.width <= 0) return parts;
    const Affine m = FigureToWorld(model);
    if (m.b != 0 || m.c != 0 || m.a <= 0) return parts;  // turned figures keep their plate
    constexpr float kMargin = 2;
    const float width = Director::Get().DesignSize().width;
    const Span s = SpanUnder(m, parts.plate);
    float shift = 0;
    if (s.x0 < kMargin) shift = kMargin - s.x0;
    if (s.x1 > width - kMargin) shift = width - kMargin - s.x1;
    // The shift is in world units and the plate in the figure's. A plate starting at -10 needs a
    // shift of 12, which at a scale of 0.6 is 20 here.
    parts.plate.origin.x += shift / m.a;
    return parts;
}

std::optional<FigureParts> WorldFigureParts(const AnimationNode& model) {
    std::optional<FigureParts> own = PartsOfModelFigure(model);
    if (!own) return std::nullopt;
    const Affine m = FigureToWorld(model);
    FigureParts parts = *own;
    parts.body = BoundsUnder(m, parts.body);
    parts.head = BoundsUnder(m, parts.head);
    if (parts.plate.size.width > 0) parts.plate = BoundsUnder(m, parts.plate);
    return parts;
}

}  // namespace engine

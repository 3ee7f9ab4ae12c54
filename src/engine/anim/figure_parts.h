#pragma once
// Where a stand-in figure (animation_node.h) draws its parts: the window draws them from these
// boxes, and tests read them to see what a fighter's name plate or head lies under.
#include <optional>

#include "engine/geometry.h"

namespace engine {

class AnimationNode;
struct StandInFigure;

// From the feet to the top of the name plate, in the figure's own space.
inline constexpr float kFigureHeight = 230;
inline constexpr float kFigureNameSize = 26;

struct FigureParts {
    Rect body;   // legs and torso (the lunge of an attack aside)
    Rect head;
    Rect plate;  // the name plate; empty without a name
};

// The parts in the figure's own space, standing with its feet at the origin facing +x.
FigureParts PartsOfFigure(const StandInFigure& figure);
// The figure's own space in the model's: a fighter stands on its node at full height; one given
// a height is scaled to it and centred on its node.
Affine FigurePlacement(const StandInFigure& figure);
// The figure's own space in world space, facing +x whichever way the model is mirrored (so that
// its name reads the right way round).
Affine FigureToWorld(const AnimationNode& model);
// The parts of the model's figure in its own space as the window draws them: the name plate of a
// fighter at the screen's edge moves in along its head, so that the whole name shows.
std::optional<FigureParts> PartsOfModelFigure(const AnimationNode& model);
// Those parts in world space (axis-aligned bounds), as the window draws the model at rest;
// nothing for a model without a stand-in figure.
std::optional<FigureParts> WorldFigureParts(const AnimationNode& model);

}  // namespace engine

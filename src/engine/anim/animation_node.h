#pragma once
// Base of the nodes that animate (armatures, skeletal models, particle systems). While one is in
// the running scene the director advances it in the animation phase of each frame, after the
// actions, by calling its Update. Leaving the scene pauses it; coming back resumes it.
#include <optional>
#include <string>
#include <utility>

#include "engine/node.h"

namespace engine {

// How a battle fighter (or another figure a screen stands up, such as the home page's adviser)
// shows while its model has no art: a standing figure in its side's colour with its name. Models
// without one (card models, effects) draw nothing without art.
struct StandInFigure {
    std::string name;
    bool ownSide = true;
    // 0: a fighter standing on the node at its full height; otherwise the figure is scaled to
    // this height and centred on the node
    float height = 0;
};

class AnimationNode : public Node {
public:
    AnimationNode() = default;
    ~AnimationNode() override;

    void SetStandInFigure(StandInFigure figure) { figure_ = std::move(figure); }
    const std::optional<StandInFigure>& GetStandInFigure() const { return figure_; }

protected:
    // Subclasses that override these call them.
    void OnEnter() override;
    void OnExit() override;

private:
    std::optional<StandInFigure> figure_;
};

}  // namespace engine

#pragma once
// Base of the nodes that animate (armatures, skeletal models, particle systems). While one is in
// the running scene the director advances it in the animation phase of each frame, after the
// actions, by calling its Update. Leaving the scene pauses it; coming back resumes it.
#include "engine/node.h"

namespace engine {

class AnimationNode : public Node {
public:
    AnimationNode() = default;
    ~AnimationNode() override;

protected:
    // Subclasses that override these call them.
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace engine

/*
 * Keeps a node registered with the director while it is in the running scene; the destructor
 * unregisters too, unless the director is already gone.
 */
#include "engine/anim/animation_node.h"

#include "engine/director.h"

namespace engine {

AnimationNode::~AnimationNode() {
    if (Director::IsAlive()) Director::Get().UnregisterAnimationNode(this);
}

void AnimationNode::OnEnter() { Director::Get().RegisterAnimationNode(this); }

void AnimationNode::OnExit() { Director::Get().UnregisterAnimationNode(this); }

}  // namespace engine

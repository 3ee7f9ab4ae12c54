#pragma once
// Timers bound to a node. They are actions on the node: they count only while the node is in
// the running scene (a node that has not entered yet starts waiting at enter), pause when the
// node is detached without clean-up, go on when it is added again, and are dropped by clean-up.
// The returned action can be passed to Node::StopAction.
#include <functional>

#include "engine/action.h"

namespace engine {

// Runs fn once after delay seconds; a delay of 0 means the next frame.
Action* PerformWithDelay(Node* node, std::function<void()> fn, float delay);

// Calls fn(interval) each time interval seconds have passed (once per whole interval in a long
// frame); interval 0 calls fn(dt) every frame.
Action* ScheduleOnNode(Node* node, std::function<void(float)> fn, float interval);

class NodeTimer : public Action {
public:
    NodeTimer(std::function<void(float)> fn, float interval);

    void StartWithTarget(Node* target) override;
    float Advance(float dt) override;
    bool IsDone() const override { return false; }

private:
    std::function<void(float)> fn_;
    double interval_;
    double elapsed_ = 0;
};

}  // namespace engine

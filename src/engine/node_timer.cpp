/*
 * Turns a node's action time into callbacks: a delayed call is a wait and a call in sequence, a
 * repeating one a NodeTimer whose Advance banks frame time.
 */
#include "engine/node_timer.h"

#include <algorithm>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/guard.h"
#include "engine/node.h"

namespace engine {

Action* PerformWithDelay(Node* node, std::function<void()> fn, float delay) {
    if (!node) return nullptr;
    return node->RunAction(MakeRef<Sequence>(MakeRef<DelayTime>(delay),
                                             MakeRef<CallFunc>(std::move(fn), "delayed call")));
}

Action* ScheduleOnNode(Node* node, std::function<void(float)> fn, float interval) {
    if (!node) return nullptr;
    return node->RunAction(MakeRef<NodeTimer>(std::move(fn), interval));
}

// A negative interval becomes 0, which Advance treats as a call every frame.
NodeTimer::NodeTimer(std::function<void(float)> fn, float interval)
    : fn_(std::move(fn)), interval_(std::max(0.0f, interval)) {}

void NodeTimer::StartWithTarget(Node* target) {
    Action::StartWithTarget(target);
    elapsed_ = 0;
}

float NodeTimer::Advance(float dt) {
    if (!fn_) return 0;
    auto fn = fn_;
    if (interval_ <= 0) {
        if (!IsStopped()) Guarded("node timer", [&] { fn(dt); });
        return 0;
    }
    elapsed_ += dt;
    // With interval 0.5, 0.2 banked and a frame of 1.4, this calls three times and carries 0.1
    // over. IsStopped is asked before each call, so stopping ends the catch-up.
    while (!IsStopped() && elapsed_ + kTimeEpsilon >= interval_) {
        elapsed_ -= interval_;
        Guarded("node timer", [&] { fn(static_cast<float>(interval_)); });
    }
    return 0;
}

}  // namespace engine

#include "engine/action.h"

#include <algorithm>

namespace engine {

void Action::StartWithTarget(Node* target) { target_ = target; }

void Action::Stop() { target_ = nullptr; }

TimedAction::TimedAction(float duration) : duration_(std::max(0.0f, duration)) {}

void TimedAction::StartWithTarget(Node* target) {
    Action::StartWithTarget(target);
    elapsed_ = 0;
    done_ = false;
    OnStart();
}

float TimedAction::Advance(float dt) {
    if (done_ || IsStopped()) return dt;
    elapsed_ += std::max(0.0f, dt);
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        float rest = static_cast<float>(std::max(0.0, elapsed_ - duration_));
        Update(1.0f);
        return rest;
    }
    Update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

}  // namespace engine

/*
 * Keeps the clock of a timed action: starting rewinds it, and each Advance adds time and passes
 * the resulting progress to Update.
 */
#include "engine/action.h"

#include <algorithm>

namespace engine {

void Action::StartWithTarget(Node* target) { target_ = target; }

void Action::Stop() { target_ = nullptr; }

TimedAction::TimedAction(float duration) : duration_(std::max(0.0f, duration)) {}

void TimedAction::StartWithTarget(Node* target) {
    Action::StartWithTarget(target);
    elapsed_ = 0;
    last_progress_ = -1;
    done_ = false;
    OnStart();
}

float TimedAction::Advance(float dt) {
    if (done_ || IsStopped()) return dt;
    elapsed_ += std::max(0.0f, dt);
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        // Taken before elapsed_ is clamped: 0.9 s into a 1 s action, a step of 0.3 returns 0.2.
        // Finishing within the tolerance would give a negative rest, hence the max.
        float rest = static_cast<float>(std::max(0.0, elapsed_ - duration_));
        elapsed_ = duration_;
        last_progress_ = 1;
        Update(1.0f);
        return rest;
    }
    last_progress_ = static_cast<float>(elapsed_ / duration_);
    Update(last_progress_);
    return 0;
}

double TimedAction::ElapsedAt(float progress) const {
    if (progress == last_progress_) return elapsed_;
    return static_cast<double>(progress) * duration_;
}

}  // namespace engine

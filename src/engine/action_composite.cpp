/*
 * Runs actions made of other actions. Sequence, Spawn and Repeat turn their own progress into
 * seconds and drive their parts through Update, not Advance, so they track finished parts
 * themselves instead of asking IsDone. RepeatForever has no end and advances its inner action
 * directly. Any call into a part may stop the whole composite, which clears its target, so the
 * loops check IsStopped before going on.
 */
#include "engine/action_composite.h"

#include <algorithm>

namespace engine {
namespace {

float SumOfDurations(const TimedActions& parts) {
    double sum = 0;
    for (auto& p : parts) sum += p ? p->GetDuration() : 0;
    return static_cast<float>(sum);
}

float LongestDuration(const TimedActions& parts) {
    float longest = 0;
    for (auto& p : parts) longest = std::max(longest, p ? p->GetDuration() : 0.0f);
    return longest;
}

TimedActions WithoutNulls(TimedActions parts) {
    std::erase_if(parts, [](const RefPtr<TimedAction>& p) { return !p; });
    return parts;
}

// Progress of an element that spans [begin, begin + duration] at time `time`.
float LocalProgress(double time, double begin, double duration) {
    if (duration <= 0) return 1;
    return static_cast<float>(std::clamp((time - begin) / duration, 0.0, 1.0));
}

}  // namespace

CompositeAction::CompositeAction(TimedActions parts, float duration)
    : TimedAction(duration), parts_(std::move(parts)) {}

void CompositeAction::Stop() {
    for (auto& p : parts_) p->Stop();
    TimedAction::Stop();
}

// Null steps add no time and are dropped. ends_ holds running end times: durations 1, 0 and 2 give
// 1, 1 and 3.
Sequence::Sequence(TimedActions steps)
    : CompositeAction(WithoutNulls(steps), SumOfDurations(steps)) {
    double end = 0;
    for (auto& s : Parts()) {
        end += s->GetDuration();
        ends_.push_back(end);
    }
}

void Sequence::OnStart() {
    current_ = 0;
    current_started_ = false;
}

// Catches up on every step the time has passed. With ends 1, 1 and 3, a jump to 1.5 s finishes the
// first, runs the instant second once and puts the third at (1.5 - 1) / 2 = 0.25.
void Sequence::Update(float progress) {
    const auto& steps = Parts();
    double time = progress >= 1 ? (ends_.empty() ? 0 : ends_.back()) : ElapsedAt(progress);
    while (current_ < steps.size()) {
        auto& step = steps[current_];
        if (!current_started_) {
            current_started_ = true;
            step->StartWithTarget(GetTarget());
            if (IsStopped()) return;
        }
        double begin = current_ == 0 ? 0 : ends_[current_ - 1];
        bool finishes = progress >= 1 || time + kTimeEpsilon >= ends_[current_];
        step->Update(finishes ? 1.0f : LocalProgress(time, begin, step->GetDuration()));
        if (IsStopped() || !finishes) return;
        ++current_;
        current_started_ = false;
    }
}

Spawn::Spawn(TimedActions parts)
    : CompositeAction(WithoutNulls(parts), LongestDuration(parts)) {}

void Spawn::OnStart() {
    finished_.assign(Parts().size(), false);
    for (auto& p : Parts()) {
        p->StartWithTarget(GetTarget());
        if (IsStopped()) return;
    }
}

void Spawn::Update(float progress) {
    double time = progress >= 1 ? GetDuration() : ElapsedAt(progress);
    for (std::size_t i = 0; i < Parts().size(); ++i) {
        // A finished part has had its Update(1) and must not get it again.
        if (finished_[i]) continue;
        auto& p = Parts()[i];
        bool finishes = progress >= 1 || time + kTimeEpsilon >= p->GetDuration();
        p->Update(finishes ? 1.0f : LocalProgress(time, 0, p->GetDuration()));
        finished_[i] = finishes;
        if (IsStopped()) return;
    }
}

Repeat::Repeat(const RefPtr<TimedAction>& inner, int times)
    : CompositeAction(WithoutNulls({inner}), inner ? inner->GetDuration() * std::max(0, times) : 0),
      times_(inner ? std::max(0, times) : 0) {}

void Repeat::OnStart() {
    completed_ = 0;
    if (times_ > 0) Parts()[0]->StartWithTarget(GetTarget());
}

void Repeat::Update(float progress) {
    // Also covers a null inner action, for which Parts() is empty and has no first element.
    if (times_ == 0) return;
    auto& inner = Parts()[0];
    double each = inner->GetDuration();
    double time = ElapsedAt(progress);
    // With rounds of 0.5 s, a time of 1.2 s completes two and leaves the third at 0.4.
    while (completed_ < times_) {
        double begin = completed_ * each;
        bool finishes = progress >= 1 || time + kTimeEpsilon >= begin + each;
        inner->Update(finishes ? 1.0f : LocalProgress(time, begin, each));
        if (IsStopped() || !finishes) return;
        if (++completed_ < times_) {
            inner->StartWithTarget(GetTarget());
            if (IsStopped()) return;
        }
    }
}

void RepeatForever::StartWithTarget(Node* target) {
    Action::StartWithTarget(target);
    if (inner_) inner_->StartWithTarget(target);
}

// One step runs as many whole rounds as dt covers; an element of no duration runs once a step.
float RepeatForever::Advance(float dt) {
    if (!inner_ || IsStopped()) return 0;
    float left = dt;
    for (;;) {
        left = inner_->Advance(left);
        if (IsStopped() || !inner_->IsDone()) return 0;
        inner_->StartWithTarget(GetTarget());
        // An inner action of no duration hands back all of dt, so without this check the loop
        // would never end.
        if (IsStopped() || inner_->GetDuration() <= 0 || left <= 0) return 0;
    }
}

void RepeatForever::Stop() {
    if (inner_) inner_->Stop();
    Action::Stop();
}

}  // namespace engine

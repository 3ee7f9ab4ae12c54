#pragma once
// Actions made of actions. Each element starts when it is reached (a Sequence element reads its
// start state then), leftover time flows into the next element in the same step, and an action
// stopped from inside one of its elements (a callback that removes the node) goes no further.
#include <type_traits>
#include <vector>

#include "engine/action.h"

namespace engine {

using TimedActions = std::vector<RefPtr<TimedAction>>;

class CompositeAction : public TimedAction {
public:
    void Stop() override;

protected:
    CompositeAction(TimedActions parts, float duration);
    const TimedActions& Parts() const { return parts_; }

private:
    TimedActions parts_;
};

// Runs its elements one after another; lasts the sum of their durations.
class Sequence : public CompositeAction {
public:
    explicit Sequence(TimedActions steps);
    template <typename... A>
        requires(sizeof...(A) > 1)
    explicit Sequence(const RefPtr<A>&... steps) : Sequence(TimedActions{steps...}) {}

    void Update(float progress) override;

protected:
    void OnStart() override;

private:
    std::vector<double> ends_;
    std::size_t current_ = 0;
    bool current_started_ = false;
};

// Runs its elements together; lasts as long as the longest.
class Spawn : public CompositeAction {
public:
    explicit Spawn(TimedActions parts);
    template <typename... A>
        requires(sizeof...(A) > 1)
    explicit Spawn(const RefPtr<A>&... parts) : Spawn(TimedActions{parts...}) {}

    void Update(float progress) override;

protected:
    void OnStart() override;

private:
    std::vector<bool> finished_;
};

// Runs its element `times` times, restarting it each time.
class Repeat : public CompositeAction {
public:
    Repeat(const RefPtr<TimedAction>& inner, int times);
    void Update(float progress) override;

protected:
    void OnStart() override;

private:
    int times_;
    int completed_ = 0;
};

// Restarts its element for ever; ends only by a stop or by clean-up.
class RepeatForever : public Action {
public:
    explicit RepeatForever(RefPtr<TimedAction> inner) : inner_(std::move(inner)) {}

    void StartWithTarget(Node* target) override;
    float Advance(float dt) override;
    bool IsDone() const override { return false; }
    void Stop() override;

private:
    RefPtr<TimedAction> inner_;
};

}  // namespace engine

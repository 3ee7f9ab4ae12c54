#pragma once
// Instant actions: they act when they are reached (duration 0), once per run.
#include <functional>
#include <string>

#include "engine/action.h"

namespace engine {

class InstantAction : public TimedAction {
public:
    InstantAction() : TimedAction(0) {}
    void Update(float progress) override;

protected:
    void OnStart() override { fired_ = false; }
    // Runs once when the action is reached.
    virtual void Fire() = 0;

private:
    bool fired_ = false;
};

// Calls game code inside the callback guard. The node running it is held by the action phase
// while the callback runs, so the callback may remove the node or its ancestors.
class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn, std::string name = "action callback")
        : fn_(std::move(fn)), name_(std::move(name)) {}

protected:
    void Fire() override;

private:
    std::function<void()> fn_;
    std::string name_;
};

class Show : public InstantAction {
protected:
    void Fire() override;
};

class Hide : public InstantAction {
protected:
    void Fire() override;
};

// Removes the node from its parent, with clean-up unless told otherwise.
class RemoveSelf : public InstantAction {
public:
    explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}

protected:
    void Fire() override;

private:
    bool cleanup_;
};

}  // namespace engine

#pragma once
// Actions change a node over time. A node holds the actions it runs; an action runs on one node
// at a time (composites restart their children, so an instance is not shared between nodes).
//
// Time: Advance(dt) consumes up to dt and returns what it did not use, so a sequence hands the
// leftover of a finished element to the next one within the same step, and one long step runs a
// whole sequence, each instant element once, in order. Durations are fixed at creation; nothing
// scales action time globally.
#include <cstdint>

#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    // Binds the action to its node and resets its progress; composites call it again to restart.
    virtual void StartWithTarget(Node* target);
    // Consumes up to dt seconds; returns the unused rest (0 while not done).
    virtual float Advance(float dt) = 0;
    virtual bool IsDone() const = 0;
    // Detaches from the node; an action stopped inside its own step stops mid-way.
    virtual void Stop();

    bool IsStopped() const { return target_ == nullptr; }
    Node* GetTarget() const { return target_; }
    void SetTag(int tag) { tag_ = tag; }
    int GetTag() const { return tag_; }

    // Frame in which the action was handed to its node; it is first stepped in a later frame.
    void SetStartFrame(std::uint64_t frame) { start_frame_ = frame; }
    std::uint64_t GetStartFrame() const { return start_frame_; }

private:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
    std::uint64_t start_frame_ = 0;
};

// An action with a fixed duration (0 for instant ones). Subclasses implement Update(progress)
// with progress in [0, 1]; the last call is exactly Update(1), so end states are exact.
class TimedAction : public Action {
public:
    explicit TimedAction(float duration);

    void StartWithTarget(Node* target) override;
    float Advance(float dt) override;
    bool IsDone() const override { return done_; }

    float GetDuration() const { return duration_; }
    // Applies the state at progress p; eases and composites drive it directly.
    virtual void Update(float progress) = 0;

protected:
    // Reads the start state from the target (relative actions).
    virtual void OnStart() {}
    // Seconds into the action at `progress`: exact when the progress came from this action's own
    // step (a float progress alone loses precision over long sequences), else derived from it.
    double ElapsedAt(float progress) const;

private:
    float duration_;
    double elapsed_ = 0;
    float last_progress_ = -1;
    bool done_ = false;
};

// Tolerance for comparing accumulated frame time with durations and intervals, so that
// 20 steps of 0.05 s complete one second.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine

#pragma once
// The play head of one frame-animation instance: plays a movement by name, fires its frame
// events when the head passes their frames (once per pass, in frame order, again on every loop)
// and its movement events (start, complete, loop complete). Owned by its Armature node, which
// advances it each frame while it is in the running scene.
//
// A callback may stop, replay or remove the armature: the pass in progress ends there.
//
// A movement that is not there (no description loaded, or no movement of that name) is logged
// once and ends at once: at its first advance it starts, fires "aniFinish" (the end event by
// convention) and completes, whatever the loop asked. Screens waiting for its end go on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/armature_data.h"

namespace engine {

enum class MovementEventType { Start, Complete, LoopComplete };

class ArmatureAnimation {
public:
    using FrameEventFn = std::function<void(const std::string& event, int frame)>;
    using MovementEventFn = std::function<void(MovementEventType, const std::string& movement)>;

    explicit ArmatureAnimation(RefPtr<ArmatureData> data) : data_(std::move(data)) {}
    // The play head may point into this object (a stand-in movement): not copied.
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // loop: -1 as the description says, 0 once, above 0 forever.
    void Play(std::string_view movement, int loop = -1);
    void GotoAndPlay(int frame);
    void Stop();
    void SetSpeedScale(float scale) { speed_ = scale; }
    float GetSpeedScale() const { return speed_; }
    void SetFrameEventCallFunc(FrameEventFn fn) { onFrame_ = std::move(fn); }
    void SetMovementEventCallFunc(MovementEventFn fn) { onMovement_ = std::move(fn); }
    void ClearCallbacks();
    // Ends the pass in progress without stopping (the armature left the running scene).
    void Interrupt() { ++generation_; }

    bool IsPlaying() const { return playing_; }
    const std::string& GetCurrentMovementID() const { return movementName_; }
    float GetCurrentFrame() const { return head_; }
    const ArmatureData* GetData() const { return data_.Get(); }

    void Update(float dt);

private:
    bool FireEvents(float from, float to, bool inclusive);
    bool FireMovement(MovementEventType type);
    bool Interrupted(std::uint64_t gen) const { return gen != generation_; }

    void StandIn(std::string_view movement);

    RefPtr<ArmatureData> data_;
    MovementData standIn_;
    const MovementData* movement_ = nullptr;
    std::string movementName_;
    bool loop_ = false;
    bool playing_ = false;
    bool started_ = false;
    float head_ = 0;
    float speed_ = 1;
    std::uint64_t generation_ = 0;
    FrameEventFn onFrame_;
    MovementEventFn onMovement_;
};

}  // namespace engine

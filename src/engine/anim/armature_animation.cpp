/*
 * Play picks a movement and rewinds the head; Update moves the head and fires the events it
 * passes. Calls that change the playback or drop the callbacks raise generation_, and the two
 * firing methods compare it before and after a callback, so Update gives up as soon as a callback
 * has interfered.
 */
#include "engine/anim/armature_animation.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

// The armature's own placeholder was reported when it was made; a movement missing from a loaded
// description is reported here, once per armature and movement.
void ArmatureAnimation::StandIn(std::string_view movement) {
    if (data_ && ArmatureCache::Instance().FirstReport("movement " + data_->name + "/" + std::string(movement))) {
        LogWarn("armature {}: no movement \"{}\"; it ends at once", data_->name, movement);
    }
    // With 0 frames the head is at the end from the start, and the inclusive pass from 0 to 0
    // still finds the event at frame 0 before Complete is sent.
    standIn_ = MovementData{std::string(movement), 0, false, {{0, "aniFinish"}}};
    movement_ = &standIn_;
}

void ArmatureAnimation::Play(std::string_view movement, int loop) {
    ++generation_;
    movement_ = data_ ? data_->FindMovement(movement) : nullptr;
    if (!movement_) StandIn(movement);
    movementName_ = movement_->name;
    loop_ = movement_ == &standIn_ ? false : loop < 0 ? movement_->loop : loop > 0;
    head_ = 0;
    started_ = false;
    playing_ = true;
}

void ArmatureAnimation::GotoAndPlay(int frame) {
    if (!movement_) return;
    // started_ stays as it is, so a jump within a running movement does not send Start again.
    ++generation_;
    head_ = std::clamp(static_cast<float>(frame), 0.0f, static_cast<float>(movement_->frames));
    playing_ = true;
}

void ArmatureAnimation::Stop() {
    ++generation_;
    playing_ = false;
}

void ArmatureAnimation::ClearCallbacks() {
    ++generation_;
    onFrame_ = nullptr;
    onMovement_ = nullptr;
}

bool ArmatureAnimation::FireEvents(float from, float to, bool inclusive) {
    std::uint64_t gen = generation_;
    for (const auto& e : movement_->events) {
        auto f = static_cast<float>(e.frame);
        // An event exactly on `to` is left for the next step, which begins there; otherwise it
        // would fire twice. Only the step that reaches the last frame includes its end.
        bool inside = f >= from && (inclusive ? f <= to : f < to);
        if (!inside) continue;
        if (onFrame_) {
            auto fn = onFrame_;  // the callback may replace itself
            fn(e.name, e.frame);
        }
        // A Play inside the callback may have replaced the event list being walked, so the loop
        // must not take another step.
        if (Interrupted(gen)) return false;
    }
    return true;
}

bool ArmatureAnimation::FireMovement(MovementEventType type) {
    std::uint64_t gen = generation_;
    if (onMovement_) {
        auto fn = onMovement_;
        fn(type, movementName_);
    }
    return !Interrupted(gen);
}

void ArmatureAnimation::Update(float dt) {
    if (!playing_ || !movement_ || dt <= 0) return;
    if (!started_) {
        started_ = true;
        if (!FireMovement(MovementEventType::Start)) return;
    }
    auto frames = static_cast<float>(movement_->frames);
    float from = head_;
    float rate = data_ ? data_->frameRate : 60.0f;
    float to = head_ + dt * rate * speed_;
    while (true) {
        if (to < frames) {
            // Stored before the events fire, so that a jump made by a callback is not overwritten.
            head_ = to;
            FireEvents(from, to, false);
            return;
        }
        head_ = frames;
        if (!FireEvents(from, frames, true)) return;
        // A movement without frames must end here even when it loops: taking 0 from `to` would
        // repeat this loop for ever.
        if (!loop_ || frames <= 0) {
            // Cleared before the event, so that a callback can start the next movement and have it
            // keep playing.
            playing_ = false;
            FireMovement(MovementEventType::Complete);
            return;
        }
        if (!FireMovement(MovementEventType::LoopComplete)) return;
        from = 0;
        // The overshoot carries into the next pass. With 30 frames, a step from 28 to 33 fires 28
        // to 30, then 0 up to but not including 3.
        to -= frames;
        head_ = 0;
    }
}

}  // namespace engine

#include "engine/anim/armature_animation.h"

#include "engine/log.h"

namespace engine {

void ArmatureAnimation::Play(std::string_view movement, int loop) {
    ++generation_;
    movement_ = data_ ? data_->FindMovement(movement) : nullptr;
    if (!movement_) {
        LogWarn("armature {}: no movement \"{}\"", data_ ? data_->name : std::string("?"), movement);
        playing_ = false;
        return;
    }
    movementName_ = movement_->name;
    loop_ = loop < 0 ? movement_->loop : loop > 0;
    head_ = 0;
    started_ = false;
    playing_ = true;
}

void ArmatureAnimation::GotoAndPlay(int frame) {
    if (!movement_) return;
    ++generation_;
    head_ = static_cast<float>(frame);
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
        bool inside = f >= from && (inclusive ? f <= to : f < to);
        if (!inside) continue;
        if (onFrame_) {
            auto fn = onFrame_;  // the callback may replace itself
            fn(e.name, e.frame);
        }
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
    float to = head_ + dt * data_->frameRate * speed_;
    while (true) {
        if (to < frames) {
            head_ = to;
            FireEvents(from, to, false);
            return;
        }
        head_ = frames;
        if (!FireEvents(from, frames, true)) return;
        if (!loop_ || frames <= 0) {
            playing_ = false;
            FireMovement(MovementEventType::Complete);
            return;
        }
        if (!FireMovement(MovementEventType::LoopComplete)) return;
        from = 0;
        to -= frames;
        head_ = 0;
    }
}

}  // namespace engine

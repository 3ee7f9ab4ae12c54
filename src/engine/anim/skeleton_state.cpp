/*
 * Steps one current animation through time and tells a listener what each step passes. Update
 * emits Start once, lets Advance fire the events and completions in the step, then ends the entry
 * or moves on to the queue with the time left over. Listeners can change the track in the middle
 * of a step, so generation_ rises whenever the current entry is replaced or cleared, and code that
 * has just emitted stops if it moved.
 */
#include "engine/anim/skeleton_state.h"

#include <cmath>

#include "engine/log.h"

namespace engine {

void SkeletonState::SetMix(std::string_view from, std::string_view to, float duration) {
    mixes_[{std::string(from), std::string(to)}] = duration;
}

float SkeletonState::GetMix(std::string_view from, std::string_view to) const {
    auto it = mixes_.find({std::string(from), std::string(to)});
    return it == mixes_.end() ? 0.0f : it->second;
}

const std::string& SkeletonState::CurrentName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return current_.anim ? current_.anim->name : kNone;
}

const SkeletonAnimationData* SkeletonState::Lookup(int track, std::string_view name) {
    if (track != 0) {
        LogWarn("skeleton: only track 0 exists, not {}", track);
        return nullptr;
    }
    if (const SkeletonAnimationData* anim = data_ ? data_->Find(name) : nullptr) return anim;
    // a model without files was reported when it was made
    if (data_ && FirstSkeletonReport("animation " + data_->source + "/" + std::string(name))) {
        LogWarn("skeleton {}: no animation \"{}\"; it ends at once", data_->source, name);
    }
    auto it = standIns_.find(name);
    if (it == standIns_.end()) {
        it = standIns_.emplace(std::string(name), SkeletonAnimationData{std::string(name), 0, {}}).first;
    }
    return &it->second;
}

bool SkeletonState::Emit(SkeletonEventType type, const std::string& eventName) {
    std::uint64_t gen = generation_;
    if (listener_) {
        // The listener may replace listener_ while it runs, so a copy is called.
        auto fn = listener_;
        fn(SkeletonEvent{type, current_.anim->name, eventName});
    }
    return gen == generation_;
}

void SkeletonState::Begin(Entry next) {
    // The mix depends on the entry being left, so it is read before current_ is overwritten. With
    // no current entry, or no mix set for the pair, it is 0.
    next.mix = current_.anim ? GetMix(current_.anim->name, next.anim->name) : 0.0f;
    next.time = 0;
    next.started = false;
    current_ = next;
}

bool SkeletonState::EndCurrent() {
    if (!current_.anim || current_.ended) return true;
    // Marked before emitting, so a listener that sets or clears animations from End does not cause
    // a second End.
    current_.ended = true;
    return Emit(SkeletonEventType::End);
}

bool SkeletonState::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimationData* anim = Lookup(track, name);
    if (!anim) return false;
    EndCurrent();
    ++generation_;
    queue_.clear();
    Begin(Entry{anim, loop});
    return true;
}

bool SkeletonState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimationData* anim = Lookup(track, name);
    if (!anim) return false;
    Entry e{anim, loop, delay};
    // With nothing playing and nothing queued there is no entry to wait behind, so this one starts
    // now and its delay is not used.
    if (!current_.anim || (current_.ended && queue_.empty())) {
        ++generation_;
        Begin(e);
    } else {
        queue_.push_back(e);
    }
    return true;
}

void SkeletonState::ClearTracks() {
    EndCurrent();
    ++generation_;
    queue_.clear();
    current_ = Entry{};
}

// Fires the events and completions between two times of the current entry.
bool SkeletonState::Advance(float from, float to) {
    float d = current_.anim->duration;
    // Zero length is handled before the division by d below.
    if (d <= 0) return current_.loop || Emit(SkeletonEventType::Complete);
    if (!current_.loop) to = std::min(to, d);
    // Starts at the pass containing `from`. Events fire for from <= t < to and completions for
    // from < end <= to, so adjoining steps do not repeat one. Looping with d = 1 from 0.9 to 2.1,
    // the passes at 0 and 1 complete and the one at 2 does not.
    float pass = std::floor(from / d) * d;
    while (pass <= to) {
        for (const auto& e : current_.anim->events) {
            float t = pass + e.time;
            if (t >= from && t < to && !Emit(SkeletonEventType::Event, e.name)) return false;
        }
        float end = pass + d;
        if (end > from && end <= to && !Emit(SkeletonEventType::Complete)) return false;
        if (!current_.loop) break;
        pass = end;
    }
    return true;
}

void SkeletonState::Update(float dt) {
    if (paused_ || !current_.anim) return;
    float left = dt * timeScale_;
    while (current_.anim) {
        if (!current_.started) {
            current_.started = true;
            if (!Emit(SkeletonEventType::Start)) return;
        }
        float d = current_.anim->duration;
        float from = current_.time;
        float to = from + left;
        float switchAt = queue_.empty() ? -1 : d + queue_.front().delay;
        // The step is cut at the switch, and the rest goes to the next entry. With duration 0.8,
        // delay 0.2, time 0.9 and 0.3 left, switchAt is 1.0 and 0.2 carries over. If the switch
        // time has already passed, `until` equals `from` and the switch happens at once.
        float until = switchAt >= 0 ? std::min(to, std::max(switchAt, from)) : to;
        if (current_.ended) return;
        if (!Advance(from, until)) return;
        current_.time = until;
        if (!current_.loop && switchAt < 0 && until >= d) {
            EndCurrent();
            return;
        }
        if (switchAt < 0 || to < switchAt) return;
        left = to - until;
        if (!EndCurrent()) return;
        Entry next = queue_.front();
        queue_.pop_front();
        ++generation_;
        Begin(next);
    }
}

}  // namespace engine

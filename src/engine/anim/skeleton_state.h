#pragma once
// The one animation track of a skeletal model: the current animation with its time, a queue of
// next animations, mix durations between pairs, a time scale and pause. The listener hears
// start, event (with the event's name), complete (each pass) and end (the entry is left: replaced,
// followed by a queued one, or a non-looping one finished). Owned by its SkeletonAnimation node.
//
// A listener may set animations or remove the model: the step in progress ends there.
//
// An animation that is not there (the model's files are missing, or it has no animation of that
// name) plays as one of no length with no events: a single play starts, completes and ends at its
// first step, so whatever waits for its end goes on; a looping one just stays. Logged once.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/skeleton_data.h"

namespace engine {

enum class SkeletonEventType { Start, Event, Complete, End };

struct SkeletonEvent {
    SkeletonEventType type;
    std::string animation;
    std::string eventName;  // for Event
};

class SkeletonState {
public:
    using Listener = std::function<void(const SkeletonEvent&)>;

    explicit SkeletonState(RefPtr<SkeletonData> data) : data_(std::move(data)) {}
    // The current entry may point into this object (a stand-in animation): not copied.
    SkeletonState(const SkeletonState&) = delete;
    SkeletonState& operator=(const SkeletonState&) = delete;

    void SetMix(std::string_view from, std::string_view to, float duration);
    float GetMix(std::string_view from, std::string_view to) const;
    // Only track 0 exists; another track is refused with a log line.
    bool SetAnimation(int track, std::string_view name, bool loop);
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void ClearTracks();
    void SetTimeScale(float s) { timeScale_ = s; }
    float GetTimeScale() const { return timeScale_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    void SetListener(Listener fn) { listener_ = std::move(fn); }

    // Name of the current animation ("" when none), its time, and the mix it started with.
    const std::string& CurrentName() const;
    float CurrentTime() const { return current_.time; }
    float CurrentDuration() const { return current_.anim ? current_.anim->duration : 0; }
    float CurrentMixDuration() const { return current_.mix; }
    std::size_t QueuedCount() const { return queue_.size(); }

    void Update(float dt);

private:
    struct Entry {
        const SkeletonAnimationData* anim = nullptr;
        bool loop = false;
        float delay = 0;
        float time = 0;
        float mix = 0;
        bool started = false;
        bool ended = false;
    };

    const SkeletonAnimationData* Lookup(int track, std::string_view name);
    bool Emit(SkeletonEventType type, const std::string& eventName = {});
    bool Advance(float from, float to);
    bool EndCurrent();
    void Begin(Entry next);

    RefPtr<SkeletonData> data_;
    std::map<std::string, SkeletonAnimationData, std::less<>> standIns_;  // stable addresses
    Entry current_;
    std::deque<Entry> queue_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    float timeScale_ = 1;
    bool paused_ = false;
    std::uint64_t generation_ = 0;
    Listener listener_;
};

}  // namespace engine

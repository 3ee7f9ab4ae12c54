#pragma once
// Global timed callbacks. Entries fire in the order they were scheduled; an entry made during a
// frame fires no earlier than the next frame; an entry unscheduled (by itself or by an earlier
// entry) is never called again, even later in the same frame. An entry with interval t fires
// each time its accumulated time reaches t, so one long step fires it once per whole interval
// elapsed, in order. Interval 0 fires every frame with the frame's dt. Owned by the Director.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using ScheduleHandle = std::uint64_t;
inline constexpr ScheduleHandle kNoSchedule = 0;

class Scheduler {
public:
    // The callback gets the interval (or the frame's dt for interval 0). `paused` is accepted
    // for the callers' signature; every caller passes false.
    ScheduleHandle Schedule(std::function<void(float)> fn, float interval, bool paused = false,
                            std::string name = "scheduled callback");
    // Fires once, after delay (0: on the next frame), then unschedules itself.
    ScheduleHandle ScheduleOnce(std::function<void()> fn, float delay,
                                std::string name = "one-shot callback");
    ScheduleHandle ScheduleNextFrame(std::function<void()> fn,
                                     std::string name = "next-frame callback") {
        return ScheduleOnce(std::move(fn), 0, std::move(name));
    }
    void Unschedule(ScheduleHandle handle);
    bool IsScheduled(ScheduleHandle handle) const;
    std::size_t Count() const { return entries_.size(); }

    // One scheduler phase; `frame` is the number of the frame being run.
    void Tick(float dt, std::uint64_t frame);
    void Clear();

    // Stamp given to entries made now; set by the director as each frame starts.
    void SetCurrentFrame(std::uint64_t frame) { current_frame_ = frame; }

private:
    struct Entry {
        ScheduleHandle id;
        std::function<void(float)> fn;
        double interval;
        double elapsed = 0;
        std::uint64_t made_in_frame;
        std::string name;
        bool once = false;
        bool active = true;
    };

    void Fire(Entry& e, float dt);

    std::vector<std::shared_ptr<Entry>> entries_;
    ScheduleHandle next_id_ = 1;
    std::uint64_t current_frame_ = 0;
};

}  // namespace engine

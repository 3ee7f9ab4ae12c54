/*
 * Runs timed callbacks from a list kept in scheduling order. Tick walks a copy of that list, adds
 * dt to the elapsed time of entries with a positive interval, and passes due ones to Fire, which
 * calls them through Guarded. Entries are shared pointers, so Unschedule and Clear mark an entry
 * inactive as well as dropping it, and a Tick in progress sees the mark through its copy.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/guard.h"

namespace engine {

ScheduleHandle Scheduler::Schedule(std::function<void(float)> fn, float interval, bool,
                                   std::string name) {
    auto e = std::make_shared<Entry>();
    e->id = next_id_++;
    e->fn = std::move(fn);
    e->interval = std::max(0.0f, interval);
    e->made_in_frame = current_frame_;
    e->name = std::move(name);
    entries_.push_back(e);
    return e->id;
}

ScheduleHandle Scheduler::ScheduleOnce(std::function<void()> fn, float delay, std::string name) {
    ScheduleHandle h = Schedule([f = std::move(fn)](float) { f(); }, delay, false, std::move(name));
    // Schedule appends, so back() is the entry just made; nothing may be added in between.
    entries_.back()->once = true;
    return h;
}

void Scheduler::Unschedule(ScheduleHandle handle) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [handle](const auto& e) { return e->id == handle; });
    if (it == entries_.end()) return;
    (*it)->active = false;
    entries_.erase(it);
}

bool Scheduler::IsScheduled(ScheduleHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [handle](const auto& e) { return e->id == handle; });
}

void Scheduler::Tick(float dt, std::uint64_t frame) {
    // A snapshot: entries made meanwhile wait for the next frame; the shared_ptr keeps an entry's
    // callback alive while it unschedules itself.
    auto snapshot = entries_;
    for (auto& e : snapshot) {
        // An entry stamped in frame 7 is skipped by Tick for frame 7 and first counts time in
        // frame 8.
        if (!e->active || e->made_in_frame >= frame) continue;
        if (e->interval <= 0) {
            Fire(*e, dt);
            continue;
        }
        e->elapsed += dt;
        // With interval 0.5 and dt 1.2 this fires twice and carries 0.2 over. The epsilon lets a
        // sum that rounding left just short count as due.
        while (e->active && e->elapsed + kTimeEpsilon >= e->interval) {
            e->elapsed -= e->interval;
            Fire(*e, static_cast<float>(e->interval));
        }
    }
}

void Scheduler::Fire(Entry& e, float dt) {
    // A one-shot leaves the list before its callback runs, and the cleared flag ends the loop in
    // Tick.
    if (e.once) Unschedule(e.id);
    Guarded(e.name, [&] { e.fn(dt); });
}

void Scheduler::Clear() {
    for (auto& e : entries_) e->active = false;
    entries_.clear();
}

}  // namespace engine

/*
 * Keeps a list of observers and calls those whose name matches a post. Removal only flags an entry
 * while a post is running, and the outermost post erases the flagged ones. Posts from other
 * threads wait in a locked queue until DeliverQueued passes them to Post.
 */
#include "engine/notification_center.h"

#include <algorithm>

#include "engine/guard.h"

namespace engine {

NotificationCenter& NotificationCenter::Shared() {
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::AddObserver(std::string name, Callback callback, const void* target) {
    observers_.push_back(std::make_shared<Observer>(Observer{std::move(name), std::move(callback), target}));
}

template <typename Pred>
void NotificationCenter::RemoveWhere(Pred pred) {
    for (auto& o : observers_) {
        if (pred(*o)) o->removed = true;
    }
    // while a post walks its snapshot the entries stay; the post sweeps them when it ends
    if (posting_ == 0) std::erase_if(observers_, [](const auto& o) { return o->removed; });
}

// A null target matches every observer of that name registered without an owner.
void NotificationCenter::RemoveObserver(const void* target, std::string_view name) {
    RemoveWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::RemoveAllObservers(const void* target) {
    RemoveWhere([&](const Observer& o) { return o.target == target; });
}

bool NotificationCenter::HasObserver(const void* target, std::string_view name) const {
    // Flagged entries can still be in the list during a post, so they are skipped here.
    return std::any_of(observers_.begin(), observers_.end(), [&](const auto& o) {
        return !o->removed && o->target == target && o->name == name;
    });
}

void NotificationCenter::Post(std::string_view name, const Value& value) {
    // Callbacks may add observers and so reallocate observers_, hence the copy. Its shared
    // pointers keep a callback alive while it runs and let the loop see a flag set meanwhile.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : observers_) {
        if (o->name == name) snapshot.push_back(o);
    }
    ++posting_;
    const std::string where = "notification " + std::string(name);
    for (const auto& o : snapshot) {
        if (o->removed) continue;
        Guarded(where, [&] { o->callback(o->name, value); });
    }
    // A post made inside a callback brings the depth from 2 to 1 and sweeps nothing.
    if (--posting_ == 0) std::erase_if(observers_, [](const auto& o) { return o->removed; });
}

void NotificationCenter::PostFromAnyThread(std::string name, Value value) {
    std::lock_guard lock(queueMutex_);  // any thread
    queue_.emplace_back(std::move(name), std::move(value));
}

std::size_t NotificationCenter::DeliverQueued() {
    std::vector<std::pair<std::string, Value>> ready;
    {
        std::lock_guard lock(queueMutex_);  // engine thread
        // Swapping lets the lock go before any callback runs, so a callback can queue another post
        // without deadlock; that one waits for the next delivery.
        ready.swap(queue_);
    }
    for (const auto& [name, value] : ready) Post(name, value);
    return ready.size();
}

void NotificationCenter::Clear() {
    RemoveWhere([](const Observer&) { return true; });
    std::lock_guard lock(queueMutex_);
    queue_.clear();
}

}  // namespace engine

/*
 * Routes a touch to the handlers that claimed it at touch-down. TouchBegan sorts the active
 * entries, asks them in turn and stores the claims under the touch id; Deliver serves moves, ends
 * and cancels from those claims alone. Entries are shared and carry a removed mark, so a list
 * copied before a callback still notices a removal made inside it. The owner is a raw pointer, so
 * RemoveHandler must run before the node is destroyed.
 */
#include "engine/touch/touch_dispatcher.h"

#include <algorithm>

#include "engine/guard.h"
#include "engine/node_walk.h"

namespace engine {
namespace {

// Path of child indices from the root down to `n`.
std::vector<const Node*> PathFromRoot(const Node* n) {
    std::vector<const Node*> path;
    for (; n; n = n->GetParent()) path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

// The node must have a parent. DrawsAbove meets this by calling it only for nodes below a shared
// ancestor.
std::size_t IndexInParent(const Node* n) {
    const auto& siblings = n->GetParent()->GetChildren();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].Get() == n) return i;
    }
    return 0;
}

}  // namespace

TouchDispatcher& TouchDispatcher::Get() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

// Follows both paths from the root to the first node that differs, and lets that pair decide. If a
// lies under child 0 of the root and b under child 2, b draws above, however deep either one is.
bool TouchDispatcher::DrawsAbove(const Node* a, const Node* b) {
    if (a == b) return false;
    auto pa = PathFromRoot(a);
    auto pb = PathFromRoot(b);
    std::size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == 0) return false;  // different trees
    // one is an ancestor of the other: the child's z against the parent's own content
    if (i == pa.size()) return !ChildDrawsAboveOwn(*a, *pb[i]);
    if (i == pb.size()) return ChildDrawsAboveOwn(*b, *pa[i]);
    return IndexInParent(pa[i]) > IndexInParent(pb[i]);
}

std::shared_ptr<TouchDispatcher::Entry> TouchDispatcher::FindEntry(const Node* owner) const {
    for (const auto& e : entries_) {
        if (e->owner == owner && !e->removed) return e;
    }
    return nullptr;
}

void TouchDispatcher::SetHandler(Node* owner, int priority, bool swallow, TouchCallbacks callbacks) {
    // Updating the entry in place keeps its enabled flag and its claims, so a touch already held
    // goes on with the new callbacks.
    if (auto e = FindEntry(owner)) {
        e->priority = priority;
        e->swallow = swallow;
        e->callbacks = std::move(callbacks);
        return;
    }
    entries_.push_back(std::make_shared<Entry>(Entry{owner, priority, swallow, true, false,
                                                     std::move(callbacks)}));
}

void TouchDispatcher::RemoveHandler(Node* owner) {
    for (auto& e : entries_) {
        // Marked before it is erased, because a dispatch in progress may hold the entry in its own
        // copy of the list.
        if (e->owner == owner) e->removed = true;
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
    for (auto& [id, active] : touches_) {
        std::erase_if(active.claimers, [](const Claim& c) { return c.entry->removed; });
    }
}

bool TouchDispatcher::HasHandler(const Node* owner) const { return FindEntry(owner) != nullptr; }

void TouchDispatcher::SetPriority(Node* owner, int priority) {
    if (auto e = FindEntry(owner)) e->priority = priority;
}

int TouchDispatcher::GetPriority(const Node* owner) const {
    auto e = FindEntry(owner);
    return e ? e->priority : 0;
}

void TouchDispatcher::SetEnabled(Node* owner, bool enabled) {
    if (auto e = FindEntry(owner)) e->enabled = enabled;
}

std::vector<std::shared_ptr<TouchDispatcher::Entry>> TouchDispatcher::ActiveInOrder() const {
    std::vector<std::shared_ptr<Entry>> list;
    for (const auto& e : entries_) {
        if (!e->removed && e->enabled && e->owner->IsRunning()) list.push_back(e);
    }
    // Entries that tie on both tests keep their registration order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return DrawsAbove(a->owner, b->owner);
    });
    return list;
}

bool TouchDispatcher::Claim::Live() const {
    // IsRunning alone would accept a node that left the scene and came back; the stamp taken at
    // the claim tells them apart.
    return !entry->removed && entry->owner->IsRunning() && entry->owner->GetDetachStamp() == stamp;
}

void TouchDispatcher::TouchBegan(int id, Vec2 location) {
    Touch touch{id, location, location, location};
    std::vector<Claim> claimers;
    for (const auto& e : ActiveInOrder()) {
        // The list was built before any callback ran, so an earlier handler may have removed this
        // one since.
        if (e->removed || !e->owner->IsRunning()) continue;
        RefPtr<Node> keep(e->owner);
        // The stamp is read before the callback, so a node that leaves during its own began fails
        // Live afterwards.
        Claim claim{e, e->owner->GetDetachStamp()};
        auto began = e->callbacks.began;  // the handler may replace itself
        bool claimed = false;
        Guarded("touch began", [&] { claimed = began && began(touch); });
        if (!claimed) continue;
        // one that closed itself in its own began keeps nothing of the touch
        if (claim.Live()) claimers.push_back(claim);
        // Reached even when the claim was not kept: a pop-up that closes itself at touch-down
        // still stops the touch from falling through to handlers after it.
        if (e->swallow) break;
    }
    if (claimers.empty()) {
        // Clears a record left under the same id by an earlier touch that never ended.
        touches_.erase(id);
    } else {
        touches_[id] = Active{touch, std::move(claimers)};
    }
}

void TouchDispatcher::Deliver(int id, Vec2 location, bool finish, bool cancel) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // A touch begun at (10, 10) and moved to (15, 10) reports previous (10, 10) and location (15,
    // 10); start stays unchanged.
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = location;
    Touch touch = it->second.touch;
    // Copied because a callback may remove handlers or reset the dispatcher, which changes the
    // stored list.
    auto claimers = it->second.claimers;
    // Erased before the callbacks run, so ClaimersOf is already empty inside them and a new touch
    // begun there under the same id is not lost.
    if (finish) touches_.erase(it);
    for (const auto& c : claimers) {
        // checked at each call: an earlier claimer's handler may have closed this one
        if (!c.Live()) continue;
        const auto& e = c.entry;
        RefPtr<Node> keep(e->owner);
        auto cb = !finish ? e->callbacks.moved : cancel ? e->callbacks.cancelled : e->callbacks.ended;
        if (cb) Guarded(!finish ? "touch moved" : cancel ? "touch cancelled" : "touch ended", [&] { cb(touch); });
    }
}

void TouchDispatcher::TouchMoved(int id, Vec2 location) { Deliver(id, location, false, false); }
void TouchDispatcher::TouchEnded(int id, Vec2 location) { Deliver(id, location, true, false); }
void TouchDispatcher::TouchCancelled(int id, Vec2 location) { Deliver(id, location, true, true); }

std::vector<Node*> TouchDispatcher::ClaimersOf(int id) const {
    std::vector<Node*> owners;
    auto it = touches_.find(id);
    if (it == touches_.end()) return owners;
    for (const auto& c : it->second.claimers) {
        if (c.Live()) owners.push_back(c.entry->owner);
    }
    return owners;
}

void TouchDispatcher::Reset() {
    // The mark stops a dispatch in progress from calling entries it copied earlier.
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
    touches_.clear();
}

}  // namespace engine

/*
 * Keeps one key handler per node in a list and calls them in the order their nodes were first
 * registered, finding entries by node pointer.
 */
#include "engine/touch/keypad.h"

#include <algorithm>

#include "engine/guard.h"

namespace engine {

KeypadDispatcher& KeypadDispatcher::Get() {
    static KeypadDispatcher dispatcher;
    return dispatcher;
}

void KeypadDispatcher::SetHandler(Node* owner, std::function<void(KeypadKey)> handler) {
    for (Entry& e : entries_) {
        if (e.owner.Get() == owner) {
            // Replaced in place, so the node keeps its position in the order.
            e.handler = std::move(handler);
            return;
        }
    }
    entries_.push_back({RefPtr<Node>(owner), std::move(handler)});
}

void KeypadDispatcher::RemoveHandler(Node* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner.Get() == owner; });
}

bool KeypadDispatcher::HasHandler(const Node* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner.Get() == owner; });
}

void KeypadDispatcher::Dispatch(KeypadKey key) {
    // a snapshot: a handler may remove itself or another
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        // HasHandler looks at the live list, so a handler removed earlier in this press is
        // skipped. One replaced meanwhile still runs in its old form, because the call uses the
        // snapshot.
        if (!HasHandler(e.owner.Get()) || !e.owner->IsRunning() || !e.handler) continue;
        Guarded("keypad handler", [&] { e.handler(key); });
    }
}

}  // namespace engine

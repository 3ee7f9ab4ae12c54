#pragma once
// Single-touch dispatch by priority. At touch-down every active handler is asked in priority
// order (lower first; among equal priorities the one whose node draws on top first). A handler
// that claims gets that touch's moved, ended and cancelled events until it ends; when it also
// swallows, handlers after it never see the touch. A handler is active while its node is in the
// running scene and its touch is enabled; visibility does not gate it, and clean-up keeps the
// registration, so a re-added layer works again. A claimer whose node leaves the running scene
// or is cleaned up during the touch hears nothing more of it (a pop-up closed at touch-down
// never sees the release), even when it is added again before the touch ends.
//
// Registrations belong to their node (TouchLayer removes its own when it dies). Callbacks run
// inside the callback guard while a reference keeps the node alive.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 start;
    Vec2 previous;
};

struct TouchCallbacks {
    std::function<bool(const Touch&)> began;  // true claims the touch
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

// The priorities the screens use.
inline constexpr int kTouchEffectPriority = -1025;
inline constexpr int kPopWindowPriority = -512;
inline constexpr int kBeginnerGuidePriority = -256;
inline constexpr int kButtonListPriority = -128;
inline constexpr int kOvertopCardInfoPriority = -2;
inline constexpr int kCardInfoPriority = -1;
inline constexpr int kNormalPriority = 0;

class TouchDispatcher {
public:
    static TouchDispatcher& Get();

    // Setting a handler for a node again replaces the old one.
    void SetHandler(Node* owner, int priority, bool swallow, TouchCallbacks callbacks);
    void RemoveHandler(Node* owner);
    bool HasHandler(const Node* owner) const;
    void SetPriority(Node* owner, int priority);
    int GetPriority(const Node* owner) const;
    void SetEnabled(Node* owner, bool enabled);

    void TouchBegan(int id, Vec2 location);
    void TouchMoved(int id, Vec2 location);
    void TouchEnded(int id, Vec2 location);
    void TouchCancelled(int id, Vec2 location);
    // The nodes whose handlers hold the touch, in the order they claimed it (none once it ended):
    // what a tap reached, for the tools that drive screens.
    std::vector<Node*> ClaimersOf(int id) const;

    // Drops every registration and touch (test set-up and engine reset).
    void Reset();

    // True when `a` draws above `b` in the tree they share.
    static bool DrawsAbove(const Node* a, const Node* b);

private:
    struct Entry {
        Node* owner;
        int priority;
        bool swallow;
        bool enabled = true;
        bool removed = false;
        TouchCallbacks callbacks;
    };
    struct Claim {
        std::shared_ptr<Entry> entry;
        std::uint64_t stamp;  // the owner's detach stamp when it claimed
        bool Live() const;
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claimers;
    };

    std::shared_ptr<Entry> FindEntry(const Node* owner) const;
    std::vector<std::shared_ptr<Entry>> ActiveInOrder() const;
    void Deliver(int id, Vec2 location, bool finish, bool cancel);

    std::vector<std::shared_ptr<Entry>> entries_;
    std::map<int, Active> touches_;
};

}  // namespace engine

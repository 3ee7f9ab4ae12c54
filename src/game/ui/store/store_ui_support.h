#pragma once
// Small helpers the store's screens share.
#include <functional>
#include <memory>

#include "engine/ui/widget.h"

namespace store_ui {

// Runs `fn` when a touch on the widget ends, while the owner behind `alive` exists.
inline void OnEnded(engine::Widget* w, const std::weak_ptr<int>& alive, std::function<void()> fn) {
    w->AddTouchEventListener([alive, fn = std::move(fn)](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && !alive.expired()) fn();
    });
}

// Shows or hides a part of the screen and lets it take touches or not. A hidden widget still
// takes touches in this toolkit; a disabled one keeps its whole subtree out of the hit test.
inline void SetShown(engine::Widget* w, bool shown) {
    w->SetVisible(shown);
    w->SetTouchEnabled(shown);
    w->SetEnabled(shown);
}

}  // namespace store_ui

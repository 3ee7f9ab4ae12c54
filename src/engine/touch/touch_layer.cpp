/*
 * Forwards touch registration to the shared dispatcher with the layer itself as the key. The
 * destructor must unregister, since the dispatcher keeps only a raw pointer to the layer.
 */
#include "engine/touch/touch_layer.h"

namespace engine {

TouchLayer::~TouchLayer() { TouchDispatcher::Get().RemoveHandler(this); }

void TouchLayer::SetTouchHandler(int priority, bool swallow, TouchCallbacks callbacks) {
    auto& d = TouchDispatcher::Get();
    d.SetHandler(this, priority, swallow, std::move(callbacks));
    // A new entry starts enabled, so a layer switched off before it had a handler must pass its
    // flag on here.
    d.SetEnabled(this, touchEnabled_);
}

void TouchLayer::RemoveTouchHandler() { TouchDispatcher::Get().RemoveHandler(this); }

void TouchLayer::SetTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    TouchDispatcher::Get().SetEnabled(this, enabled);
}

void TouchLayer::SetTouchPriority(int priority) { TouchDispatcher::Get().SetPriority(this, priority); }

int TouchLayer::GetTouchPriority() const { return TouchDispatcher::Get().GetPriority(this); }

}  // namespace engine

#pragma once
// A layer that takes touches through the dispatcher: the screens' touch recorders, filters,
// effect layers and the touch groups build on it. The registration lives as long as the layer.
#include "engine/scene.h"
#include "engine/touch/touch_dispatcher.h"

namespace engine {

class TouchLayer : public Layer {
public:
    TouchLayer() = default;
    ~TouchLayer() override;

    // Replaces any handler set before.
    void SetTouchHandler(int priority, bool swallow, TouchCallbacks callbacks);
    void RemoveTouchHandler();
    void SetTouchEnabled(bool enabled);
    bool IsTouchEnabled() const { return touchEnabled_; }
    void SetTouchPriority(int priority);
    int GetTouchPriority() const;

private:
    bool touchEnabled_ = true;
};

}  // namespace engine

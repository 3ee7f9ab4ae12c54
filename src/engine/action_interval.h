#pragma once
// Actions that change one property of their node over a fixed duration. "To" actions read the
// start value when they start and end exactly on the target value; "By" actions end exactly on
// start + delta (or start * factor).
#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class DelayTime : public TimedAction {
public:
    explicit DelayTime(float duration) : TimedAction(duration) {}
    void Update(float) override {}
};

class MoveTo : public TimedAction {
public:
    MoveTo(float duration, Vec2 to) : TimedAction(duration), to_(to) {}
    void Update(float progress) override;

protected:
    void OnStart() override;
    Vec2 from_, to_;
};

class MoveBy : public MoveTo {
public:
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), delta_(delta) {}

protected:
    void OnStart() override;

private:
    Vec2 delta_;
};

class ScaleTo : public TimedAction {
public:
    ScaleTo(float duration, float s) : ScaleTo(duration, s, s) {}
    ScaleTo(float duration, float sx, float sy) : TimedAction(duration), to_x_(sx), to_y_(sy) {}
    void Update(float progress) override;

protected:
    void OnStart() override;
    float from_x_ = 1, from_y_ = 1, to_x_, to_y_;
};

class ScaleBy : public ScaleTo {
public:
    ScaleBy(float duration, float s) : ScaleBy(duration, s, s) {}
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, 1, 1), by_x_(sx), by_y_(sy) {}

protected:
    void OnStart() override;

private:
    float by_x_, by_y_;
};

// Turns the short way round and ends exactly on the given angle.
class RotateTo : public TimedAction {
public:
    RotateTo(float duration, float degrees) : TimedAction(duration), to_(degrees) {}
    void Update(float progress) override;

protected:
    void OnStart() override;
    float from_ = 0, to_;
};

class RotateBy : public RotateTo {
public:
    RotateBy(float duration, float delta) : RotateTo(duration, 0), delta_(delta) {}

protected:
    void OnStart() override;

private:
    float delta_;
};

// From the node's opacity at the start to `opacity`.
class FadeTo : public TimedAction {
public:
    FadeTo(float duration, std::uint8_t opacity) : TimedAction(duration), to_(opacity) {}
    void Update(float progress) override;

protected:
    FadeTo(float duration, std::uint8_t from, std::uint8_t to) : TimedAction(duration), fixedFrom_(true), from_(from), to_(to) {}
    void OnStart() override;

private:
    bool fixedFrom_ = false;
    std::uint8_t from_ = 255, to_;
};

// Always the whole way, whatever the opacity at the start: fully transparent to fully opaque,
// so a node shown at full opacity still visibly fades in.
class FadeIn : public FadeTo {
public:
    explicit FadeIn(float duration) : FadeTo(duration, 0, 255) {}
};

// Fully opaque to fully transparent.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(float duration) : FadeTo(duration, 255, 0) {}
};

class TintTo : public TimedAction {
public:
    TintTo(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
        : TimedAction(duration), to_{r, g, b} {}
    void Update(float progress) override;

protected:
    void OnStart() override;

private:
    Color3 from_, to_;
};

// Turns the node about its vertical axis (the card flip). Headless, the node keeps the angle;
// radius and tilt only shape the drawn perspective, which the flat renderer does not model.
class OrbitCamera : public TimedAction {
public:
    struct Params {
        float radius = 1, delta_radius = 0;
        float angle = 0, delta_angle = 0;
        float tilt = 0, delta_tilt = 0;
    };
    OrbitCamera(float duration, Params p) : TimedAction(duration), p_(p) {}
    void Update(float progress) override;

private:
    Params p_;
};

// Implemented by nodes that show a percentage (progress timers).
class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual void SetPercentage(float percent) = 0;
};

class ProgressFromTo : public TimedAction {
public:
    ProgressFromTo(float duration, float from, float to)
        : TimedAction(duration), from_(from), to_(to) {}
    void Update(float progress) override;

protected:
    void OnStart() override;

private:
    float from_, to_;
    PercentageTarget* bar_ = nullptr;
};

}  // namespace engine

#pragma once
// Eases reshape the progress of the action they wrap; the duration is the wrapped action's.
// Every curve maps 0 to 0 and 1 to 1 exactly.
#include "engine/action.h"

namespace engine {

class EaseAction : public TimedAction {
public:
    void Update(float progress) override;
    void Stop() override;
    // The curve alone, for tests and for callers that ease values by hand.
    virtual float Curve(float t) const = 0;

protected:
    explicit EaseAction(RefPtr<TimedAction> inner);
    void OnStart() override;

private:
    RefPtr<TimedAction> inner_;
};

class EaseExponentialIn : public EaseAction {
public:
    explicit EaseExponentialIn(RefPtr<TimedAction> inner) : EaseAction(std::move(inner)) {}
    float Curve(float t) const override;
};

class EaseExponentialOut : public EaseAction {
public:
    explicit EaseExponentialOut(RefPtr<TimedAction> inner) : EaseAction(std::move(inner)) {}
    float Curve(float t) const override;
};

// Slow start: t^rate.
class EaseIn : public EaseAction {
public:
    EaseIn(RefPtr<TimedAction> inner, float rate) : EaseAction(std::move(inner)), rate_(rate) {}
    float Curve(float t) const override;

private:
    float rate_;
};

// Fast start, slow end: t^(1/rate).
class EaseOut : public EaseAction {
public:
    EaseOut(RefPtr<TimedAction> inner, float rate) : EaseAction(std::move(inner)), rate_(rate) {}
    float Curve(float t) const override;

private:
    float rate_;
};

// Slow start and end.
class EaseInOut : public EaseAction {
public:
    EaseInOut(RefPtr<TimedAction> inner, float rate) : EaseAction(std::move(inner)), rate_(rate) {}
    float Curve(float t) const override;

private:
    float rate_;
};

}  // namespace engine

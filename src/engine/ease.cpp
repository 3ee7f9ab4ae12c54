/*
 * Passes a reshaped progress to a wrapped action, which EaseAction starts, updates and stops along
 * with itself; each subclass supplies only the curve.
 */
#include "engine/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rates at or below zero would make the curves meaningless; such an ease runs linear.
float SafeRate(float rate) { return rate > 0 ? rate : 1.0f; }

}  // namespace

EaseAction::EaseAction(RefPtr<TimedAction> inner)
    : TimedAction(inner ? inner->GetDuration() : 0), inner_(std::move(inner)) {}

void EaseAction::OnStart() {
    if (inner_) inner_->StartWithTarget(GetTarget());
}

void EaseAction::Update(float progress) {
    if (!inner_) return;
    float t = std::clamp(progress, 0.0f, 1.0f);
    // The ends bypass Curve, so the inner action gets exactly 0 and 1.
    inner_->Update(t >= 1 ? 1.0f : t <= 0 ? 0.0f : Curve(t));
}

void EaseAction::Stop() {
    if (inner_) inner_->Stop();
    TimedAction::Stop();
}

float EaseExponentialIn::Curve(float t) const {
    return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float EaseExponentialOut::Curve(float t) const {
    return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float EaseIn::Curve(float t) const { return std::pow(t, SafeRate(rate_)); }

float EaseOut::Curve(float t) const { return std::pow(t, 1.0f / SafeRate(rate_)); }

float EaseInOut::Curve(float t) const {
    float r = SafeRate(rate_);
    float u = t * 2;
    // The second half mirrors the first: at rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
    if (u < 1) return 0.5f * std::pow(u, r);
    return 1.0f - 0.5f * std::pow(2.0f - u, r);
}

}  // namespace engine

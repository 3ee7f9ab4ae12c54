/*
 * Update writes a blend of a start and an end value to the target node. Where the start comes from
 * the node, OnStart reads it, so OnStart has to run before Update. The "By" actions reuse the
 * Update of their "To" base and only work out the end value at start, so a restarted one goes on
 * from where the node then stands.
 */
#include "engine/action_interval.h"

#include <cmath>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {
namespace {

// Exact at both ends, so end states carry no float drift.
float Lerp(float a, float b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return a + (b - a) * t;
}

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Rounds to the nearest step instead of cutting off: halfway from 0 to 255 is 127.5, which
    // gives 128.
    return static_cast<std::uint8_t>(std::lround(Lerp(a, b, t)));
}

}  // namespace

void MoveTo::OnStart() { from_ = GetTarget()->GetPosition(); }

void MoveTo::Update(float progress) {
    GetTarget()->SetPosition(Lerp(from_.x, to_.x, progress), Lerp(from_.y, to_.y, progress));
}

void MoveBy::OnStart() {
    MoveTo::OnStart();
    to_ = from_ + delta_;
}

void ScaleTo::OnStart() {
    from_x_ = GetTarget()->GetScaleX();
    from_y_ = GetTarget()->GetScaleY();
}

void ScaleTo::Update(float progress) {
    GetTarget()->SetScale(Lerp(from_x_, to_x_, progress), Lerp(from_y_, to_y_, progress));
}

void ScaleBy::OnStart() {
    ScaleTo::OnStart();
    to_x_ = from_x_ * by_x_;
    to_y_ = from_y_ * by_y_;
}

void RotateTo::OnStart() {
    float start = GetTarget()->GetRotation();
    // The remainder lies between -180 and 180, which makes the turn the short one. From 350 to 10
    // the difference is 20, so from_ becomes -10: the same direction as 350, but a blend up to 10
    // no longer goes the long way back.
    float diff = std::remainder(to_ - start, 360.0f);
    from_ = to_ - diff;
}

void RotateTo::Update(float progress) { GetTarget()->SetRotation(Lerp(from_, to_, progress)); }

void RotateBy::OnStart() {
    from_ = GetTarget()->GetRotation();
    to_ = from_ + delta_;
}

void FadeTo::OnStart() {
    if (!fixedFrom_) from_ = GetTarget()->GetOpacity();
}

void FadeTo::Update(float progress) { GetTarget()->SetOpacity(LerpByte(from_, to_, progress)); }

void TintTo::OnStart() { from_ = GetTarget()->GetColor(); }

void TintTo::Update(float progress) {
    GetTarget()->SetColor({LerpByte(from_.r, to_.r, progress), LerpByte(from_.g, to_.g, progress),
                           LerpByte(from_.b, to_.b, progress)});
}

void OrbitCamera::Update(float progress) {
    GetTarget()->SetOrbitAngle(Lerp(p_.angle, p_.angle + p_.delta_angle, progress));
}

void ProgressFromTo::OnStart() {
    bar_ = dynamic_cast<PercentageTarget*>(GetTarget());
    if (!bar_) LogWarn("progress action on node '{}' that shows no percentage",
                       GetTarget()->GetName());
}

void ProgressFromTo::Update(float progress) {
    if (bar_) bar_->SetPercentage(Lerp(from_, to_, progress));
}

}  // namespace engine

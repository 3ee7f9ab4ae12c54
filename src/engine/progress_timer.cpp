/*
 * Takes the wrapped sprite's content size once, at construction; a null sprite leaves it unset.
 */
#include "engine/progress_timer.h"

namespace engine {

ProgressTimer::ProgressTimer(RefPtr<Sprite> sprite) : sprite_(std::move(sprite)) {
    SetAnchorPoint({0.5f, 0.5f});
    if (sprite_) SetContentSize(sprite_->GetContentSize());
}

}  // namespace engine

#pragma once
// ProgressTimer: reveals a sprite by a percentage (a horizontal bar from the left). The
// ProgressFromTo action drives it.
#include "engine/action_interval.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ProgressTimer : public Node, public PercentageTarget {
public:
    explicit ProgressTimer(RefPtr<Sprite> sprite);

    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetPercentage(float percent) override { percent_ = percent; }
    float GetPercentage() const { return percent_; }

private:
    RefPtr<Sprite> sprite_;
    float percent_ = 0;
};

}  // namespace engine

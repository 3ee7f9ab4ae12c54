#pragma once
// ProgressTimer: reveals a sprite by a percentage, as a bar from the left (the default) or
// radially. The ProgressFromTo action drives it.
#include "engine/action_interval.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

enum class ProgressTimerType { Bar, Radial };

class ProgressTimer : public Node, public PercentageTarget {
public:
    explicit ProgressTimer(RefPtr<Sprite> sprite);

    void SetType(ProgressTimerType t) { type_ = t; }
    ProgressTimerType GetType() const { return type_; }

    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetPercentage(float percent) override { percent_ = percent; }
    float GetPercentage() const { return percent_; }

private:
    RefPtr<Sprite> sprite_;
    float percent_ = 0;
    ProgressTimerType type_ = ProgressTimerType::Bar;
};

}  // namespace engine

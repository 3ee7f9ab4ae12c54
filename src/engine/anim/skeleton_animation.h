#pragma once
// SkeletonAnimation: a node playing a skeletal model's animations on one track (see
// SkeletonState), advanced each frame while it is in the running scene. Mirroring is a negative
// scale. A model whose files are missing is a placeholder whose animations end at once (see
// SkeletonState), so nothing waiting on them hangs.
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/skeleton_state.h"
#include "engine/anim/animation_node.h"

namespace engine {


class SkeletonAnimation : public AnimationNode {
public:
    explicit SkeletonAnimation(RefPtr<SkeletonData> data);

    // "models/<name>.json" and "models/<name>.atlas", drawn at `scale`.
    static RefPtr<SkeletonAnimation> Create(std::string_view jsonPath, std::string_view atlasPath, float scale = 1);

    SkeletonState& State() { return state_; }
    void SetMix(std::string_view from, std::string_view to, float d) { state_.SetMix(from, to, d); }
    bool SetAnimation(int track, std::string_view name, bool loop) { return state_.SetAnimation(track, name, loop); }
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0) {
        return state_.AddAnimation(track, name, loop, delay);
    }
    void SetTimeScale(float s) { state_.SetTimeScale(s); }
    void SetPaused(bool p) { state_.SetPaused(p); }
    void SetListener(SkeletonState::Listener fn) { state_.SetListener(std::move(fn)); }
    bool IsPlaceholder() const { return !hasData_; }

    void Update(float dt) override;

protected:
    void OnCleanup() override;

private:
    SkeletonState state_;
    bool hasData_;
};

}  // namespace engine

#pragma once
// ParticleSystem: a node that runs for the duration its description file gives ({"duration":
// 1.5}; -1 runs until stopped) and then reports its end. What it emits is the renderer's
// concern. Removed without clean-up and added again it carries on; ResetSystem restarts it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/animation_node.h"

namespace engine {

class ParticleSystem : public AnimationNode {
public:
    ParticleSystem(std::string_view file, float duration);

    // A missing or malformed file is logged and gives a system of duration 0 (ends at once).
    static RefPtr<ParticleSystem> Create(std::string_view file);

    void ResetSystem();
    void StopSystem();
    bool IsActive() const { return active_; }
    float GetElapsed() const { return elapsed_; }
    float GetDuration() const { return duration_; }
    const std::string& GetFile() const { return file_; }
    void SetOnFinished(std::function<void()> fn) { onFinished_ = std::move(fn); }

    void Update(float dt) override;

private:
    std::string file_;
    float duration_;
    float elapsed_ = 0;
    bool active_ = true;
    std::function<void()> onFinished_;
};

}  // namespace engine

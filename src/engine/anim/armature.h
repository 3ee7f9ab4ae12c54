#pragma once
// Armature: a node playing frame animations of one loaded armature description. It advances
// each frame while it is in the running scene; leaving the scene or being cleaned up inside its
// own callback ends the pass in progress, so no event reaches a removed armature. An armature
// whose description is not loaded is a placeholder whose movements end at once (see
// ArmatureAnimation), so nothing waiting on them hangs.
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

#include "engine/anim/armature_animation.h"
#include "engine/anim/animation_node.h"

namespace engine {

class Armature : public AnimationNode {
public:
    explicit Armature(RefPtr<ArmatureData> data, std::string_view name);

    // From the armature cache; a placeholder (logged) when the name is not loaded.
    static RefPtr<Armature> Create(std::string_view name);

    ArmatureAnimation& GetAnimation() { return animation_; }
    const std::string& GetArmatureName() const { return armatureName_; }
    bool IsPlaceholder() const { return animation_.GetData() == nullptr; }

    void Update(float dt) override;

    // Armatures have no art and draw nothing, but one that marks a widget (a halo) must still be
    // seen: given the box it surrounds, centred on the armature, the window draws it as a glow.
    void SetStandInGlow(std::optional<Size> box) { standInGlow_ = box; }
    const std::optional<Size>& GetStandInGlow() const { return standInGlow_; }

protected:
    void OnExit() override;
    void OnCleanup() override;

private:
    std::string armatureName_;
    ArmatureAnimation animation_;
    std::optional<Size> standInGlow_;
};

}  // namespace engine

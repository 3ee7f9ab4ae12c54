/*
 * Ties the play head to the life of its node: frame updates advance it, and clean-up stops it and
 * drops its callbacks.
 */
#include "engine/anim/armature.h"

#include "engine/log.h"

namespace engine {

Armature::Armature(RefPtr<ArmatureData> data, std::string_view name)
    : armatureName_(name), animation_(std::move(data)) {
    SetAnchorPoint({0.5f, 0.5f});
    SetName(name);
}

RefPtr<Armature> Armature::Create(std::string_view name) {
    RefPtr<ArmatureData> data = ArmatureCache::Instance().Find(name);
    // FirstReport records the key it is given, so it is asked only after the lookup has failed.
    if (!data && ArmatureCache::Instance().FirstReport("armature " + std::string(name))) {
        LogWarn("armature \"{}\" is not loaded; a placeholder shows and its movements end at once", name);
    }
    return MakeRef<Armature>(std::move(data), name);
}

void Armature::Update(float dt) {
    RefPtr<Node> keep(this);  // a callback may remove the last other reference
    animation_.Update(dt);
}

void Armature::OnExit() {
    // Interrupt leaves the head and the playing state alone, so the movement goes on from the same
    // frame once updates resume.
    animation_.Interrupt();
    AnimationNode::OnExit();
}

void Armature::OnCleanup() {
    animation_.Stop();
    animation_.ClearCallbacks();
}

}  // namespace engine

/*
 * Ties a SkeletonState to a node's life: frame time reaches it only while the node runs, and
 * clean-up empties it.
 */
#include "engine/anim/skeleton_animation.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(RefPtr<SkeletonData> data) : state_(data), hasData_(static_cast<bool>(data)) {
    SetAnchorPoint({0.5f, 0.5f});
}

RefPtr<SkeletonAnimation> SkeletonAnimation::Create(std::string_view jsonPath, std::string_view atlasPath, float scale) {
    auto node = MakeRef<SkeletonAnimation>(LoadSkeletonData(jsonPath, atlasPath));
    node->SetScale(scale);
    return node;
}

void SkeletonAnimation::Update(float dt) {
    if (!IsRunning()) return;
    RefPtr<Node> keep(this);
    state_.Update(dt);
}

void SkeletonAnimation::OnCleanup() {
    // The listener goes first, because ClearTracks ends the current entry and would otherwise
    // report that End.
    state_.SetListener(nullptr);
    state_.ClearTracks();
}

}  // namespace engine

/*
 * Keeps a list of draws in place of pixels: between Begin and End, each VisitNode appends a copy
 * of the node's state, so later changes to the node do not alter it. Begin keeps earlier visits;
 * Clear drops them.
 */
#include "engine/render_texture.h"

#include "engine/label_node.h"
#include "engine/log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, PixelFormat format) : format_(format) {
    SetContentSize({static_cast<float>(width), static_cast<float>(height)});
    SetAnchorPoint({0.5f, 0.5f});
}

void RenderTexture::Begin() { drawing_ = true; }

void RenderTexture::VisitNode(const Node& node) {
    if (!drawing_) {
        LogWarn("render texture: a visit outside Begin/End is not drawn");
        return;
    }
    // Only this node is recorded, not its children.
    auto* label = dynamic_cast<const TextLabel*>(&node);
    visits_.push_back({label ? label->GetString() : node.GetName(), node.GetColor(), node.GetPosition(),
                       node.GetAnchorPoint(), label ? label->GetFontSize() : 0.0f});
}

void RenderTexture::End() { drawing_ = false; }

void RenderTexture::Clear() { visits_.clear(); }

}  // namespace engine

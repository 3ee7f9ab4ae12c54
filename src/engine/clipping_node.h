#pragma once
// ClippingNode: shows its children only inside (or, inverted, only outside) its stencil node's
// area. The stencil is replaceable; the alpha threshold says which stencil pixels count. The
// renderer approximates an image stencil by its rectangle; the regions are computed here.
#include <vector>

#include "engine/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    explicit ClippingNode(RefPtr<Node> stencil = nullptr) : stencil_(std::move(stencil)) {}

    void SetStencil(RefPtr<Node> stencil) { stencil_ = std::move(stencil); }
    Node* GetStencil() const { return stencil_.Get(); }
    void SetInverted(bool on) { inverted_ = on; }
    bool IsInverted() const { return inverted_; }
    void SetAlphaThreshold(float t) { alphaThreshold_ = t; }
    float GetAlphaThreshold() const { return alphaThreshold_; }

    // The stencil's rectangle in this node's space (its position, anchor and scale applied).
    Rect StencilRect() const;
    // The rectangles of `bounds` (this node's space) where children show: the stencil's
    // rectangle cut to the bounds, or, inverted, the up to four rectangles around it.
    std::vector<Rect> VisibleRegions(Rect bounds) const;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace engine

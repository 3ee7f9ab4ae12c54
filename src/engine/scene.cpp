/*
 * Sizes these nodes from the Director's logical size, read once during construction.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Scene::Scene() { SetContentSize(Director::Get().LogicalSize()); }

Layer::Layer() { SetContentSize(Director::Get().LogicalSize()); }

ColorLayer::ColorLayer(Color4 fill) : ColorLayer(fill, Director::Get().LogicalSize()) {}

ColorLayer::ColorLayer(Color4 fill, Size size) {
    // Replaces the logical size that Layer's constructor has already set, so the order matters.
    SetContentSize(size);
    SetColor({fill.r, fill.g, fill.b});
    SetOpacity(fill.a);
}

Color4 ColorLayer::GetFill() const {
    Color3 c = GetColor();
    return {c.r, c.g, c.b, GetOpacity()};
}

}  // namespace engine

#pragma once
// `ColorLabel`: a fixed box into which coloured pieces of text are drawn one after another,
// character by character, wrapping when the pen passes the box width minus the width of the
// character just drawn. The pen carries over between pieces. Owned by its caller; only its
// layer (a layer of the box's size holding the surface at its centre) goes on screen.
#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/value.h"

class ColorLabel {
public:
    static std::unique_ptr<ColorLabel> create(float width, float height, float fontSize);

    engine::Layer* GetLayer() const { return layer.Get(); }
    // The font name is accepted and not applied: characters use the default font at the box's
    // size. A number is drawn as its decimal text.
    void AddString(const engine::Value& text, std::string_view fontName = "Arial",
                   engine::Color3 color = {255, 255, 255});

    engine::Size mSize;
    engine::Vec2 mPoint;  // x from the left edge; y of the current line's top from the bottom
    engine::RefPtr<engine::RenderTexture> rt;
    float fontSize = 0;
    engine::RefPtr<engine::Layer> layer;

private:
    ColorLabel() = default;
};

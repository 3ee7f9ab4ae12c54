/*
 * Turns a node tree into pixels: Letterbox fits the design area into the output, Painter records
 * the tree into building_ through that mapping, and the list is executed unless it equals drawn_.
 * After a draw the two lists swap places, so drawn_ holds what the output last received.
 */
#include "engine/sdl/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/painter.h"

namespace engine::sdl {
namespace {

constexpr std::uint64_t kKeepTextFrames = 300;  // about five seconds at 60 frames a second

}  // namespace

// The negative y scale flips the axis. A 960x640 design in a 1920x1440 output has scale 2 and
// offsetY 80, so design y 0 lands at pixel 1360 and y 640 at pixel 80.
Affine Viewport::DesignToPixels() const {
    return Affine{scale, 0, 0, -scale, offsetX, offsetY + design.height * scale};
}

Vec2 Viewport::PixelsToDesign(float x, float y) const {
    return {(x - offsetX) / scale, design.height - (y - offsetY) / scale};
}

SDL_Rect Viewport::DesignRect() const {
    int x0 = static_cast<int>(std::lround(offsetX)), y0 = static_cast<int>(std::lround(offsetY));
    int x1 = static_cast<int>(std::lround(offsetX + design.width * scale));
    int y1 = static_cast<int>(std::lround(offsetY + design.height * scale));
    return {x0, y0, x1 - x0, y1 - y0};
}

Viewport Letterbox(int pixelWidth, int pixelHeight, Size design) {
    Viewport v;
    v.design = design;
    v.pixelWidth = std::max(pixelWidth, 1);
    v.pixelHeight = std::max(pixelHeight, 1);
    if (design.width <= 0 || design.height <= 0) return v;
    v.scale = std::min(static_cast<float>(v.pixelWidth) / design.width, static_cast<float>(v.pixelHeight) / design.height);
    v.offsetX = (static_cast<float>(v.pixelWidth) - design.width * v.scale) / 2;
    v.offsetY = (static_cast<float>(v.pixelHeight) - design.height * v.scale) / 2;
    return v;
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer), images_(renderer) {}

bool Renderer::Draw(Node* root, const Viewport& viewport, bool force) {
    ++frame_;
    building_.Clear();
    if (root) {
        Painter painter(building_, images_, texts_, frame_);
        if (!composition_.empty()) painter.SetComposition(&composition_);
        painter.Paint(*root, viewport.DesignToPixels(), viewport.DesignRect());
    }
    // Before the first draw drawn_ is empty, and an empty first frame would equal it, so without
    // the framesDrawn_ test the output would not be cleared to black.
    if (!force && framesDrawn_ > 0 && building_ == drawn_) {
        ++framesSkipped_;
        return false;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    building_.Execute(renderer_);
    std::swap(building_, drawn_);
    ++framesDrawn_;
    texts_.Sweep(frame_, kKeepTextFrames);
    return true;
}

}  // namespace engine::sdl

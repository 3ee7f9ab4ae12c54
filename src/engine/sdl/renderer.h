#pragma once
// Renderer: draws a node tree into an SDL renderer (a window's, or a software one on a surface
// in tests and tools). The design size is scaled into the output with letterboxing. Each frame is
// first built as a DrawList; when it equals the last one drawn the output already shows it and
// nothing is rasterised, so a frame that changes nothing costs the walk alone. Rendered texts and
// decoded images are cached (texts unused for a while are dropped).
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/text_cache.h"

namespace engine::sdl {

// Where the design area lands in an output of pixelWidth x pixelHeight.
struct Viewport {
    Size design{960, 640};
    int pixelWidth = 960, pixelHeight = 640;
    float scale = 1;
    float offsetX = 0, offsetY = 0;  // pixels of the left and top bars

    // Design space (origin bottom-left, y up) into output pixels (origin top-left, y down).
    Affine DesignToPixels() const;
    // An output pixel position (mouse coordinates) in design space.
    Vec2 PixelsToDesign(float x, float y) const;
    SDL_Rect DesignRect() const;
};
Viewport Letterbox(int pixelWidth, int pixelHeight, Size design);

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);

    // Builds the frame of `root` and draws it unless it equals the last frame drawn (or `force`).
    // True when the output was redrawn and needs presenting.
    bool Draw(Node* root, const Viewport& viewport, bool force = false);
    // The text an input method is composing; drawn in the edit box that is editing.
    void SetComposition(std::string text) { composition_ = std::move(text); }
    const std::string& Composition() const { return composition_; }

    SDL_Renderer* Output() const { return renderer_; }
    TextCache& Texts() { return texts_; }
    ImageCache& Images() { return images_; }
    const DrawList& LastFrame() const { return drawn_; }
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    std::uint64_t FramesSkipped() const { return framesSkipped_; }

private:
    SDL_Renderer* renderer_;
    TextCache texts_;
    ImageCache images_;
    DrawList building_, drawn_;
    std::string composition_;
    std::uint64_t frame_ = 0;
    std::uint64_t framesDrawn_ = 0, framesSkipped_ = 0;
};

}  // namespace engine::sdl

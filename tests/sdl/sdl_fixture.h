#pragma once
// Drawing tests: a software renderer on a surface (no display), a fresh engine per test, and
// helpers that read pixels back at design coordinates. A failing test leaves a picture of its
// frame in the test's temporary folder's parent (see SaveFrame).
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sdl/renderer.h"

namespace sdl_test {

// Every SDL test runs on SDL's offscreen video driver and the dummy audio driver.
void UseHeadlessDrivers();

// Input as SDL delivers it, queued for the window's next frame.
// A mouse motion, or a left button going down or up, at window pixels over `window`.
void PushMouse(SDL_Window* window, Uint32 type, int x, int y);
void PushKey(SDL_Keycode key);
// Typed text (SDL_TEXTINPUT) or an input method's composition (SDL_TEXTEDITING).
void PushText(const char* text, Uint32 type = SDL_TEXTINPUT);

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool IsBlack() const { return r + g + b < 24; }
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);
// The pixel of the surface at (x, y); black outside it.
Rgb PixelOf(SDL_Surface* surface, int x, int y);

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new output of that many pixels (the design size is letterboxed into it).
    void Resize(int width, int height);
    bool Draw(engine::Node& root, bool force = false);
    // The pixel under a design-space point.
    Rgb At(float x, float y) const;
    Rgb AtPixel(int x, int y) const;
    // How many pixels inside the design-space rectangle satisfy `pred`.
    int Count(engine::Rect design, const std::function<bool(const Rgb&)>& pred) const;
    // Writes the frame as a PNG; returns the path (tests attach it to failures).
    std::string SaveFrame(const std::string& name) const;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer_;
    engine::sdl::Viewport viewport_;
};

}  // namespace sdl_test

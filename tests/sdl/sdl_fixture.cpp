/*
 * Runs drawing tests without a display and reads the result straight from memory. SetUp puts
 * shared engine state back to a known start and calls Resize, which stacks an SDL surface, a
 * software renderer over it and the engine's renderer over that. Draw paints a node tree into the
 * surface. At and Count turn design coordinates into pixels through the viewport and read them
 * with PixelOf. The Push functions stand apart from the fixture and put made-up input into SDL's
 * event queue.
 */
#include "sdl/sdl_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sdl/frame_png.h"
#include "engine/sdl/placeholder_theme.h"
#include "engine/ui/toolkit_reset.h"
#include "support/source_root.h"

namespace sdl_test {

// Has to run before SDL starts its video and audio, since the drivers are chosen then. The final 1
// overrides a value already in the environment.
void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void PushMouse(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the fields filled must match the type. Whatever is not a motion is
    // filled in as a left button event.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = SDL_GetWindowID(window);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window);
    }
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushText(const char* text, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    } else {
        SDL_strlcpy(e.edit.text, text, sizeof e.edit.text);
    }
    SDL_PushEvent(&e);
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

void DrawTest::SetUp() {
    UseHeadlessDrivers();
    engine::sdl::SetMissingArtLabels(false);
    engine::Director::Get().Reset();
    engine::ResetToolkit();
    engine::FileUtils::Shared().Reset({test_support::SourceRoot(), {}});
    Resize(960, 640);
}

void DrawTest::TearDown() {
    // Comes before the teardown below, because the picture is read from the renderer that is about
    // to go.
    if (HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string path = SaveFrame(std::string(info->test_suite_name()) + "." + info->name());
        std::cerr << "frame of the failing test: " << path << "\n";
    }
    // Top of the stack first: the engine renderer uses sdl_, and sdl_ draws into surface_.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    engine::sdl::SetMissingArtLabels(false);
    engine::Director::Get().Reset();
    engine::ResetToolkit();
}

void DrawTest::Resize(int width, int height) {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<engine::sdl::Renderer>(sdl_);
    viewport_ = engine::sdl::Letterbox(width, height, {960, 640});
}

bool DrawTest::Draw(engine::Node& root, bool force) { return renderer_->Draw(&root, viewport_, force); }

Rgb PixelOf(SDL_Surface* surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {};
    // The pitch is in bytes and may exceed the width times four, so the row is found through a
    // byte pointer before the 32-bit read.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b;
    SDL_GetRGB(p, surface->format, &r, &g, &b);
    return {r, g, b};
}

Rgb DrawTest::AtPixel(int x, int y) const { return PixelOf(surface_, x, y); }

Rgb DrawTest::At(float x, float y) const {
    engine::Vec2 p = viewport_.DesignToPixels().Apply({x, y});
    // Floor, not a plain cast: -0.5 becomes -1, which reads as black outside the surface, where a
    // cast would give edge pixel 0.
    return AtPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

int DrawTest::Count(engine::Rect design, const std::function<bool(const Rgb&)>& pred) const {
    engine::Vec2 a = viewport_.DesignToPixels().Apply(design.origin);
    engine::Vec2 b = viewport_.DesignToPixels().Apply(
        {design.origin.x + design.size.width, design.origin.y + design.size.height});
    int n = 0;
    // The corners are sorted because design y and pixel y run in opposite directions. The far
    // edges are excluded, so an 80 x 80 rectangle at scale 1 visits exactly 6400 pixels.
    for (int y = static_cast<int>(std::lround(std::min(a.y, b.y))); y < static_cast<int>(std::lround(std::max(a.y, b.y))); ++y) {
        for (int x = static_cast<int>(std::lround(std::min(a.x, b.x))); x < static_cast<int>(std::lround(std::max(a.x, b.x))); ++x) {
            if (pred(AtPixel(x, y))) ++n;
        }
    }
    return n;
}

std::string DrawTest::SaveFrame(const std::string& name) const {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("frame-" + name + ".png");
    engine::sdl::SaveFramePng(sdl_, path.string());
    return path.string();
}

}  // namespace sdl_test

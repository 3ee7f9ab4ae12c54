/*
 * Reads an SDL renderer's output back and writes it as a PNG. DrawToPng draws a node tree into a
 * memory surface through a software renderer, then uses SaveFramePng, which gets its pixels from
 * ReadFrame. Each function frees the surface it no longer needs, on failure too.
 */
#include "engine/sdl/frame_png.h"

#include <SDL_image.h>

#include "engine/log.h"
#include "engine/sdl/renderer.h"

namespace engine::sdl {

SDL_Surface* ReadFrame(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    // The surface and the read below must name the same format, as the pixels are copied in
    // unconverted.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SaveFramePng(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* s = ReadFrame(renderer);
    if (!s) {
        LogError("frame picture: cannot read the frame: {}", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) LogError("frame picture: cannot write '{}': {}", path, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool DrawToPng(Node& root, Size design, float scale, const std::string& path) {
    // Fractions are cut off: a width of 333 at scale 0.5 gives 166 pixels.
    const int w = static_cast<int>(design.width * scale), h = static_cast<int>(design.height * scale);
    SDL_Surface* surface = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool ok = false;
    if (sdl) {
        {
            // The inner scope ends this Renderer before the SDL renderer it draws with is
            // destroyed.
            Renderer renderer(sdl);
            renderer.Draw(&root, Letterbox(w, h, design));
            ok = SaveFramePng(sdl, path);
        }
        SDL_DestroyRenderer(sdl);
    } else {
        LogError("frame picture: no software renderer for {} x {}: {}", w, h, SDL_GetError());
    }
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine::sdl

#pragma once
// The frame an SDL renderer shows, read back: for tests that check pixels or attach a picture of
// a failing screen, and for the layout tool.
#include <SDL.h>

#include <string>

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine::sdl {

// The output's pixels as an ARGB8888 surface (the caller frees it), or null.
SDL_Surface* ReadFrame(SDL_Renderer* renderer);
// Writes the output's pixels to a PNG file; false (logged) on failure.
bool SaveFramePng(SDL_Renderer* renderer, const std::string& path);
// Draws `root` offscreen (software renderer, the design size times `scale`) and writes the PNG;
// no display is needed. False (logged) on failure.
bool DrawToPng(Node& root, Size design, float scale, const std::string& path);

}  // namespace engine::sdl

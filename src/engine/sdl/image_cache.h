#pragma once
// Image files decoded with SDL2_image into textures, once per file (and once more for the grey
// copy a grey sprite draws). Sprites, frames and widget image sources all resolve to an Image:
// a texture with the part of it to draw, or a placeholder naming what is missing.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/image_source.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine::sdl {

struct Image {
    SDL_Texture* texture = nullptr;  // null: draw a placeholder
    Rect source;                     // pixels of the texture, origin top-left
    std::string name;                // what a placeholder is drawn by (and labelled with, when asked)
    bool Missing() const { return texture == nullptr; }
};

class ImageCache {
public:
    explicit ImageCache(SDL_Renderer* renderer);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    Image FromTexture(const Texture* texture, Rect source, bool gray);
    Image FromFrame(const SpriteFrame& frame, bool gray);
    // A widget's image: a frame of a loaded sheet or a file of the resource folders.
    Image FromSource(const ImageSource& source, bool gray = false);
    // The decoded file, or null (logged once) when it cannot be read.
    SDL_Texture* Load(const std::string& path, bool gray);
    std::size_t LoadedCount() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;  // by path (grey ones marked)
    std::map<std::string, std::string, std::less<>> files_;      // file names to their paths ("" missing)
};

}  // namespace engine::sdl

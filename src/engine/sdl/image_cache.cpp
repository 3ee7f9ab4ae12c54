/*
 * Resolves textures, sprite frames and widget image sources to an Image with a texture and source
 * rectangle, or to a named placeholder. The paths meet in Load, which decodes a file on first use
 * and keeps the result under its path, failures included. The cache owns the textures and an Image
 * only borrows one, so images must not be drawn after the cache is gone, and the cache must go
 * before its SDL renderer.
 */
#include "engine/sdl/image_cache.h"

#include <SDL_image.h>

#include "engine/log.h"
#include "engine/missing_picture.h"
#include "engine/resource_lookup.h"
#include "engine/ui/ui_hooks.h"

namespace engine::sdl {
namespace {

// Replaces every pixel by its luminance, keeping alpha (the grey drawing of grey sprites).
void MakeGray(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a row may be padded. The 32-bit pointer
        // relies on Load having converted the surface to ARGB8888.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // The weights add up to 1000, so white stays 255, while pure red becomes 76.
            auto l = static_cast<Uint8>((r * 299 + g * 587 + b * 114) / 1000);
            row[x] = SDL_MapRGBA(s->format, l, l, l, a);
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

ImageCache::~ImageCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* ImageCache::Load(const std::string& path, bool gray) {
    // The suffix keeps the grey copy and the coloured one apart in the same map.
    const std::string key = gray ? path + "#gray" : path;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (s) {
            if (gray) MakeGray(s);
            texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        LogWarn("image '{}' cannot be decoded ({}); drawn as a placeholder", path, IMG_GetError());
    }
    // A null is stored as well, so a broken file is neither decoded nor logged again.
    textures_.emplace(key, texture);
    return texture;
}

Image ImageCache::FromTexture(const Texture* texture, Rect source, bool gray) {
    if (!texture) return {};
    Image image{nullptr, source, texture->GetName()};
    // A placeholder or a texture without a path skips Load; the image keeps a null texture and the
    // texture's name.
    if (!texture->IsPlaceholder() && !texture->GetPath().empty()) image.texture = Load(texture->GetPath(), gray);
    return image;
}

Image ImageCache::FromFrame(const SpriteFrame& frame, bool gray) {
    // a placeholder's texture carries the name it is drawn by
    if (frame.IsPlaceholder()) return {nullptr, frame.GetRect(), frame.GetTexture() ? frame.GetTexture()->GetName() : frame.GetName()};
    Image image = FromTexture(frame.GetTexture().Get(), frame.GetRect(), gray);
    // When the sheet cannot be loaded, the placeholder goes by the frame's name, which tells more
    // than the sheet's.
    if (image.Missing()) image.name = frame.GetName();
    return image;
}

Image ImageCache::FromSource(const ImageSource& source, bool gray) {
    if (source.name.empty()) return {};
    if (source.kind == ImageKind::Frame) {
        if (auto frame = SpriteFrameCache::Get().GetSpriteFrame(source.name)) return FromFrame(*frame, gray);
        return {nullptr, {{0, 0}, MissingPictureSize(ArtName(source))}, ArtName(source)};
    }
    auto it = files_.find(source.name);
    // Failed lookups are remembered too, so a file that appears later is not noticed by this
    // cache.
    if (it == files_.end()) it = files_.emplace(source.name, FindResourceFile(source.name).value_or("")).first;
    // without its picture, the size the node tree gave it (the headless size of that file)
    Image image{nullptr, {{0, 0}, ImageSizeOf(source)}, source.name};
    if (!it->second.empty()) image.texture = Load(it->second, gray);
    if (image.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(image.texture, nullptr, nullptr, &w, &h);
        // Once the file is decoded, its real size replaces the one assumed above.
        image.source = {{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
    }
    return image;
}

}  // namespace engine::sdl

/*
 * Renders a string in a given style to a texture once and hands the same texture back while it
 * stays in use. Get builds a key from style and text; on a miss FaceFor picks the font, Render
 * makes a surface and SDL turns that into a texture. The default font is looked up on first need
 * and stands in for named fonts that cannot be used. Get stamps entries with the caller's frame
 * number, and Sweep frees textures by that stamp, so both must be given the same frame count.
 */
#include "engine/sdl/text_cache.h"

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/resource_lookup.h"

namespace engine::sdl {
namespace {

constexpr std::string_view kDefaultFamily = "Noto Sans Mono CJK SC";

// The face of a font collection whose family is `family`; 0 when none is.
long FaceIndexOf(const std::string& path, std::string_view family) {
    // The first index that does not open ends the search, as it lies past the last face. Without a
    // match the result is face 0, so a font of another family is still used.
    for (long i = 0; i < 32; ++i) {
        TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 12, i);
        if (!f) break;
        const char* name = TTF_FontFaceFamilyName(f);
        const bool match = name && family == name;
        TTF_CloseFont(f);
        if (match) return i;
    }
    return 0;
}

void AppendColor(std::string& key, SDL_Color c) {
    for (auto v : {c.r, c.g, c.b, c.a}) key.push_back(static_cast<char>(v));
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfStarted_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfStarted_) LogError("text: SDL_ttf does not start: {}", TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, image] : images_) SDL_DestroyTexture(image.texture);
    for (auto& [path, face] : faces_) {
        if (face->plain) TTF_CloseFont(face->plain);
        if (face->outlined) TTF_CloseFont(face->outlined);
    }
}

std::string TextCache::DefaultFontPath() {
    // The variable's value is returned without a look at the disk, so a wrong path there is not
    // replaced by the paths below and HasFont ends up without a font.
    if (const char* env = std::getenv("CARD_FONT"); env && *env) return env;
    for (const char* path : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                             "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
                             "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

TextCache::Face* TextCache::OpenFace(const std::string& path, long index) {
    const std::string key = fmt::format("{}#{}", path, index);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    face->plain = TTF_OpenFontIndex(path.c_str(), 20, index);
    // The outline is a setting of the open font, so the outlined text gets a handle of its own and
    // the plain one never has to be set back.
    face->outlined = face->plain ? TTF_OpenFontIndex(path.c_str(), 20, index) : nullptr;
    if (!face->plain || !face->outlined) {
        LogWarn("text: cannot open font '{}': {}", path, TTF_GetError());
        if (face->plain) TTF_CloseFont(face->plain);
        faces_.emplace(key, nullptr);
        return nullptr;
    }
    return faces_.emplace(key, std::move(face)).first->second.get();
}

bool TextCache::HasFont() {
    if (!triedDefault_) {
        // Set before the attempt, so a failed search is neither repeated nor logged again on later
        // calls.
        triedDefault_ = true;
        const std::string path = DefaultFontPath();
        if (ttfStarted_ && !path.empty()) default_ = OpenFace(path, FaceIndexOf(path, kDefaultFamily));
        if (!default_) LogError("text: no font found (install fonts-noto-cjk or set CARD_FONT); texts are not drawn");
    }
    return default_ != nullptr;
}

TextCache::Face* TextCache::FaceFor(const std::string& font) {
    if (!HasFont()) return nullptr;
    if (font.empty()) return default_;
    auto it = byFontName_.find(font);
    if (it != byFontName_.end()) return it->second;
    Face* face = default_;
    const bool scalable = font.ends_with(".ttf") || font.ends_with(".otf") || font.ends_with(".ttc");
    if (auto path = scalable ? FindResourceFile(font) : std::nullopt) {
        if (Face* found = OpenFace(*path, 0)) face = found;
    }
    // The outcome is kept by name even when it is the default face, so the resource folders are
    // searched once per name and a file added later goes unnoticed.
    byFontName_.emplace(font, face);
    return face;
}

SDL_Surface* TextCache::Render(Face& face, std::string_view text, const TextStyle& style, int& ascent) {
    const std::string copy(text);
    TTF_SetFontSize(face.plain, style.pixelSize);
    ascent = TTF_FontAscent(face.plain);
    SDL_Surface* fg = TTF_RenderUTF8_Blended(face.plain, copy.c_str(), style.color);
    if (!fg || style.outlinePixels <= 0) return fg;
    TTF_SetFontSize(face.outlined, style.pixelSize);
    TTF_SetFontOutline(face.outlined, style.outlinePixels);
    SDL_Surface* bg = TTF_RenderUTF8_Blended(face.outlined, copy.c_str(), style.outline);
    if (!bg) return fg;
    // The outline widens the text by its thickness on every side, so the plain text goes in that
    // far from the top left: with an outline of 2 it is placed at (2, 2) of the larger surface.
    SDL_Rect at{style.outlinePixels, style.outlinePixels, fg->w, fg->h};
    SDL_SetSurfaceBlendMode(fg, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fg, nullptr, bg, &at);
    SDL_FreeSurface(fg);
    return bg;
}

const TextImage* TextCache::Get(std::string_view text, const TextStyle& style, std::uint64_t frame) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    // The key runs font, separator, sizes, two colours of four raw bytes, then the text. The
    // colours have a fixed length and the text comes last, so the text needs no separator of its
    // own.
    key_.assign(style.font).push_back('\x1f');
    key_ += fmt::format("{}|{}|", style.pixelSize, style.outlinePixels);
    AppendColor(key_, style.color);
    AppendColor(key_, style.outline);
    key_.append(text);
    if (auto it = images_.find(key_); it != images_.end()) {
        it->second.lastUse = frame;
        return &it->second;
    }
    Face* face = FaceFor(style.font);
    if (!face) return nullptr;
    int ascent = 0;
    SDL_Surface* surface = Render(*face, text, style, ascent);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    TextImage image{texture, surface->w, surface->h, style.outlinePixels, ascent, frame};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++rendered_;
    // The map does not move its elements when it grows, so the pointer stays good until Sweep
    // drops the entry. Failures above are not stored and are tried again on the next call.
    return &images_.emplace(key_, image).first->second;
}

void TextCache::Sweep(std::uint64_t frame, std::uint64_t keepFrames) {
    std::erase_if(images_, [&](auto& kv) {
        // With keepFrames 300, a text last used in frame 100 survives through frame 400 and goes
        // in frame 401. Adding instead of subtracting keeps the unsigned numbers from wrapping in
        // the first frames.
        if (kv.second.lastUse + keepFrames >= frame) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

}  // namespace engine::sdl

#pragma once
// Texts rendered with SDL2_ttf into textures, cached by text and style and rebuilt only when one
// of them changes. The default face is Noto Sans Mono CJK SC: its Latin characters are half as
// wide as its Chinese and Korean ones, which is the rule the headless text measure uses, so a
// label drawn here fills the box the node tree computed for it. A font file the game names is
// used when the resource folders hold it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::sdl {

struct TextStyle {
    std::string font;     // the game's font name; empty or unknown: the default face
    int pixelSize = 20;   // font size in window pixels
    SDL_Color color{255, 255, 255, 255};
    int outlinePixels = 0;
    SDL_Color outline{0, 0, 0, 255};
};

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels, outline included
    int outlinePixels = 0;
    int ascent = 0;             // pixels from the top to the baseline, outline excluded
    std::uint64_t lastUse = 0;
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font could be opened (texts are then not drawn; logged once).
    bool HasFont();
    // The rendered text, or nothing for an empty text or without a font.
    const TextImage* Get(std::string_view text, const TextStyle& style, std::uint64_t frame);
    // Drops the texts not used in the last `keepFrames` frames.
    void Sweep(std::uint64_t frame, std::uint64_t keepFrames);
    // How many texts were rendered since the start (each cache miss is one).
    std::size_t RenderedCount() const { return rendered_; }
    std::size_t Size() const { return images_.size(); }

    // Where the default face is: $CARD_FONT, else the Noto CJK collection of Debian's package.
    static std::string DefaultFontPath();

private:
    struct Face {
        TTF_Font* plain = nullptr;
        TTF_Font* outlined = nullptr;
    };
    Face* FaceFor(const std::string& font);
    Face* OpenFace(const std::string& path, long index);
    SDL_Surface* Render(Face& face, std::string_view text, const TextStyle& style, int& ascent);

    SDL_Renderer* renderer_;
    std::map<std::string, std::unique_ptr<Face>, std::less<>> faces_;  // by path and face index
    std::map<std::string, Face*, std::less<>> byFontName_;
    Face* default_ = nullptr;
    bool triedDefault_ = false;
    bool ttfStarted_ = false;
    std::unordered_map<std::string, TextImage> images_;
    std::size_t rendered_ = 0;
    std::string key_;  // reused to build lookup keys without allocating every frame
};

}  // namespace engine::sdl

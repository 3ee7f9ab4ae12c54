#pragma once
// Painter: turns one frame of a node tree into a DrawList. It walks the tree in draw order
// (engine/node_walk.h: a node's own layers among its children; hidden subtrees skipped) carrying
// each node's world transform down with Node::WorldTransformUnder, the same transform the
// hit-test reads, and adds each node's own content by its kind. Opacity and colour apply to a
// node's own content only, as in the node tree. Missing art is drawn in the placeholder theme
// (placeholder_theme.h) by what it is for.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/image_cache.h"
#include "engine/sdl/placeholder_theme.h"
#include "engine/sdl/text_cache.h"
#include "engine/text_metrics.h"

namespace engine {
class Widget;
struct Outline;
}

namespace engine::sdl {

class Painter {
public:
    Painter(DrawList& list, ImageCache& images, TextCache& texts, std::uint64_t frame)
        : list_(list), images_(images), texts_(texts), frame_(frame) {}

    // The text being composed by an input method, shown in the edit box that is editing.
    void SetComposition(const std::string* text) { composition_ = text; }
    // Paints `root` and its subtree; `toPixels` maps world (design) space into window pixels.
    void Paint(Node& root, const Affine& toPixels, const SDL_Rect& clip);

    // --- primitives, in the node space that `m` maps into pixels ------------------------------
    void Fill(const Affine& m, Rect box, Color3 color, std::uint8_t alpha);
    // The box shaded from `top` to `bottom`.
    void Shade(const Affine& m, Rect box, Color3 top, Color3 bottom, std::uint8_t alpha);
    // `part` is in texture pixels (origin top-left); mirrored when flipped.
    void ImageQuad(const Affine& m, Rect box, SDL_Texture* texture, Rect part, SDL_Color color,
                   bool flipX = false, bool flipY = false);
    // Untextured triangles given in node space, with a colour per point.
    void Mesh(const Affine& m, const std::vector<Vec2>& points, const std::vector<SDL_Color>& colors,
              const std::vector<int>& indices);
    // The image of `node` stretched over `box`, or its placeholder for what `holder` is.
    void DrawImage(const Node& node, const Affine& m, Rect box, const Image& image, ArtHolder holder, Color3 tint,
                   std::uint8_t opacity, bool flipX = false, bool flipY = false, ButtonLook look = ButtonLook::Normal);
    void DrawNineSliced(const Node& node, const Affine& m, Size size, const Image& image, Rect insets,
                        ArtHolder holder, Color3 tint, std::uint8_t opacity);
    // A missing picture of `node` in the placeholder theme, in `box` as the node tree holds it;
    // a background that nothing sized covers the screen.
    void Missing(const Node& node, const Affine& m, Rect box, const MissingArt& art, Color3 tint,
                 std::uint8_t opacity);
    // A box in the colour of `name`, labelled with it: animations without art, when the
    // missing-art labels are on.
    void Placeholder(const Affine& m, Rect box, const std::string& name, Color3 tint, std::uint8_t opacity);
    // Laid-out lines placed from `origin` in node space.
    void Text(const Affine& m, const TextLayout& layout, Vec2 origin, const std::string& font, float fontSize,
              Color3 color, std::uint8_t opacity, const Outline* outline = nullptr);
    // One line of text in `box` (centred, or from its left), shrunk to fit its width.
    void CaptionIn(const Affine& m, Rect box, const std::string& text, float fontSize, Color3 color,
                   std::uint8_t opacity, bool centred = true);

    // Words placed by the engine (engine/placeholder_words.h) in node space.
    void Words(const Affine& m, const PlacedWords& words, Color3 color, std::uint8_t opacity);
    // How many design points one unit of node space spans under `m`.
    float DesignPoints(const Affine& m) const;

    ImageCache& Images() { return images_; }
    const std::string* Composition() const { return composition_; }

private:
    void Visit(Node& node, const Affine& parentWorld, const Affine& toPixels);
    std::vector<SDL_Rect> ClipsFor(Node& node, const Affine& m) const;
    // One layer of the node's own content (OwnLayersOf in engine/node_walk.h).
    void PaintOwn(Node& node, const Affine& m, int layer);
    bool PaintWidget(Widget& widget, const Affine& m, int layer);

    DrawList& list_;
    ImageCache& images_;
    TextCache& texts_;
    std::uint64_t frame_;
    const std::string* composition_ = nullptr;
    SDL_Rect screen_{0, 0, 0, 0};
    Affine toPixels_;
};

// The box of `node` in its own space: its content size, or `natural` placed by its anchor when it
// has none (widgets that were never given a size still show their image).
Rect NodeBox(const Node& node, Size natural);
// Pixel bounds of `box` under `m`, cut to `within` (empty when outside).
SDL_Rect PixelBounds(const Affine& m, Rect box, const SDL_Rect& within);
// a * b / 255, rounded: opacities that combine.
std::uint8_t Mul255(std::uint8_t a, std::uint8_t b);
// The placeholder colour of a name: stable, and different for different names.
Color3 PlaceholderColor(std::string_view name);

}  // namespace engine::sdl

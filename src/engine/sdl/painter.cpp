/*
 * Walks a node tree and turns it into quads and meshes in a DrawList. Paint starts the walk; Visit
 * builds each node's transform, gets its clips from ClipsFor and has PaintOwn draw the node's
 * content between its children. The drawing helpers take boxes in node space, where y runs up, map
 * the corners to window pixels and end in AddQuad or AddMesh. Pictures without a texture turn off
 * to Missing. The list's current clip is shared by the whole walk, so Visit has to put it back
 * before it returns.
 */
#include "engine/sdl/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/clipping_node.h"
#include "engine/label_node.h"
#include "engine/nine_slice.h"
#include "engine/node_walk.h"
#include "engine/texture.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/widget.h"

namespace engine::sdl {
namespace {

constexpr float kPlaceholderFont = 10;

SDL_FPoint At(const Affine& m, float x, float y) {
    Vec2 p = m.Apply({x, y});
    return {p.x, p.y};
}

// How many window pixels one unit of node space spans (the mean of both axes).
float PixelScale(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Multiplies two colour bytes with 255 as one, rounded to the nearest, so a white tint changes
// nothing.
Uint8 Mul(Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); }

// Cuts after the last slash of either kind: "ui/icons/a.png" gives "a.png", and a name without one
// stays whole.
std::string BaseName(const std::string& name) {
    auto slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

// A node with a size has its box start at its origin. Otherwise the natural size is laid so that
// the anchor falls on the origin: 80 x 80 with anchor 0.5, 0.5 runs from -40 to 40 both ways.
Rect NodeBox(const Node& node, Size natural) {
    Size s = node.GetContentSize();
    if (s.width > 0 && s.height > 0) return {{0, 0}, s};
    Vec2 a = node.GetAnchorPoint();
    return {{-a.x * natural.width, -a.y * natural.height}, natural};
}

// Gives the upright pixel rectangle around a transformed box, cut to `within`. ClipsFor and
// Missing also call it with an inverted transform, to bring a window rectangle into node space.
SDL_Rect PixelBounds(const Affine& m, Rect box, const SDL_Rect& within) {
    const auto [x0, y0, x1, y1] = SpanUnder(m, box);
    SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    // The edges are rounded and the width is their difference, so boxes that share an edge meet
    // without a gap. From 10.4 to 20.6 gives x 10 and width 11, where rounding the width alone
    // would give 10.
    r.w = static_cast<int>(std::lround(x1)) - r.x;
    r.h = static_cast<int>(std::lround(y1)) - r.y;
    SDL_Rect out{0, 0, 0, 0};
    // Without an overlap the result is empty, and DrawList adds nothing under an empty clip.
    if (!SDL_IntersectRect(&r, &within, &out)) return {0, 0, 0, 0};
    return out;
}

Color3 PlaceholderColor(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // Keeps each channel between 90 and 229, neither very dark nor very bright, so that dark
    // captions stay readable. The same name gives the same colour every time.
    auto channel = [](std::uint32_t v) { return static_cast<std::uint8_t>(90 + v % 140); };
    return {channel(h), channel(h >> 8), channel(h >> 16)};
}

void Painter::Paint(Node& root, const Affine& toPixels, const SDL_Rect& clip) {
    // The screen and the base transform are kept because Missing and DesignPoints need them later
    // in the walk.
    screen_ = clip;
    toPixels_ = toPixels;
    list_.SetClip(clip);
    // a subtree drawn alone still sits where its parents put it
    Visit(root, root.GetParent() ? root.GetParent()->WorldTransform() : Affine{}, toPixels);
    list_.SetClip(clip);
}

void Painter::Visit(Node& node, const Affine& parentWorld, const Affine& toPixels) {
    // Returning here leaves out the children as well.
    if (!node.IsVisible()) return;
    Affine world = node.WorldTransformUnder(parentWorld);
    if (float orbit = node.GetOrbitAngle(); orbit != 0) {
        // seen from an angle about the vertical axis: narrower about the anchor
        float k = std::fabs(std::cos(orbit * 3.14159265f / 180.0f));
        float ax = node.GetAnchorPointInPoints().x;
        // Scales x by k and shifts it so that the anchor stays put. At 60 degrees k is 0.5; with
        // the anchor at 40, x 40 stays 40 and x 0 moves to 20.
        world = world * Affine{k, 0, 0, 1, ax - k * ax, 0};
    }
    const Affine m = toPixels * world;
    const SDL_Rect saved = list_.Clip();
    std::vector<SDL_Rect> clips = ClipsFor(node, m);
    // The children are drawn once for each region, cut to it each time, since a clip can only be
    // one rectangle.
    for (std::size_t r = 0; r < clips.size(); ++r) {
        // children take the node's clip; its own content keeps the outer one
        list_.SetClip(clips[r]);
        ForEachDrawStep(
            node,
            [&](int layer) {
                // The node's own content belongs to the first pass only; repeating it for further
                // regions would make translucent content denser.
                if (r != 0) return;
                list_.SetClip(saved);
                PaintOwn(node, m, layer);
                // The children that follow need the region's clip again.
                list_.SetClip(clips[r]);
            },
            [&](Node& child) { Visit(child, world, toPixels); });
    }
    // The siblings drawn next rely on finding the clip as it was before this node.
    list_.SetClip(saved);
}

// Returns the clips for a node's children: several for a clipping node, one for other nodes. The
// results for clipping nodes and widgets are cut to the current clip, so nesting can only narrow
// it.
std::vector<SDL_Rect> Painter::ClipsFor(Node& node, const Affine& m) const {
    const SDL_Rect outer = list_.Clip();
    if (auto* clipping = dynamic_cast<ClippingNode*>(&node)) {
        // the outer clip seen from the node, so that inverted regions reach the window's edges
        Affine back = m.Inverse();
        Rect bounds{{static_cast<float>(outer.x), static_cast<float>(outer.y)},
                    {static_cast<float>(outer.w), static_cast<float>(outer.h)}};
        // The large rectangle is just a generous limit. Under a rotation the bounds reach past the
        // window, and the cut to `outer` below removes the excess.
        SDL_Rect local = PixelBounds(back, bounds, SDL_Rect{-1 << 20, -1 << 20, 1 << 21, 1 << 21});
        Rect nodeBounds{{static_cast<float>(local.x), static_cast<float>(local.y)},
                        {static_cast<float>(local.w), static_cast<float>(local.h)}};
        std::vector<SDL_Rect> out;
        for (const Rect& region : clipping->VisibleRegions(nodeBounds)) out.push_back(PixelBounds(m, region, outer));
        // The list must hold at least one entry, because Visit paints the node's own content
        // inside its loop over the clips.
        if (out.empty()) out.push_back({0, 0, 0, 0});  // nothing of the children shows
        return out;
    }
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && widget->ClipsChildren()) {
        return {PixelBounds(m, {{0, 0}, node.GetContentSize()}, outer)};
    }
    return {outer};
}

// Fills a box with one colour by way of an untextured quad.
void Painter::Fill(const Affine& m, Rect box, Color3 color, std::uint8_t alpha) {
    const float x0 = box.origin.x, y0 = box.origin.y;
    const float x1 = x0 + box.size.width, y1 = y0 + box.size.height;
    // y1 comes first because it is the upper edge in node space; this gives AddQuad its corners
    // from the top left.
    const SDL_FPoint corners[4] = {At(m, x0, y1), At(m, x1, y1), At(m, x1, y0), At(m, x0, y0)};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list_.AddQuad(nullptr, corners, uv, SDL_Color{color.r, color.g, color.b, alpha});
}

// Fills a box with a vertical gradient. It goes through Mesh because AddQuad takes one colour for
// the whole quad, while here the upper and lower corners differ.
void Painter::Shade(const Affine& m, Rect box, Color3 top, Color3 bottom, std::uint8_t alpha) {
    const float x0 = box.origin.x, y0 = box.origin.y;
    const float x1 = x0 + box.size.width, y1 = y0 + box.size.height;
    const SDL_Color t{top.r, top.g, top.b, alpha}, b{bottom.r, bottom.g, bottom.b, alpha};
    Mesh(m, {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}, {t, t, b, b}, {0, 1, 2, 0, 2, 3});
}

// Draws the part of a texture given in its pixels into a box in node space. A null texture, or one
// SDL cannot describe, draws nothing.
void Painter::ImageQuad(const Affine& m, Rect box, SDL_Texture* texture, Rect part, SDL_Color color, bool flipX,
                        bool flipY) {
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    // Texture coordinates are shares of the full size: a part 64 wide at x 32 of a 128 pixel
    // texture runs from 0.25 to 0.75.
    float u0 = part.origin.x / static_cast<float>(tw), u1 = (part.origin.x + part.size.width) / static_cast<float>(tw);
    float v0 = part.origin.y / static_cast<float>(th), v1 = (part.origin.y + part.size.height) / static_cast<float>(th);
    // Swapping the coordinates mirrors the picture while the box stays where it is.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const float x0 = box.origin.x, y0 = box.origin.y;
    const float x1 = x0 + box.size.width, y1 = y0 + box.size.height;
    const SDL_FPoint corners[4] = {At(m, x0, y1), At(m, x1, y1), At(m, x1, y0), At(m, x0, y0)};
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list_.AddQuad(texture, corners, uv, color);
}

// Maps the points to the window and adds them as coloured triangles. There must be one colour for
// each point; otherwise nothing is drawn. The indices count within `points`, and AddMesh shifts
// them to fit its batch.
void Painter::Mesh(const Affine& m, const std::vector<Vec2>& points, const std::vector<SDL_Color>& colors,
                   const std::vector<int>& indices) {
    if (points.size() != colors.size()) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) vertices.push_back({At(m, points[i].x, points[i].y), colors[i], {0, 0}});
    list_.AddMesh(vertices, indices);
}

void Painter::DrawImage(const Node& node, const Affine& m, Rect box, const Image& image, ArtHolder holder, Color3 tint,
                        std::uint8_t opacity, bool flipX, bool flipY, ButtonLook look) {
    if (image.name.empty() && image.Missing()) return;  // no image at all
    // A name without a texture means that a picture was wanted but could not be had, so something
    // is drawn in its place.
    if (image.Missing()) return Missing(node, m, box, {image.name, holder, look}, tint, opacity);
    ImageQuad(m, box, image.texture, image.source, SDL_Color{tint.r, tint.g, tint.b, opacity}, flipX, flipY);
}

void Painter::DrawNineSliced(const Node& node, const Affine& m, Size size, const Image& image, Rect insets,
                             ArtHolder holder, Color3 tint, std::uint8_t opacity) {
    // Borders mean nothing without a picture, so the whole size is drawn as one missing image.
    if (image.Missing()) return DrawImage(node, m, {{0, 0}, size}, image, holder, tint, opacity);
    // The slices are computed from the picture's source rectangle, so frames inside a larger sheet
    // work too.
    for (const auto& slice : NineSliceSprite::ComputeSlices(image.source, insets, size)) {
        if (slice.dest.size.width <= 0 || slice.dest.size.height <= 0) continue;
        ImageQuad(m, slice.dest, image.texture, slice.source, SDL_Color{tint.r, tint.g, tint.b, opacity});
    }
}

void Painter::Words(const Affine& m, const PlacedWords& words, Color3 color, std::uint8_t opacity) {
    // The limit is in window pixels: size 12 at a scale of 0.4 comes to 4.8 and is dropped.
    if (words.text.empty() || words.fontSize * PixelScale(m) < 5) return;  // too small to read
    TextLayout layout = LayoutText(words.text, TextBox{words.fontSize, 0, 0, 0, 0});
    Text(m, layout, words.rect.origin, "", words.fontSize, color, opacity);
}

// Gives the node's scale relative to the design, with the window's own scale divided out: 3 pixels
// per unit in a window showing 2 per design unit gives 1.5. The lower bound avoids a division by
// zero.
float Painter::DesignPoints(const Affine& m) const { return PixelScale(m) / std::max(PixelScale(toPixels_), 1e-3f); }

void Painter::Missing(const Node& node, const Affine& m, Rect box, const MissingArt& given, Color3 tint,
                      std::uint8_t opacity) {
    // Works on a copy, since the words and the label flag may be filled in below. Words the caller
    // gave win over the node's own.
    MissingArt art = given;
    if (art.words.empty()) {
        art.words = node.GetArtWords();
        art.wordsAlongTop = node.ArtWordsAlongTop();
    }
    // words along the top edge keep clear of what the design stands on the middle
    if ((!art.words.empty() || !PictureWords(art.name).empty()) && !art.wordsAlongTop) art.labelled = LabelStandsOn(node, box);
    // The box is the one the node tree holds (the size given, or the missing picture's own size
    // by what it is for), so the window draws where tests and taps look. Only a background that
    // nothing sized covers the screen: it stands behind everything and takes no part in layout.
    const ArtUse use = box.size == Texture::kPlaceholderSize ? ClassifyArt(art.name, art.holder) : ArtUse::Nothing;
    if (use == ArtUse::Background || use == ArtUse::BattleGround) {
        // the screen seen from the node
        Rect screen{{static_cast<float>(screen_.x), static_cast<float>(screen_.y)},
                    {static_cast<float>(screen_.w), static_cast<float>(screen_.h)}};
        // Starts from the whole screen and not the current clip, so the background keeps its full
        // extent and a clip only hides parts of it.
        SDL_Rect local = PixelBounds(m.Inverse(), screen, SDL_Rect{-1 << 20, -1 << 20, 1 << 21, 1 << 21});
        box = {{static_cast<float>(local.x), static_cast<float>(local.y)},
               {static_cast<float>(local.w), static_cast<float>(local.h)}};
    }
    DrawMissingArt(*this, m, box, art, tint, opacity);
}

// Draws a flat box coloured by the name, with a darker frame and the file name as its caption. The
// frame and caption are added after the fill so that they lie on top.
void Painter::Placeholder(const Affine& m, Rect box, const std::string& name, Color3 tint, std::uint8_t opacity) {
    if (box.size.width <= 0 || box.size.height <= 0 || opacity == 0) return;
    Color3 c = PlaceholderColor(name);
    // The node's tint acts on the placeholder as it would on the picture: white leaves the colour
    // alone and black makes it black.
    c = {Mul(c.r, tint.r), Mul(c.g, tint.g), Mul(c.b, tint.b)};
    Fill(m, box, c, opacity);
    // a darker frame one pixel wide, so that neighbouring boxes stay apart
    const float px = 1 / std::max(PixelScale(m), 0.01f);
    // The frame has three fifths of the fill's brightness, so a channel of 200 becomes 120.
    const Color3 edge{static_cast<std::uint8_t>(c.r * 3 / 5), static_cast<std::uint8_t>(c.g * 3 / 5),
                      static_cast<std::uint8_t>(c.b * 3 / 5)};
    const float x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    Fill(m, {{x, y}, {w, px}}, edge, opacity);
    Fill(m, {{x, y + h - px}, {w, px}}, edge, opacity);
    Fill(m, {{x, y}, {px, h}}, edge, opacity);
    Fill(m, {{x + w - px, y}, {px, h}}, edge, opacity);
    // the caption sits in the top-left corner, clear of the titles and texts centred on the box
    const float band = std::min(h, kPlaceholderFont + 4);
    // The band lies at the top because y runs up. It is one unit in from each side, and CaptionIn
    // shrinks a name too long for it.
    CaptionIn(m, {{x + 1, y + h - band}, {w - 2, band}}, BaseName(name), kPlaceholderFont, Color3{20, 20, 20},
              opacity, false);
}

// Writes one line into a box, centred in height and either centred or at the left in width. Text
// that is too wide is made smaller instead of being cut.
void Painter::CaptionIn(const Affine& m, Rect box, const std::string& text, float fontSize, Color3 color,
                        std::uint8_t opacity, bool centred) {
    if (text.empty()) return;
    float width = TextWidth(text, fontSize);
    // A text 100 wide in a box of 52 has 50 to use, so size 10 becomes 5. A box narrower than 2
    // gives size 0, which the next check drops.
    if (width > box.size.width - 2) fontSize *= std::max(box.size.width - 2, 0.0f) / width;
    // Checked after the shrinking, so a long text in a narrow box disappears before it turns into
    // a smear.
    if (fontSize * PixelScale(m) < 5) return;  // too small to read
    TextLayout layout = LayoutText(text, TextBox{fontSize, 0, 0, 0, 0});
    const float left = centred ? (box.size.width - layout.width) / 2 : 1;
    Vec2 origin{box.origin.x + left, box.origin.y + (box.size.height - layout.height) / 2};
    Text(m, layout, origin, "", fontSize, color, opacity);
}

// Draws laid-out lines, each as one textured quad. The glyphs are made at the size they have in
// the window, then placed by the layout's measures, so the text keeps its layout at any window
// scale.
void Painter::Text(const Affine& m, const TextLayout& layout, Vec2 origin, const std::string& font, float fontSize,
                   Color3 color, std::uint8_t opacity, const Outline* outline) {
    if (opacity == 0 || fontSize <= 0) return;
    const float scale = PixelScale(m);
    TextStyle style;
    style.font = font;
    // Size 20 at a scale of 1.5 asks for glyphs of 30 pixels. The clamp bounds the texture size
    // for extreme scales.
    style.pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 400);
    // Plain text gets its colour from this tint when drawn and leaves the style's colour alone.
    SDL_Color tint{color.r, color.g, color.b, opacity};
    if (outline && outline->enabled && outline->width > 0) {
        // an outlined text keeps both colours in its texture
        style.outlinePixels = std::max(1, static_cast<int>(std::lround(outline->width * scale)));
        style.color = {color.r, color.g, color.b, 255};
        style.outline = {outline->color.r, outline->color.g, outline->color.b, outline->color.a};
        // White leaves the two colours in the texture as they are; only the opacity still applies.
        tint = {255, 255, 255, opacity};
    }
    // Size 20 drawn with 30 pixel glyphs gives two thirds of a unit per pixel. If the clamp cut
    // 600 down to 400, the unit grows to match and the text keeps its size.
    const float unit = fontSize / static_cast<float>(style.pixelSize);  // node units per texture pixel
    for (const PlacedLine& line : layout.lines) {
        const TextImage* img = texts_.Get(line.text, style, frame_);
        // A line without an image is left out and the others are still drawn.
        if (!img) continue;
        const float o = static_cast<float>(img->outlinePixels);
        // The outline adds a margin on both sides that the measured line width does not include:
        // an image 104 wide with an outline of 2 has 100 for the glyphs.
        const float inner = static_cast<float>(img->width) - 2 * o;
        // the headless measure gives the line's width; the glyphs are stretched to it
        const float ux = line.width > 0 && inner > 0 ? line.width / inner : unit;
        const float baseline = origin.y + line.y + 0.12f * fontSize;  // the em box fills the line
        // y runs up, so the top lies above the baseline by the ascent and the outline. Heights use
        // `unit`, not `ux`, so the fit to the measured width does not change how tall the glyphs
        // are.
        const float top = baseline + (static_cast<float>(img->ascent) + o) * unit;
        // The box starts left of the line by the outline's width, so the glyphs themselves begin
        // at line.x. With a line width of 50 for 100 glyph pixels `ux` is 0.5, and an outline of 2
        // moves the box 1 unit left.
        Rect box{{origin.x + line.x - o * ux, top - static_cast<float>(img->height) * unit},
                 {static_cast<float>(img->width) * ux, static_cast<float>(img->height) * unit}};
        ImageQuad(m, box, img->texture,
                  {{0, 0}, {static_cast<float>(img->width), static_cast<float>(img->height)}}, tint);
    }
}

}  // namespace engine::sdl

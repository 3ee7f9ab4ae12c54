#include "engine/sdl/placeholder_theme.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/figure_parts.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/missing_picture.h"
#include "engine/placeholder_words.h"
#include "engine/sdl/painter.h"
#include "engine/texture.h"

namespace engine::sdl {
namespace {

// Shared by every Painter in the process: DrawMissingArt and DrawFighterFigure read it at the end
// of their work to decide whether to add a name strip.
bool labels = false;

constexpr float kPi = 3.14159265f;

// Channels run from 0 to 255 but stay floating point, so that blends are rounded just once, when
// Sdl turns them into bytes.
struct Rgba {
    float r, g, b, a;
};

Rgba Of(Color3 c, float a = 255) { return {float(c.r), float(c.g), float(c.b), a}; }
Color3 Scaled(Color3 c, float k) { return ScaledColor(c, k); }
Color3 Mixed(Color3 a, Color3 b, float t) { return MixedColor(a, b, t); }
Color3 Tinted(Color3 c, Color3 tint) { return TintedColor(c, tint); }

// --- shapes in node space -------------------------------------------------------------------

// How many window pixels one node unit spans along each axis.
Vec2 AxisScale(const Affine& m) {
    // The lengths of the transformed unit x and y vectors, so rotation and mirroring do not change
    // the result. The floor of 0.001 keeps callers that divide by it finite when `m` flattens an
    // axis.
    return {std::max(std::hypot(m.a, m.b), 1e-3f), std::max(std::hypot(m.c, m.d), 1e-3f)};
}

// The outline of a rounded rectangle, counter-clockwise; the corner radius is in window pixels,
// so that corners stay round under uneven scales.
int CornerSteps(float radiusPx) { return std::clamp(static_cast<int>(radiusPx / 2), 1, 8); }

std::vector<Vec2> RoundedOutline(const Affine& m, Rect box, float radiusPx, int steps) {
    const Vec2 k = AxisScale(m);
    const float w = box.size.width, h = box.size.height;
    // A pixel radius becomes a separate radius per axis in node units. Capping each at half the
    // side keeps opposite corners from overlapping: a radius of 12 on a box 10 pixels high becomes
    // 5 vertically.
    const float rx = std::min(radiusPx / k.x, w / 2), ry = std::min(radiusPx / k.y, h / 2);
    const float x0 = box.origin.x, y0 = box.origin.y;
    // The order must match the angles below: corner 0 is the lower right, swept from -90 to 0
    // degrees, then upper right, upper left and lower left. Another order would make the outline
    // cross itself.
    const Vec2 centres[4] = {{x0 + w - rx, y0 + ry}, {x0 + w - rx, y0 + h - ry}, {x0 + rx, y0 + h - ry}, {x0 + rx, y0 + ry}};
    std::vector<Vec2> out;
    out.reserve(4 * (steps + 1));
    for (int c = 0; c < 4; ++c) {
        // Both ends of the quarter turn are included, so a corner gives steps + 1 points and the
        // outline 4 * (steps + 1). With a radius of 0 these points coincide and the corner is
        // square.
        for (int i = 0; i <= steps; ++i) {
            const float a = (-90.0f + 90.0f * c + 90.0f * static_cast<float>(i) / steps) * kPi / 180;
            out.push_back({centres[c].x + rx * std::cos(a), centres[c].y + ry * std::sin(a)});
        }
    }
    return out;
}

SDL_Color Sdl(Rgba c, std::uint8_t opacity) {
    // Clamping comes before the narrowing cast, so a blend that overshoots saturates instead of
    // wrapping round. Opacity is then multiplied into alpha alone.
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); };
    return {ch(c.r), ch(c.g), ch(c.b), Mul255(ch(c.a), opacity)};
}

Rgba Lerp(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A rounded rectangle shaded from `bottom` to `top`.
void Rounded(Painter& p, const Affine& m, Rect box, float radiusPx, Rgba top, Rgba bottom, std::uint8_t opacity) {
    // An Inset that used up the whole box ends here and draws nothing; the check also protects the
    // division by height in the shading below.
    if (box.size.width <= 0 || box.size.height <= 0) return;
    std::vector<Vec2> outline = RoundedOutline(m, box, radiusPx, CornerSteps(radiusPx));
    // Point 0 is the centre of a triangle fan and the outline follows from index 1. The shape is
    // convex, so the fan covers it without overlaps that would show when it is translucent.
    std::vector<Vec2> points{{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}};
    points.insert(points.end(), outline.begin(), outline.end());
    std::vector<SDL_Color> colors;
    // The colour follows the height of each point: 0 at the lower edge gives `bottom`, 1 at the
    // upper edge gives `top`, and the centre gets the even mix.
    for (const Vec2& q : points) colors.push_back(Sdl(Lerp(bottom, top, (q.y - box.origin.y) / box.size.height), opacity));
    std::vector<int> indices;
    const int n = static_cast<int>(outline.size());
    // The modulo joins the last outline point back to the first and closes the fan.
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    p.Mesh(m, points, colors, indices);
}

void Rounded(Painter& p, const Affine& m, Rect box, float radiusPx, Rgba color, std::uint8_t opacity) {
    Rounded(p, m, box, radiusPx, color, color, opacity);
}

Rect Inset(const Affine& m, Rect box, float px) {
    const Vec2 k = AxisScale(m);
    // The inset stops at half of each side, so a box too small for it collapses to zero size and
    // never turns negative. A box 4 pixels wide inset by 3 loses 2 on each side and ends with
    // width 0. A negative `px` grows the box instead, which DrawGlow relies on.
    const float dx = std::min(px / k.x, box.size.width / 2), dy = std::min(px / k.y, box.size.height / 2);
    return {{box.origin.x + dx, box.origin.y + dy}, {box.size.width - 2 * dx, box.size.height - 2 * dy}};
}

// The rim of a rounded rectangle, `widthPx` wide inside its edge.
void Ring(Painter& p, const Affine& m, Rect box, float radiusPx, float widthPx, Rgba color, std::uint8_t opacity) {
    if (box.size.width <= 0 || box.size.height <= 0) return;
    const int steps = CornerSteps(radiusPx);
    std::vector<Vec2> outer = RoundedOutline(m, box, radiusPx, steps);
    // The inner outline takes the step count of the outer one, although its radius is smaller.
    // Both must have the same number of points, because the triangles pair point i of one with
    // point i of the other.
    std::vector<Vec2> inner = RoundedOutline(m, Inset(m, box, widthPx), std::max(radiusPx - widthPx, 0.5f), steps);
    std::vector<Vec2> points = outer;
    points.insert(points.end(), inner.begin(), inner.end());
    std::vector<SDL_Color> colors(points.size(), Sdl(color, opacity));
    std::vector<int> indices;
    const int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Two triangles fill the piece between neighbouring outer points i and j and their inner
        // partners n + i and n + j. The middle of the box is left untouched.
        indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
    }
    p.Mesh(m, points, colors, indices);
}

// The shorter side as it appears in the window. The looks derive their corner radii from it, so
// rounding follows the size on screen and not the node's own units.
float MinSidePx(const Affine& m, Rect box) {
    const Vec2 k = AxisScale(m);
    return std::min(box.size.width * k.x, box.size.height * k.y);
}

// --- the looks ------------------------------------------------------------------------------

// The body of a look as the engine decides it (engine/placeholder_look.h): the checks of a screen
// read the same colours.
ArtShade Body(const PictureName& n, ArtUse use, Color3 tint, ButtonLook look = ButtonLook::Normal) {
    return BodyOfArt(n.full, use, look, tint).value_or(ArtShade{{0, 0, 0}, {0, 0, 0}, 0});
}

void DrawButton(Painter& p, const Affine& m, Rect box, const PictureName& n, ButtonLook look, Color3 tint,
                std::uint8_t opacity) {
    const Color3 base = Tinted(ButtonBaseColor(n, look), tint);
    const ArtShade shade = Body(n, ArtUse::Button, tint, look);
    // For example, a button 30 pixels high gets a radius of 8.4, and one 60 pixels high would get
    // 16.8 but is held at 12.
    const float r = std::clamp(MinSidePx(m, box) * 0.28f, 2.0f, 12.0f);
    const bool pressed = look == ButtonLook::Pressed;
    // The shadow is the same box moved 2 pixels down, so only its lower rim shows once the body
    // covers it. A pressed button has no shadow and sits 1 pixel lower, which reads as pushed in.
    if (!pressed) Rounded(p, m, {{box.origin.x, box.origin.y - 2 / AxisScale(m).y}, box.size}, r, {0, 0, 0, 90}, opacity);
    Rect body = pressed ? Rect{{box.origin.x, box.origin.y - 1 / AxisScale(m).y}, box.size} : box;
    // pushed in, it is dark at the top and light at the bottom
    const Rgba top = Of(shade.top), bottom = Of(shade.bottom);
    Rounded(p, m, body, r, Of(Scaled(base, 0.45f)), opacity);  // the edge
    Rounded(p, m, Inset(m, body, 1.5f), std::max(r - 1.5f, 1.0f), top, bottom, opacity);
    if (!pressed && look != ButtonLook::Disabled) {
        Rect shine = Inset(m, body, 3);
        // The origin has to move before the height shrinks, since both are fractions of the full
        // inset height. With 40 units the shine starts 22 up and is 16 high, ending at 38, just
        // under the top.
        shine.origin.y += shine.size.height * 0.55f;
        shine.size.height *= 0.4f;
        Rounded(p, m, shine, std::max(r - 3, 1.0f), {255, 255, 255, 70}, {255, 255, 255, 10}, opacity);
    }
}

void DrawSurface(Painter& p, const Affine& m, Rect box, const PictureName& n, Color3 tint, std::uint8_t opacity) {
    const Color3 fill = Tinted(SurfaceColor(n), tint);
    const ArtShade body = Body(n, ArtUse::Surface, tint);
    const float r = std::clamp(MinSidePx(m, box) * 0.15f, 1.0f, 8.0f);
    // This lighter rim fills the whole box and is not just a border, so it also shows through the
    // body wherever the body's alpha is below 255.
    Rounded(p, m, box, r, Of(Mixed(fill, {255, 255, 255}, 0.28f), 230), opacity);
    Rounded(p, m, Inset(m, box, 1), std::max(r - 1, 0.5f), Of(body.top, body.alpha), Of(body.bottom, body.alpha), opacity);
}

// A light writing field: edit boxes take dark text.
void DrawField(Painter& p, const Affine& m, Rect box, const PictureName& n, Color3 tint, std::uint8_t opacity) {
    const float r = std::clamp(MinSidePx(m, box) * 0.15f, 1.0f, 6.0f);
    const ArtShade body = Body(n, ArtUse::Field, tint);
    Rounded(p, m, box, r, Of(Tinted({120, 104, 84}, tint)), opacity);
    Rounded(p, m, Inset(m, box, 1.5f), std::max(r - 1.5f, 0.5f), Of(body.top), Of(body.bottom), opacity);
}

void DrawBackground(Painter& p, const Affine& m, Rect box, const PictureName& n, Color3 tint, std::uint8_t opacity) {
    const ArtShade body = Body(n, ArtUse::Background, tint);
    Rounded(p, m, box, 0, Of(body.top), Of(body.bottom), opacity);
}

void DrawBattleGround(Painter& p, const Affine& m, Rect box, Color3 tint, std::uint8_t opacity) {
    // The horizon lies 42% up from the lower edge: in a box 600 high the ground takes 252 and the
    // sky the remaining 348.
    const float horizon = box.origin.y + box.size.height * 0.42f;
    Rect sky{{box.origin.x, horizon}, {box.size.width, box.origin.y + box.size.height - horizon}};
    Rect ground{box.origin, {box.size.width, horizon - box.origin.y}};
    Rounded(p, m, sky, 0, Of(Tinted({78, 126, 190}, tint)), Of(Tinted({196, 214, 226}, tint)), opacity);
    Rounded(p, m, ground, 0, Of(Tinted({122, 150, 84}, tint)), Of(Tinted({66, 90, 48}, tint)), opacity);
    // A strip 2 pixels thick, centred on the horizon and painted last so that it covers the seam
    // between sky and ground.
    Rect line{{box.origin.x, horizon - 1 / AxisScale(m).y}, {box.size.width, 2 / AxisScale(m).y}};
    Rounded(p, m, line, 0, Of(Tinted({92, 118, 64}, tint)), opacity);
}

void DrawIcon(Painter& p, const Affine& m, Rect box, const PictureName& n, Color3 tint, std::uint8_t opacity) {
    const Color3 rim = Tinted(QualityColor(n.base), tint);
    const float r = std::clamp(MinSidePx(m, box) * 0.16f, 2.0f, 10.0f);
    Rounded(p, m, box, r, Of(rim), opacity);
    // The quality colour fills the box and the body goes over it, so what stays visible is a rim
    // of 5% of the shorter side, held between 1.5 and 3 pixels.
    Rect inner = Inset(m, box, std::clamp(MinSidePx(m, box) * 0.05f, 1.5f, 3.0f));
    const ArtShade body = Body(n, ArtUse::Icon, tint);
    Rounded(p, m, inner, std::max(r - 2, 1.0f), Of(body.top), Of(body.bottom), opacity);
}

void DrawFrame(Painter& p, const Affine& m, Rect box, const PictureName& n, Color3 tint, std::uint8_t opacity) {
    const bool select = NameHas(n.base, "select");
    const Color3 rim = Tinted(select ? Color3{255, 220, 90} : QualityColor(n.base), tint);
    const float r = std::clamp(MinSidePx(m, box) * 0.16f, 2.0f, 10.0f);
    // Only a ring is drawn, because a frame lies over other content that must stay visible through
    // its middle. A name with "select" gets a fixed yellow and a slightly wider rim in place of
    // the quality colour.
    Ring(p, m, box, r, select ? 3.0f : 2.5f, Of(rim), opacity);
}

void DrawBar(Painter& p, const Affine& m, Rect box, const PictureName& n, Color3 tint, std::uint8_t opacity) {
    const ArtShade body = Body(n, ArtUse::Bar, tint);
    // Half the thickness gives fully round ends, up to the cap of 6: a bar 10 pixels thick has a
    // radius of 5, while one 30 pixels thick keeps 6.
    const float r = std::clamp(MinSidePx(m, box) * 0.5f, 1.0f, 6.0f);
    Rounded(p, m, box, r, Of(body.top), Of(body.bottom), opacity);
}

void DrawTrack(Painter& p, const Affine& m, Rect box, Color3 tint, std::uint8_t opacity) {
    const float r = std::clamp(MinSidePx(m, box) * 0.5f, 1.0f, 6.0f);
    Rounded(p, m, box, r, Of(Tinted({96, 90, 82}, tint), 220), opacity);
    const ArtShade body = Body({}, ArtUse::Track, tint);
    Rounded(p, m, Inset(m, box, 1), std::max(r - 1, 0.5f), Of(body.top, body.alpha), Of(body.bottom, body.alpha), opacity);
}

// A round dot filling the middle of the box.
void DrawDot(Painter& p, const Affine& m, Rect box, Color3 color, Color3 tint, std::uint8_t opacity) {
    const Vec2 k = AxisScale(m);
    const float d = MinSidePx(m, box);
    // The diameter is divided by each axis's own scale, so the dot is round in the window even
    // when the node is stretched. With scales 2 and 1 and a box of 40 by 40 units, d is 40 pixels
    // and the dot is 20 units wide, 40 high, starting 10 units in.
    Rect circle{{box.origin.x + (box.size.width - d / k.x) / 2, box.origin.y + (box.size.height - d / k.y) / 2},
                {d / k.x, d / k.y}};
    Rounded(p, m, circle, d / 2, Of(Tinted({255, 236, 214}, tint)), opacity);
    Rect inner = Inset(m, circle, std::max(1.0f, d * 0.1f));
    Rounded(p, m, inner, d / 2, Of(Tinted(Mixed(color, {255, 255, 255}, 0.3f), tint)), Of(Tinted(Scaled(color, 0.8f), tint)),
            opacity);
}

void DrawMark(Painter& p, const Affine& m, Rect box, const PictureName& n, Color3 tint, std::uint8_t opacity) {
    // a card's awakening stars are gold whatever their name says
    const Color3 c = Tinted(IsWakeStarArt(n) ? Color3{238, 190, 56} : MarkColor(n.base), tint);
    const ArtShade body = Body(n, ArtUse::Mark, tint);
    const float r = std::clamp(MinSidePx(m, box) * 0.3f, 1.0f, 8.0f);
    Rounded(p, m, box, r, Of(Scaled(c, 0.55f)), opacity);
    Rounded(p, m, Inset(m, box, 1.5f), std::max(r - 1.5f, 0.5f), Of(body.top), Of(body.bottom), opacity);
}

// An on/off switch: a rounded track, green and with its knob on the right when on, grey and with
// its knob on the left when off, and the state's word on the free side.
void DrawSwitch(Painter& p, const Affine& m, Rect box, const PictureName& n, ButtonLook look, Color3 tint,
                std::uint8_t opacity) {
    const bool on = IsSwitchOnArt(n);
    Color3 track = on ? Color3{82, 172, 82} : Color3{120, 120, 120};
    // The fading comes before the tint, so that a disabled switch still takes on its node's colour
    // in full.
    if (look == ButtonLook::Disabled) track = Scaled(Mixed(track, {128, 128, 128}, 0.65f), 0.7f);
    track = Tinted(track, tint);
    const float r = MinSidePx(m, box) / 2;
    Rounded(p, m, box, r, Of(Scaled(track, 0.5f)), opacity);
    Rounded(p, m, Inset(m, box, 2), std::max(r - 2, 1.0f), Of(Scaled(track, 0.75f)), Of(Mixed(track, {255, 255, 255}, 0.2f)),
            opacity);
    // the knob: a light disc as tall as the track's inside
    const Vec2 k = AxisScale(m);
    const Rect inside = Inset(m, box, 4);
    // The knob takes at most half the inside width, which leaves room for the word. At scale 1, a
    // box of 80 by 30 has an inside of 72 by 22 and a knob of 22; switched on, the knob starts at
    // 54 and the word gets the 50 units from 4 to 54.
    const float d = std::min(inside.size.height * k.y, inside.size.width * k.x / 2);
    const Rect knob{{on ? inside.origin.x + inside.size.width - d / k.x : inside.origin.x,
                     inside.origin.y + (inside.size.height - d / k.y) / 2},
                    {d / k.x, d / k.y}};
    Rounded(p, m, knob, d / 2, Of(Tinted({250, 248, 240}, tint)), Of(Tinted({206, 200, 190}, tint)), opacity);
    const Rect free{{on ? inside.origin.x : knob.origin.x + knob.size.width, inside.origin.y},
                    {inside.size.width - knob.size.width, inside.size.height}};
    p.CaptionIn(m, free, on ? "开" : "关", std::min(inside.size.height * 0.7f, 24.0f), Tinted({255, 255, 255}, tint),
                opacity);
}

// A call to act over a control: its words, large, on a dark plate with a gold rim.
void DrawPlate(Painter& p, const Affine& m, Rect box, Color3 tint, std::uint8_t opacity) {
    const float r = std::clamp(MinSidePx(m, box) * 0.25f, 2.0f, 14.0f);
    Rounded(p, m, box, r, Of(Tinted({60, 30, 20}, tint), 210), opacity);
    // The plate's words are not drawn here; DrawMissingArt adds them afterwards, in a pale gold of
    // their own.
    Ring(p, m, box, r, 3, Of(Tinted({236, 186, 60}, tint)), opacity);
}

// A line along the box's longer side, as wide as the box's narrower side allows.
void DrawLine(Painter& p, const Affine& m, Rect box, Color3 tint, std::uint8_t opacity) {
    const Vec2 k = AxisScale(m);
    // The sides are compared in window pixels, since an uneven scale can turn the longer side in
    // node units into the shorter one on screen. A square counts as upright.
    const bool upright = box.size.height * k.y >= box.size.width * k.x;
    Rect strip = box;
    if (upright) {
        const float w = std::min(box.size.width, 6 / k.x);
        strip = {{box.origin.x + (box.size.width - w) / 2, box.origin.y}, {w, box.size.height}};
    } else {
        // At most 6 pixels thick and centred: at scale 1, a box 20 high gets a strip of 6 starting
        // 7 above its lower edge. A thinner box is filled.
        const float h = std::min(box.size.height, 6 / k.y);
        strip = {{box.origin.x, box.origin.y + (box.size.height - h) / 2}, {box.size.width, h}};
    }
    Rounded(p, m, strip, 3, Of(Tinted({120, 92, 52}, tint), 230), opacity);
    Rounded(p, m, Inset(m, strip, 1), 2, Of(Tinted({240, 214, 150}, tint), 240), opacity);
}

void Label(Painter& p, const Affine& m, Rect box, const std::string& name, std::uint8_t opacity) {
    auto slash = name.find_last_of("/\\");
    // Only the part after the last slash or backslash is shown, as the strip is narrow; a name
    // without either is shown whole.
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const float band = std::min(box.size.height, 14.0f);
    // The strip lies along the upper edge, and takes the whole box when that is lower than 14
    // units.
    Rect strip{{box.origin.x, box.origin.y + box.size.height - band}, {box.size.width, band}};
    p.Fill(m, strip, {0, 0, 0}, Mul255(150, opacity));
    p.CaptionIn(m, strip, base, 10, {80, 255, 255}, opacity, false);
}

}  // namespace

EffectMark MarkOfEffect(std::string_view armatureName, std::string_view movement) {
    const std::string base = ReadPictureName(armatureName).base;
    if (base == "effect12010") return EffectMark::Ring;
    if (base == "effect1223_arrow") return EffectMark::Arrow;
    // The same armature serves two marks: without a movement name it is the pointing hand, with
    // one the go-on triangle.
    if (base == "guide1014") return movement.empty() ? EffectMark::Hand : EffectMark::GoOn;
    return EffectMark::None;
}

// Only the ring uses `box`. The other marks have fixed sizes in node units round the origin of
// `m`, so the caller has to put that origin at the place being pointed at. EffectMark::None draws
// nothing.
void DrawEffectMark(Painter& p, const Affine& m, EffectMark mark, Rect box, Color3 tint, std::uint8_t opacity) {
    if (opacity == 0) return;
    const Rgba light = Of(Tinted({255, 214, 72}, tint)), dark = Of(Tinted({120, 64, 16}, tint), 220);
    if (mark == EffectMark::Ring) {
        // a little outside the box, so the ring frames what it marks without covering it
        const Vec2 k = AxisScale(m);
        const Rect around{{box.origin.x - 6 / k.x, box.origin.y - 6 / k.y}, {box.size.width + 12 / k.x, box.size.height + 12 / k.y}};
        const float r = std::clamp(MinSidePx(m, around) * 0.3f, 6.0f, 28.0f);
        // The dark ring reaches from 6 pixels outside the box to its edge. The light one, 4 wide
        // and starting 1 further in, leaves a dark line of 1 pixel on either side, so the mark
        // stands out on bright and dark screens.
        Ring(p, m, around, r, 6, dark, opacity);
        Ring(p, m, Inset(m, around, 1), std::max(r - 1, 1.0f), 4, light, opacity);
        return;
    }
    if (mark == EffectMark::Hand) {
        // A pointing finger whose tip is the origin, the hand below it: it goes where the gesture
        // goes, so the player sees where to press and which way to drag.
        Rounded(p, m, {{-11, -58}, {22, 60}}, 10, dark, opacity);
        Rounded(p, m, {{-8, -55}, {16, 54}}, 8, light, opacity);
        // The palm overlaps the finger between -58 and -48 and is painted over it, so no gap opens
        // between the two parts.
        Rounded(p, m, {{-24, -104}, {50, 56}}, 14, dark, opacity);
        Rounded(p, m, {{-21, -101}, {44, 50}}, 12, light, opacity);
        // the thumb, on the left
        Rounded(p, m, {{-34, -84}, {16, 34}}, 7, dark, opacity);
        Rounded(p, m, {{-31, -81}, {10, 28}}, 5, light, opacity);
        return;
    }
    if (mark == EffectMark::GoOn) {
        // A triangle round the origin with its tip down; the larger dark one is drawn first and
        // remains as an outline.
        const std::vector<Vec2> edge{{0, -14}, {-19, 12}, {19, 12}};
        const std::vector<Vec2> body{{0, -9}, {-14, 9}, {14, 9}};
        const std::vector<int> tri{0, 1, 2};
        p.Mesh(m, edge, std::vector<SDL_Color>(3, Sdl(dark, opacity)), tri);
        p.Mesh(m, body, std::vector<SDL_Color>(3, Sdl(light, opacity)), tri);
        return;
    }
    if (mark != EffectMark::Arrow) return;
    // Tip at the origin, pointing down (-y); the shaft above it.
    const std::vector<Vec2> head{{0, 0}, {-26, 30}, {26, 30}};
    const std::vector<Vec2> headEdge{{0, -4}, {-31, 33}, {31, 33}};
    const std::vector<int> tri{0, 1, 2};
    p.Mesh(m, headEdge, std::vector<SDL_Color>(3, Sdl(dark, opacity)), tri);
    p.Mesh(m, head, std::vector<SDL_Color>(3, Sdl(light, opacity)), tri);
    // The shaft starts at 28, 2 units below the base of the light head, so the two overlap.
    Rounded(p, m, {{-12, 28}, {24, 50}}, 4, dark, opacity);
    Rounded(p, m, {{-9, 29}, {18, 46}}, 3, light, opacity);
}

void DrawEffectWords(Painter& p, const Affine& m, Rect box, std::string_view words, Color3 tint, std::uint8_t opacity) {
    if (words.empty() || opacity == 0) return;
    const std::string text(words);
    const float size = 40;
    // The plate is sized by the text, with 16 units of margin at either end and 10 above and
    // below; `box` supplies just the centre. Text 120 wide gets a plate of 152 by 60, even if the
    // box is smaller.
    const float w = TextWidth(text, size) + 32, h = size + 20;
    const Rect plate{{box.origin.x + box.size.width / 2 - w / 2, box.origin.y + box.size.height / 2 - h / 2}, {w, h}};
    Rounded(p, m, plate, 10, Of(Tinted({60, 30, 20}, tint), 210), opacity);
    Ring(p, m, plate, 10, 3, Of(Tinted({236, 186, 60}, tint)), opacity);
    p.CaptionIn(m, plate, text, size, Tinted({255, 236, 170}, tint), opacity);
}

void SetMissingArtLabels(bool on) { labels = on; }
bool MissingArtLabels() { return labels; }

void DrawMissingArt(Painter& p, const Affine& m, Rect box, const MissingArt& art, Color3 tint, std::uint8_t opacity) {
    if (box.size.width <= 0 || box.size.height <= 0 || opacity == 0) return;
    const PictureName n = ReadPictureName(art.name);
    // The box size is part of the decision, so one name can be classed differently in boxes of
    // different sizes.
    const ArtUse use = ClassifyArt(art.name, art.holder, box.size);
    // There is no default case, which lets the compiler warn when a new ArtUse has no look.
    // ArtUse::Nothing draws no body, but the words and the label below are still considered.
    switch (use) {
        case ArtUse::Nothing: break;
        case ArtUse::Button: DrawButton(p, m, box, n, art.look, tint, opacity); break;
        case ArtUse::Surface: DrawSurface(p, m, box, n, tint, opacity); break;
        case ArtUse::Field: DrawField(p, m, box, n, tint, opacity); break;
        case ArtUse::Background: DrawBackground(p, m, box, n, tint, opacity); break;
        case ArtUse::BattleGround: DrawBattleGround(p, m, box, tint, opacity); break;
        case ArtUse::Icon: DrawIcon(p, m, box, n, tint, opacity); break;
        case ArtUse::Frame: DrawFrame(p, m, box, n, tint, opacity); break;
        case ArtUse::Track: DrawTrack(p, m, box, tint, opacity); break;
        case ArtUse::Bar: DrawBar(p, m, box, n, tint, opacity); break;
        case ArtUse::Knob: DrawDot(p, m, box, {236, 200, 120}, tint, opacity); break;
        case ArtUse::Dot: DrawDot(p, m, box, {226, 44, 36}, tint, opacity); break;
        case ArtUse::Mark: DrawMark(p, m, box, n, tint, opacity); break;
        case ArtUse::Line: DrawLine(p, m, box, tint, opacity); break;
        case ArtUse::Switch: DrawSwitch(p, m, box, n, art.look, tint, opacity); break;
        case ArtUse::Plate: DrawPlate(p, m, box, tint, opacity); break;
    }
    // the words it carries, as the engine places them (engine/placeholder_words.h)
    if (auto words = WordsOfArt(art.name, use, box, art.labelled, p.DesignPoints(m), art.words, art.wordsAlongTop)) {
        Color3 color{255, 255, 255};
        if (use == ArtUse::Plate) color = {255, 236, 170};
        if (use == ArtUse::Icon && !IconCaption(art.name).empty()) color = Mixed(QualityColor(n.base), {255, 255, 255}, 0.5f);
        p.Words(m, *words, Tinted(color, tint), opacity);
    }
    if (labels) Label(p, m, box, art.name, opacity);
}

void DrawBarTrack(Painter& p, const Affine& m, Rect box, Color3 tint, std::uint8_t opacity) {
    if (box.size.width > 0 && box.size.height > 0 && opacity > 0) DrawTrack(p, m, box, tint, opacity);
}

void DrawGlow(Painter& p, const Affine& m, Size size, Color3 tint, std::uint8_t opacity) {
    if (size.width <= 0 || size.height <= 0 || opacity == 0) return;
    const Color3 gold = Tinted({255, 214, 90}, tint);
    const Rect box{{-size.width / 2, -size.height / 2}, size};
    // Negative insets put the rings outside the box: the faint one spans 5 to 1 pixels beyond the
    // edge, the strong one from 2 beyond to 1 inside. Their overlap makes the glow fade outwards.
    Ring(p, m, Inset(m, box, -5), 12, 4, Of(gold, 90), opacity);
    Ring(p, m, Inset(m, box, -2), 10, 3, Of(gold, 230), opacity);
}


void DrawFighterFigure(Painter& p, const Affine& m, AnimationNode& model) {
    const auto& figure = model.GetStandInFigure();
    if (!figure) return;
    const std::uint8_t opacity = model.GetOpacity();
    if (opacity == 0) return;
    // The model's own space mirrors the enemies; the figure is drawn facing +x in an unmirrored
    // copy of it, so that its name reads the right way round.
    const bool mirrored = m.a * m.d - m.b * m.c > 0;  // the window's y runs down: unmirrored is negative
    // a figure given a height is scaled to it and centred on its node (a box in a panel); a
    // fighter stands on its node at full height
    const Affine placed = m * FigurePlacement(*figure);
    const FigureParts parts = PartsOfModelFigure(model).value_or(FigureParts{});
    // A second flip along x cancels the mirroring, so everything drawn through `f`, the name
    // included, reads the right way round. The direction of the fighter then survives only in
    // `facing`, which lunge and arm have to apply themselves.
    const Affine f = mirrored ? placed * Affine{-1, 0, 0, 1, 0, 0} : placed;
    const float facing = mirrored ? -1.0f : 1.0f;

    // a skeleton lunges and shakes with its movements; any other figure just stands
    std::string now;
    float t = 0;
    if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(&model)) {
        SkeletonState& state = skeleton->State();
        now = state.CurrentName();
        // The floor on the duration avoids a division by zero for an empty movement, and the clamp
        // keeps `t` within 0 to 1 if the time runs past the end.
        const float d = std::max(state.CurrentDuration(), 0.01f);
        t = std::clamp(state.CurrentTime() / d, 0.0f, 1.0f);
    }
    float dx = 0, flash = 0;
    if (now == "attack") {
        // Half a sine wave: 0 at the start, 1 halfway and 0 again at the end, so the figure lunges
        // 28 units out and returns to its place without a jump.
        const float swing = std::sin(t * kPi);
        dx = 28 * swing * facing;  // the lunge
        flash = swing;
    } else if (now == "attacked") {
        // Three full swings from side to side, fading to nothing as `t` nears 1. At t = 1/12 the
        // offset is 7 * 11/12, about 6.4 units.
        dx = 7 * std::sin(t * kPi * 6) * (1 - t);  // the shake
    }
    const Color3 side = figure->ownSide ? Color3{72, 132, 226} : Color3{214, 72, 60};
    const Color3 body = Tinted(Mixed(side, {255, 255, 255}, flash * 0.6f), model.GetColor());
    const Color3 dark = Scaled(body, 0.6f);

    // ground shadow
    Rounded(p, f, {{-46, -8}, {92, 16}}, 30, {0, 0, 0, 70}, opacity);
    const float x = dx;
    // legs, torso, arms, head
    Rounded(p, f, {{x - 22, 0}, {16, 70}}, 4, Of(dark), opacity);
    Rounded(p, f, {{x + 6, 0}, {16, 70}}, 4, Of(dark), opacity);
    Rounded(p, f, {{x - 32, 62}, {64, 82}}, 10, Of(Scaled(body, 0.45f)), opacity);
    Rounded(p, f, Rect{{x - 30, 64}, {60, 78}}, 9, Of(Mixed(body, {255, 255, 255}, 0.2f)), Of(Scaled(body, 0.85f)), opacity);
    // the weapon arm points the way the fighter faces
    const float reach = (now == "attack" ? 30 + 30 * flash : 30) * facing;
    // Rounded skips a box without positive width, so for a fighter facing left the rectangle
    // starts at the far end of the reach and takes the negated reach as its width.
    Rect arm = facing > 0 ? Rect{{x + 10, 104}, {reach + 20, 14}} : Rect{{x + reach - 10, 104}, {-reach + 20, 14}};
    Rounded(p, f, arm, 5, Of(dark), opacity);
    // The engine's parts are laid out for a figure at rest; this shift keeps head and name plate
    // with the body during a lunge or shake.
    auto moved = [x](Rect r) { return Rect{{r.origin.x + x, r.origin.y}, r.size}; };
    const Rect head = moved(parts.head);
    Rounded(p, f, head, 24, Of(Scaled(body, 0.5f)), opacity);
    const Rect face{{head.origin.x + 2, head.origin.y + 2}, {head.size.width - 4, head.size.height - 4}};
    Rounded(p, f, face, 22, Of(Tinted({246, 220, 190}, model.GetColor())), Of(Tinted({214, 184, 150}, model.GetColor())),
            opacity);
    // Only an attack sets `flash`, so the ring appears and fades with the lunge, its alpha
    // reaching 200 midway. Below 0.05 it would hardly show and is skipped.
    if (flash > 0.05f) Ring(p, f, {{x - 40, -4}, {80, 196}}, 20, 4, {255, 250, 200, 200 * flash}, opacity);

    // the name above the head, on a dark plate
    if (!figure->name.empty()) {
        const Rect plate = moved(parts.plate);
        Rounded(p, f, plate, 6, Of(Scaled(side, 0.35f), 210), opacity);
        // the name as the engine fits it on the plate (engine/placeholder_words.h)
        p.Words(f, FigureNameWords(figure->name, plate, p.DesignPoints(f)), {255, 255, 255}, opacity);
    }
    if (labels) Label(p, f, {{x - 40, 0}, {80, 190}}, "skeleton:" + now, opacity);
}

}  // namespace engine::sdl

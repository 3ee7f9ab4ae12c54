#pragma once
// What a missing picture looks like in the placeholder theme, without drawing it: what it is for,
// whether it covers its box solidly, and the colours of its body. The window's placeholder theme
// (engine/sdl/placeholder_theme.h) draws by these decisions, and the checks that judge a screen
// as the window draws it (what hides what, which colour lies under a text) read the same ones,
// so both always agree.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/geometry.h"
#include "engine/missing_picture.h"
#include "engine/ui/button.h"

namespace engine {

// What holds the missing picture.
enum class ArtHolder { Sprite, NineSlice, ImageView, Button, Panel, Bar, SliderBall, CheckBox, EditBox };

// What the missing picture is for.
enum class ArtUse {
    Nothing,       // a glow or foreground decoration: nothing is drawn
    Button,        // a rounded, bevelled button
    Surface,       // panels, windows, nine-slices: a calm fill with a thin border
    Field,         // an edit box: a light field for dark text
    Background,    // a full-screen background: a soft gradient
    BattleGround,  // a battle map: sky and ground
    Icon,          // items, cards, equipment, portraits: a rounded tile with a quality rim
    Frame,         // the frame laid over an icon: its rim only
    Track,         // the groove a bar fills
    Bar,           // the filled part of a bar
    Knob,          // a slider's ball
    Dot,           // a red point
    Mark,          // a small sign (new, lock, star, a word picture)
    Line,          // a path line
    Switch,        // an on/off switch: a track with its knob at the side of its state
    Plate,         // a call to act (tap to start) or a heading: its words on a dark plate
};

// What a missing picture is for; its size is the node tree's (engine/missing_picture.h). `box`,
// the size the screen gives it, tells a line from a picture whose name only holds the word: a
// path line or a separator is a strip, one side three times the other at least (an empty box:
// the size is not known, and the name decides).
ArtUse ClassifyArt(std::string_view name, ArtHolder holder, Size box = {});

// Whether the placeholder of that use fills its whole box, so that what lies under it is hidden
// (a rim, a line, a dot or nothing leave the rest of the box see-through).
bool IsSolidArt(ArtUse use);

// The body of a placeholder: shaded from `bottom` to `top` over its box, at `alpha`.
struct ArtShade {
    Color3 top, bottom;
    std::uint8_t alpha = 255;
    // The colour at height `t` of the box (0 its foot, 1 its top).
    Color3 At(float t) const;
};
// The body of the missing picture as the theme draws it, tinted; nothing for a use that draws no
// body (nothing, a rim, a line, a dot) or one of two shades (a battle map).
std::optional<ArtShade> BodyOfArt(std::string_view name, ArtUse use, ButtonLook look, Color3 tint);

// --- the theme's colours (the window draws with them) -----------------------------------------

// The colour family of a button's name.
Color3 ButtonFamilyColor(std::string_view name);
// A button's base colour: its family, dimmed for a greyed name or a disabled look.
Color3 ButtonBaseColor(const PictureName& n, ButtonLook look);
// The quality or rarity a name carries, as the colour of a rim.
Color3 QualityColor(const std::string& s);
// Calm tones a screen's surfaces take, one per folder.
Color3 CalmColor(const std::string& folder);
// A surface's fill: its folder's calm tone, lighter for an inner panel.
Color3 SurfaceColor(const PictureName& n);
Color3 BarColor(const std::string& base);
Color3 MarkColor(const std::string& base);
// An icon tile's inside, before its rim colour is mixed in.
inline constexpr Color3 kIconFill{58, 52, 64};

// A title written over a placeholder's body, in the colour the layout asks for where that reads
// against the part of the body a centred title covers, else in the theme's light or dark title
// colour, whichever reads better there.
Color3 ReadableTitleColor(Color3 wanted, const ArtShade& body);
// The theme's own dark title colour.
inline constexpr Color3 kDarkTitle{40, 24, 18};
// The least contrast ratio a text needs to read against what lies under it.
inline constexpr double kReadableContrast = 3;
// The relative luminance of an sRGB colour and the contrast ratio of two colours (WCAG's).
double RelativeLuminance(Color3 c);
double ContrastRatio(Color3 a, Color3 b);

Color3 ScaledColor(Color3 c, float k);
Color3 MixedColor(Color3 a, Color3 b, float t);
Color3 TintedColor(Color3 c, Color3 tint);

}  // namespace engine

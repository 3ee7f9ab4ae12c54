#include "engine/placeholder_look.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr Color3 kWhite{255, 255, 255};

std::uint8_t Mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

}  // namespace

Color3 ScaledColor(Color3 c, float k) {
    auto ch = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * k, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

Color3 MixedColor(Color3 a, Color3 b, float t) {
    auto ch = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

Color3 TintedColor(Color3 c, Color3 tint) { return {Mul(c.r, tint.r), Mul(c.g, tint.g), Mul(c.b, tint.b)}; }

Color3 ArtShade::At(float t) const { return MixedColor(bottom, top, std::clamp(t, 0.0f, 1.0f)); }

Color3 QualityColor(const std::string& s) {
    if (NameHasAny(s, {"golden", "gold", "orange", "yellow"})) return {236, 186, 60};
    if (NameHas(s, "silver")) return {196, 210, 226};
    if (NameHasAny(s, {"iron", "grey", "gray"})) return {150, 150, 150};
    if (NameHasAny(s, {"purple", "violet"})) return {176, 96, 220};
    if (NameHas(s, "copper") || NameHas(s, "bronze")) return {196, 124, 64};
    if (NameHas(s, "red")) return {220, 74, 62};
    if (NameHas(s, "green")) return {96, 196, 96};
    if (NameHas(s, "blue")) return {80, 146, 232};
    return {186, 150, 100};
}

Color3 CalmColor(const std::string& folder) {
    static constexpr std::array<Color3, 6> kCalm{{
        {52, 64, 84}, {70, 58, 48}, {48, 70, 72}, {66, 54, 78}, {58, 66, 52}, {74, 60, 60},
    }};
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : folder) h = (h ^ ch) * 16777619u;
    return kCalm[h % kCalm.size()];
}

Color3 SurfaceColor(const PictureName& n) {
    // a veil or band the art draws black darkens what it lies on
    if (NameHas(n.base, "black")) return {14, 12, 10};
    Color3 fill = CalmColor(n.folder);
    if (NameHasAny(n.base, {"inside", "inner", "goods", "cell", "tips", "name", "dialog"})) fill = ScaledColor(fill, 1.35f);
    return fill;
}

Color3 BarColor(const std::string& base) {
    if (NameHas(base, "exp")) return {78, 156, 236};
    if (NameHasAny(base, {"blood", "hp", "life"})) return NameHas(base, "right") ? Color3{222, 74, 58} : Color3{88, 196, 84};
    return {132, 204, 76};
}

Color3 MarkColor(const std::string& base) {
    // a feature's level lock lies over the whole button it locks, as a dark veil under which the
    // button's title still reads and on which the open level is written in white
    if (NameHas(base, "lvlock")) return {40, 40, 48};
    // a duel's marks on the avatars: a won one warm, a lost one grey, so the rounds read apart
    if (NameHas(base, "mark_win")) return {206, 52, 40};
    if (NameHas(base, "mark_fail")) return {70, 72, 80};
    if (NameHasAny(base, {"grey", "gray", "lock", "no_inherit"})) return {128, 128, 128};
    if (NameHasAny(base, {"skill_selected", "can_select"})) return {96, 190, 90};
    if (NameHasAny(base, {"star", "yellow", "gold", "pub_order_"})) return {238, 190, 56};
    if (NameHas(base, "check")) return {96, 190, 90};
    if (NameHasAny(base, {"font", "word", "title", "law", "chaos"})) return {120, 96, 150};
    return {214, 64, 52};
}

Color3 ButtonFamilyColor(std::string_view name) {
    std::string s(name);
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (NameHas(s, "yellow") || NameHas(s, "gold")) return {236, 176, 54};
    if (NameHas(s, "white")) return {222, 220, 208};
    if (NameHas(s, "blue")) return {70, 132, 214};
    if (NameHas(s, "red")) return {206, 72, 56};
    if (NameHas(s, "green")) return {82, 172, 82};
    if (NameHas(s, "tab")) return {168, 120, 72};
    return {150, 124, 96};
}

Color3 ButtonBaseColor(const PictureName& n, ButtonLook look) {
    Color3 base = ButtonFamilyColor(n.base);
    const bool dim = n.base.ends_with("_01") || NameHasAny(n.base, {"_grey", "_gray"});
    if (dim) base = ScaledColor(base, 0.85f);
    // greyed and darker than the live look, yet light enough for the layouts' dark titles
    if (look == ButtonLook::Disabled) base = MixedColor(base, {140, 140, 140}, 0.75f);
    return base;
}

double RelativeLuminance(Color3 c) {
    auto lin = [](std::uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double ContrastRatio(Color3 a, Color3 b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The least contrast of a text colour over the band of the body a centred title covers.
double LeastContrastOverTitleBand(Color3 text, const ArtShade& body) {
    double least = ContrastRatio(text, body.At(0.5f));
    for (float t : {0.3f, 0.7f}) least = std::min(least, ContrastRatio(text, body.At(t)));
    return least;
}

}  // namespace

Color3 ReadableTitleColor(Color3 wanted, const ArtShade& body) {
    if (LeastContrastOverTitleBand(wanted, body) >= kReadableContrast) return wanted;
    const Color3 light = kWhite;
    const double onLight = LeastContrastOverTitleBand(light, body);
    const double onDark = LeastContrastOverTitleBand(kDarkTitle, body);
    return onLight >= onDark ? light : kDarkTitle;
}

namespace {

bool IsStrip(Size box) {
    if (box.width <= 0 || box.height <= 0) return true;
    return std::max(box.width, box.height) >= 3 * std::min(box.width, box.height);
}

}  // namespace

ArtUse ClassifyArt(std::string_view name, ArtHolder holder, Size box) {
    const PictureName n = ReadPictureName(name);
    if (IsBattleMapArt(n)) return NameHas(n.base, "fg") ? ArtUse::Nothing : ArtUse::BattleGround;
    // an input field is drawn as one whatever stands behind it
    if (holder == ArtHolder::EditBox) return ArtUse::Field;
    if (IsGlowArt(n) || IsClearArt(n)) return ArtUse::Nothing;
    switch (holder) {
        case ArtHolder::Bar: return ArtUse::Bar;
        case ArtHolder::SliderBall: return ArtUse::Knob;
        case ArtHolder::Button:
            if (IsSwitchArt(n)) return ArtUse::Switch;
            return InIconFolder(n) ? ArtUse::Icon : ArtUse::Button;
        default: break;
    }
    if (IsRedPointArt(n)) return ArtUse::Dot;
    if (IsPlateArt(n)) return ArtUse::Plate;
    // the card and equipment frames: a rim laid over the icon, and the tile behind it; a piece's
    // mask over its card's avatar is such a rim too, so the avatar stays readable under it
    if (IsIconFrameArt(n) || NameHas(n.base, "mask")) return ArtUse::Frame;
    if (IsIconArt(n)) return IsIconPanelArt(n) ? ArtUse::Surface : ArtUse::Icon;
    if (IsLineArt(n) && IsStrip(box)) return ArtUse::Line;
    if (IsBarArt(n)) return ArtUse::Track;
    if (holder == ArtHolder::CheckBox) return NameHas(n.base, "bg") ? ArtUse::Surface : ArtUse::Mark;
    if (IsMarkArt(n)) return ArtUse::Mark;
    if (IsBackgroundArt(n)) {
        return holder == ArtHolder::Sprite || holder == ArtHolder::ImageView || holder == ArtHolder::Panel
                   ? ArtUse::Background
                   : ArtUse::Surface;
    }
    return ArtUse::Surface;
}

bool IsSolidArt(ArtUse use) {
    switch (use) {
        case ArtUse::Nothing:
        case ArtUse::Frame:
        case ArtUse::Knob:
        case ArtUse::Dot:
        case ArtUse::Line: return false;
        default: return true;
    }
}

std::optional<ArtShade> BodyOfArt(std::string_view name, ArtUse use, ButtonLook look, Color3 tint) {
    const PictureName n = ReadPictureName(name);
    switch (use) {
        case ArtUse::Button: {
            // light bodies with a gentle bevel, as the art draws them under its dark titles
            const Color3 base = TintedColor(ButtonBaseColor(n, look), tint);
            if (look == ButtonLook::Pressed) return ArtShade{ScaledColor(base, 0.86f), MixedColor(base, kWhite, 0.2f)};
            if (look == ButtonLook::Disabled) return ArtShade{MixedColor(base, kWhite, 0.14f), ScaledColor(base, 0.9f)};
            return ArtShade{MixedColor(base, kWhite, 0.42f), MixedColor(base, kWhite, 0.08f)};
        }
        case ArtUse::Surface: {
            const Color3 fill = TintedColor(SurfaceColor(n), tint);
            return ArtShade{MixedColor(fill, kWhite, 0.06f), fill, 235};
        }
        case ArtUse::Field: return ArtShade{TintedColor({236, 230, 214}, tint), TintedColor({250, 246, 236}, tint)};
        case ArtUse::Background: {
            const Color3 c = TintedColor(CalmColor(n.folder), tint);
            return ArtShade{ScaledColor(c, 1.45f), ScaledColor(c, 0.55f)};
        }
        case ArtUse::Icon: {
            const Color3 rim = TintedColor(QualityColor(n.base), tint);
            const Color3 fill = TintedColor(kIconFill, tint);
            return ArtShade{MixedColor(fill, rim, 0.25f), ScaledColor(fill, 0.8f)};
        }
        case ArtUse::Track: return ArtShade{TintedColor({22, 20, 18}, tint), TintedColor({44, 40, 36}, tint), 220};
        case ArtUse::Bar: {
            const Color3 c = TintedColor(BarColor(n.base), tint);
            return ArtShade{MixedColor(c, kWhite, 0.35f), ScaledColor(c, 0.7f)};
        }
        case ArtUse::Mark: {
            // a card's awakening stars are gold whatever their name says
            const Color3 c = TintedColor(IsWakeStarArt(n) ? Color3{238, 190, 56} : MarkColor(n.base), tint);
            return ArtShade{MixedColor(c, kWhite, 0.3f), c};
        }
        default: return std::nullopt;
    }
}

}  // namespace engine

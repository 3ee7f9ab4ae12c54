// What each kind of widget draws of its own.
#include <algorithm>

#include "engine/placeholder_look.h"
#include "engine/sdl/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"

namespace engine::sdl {
namespace {

constexpr Color3 kHintColor{128, 128, 128};

bool HasImage(const ImageSource& s) { return !s.name.empty(); }

// Layer 0: the background colour; layer 1: the background picture.
void PaintPanel(Painter& p, const Panel& panel, const Affine& m, int layer) {
    const Size size = panel.GetContentSize();
    if (layer == 0) {
        if (auto fill = panel.GetBackGroundFill()) {
            // The fill has a colour of its own: the panel's opacity fades it, but the panel's
            // colour does not tint it as it does the picture in the other layer.
            const std::uint8_t alpha = Mul255(fill->a, panel.GetOpacity());
            if (auto end = panel.GetBackGroundEndColor()) {
                p.Shade(m, {{0, 0}, size}, {fill->r, fill->g, fill->b}, *end, alpha);
            } else {
                p.Fill(m, {{0, 0}, size}, {fill->r, fill->g, fill->b}, alpha);
            }
        }
        return;
    }
    if (!HasImage(panel.GetBackGroundImage())) return;
    Image image = p.Images().FromSource(panel.GetBackGroundImage());
    if (panel.IsBackGroundImageScale9Enabled()) {
        p.DrawNineSliced(panel, m, size, image, panel.GetBackGroundImageCapInsets(), ArtHolder::Panel, panel.GetColor(),
                         panel.GetOpacity());
    } else {
        p.DrawImage(panel, m, {{0, 0}, size}, image, ArtHolder::Panel, panel.GetColor(), panel.GetOpacity());
    }
}

// An image filling the widget's box (its own size when the widget has none).
void PaintBoxImage(Painter& p, const Widget& w, const ImageSource& source, bool scale9, Rect insets,
                   const Affine& m, ArtHolder holder, ButtonLook look = ButtonLook::Normal) {
    // An empty name means that no picture was asked for and draws nothing, which differs from a
    // named picture that cannot be found: that one goes on to DrawImage as missing.
    if (!HasImage(source)) return;
    Image image = p.Images().FromSource(source);
    Rect box = NodeBox(w, image.source.size);
    if (scale9 && box.origin.x == 0 && box.origin.y == 0 && !image.Missing()) {
        p.DrawNineSliced(w, m, box.size, image, insets, holder, w.GetColor(), w.GetOpacity());
    } else {
        p.DrawImage(w, m, box, image, holder, w.GetColor(), w.GetOpacity(), w.IsFlipX(), w.IsFlipY(), look);
    }
}

// The colour a button's title is written in: the layout's, unless its picture is missing and the
// placeholder drawn in its place would not let that colour read.
Color3 TitleColor(Painter& p, const Button& b) {
    const ImageSource& source = b.GetShownImage();
    if (!HasImage(source)) return b.GetTitleColor();
    const Image image = p.Images().FromSource(source);
    if (!image.Missing()) return b.GetTitleColor();
    const auto body = BodyOfArt(image.name, ClassifyArt(image.name, ArtHolder::Button), b.GetLook(), b.GetColor());
    return body ? ReadableTitleColor(b.GetTitleColor(), *body) : b.GetTitleColor();
}

// Layer 0: the picture of its state; layer 1: the title.
void PaintButton(Painter& p, const Button& b, const Affine& m, int layer) {
    if (layer == 0) {
        return PaintBoxImage(p, b, b.GetShownImage(), b.IsScale9Enabled(), b.GetCapInsets(), m, ArtHolder::Button,
                             b.GetLook());
    }
    if (b.GetTitleText().empty()) return;
    TextLayout layout = LayoutText(b.GetTitleText(), TextBox{b.GetTitleFontSize(), 0, 0, 1, 1});
    Size size = b.GetContentSize();
    // Centres the title: a text 80 wide on a button 200 wide starts at x 60. A title wider than
    // the button gets a negative origin and sticks out equally on both sides.
    Vec2 origin{(size.width - layout.width) / 2, (size.height - layout.height) / 2};
    p.Text(m, layout, origin, b.GetTitleFontName(), b.GetTitleFontSize(), TitleColor(p, b), b.GetOpacity());
}

// The part of the bar the percentage fills, from its start side. A bar without its picture shows
// its groove too, so that the part not filled reads as such.
void PaintBar(Painter& p, const Widget& w, const ImageSource& source, float percent, bool fromRight,
              const Affine& m) {
    if (!HasImage(source)) return;
    const float k = std::clamp(percent, 0.0f, 100.0f) / 100;
    Image image = p.Images().FromSource(source);
    Rect box = NodeBox(w, image.source.size);
    // Drawn before the test for an empty bar, so a bar at 0 percent without its picture still
    // shows its groove.
    if (image.Missing()) DrawBarTrack(p, m, box, w.GetColor(), w.GetOpacity());
    if (k <= 0) return;
    Rect shown = box;
    shown.size.width *= k;
    if (fromRight) shown.origin.x += box.size.width - shown.size.width;
    if (image.Missing()) return p.Missing(w, m, shown, {image.name, ArtHolder::Bar}, w.GetColor(), w.GetOpacity());
    // The picture is cut by the same share as the box, so the visible part is not squeezed. At 25
    // percent from the right, a box 200 wide at x 0 shows 50 at x 150, and a source 100 wide at x
    // 30 gives its last 25 from x 105.
    Rect part = image.source;
    part.size.width *= k;
    if (fromRight) part.origin.x += image.source.size.width - part.size.width;
    p.ImageQuad(m, shown, image.texture, part, SDL_Color{w.GetColor().r, w.GetColor().g, w.GetColor().b, w.GetOpacity()});
}

// Drawn from back to front: the bar, its filled part from the left, then the ball. A layer without
// a picture name is left out and the others still show.
void PaintSlider(Painter& p, const Slider& s, const Affine& m) {
    PaintBoxImage(p, s, s.GetBarImage(), false, {}, m, ArtHolder::ImageView);
    PaintBar(p, s, s.GetProgressBarImage(), static_cast<float>(s.GetPercent()), false, m);
    const ImageSource& ball = s.GetShownBallImage();
    if (!HasImage(ball)) return;
    Image image = p.Images().FromSource(ball);
    Rect bar = NodeBox(s, image.source.size);
    // A missing ball has no size to go by, so it becomes a square as high as the bar.
    Size knob = image.Missing() ? Size{bar.size.height, bar.size.height} : image.source.size;
    // The ball's centre follows the percentage: at 25 percent of a bar 200 wide it stands at x 50,
    // and a ball 20 wide covers 40 to 60. At 0 and 100 percent half of the ball reaches past the
    // bar's end.
    float x = bar.origin.x + bar.size.width * std::clamp(s.GetPercent(), 0, 100) / 100.0f;
    Rect box{{x - knob.width / 2, bar.origin.y + (bar.size.height - knob.height) / 2}, knob};
    p.DrawImage(s, m, box, image, ArtHolder::SliderBall, s.GetColor(), s.GetOpacity());
}

void PaintCheckBox(Painter& p, const CheckBox& c, const Affine& m) {
    PaintBoxImage(p, c, c.GetBackgroundImage(), false, {}, m, ArtHolder::CheckBox);
    // The cross goes over the background, so this order matters; both are fitted to the widget's
    // box in the same way.
    if (c.GetSelectedState()) PaintBoxImage(p, c, c.GetCrossImage(), false, {}, m, ArtHolder::CheckBox);
}

// Digits cut from the char map, one cell per character from the start character on.
void PaintAtlas(Painter& p, const AtlasLabel& a, const Affine& m) {
    const std::string& text = a.GetStringValue();
    Image map = p.Images().FromSource(PlainImage(a.GetCharMap(), ImageKind::File));
    const float w = a.GetItemWidth(), h = a.GetItemHeight();
    // Only whole cells count, so a leftover strip at the right of the map is ignored. A cell width
    // of 0 gives 0 columns, which the test below catches before the division by columns in the
    // loop.
    const int columns = w > 0 ? static_cast<int>(map.source.size.width / w) : 0;
    if (map.Missing() || columns <= 0 || h <= 0 || a.GetStartChar().empty()) {
        // Without a usable map the string is written as ordinary text, as high as a cell, or at
        // size 20 when the cell height is not positive.
        float size = h > 0 ? h : 20;
        TextLayout layout = LayoutText(text, TextBox{size, 0, 0, 0, 0});
        p.Text(m, layout, {0, 0}, "", size, a.GetColor(), a.GetOpacity());
        return;
    }
    const auto start = static_cast<unsigned char>(a.GetStartChar()[0]);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Works on bytes, read as unsigned so that values above 127 do not turn negative. With
        // start character '0' and 5 columns, '7' has index 7: column 2 of row 1, so cells of 20x30
        // are cut at (40, 30) from the map's origin.
        const int index = static_cast<unsigned char>(text[i]) - start;
        // A character before the start character has no cell. It leaves a gap, since the position
        // of the next one comes from i and not from the number of cells drawn.
        if (index < 0) continue;
        Rect cell{{map.source.origin.x + static_cast<float>(index % columns) * w,
                   map.source.origin.y + static_cast<float>(index / columns) * h}, {w, h}};
        p.ImageQuad(m, {{static_cast<float>(i) * w, 0}, {w, h}}, map.texture, cell,
                    SDL_Color{a.GetColor().r, a.GetColor().g, a.GetColor().b, a.GetOpacity()});
    }
}

// One line of text in the box: left with a margin, centred vertically, and kept inside the box
// (what is typed and the caret push the start of a long text out of sight).
void PaintFieldText(Painter& p, const Widget& w, const std::string& text, float fontSize, Color3 color,
                    const Affine& m) {
    Size size = w.GetContentSize();
    const float room = FieldTextWidth(size.width);
    // When the box leaves no room after FieldTextWidth, the text is laid out whole instead of
    // being cut. Otherwise the end of the text is what stays, which keeps the caret added by the
    // callers in view.
    TextLayout layout = LayoutText(room > 0 ? TailThatFits(text, fontSize, room) : text, TextBox{fontSize, 0, 0, 0, 0});
    p.Text(m, layout, {kFieldTextMargin, (size.height - layout.height) / 2}, "", fontSize, color, w.GetOpacity());
}

void PaintEditBox(Painter& p, const EditBox& e, const Affine& m) {
    Image bg = p.Images().FromSource(e.GetBackground());
    if (!bg.name.empty()) p.DrawNineSliced(e, m, e.GetContentSize(), bg, {}, ArtHolder::EditBox, e.GetColor(), e.GetOpacity());
    std::string shown = e.GetDisplayText();
    Color3 color = e.GetText().empty() ? kHintColor : e.GetFontColor();
    if (e.IsEditing()) {
        // The hint must go once editing starts, or the composed text and the caret would be
        // appended to it. With "ab" typed and "c" being composed, the field shows "abc|".
        if (e.GetText().empty()) shown.clear();
        if (const std::string* composing = p.Composition()) shown += *composing;
        shown += "|";  // the caret
        // Overrides the hint grey chosen above for an empty text, because what is shown now is the
        // player's own input and the caret.
        color = e.GetFontColor();
    }
    PaintFieldText(p, e, shown, e.GetFontSize(), color, m);
}

void PaintTextField(Painter& p, const TextField& f, const Affine& m) {
    const bool empty = f.GetText().empty();
    std::string shown = empty ? f.GetPlaceHolder() : f.GetText();
    // One star for each piece SplitUtf8 returns, not for each byte: three Chinese characters take
    // nine bytes in UTF-8 but should show as three stars.
    if (!empty && f.IsPasswordEnabled()) shown.assign(SplitUtf8(f.GetText()).size(), '*');
    Color3 color = empty ? kHintColor : f.GetColor();
    if (f.IsAttachedWithIme()) {
        // typing goes here: what is typed and composed, and the caret, as in an edit box
        if (empty) shown.clear();
        if (const std::string* composing = p.Composition()) shown += *composing;
        shown += "|";
        color = f.GetColor();
    }
    PaintFieldText(p, f, shown, f.GetFontSize(), color, m);
}

}  // namespace

// Picks the painter by the widget's type and returns false when none fits, so that the caller can
// tell. The casts also accept derived classes, so a type derived from another one in this chain
// has to be tested before its base. Only panels and buttons look at `layer`; the other kinds draw
// everything on any call, and a call for a second layer would draw them twice.
bool Painter::PaintWidget(Widget& w, const Affine& m, int layer) {
    if (auto* panel = dynamic_cast<Panel*>(&w)) {
        PaintPanel(*this, *panel, m, layer);
    } else if (auto* button = dynamic_cast<Button*>(&w)) {
        PaintButton(*this, *button, m, layer);
    } else if (auto* label = dynamic_cast<Label*>(&w)) {
        // The label hands over lines it has already laid out, so they start at the origin with no
        // centring here. This is also the one call that passes an outline.
        Text(m, label->Lines(), {0, 0}, label->GetFontName(), label->GetFontSize(), label->GetColor(),
             label->GetOpacity(), &label->GetOutline());
    } else if (auto* image = dynamic_cast<ImageView*>(&w)) {
        PaintBoxImage(*this, *image, image->GetImage(), image->IsScale9Enabled(), image->GetCapInsets(), m,
                      ArtHolder::ImageView);
    } else if (auto* bar = dynamic_cast<LoadingBar*>(&w)) {
        PaintBar(*this, *bar, bar->GetImage(), bar->GetDrawnPercent(), bar->GetDirection() == LoadingBar::Direction::Right,
                 m);
    } else if (auto* slider = dynamic_cast<Slider*>(&w)) {
        PaintSlider(*this, *slider, m);
    } else if (auto* box = dynamic_cast<CheckBox*>(&w)) {
        PaintCheckBox(*this, *box, m);
    } else if (auto* edit = dynamic_cast<EditBox*>(&w)) {
        PaintEditBox(*this, *edit, m);
    } else if (auto* field = dynamic_cast<TextField*>(&w)) {
        PaintTextField(*this, *field, m);
    } else if (auto* bitmap = dynamic_cast<BitmapLabel*>(&w)) {
        // Bitmap glyphs are not used: the text is laid out at the glyph size with no font name and
        // centred in the widget's box.
        TextLayout layout = LayoutText(bitmap->GetText(), TextBox{bitmap->GetGlyphSize(), 0, 0, 0, 0});
        Size size = bitmap->GetContentSize();
        Text(m, layout, {(size.width - layout.width) / 2, (size.height - layout.height) / 2}, "",
             bitmap->GetGlyphSize(), bitmap->GetColor(), bitmap->GetOpacity());
    } else if (auto* atlas = dynamic_cast<AtlasLabel*>(&w)) {
        PaintAtlas(*this, *atlas, m);
    } else {
        return false;
    }
    return true;
}

}  // namespace engine::sdl

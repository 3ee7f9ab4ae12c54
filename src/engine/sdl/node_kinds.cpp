// What each kind of node draws of its own (its children are the walk's business).
#include <algorithm>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/gray_sprite.h"
#include "engine/label_node.h"
#include "engine/nine_slice.h"
#include "engine/progress_timer.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sdl/painter.h"
#include "engine/sprite.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/menu.h"
#include "engine/ui/widget.h"

namespace engine::sdl {
namespace {

// The size assumed for animated nodes that have none of their own; NodeBox places it about the
// anchor.
constexpr Size kAnimBox{80, 80};

// Finds the picture a sprite shows, for PaintSprite and PaintProgress. A sprite frame is preferred
// over a bare texture, and the grey copy is asked for only when a GraySprite is switched to grey.
Image SpriteImage(ImageCache& images, const Sprite& sprite) {
    auto* gray = dynamic_cast<const GraySprite*>(&sprite);
    const bool grey = gray && gray->IsGray();
    Image image = sprite.GetSpriteFrame() ? images.FromFrame(*sprite.GetSpriteFrame(), grey)
                                          : images.FromTexture(sprite.GetTexture().Get(), sprite.GetTextureRect(), grey);
    // The sprite's own rectangle wins over the frame's when it has an area; an empty one leaves
    // the source as found.
    if (sprite.GetTextureRect().size.width > 0 && sprite.GetTextureRect().size.height > 0) {
        image.source = sprite.GetTextureRect();
    }
    // Dropping the texture makes Missing() true, which sends the callers down their placeholder
    // path.
    if (sprite.IsPlaceholder()) image.texture = nullptr;
    // DrawImage skips an image with neither texture nor name, so a missing one needs a name to be
    // seen.
    if (image.Missing() && image.name.empty()) image.name = sprite.GetImageName();
    return image;
}

// A GraySprite states the colour it is drawn with; other sprites use their node colour.
Color3 SpriteTint(const Sprite& sprite) {
    if (auto* gray = dynamic_cast<const GraySprite*>(&sprite)) return gray->GetDrawnColor();
    return sprite.GetColor();
}

void PaintSprite(Painter& p, const Sprite& sprite, const Affine& m) {
    if (!sprite.GetTexture() && !sprite.GetSpriteFrame()) return;  // an empty sprite
    Image image = SpriteImage(p.Images(), sprite);
    p.DrawImage(sprite, m, {{0, 0}, sprite.GetContentSize()}, image, ArtHolder::Sprite, SpriteTint(sprite),
                sprite.GetOpacity());
}

// Draws the slices one by one over the node's size. A missing picture is not sliced but goes to
// DrawImage as a single box.
void PaintNineSlice(Painter& p, const NineSliceSprite& s, const Affine& m) {
    if (!s.GetTexture() && !s.GetSpriteFrame()) return;
    Image image = s.GetSpriteFrame() ? p.Images().FromFrame(*s.GetSpriteFrame(), false)
                                     : p.Images().FromTexture(s.GetTexture().Get(), {{0, 0}, s.GetOriginalSize()}, false);
    // The source rectangle is left empty because a placeholder is drawn from the box and the name
    // alone.
    if (s.IsPlaceholder()) image = {nullptr, {}, s.GetImageName()};
    if (image.Missing()) {
        return p.DrawImage(s, m, {{0, 0}, s.GetContentSize()}, image, ArtHolder::NineSlice, s.GetColor(), s.GetOpacity());
    }
    for (const auto& slice : s.Slices()) {
        // A slice with no width or height, as when the node is no larger than its borders, has
        // nothing to show.
        if (slice.dest.size.width <= 0 || slice.dest.size.height <= 0) continue;
        p.ImageQuad(m, slice.dest, image.texture, slice.source,
                    SDL_Color{s.GetColor().r, s.GetColor().g, s.GetColor().b, s.GetOpacity()});
    }
}

// The sprite revealed from the left by the percentage.
void PaintProgress(Painter& p, const ProgressTimer& timer, const Affine& m) {
    const Sprite* sprite = timer.GetSprite();
    if (!sprite) return;
    // Percentages outside the range are pulled in: 150 shows the full bar, and -5 gives 0 and
    // draws nothing.
    const float k = std::clamp(timer.GetPercentage(), 0.0f, 100.0f) / 100;
    if (k <= 0) return;
    Size size = timer.GetContentSize();
    Image image = SpriteImage(p.Images(), *sprite);
    // The box and the source are cut by the same share, so the picture is uncovered and not
    // squeezed. At 25 percent a bar 200 wide with a 400 pixel picture draws 100 source pixels into
    // a box 50 wide.
    Rect box{{0, 0}, {size.width * k, size.height}};
    // A missing bar still shows its progress, since only the revealed box is passed on. It takes
    // the timer's opacity alone.
    if (image.Missing()) return p.Missing(timer, m, box, {image.name, ArtHolder::Bar}, sprite->GetColor(), timer.GetOpacity());
    Rect part = image.source;
    part.size.width *= k;
    Color3 c = SpriteTint(*sprite);
    // The timer's and the sprite's opacities multiply: 128 and 128 give 64.
    p.ImageQuad(m, box, image.texture, part, SDL_Color{c.r, c.g, c.b, Mul255(timer.GetOpacity(), sprite->GetOpacity())});
}

void PaintRenderTexture(Painter& p, const RenderTexture& rt, const Affine& m) {
    for (const auto& visit : rt.GetVisits()) {
        // Only visits that carry text are drawn here.
        if (visit.text.empty() || visit.fontSize <= 0) continue;
        TextLayout layout = LayoutText(visit.text, TextBox{visit.fontSize, 0, 0, 0, 0});
        Vec2 origin{visit.position.x - visit.anchor.x * layout.width, visit.position.y - visit.anchor.y * layout.height};
        p.Text(m, layout, origin, "", visit.fontSize, visit.color, rt.GetOpacity());
    }
}

// Armatures, skeletons and particles have no art: they draw nothing (their movements and events
// run all the same), except battle fighters and the models a screen gives a stand-in, which
// show as figures, and marks, which stand in as a glow around what they mark. With the
// missing-art labels on, each shows as a box naming what plays.
bool PaintAnimated(Painter& p, Node& node, const Affine& m) {
    std::string caption;
    if (auto* a = dynamic_cast<Armature*>(&node)) {
        if (a->GetStandInFigure()) {
            DrawFighterFigure(p, m, *a);
            return true;
        }
        // The glow is added first, so an effect mark, words or the label box are painted over it.
        if (const auto& glow = a->GetStandInGlow()) DrawGlow(p, m, *glow, a->GetColor(), a->GetOpacity());
        caption = a->GetArmatureName() + ":" + a->GetAnimation().GetCurrentMovementID();
        // Effects that point at something or carry words are seen without their art. Their
        // descriptions carry timing and events only, never pictures, so a loaded one is drawn
        // the same way as one that is missing.
        const EffectMark mark = MarkOfEffect(a->GetArmatureName(), a->GetAnimation().GetCurrentMovementID());
        // A mark takes precedence; words are looked up only for an effect that has none.
        if (mark != EffectMark::None) {
            DrawEffectMark(p, m, mark, NodeBox(node, kAnimBox), node.GetColor(), node.GetOpacity());
        } else if (const std::string_view words = PictureWords(a->GetArmatureName()); !words.empty()) {
            DrawEffectWords(p, m, NodeBox(node, kAnimBox), words, node.GetColor(), node.GetOpacity());
        }
    } else if (auto* s = dynamic_cast<SkeletonAnimation*>(&node)) {
        if (s->GetStandInFigure()) {
            DrawFighterFigure(p, m, *s);
            return true;
        }
        caption = "skeleton:" + s->State().CurrentName();
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(&node)) {
        // A stopped particle system returns before its caption is set, so it shows no box even
        // with labels on.
        if (!ps->IsActive()) return true;
        caption = ps->GetFile();
    } else {
        return false;
    }
    // Figures have returned by now, so the box appears only for nodes without one.
    if (MissingArtLabels()) p.Placeholder(m, NodeBox(node, kAnimBox), caption, node.GetColor(), node.GetOpacity());
    return true;
}

}  // namespace

// Multiplies two values where 255 stands for one. Adding 127 rounds to the nearest: 255 and 200
// give 200, and 1 and 127 give 0. The product is an int, so it does not overflow a byte.
std::uint8_t Mul255(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// Picks the drawing by the node's class; the first cast that succeeds wins, so a class that fits
// two branches is drawn by the earlier one. Only widgets make use of the layer.
void Painter::PaintOwn(Node& node, const Affine& m, int layer) {
    // This hides the node's own content only: Visit goes through the children separately.
    if (node.GetOpacity() == 0) return;
    if (auto* widget = dynamic_cast<Widget*>(&node)) {
        PaintWidget(*widget, m, layer);
    } else if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        PaintSprite(*this, *sprite, m);
    } else if (auto* colour = dynamic_cast<ColorLayer*>(&node)) {
        Color4 f = colour->GetFill();
        Fill(m, {{0, 0}, colour->GetContentSize()}, {f.r, f.g, f.b}, f.a);
    } else if (auto* label = dynamic_cast<TextLabel*>(&node)) {
        // The outline is passed by address and only has to live for the call to Text.
        const Outline outline{label->HasOutline(), label->GetOutlineColor(), label->GetOutlineWidth()};
        Text(m, label->Lines(), {0, 0}, label->GetFontName(), label->GetFontSize(), label->GetColor(),
             label->GetOpacity(), &outline);
    } else if (auto* nine = dynamic_cast<NineSliceSprite*>(&node)) {
        PaintNineSlice(*this, *nine, m);
    } else if (auto* timer = dynamic_cast<ProgressTimer*>(&node)) {
        PaintProgress(*this, *timer, m);
    } else if (auto* rt = dynamic_cast<RenderTexture*>(&node)) {
        PaintRenderTexture(*this, *rt, m);
    } else if (auto* item = dynamic_cast<MenuItemImage*>(&node)) {
        Image image = images_.FromSource(item->GetShownImage());
        // An item without a size of its own takes the picture's, placed about its anchor.
        DrawImage(*item, m, NodeBox(*item, image.source.size), image, ArtHolder::Button, item->GetColor(),
                  item->GetOpacity());
    } else {
        // Nodes of no known kind, such as plain containers, end here and draw nothing.
        PaintAnimated(*this, node, m);
    }
}

}  // namespace engine::sdl

#include "support/geometry_check.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/anim/animation_node.h"
#include "engine/anim/figure_parts.h"
#include "engine/director.h"
#include "engine/label_node.h"
#include "engine/nine_slice.h"
#include "engine/placeholder_look.h"
#include "engine/placeholder_words.h"
#include "engine/resource_lookup.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/text_metrics.h"
#include "engine/touch/touch_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/drawn_text.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/page_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/table_view.h"
#include "engine/ui/touch_group.h"
#include "support/screen_driver.h"
#include "support/source_root.h"

namespace testing_support {

using engine::Affine;
using engine::Color3;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::Widget;

namespace {

constexpr float kSlack = 1;       // points a box may pass another's edge by (rounding of layouts)
constexpr float kMinOverlap = 1;  // overlaps thinner than this are touching, not covering
constexpr float kHideOverlap = 3;  // a control hides what it covers by more than this each way
constexpr double kMinContrast = engine::kReadableContrast;  // the least contrast ratio a text needs to read

bool HasArea(const Rect& r) { return r.size.width > 0 && r.size.height > 0; }

bool Meets(const Rect& a, const Rect& b) {
    const Rect i = Intersection(a, b);
    return i.size.width > kMinOverlap && i.size.height > kMinOverlap;
}

bool CoversDesign(const Rect& r) { return Inside(kDesignArea, r, 2); }

// The drawn text in the node's own space, as the window's painter places it.
std::optional<Rect> LocalTextRect(const Node& n) { return engine::LocalDrawnTextRect(n); }

bool IsLabelKind(const Node& n) {
    return dynamic_cast<const engine::Label*>(&n) || dynamic_cast<const engine::TextLabel*>(&n) ||
           dynamic_cast<const engine::BitmapLabel*>(&n) || dynamic_cast<const engine::AtlasLabel*>(&n);
}

// Whether an image names a picture the window has none of: then the placeholder theme draws it.
bool PictureMissing(const engine::ImageSource& image) {
    if (image.kind == engine::ImageKind::Frame) {
        auto frame = engine::SpriteFrameCache::Get().GetSpriteFrame(image.name);
        return !frame || frame->IsPlaceholder() || !frame->GetTexture() || frame->GetTexture()->IsPlaceholder();
    }
    return !engine::FindResourceFile(image.name).has_value();
}

// What a node draws of its own as the window draws it: nothing, a picture or a fill; whether it
// covers its whole box, and the colours of its body (for a missing picture, those of the
// placeholder theme, from the engine's own decision). A picture the window has is drawn as it
// is: solid, in colours the check cannot read.
struct Look {
    bool draws = false;
    bool solid = false;
    bool known = true;                   // its colours are known
    std::optional<engine::ArtShade> body;  // over its whole box (for a bar: its groove)
    std::optional<engine::ArtShade> fill;  // a bar's filled part
    std::string picture;                 // the picture's name, when it draws one
    std::optional<engine::ArtUse> use;   // what the placeholder theme draws it as, for a missing picture
    bool screenWide = false;             // a background nothing sized: the window draws it over the screen
    // the words the window writes on it for missing art (a tile's id, a sign's cross, a fighter's
    // name plate), in world space, as the engine places them
    std::optional<engine::PlacedWords> words;
    Rect wordsRect;
};

// Design points one unit of the space under `m` spans.
float UnitPoints(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

void AddWords(Look& look, std::optional<engine::PlacedWords> words, const Affine& space) {
    if (!words || (words->text.empty() && words->whole)) return;
    look.wordsRect = engine::BoundsUnder(space, words->rect);
    look.words = std::move(words);
}

void AddPicture(Look& look, const Node& n, const std::string& name, bool missing, engine::ArtHolder holder,
                engine::ButtonLook state = engine::ButtonLook::Normal) {
    if (name.empty()) return;
    look.picture = name;
    if (!missing) {
        look.draws = look.solid = true;
        look.known = false;
        look.body.reset();
        return;
    }
    const engine::ArtUse use = engine::ClassifyArt(name, holder, n.GetContentSize());
    if (use == engine::ArtUse::Nothing) return;
    look.draws = true;
    look.use = use;
    if (n.GetContentSize().width > 0 && n.GetContentSize().height > 0) {
        // the same words the window writes, unless a label on the picture says them
        const Rect box{{0, 0}, n.GetContentSize()};
        const std::string& own = n.GetArtWords();
        const bool alongTop = !own.empty() && n.ArtWordsAlongTop();
        const bool labelled =
            (!own.empty() || !engine::PictureWords(name).empty()) && !alongTop && engine::LabelStandsOn(n, box);
        const Affine world = n.WorldTransform();
        AddWords(look, engine::WordsOfArt(name, use, box, labelled, UnitPoints(world), own, alongTop), world);
    }
    if (!engine::IsSolidArt(use)) return;
    look.solid = true;
    look.known = true;
    look.body = engine::BodyOfArt(name, use, state, n.GetColor());
    if (!look.body) look.known = false;  // a battle map: sky and ground
    look.screenWide = (use == engine::ArtUse::Background || use == engine::ArtUse::BattleGround) &&
                      n.GetContentSize() == engine::Texture::kPlaceholderSize;
}

void AddPicture(Look& look, const Node& n, const engine::ImageSource& image, engine::ArtHolder holder,
                engine::ButtonLook state = engine::ButtonLook::Normal) {
    if (!image.name.empty()) AddPicture(look, n, engine::ArtName(image), PictureMissing(image), holder, state);
}

// The name a sprite's missing picture is drawn by: its placeholder's (the file asked for when no
// sheet held the frame), else the sprite's own.
template <class S>
std::string SpriteArtName(const S& s) {
    return s.IsPlaceholder() && s.GetTexture() ? s.GetTexture()->GetName() : s.GetImageName();
}

void AddFill(Look& look, Color3 top, Color3 bottom, std::uint8_t alpha) {
    if (alpha == 0) return;
    look.draws = true;
    look.solid = look.solid || alpha == 255;
    look.body = engine::ArtShade{top, bottom, alpha};
}

Look LookOf(const Node& n) {
    Look look;
    if (auto* i = dynamic_cast<const engine::ImageView*>(&n)) {
        AddPicture(look, n, i->GetImage(), engine::ArtHolder::ImageView);
    } else if (auto* p = dynamic_cast<const engine::Panel*>(&n)) {
        if (auto fill = p->GetBackGroundFill()) {
            const Color3 top{fill->r, fill->g, fill->b};
            AddFill(look, top, p->GetBackGroundEndColor().value_or(top), fill->a);
        }
        if (!p->GetBackGroundImage().name.empty()) {
            Look picture;
            AddPicture(picture, n, p->GetBackGroundImage(), engine::ArtHolder::Panel);
            if (picture.solid || !look.draws) look = picture;
        }
    } else if (auto* b = dynamic_cast<const engine::Button*>(&n)) {
        AddPicture(look, n, b->GetShownImage(), engine::ArtHolder::Button, b->GetLook());
    } else if (auto* c = dynamic_cast<const engine::CheckBox*>(&n)) {
        AddPicture(look, n, c->GetBackgroundImage(), engine::ArtHolder::CheckBox);
    } else if (auto* e = dynamic_cast<const engine::EditBox*>(&n)) {
        AddPicture(look, n, e->GetBackground(), engine::ArtHolder::EditBox);
    } else if (auto* bar = dynamic_cast<const engine::LoadingBar*>(&n)) {
        if (!bar->GetImage().name.empty()) {
            look.draws = look.solid = true;
            look.picture = bar->GetImage().name;
            if (PictureMissing(bar->GetImage())) {
                // the groove under the whole box, the bar over the part filled
                look.body = engine::BodyOfArt(look.picture, engine::ArtUse::Track, engine::ButtonLook::Normal, n.GetColor());
                look.fill = engine::BodyOfArt(look.picture, engine::ArtUse::Bar, engine::ButtonLook::Normal, n.GetColor());
            } else {
                look.known = false;
            }
        }
    } else if (auto* sl = dynamic_cast<const engine::Slider*>(&n)) {
        AddPicture(look, n, sl->GetBarImage(), engine::ArtHolder::ImageView);
    } else if (auto* layer = dynamic_cast<const engine::ColorLayer*>(&n)) {
        const engine::Color4 f = layer->GetFill();
        AddFill(look, {f.r, f.g, f.b}, {f.r, f.g, f.b}, f.a);
    } else if (auto* nine = dynamic_cast<const engine::NineSliceSprite*>(&n)) {
        if (nine->GetTexture() || nine->GetSpriteFrame()) {
            AddPicture(look, n, SpriteArtName(*nine), nine->IsPlaceholder(), engine::ArtHolder::NineSlice);
        }
    } else if (auto* sp = dynamic_cast<const engine::Sprite*>(&n)) {
        if (sp->GetTexture() || sp->GetSpriteFrame()) {
            AddPicture(look, n, SpriteArtName(*sp), sp->IsPlaceholder(), engine::ArtHolder::Sprite);
        }
    } else if (auto* model = dynamic_cast<const engine::AnimationNode*>(&n)) {
        // a model without art stands as a figure with its name on a plate over its head
        const auto& figure = model->GetStandInFigure();
        if (const auto parts = engine::PartsOfModelFigure(*model); parts && figure && !figure->name.empty()) {
            const Affine space = engine::FigureToWorld(*model);
            AddWords(look, engine::FigureNameWords(figure->name, parts->plate, UnitPoints(space)), space);
        }
    }
    return look;
}

bool DrawsFill(const Node& n) { return LookOf(n).solid; }

// A picture of a list cell: what draws an image or a fill.
bool IsPicture(const Node& n) {
    if (dynamic_cast<const engine::Button*>(&n) || dynamic_cast<const engine::LoadingBar*>(&n)) return true;
    return DrawsFill(n);
}

bool IsControl(const Widget& w) {
    if (dynamic_cast<const engine::ScrollView*>(&w) || dynamic_cast<const engine::PageView*>(&w)) return false;
    if (w.HasTouchListener()) return true;
    return dynamic_cast<const engine::Button*>(&w) || dynamic_cast<const engine::CheckBox*>(&w) ||
           dynamic_cast<const engine::Slider*>(&w) || dynamic_cast<const engine::TextField*>(&w) ||
           dynamic_cast<const engine::EditBox*>(&w);
}

bool IsAncestor(const Node* maybe, const Node* of) {
    for (const Node* n = of ? of->GetParent() : nullptr; n; n = n->GetParent()) {
        if (n == maybe) return true;
    }
    return false;
}

std::string KindOf(const Node& n) {
    if (auto* w = dynamic_cast<const Widget*>(&n)) return w->Description();
    if (dynamic_cast<const engine::TextLabel*>(&n)) return "TextLabel";
    if (dynamic_cast<const engine::Sprite*>(&n)) return "Sprite";
    if (dynamic_cast<const engine::TableView*>(&n)) return "TableView";
    if (dynamic_cast<const engine::TableViewCell*>(&n)) return "TableViewCell";
    if (dynamic_cast<const engine::ColorLayer*>(&n)) return "ColorLayer";
    if (dynamic_cast<const engine::TouchGroup*>(&n)) return "TouchGroup";
    if (dynamic_cast<const engine::Layer*>(&n)) return "Layer";
    return "Node";
}

struct Handler {
    Node* node;
    int priority;
};

// The touch handlers of the running scene in the dispatcher's order.
std::vector<Handler> HandlersInOrder() {
    std::vector<Handler> out;
    Node* scene = engine::Director::Get().GetRunningScene();
    if (!scene) return out;
    auto& d = engine::TouchDispatcher::Get();
    std::function<void(Node&)> walk = [&](Node& n) {
        if (auto* layer = dynamic_cast<engine::TouchLayer*>(&n);
            layer && layer->IsRunning() && layer->IsTouchEnabled() && d.HasHandler(layer)) {
            out.push_back({layer, d.GetPriority(layer)});
        }
        for (const auto& c : n.GetChildren()) walk(*c);
    };
    walk(*scene);
    std::stable_sort(out.begin(), out.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return engine::TouchDispatcher::DrawsAbove(a.node, b.node);
    });
    return out;
}

Widget* TapTargetWith(const std::vector<Handler>& handlers, Vec2 world, Node** layer) {
    for (const Handler& h : handlers) {
        if (auto* group = dynamic_cast<engine::TouchGroup*>(h.node)) {
            if (Widget* hit = group->HitWidget(world)) {
                if (layer) *layer = group;
                return hit;
            }
        } else if (auto* table = dynamic_cast<engine::TableView*>(h.node)) {
            if (ShownInTree(*table) && WorldRect(*table).Contains(world)) {
                if (layer) *layer = table;
                return nullptr;
            }
        }
        // other layers (touch recorders, the press effect) decide in code; they let taps through
    }
    if (layer) *layer = nullptr;
    return nullptr;
}

bool UnderTable(const Node& n) {
    for (const Node* p = n.GetParent(); p; p = p->GetParent()) {
        if (dynamic_cast<const engine::TableView*>(p)) return true;
        if (dynamic_cast<const engine::TouchGroup*>(p)) return false;
    }
    return false;
}

// One node on show, in the renderer's draw order.
struct Item {
    Node* node = nullptr;
    Rect rect;                 // world box
    std::optional<Rect> clip;  // the clip of the containers above
    int order = 0;
    const Node* frame = nullptr;  // the top widget of its touch group (its screen or pop-up)
    bool fill = false;         // draws a picture or a fill that hides what lies below
    Look look;                 // what it draws of its own
    Rect drawn;                // where the window draws its own picture or fill
    bool shield = false;       // a whole-screen widget that takes touches (a pop-up's shield)
    bool backdrop = false;     // a pop-up's dimming backdrop over its own screen: see-through, covering
                               // the screen that holds it and taking its touches
    bool moving = false;       // it runs actions of its own (a marquee)
    bool partialBackdrop = false;  // a backdrop candidate over part of its screen, until its frame is found
    bool overPart = false;     // a backdrop over part of its screen, holding its dialog's opaque frame
};

class Scan {
public:
    Scan() {
        Node* scene = engine::Director::Get().GetRunningScene();
        if (scene) Visit(*scene, Affine{}, std::nullopt, nullptr);
        for (const Item& it : items_) index_[it.node] = &it - items_.data();
        for (Item& it : items_) {
            if (!it.partialBackdrop) continue;
            for (const auto& c : it.node->GetChildren()) {
                const Item* child = Of(c.Get());
                if (child && child->fill && Inside(child->rect, it.rect, kSlack)) it.backdrop = it.overPart = true;
            }
        }
        for (const Item& it : items_) {
            if (it.fill) fills_.push_back(&it);
            if (it.shield || it.backdrop) shields_.push_back(&it);
        }
    }
    const std::vector<Item>& Items() const { return items_; }
    const Item* Of(const Node* n) const {
        auto it = index_.find(n);
        return it == index_.end() ? nullptr : &items_[it->second];
    }
    // Hidden from view: under a picture or fill drawn after it over the whole design area, or
    // over all of `r` from another screen or pop-up, or from an overlay of its own screen behind
    // a shield (an item's tip); what else covers it in its own screen is a fault the rules are
    // there to see. A holder's own backdrop is part of what it shows, not a cover: the screen
    // drawn over its background picture is on show.
    bool Hides(const Item& p, const Item& x, const Rect& r) const {
        if (p.order <= x.order || p.node == x.node || IsAncestor(x.node, p.node)) return false;
        const bool over = p.frame != x.frame || InOverlayAbove(p, x);
        if (!CoversDesign(p.drawn) && (!over || !Inside(r, p.drawn, 0))) return false;
        return !IsAncestor(p.node, x.node);
    }
    // `s`, a shield or a backdrop, is drawn over `x` and takes its touches: a shield over the
    // whole screen, a backdrop over what its holder drew before it; a backdrop over part of the
    // screen also over what of its screen lies wholly under it (a page beneath the dialog that a
    // container of the screen's own holds over it).
    static bool ShieldOver(const Item& s, const Item& x) {
        if (s.order <= x.order || IsAncestor(s.node, x.node)) return false;
        if (s.shield || IsAncestor(s.node->GetParent(), x.node)) return true;
        return s.overPart && s.frame == x.frame && !IsAncestor(x.node, s.node) && Inside(Clipped(x, x.rect), s.rect, kSlack);
    }
    // `p` belongs to a shield drawn over `x`: held by it, or for a backdrop drawn over it by the
    // screen that holds the backdrop (a dialog beside its blocker).
    bool InOverlayAbove(const Item& p, const Item& x) const {
        for (const Item* s : shields_) {
            if (!ShieldOver(*s, x)) continue;
            if (s->node == p.node || IsAncestor(s->node, p.node)) return true;
            if (s->backdrop && p.order > s->order && IsAncestor(s->node->GetParent(), p.node)) return true;
        }
        return false;
    }
    bool Occluded(const Item& it) const {
        const Rect r = Clipped(it, it.rect);
        for (const Item* p : fills_) {
            if (Hides(*p, it, r)) return true;
        }
        return false;
    }
    // Put away behind another screen: under a picture or fill drawn after it over the whole
    // design area, or behind a shield that takes the touches over it and draws (a pop-up's
    // dimming); a bare shield (a layer's root that takes the touches) puts nothing away. A picture
    // over part of the screen, however much of the item it covers, leaves the item on show.
    bool PutAway(const Item& it) const {
        for (const Item* p : fills_) {
            if (CoversDesign(p->drawn) && Hides(*p, it, it.rect)) return true;
        }
        for (const Item* s : shields_) {
            if (s->look.draws && s->node->GetOpacity() > 0 && ShieldOver(*s, it)) return true;
        }
        return false;
    }
    // A picture drawn after `lower` (hiding `lowerRect` of it) and under `upper`.
    bool HiddenBetween(const Item& lower, const Rect& lowerRect, const Item& upper) const {
        for (const Item* p : fills_) {
            if (p->order >= upper.order && !IsAncestor(p->node, upper.node)) continue;
            if (Hides(*p, lower, lowerRect)) return true;
        }
        return false;
    }
    // Covered by a later pop-up: hidden, or behind a whole-screen shield that takes its touches
    // (of another screen, or an overlay of its own screen such as an item's tip), or behind the
    // dimming backdrop of a pop-up its own screen holds.
    bool BehindPopup(const Item& it) const {
        if (Occluded(it)) return true;
        for (const Item* s : shields_) {
            if (ShieldOver(*s, it)) return true;
        }
        return false;
    }
    // Behind a shield or backdrop that `holder`, which holds `it`, is not behind: a pop-up of
    // the holder's own.
    bool BehindPopupOver(const Item& it, const Item& holder) const {
        for (const Item* s : shields_) {
            if (ShieldOver(*s, it) && !ShieldOver(*s, holder)) return true;
        }
        return false;
    }
    // The dimming backdrops of pop-ups held by screens, in draw order.
    std::vector<const Item*> Backdrops() const {
        std::vector<const Item*> out;
        for (const Item* s : shields_) {
            if (s->backdrop) out.push_back(s);
        }
        return out;
    }
    // The part of `r` inside the item's clip; empty when clipped away.
    static Rect Clipped(const Item& it, const Rect& r) { return it.clip ? Intersection(r, *it.clip) : r; }
    // The colour the window shows at `at` under everything drawn from `order` on: the top-most
    // picture or fill there, blended over what lies below it when it is see-through; the window's
    // black where nothing is drawn. Nothing when a picture there has colours the check cannot
    // read (a picture the window has).
    struct Under {
        Color3 color;
        const Node* from = nullptr;  // the picture or fill that gives it
    };
    std::optional<Under> ColorUnder(Vec2 at, int order) const {
        for (int k = std::min(order, static_cast<int>(items_.size())) - 1; k >= 0; --k) {
            const Item& x = items_[static_cast<std::size_t>(k)];
            if (!x.look.draws || x.node->GetOpacity() == 0 || !x.drawn.Contains(at)) continue;
            if (x.clip && !x.clip->Contains(at)) continue;
            if (!x.look.known) return std::nullopt;
            std::optional<engine::ArtShade> shade = x.look.body;
            if (auto* bar = dynamic_cast<const engine::LoadingBar*>(x.node); bar && x.look.fill) {
                // the filled part runs from the bar's start side
                const float k01 = std::clamp(bar->GetDrawnPercent(), 0.0f, 100.0f) / 100;
                const float along = (at.x - x.drawn.origin.x) / std::max(x.drawn.size.width, 1.0f);
                const bool filled = bar->GetDirection() == engine::LoadingBar::Direction::Right ? along >= 1 - k01 : along <= k01;
                if (filled) shade = x.look.fill;
            }
            if (!shade) continue;
            const float t = (at.y - x.drawn.origin.y) / std::max(x.drawn.size.height, 1.0f);
            const Color3 c = shade->At(t);
            const int alpha = (shade->alpha * x.node->GetOpacity() + 127) / 255;
            if (alpha >= 255) return Under{c, x.node};
            auto below = ColorUnder(at, x.order);
            if (!below) return std::nullopt;
            return Under{engine::MixedColor(below->color, c, static_cast<float>(alpha) / 255), x.node};
        }
        return Under{{0, 0, 0}, nullptr};
    }
    // The words the window writes on the item's missing picture, where they are on show: the
    // part not clipped away; nothing when none are written or they are hidden.
    std::optional<Rect> ShownWords(const Item& it) const {
        if (!it.look.words || it.node->GetOpacity() == 0) return std::nullopt;
        const Rect r = Clipped(it, it.look.wordsRect);
        if (!HasArea(r) || !Meets(r, kDesignArea)) return std::nullopt;
        for (const Item* p : fills_) {
            if (Hides(*p, it, r)) return std::nullopt;
        }
        return r;
    }
    bool OnShow(const Item& it) const {
        // wholly off the design area (a side bar slid away) is not on show either
        return HasArea(Clipped(it, it.rect)) && Meets(it.rect, kDesignArea) && !Occluded(it);
    }

private:
    void Visit(Node& n, const Affine& parentWorld, std::optional<Rect> clip, const Node* frame) {
        if (!n.IsVisible()) return;
        const Affine world = n.WorldTransformUnder(parentWorld);
        const Rect rect = engine::BoundsUnder(world, {{0, 0}, n.GetContentSize()});
        const auto* w = dynamic_cast<const Widget*>(&n);
        if (!frame) frame = &n;  // the top widget of a group (or a node of its own on a layer)
        std::optional<Rect> inner = clip;
        if (w && w->ClipsChildren()) inner = clip ? Intersection(*clip, rect) : rect;
        // what a layer, a touch group or the scene holds starts screens of its own
        const Node* below = dynamic_cast<const engine::Layer*>(&n) || dynamic_cast<const engine::Scene*>(&n) ? nullptr : frame;
        // the node takes its place among its children as the window draws it (its top layer)
        const int place = engine::OwnPlaceLayer(n);
        engine::ForEachDrawStep(
            n, [&](int layer) { if (layer == place) Add(n, rect, clip, frame, w); },
            [&](Node& kid) { Visit(kid, world, inner, below); });
    }

    void Add(Node& n, const Rect& rect, std::optional<Rect> clip, const Node* frame, const Widget* w) {
        Item it;
        it.node = &n;
        it.rect = rect;
        it.clip = clip;
        it.order = static_cast<int>(items_.size());
        it.frame = frame;
        it.moving = n.GetNumberOfRunningActions() > 0;  // its own movement only: holders pulse and glow for ever
        it.look = LookOf(n);
        it.drawn = it.look.screenWide ? kDesignArea : rect;
        it.fill = it.look.solid && n.GetOpacity() > 0 && HasArea(rect);
        it.shield = CoversDesign(rect) && w && w->IsTouchEnabled();
        // a dimming backdrop: a see-through panel over the whole of the screen that holds it (the
        // screen's width, half its height at least), taking the touches beside the pop-up it holds
        // or that is drawn over it; a list's see-through ground is none
        const bool panel = dynamic_cast<const engine::Panel*>(&n) && !dynamic_cast<const engine::ScrollView*>(&n) &&
                           !dynamic_cast<const engine::PageView*>(&n);
        if (!it.shield && panel && w->IsTouchEnabled() && it.look.draws && !it.look.solid && it.look.body) {
            const auto* holder = dynamic_cast<const Widget*>(n.GetParent());
            const Rect held = holder ? WorldRect(*holder) : Rect{};
            const Rect onScreen = Intersection(rect, kDesignArea);
            const bool halfTheScreen = onScreen.size.width * onScreen.size.height * 2 >= kDesignArea.size.width * kDesignArea.size.height;
            it.backdrop = held.size.width >= kDesignArea.size.width - 2 && held.size.height >= kDesignArea.size.height / 2 &&
                          Inside(held, rect, 2);
            // or one laid over part of its screen, at least half the window, holding the pop-up's
            // opaque frame (a page's dialog; the frame is looked for once the scan is done)
            it.partialBackdrop = !it.backdrop && halfTheScreen && Inside(rect, held, 2);
        }
        items_.push_back(it);
    }

    std::vector<Item> items_;
    std::map<const Node*, std::size_t> index_;
    std::vector<const Item*> fills_;
    std::vector<const Item*> shields_;
};

// The colour a text is drawn in; nothing for an outlined one, whose outline sets it apart.
std::optional<Color3> TextColor(const Node& n) {
    if (auto* l = dynamic_cast<const engine::Label*>(&n)) {
        if (l->GetOutline().enabled && l->GetOutline().width > 0) return std::nullopt;
        return l->GetColor();
    }
    if (auto* t = dynamic_cast<const engine::TextLabel*>(&n)) {
        if (t->HasOutline()) return std::nullopt;
        return t->GetColor();
    }
    if (auto* b = dynamic_cast<const engine::Button*>(&n)) {
        // over a missing picture the window writes the title in a colour that reads on the placeholder
        const engine::ImageSource& image = b->GetShownImage();
        if (image.name.empty() || !PictureMissing(image)) return b->GetTitleColor();
        const auto body = engine::BodyOfArt(image.name, engine::ClassifyArt(image.name, engine::ArtHolder::Button),
                                            b->GetLook(), b->GetColor());
        return body ? engine::ReadableTitleColor(b->GetTitleColor(), *body) : b->GetTitleColor();
    }
    constexpr Color3 kHint{128, 128, 128};  // the window's colour of a field's hint
    if (auto* e = dynamic_cast<const engine::EditBox*>(&n)) return e->GetText().empty() ? kHint : e->GetFontColor();
    if (auto* f = dynamic_cast<const engine::TextField*>(&n)) return f->GetText().empty() ? kHint : f->GetColor();
    if (dynamic_cast<const engine::BitmapLabel*>(&n) || dynamic_cast<const engine::AtlasLabel*>(&n)) return n.GetColor();
    return std::nullopt;
}

std::string ColorName(Color3 c) { return fmt::format("#{:02x}{:02x}{:02x}", c.r, c.g, c.b); }

// The dark band an icon's count is written on.
bool IsCountStrip(const Item& it) { return engine::NameHas(engine::ReadPictureName(it.look.picture).base, "darkred"); }

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return s.substr(b);
}

constexpr const char* kReasonMark = " => ";

// A line standing for a class of findings: one of its fields is "*".
bool IsPattern(const std::string& key) {
    return key.rfind("* | ", 0) == 0 || key.find(" | * | ") != std::string::npos || key.ends_with(" | *");
}
constexpr const char* kDefaultReason = "layout fault, to mend";

struct AllowLine {
    std::string key, reason;
};

std::vector<std::string> ReadLines(const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}


// --- the battle's rules: what lies over a fighter, a see-through panel over a text, a control
// under a band that runs over every screen --------------------------------------------------------

using AddBattleFinding = std::function<void(int rule, std::string what, const Node& a, const Rect& ra, const Node* b, const Rect& rb)>;

bool Overlaps(const Rect& a, const Rect& b) {
    const Rect i = Intersection(a, b);
    return i.size.width >= kHideOverlap && i.size.height >= kHideOverlap;
}

// A battle's fighter as the window draws it without art: a figure standing on its node at full
// height with its name on a plate over its head.
struct Fighter {
    const Item* item;
    engine::FigureParts parts;
};

std::vector<Fighter> FightersOnShow(const Scan& scan) {
    std::vector<Fighter> out;
    bool own = false, enemy = false;
    for (const Item& it : scan.Items()) {
        auto* model = dynamic_cast<const engine::AnimationNode*>(it.node);
        if (model == nullptr || !model->GetStandInFigure() || model->GetStandInFigure()->height > 0) continue;
        // a picture of the battle's own layers over the figure, over part of it or all of it (a
        // portrait on its body, wherever its feet stand), is what the rule is there to see
        if (model->GetOpacity() == 0 || scan.PutAway(it)) continue;
        auto parts = engine::WorldFigureParts(*model);
        if (!parts || !Meets(parts->body, kDesignArea)) continue;
        (model->GetStandInFigure()->ownSide ? own : enemy) = true;
        out.push_back({&it, *parts});
    }
    // a lone figure (a page's adviser, the enemies a tower floor shows) is no battle's line
    if (!own || !enemy) out.clear();
    return out;
}

// 12. nothing the battle draws after a fighter lies on its figure: no picture, fill or control on
// its body, head or name (a board, a badge, a button, a passing effect's icon or card), no text
// and no other fighter on its head or name. Under a darkening drawn over the whole field (a
// skill's show) the field is not on show.
void FighterRule(const Scan& scan, const AddBattleFinding& add) {
    const std::vector<Fighter> fighters = FightersOnShow(scan);
    for (const Fighter& f : fighters) {
        const Item& fi = *f.item;
        bool dimmed = false;
        for (const Item& x : scan.Items()) {
            if (x.order <= fi.order || IsAncestor(fi.node, x.node)) continue;
            if (CoversDesign(x.drawn) && x.look.draws && x.node->GetOpacity() > 0) dimmed = true;
            if (dimmed) break;
            if (x.node->GetOpacity() == 0 || CoversDesign(x.rect)) continue;
            // another fighter: its figure on this one's head or name
            if (auto* model = dynamic_cast<const engine::AnimationNode*>(x.node); model && model->GetStandInFigure()) {
                if (model->GetOpacity() == 0) continue;
                const auto other = engine::WorldFigureParts(*model);
                if (!other) continue;
                for (const Rect& part : {other->body, other->head, other->plate}) {
                    if (!HasArea(part)) continue;
                    if (Overlaps(part, f.parts.plate)) {
                        add(12, "fighter over a fighter's name", *x.node, part, fi.node, f.parts.plate);
                        break;
                    }
                    if (Overlaps(part, f.parts.head)) {
                        add(12, "fighter over a fighter's head", *x.node, part, fi.node, f.parts.head);
                        break;
                    }
                }
                continue;
            }
            std::optional<Rect> r;
            const bool text = IsLabelKind(*x.node);
            if (text) {
                r = TextRect(*x.node);
            } else if (x.look.draws || dynamic_cast<const engine::Button*>(x.node)) {
                r = x.drawn;
            }
            if (!r || !HasArea(*r)) continue;
            const Rect shown = Scan::Clipped(x, *r);
            if (HasArea(f.parts.plate) && Overlaps(shown, f.parts.plate)) {
                add(12, text ? "text over a fighter's name" : "covers a fighter's name", *x.node, shown, fi.node, f.parts.plate);
            } else if (Overlaps(shown, f.parts.head)) {
                add(12, text ? "text over a fighter's head" : "covers a fighter's head", *x.node, shown, fi.node, f.parts.head);
            } else if (!text && Overlaps(shown, f.parts.body)) {
                add(12, "covers a fighter's body", *x.node, shown, fi.node, f.parts.body);
            }
        }
    }
}

// A see-through panel: a fill that lets what lies under it show through, over part of the screen
// (a dimming backdrop or a shield over the whole of it sets a pop-up apart, and is none).
bool SeeThroughPanel(const Item& p) {
    if (!dynamic_cast<const engine::Panel*>(p.node) || dynamic_cast<const engine::ScrollView*>(p.node)) return false;
    if (!p.look.draws || p.look.solid || !p.look.body || p.node->GetOpacity() == 0) return false;
    return !p.shield && !p.backdrop && !p.overPart && !p.partialBackdrop && !CoversDesign(p.rect) && HasArea(p.rect);
}

// 11. a see-through panel is drawn over no text but its own: what shows through it reads as if it
// were written on the panel (a pop-up's rows over the screen beneath it, a board over a label).
void SeeThroughPanelRule(const Scan& scan, const AddBattleFinding& add) {
    for (const Item& p : scan.Items()) {
        if (!SeeThroughPanel(p) || !Meets(p.rect, kDesignArea)) continue;
        const Rect pr = Scan::Clipped(p, p.drawn);
        for (const Item& x : scan.Items()) {
            if (x.order >= p.order) break;
            if (IsAncestor(p.node, x.node) || IsAncestor(x.node, p.node) || x.node->GetOpacity() == 0 || x.moving) continue;
            if (!scan.OnShow(x)) continue;
            std::optional<Rect> r;
            if (IsLabelKind(*x.node)) {
                if (auto t = TextRect(*x.node)) r = Scan::Clipped(x, *t);
            } else {
                r = scan.ShownWords(x);
            }
            if (!r || !HasArea(*r)) continue;
            const Rect both = Intersection(pr, *r);
            if (both.size.width < kHideOverlap || both.size.height < kHideOverlap) continue;
            if (scan.HiddenBetween(x, both, p)) continue;  // a solid picture between hides it
            add(11, "see-through panel over a text", *p.node, pr, x.node, *r);
        }
    }
}

// 13. a band that runs over every screen (a marquee's, drawn above pop-ups) lies on no control:
// under it the control is dimmed and its title read through the band's text. Texts the design
// puts under the band are rule 5's.
void ControlUnderBandRule(const Scan& scan, const AddBattleFinding& add) {
    std::vector<const Item*> bands;
    for (const Item& it : scan.Items()) {
        if (!it.moving || !IsLabelKind(*it.node) || it.node->GetOpacity() == 0) continue;
        const Node* band = it.node->GetParent();
        if (band == nullptr || IsLabelKind(*band)) continue;  // a number rising from its value
        const Item* b = scan.Of(band);
        if (b == nullptr || CoversDesign(b->rect) || !HasArea(b->rect)) continue;
        if (std::find(bands.begin(), bands.end(), b) == bands.end()) bands.push_back(b);
    }
    for (const Item* b : bands) {
        for (const Item& c : scan.Items()) {
            if (c.order >= b->order) break;
            auto* w = dynamic_cast<const Widget*>(c.node);
            if (!w || !w->IsTouchEnabled() || !IsControl(*w) || c.node->GetOpacity() == 0 || CoversDesign(c.rect)) continue;
            if (!scan.OnShow(c) || scan.BehindPopup(c)) continue;
            const Rect cr = Scan::Clipped(c, c.rect);
            if (!Overlaps(cr, b->rect)) continue;
            add(13, "control under a band drawn over every screen", *c.node, cr, b->node, b->rect);
        }
    }
}

}  // namespace

// --- helpers ---------------------------------------------------------------------------------

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
    const float x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    if (x1 <= x0 || y1 <= y0) return {{x0, y0}, {0, 0}};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.origin.x >= outer.origin.x - slack && inner.origin.y >= outer.origin.y - slack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + slack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + slack;
}

double ContrastRatio(Color3 a, Color3 b) { return engine::ContrastRatio(a, b); }

std::string FormatRect(const Rect& r) {
    return fmt::format("({:.1f},{:.1f} {:.1f}x{:.1f})", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

std::optional<Rect> TextRect(const Node& n) { return engine::DrawnTextRect(n); }

std::vector<InSight> NodesInSight() {
    const Scan scan;
    std::vector<InSight> out;
    for (const Item& it : scan.Items()) {
        if (!scan.OnShow(it)) continue;
        // a text is read where it is written: hidden when a picture over it covers its words
        if (const std::optional<Rect> text = TextRect(*it.node)) {
            const Rect words = Scan::Clipped(it, *text);
            const bool covered = std::any_of(scan.Items().begin(), scan.Items().end(),
                                             [&](const Item& p) { return p.fill && scan.Hides(p, it, words); });
            if (covered) continue;
        }
        out.push_back({it.node, it.clip});
    }
    return out;
}


std::string DrawnText(const Node& n) {
    if (auto* l = dynamic_cast<const engine::Label*>(&n)) return l->GetText();
    if (auto* t = dynamic_cast<const engine::TextLabel*>(&n)) return t->GetString();
    if (auto* b = dynamic_cast<const engine::Button*>(&n)) return b->GetTitleText();
    if (auto* e = dynamic_cast<const engine::EditBox*>(&n)) return e->GetDisplayText();
    if (auto* f = dynamic_cast<const engine::TextField*>(&n)) return f->GetDisplayText();
    if (auto* m = dynamic_cast<const engine::BitmapLabel*>(&n)) return m->GetText();
    if (auto* a = dynamic_cast<const engine::AtlasLabel*>(&n)) return a->GetStringValue();
    return {};
}

std::string NodePath(const Node& n) {
    std::vector<std::string> names;
    names.push_back(n.GetName().empty() ? KindOf(n) : n.GetName());
    bool named = false;
    for (const Node* p = n.GetParent(); p; p = p->GetParent()) {
        if (!p->GetName().empty()) {
            names.push_back(p->GetName());
            named = true;
        }
    }
    if (!named) {
        // a node made in code under unnamed holders (the notice band): their kinds, below the scene
        names.resize(1);
        for (const Node* p = n.GetParent(); p && p->GetParent(); p = p->GetParent()) names.push_back(KindOf(*p));
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

bool KeyMatches(std::string_view pattern, std::string_view key) {
    auto fields = [](std::string_view s) {
        std::vector<std::string_view> out;
        for (std::size_t at = 0;;) {
            const std::size_t cut = s.find(" | ", at);
            out.push_back(s.substr(at, cut == std::string_view::npos ? std::string_view::npos : cut - at));
            if (cut == std::string_view::npos) return out;
            at = cut + 3;
        }
    };
    const auto p = fields(pattern), k = fields(key);
    if (p.size() != k.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] != "*" && p[i] != k[i]) return false;
    }
    return true;
}

Widget* TapTarget(Vec2 world, Node** layer) { return TapTargetWith(HandlersInOrder(), world, layer); }

bool ReachedByTap(const Widget& w) {
    const Size s = w.GetContentSize();
    Widget* hit = TapTarget(w.ConvertToWorldSpace({s.width / 2, s.height / 2}));
    return hit == &w || (hit && IsAncestor(&w, hit));
}

// --- findings --------------------------------------------------------------------------------

std::string GeometryFinding::Key() const {
    std::string key = fmt::format("{} | {} | rule {} {} | {}", group, screen, rule, what, path);
    if (!other.empty()) key += " | " + other;
    return key;
}

std::string GeometryFinding::Describe() const {
    std::string out = fmt::format("[{}] rule {}: {} {} {}", screen, rule, path, what, FormatRect(rect));
    if (!detail.empty()) out += " (" + detail + ")";
    if (!other.empty()) out += fmt::format(" / {} {}", other, FormatRect(otherRect));
    if (count > 1) out += fmt::format(" (x{})", count);
    return out;
}

namespace {

// --- what each picture says, and the tiles and slots that hold them --------------------------

using AddFinding = std::function<void(int rule, std::string what, const Node& a, const Rect& ra, const Node* b, const Rect& rb,
                                      std::string detail)>;

// The largest side of what reads as one tile or slot (an icon, a badge, a sign), in points.
constexpr float kTileSide = 200;

bool TileSized(const Rect& r) { return HasArea(r) && r.size.width <= kTileSide && r.size.height <= kTileSide; }

const Node* CommonAncestor(const Node* a, const Node* b) {
    for (const Node* x = a; x; x = x->GetParent()) {
        if (x == b || IsAncestor(x, b)) return x;
    }
    return nullptr;
}

std::string TrimmedText(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\n')) ++b;
    return s.substr(b);
}

// 14. a text written twice over one tile: two texts on show saying the same, held by one picture
// of a tile's size (a count in the icon's own strip and again in the slot's count label, a
// tile's words and a label on it)
void TextsWrittenTwice(const Scan& scan, const std::vector<std::optional<Rect>>& shown, const AddFinding& add) {
    struct Said {
        const Item* item;
        Rect rect;
        std::string text;
        bool words;
    };
    std::vector<Said> said;
    for (const Item& it : scan.Items()) {
        if (IsLabelKind(*it.node)) {
            const auto& r = shown[static_cast<std::size_t>(it.order)];
            std::string text = TrimmedText(DrawnText(*it.node));
            if (r && !text.empty()) said.push_back({&it, *r, std::move(text), false});
        }
        if (auto words = scan.ShownWords(it)) {
            std::string text = TrimmedText(it.look.words->text);
            if (!text.empty()) said.push_back({&it, *words, std::move(text), true});
        }
    }
    std::set<std::pair<const Node*, const Node*>> seen;
    for (std::size_t i = 0; i < said.size(); ++i) {
        for (std::size_t j = i + 1; j < said.size(); ++j) {
            const Said& a = said[i];
            const Said& b = said[j];
            if (a.text != b.text || a.item == b.item) continue;
            const Node* holder = CommonAncestor(a.item->node, b.item->node);
            const Item* tile = holder ? scan.Of(holder) : nullptr;
            if (!tile || !tile->look.draws || !TileSized(tile->rect)) continue;
            if (!seen.insert({a.item->node, b.item->node}).second) continue;
            add(14, "text written twice over one tile", *b.item->node, b.rect, a.item->node, a.rect,
                fmt::format("'{}' on {}", a.text, NodePath(*holder)));
        }
    }
}

// A slot: a plain panel of a tile's size (a fill at most, no picture of its own) that holds a
// picture put in it.
bool IsPlainSlot(const Item& it) {
    const auto* panel = dynamic_cast<const engine::Panel*>(it.node);
    return panel && !dynamic_cast<const engine::ScrollView*>(it.node) && panel->GetBackGroundImage().name.empty() &&
           TileSized(it.rect);
}

// 15. the pictures of neighbouring plain slots keep apart: what one slot holds does not reach
// over what the next one holds
void SlotPicturesOverlap(const Scan& scan, const std::vector<std::optional<Rect>>& shown, const AddFinding& add) {
    auto held = [&](const Item& slot) {
        std::vector<const Item*> out;
        for (const Item& x : scan.Items()) {
            if (x.look.draws && !IsLabelKind(*x.node) && IsAncestor(slot.node, x.node) && shown[static_cast<std::size_t>(x.order)])
                out.push_back(&x);
        }
        return out;
    };
    for (const Item& it : scan.Items()) {
        if (!IsPlainSlot(it) || !scan.OnShow(it)) continue;
        const Node* parent = it.node->GetParent();
        if (!parent) continue;
        const auto mine = held(it);
        if (mine.empty()) continue;
        for (const auto& c : parent->GetChildren()) {
            const Item* next = scan.Of(c.Get());
            if (!next || next->order <= it.order || !IsPlainSlot(*next) || !scan.OnShow(*next)) continue;
            bool found = false;
            for (const Item* a : mine) {
                for (const Item* b : held(*next)) {
                    const Rect& ra = *shown[static_cast<std::size_t>(a->order)];
                    const Rect& rb = *shown[static_cast<std::size_t>(b->order)];
                    if (!Meets(ra, rb)) continue;
                    add(15, "pictures of neighbouring slots overlap", *b->node, rb, a->node, ra, {});
                    found = true;
                    break;
                }
                if (found) break;
            }
        }
    }
}

// A text of the frame that holds the module bar and not of a page it holds: the frame's title.
// A page is what the frame holds over the whole design area.
bool IsFramesOwnText(const Item& x, const Item* bar) {
    if (!bar || x.frame != bar->frame || !IsLabelKind(*x.node)) return false;
    for (const Node* p = x.node->GetParent(); p && p != x.frame; p = p->GetParent()) {
        if (CoversDesign(WorldRect(*p))) return false;
    }
    return true;
}

// 16. a frame's title is not cut by a pop-up lying over part of it: a picture or fill of another
// screen or pop-up drawn after it covers some of the title, not all
void TextsCutByPopups(const Scan& scan, const std::vector<std::optional<Rect>>& shown, const Item* bar, const AddFinding& add) {
    for (const Item& x : scan.Items()) {
        if (!IsFramesOwnText(x, bar)) continue;
        const auto& r = shown[static_cast<std::size_t>(x.order)];
        if (!r) continue;
        for (const Item& p : scan.Items()) {
            if (p.order <= x.order || !p.fill || p.frame == x.frame || CoversDesign(p.drawn)) continue;
            if (IsAncestor(p.node, x.node) || IsAncestor(x.node, p.node) || p.node->GetOpacity() == 0) continue;
            const Rect cut = Scan::Clipped(p, p.drawn);
            if (!Meets(*r, cut) || Inside(*r, cut, 0)) continue;
            add(16, "text cut by a pop-up over it", *x.node, *r, p.node, cut, fmt::format("'{}'", DrawnText(*x.node)));
            break;
        }
    }
}

// 17. every missing picture says what it is for: a tile, a sign, a button or a small panel the
// theme draws as a plain box carries words (its id or name, the words of its art, a title), has
// a text standing on it, or holds a picture of its own
void PicturesThatSayNothing(const Scan& scan, const std::vector<std::optional<Rect>>& shown, const AddFinding& add) {
    using engine::ArtUse;
    for (const Item& it : scan.Items()) {
        if (!it.look.use || it.node->GetOpacity() == 0 || !shown[static_cast<std::size_t>(it.order)]) continue;
        const ArtUse use = *it.look.use;
        // a backdrop, an empty slot or a count's strip by its name is drawn plain; a small panel
        // that is none of them reads as a badge
        const engine::PictureName n = engine::ReadPictureName(it.look.picture);
        if (engine::NameHasAny(n.base, {"bg", "empty", "darkred"})) continue;
        const bool badge = use == ArtUse::Surface && it.rect.size.width <= 100 && it.rect.size.height <= 100 &&
                           !engine::NameHasAny(n.base, {"frame", "panel", "goods"});
        const bool box = use == ArtUse::Icon || use == ArtUse::Mark || use == ArtUse::Button || use == ArtUse::Plate || badge;
        if (!box || !HasArea(it.rect)) continue;
        if (it.look.words && !it.look.words->text.empty()) continue;
        if (!TrimmedText(DrawnText(*it.node)).empty()) continue;  // a button's title
        bool says = false;
        for (const Item& x : scan.Items()) {
            if (&x == &it || !shown[static_cast<std::size_t>(x.order)]) continue;
            const Rect& xr = *shown[static_cast<std::size_t>(x.order)];
            const Vec2 mid{xr.origin.x + xr.size.width / 2, xr.origin.y + xr.size.height / 2};
            if (IsLabelKind(*x.node)) {
                if (it.rect.Contains(mid) && !TrimmedText(DrawnText(*x.node)).empty()) says = true;
            } else if (x.look.draws && x.order > it.order && Inside(xr, it.rect, kSlack) && Meets(xr, it.rect)) {
                says = true;  // it is the backdrop of a picture laid on it
            }
            if (says) break;
        }
        if (says) continue;
        add(17, "picture says nothing", *it.node, it.rect, nullptr, {}, fmt::format("'{}'", it.look.picture));
    }
}

}  // namespace

std::vector<GeometryFinding> GeometryCheck::Collect(std::string_view screen) const {
    Scan scan;
    const auto handlers = HandlersInOrder();
    std::vector<GeometryFinding> out;
    std::map<std::string, std::size_t> byKey;
    auto add = [&](int rule, std::string what, const Node& a, const Rect& ra, const Node* b, const Rect& rb,
                   std::string detail = {}) {
        GeometryFinding f;
        f.detail = std::move(detail);
        f.group = group_;
        f.screen = std::string(screen);
        f.rule = rule;
        f.what = std::move(what);
        f.path = NodePath(a);
        f.rect = ra;
        if (b) {
            f.other = NodePath(*b);
            f.otherRect = rb;
        }
        const std::string key = f.Key();
        if (auto it = byKey.find(key); it != byKey.end()) {
            ++out[it->second].count;
            return;
        }
        byKey[key] = out.size();
        out.push_back(std::move(f));
    };

    // The module bar of the main scene, when it is on show.
    const Item* bar = nullptr;
    for (const Item& it : scan.Items()) {
        if (it.node->GetName() == "panelBar" && dynamic_cast<const engine::Panel*>(it.node) && HasArea(it.rect)) {
            bar = &it;
            break;
        }
    }
    // an opaque screen drawn over the whole window hides the bar: none of it is seen cut (whether
    // it still takes taps is judged all the same)
    const bool barHidden = bar && scan.Occluded(*bar);
    // a pop-up's shield over the bar hides it; it must then take the bar's taps too
    auto underBar = [&](const Item& it, const Rect& r) {
        return bar && it.order < bar->order && !IsAncestor(bar->node, it.node) && Meets(r, bar->rect);
    };
    std::vector<const Widget*> barButtons;
    if (bar) {
        for (const auto& c : bar->node->GetChildren()) {
            auto* w = dynamic_cast<const Widget*>(c.Get());
            if (w && w->IsVisible() && w->IsTouchEnabled() && HasArea(WorldRect(*w))) barButtons.push_back(w);
        }
    }
    auto centre = [](const Node& n) {
        const Size s = n.GetContentSize();
        return n.ConvertToWorldSpace({s.width / 2, s.height / 2});
    };
    auto barLive = [&]() -> const Widget* {
        for (const Widget* b : barButtons) {
            if (TapTargetWith(handlers, centre(*b), nullptr) == b) return b;
        }
        return nullptr;
    };

    // 1. texts inside their boxes, boxes on the screen and clear of the module bar
    for (const Item& it : scan.Items()) {
        const Node& n = *it.node;
        if (n.GetOpacity() == 0 || it.moving || !scan.OnShow(it)) continue;
        auto local = LocalTextRect(n);
        if (!local) continue;
        const Rect text = Scan::Clipped(it, TextRect(n).value_or(it.rect));
        const Rect box{{0, 0}, n.GetContentSize()};
        const bool label = IsLabelKind(n);
        if (!Inside(*local, box, kSlack) && !dynamic_cast<const engine::AtlasLabel*>(&n)) {
            add(1, label ? "text outside its box" : "text outside its widget", n, *TextRect(n), &n, it.rect);
        }
        if (!label) continue;
        const Rect shown = Scan::Clipped(it, it.rect);
        if (HasArea(shown) && !Inside(shown, kDesignArea, kSlack)) {
            add(1, "box off the screen", n, shown, nullptr, {});
        } else if (HasArea(text) && underBar(it, text)) {
            add(1, "text under the module bar", n, text, bar->node, bar->rect);
        }
    }

    // ... and the words the window writes for missing art are written whole
    for (const Item& it : scan.Items()) {
        if (!it.look.words || it.look.words->whole || !scan.ShownWords(it)) continue;
        add(1, "picture words cut", *it.node, it.look.wordsRect, nullptr, {},
            fmt::format("'{}' written '{}'", !it.node->GetArtWords().empty()                ? it.node->GetArtWords()
                                             : engine::IconCaption(it.look.picture).empty() ? std::string(engine::PictureWords(it.look.picture))
                                                                                             : engine::IconCaption(it.look.picture),
                        it.look.words->text));
    }

    // 2. pop-ups and frames: the top widgets of each touch group, through the whole-screen
    // holders down to what draws or takes touches
    std::vector<const Item*> frames;  // the pop-ups and frames found, for the rules below
    std::function<void(const Node&)> frame = [&](const Node& n) {
        const Item* it = scan.Of(&n);
        // wholly off the design area it is out of sight (a board slid away), not off it
        if (!it || scan.Occluded(*it) || !Meets(it->rect, kDesignArea)) return;
        const auto* w = dynamic_cast<const Widget*>(&n);
        if (bar && (&n == bar->node || IsAncestor(bar->node, &n))) return;
        const bool holdsBar = bar && IsAncestor(&n, bar->node);
        const bool draws = DrawsFill(n) || (w && w->IsTouchEnabled());
        // a pop-up's dimming backdrop holds its screen's pop-up, like a shield over the screen
        if (holdsBar || CoversDesign(it->rect) || it->backdrop || !draws || !HasArea(it->rect)) {
            for (const auto& c : n.GetChildren()) {
                if (dynamic_cast<const Widget*>(c.Get())) frame(*c);
            }
            return;
        }
        if (std::find(frames.begin(), frames.end(), it) != frames.end()) return;
        frames.push_back(it);
        if (!Inside(it->rect, kDesignArea, kSlack)) {
            add(2, "off the design area", n, it->rect, nullptr, {});
        } else if (bar && Meets(it->rect, bar->rect)) {
            if (it->order < bar->order) {
                add(2, "under the module bar", n, it->rect, bar->node, bar->rect);
            } else if (const Widget* live = barLive()) {
                add(2, "over the module bar, which still takes taps", n, it->rect, live, WorldRect(*live));
            } else if (!barHidden && !Inside(bar->rect, it->rect, kSlack)) {
                // 6. a pop-up that does not cover the bar whole ends above it: no bar button cut
                // (under a screen drawn over the whole design area the bar is not on show)
                const Widget* cut = nullptr;
                for (const Widget* b : barButtons) {
                    const Rect br = WorldRect(*b);
                    if (Meets(br, it->rect) && !Inside(br, it->rect, kSlack)) {
                        cut = b;
                        break;
                    }
                }
                if (cut) {
                    add(6, "cuts a button of the module bar", n, it->rect, cut, WorldRect(*cut));
                } else {
                    add(6, "ends on the module bar", n, it->rect, bar->node, bar->rect);
                }
            }
        }
    };
    for (const Handler& h : handlers) {
        if (!dynamic_cast<engine::TouchGroup*>(h.node) || !ShownInTree(*h.node)) continue;
        for (const auto& c : h.node->GetChildren()) {
            if (dynamic_cast<const Widget*>(c.Get())) frame(*c);
        }
    }
    // a pop-up over a dimming backdrop of its screen's own is a frame of its own
    for (const Item* b : scan.Backdrops()) {
        if (scan.BehindPopup(*b)) continue;
        for (const auto& c : b->node->GetChildren()) {
            if (dynamic_cast<const Widget*>(c.Get())) frame(*c);
        }
    }
    // a pop-up's whole-screen shield over the bar must take the bar's taps
    if (bar) {
        for (const Item& it : scan.Items()) {
            if (!it.shield || it.order < bar->order || IsAncestor(it.node, bar->node) || scan.Occluded(it)) continue;
            if (const Widget* live = barLive()) {
                add(2, "shield leaves the module bar live", *it.node, it.rect, live, WorldRect(*live));
            }
        }
    }

    // 3. every visible control is reached by a tap at its centre
    for (const Item& it : scan.Items()) {
        auto* w = dynamic_cast<Widget*>(it.node);
        if (!w || !w->IsTouchEnabled() || !w->IsEnabledInTree() || !IsControl(*w) || !HasArea(it.rect)) continue;
        // a backdrop takes the taps beside its pop-up: what lies at its centre is the pop-up's
        if (CoversDesign(it.rect) || it.backdrop || UnderTable(*w) || !scan.OnShow(it) || scan.BehindPopup(it)) continue;
        const Vec2 c = centre(*w);
        if (it.clip && !it.clip->Contains(c)) continue;  // scrolled away
        if (!kDesignArea.Contains(c)) {
            add(3, "centre off the screen", *w, it.rect, nullptr, {});
            continue;
        }
        Node* layer = nullptr;
        Widget* hit = TapTargetWith(handlers, c, &layer);
        if (hit == w || (hit && IsAncestor(w, hit))) continue;
        if (!hit) {
            if (layer && dynamic_cast<engine::TableView*>(layer)) {
                add(3, "a tap at its centre reaches a table", *w, it.rect, layer, WorldRect(*layer));
            } else {
                add(3, "a tap at its centre reaches nothing", *w, it.rect, nullptr, {});
            }
            continue;
        }
        const Rect hitRect = WorldRect(*hit);
        if (CoversDesign(hitRect)) continue;  // behind a pop-up's shield
        if (IsAncestor(hit, w)) {
            add(3, "a tap at its centre reaches its holder", *w, it.rect, hit, hitRect);
        } else if (!ShownInTree(*hit)) {
            add(3, "a tap at its centre reaches a hidden widget", *w, it.rect, hit, hitRect);
        } else {
            add(3, "a tap at its centre reaches another widget", *w, it.rect, hit, hitRect);
        }
    }

    // 4. pictures and labels of a list cell inside the cell
    auto cellContent = [&](const Node& cell, const Rect& cellRect) {
        std::function<void(const Node&)> walk = [&](const Node& n) {
            for (const auto& c : n.GetChildren()) {
                const Node& k = *c;
                if (!k.IsVisible()) continue;
                if (dynamic_cast<const engine::ScrollView*>(&k) || dynamic_cast<const engine::TableView*>(&k)) continue;
                std::optional<Rect> r;
                if (auto text = TextRect(k); text && IsLabelKind(k)) {
                    r = text;
                } else if (IsPicture(k) && k.GetOpacity() > 0 && HasArea(WorldRect(k))) {
                    r = WorldRect(k);
                }
                if (r && !Inside(*r, cellRect, kSlack)) {
                    add(4, "outside its cell", k, *r, &cell, cellRect);
                    continue;
                }
                walk(k);
            }
        };
        walk(cell);
    };
    for (const Item& it : scan.Items()) {
        if (scan.Occluded(it)) continue;
        if (auto* list = dynamic_cast<const engine::ListView*>(it.node)) {
            for (const auto& item : list->GetItems()) {
                const Item* cell = scan.Of(item.Get());
                if (!cell || !HasArea(Scan::Clipped(*cell, cell->rect))) continue;
                cellContent(*item, cell->rect);
            }
        } else if (auto* table = dynamic_cast<const engine::TableView*>(it.node)) {
            Node* box = table->GetContainer();
            std::vector<const Node*> cells;
            for (const auto& c : box->GetChildren()) {
                if (dynamic_cast<const engine::TableViewCell*>(c.Get()) && c->IsVisible()) cells.push_back(c.Get());
            }
            std::sort(cells.begin(), cells.end(), [](const Node* a, const Node* b) { return a->GetPosition().x < b->GetPosition().x; });
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const float x = cells[i]->GetPosition().x;
                const float end = i + 1 < cells.size() ? cells[i + 1]->GetPosition().x : box->GetContentSize().width;
                const Rect local{{x, 0}, {end - x, box->GetContentSize().height}};
                const Rect cellRect = engine::BoundsUnder(box->WorldTransform(), local);
                if (!Meets(cellRect, it.rect)) continue;  // out of the view
                cellContent(*cells[i], cellRect);
            }
        }
    }

    // 5. no two visible texts overlap
    struct Text {
        const Item* item;
        Rect rect;
    };
    std::vector<Text> texts;
    for (const Item& it : scan.Items()) {
        if (it.node->GetOpacity() == 0 || !scan.OnShow(it)) continue;
        auto r = TextRect(*it.node);
        if (!r) continue;
        // a text on the move (a marquee) is read as the band it runs through; a number that
        // rises from the value it belongs to (a change on a battle's board) has no band but
        // that value, and is read where it stands
        if (it.moving && !(it.node->GetParent() && IsLabelKind(*it.node->GetParent()))) {
            const Node* band = it.node->GetParent();
            const Rect bandRect = band ? WorldRect(*band) : Rect{};
            if (!HasArea(bandRect) || CoversDesign(bandRect)) continue;
            r = Intersection(bandRect, kDesignArea);
        }
        const Rect shown = Scan::Clipped(it, *r);
        if (HasArea(shown)) texts.push_back({&it, shown});
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!Meets(texts[i].rect, texts[j].rect)) continue;
            // only where they meet matters: a pop-up over part of a screen's text hides that part
            const Rect both = Intersection(texts[i].rect, texts[j].rect);
            if (scan.HiddenBetween(*texts[i].item, both, *texts[j].item)) continue;
            // a text on the move is named second, so that every overlap with it has one key
            const Text& a = texts[i].item->moving && !texts[j].item->moving ? texts[j] : texts[i];
            const Text& b = &a == &texts[i] ? texts[j] : texts[i];
            // a control's title is named as one: a band's line for texts under it waives no control
            auto* control = dynamic_cast<const Widget*>(a.item->node);
            const bool title = control && control->IsTouchEnabled() && IsControl(*control);
            add(5, title ? "control's title overlaps another" : "text overlaps another", *a.item->node, a.rect, b.item->node, b.rect);
        }
    }

    // What each node shows for rules 7 and 8: its text (a label's) or its own picture, as drawn.
    std::vector<std::optional<Rect>> shownRects;
    shownRects.reserve(scan.Items().size());
    for (const Item& it : scan.Items()) {
        std::optional<Rect> r;
        if (it.node->GetOpacity() > 0 && !it.moving && scan.OnShow(it)) {
            if (IsLabelKind(*it.node)) {
                if (auto t = TextRect(*it.node)) r = Scan::Clipped(it, *t);
            } else if (it.look.draws && HasArea(it.rect)) {
                r = Scan::Clipped(it, it.drawn);
            }
        }
        if (r && !HasArea(*r)) r.reset();
        shownRects.push_back(r);
    }
    auto shownRect = [&](const Item& it) -> const std::optional<Rect>& { return shownRects[static_cast<std::size_t>(it.order)]; };

    // 7. an opaque control hides no picture or text that is not its own
    for (const Item& c : scan.Items()) {
        auto* w = dynamic_cast<const Widget*>(c.node);
        if (!w || !w->IsTouchEnabled() || !IsControl(*w) || !c.look.solid || c.node->GetOpacity() == 0) continue;
        if (CoversDesign(c.rect) || !scan.OnShow(c) || scan.BehindPopup(c)) continue;
        const Rect cr = Scan::Clipped(c, c.rect);
        for (const Item& x : scan.Items()) {
            if (x.order >= c.order) break;
            if (x.frame != c.frame || IsAncestor(x.node, c.node) || IsAncestor(c.node, x.node)) continue;
            if (scan.InOverlayAbove(c, x)) continue;  // a pop-up of the screen (an item's tip) over it
            const auto& xr = shownRect(x);
            if (!xr) continue;
            const Rect both = Intersection(cr, *xr);
            if (both.size.width < kHideOverlap || both.size.height < kHideOverlap) continue;
            const bool text = IsLabelKind(*x.node);
            // a picture the control lies on is its backdrop, not something it hides
            if (!text && Inside(cr, *xr, kSlack)) continue;
            add(7, text ? "opaque control hides a text" : "opaque control hides a picture", *c.node, cr, x.node, *xr);
        }
        // the words a picture drawn before it carries, its holder's included
        for (const Item& x : scan.Items()) {
            if (x.order >= c.order) break;
            if (x.frame != c.frame || IsAncestor(c.node, x.node) || scan.InOverlayAbove(c, x)) continue;
            const auto words = scan.ShownWords(x);
            if (!words) continue;
            const Rect both = Intersection(cr, *words);
            if (both.size.width < kHideOverlap || both.size.height < kHideOverlap) continue;
            add(7, "opaque control hides a picture's words", *c.node, cr, x.node, *words);
        }
    }

    // 8. the pictures and labels of one cell or one pop-up frame keep apart (a backdrop drawn
    // first holds what lies on it, a rim drawn last goes round it, a count strip sits on its
    // icon), and a pop-up's pictures lie inside its frame
    std::set<std::pair<const Node*, const Node*>> pairs;
    struct Part {
        const Item* item;
        Rect rect;
        bool text;   // a label's text, or (words) the words the window writes on the item's picture
        bool words;
    };
    std::set<std::pair<const Node*, const Node*>> wordPairs;
    auto apart = [&](const Item& holder, bool popup) {
        std::vector<Part> parts;
        for (std::size_t k = 0; k < scan.Items().size(); ++k) {
            const Item& x = scan.Items()[k];
            if (!IsAncestor(holder.node, x.node)) continue;
            // what a pop-up of the holder's own covers with its backdrop is not the holder's
            // to keep apart from the pop-up
            if (scan.BehindPopupOver(x, holder)) continue;
            const bool text = IsLabelKind(*x.node);
            if (const auto& r = shownRect(x)) {
                parts.push_back({&x, *r, text, false});
                if (popup && !text && !Inside(*r, holder.rect, kSlack)) add(8, "picture outside its frame", *x.node, *r, holder.node, holder.rect);
            }
            if (auto words = scan.ShownWords(x)) parts.push_back({&x, *words, true, true});
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const Part& pa = parts[i];  // drawn first
                const Part& pb = parts[j];
                const Item* a = pa.item;
                const Item* b = pb.item;
                const Rect& ra = pa.rect;
                const Rect& rb = pb.rect;
                if (pa.text && pb.text) continue;  // two texts: rule 5
                if (a == b || !Meets(ra, rb)) continue;
                if (pa.words || pb.words) {
                    // a picture's words are drawn with it, before what it holds: a backdrop
                    // under them is theirs, what its holder draws later lies over them
                    const Part& w = pa.words ? pa : pb;
                    const Part& other = pa.words ? pb : pa;
                    if (IsAncestor(other.item->node, w.item->node)) continue;
                    if (!other.item->look.solid && Inside(w.rect, other.rect, kSlack)) continue;  // inside a rim
                    if (IsCountStrip(*other.item)) continue;
                    if (other.item->order < w.item->order && !IsAncestor(w.item->node, other.item->node) &&
                        Inside(w.rect, other.rect, kSlack)) {
                        continue;  // on a backdrop drawn before them
                    }
                    if (!wordPairs.insert({w.item->node, other.item->node}).second) continue;
                    add(8, "picture and picture words overlap", *other.item->node, other.rect, w.item->node, w.rect);
                    continue;
                }
                const bool ta = pa.text, tb = pb.text;
                if (IsAncestor(a->node, b->node) || IsAncestor(b->node, a->node)) continue;
                if (!ta && Inside(rb, ra, kSlack)) continue;                        // on its backdrop
                if (!tb && !b->look.solid && Inside(ra, rb, kSlack)) continue;      // inside a rim
                if (IsCountStrip(*a) || IsCountStrip(*b)) continue;
                if (!pairs.insert({a->node, b->node}).second) continue;
                add(8, ta || tb ? "picture and text overlap" : "pictures overlap", *b->node, rb, a->node, ra);
            }
        }
    };
    for (const Item* f : frames) {
        // a control's pictures are its own look (a button's icon, a slider's ball)
        auto* w = dynamic_cast<const Widget*>(f->node);
        if (!w || !IsControl(*w)) apart(*f, true);
    }

    // 10. the texts of a pop-up or frame lie inside it
    for (const Item* f : frames) {
        auto* w = dynamic_cast<const Widget*>(f->node);
        if (w && IsControl(*w)) continue;
        for (const Item& x : scan.Items()) {
            if (!IsAncestor(f->node, x.node) || !IsLabelKind(*x.node) || scan.BehindPopupOver(x, *f)) continue;
            const auto& r = shownRect(x);
            if (r && !Inside(*r, f->rect, kSlack)) add(10, "text outside its frame", *x.node, *r, f->node, f->rect);
        }
    }
    for (const Item& it : scan.Items()) {
        if (scan.Occluded(it)) continue;
        if (auto* list = dynamic_cast<const engine::ListView*>(it.node)) {
            for (const auto& item : list->GetItems()) {
                const Item* cell = scan.Of(item.Get());
                if (cell && HasArea(Scan::Clipped(*cell, cell->rect))) apart(*cell, false);
            }
        } else if (auto* table = dynamic_cast<const engine::TableView*>(it.node)) {
            for (const auto& c : table->GetContainer()->GetChildren()) {
                const Item* cell = scan.Of(c.Get());
                if (cell && dynamic_cast<const engine::TableViewCell*>(c.Get())) apart(*cell, false);
            }
        }
    }

    // 9. a text reads against what the window draws under it
    for (const Item& it : scan.Items()) {
        if (it.node->GetOpacity() == 0 || it.moving || !scan.OnShow(it) || scan.BehindPopup(it)) continue;
        auto color = TextColor(*it.node);
        if (!color) continue;
        auto r = TextRect(*it.node);
        if (!r) continue;
        const Rect shown = Scan::Clipped(it, *r);
        if (!HasArea(shown)) continue;
        const Vec2 at{shown.origin.x + shown.size.width / 2, shown.origin.y + shown.size.height / 2};
        const auto under = scan.ColorUnder(at, it.order + 1);
        if (!under) continue;
        const double ratio = engine::ContrastRatio(*color, under->color);
        if (ratio >= kMinContrast) continue;
        add(9, "text of too little contrast", *it.node, shown, under->from, under->from ? WorldRect(*under->from) : Rect{},
            fmt::format("{} on {}, {:.1f} to 1", ColorName(*color), ColorName(under->color), ratio));
    }

    // 11 to 13: the battle's fighters, see-through panels and the notice band
    const AddBattleFinding addBattleFinding = [&](int rule, std::string what, const Node& a, const Rect& ra, const Node* b, const Rect& rb) {
        add(rule, std::move(what), a, ra, b, rb);
    };
    SeeThroughPanelRule(scan, addBattleFinding);
    FighterRule(scan, addBattleFinding);
    ControlUnderBandRule(scan, addBattleFinding);
    // 14 to 17: what the pictures say, once, and the tiles and slots that hold them
    const AddFinding addFinding = [&](int rule, std::string what, const Node& a, const Rect& ra, const Node* b, const Rect& rb,
                                      std::string detail) { add(rule, std::move(what), a, ra, b, rb, std::move(detail)); };
    TextsWrittenTwice(scan, shownRects, addFinding);
    SlotPicturesOverlap(scan, shownRects, addFinding);
    TextsCutByPopups(scan, shownRects, bar, addFinding);
    PicturesThatSayNothing(scan, shownRects, addFinding);
    return out;
}

std::size_t GeometryCheck::Check(std::string_view screen) {
    if (const char* dump = std::getenv("GEOMETRY_DUMP"); dump && *dump && *dump != '0') {
        // the tree as checked, for finding a widget's path
        if (Node* scene = engine::Director::Get().GetRunningScene()) {
            std::cout << "--- " << group_ << " | " << screen << "\n" << ScreenDriver::Dump(*scene);
        }
    }
    std::size_t added = 0;
    for (auto& f : Collect(screen)) {
        std::string seen = fmt::format("{}|{}|{}|{}", f.rule, f.what, f.path, f.other);
        if (!seen_.insert(seen).second) continue;
        findings_.push_back(std::move(f));
        ++added;
    }
    return added;
}

void GeometryCheck::Absorb() {
    for (const auto& f : Collect("")) seen_.insert(fmt::format("{}|{}|{}|{}", f.rule, f.what, f.path, f.other));
}

std::string GeometryCheck::Report() const {
    std::string out;
    for (const auto& f : findings_) out += f.Describe() + "\n";
    return out;
}

std::filesystem::path GeometryCheck::DefaultAllowList() {
    return test_support::SourceRoot() / "tests" / "game" / "ui" / "geometry_allow.txt";
}

bool GeometryCheck::RegenerationMode() {
    const char* v = std::getenv("GEOMETRY_ALLOW_REGEN");
    return v != nullptr && std::string_view(v) != "" && std::string_view(v) != "0";
}

void GeometryCheck::Verify(const std::filesystem::path& allowList) const {
    std::cout << "geometry check of '" << group_ << "': " << findings_.size() << " findings\n" << Report();
    const std::string prefix = group_ + " | ";
    if (RegenerationMode()) {
        // several test programs may rewrite the file at once: one at a time
        const std::string lockPath = (std::filesystem::temp_directory_path() / "geometry_allow.lock").string();
        const int fd = ::open(lockPath.c_str(), O_CREAT | O_RDWR, 0666);
        ASSERT_GE(fd, 0) << "cannot open " << lockPath;
        ::flock(fd, LOCK_EX);
        std::vector<std::string> header, keep, patterns;
        std::map<std::string, std::string> reasons;
        for (const std::string& raw : ReadLines(allowList)) {
            const std::string line = Trim(raw);
            if (line.empty()) continue;
            if (line[0] == '#') {
                header.push_back(line);
                continue;
            }
            const auto cut = line.find(kReasonMark);
            const std::string key = Trim(line.substr(0, cut));
            const std::string reason = cut == std::string::npos ? kDefaultReason : Trim(line.substr(cut + 4));
            if (IsPattern(key)) patterns.push_back(key);
            if (key.rfind(prefix, 0) == 0) {
                reasons[key] = reason;
            } else {
                keep.push_back(line);
            }
        }
        for (const auto& f : findings_) {
            const std::string key = f.Key();
            if (std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return KeyMatches(p, key); })) continue;
            auto r = reasons.find(key);
            keep.push_back(key + kReasonMark + (r != reasons.end() ? r->second : kDefaultReason));
        }
        std::sort(keep.begin(), keep.end());
        keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
        const auto tmp = allowList.string() + ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            for (const auto& h : header) out << h << "\n";
            for (const auto& l : keep) out << l << "\n";
        }
        std::filesystem::rename(tmp, allowList);
        ::flock(fd, LOCK_UN);
        ::close(fd);
        std::cout << "geometry allow-list: wrote " << findings_.size() << " lines of '" << group_ << "' to " << allowList << "\n";
        return;
    }
    std::set<std::string> allowed;
    std::vector<std::string> patterns;
    for (const std::string& raw : ReadLines(allowList)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string key = Trim(line.substr(0, line.find(kReasonMark)));
        if (IsPattern(key)) {
            patterns.push_back(key);
        } else if (key.rfind(prefix, 0) == 0) {
            allowed.insert(key);
        }
    }
    std::string unexpected, stale;
    std::set<std::string> found;
    for (const auto& f : findings_) {
        const std::string key = f.Key();
        found.insert(key);
        if (allowed.count(key)) continue;
        if (std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return KeyMatches(p, key); })) continue;
        unexpected += "  " + f.Describe() + "\n    key: " + key + "\n";
    }
    for (const auto& k : allowed) {
        if (!found.count(k)) stale += "  " + k + "\n";
    }
    EXPECT_TRUE(unexpected.empty()) << "geometry findings not in " << allowList.filename().string()
                                    << " (mend the layout, or run with GEOMETRY_ALLOW_REGEN=1 to list them):\n"
                                    << unexpected;
    EXPECT_TRUE(stale.empty()) << "lines of " << allowList.filename().string()
                               << " that no longer occur (remove them, or run with GEOMETRY_ALLOW_REGEN=1):\n"
                               << stale;
}

}  // namespace testing_support

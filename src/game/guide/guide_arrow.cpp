// Where the guide's arrow stands beside a row's area: on the side the row asks for where it fits
// on the screen, else on the nearest side that does, and where a side allows it (at its middle or
// slid along it) over no text or control the player sees. The circle rings the area, drawn a
// little tighter where a neighbour's label stands at the area's edge.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/placeholder_look.h"
#include "engine/resource_lookup.h"
#include "engine/scene.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/drawn_text.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/table_view.h"
#include "game/guide/beginner_guide.h"
#include "game/ui/ui_manager.h"
namespace {

// How far apart the places tried beside a side are, and how far inside the area's edge the tip
// keeps at the least.
constexpr float kArrowSlideStep = 4;
constexpr float kArrowSlideMargin = 8;
// How much more a box on the way from the arrow's tip to its area counts than one under its body.
constexpr float kReachWeight = 4;
// The arrow at its full size first, then shorter ones.
constexpr float kArrowScales[] = {1, BeginnerGuide::kArrowShortest + (1 - BeginnerGuide::kArrowShortest) / 2, BeginnerGuide::kArrowShortest};

struct ArrowPlace {
    engine::Vec2 at;
    float rotation;
};

// The arrow's place and turn for a direction beside an area at (x, y) of w x h.
ArrowPlace PlaceArrow(int direction, float x, float y, float w, float h, bool isImage) {
    const float g = BeginnerGuide::kArrowGap;
    switch (direction) {
        case 1: return {isImage ? engine::Vec2{x - w / 2 - g, y} : engine::Vec2{x - g, y + h / 2}, 270};
        case 2: return {isImage ? engine::Vec2{x, y + h / 2 + g} : engine::Vec2{x + w / 2, y + h}, 0};
        case 3: return {isImage ? engine::Vec2{x + w / 2 + g, y} : engine::Vec2{x + w + g, y + h / 2}, 90};
        default: return {isImage ? engine::Vec2{x, y - h / 2 - g} : engine::Vec2{x + w / 2, y}, 180};
    }
}

int OppositeDirection(int direction) {
    switch (direction) {
        case 1: return 3;
        case 2: return 4;
        case 3: return 1;
        default: return 2;
    }
}

// The sides an arrow may stand on, the one asked for first, then the two beside it, then the
// one across the area.
std::array<int, 4> SidesFrom(int direction) {
    switch (direction) {
        case 1: return {1, 2, 4, 3};
        case 2: return {2, 1, 3, 4};
        case 3: return {3, 2, 4, 1};
        default: return {4, 1, 3, 2};
    }
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// Whether a picture that is not there is drawn by the window as a solid placeholder (a picture
// the window has is taken as solid: a screen's background hides what lies under it).
bool SolidPicture(const engine::ImageSource& image, engine::ArtHolder holder, engine::Size box) {
    if (image.name.empty()) return false;
    const bool missing = image.kind == engine::ImageKind::Frame ? [&] {
        auto frame = engine::SpriteFrameCache::Get().GetSpriteFrame(image.name);
        return !frame || frame->IsPlaceholder() || !frame->GetTexture() || frame->GetTexture()->IsPlaceholder();
    }() : [&] {
        // the texture the node loaded answers from the cache; only a picture never loaded makes
        // a look in the folders, which the marks' reading must not do every frame
        if (auto texture = engine::TextureCache::Get().Find(image.name)) return texture->IsPlaceholder();
        return !engine::FindResourceFile(image.name).has_value();
    }();
    return !missing || engine::IsSolidArt(engine::ClassifyArt(engine::ArtName(image), holder, box));
}

// Whether the node draws an opaque picture or fill over its whole box: what was drawn before
// it there is out of sight.
bool DrawsSolid(const engine::Node& n) {
    if (n.GetOpacity() < 255) return false;
    if (auto* image = dynamic_cast<const engine::ImageView*>(&n)) {
        return SolidPicture(image->GetImage(), engine::ArtHolder::ImageView, n.GetContentSize());
    }
    if (auto* panel = dynamic_cast<const engine::Panel*>(&n)) {
        const std::optional<engine::Color4> fill = panel->GetBackGroundFill();
        return (fill && fill->a == 255) ||
               SolidPicture(panel->GetBackGroundImage(), engine::ArtHolder::Panel, n.GetContentSize());
    }
    if (auto* button = dynamic_cast<const engine::Button*>(&n)) {
        return SolidPicture(button->GetShownImage(), engine::ArtHolder::Button, n.GetContentSize());
    }
    if (auto* layer = dynamic_cast<const engine::ColorLayer*>(&n)) return layer->GetFill().a == 255;
    return false;
}

// Whether a node may hide others: a picture or fill of a size (its look is asked only then).
bool MayHide(const engine::Node& n) {
    return dynamic_cast<const engine::ImageView*>(&n) != nullptr || dynamic_cast<const engine::Panel*>(&n) != nullptr ||
           dynamic_cast<const engine::Button*>(&n) != nullptr || dynamic_cast<const engine::ColorLayer*>(&n) != nullptr;
}

// The screen or pop-up a node belongs to: its top node on a layer (or the scene).
const engine::Node* FrameOf(const engine::Node* n) {
    while (n->GetParent() != nullptr && dynamic_cast<const engine::Layer*>(n->GetParent()) == nullptr &&
           dynamic_cast<const engine::Scene*>(n->GetParent()) == nullptr) {
        n = n->GetParent();
    }
    return n;
}

bool Holds(const engine::Node* ancestor, const engine::Node* n) {
    for (; n != nullptr; n = n->GetParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

std::optional<engine::Rect> Cut(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
    const float x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return engine::Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

// A control the player taps, by its whole box: a touchable button (with its title) or icon (a
// reward's tile); not one as large as a quarter of the screen, which is a ground to tap on.
std::optional<engine::Rect> ControlBox(const engine::Node& n, const engine::Rect& screen) {
    const auto* w = dynamic_cast<const engine::Widget*>(&n);
    if (w == nullptr || !w->IsTouchEnabled() ||
        (dynamic_cast<const engine::Button*>(w) == nullptr && dynamic_cast<const engine::ImageView*>(w) == nullptr)) {
        return std::nullopt;
    }
    const engine::Rect box = engine::WorldRect(n);
    if (box.size.width <= 0 || box.size.height <= 0 || box.size.width * box.size.height * 4 >= screen.size.width * screen.size.height) {
        return std::nullopt;
    }
    return box;
}

// One node on show as the window draws the scene: in draw order, with the clip of the
// containers above it.
struct Drawn {
    const engine::Node* node;
    std::optional<engine::Rect> clip;
};

void VisitDrawn(const engine::Node& n, std::optional<engine::Rect> clip, const std::vector<const engine::Node*>& skip,
                std::vector<Drawn>& out) {
    if (!n.IsVisible() || std::find(skip.begin(), skip.end(), &n) != skip.end()) return;
    std::optional<engine::Rect> inner = clip;
    if (auto* w = dynamic_cast<const engine::Widget*>(&n); w != nullptr && w->ClipsChildren()) {
        const engine::Rect box = engine::WorldRect(n);
        inner = clip ? Cut(*clip, box).value_or(engine::Rect{}) : box;
    }
    const int place = engine::OwnPlaceLayer(n);
    engine::ForEachDrawStep(
        n, [&](int layer) { if (layer == place) out.push_back({&n, clip}); },
        [&](const engine::Node& kid) { VisitDrawn(kid, inner, skip, out); });
}

// The area two boxes share.
float CutArea(const engine::Rect& a, const engine::Rect& b) {
    const std::optional<engine::Rect> c = Cut(a, b);
    return c ? c->size.width * c->size.height : 0;
}

// Whether `inner` lies inside `outer`, `slack` points on each side.
bool WhollyInside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1) {
    return inner.origin.x >= outer.origin.x - slack && inner.origin.y >= outer.origin.y - slack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + slack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + slack;
}

}  // namespace

void BeginnerGuide::SetupArrowForControl(int direction, engine::Node& stencil, bool isImage) {
    const engine::Vec2 at = stencil.GetPosition();
    const float x = at.x, y = at.y;
    // The area as it is drawn and filtered: an image's frame scaled to its widget. (Without art a
    // frame is a placeholder of its own size, so the frame alone would put the arrow inside a
    // large widget.)
    const engine::Size size = stencil.GetContentSize();
    const float w = size.width * std::abs(stencil.GetScaleX()), h = size.height * std::abs(stencil.GetScaleY());
    const engine::Vec2 centre = isImage ? engine::Vec2{x, y} : engine::Vec2{x + w / 2, y + h / 2};
    // The circle has no art: the window draws it as a ring just outside its box, so it takes the
    // area's size, and for an image its anchor, so that ring and area coincide. Where that ring
    // would cut a neighbour's label or control (one standing at the area's edge), it is drawn
    // tighter, by the least that clears it, its middle kept; what lies wholly on the area is the
    // target's own and may stand inside the ring.
    const engine::Vec2 anchor = isImage ? stencil.GetAnchorPoint() : engine::Vec2{0.5f, 0.5f};
    const engine::Rect area{{centre.x - w * (isImage ? anchor.x : 0.5f), centre.y - h * (isImage ? anchor.y : 0.5f)}, {w, h}};
    const engine::Vec2 inset = RingInset(area);
    rectAni->SetPosition({centre.x + inset.x * (1 - 2 * anchor.x), centre.y + inset.y * (1 - 2 * anchor.y)});
    rectAni->SetAnchorPoint(anchor);
    rectAni->SetContentSize({w - 2 * inset.x, h - 2 * inset.y});
    // The side asked for where the arrow fits on the screen beside the area, else the nearest
    // side that does; among those, one where it lies over no text the player must read.
    const engine::Director& director = engine::Director::Get();
    const engine::Rect screen{director.VisibleOrigin(), director.LogicalSize()};
    auto fits = [&](const engine::Rect& b) { return WhollyInside(b, screen, 0.01f); };
    // Clear: the arrow's body over no box, nor anything between its tip and the area (a label
    // there would read as what it points at).
    // Where no place is clear (a control hemmed in by others), the place that covers the least
    // of them, a box on the way from the tip counting most.
    struct Least {
        float covered = -1;
        engine::Vec2 at;
        float rotation = 0, scale = 1;
    } least;
    auto clear = [&](const engine::Rect& b) {
        const std::optional<engine::Rect> reach = ArrowReach(area);
        float covered = 0;
        for (const engine::Rect& t : textBoxes_) {
            covered += CutArea(b, t) + (reach ? kReachWeight * CutArea(*reach, t) : 0);
        }
        if (covered > 0 && (least.covered < 0 || covered < least.covered)) {
            least = {covered, sprArrow->GetPosition(), sprArrow->GetRotation(), sprArrow->GetScaleX()};
        }
        return covered <= 0;
    };
    // `along` slides the arrow along the side it stands on, its tip still over the area's edge;
    // `out` moves it farther from the area (closer when below 0).
    auto put = [&](int side, float along = 0, float out = 0) {
        ArrowPlace place = PlaceArrow(side, x, y, w, h, isImage);
        const bool sideways = side == 1 || side == 3;
        (sideways ? place.at.y : place.at.x) += along;
        const float away = side == 1 || side == 4 ? -out : out;
        (sideways ? place.at.x : place.at.y) += away;
        sprArrow->SetPosition(place.at);
        sprArrow->SetRotation(place.rotation);
    };
    // First the middle of each side at the usual distance; then, side by side, the place nearest
    // to that: slid along it (the tip a little inside the edge) or a little closer (never onto
    // the area). Where none holds the arrow clear, a shorter arrow the same way; only then one
    // farther from the area, at its size first.
    int firstFit = 0;
    auto middles = [&](float scale) {
        sprArrow->SetScale(scale);
        for (int side : SidesFrom(direction)) {
            put(side);
            const engine::Rect box = ArrowWorldBox();
            if (!fits(box)) continue;
            if (clear(box)) return true;
            if (firstFit == 0) firstFit = side;
        }
        return false;
    };
    auto slides = [&](float scale, bool farther) {
        sprArrow->SetScale(scale);
        for (int side : SidesFrom(direction)) {
            const bool sideways = side == 1 || side == 3;
            const float reach = std::max(0.0f, (sideways ? h : w) / 2 - kArrowSlideMargin);
            const float gap = isImage || sideways ? kArrowGap : 0;
            const float closer = std::max(0.0f, std::min(BeginnerGuide::kArrowMaxCloser, gap - BeginnerGuide::kArrowMinGap));
            bool found = false;
            float bestAlong = 0, bestOut = 0, bestCost = 0;
            const int inSteps = static_cast<int>(closer / kArrowSlideStep);
            const int outSteps = farther ? static_cast<int>(BeginnerGuide::kArrowMaxFarther / kArrowSlideStep) : 0;
            const int alongSteps = static_cast<int>(reach / kArrowSlideStep);
            for (int o = -inSteps; o <= outSteps; ++o) {
                const float out = static_cast<float>(o) * kArrowSlideStep;
                for (int a = 0; a <= alongSteps; ++a) {
                    const float step = static_cast<float>(a) * kArrowSlideStep;
                    const float cost = std::abs(out) + step;
                    if (found && cost >= bestCost) break;
                    for (const float along : {step, -step}) {
                        put(side, along, out);
                        const engine::Rect box = ArrowWorldBox();
                        if (!fits(box) || !clear(box)) continue;
                        found = true;
                        bestAlong = along, bestOut = out, bestCost = cost;
                        break;
                    }
                }
            }
            if (found) {
                put(side, bestAlong, bestOut);
                return true;
            }
        }
        return false;
    };
    for (const float scale : kArrowScales) {
        if (middles(scale) || slides(scale, false)) return;
    }
    for (const float scale : kArrowScales) {
        if (slides(scale, true)) return;
    }
    if (least.covered > 0) {
        sprArrow->SetScale(least.scale);
        sprArrow->SetPosition(least.at);
        sprArrow->SetRotation(least.rotation);
        return;
    }
    sprArrow->SetScale(1);
    if (firstFit != 0) {
        put(firstFit);
        return;
    }
    // No side holds it whole (an area as large as the screen): the side asked for, moved onto it.
    put(direction);
    KeepArrowOnScreen(PlaceArrow(OppositeDirection(direction), x, y, w, h, isImage).at, centre);
}

std::optional<engine::Rect> BeginnerGuide::ArrowReach(const engine::Rect& area) const {
    // Unturned the arrow points down; its rotation turns it clockwise.
    const float turn = sprArrow->GetRotation() * static_cast<float>(std::numbers::pi) / 180;
    const engine::Vec2 way{-std::sin(turn), -std::cos(turn)};
    const engine::Vec2 tip = sprArrow->ConvertToWorldSpace({0, 0});
    const float half = kArrowReachHalfWidth;
    const float x0 = area.origin.x, y0 = area.origin.y, x1 = x0 + area.size.width, y1 = y0 + area.size.height;
    if (std::abs(way.y) > 0.5f) {
        const float edge = way.y < 0 ? y1 : y0;
        const float from = std::min(tip.y, edge), to = std::max(tip.y, edge);
        if (to - from < 0.5f || (way.y < 0) != (tip.y > edge)) return std::nullopt;
        return engine::Rect{{tip.x - half, from}, {2 * half, to - from}};
    }
    const float edge = way.x < 0 ? x1 : x0;
    const float from = std::min(tip.x, edge), to = std::max(tip.x, edge);
    if (to - from < 0.5f || (way.x < 0) != (tip.x > edge)) return std::nullopt;
    return engine::Rect{{from, tip.y - half}, {to - from, 2 * half}};
}

engine::Vec2 BeginnerGuide::RingInset(const engine::Rect& area) const {
    std::vector<engine::Rect> beside;
    for (const engine::Rect& t : textBoxes_) {
        if (!WhollyInside(t, area)) beside.push_back(t);
    }
    auto clear = [&](float dx, float dy) {
        const float k = kRingOutset;
        const engine::Rect ring{{area.origin.x + dx - k, area.origin.y + dy - k},
                                {area.size.width - 2 * dx + 2 * k, area.size.height - 2 * dy + 2 * k}};
        return std::none_of(beside.begin(), beside.end(), [&](const engine::Rect& t) { return Overlaps(ring, t); });
    };
    const int most = static_cast<int>(kRingMostInset);
    const int mostX = std::min(most, static_cast<int>(area.size.width / 4));
    const int mostY = std::min(most, static_cast<int>(area.size.height / 4));
    // The least inset in all (each point on a side counted once), the height's first.
    for (int cost = 0; cost <= mostX + mostY; ++cost) {
        for (int dy = std::min(cost, mostY); dy >= 0 && cost - dy <= mostX; --dy) {
            const float fx = static_cast<float>(cost - dy), fy = static_cast<float>(dy);
            if (clear(fx, fy)) return {fx, fy};
        }
    }
    return {0, 0};  // no tighter ring clears it: the one on the area
}

void BeginnerGuide::ReadTextBoxes(const engine::Widget* target) {
    textBoxes_.clear();
    engine::Scene* scene = engine::Director::Get().GetRunningScene();
    if (scene == nullptr) return;
    const engine::Director& director = engine::Director::Get();
    const engine::Rect screen{director.VisibleOrigin(), director.LogicalSize()};
    // A card row's area lies over a card of the list: that card's cell is the row's own.
    engine::Node* stencil = nodeClip ? nodeClip->GetStencil() : nullptr;
    const engine::Rect area = stencil != nullptr ? engine::WorldRect(*stencil) : engine::Rect{};
    const engine::Vec2 centre{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
    auto own = [&](const engine::Node* n) {
        if (target != nullptr) return Holds(target, n) || Holds(n, target);
        for (const engine::Node* up = n; up != nullptr; up = up->GetParent()) {
            if (dynamic_cast<const engine::TableViewCell*>(up->GetParent()) != nullptr) {
                return stencil != nullptr && engine::WorldRect(*up).Contains(centre);
            }
        }
        return false;
    };
    // Every screen on show (the row's, those under a pop-up, the main frame's title and bar)
    // as the window draws them, but the guide's own marks. What an opaque picture drawn later
    // hides is out of sight: all that lies under a full page, and what a pop-up's frame covers
    // whole of the screens beneath it.
    std::vector<Drawn> drawn;
    VisitDrawn(*scene, std::nullopt, {uiLayer.Get(), menuSkip.Get()}, drawn);
    // The last full page drawn: nothing before it is on show. (A picture's look is asked only
    // of what could hide something, as it may look for the picture's file.)
    std::size_t firstSeen = 0;
    for (std::size_t i = drawn.size(); i-- > 0 && firstSeen == 0;) {
        const engine::Node& n = *drawn[i].node;
        if (MayHide(n) && WhollyInside(screen, engine::WorldRect(n)) && DrawsSolid(n)) firstSeen = i;
    }
    struct Seen {
        std::size_t order;
        engine::Rect box;
    };
    std::vector<Seen> seen;
    for (std::size_t i = firstSeen; i < drawn.size(); ++i) {
        const engine::Node& n = *drawn[i].node;
        if (own(&n)) continue;
        std::optional<engine::Rect> box = ControlBox(n, screen);
        if (!box) {
            box = engine::DrawnTextRect(n);
            // a text that moves on its own (a notice rolling along its band) slides past the marks
            if (!box || box->size.width <= 0 || box->size.height <= 0 || n.GetNumberOfRunningActions() > 0) continue;
        }
        std::optional<engine::Rect> shown = Cut(*box, screen);
        if (shown && drawn[i].clip) shown = Cut(*shown, *drawn[i].clip);
        if (shown) seen.push_back({i, *shown});
    }
    // What a pop-up's opaque frame (or any picture of another screen drawn later) covers whole.
    std::vector<bool> hidden(seen.size(), false);
    for (std::size_t j = firstSeen + 1; j < drawn.size(); ++j) {
        const engine::Node* over = drawn[j].node;
        if (!MayHide(*over)) continue;
        const engine::Rect box = engine::WorldRect(*over);
        std::optional<bool> solid;
        for (std::size_t k = 0; k < seen.size() && seen[k].order < j; ++k) {
            const engine::Node* n = drawn[seen[k].order].node;
            if (hidden[k] || !WhollyInside(seen[k].box, box, 0) || Holds(over, n) || Holds(n, over) || FrameOf(over) == FrameOf(n)) {
                continue;
            }
            if (!solid) solid = DrawsSolid(*over);
            if (!*solid) break;
            hidden[k] = true;
        }
    }
    for (std::size_t k = 0; k < seen.size(); ++k) {
        if (!hidden[k]) textBoxes_.push_back(seen[k].box);
    }
    // The skip button is drawn over the overlay: an arrow under it would be hidden.
    if (menuSkip && menuSkip->IsVisible() && btnSkip) textBoxes_.push_back(engine::WorldRect(*btnSkip));
}

namespace {

bool SameBoxes(const std::vector<engine::Rect>& a, const std::vector<engine::Rect>& b) {
    auto same = [](const engine::Rect& p, const engine::Rect& q) {
        return std::abs(p.origin.x - q.origin.x) < 0.5f && std::abs(p.origin.y - q.origin.y) < 0.5f &&
               std::abs(p.size.width - q.size.width) < 0.5f && std::abs(p.size.height - q.size.height) < 0.5f;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

}  // namespace

void BeginnerGuide::FollowTexts() {
    auto& scheduler = engine::Director::Get().GetScheduler();
    if (textWatch_ != engine::kNoSchedule && scheduler.IsScheduled(textWatch_)) return;
    // Once a frame: a text that came after the drawing shows at most for a frame under the arrow.
    textWatch_ = scheduler.Schedule(
        [this](float) {
            if (arrowSide_ == 0 || !uiLayer || !uiLayer->IsVisible() || !sprArrow || !sprArrow->IsVisible() ||
                !currentRootPanel || !nodeClip || nodeClip->GetStencil() == nullptr) {
                return;
            }
            const std::vector<engine::Rect> placedAmong = std::move(textBoxes_);
            ReadTextBoxes(drawnTarget_.Get());
            if (SameBoxes(placedAmong, textBoxes_)) return;
            SetupArrowForControl(arrowSide_, *nodeClip->GetStencil(), arrowOnImage_);
        },
        0, false, "guide arrow follows texts");
}

void BeginnerGuide::StopFollowingTexts() {
    arrowSide_ = 0;
    textBoxes_.clear();
    if (textWatch_ == engine::kNoSchedule) return;
    auto& scheduler = engine::Director::Get().GetScheduler();
    if (scheduler.IsScheduled(textWatch_)) scheduler.Unschedule(textWatch_);
    textWatch_ = engine::kNoSchedule;
}

engine::Rect BeginnerGuide::ArrowWorldBox() const {
    const engine::Rect b = kArrowBody;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (engine::Vec2 c : {b.origin, engine::Vec2{b.origin.x + b.size.width, b.origin.y},
                           engine::Vec2{b.origin.x, b.origin.y + b.size.height},
                           engine::Vec2{b.origin.x + b.size.width, b.origin.y + b.size.height}}) {
        const engine::Vec2 p = sprArrow->ConvertToWorldSpace(c);
        x0 = first ? p.x : std::min(x0, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        x1 = first ? p.x : std::max(x1, p.x);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

void BeginnerGuide::KeepArrowOnScreen(engine::Vec2 otherSide, engine::Vec2 areaCentre) {
    const engine::Director& director = engine::Director::Get();
    const engine::Vec2 origin = director.VisibleOrigin();
    const engine::Size screen = director.LogicalSize();
    // How far the arrow must move to lie on the screen (nothing along an axis it cannot fit).
    auto back = [&] {
        const engine::Rect b = ArrowWorldBox();
        auto axis = [](float lo, float hi, float from, float to) {
            if (hi - lo > to - from) return 0.0f;
            if (lo < from) return from - lo;
            if (hi > to) return to - hi;
            return 0.0f;
        };
        return engine::Vec2{axis(b.origin.x, b.origin.x + b.size.width, origin.x, origin.x + screen.width),
                            axis(b.origin.y, b.origin.y + b.size.height, origin.y, origin.y + screen.height)};
    };
    const engine::Vec2 moved = back();
    if (moved.x == 0 && moved.y == 0) return;
    // Unturned the arrow points down; its rotation turns it clockwise.
    const float turn = sprArrow->GetRotation() * static_cast<float>(std::numbers::pi) / 180;
    const engine::Vec2 way{-std::sin(turn), -std::cos(turn)};
    const engine::Vec2 tip = sprArrow->GetPosition() + moved;
    if ((areaCentre.x - tip.x) * way.x + (areaCentre.y - tip.y) * way.y >= 0) {
        sprArrow->SetPosition(tip);
        return;
    }
    sprArrow->SetPosition(otherSide);
    sprArrow->SetRotation(std::fmod(sprArrow->GetRotation() + 180, 360.0f));
    sprArrow->SetPosition(otherSide + back());
}

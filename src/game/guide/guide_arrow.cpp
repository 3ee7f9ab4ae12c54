// Where the guide's arrow stands beside a row's area: on the side the row asks for where it fits
// on the screen, else on the nearest side that does, and where a side allows it (at its middle or
// slid along it) over no text the player must read. The circle rings the area.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/director.h"
#include "engine/node_walk.h"
#include "engine/ui/button.h"
#include "engine/ui/drawn_text.h"
#include "game/guide/beginner_guide.h"
#include "game/ui/ui_manager.h"
namespace {

// How far apart the places tried beside a side are, and how far inside the area's edge the tip
// keeps at the least.
constexpr float kArrowSlideStep = 4;
constexpr float kArrowSlideMargin = 8;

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

// The boxes of the texts on show in `root`'s tree, as they are drawn, and of the buttons that
// show no text (a help button's "?", an icon), but those of `target` (a button's own title) and
// those under it, and none of the subtree `skip`.
void CollectTextBoxes(engine::Node& n, const engine::Node* target, std::vector<engine::Rect>& out,
                      const engine::Node* skip = nullptr) {
    if (!n.IsVisible() || &n == target || &n == skip) return;
    if (const std::optional<engine::Rect> box = engine::DrawnTextRect(n); box && box->size.width > 0 && box->size.height > 0) {
        out.push_back(*box);
    } else if (auto* button = dynamic_cast<const engine::Button*>(&n); button != nullptr && button->IsTouchEnabled()) {
        const engine::Rect control = engine::WorldRect(*button);
        if (control.size.width > 0 && control.size.height > 0) out.push_back(control);
    }
    for (const auto& child : n.GetChildren()) CollectTextBoxes(*child, target, out, skip);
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
    // The circle has no art: the window draws it as a ring around the area, so it takes the
    // area's size, and for an image its anchor, so that ring and area coincide.
    rectAni->SetPosition(centre);
    rectAni->SetAnchorPoint(isImage ? stencil.GetAnchorPoint() : engine::Vec2{0.5f, 0.5f});
    rectAni->SetContentSize({w, h});
    // The side asked for where the arrow fits on the screen beside the area, else the nearest
    // side that does; among those, one where it lies over no text the player must read.
    const engine::Director& director = engine::Director::Get();
    const engine::Rect screen{director.VisibleOrigin(), director.LogicalSize()};
    auto fits = [&](const engine::Rect& b) {
        return b.origin.x >= screen.origin.x - 0.5f && b.origin.y >= screen.origin.y - 0.5f &&
               b.origin.x + b.size.width <= screen.origin.x + screen.size.width + 0.5f &&
               b.origin.y + b.size.height <= screen.origin.y + screen.size.height + 0.5f;
    };
    auto clear = [&](const engine::Rect& b) {
        return std::none_of(textBoxes_.begin(), textBoxes_.end(), [&](const engine::Rect& t) { return Overlaps(b, t); });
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
    // to that: slid along it (the tip a little inside the edge), a little closer (never onto the
    // area) or farther.
    int firstFit = 0;
    for (int side : SidesFrom(direction)) {
        put(side);
        const engine::Rect box = ArrowWorldBox();
        if (!fits(box)) continue;
        if (clear(box)) return;
        if (firstFit == 0) firstFit = side;
    }
    for (int side : SidesFrom(direction)) {
        const bool sideways = side == 1 || side == 3;
        const float reach = std::max(0.0f, (sideways ? h : w) / 2 - kArrowSlideMargin);
        const float gap = isImage || sideways ? kArrowGap : 0;
        const float closer = std::max(0.0f, std::min(BeginnerGuide::kArrowMaxCloser, gap - BeginnerGuide::kArrowMinGap));
        bool found = false;
        float bestAlong = 0, bestOut = 0, bestCost = 0;
        const int inSteps = static_cast<int>(closer / kArrowSlideStep);
        const int outSteps = static_cast<int>(BeginnerGuide::kArrowMaxFarther / kArrowSlideStep);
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
            return;
        }
    }
    if (firstFit != 0) {
        put(firstFit);
        return;
    }
    // No side holds it whole (an area as large as the screen): the side asked for, moved onto it.
    put(direction);
    KeepArrowOnScreen(PlaceArrow(OppositeDirection(direction), x, y, w, h, isImage).at, centre);
}

void BeginnerGuide::ReadTextBoxes(engine::Widget* root, const engine::Widget* target) {
    textBoxes_.clear();
    if (root != nullptr) CollectTextBoxes(*root, target, textBoxes_);
    // The main frame's own texts (the module's title, the bar's names) lie beside every module's
    // screen; its container holds the screens themselves.
    MainSceneCtlPort* main = gUIMgr != nullptr ? gUIMgr->GetMainSceneCtl() : nullptr;
    engine::Widget* mainRoot = main != nullptr ? main->GetRoot() : nullptr;
    if (mainRoot != nullptr && mainRoot != root && engine::ShownInTree(*mainRoot)) {
        CollectTextBoxes(*mainRoot, target, textBoxes_, mainRoot->FindDescendant("panelContainer"));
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
            ReadTextBoxes(currentRootPanel.Get(), drawnTarget_.Get());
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

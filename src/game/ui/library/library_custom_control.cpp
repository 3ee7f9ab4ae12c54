/*
 * Implements a carousel whose cells keep fixed places on a strip, scrollLayer, while the strip
 * itself slides behind a window. A cell's scale and depth follow from its distance to the window's
 * middle and are recomputed whenever the strip moves. Touches arrive through callbacks set on
 * entering the scene: moves shift the strip, and a release starts a glide that ends in
 * cardEndCallback. That callback stores the resting place in slPosition, against which the next
 * release is measured to tell a tap from a drag.
 */
#include "game/ui/library/library_custom_control.h"

#include <cmath>
#include <limits>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/image_source.h"
#include "engine/log.h"
#include "engine/touch/touch_dispatcher.h"

engine::RefPtr<CustomSprite> CustomSprite::create(std::string_view sFileName) {
    auto cell = engine::MakeRef<CustomSprite>();
    cell->SetImage(engine::ResolveImage(engine::ImageUse::Sprite, {engine::ImageKind::File, std::string(sFileName)}));
    return cell;
}

void CustomSprite::onTouch(const std::string& eventType, float x, float y) {
    if (onTouch_) {
        auto fn = onTouch_;  // the handler may replace itself
        fn(eventType, x, y);
        return;
    }
    engine::LogInfo("CustomSprite:onTouch------>");
}

// The point is converted into the parent's space because the cell's position is given there. A
// cell at (300, 100) sized 200 by 100 with scale 0.5 covers x 250 to 350 and y 75 to 125. A cell
// without a parent is never hit.
bool CustomSprite::containsTouchLocation(float x, float y) const {
    const engine::Node* strip = GetParent();
    if (strip == nullptr) return false;
    const engine::Vec2 p = strip->ConvertToNodeSpace({x, y});
    const engine::Size size = GetContentSize();
    const float w = size.width * GetScaleX();
    const float h = size.height * GetScaleY();
    const engine::Vec2 c = GetPosition();
    return engine::Rect{{c.x - w / 2, c.y - h / 2}, {w, h}}.Contains(p);
}

engine::RefPtr<CoverView> CoverView::create(engine::Rect rectBox, engine::Size size, float distance, float scale) {
    auto view = engine::MakeRef<CoverView>();
    view->init(rectBox, size, distance, scale);
    return view;
}

void CoverView::init(engine::Rect rectBox, engine::Size size, float distance, float scale) {
    svRectBox = rectBox;
    svPosition = rectBox.origin;
    svSize = rectBox.size;
    slSize = size;
    nDistance = distance;
    nScale = scale;
    // Has to come last, as it builds the views from the sizes stored above.
    initData();
}

void CoverView::initData() {
    cardArray.clear();
    nCardNum = 0;
    // The first cell goes to the window's middle, so with the strip at 0 it is the centred one.
    offsetPosition = {svSize.width / 2, svSize.height / 2};
    scrollLayer = engine::MakeRef<engine::Layer>();
    scrollLayer->SetAnchorPoint({0, 0});
    scrollLayer->SetPosition(0, 0);
    scrollLayer->SetContentSize(slSize);
    scrollView = engine::MakeRef<engine::ScrollView>();
    scrollView->SetDirection(engine::ScrollDirection::Horizontal);
    // The scroll view only frames the strip; dragging is done by this class's own touch callbacks.
    scrollView->SetTouchEnabled(false);
    scrollView->SetAnchorPoint({0, 0});
    scrollView->SetContentSize(svSize);
    scrollView->SetInnerContainerSize(svSize);
    scrollView->SetPosition(svPosition);
    scrollView->AddChild(scrollLayer);
    AddChild(scrollView, 1);
}

// Priority and swallowing are read here, so they must be set before the carousel enters the scene.
// A cancelled touch is handled as a release, so the row still settles on a cell.
void CoverView::OnEnter() {
    engine::TouchCallbacks callbacks;
    callbacks.began = [this](const engine::Touch& t) { return onTouchBegan(t.location.x, t.location.y); };
    callbacks.moved = [this](const engine::Touch& t) { onTouchMoved(t.location.x, t.location.y); };
    callbacks.ended = [this](const engine::Touch& t) { onTouchEnded(t.location.x, t.location.y); };
    callbacks.cancelled = [this](const engine::Touch& t) { onTouchEnded(t.location.x, t.location.y); };
    SetTouchHandler(touchPriority_, bSwallow, std::move(callbacks));
}

void CoverView::OnExit() {
    RemoveTouchHandler();
    cardArray.clear();
    nCardNum = 0;
    RemoveAllChildren(true);
}

void CoverView::commandTouch(const std::string& eventType, float x, float y) {
    const auto cells = cardArray;  // a cell's handler may change the list
    for (const auto& cell : cells) {
        // Neighbouring cells can overlap, and each one under the point gets the event, not just
        // the front one.
        if (cell->containsTouchLocation(x, y)) cell->onTouch(eventType, x, y);
    }
}

void CoverView::adjustScrollView(engine::Vec2 adjustPoint) {
    const engine::Vec2 p = scrollLayer->GetPosition();
    scrollLayer->SetPosition(p.x + adjustPoint.x, p.y);
}

// Falls linearly with distance. With nDistance 200, nScale 0.2 and cardScale 1, the middle cell
// gets 1, one 100 points away 0.9 and one 200 away 0.8. nDistance is a divisor and must not be 0.
float CoverView::ScaleAt(float distance) const { return (1 - distance / nDistance * nScale) * cardScale; }

// Depth drops by one for every 10 points: 1000 in the middle, 980 at 200 points. Rounding up gives
// 205 points 980 as well.
int CoverView::DepthAt(float distance) {
    return static_cast<int>(std::ceil(CARD_UPPER_LIMIT - distance * 0.1f));
}

// The optional point previews a strip shift without applying it; only its x counts.
void CoverView::adjustCardScale(std::optional<engine::Vec2> adjustPoint) {
    const float s = scrollLayer->GetPosition().x + (adjustPoint ? adjustPoint->x : 0);
    for (const auto& cell : cardArray) {
        const float d = std::fabs(svSize.width / 2 - (cell->GetPosition().x + s));
        cell->SetScale(ScaleAt(d));
        cell->SetLocalZOrder(DepthAt(d));
    }
}

// Finds the smallest signed shift that centres a cell. With the middle at 300, cells at 300, 500
// and 700 and the strip at -130, the offsets are 130, -70 and -270, so the strip glides by -70 to
// -200 and the second cell is centred.
void CoverView::adjustEndScrollView() {
    const float strip = scrollLayer->GetPosition().x;
    const float window = engine::Director::Get().DesignSize().width;
    float shift = window;
    for (const auto& cell : cardArray) {
        const float d = svSize.width / 2 - (cell->GetPosition().x + strip);
        if (std::fabs(d) < std::fabs(shift)) shift = d;  // ties keep the cell added first
    }
    for (const auto& cell : cardArray) {
        // Scales are worked out for the strip's final place, so they finish together with the
        // glide; depths switch at once.
        const float d = std::fabs(svSize.width / 2 - (cell->GetPosition().x + strip + shift));
        cell->RunAction(engine::MakeRef<engine::ScaleTo>(kGlideSeconds, ScaleAt(d)));
        cell->SetLocalZOrder(DepthAt(d));
    }
    auto glide = engine::MakeRef<engine::MoveBy>(kGlideSeconds, engine::Vec2{shift, 0});
    auto done = engine::MakeRef<engine::CallFunc>([this] { cardEndCallback(); }, "CoverView:cardEndCallback");
    scrollLayer->RunAction(engine::MakeRef<engine::Sequence>(glide, done));
}

void CoverView::addCard(const engine::RefPtr<CustomSprite>& card, std::optional<int> zOrder, std::optional<int> tag) {
    const float n = static_cast<float>(nCardNum);
    card->SetPosition(offsetPosition.x + nDistance * n, offsetPosition.y);
    // Equals ScaleAt for a row resting on its first cell: the third card has n = 2 and, with
    // nScale 0.2, scale 0.6. The z-order given below lasts only until the next rescaling replaces
    // it.
    card->SetScale((1 - nScale * n) * cardScale);
    cardArray.push_back(card);
    scrollLayer->AddChild(card, zOrder.value_or(CARD_UPPER_LIMIT - nCardNum), tag.value_or(0));
    ++nCardNum;
}

bool CoverView::onTouchBegan(float x, float y) {
    commandTouch("began", x, y);
    prevPos = {x, y};
    // Claims each touch, even one starting outside the window.
    return true;
}

void CoverView::onTouchMoved(float x, float y) {
    if (svRectBox.Contains({x, y})) {
        adjustScrollView({x - prevPos.x, 0});
        adjustCardScale();
    }
    commandTouch("moved", x, y);
    // Updated outside the window too, so a finger coming back in does not make the row jump.
    prevPos = {x, y};
}

void CoverView::onTouchEnded(float x, float y) {
    prevPos = {x, y};
    if (cardArray.empty()) return;  // nothing to glide to
    // Read before the glide starts, to compare the released position with the last resting one.
    const engine::Vec2 at = scrollLayer->GetPosition();
    adjustEndScrollView();
    // Cleared before "ended" is sent, so a cell's handler can check isMoved(): false means a tap,
    // true a drag. Cells under the finger get "ended" either way.
    if (std::hypot(at.x - slPosition.x, at.y - slPosition.y) < kTapDistance) bIsMoved = false;
    commandTouch("ended", x, y);
}

void CoverView::cardEndCallback() {
    slPosition = scrollLayer->GetPosition();
    bIsMoved = true;
    adjustColor();
    if (delegate_) {
        auto fn = delegate_;
        fn();
    }
}

// Zero-based and not rounded. The added 5 points absorb small shortfalls: with nDistance 200, a
// centred first offset and the strip at -199.9, the result is about 1.02, which truncates to 1.
float CoverView::getCurCardIdx() const {
    return (-scrollLayer->GetPosition().x + svSize.width / 2 - offsetPosition.x + 5) / nDistance;
}

// Moves and rescales the existing cells, unlike setOffSetPosition, which only stores the value for
// cards added later.
void CoverView::setOffsetPosition(engine::Vec2 offset) {
    offsetPosition = offset;
    for (std::size_t i = 0; i < cardArray.size(); ++i) {
        cardArray[i]->SetPosition(offsetPosition.x + nDistance * static_cast<float>(i), offsetPosition.y);
    }
    adjustCardScale();
}

// Shifts at once, with no glide, no delegate call and no change to slPosition.
void CoverView::autoScroll(engine::Vec2 adjustPoint) {
    adjustScrollView(adjustPoint);
    adjustCardScale();
}

/*
 * Fills a CoverView with one sprite per linked-activity row and moves its scroll layer by one card
 * width on a timer. Build makes the view, registers it as the shared delegate, adds the cards and
 * starts the timer. Each tick enters autoScroll, which glides and rescales the cards or, from the
 * last card, puts layer and cards back together. The cells' touch handler reads the same delegate
 * pointer, which owns nothing, so it has to be cleared when the view dies.
 */
#include "game/ui/mainpage/mp_cover_view.h"

#include <cmath>

#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/node_timer.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/active_link_reader.h"
#include "game/ui/ui_manager.h"

namespace {

// The view whose moved flag and rectangle the cells' touch handler reads; cleared when it goes.
CoverView* gDelegateView = nullptr;

}  // namespace

engine::RefPtr<MPCoverView> MPCoverView::create(engine::Rect rectBox, engine::Size size, float distance, float scale) {
    auto view = engine::MakeRef<MPCoverView>();
    view->init(rectBox, size, distance, scale);
    return view;
}

// The comparison matters when a newer view has registered itself: destroying the older one then
// leaves the newer registration in place.
MPCoverView::~MPCoverView() {
    if (gDelegateView == this) gDelegateView = nullptr;
}

engine::RefPtr<MPCoverView> MPCoverView::Build(engine::Node& panel, engine::Size visible) {
    // Only the position follows the screen: at 1920 x 1280 the box starts at (20, 490) and is
    // still 415 x 65.
    const engine::Rect box{{10 * visible.width / 960, 245 * visible.height / 640}, {415, 65}};
    auto view = create(box, {632 * 2, 65}, kCardDistance, kScaleStep);
    view->setSwallow(false);
    view->setDelegate(coverViewDelegate());
    view->SetPosition(0, 0);
    view->setCardScale(1);
    setCoverViewDelegate(view.Get());
    panel.AddChild(view);
    const auto count = static_cast<int>(ActiveLinkReader::GetCount());
    for (int i = 1; i <= count; ++i) {
        const engine::Value* row = ActiveLinkReader::Get(engine::Value(i));
        const std::string image = row != nullptr ? engine::GetString(*row, "imageName", "") : std::string();
        view->addCard(createCustomSprite(gImagesPath + "/copy_common2/" + image + "_1.png", i), std::nullopt, i);
    }
    MPCoverView* raw = view.Get();
    engine::ScheduleOnNode(raw, [raw](float) { raw->autoScroll({-kCardDistance, 0}); }, kAutoScrollSeconds);
    return view;
}

void MPCoverView::OnEnter() { engine::LogInfo("MPCoverView:onEnter"); }

// Card n sits n card distances to the right, smaller and further back. With a step of 0.2 and a
// card scale of 1, card 2 is 830 to the right at scale 0.6.
void MPCoverView::resetCardPos() {
    for (std::size_t i = 0; i < cardArray.size(); ++i) {
        const float n = static_cast<float>(i);
        cardArray[i]->SetPosition(offsetPosition.x + nDistance * n, offsetPosition.y);
        cardArray[i]->SetScale((1 - nScale * n) * cardScale);
        cardArray[i]->SetLocalZOrder(CARD_UPPER_LIMIT - static_cast<int>(i));
    }
}

void MPCoverView::autoScroll(engine::Vec2 adjustPoint) {
    const auto current = static_cast<int>(std::floor(getCurCardIdx()));
    if (current == nCardNum - 1) {
        // the last card was in the middle: back to the first without a glide
        scrollLayer->SetPosition(0, 0);
        resetCardPos();
        return;
    }
    // The target is absolute: from x = -415 a step of -415 glides to -830.
    const engine::Vec2 at = scrollLayer->GetPosition();
    scrollLayer->RunAction(engine::MakeRef<engine::MoveTo>(kGlideSeconds, engine::Vec2{at.x + adjustPoint.x, at.y}));
    adjustCardScale(adjustPoint);
}

// An index that matches no card greys the whole strip.
void MPCoverView::setCardColor(int index) {
    for (std::size_t i = 0; i < cardArray.size(); ++i) {
        cardArray[i]->SetColor(static_cast<int>(i) == index ? engine::Color3{255, 255, 255} : kGrey);
    }
}

void MPCoverView::adjustColor() { setCardColor(static_cast<int>(std::floor(getCurCardIdx()))); }

engine::RefPtr<CustomSprite> createCustomSprite(std::string_view sFileName, int tag) {
    auto cell = CustomSprite::create(sFileName);
    cell->SetTag(tag);
    cell->setOnTouch([tag](const std::string& eventType, float x, float y) {
        engine::LogInfo("CustomSprite:onTouch------>");
        if (eventType != "ended" || gDelegateView == nullptr || gDelegateView->isMoved()) return;
        if (!gDelegateView->svRectBox.Contains({x, y}) || gUIMgr == nullptr) return;
        gUIMgr->GoActivityFromMainUI(tag);
    });
    return cell;
}

void setCoverViewDelegate(CoverView* view) { gDelegateView = view; }

/*
 * Turns a list's scroll offset or page number into the place and width of the ball on its bar. The
 * owner hands over the view, bar, ball and total first, then calls scale for the width and move
 * for the place. Both read the bar's width saved by setSlider, so a bar resized later must be set
 * again. Without a ball nothing is drawn, and the base class's own move and scale only log.
 */
#include "game/ui/team/cardlist/cardlist_slider.h"

#include <algorithm>

#include "engine/log.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"

void SliderInterface::move(int) { engine::LogInfo("SliderInterface:move"); }
void SliderInterface::scale() { engine::LogInfo("SliderInterface:scale"); }

void SliderInterface::setSlider(engine::Widget* s) {
    slider = s;
    sliderSize = s != nullptr ? s->GetSize() : engine::Size{0, 0};
}

void SliderInterface::SetBallWidth(float width) {
    if (ball == nullptr) return;
    ball->SetSize({width, ball->GetSize().height});
}

void TblvSlider::move(int) {
    engine::TableView* table = Table();
    if (ball == nullptr || table == nullptr) return;
    const float offset = table->GetContentOffset().x;
    const float span = table->GetContainerSize().width - table->GetViewSize().width;
    // Content no wider than the view cannot scroll; leaving here also keeps the division below
    // from having a zero span.
    if (span <= 0) {
        ball->SetPosition(0, 0);
        return;
    }
    // The offset runs from 0 down to -span, hence the sign change; clamping holds the ball on the
    // bar during overscroll. Offset -150 of span 600 gives 0.25, which on a bar 200 wide is x =
    // -50.
    const float p = std::clamp(-offset / span, 0.0f, 1.0f);
    const float w = sliderSize.width;
    ball->SetPosition(-w / 2 + w * p, 0);
}

void TblvSlider::scale() {
    engine::TableView* table = Table();
    if (ball == nullptr || table == nullptr) return;
    ball->SetVisible(true);  // the page slider of the same bar may have hidden it
    const float w = sliderSize.width;
    if (table->GetContainerSize().width <= table->GetViewSize().width || totalCard <= 0) {
        SetBallWidth(w);
        return;
    }
    // With 20 cards a bar 300 wide would give 15, which is raised to 29.
    SetBallWidth(std::max(w / static_cast<float>(totalCard), kMinBallWidth));
}

void PgevSlider::move(int nextPage) {
    if (ball == nullptr) return;
    if (totalCard <= 0) {
        ball->SetVisible(false);
        return;
    }
    const float w = sliderSize.width;
    // Pages count from 1, and the half step centres the ball in its segment: 4 pages on a bar 200
    // wide put page 1 at -75 and page 4 at 75.
    ball->SetPosition(-w / 2 + (static_cast<float>(nextPage) - 0.5f) * w / static_cast<float>(totalCard), 0);
}

void PgevSlider::scale() {
    if (ball == nullptr) return;
    // An empty list has no segment to cover.
    ball->SetVisible(totalCard > 0);
    if (totalCard > 0) SetBallWidth(sliderSize.width / static_cast<float>(totalCard));
}

namespace SliderFactory {

std::unique_ptr<SliderInterface> CreateSliderByFlag(int flag) {
    if (flag == cardlist_const_def::DETAILS_VIEW) return std::make_unique<TblvSlider>();
    if (flag == cardlist_const_def::ICON_VIEW) return std::make_unique<PgevSlider>();
    return nullptr;
}

std::unique_ptr<SliderInterface> CreateSliderByName(std::string_view sSliderName) {
    if (sSliderName == "oLstv") return std::make_unique<TblvSlider>();
    if (sSliderName == "oPgev") return std::make_unique<PgevSlider>();
    return nullptr;
}

}  // namespace SliderFactory

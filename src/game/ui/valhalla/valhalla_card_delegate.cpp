/*
 * Feeds the results table from the drawn cards in ValhallaData and answers taps on its cells. A
 * cell gets a clone of the template as its first child, and later code relies on that position:
 * Child and SetCellProperty both look at child 0. The data object is shared: the list reads the
 * cards, the display style and the start of the touch from it, so a change of cards or style shows
 * once the table is reloaded.
 */
#include "game/ui/valhalla/valhalla_card_delegate.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/ui_manager.h"

namespace {

template <typename T>
T* Child(engine::Node& cell, std::string_view path) {
    auto* panel = dynamic_cast<engine::Widget*>(cell.GetChildren().empty() ? nullptr : cell.GetChildren()[0].Get());
    return panel != nullptr ? engine::FindWidget<T>(*panel, path, "valhalla result cell") : nullptr;
}

// The drawn card as the shared card cell reads a card.
CardInfoListResp AsCard(const DrawnCard& drawn) {
    // Carries over the reply's fields; what Decorate adds, such as camp and name, is left out.
    CardInfoListResp card;
    card.userCardId = drawn.userCardId;
    card.cardId = drawn.cardId;
    card.quality = drawn.quality;
    card.level = drawn.level;
    card.attack = drawn.attack;
    card.defence = drawn.defence;
    card.exp = drawn.exp;
    card.skillIds = {drawn.skillIds[0], drawn.skillIds[1], drawn.skillIds[2]};
    return card;
}

}  // namespace

void ValhallaCardDelegate::SetCellNode(engine::RefPtr<engine::Widget> node) {
    // Detached without clean-up, since the node lives on as the template; null drops the template.
    if (node) node->RemoveFromParent(false);
    cellNode_ = std::move(node);
}

int ValhallaCardDelegate::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int>(data_.Callresptab().size());
}

engine::RefPtr<engine::TableViewCell> ValhallaCardDelegate::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::RefPtr<engine::TableViewCell> cell = table->DequeueCell();
    if (!cell) {
        cell = engine::MakeRef<engine::TableViewCell>();
        cell->SetContentSize({kCellSize, kCellSize});
        if (!cellNode_) {
            engine::LogError("[valhalla] the results list has no cell template; the cell stays empty");
            return cell;
        }
        cell->AddChild(cellNode_->Clone());
    }
    // A recycled cell may be one made while there was no template, so it can still be without a
    // panel.
    if (cell->GetChildren().empty()) return cell;
    const auto& cards = data_.Callresptab();
    if (idx >= 0 && static_cast<std::size_t>(idx) < cards.size()) SetCellProperty(*cell, cards[static_cast<std::size_t>(idx)]);
    return cell;
}

void ValhallaCardDelegate::SetCellProperty(engine::TableViewCell& cell, const DrawnCard& card) const {
    auto* panel = dynamic_cast<engine::Widget*>(cell.GetChildren()[0].Get());
    // picture, stars, camp sign, equipment colour, the detail button by card type, the skill view
    team_utils::SetPanelCardInfo(panel, AsCard(card), data_.bDisplayStyle);
}

void ValhallaCardDelegate::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (cell == nullptr) return;
    const int idx = cell->GetIdx();
    const auto& cards = data_.Callresptab();
    // The cards may have been replaced since the cell was drawn, so its index is checked against
    // the present list.
    if (idx < 0 || static_cast<std::size_t>(idx) >= cards.size()) return;
    auto* info = Child<engine::Button>(*cell, "btnCardInfo");
    // oStartPos holds where the touch went down, so a touch that merely ends over the button is
    // ignored.
    if (info == nullptr || !info->IsTouchEnabled() || !info->HitTest(data_.oStartPos)) return;
    if (gDataMgr == nullptr || gDataMgr->GetUserinfo().isNewerFlag) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
    if (gUIMgr != nullptr) gUIMgr->OpenCardInfoUI(cards[static_cast<std::size_t>(idx)].userCardId, onDetailClosed_);
}

/*
 * Fills a table with the cards of the picker's current local list and handles taps on them. Each
 * row index from 0 is looked up in that list at the moment of drawing or tapping, so a changed
 * list needs a table reload. The cell template must be set before the table asks for cells, since
 * each new cell holds its own clone. A tap either opens the card's detail or is handed back to the
 * caller as not handled.
 */
#include "game/ui/team/cardlist/cardlist_tblv_delegate.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/ui_manager.h"

using namespace cardlist_const_def;

void TblvDelegate::setCellNode(engine::RefPtr<engine::Widget> node) {
    // The error is only logged: the empty node still replaces the old template, and cells made
    // afterwards have no content.
    if (!node) engine::LogError("TblvDelegate[setCellNode] args error:oCellNode is nil");
    oCellNode = std::move(node);
}

engine::RefPtr<engine::Widget> TblvDelegate::getCellNode() const {
    return oCellNode ? oCellNode->Clone() : engine::RefPtr<engine::Widget>();
}

engine::RefPtr<engine::TableViewCell> TblvDelegate::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::RefPtr<engine::TableViewCell> cell = table != nullptr ? table->DequeueCell() : nullptr;
    if (!cell) {
        cell = engine::MakeRef<engine::TableViewCell>();
        engine::RefPtr<engine::Widget> node = getCellNode();
        if (node) {
            // The clone carries CELL_TAG so that a reused cell can find it again and be redrawn
            // instead of cloned anew.
            setCellProperty(node.Get(), idx);
            cell->AddChild(node, 0, CELL_TAG);
        }
        return cell;
    }
    setCellProperty(dynamic_cast<engine::Widget*>(cell->GetChildByTag(CELL_TAG)), idx);
    return cell;
}

engine::Size TblvDelegate::cellSizeForTable(engine::TableView*, int) const { return TABLE_CELL_SIZE; }

int TblvDelegate::numberOfCellsInTableView(engine::TableView*) const {
    return static_cast<int>(cardListData().GetLocalCardList().GetCardCount());
}

bool TblvDelegate::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    auto* node = cell != nullptr ? dynamic_cast<engine::Widget*>(cell->GetChildByTag(CELL_TAG)) : nullptr;
    engine::Widget* btn = node != nullptr ? node->FindDescendant("btnCardInfo") : nullptr;
    const auto& start = cardListData().oStartPos;
    const bool newer = gDataMgr != nullptr && gDataMgr->GetUserinfo().isNewerFlag;
    // The test uses the point where the touch began, recorded by CardListUI's touch layer, because
    // the table passes only the cell. During the newcomer stage the info button is ignored and the
    // tap counts as one on the card.
    if (btn != nullptr && start && btn->HitTest(*start) && !newer && btn->IsTouchEnabled()) {
        screen_kit::PlaySound(SoundMgr::EFFECT_BTN_CLICK);
        auto id = cardListData().GetLocalCardList().GetUserCardIdByIndex(static_cast<std::size_t>(cell->GetIdx()));
        // The callback runs later, when the table may have left the screen; this reference keeps
        // it alive until then.
        engine::RefPtr<engine::TableView> keep(table);
        if (id && gUIMgr != nullptr) gUIMgr->OpenCardInfoUI(*id, [keep] { ReloadKeepingOffset(keep.Get()); });
        return true;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
    // False tells the caller that the tap did not open the detail, so it can treat it as a choice
    // of the card.
    return false;
}

void TblvDelegate::setCellProperty(engine::Widget* node, int idx) {
    if (node == nullptr) return;
    CardListData& data = cardListData();
    auto card = data.GetLocalCardList().GetCardInfoByIndex(static_cast<std::size_t>(idx));
    if (!card) return;
    team_utils::SetPanelCardInfo(node, *card, data.bDisplayStyle);
    engine::Widget* shade = node->FindDescendant("panelShade");
    // A reused cell still shows the shades of its former card, so both are switched off before the
    // team shade is set for this one.
    cardlist_utils::SetDetailTeamShade(shade, false, 0, 0);
    cardlist_utils::SetDetailLockShade(node->FindDescendant("panelLock"), false);
    if (const TeamSlot* slot = data.FindTeamSlot(card->userCardId)) {
        cardlist_utils::SetDetailTeamShade(shade, true, slot->nTeamType, slot->nPosition);
    }
}

TblvDelegate& tblvDelegate() { return ModuleRegistry::Get<TblvDelegate>(); }

void ReloadKeepingOffset(engine::TableView* table) {
    if (table == nullptr) return;
    // Read before the reload, so the player's place survives whatever the reload does to it.
    const engine::Vec2 offset = table->GetContentOffset();
    table->ReloadData();
    table->SetContentOffset(offset);
}

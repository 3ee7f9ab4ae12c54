/*
 * Gives delegates their default behaviour by handing the table calls to the one shared table
 * delegate and the scroll and confirm calls to the picker's UI. A derived delegate overrides just
 * the steps its purpose changes. Icon pages are handled here directly, against the shown list,
 * which must therefore be set before pages are built.
 */
#include "game/ui/team/cardlist/cardlist_delegate.h"

#include <string>

#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_tblv_delegate.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/ui_manager.h"

using namespace cardlist_const_def;

void CardListDelegate::setCellNode(engine::RefPtr<engine::Widget> template_) { tblvDelegate().setCellNode(std::move(template_)); }

void CardListDelegate::BtnConfirmDelegate() {
    if (gUIMgr != nullptr) gUIMgr->CloseCardListUI();
}

engine::RefPtr<engine::TableViewCell> CardListDelegate::tableCellAtIndex(engine::TableView* table, int idx) {
    return tblvDelegate().tableCellAtIndex(table, idx);
}

engine::Size CardListDelegate::cellSizeForTable(engine::TableView* table, int idx) {
    return tblvDelegate().cellSizeForTable(table, idx);
}

int CardListDelegate::numberOfCellsInTableView(engine::TableView* table) {
    return tblvDelegate().numberOfCellsInTableView(table);
}

bool CardListDelegate::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    return tblvDelegate().tableCellTouched(table, cell);
}

void CardListDelegate::scrollViewDidScroll(engine::TableView*) {
    // The picker is looked up at each scroll, and the call does nothing when none is found.
    if (CardListUI* ui = FindCardListUI()) ui->ScrollTblvSlider();
}

// Icons of the page's cards show; the slots past the end of the list hide.
void CardListDelegate::setPageCellProperty(engine::Widget* page, int pageNumber) {
    if (page == nullptr) return;
    const std::size_t count = cardListData().GetLocalCardList().GetCardCount();
    for (int r = 1; r <= ICON_MAX_ROW; ++r) {
        engine::Widget* row = page->FindChild("panelRow_" + std::to_string(r));
        // Rows and icons absent from the layout are skipped, so their numbers still count in the
        // index below.
        if (row == nullptr) continue;
        for (int c = 1; c <= ICON_MAX_COLUMN; ++c) {
            engine::Widget* icon = row->FindChild("panelIcon_" + std::to_string(c));
            if (icon == nullptr) continue;
            // Page, row and column count from 1, the list from 0. Page 2, row 3, column 4 gives 28
            // + 14 + 3 = 45, so that icon shows once the list has 46 cards.
            const auto idx = static_cast<std::size_t>((pageNumber - 1) * CARDS_PER_PAGE + (r - 1) * ICON_MAX_COLUMN + (c - 1));
            icon->SetVisible(idx < count);
        }
    }
}

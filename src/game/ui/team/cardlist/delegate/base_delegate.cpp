/*
 * Fills one icon page at a time and leads taps back to the delegate. setPageCellProperty blanks
 * the whole page, then takes each card from the shown list and passes its icon to handleTouch and
 * setIconCellProperty. A tap returns only the icon and its page number, from which IconListIndex
 * works out the list position by reading digits in the widget names. The remaining methods reach
 * the picker or its side bar for the subclasses.
 */
#include "game/ui/team/cardlist/delegate/base_delegate.h"

#include <string>

#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/ui/screen_kit.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_tblv_delegate.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/team/team_const_def.h"
#include "game/ui/team/team_ctl.h"
#include "game/ui/team/team_utils.h"
#include "engine/ui/panel.h"
#include "game/ui/ui_manager.h"

using namespace cardlist_const_def;

namespace {

void Hide(engine::Widget* icon, const char* name) {
    if (engine::Widget* w = icon->FindDescendant(name)) w->SetVisible(false);
}

void SetIconImage(engine::Widget* icon, const std::string& path) {
    if (auto* panel = dynamic_cast<engine::Panel*>(icon)) panel->SetBackGroundImage(path);
}

// Reads one character only, so it suits row and column numbers up to 9; a name ending in 12 would
// give 2. The result is -1 when there is no digit.
int LastDigit(const std::string& name) {
    if (name.empty()) return -1;
    const char c = name.back();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

TblvDelegate& BaseDelegate::getTblvDelegate() const { return tblvDelegate(); }

engine::RefPtr<engine::Widget> BaseDelegate::getCellNode() const { return tblvDelegate().getCellNode(); }

// Counts from 1. With 7 columns, 10 gives row 2, column 3; 14 leaves remainder 0, which stands for
// column 7, so it gives row 2, not row 3. The guard keeps the remainder from dividing by zero.
std::pair<int, int> BaseDelegate::GetRowAndColumn(int nIndex, int nMaxColumn) {
    if (nMaxColumn <= 0) return {0, 0};
    int column = nIndex % nMaxColumn;
    if (column == 0) column = nMaxColumn;
    return {(nIndex - column) / nMaxColumn + 1, column};
}

// Both arguments count from 1: index 3 on page 2 is position 3 + 28 = 31.
int BaseDelegate::IndexConvert(int nIdx, int pageNumber) { return nIdx + (pageNumber - 1) * CARDS_PER_PAGE; }

std::optional<std::size_t> BaseDelegate::IconListIndex(const engine::Widget* icon, int pageNumber) {
    if (icon == nullptr || pageNumber < 1) return std::nullopt;
    const auto* row = dynamic_cast<const engine::Widget*>(icon->GetParent());
    if (row == nullptr) return std::nullopt;
    const int r = LastDigit(row->GetName()), c = LastDigit(icon->GetName());
    if (r < 1 || r > ICON_MAX_ROW || c < 1 || c > ICON_MAX_COLUMN) return std::nullopt;
    // Row 2, column 3 on page 2 gives 7 + 3 = 10, then 38, then 37 counted from 0. The length of
    // the list is not checked here, so the caller must allow for a position past its end.
    return static_cast<std::size_t>(IndexConvert(GetArrayIndex(r - 1, c, ICON_MAX_COLUMN), pageNumber) - 1);
}

bool BaseDelegate::HasEquip(const CardInfoListResp& card) {
    if (!card.equipList.is_array()) return false;
    for (const engine::Value& e : card.equipList) {
        // Entries that are 0 or not readable as a number count as nothing worn.
        const auto id = engine::AsInt(e);
        if (id && *id != 0) return true;
    }
    return false;
}

// Works in two passes, blanking and then filling, because a page may have been filled before and a
// shorter list must not leave old pictures or taps behind. nTotalPage has to match the current
// list before the call, as it decides which page is treated as partly filled.
void BaseDelegate::setPageCellProperty(engine::Widget* page, int pageNumber) {
    if (page == nullptr) return;
    const std::string transparent = gRes_CSUIPath + std::string(team_const_def::TRANSPARENT_ICON_PATH);
    std::vector<engine::Widget*> icons;  // row-major, 28 entries (nullptr where the layout lacks one)
    for (int r = 1; r <= ICON_MAX_ROW; ++r) {
        engine::Widget* row = page->FindChild("panelRow_" + std::to_string(r));
        for (int c = 1; c <= ICON_MAX_COLUMN; ++c) {
            // Icon names repeat from row to row, so each icon is looked up inside its own row, not
            // in the whole page.
            engine::Widget* icon = row != nullptr ? row->FindChild("panelIcon_" + std::to_string(c)) : nullptr;
            // A missing icon is stored too, since the second pass finds icons by their position in
            // this vector.
            icons.push_back(icon);
            if (icon == nullptr) continue;
            SetIconImage(icon, transparent);
            icon->SetTouchEnabled(false);
            icon->AddTouchEventListener({});
            for (const char* name : {"panelTeamType", "imgvTeamPos", "imgvMark", "imgvIconLock", "panelStar", "imgvEquip"}) {
                Hide(icon, name);
            }
        }
    }
    LocalCardList& list = cardListData().GetLocalCardList();
    const int count = static_cast<int>(list.GetCardCount());
    int rows = ICON_MAX_ROW, lastColumns = ICON_MAX_COLUMN;
    if (pageNumber == cardListData().nTotalPage) {
        // With 40 cards, page 2 holds 40 - 28 = 12, which makes 2 rows with 5 icons in the last.
        // An empty list gives 0 or less, and the page stays blank.
        const int onPage = count - (pageNumber - 1) * CARDS_PER_PAGE;
        if (onPage <= 0) return;
        std::tie(rows, lastColumns) = GetRowAndColumn(onPage, ICON_MAX_COLUMN);
    }
    for (int r = 1; r <= rows && r <= ICON_MAX_ROW; ++r) {
        const int columns = r == rows ? lastColumns : ICON_MAX_COLUMN;
        for (int c = 1; c <= columns; ++c) {
            engine::Widget* icon = icons[static_cast<std::size_t>((r - 1) * ICON_MAX_COLUMN + (c - 1))];
            const int position = IndexConvert(GetArrayIndex(r - 1, c, ICON_MAX_COLUMN), pageNumber);
            // A position without a card record is skipped, and its icon stays blank and
            // untouchable from the first pass.
            auto card = list.GetCardInfoByIndex(static_cast<std::size_t>(position - 1));
            if (icon == nullptr || !card) continue;
            // Quality 1's picture whatever the card's quality: icons show the plain portrait.
            SetIconImage(icon, DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(1), "smallImageId"));
            icon->SetTouchEnabled(true);
            handleTouch(icon, pageNumber);
            setIconCellProperty(icon, *card);
        }
    }
}

void BaseDelegate::handleTouch(engine::Widget* panelIcon, int pageNumber) {
    if (panelIcon == nullptr) return;
    // Only works for an object owned by a shared pointer; otherwise the weak reference is empty
    // from the start and taps do nothing. The page number is captured because the widget names
    // tell only row and column.
    std::weak_ptr<BaseDelegate> self = weak_from_this();
    panelIcon->AddTouchEventListener([self, pageNumber](engine::Widget* sender, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        // The locked pointer keeps the delegate alive until its handler returns, even if the
        // handler makes the picker drop it.
        auto target = self.lock();
        if (!target) return;
        screen_kit::PlaySound(SoundMgr::EFFECT_TEAM_CLICK);
        target->handlePageCellTouch(sender, pageNumber);
    });
}

void BaseDelegate::setIconCellProperty(engine::Widget* panelIcon, const CardInfoListResp& tCardInfo) {
    if (panelIcon == nullptr) return;
    // Clears flag and mark first, so a card in no team slot does not keep the flag of the icon's
    // former card.
    cardlist_utils::SetIconTeamShade(panelIcon, false, 0, 0);
    if (const TeamSlot* slot = cardListData().FindTeamSlot(tCardInfo.userCardId)) {
        cardlist_utils::SetIconTeamShade(panelIcon, true, slot->nTeamType, slot->nPosition);
    }
    if (engine::Widget* stars = panelIcon->FindDescendant("panelStar")) {
        stars->SetVisible(true);
        team_utils::SetQualityAndWake(stars, tCardInfo, team_const_def::tSmallWakeStarPath);
    }
    if (engine::Widget* equip = panelIcon->FindDescendant("imgvEquip")) equip->SetVisible(HasEquip(tCardInfo));
}

engine::Widget* BaseDelegate::getRoot() {
    // The picker belongs to the team controller, made on first use like the picker itself.
    if (FindCardListUI() == nullptr && gUIMgr != nullptr) gUIMgr->Catalogue().Get<TeamCtlPort>("getRoot");
    // Looked up again because the call above may just have made the picker; without a UI manager
    // it can still be null.
    CardListUI* ui = FindCardListUI();
    return ui != nullptr ? ui->GetRoot() : nullptr;
}

engine::Widget* BaseDelegate::getPanelButton(int nFliterType) {
    return cardListSideBar().GetPanelButton(getRoot(), nFliterType);
}

void BaseDelegate::updateCardList() const {
    // Unlike getRoot, this does not create the picker: with none made yet, there is nothing to
    // redraw.
    if (CardListUI* ui = FindCardListUI()) ui->TrainUpdateCardList();
}

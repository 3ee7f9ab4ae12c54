#pragma once
// BaseDelegate: the plain behaviour object of the card list picker, the base of the team-slot,
// training and sale objects. It fills the icon pages (the card's small picture, its team flag,
// stars and equipment mark), binds every filled icon's tap to the object that filled the page,
// and holds the index arithmetic its subclasses share: icon row r, column c of page p shows the
// list position (r - 1) * 7 + c + (p - 1) * 28 (counted from 1).
//
// A delegate is held through a shared pointer (the picker's target): the icon listeners keep a
// weak reference, so a page that outlives its delegate reports to nobody.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "game/data/card_list_data.h"
#include "game/ui/team/cardlist/cardlist_delegate.h"
#include "game/ui/team/cardlist/cardlist_filter.h"

class TblvDelegate;

class BaseDelegate : public CardListDelegate, public std::enable_shared_from_this<BaseDelegate> {
public:
    const std::map<int, cardlist_filter::ModuleFilter>& getFilter() const { return cardlist_filter::tFilterList(); }
    virtual void FilterCard() {}
    TblvDelegate& getTblvDelegate() const;
    engine::RefPtr<engine::Widget> getCellNode() const;

    void setPageCellProperty(engine::Widget* page, int pageNumber) override;
    // A tap ending on the icon plays the card click and reaches handlePageCellTouch.
    void handleTouch(engine::Widget* panelIcon, int pageNumber);
    virtual void handlePageCellTouch(engine::Widget* sender, int pageNumber) { (void)sender, (void)pageNumber; }
    // Team flag (first slot in explore, attack, defence order), small stars, equipment mark.
    virtual void setIconCellProperty(engine::Widget* panelIcon, const CardInfoListResp& tCardInfo);

    // The picker's root, built on first use.
    static engine::Widget* getRoot();
    // The training side bar's button panel of that kind, which becomes its current kind.
    static engine::Widget* getPanelButton(int nFliterType);
    // The picker filters and sorts its source list again and redraws.
    void updateCardList() const;

    static int GetArrayIndex(int nRow, int nColumn, int nMaxColumn) { return nRow * nMaxColumn + nColumn; }
    // Inverse of the arithmetic within one page: column = n mod m (0 counts as m).
    static std::pair<int, int> GetRowAndColumn(int nIndex, int nMaxColumn);
    static int IndexConvert(int nIdx, int pageNumber);
    // 0-based list index of a page icon, from the last character of its row's and its own name;
    // nothing for a widget that is not a page icon.
    static std::optional<std::size_t> IconListIndex(const engine::Widget* icon, int pageNumber);
    // Whether any entry of the card's equipment list is worn.
    static bool HasEquip(const CardInfoListResp& card);
};

#pragma once
// What the card list picker asks of the object that gives it its purpose (a team slot, a
// training tab, a sale). The picker and its views decide nothing themselves: they call the
// delegate current at the time of the call (`cardListData.targetDelegate`). The defaults here
// are the plain behaviour: table operations go to the shared table delegate, confirm closes the
// picker, a lock change asks for no redraw, pages show an icon for each listed card.
#include <cstdint>
#include <string>

#include "engine/ui/table_view.h"
#include "engine/ui/widget.h"
#include "game/ui/ui_ports_hub.h"

class CardListDelegate : public CardListTarget {
public:
    struct NoCardInfo {
        std::string title;
        std::string tips;
    };

    virtual void SetPanelLayout() {}
    virtual void setCellNode(engine::RefPtr<engine::Widget> template_);
    virtual NoCardInfo getErrorInfo() const { return {}; }
    virtual void BtnConfirmDelegate();
    // Whether the picker must redraw after the lock of that card changed.
    virtual bool CardLockCallback(std::int64_t) { return false; }

    virtual engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int idx);
    virtual engine::Size cellSizeForTable(engine::TableView* table, int idx);
    virtual int numberOfCellsInTableView(engine::TableView* table);
    // true when the tap was used up (the card detail opened).
    virtual bool tableCellTouched(engine::TableView* table, engine::TableViewCell* cell);
    // Moves the picker's table slider.
    virtual void scrollViewDidScroll(engine::TableView* table);
    virtual void setPageCellProperty(engine::Widget* page, int pageNumber);
};

#pragma once
// TblvDelegate: the base delegate of a table of card cells. It makes cells from one template,
// reuses them, draws the picker's card of a row into a cell, reports the cell size and count
// and opens the card detail when a tap began on a cell's info button. One shared instance,
// `tblvDelegate`, to which the picker's delegates forward their table operations.
#include <cstdint>

#include "engine/ui/table_view.h"
#include "engine/ui/widget.h"
#include "game/common/base_class.h"

class TblvDelegate : public BaseClass {
public:
    std::string_view ClassName() const override { return "TblvDelegate"; }

    // A missing node is reported and leaves no template.
    void setCellNode(engine::RefPtr<engine::Widget> node);
    // A new copy of the template; nothing without one.
    engine::RefPtr<engine::Widget> getCellNode() const;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int idx);
    engine::Size cellSizeForTable(engine::TableView* table, int idx) const;
    int numberOfCellsInTableView(engine::TableView* table) const;
    bool tableCellTouched(engine::TableView* table, engine::TableViewCell* cell);
    void scrollViewDidScroll(engine::TableView*) {}
    // Draws the picker's shown card at idx (from 0) into the node, with its team shade.
    void setCellProperty(engine::Widget* node, int idx);

    engine::RefPtr<engine::Widget> oCellNode;
};

TblvDelegate& tblvDelegate();

// Reloads the table and gives it back the offset it had.
void ReloadKeepingOffset(engine::TableView* table);

#pragma once
// The results list of a draw: one cell per drawn card, a copy of the shared card cell
// ("panelCardSample" of the sample layout) drawn as every card list draws it: picture, stars,
// camp sign, attack and defence or, in the other view, the three skill names in their colours. A tap that began on a cell's detail
// button opens the card's detail screen, except for card types 2 and 3 and while the new-player
// flag is set.
#include <functional>
#include <vector>

#include "engine/ui/table_view.h"
#include "engine/ui/widget.h"
#include "game/ui/valhalla/valhalla_data.h"

class ValhallaCardDelegate : public engine::TableViewDataSource {
public:
    static constexpr float kCellSize = 170;

    explicit ValhallaCardDelegate(ValhallaData& data) : data_(data) {}
    // The cell template, detached from its layout and held while the results page exists.
    void SetCellNode(engine::RefPtr<engine::Widget> node);
    // Reloads the list; the callback runs when a card's detail screen is left.
    void SetOnDetailClosed(std::function<void()> fn) { onDetailClosed_ = std::move(fn); }

    engine::Size cellSizeForTable(engine::TableView*, int) override { return {kCellSize, kCellSize}; }
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView*) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    void SetCellProperty(engine::TableViewCell& cell, const DrawnCard& card) const;

    ValhallaData& data_;
    engine::RefPtr<engine::Widget> cellNode_;
    std::function<void()> onDetailClosed_;
};

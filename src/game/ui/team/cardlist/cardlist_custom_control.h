#pragma once
// CustomTableView: builds a horizontal table view whose data-source and delegate calls go to a
// delegate: the one given at creation or, without one, the picker's delegate current at each
// call. It is the table's data source, so its owner keeps it alive as long as the table.
//
// CustomPageView: drives a page view as an endless circular pager over any number of logical
// pages while holding at most three physical pages ([before, shown, after], cyclically); every
// physical page carries its logical number as its tag. The owner keeps the page template alive.
#include <functional>
#include <memory>
#include <optional>

#include "engine/ui/page_view.h"
#include "engine/ui/table_view.h"
#include "game/ui/team/cardlist/cardlist_delegate.h"

class CustomTableView : public engine::TableViewDataSource {
public:
    // The size defaults to the table size of the picker, its width scaled to the logical width.
    engine::RefPtr<engine::TableView> create(std::optional<engine::Size> size = std::nullopt,
                                             std::shared_ptr<CardListDelegate> delegate = nullptr);
    void Destroy() { delegate_.reset(); }

    engine::Size cellSizeForTable(engine::TableView* table, int idx) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::TableView* table) override;

private:
    CardListDelegate* Current() const;
    std::shared_ptr<CardListDelegate> delegate_;
};

class CustomPageView {
public:
    using SliderDelegate = std::function<void(int pageNumber)>;

    // Takes the page view's first page as the template and listens to its turns.
    void init(engine::PageView* pageView, SliderDelegate sliderDelegate);
    // Builds the pages again from logical page 1; without a delegate, the picker's current one.
    void updatePageView(int nPages, CardListDelegate* delegate = nullptr);

    int GetPageCount() const { return nPages; }
    int GetPageIndex() const { return nPageIdx; }

    engine::PageView* pageView = nullptr;
    engine::RefPtr<engine::Widget> pageCell;
    SliderDelegate sliderDelegate;
    CardListDelegate* delegate = nullptr;
    int nPages = 0;
    int nPageIdx = 0;

private:
    void initPages();
    void AddPage(engine::RefPtr<engine::Widget> page, int number, int position);
    engine::RefPtr<engine::Widget> CopyOf(int number);
    void OnTurn();
    int Before(int page) const { return page == 1 ? nPages : page - 1; }
    int After(int page) const { return page == nPages ? 1 : page + 1; }
};

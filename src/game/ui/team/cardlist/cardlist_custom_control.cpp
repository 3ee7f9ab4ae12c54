/*
 * Feeds the picker's table and pager from whichever CardListDelegate is in charge. The table half
 * forwards the calls of the table view and supplies fallbacks when there is no delegate. The pager
 * half shows a circle of logical pages through a window of three physical ones: init takes the
 * template, updatePageView sets the count and rebuilds, and OnTurn then shifts the window by one
 * and reports the new number. init has to come first, because the pages are made from the template
 * it takes.
 */
#include "game/ui/team/cardlist/cardlist_custom_control.h"

#include "game/common/global_const.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/cardlist/cardlist_data.h"

engine::RefPtr<engine::TableView> CustomTableView::create(std::optional<engine::Size> size,
                                                          std::shared_ptr<CardListDelegate> delegate) {
    delegate_ = std::move(delegate);
    engine::Size viewSize = cardlist_const_def::TABLE_VIEW_SIZE;
    // Only the default size is scaled; a size passed in is used as it is. The test keeps the
    // division off a zero design width. With a logical width 1.2 times the design width, 825
    // becomes 990.
    if (gUIDesignResolutionSize.width > 0) {
        viewSize.width *= gDeviceLogicResolutionSize.width / gUIDesignResolutionSize.width;
    }
    return engine::MakeRef<engine::TableView>(this, size.value_or(viewSize));
}

CardListDelegate* CustomTableView::Current() const {
    return delegate_ ? delegate_.get() : cardListData().GetTargetDelegate();
}

engine::Size CustomTableView::cellSizeForTable(engine::TableView* table, int idx) {
    CardListDelegate* d = Current();
    return d ? d->cellSizeForTable(table, idx) : cardlist_const_def::TABLE_CELL_SIZE;
}

engine::RefPtr<engine::TableViewCell> CustomTableView::tableCellAtIndex(engine::TableView* table, int idx) {
    CardListDelegate* d = Current();
    auto cell = d ? d->tableCellAtIndex(table, idx) : nullptr;
    // The table gets an empty cell rather than null when there is no delegate or the delegate
    // returns none.
    return cell ? cell : engine::MakeRef<engine::TableViewCell>();
}

int CustomTableView::numberOfCellsInTableView(engine::TableView* table) {
    CardListDelegate* d = Current();
    return d ? d->numberOfCellsInTableView(table) : 0;
}

void CustomTableView::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    if (CardListDelegate* d = Current()) d->tableCellTouched(table, cell);
}

void CustomTableView::scrollViewDidScroll(engine::TableView* table) {
    if (CardListDelegate* d = Current()) d->scrollViewDidScroll(table);
}

void CustomPageView::init(engine::PageView* view, SliderDelegate slider) {
    pageView = view;
    sliderDelegate = std::move(slider);
    pageCell = view != nullptr ? engine::RefPtr<engine::Widget>(view->GetPage(0)) : nullptr;
    nPages = 0;
    nPageIdx = 0;
    // The listener captures this, so the pager must stay in place and alive while the view can
    // report turns.
    if (view != nullptr) view->AddEventListener([this](engine::PageView*, engine::PageViewEvent) { OnTurn(); });
}

void CustomPageView::updatePageView(int pages, CardListDelegate* d) {
    // Resolved once per rebuild, unlike in the table: later turns fill their pages through this
    // same pointer, so call updatePageView again after changing the picker's delegate.
    delegate = d != nullptr ? d : cardListData().GetTargetDelegate();
    nPages = std::max(0, pages);
    if (pageView == nullptr) return;
    // Going from the last page down keeps the remaining indexes valid, and it detaches the
    // template so that initPages can insert it again.
    for (int i = pageView->GetPageCount() - 1; i >= 0; --i) pageView->RemovePageAtIndex(i);
    initPages();
}

void CustomPageView::AddPage(engine::RefPtr<engine::Widget> page, int number, int position) {
    if (!page) return;
    page->SetTag(number);
    pageView->InsertPage(page, position);
    if (delegate != nullptr) delegate->setPageCellProperty(page.Get(), number);
}

engine::RefPtr<engine::Widget> CustomPageView::CopyOf(int number) {
    engine::RefPtr<engine::Widget> copy = pageCell ? pageCell->Clone() : nullptr;
    if (copy) copy->SetTag(number);
    return copy;
}

void CustomPageView::initPages() {
    nPageIdx = nPages > 0 ? 1 : 0;
    if (nPages == 0 || !pageCell) return;
    if (nPages == 1) {
        AddPage(pageCell, 1, 0);
        return;
    }
    // The template itself serves as one physical page and the others are clones. With 5 logical
    // pages the window starts as [5, 1, 2]; with 2 it is [2, 1, 2].
    AddPage(pageCell, Before(1), 0);
    AddPage(CopyOf(1), 1, 1);
    AddPage(CopyOf(After(1)), After(1), 2);
    pageView->ScrollToPage(1);
    pageView->Update(10);
}

void CustomPageView::OnTurn() {
    if (pageView == nullptr || nPages < 2 || pageView->GetPageCount() != 3) return;
    const int shownBefore = nPageIdx;
    const int physical = pageView->GetCurPageIndex();
    if (physical == 0) {
        // Turning back from [5, 1, 2] makes 5 the shown page: 2 is dropped at the far end, 4 goes
        // in front, and the window is [4, 5, 1]. The insertion moves the shown page to position 1,
        // hence the scroll.
        nPageIdx = Before(nPageIdx);
        pageView->RemovePageAtIndex(2);
        const int number = nPages == 2 ? shownBefore : Before(nPageIdx);
        AddPage(CopyOf(number), number, 0);
        pageView->ScrollToPage(1);
        pageView->Update(10);
    } else if (physical == 2) {
        // Turning forward from [5, 1, 2] makes 2 the shown page: dropping 5 moves it to position
        // 1, and 3 is appended, giving [1, 2, 3].
        nPageIdx = After(nPageIdx);
        pageView->RemovePageAtIndex(0);
        const int number = nPages == 2 ? shownBefore : After(nPageIdx);
        AddPage(CopyOf(number), number, 2);
    } else {
        // Resting on the middle page is no turn, so the slider is not told.
        return;
    }
    if (sliderDelegate) sliderDelegate(nPageIdx);
}

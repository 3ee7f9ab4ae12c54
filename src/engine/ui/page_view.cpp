/*
 * Shows one page at a time side by side and turns them by drag or by call. Place derives the
 * pages' positions from current_, offset_ and the view's width, so code that changes the page
 * list, the page shown or the offset calls it afterwards. A drag moves offset_; when the touch
 * ends or is cancelled, Settle picks a page and ScrollToPage starts a slide that Update carries to
 * offset 0.
 */
#include "engine/ui/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/scroll_view.h"

namespace engine {

PageView::PageView() { SetTouchEnabled(true); }

void PageView::AddPage(const RefPtr<Widget>& page) { InsertPage(page, GetPageCount()); }

void PageView::InsertPage(const RefPtr<Widget>& page, int index) {
    // A page that already has a parent is ignored, as is null.
    if (!page || page->GetParent()) return;
    index = std::clamp(index, 0, GetPageCount());
    pages_.insert(pages_.begin() + index, page);
    page->SetAnchorPoint({0, 0});
    Node::AddChild(page, 0, page->GetTag());
    // Keeps the same page on show when one goes in at or before it: with A, B and B shown (1),
    // inserting at 1 moves B to 2, and current_ follows. The very first page leaves it at 0.
    if (index <= current_ && GetPageCount() > 1) ++current_;
    Place();
}

void PageView::RemovePage(Widget* page) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].Get() == page) return RemovePageAtIndex(static_cast<int>(i));
    }
}

void PageView::RemovePageAtIndex(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    // Holds the page through its removal from the list and the tree.
    RefPtr<Widget> page = pages_[static_cast<std::size_t>(index)];
    pages_.erase(pages_.begin() + index);
    page->RemoveFromParent(true);
    // the page shown stays shown
    if (index < current_) --current_;
    // If the last of three pages was shown and is removed, current_ falls from 2 to 1; with no
    // pages left it is 0.
    current_ = std::clamp(current_, 0, std::max(0, GetPageCount() - 1));
    Place();
}

void PageView::RemoveAllPages() {
    while (!pages_.empty()) RemovePageAtIndex(GetPageCount() - 1);
}

Widget* PageView::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].Get();
}

void PageView::Place() {
    float w = GetContentSize().width;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->SetPosition({(static_cast<float>(i) - static_cast<float>(current_)) * w + offset_, 0});
    }
}

void PageView::ScrollToPage(int index) {
    if (pages_.empty()) return;
    index = std::clamp(index, 0, GetPageCount() - 1);
    float w = GetContentSize().width;
    offset_ += static_cast<float>(current_ - index) * w;
    current_ = index;
    scrollFrom_ = offset_;
    scrollLeft_ = kScrollTime;
    scrolling_ = true;
    ScheduleUpdate();
    Place();
}

void PageView::Update(float dt) {
    if (!scrolling_) return;
    scrollLeft_ = std::max(0.0f, scrollLeft_ - dt);
    // Shrinks evenly with the time left: from 200, half the time left gives 100. At zero it is
    // exactly 0, so the page rests in place.
    offset_ = scrollFrom_ * (scrollLeft_ / kScrollTime);
    Place();
    if (scrollLeft_ > 0) return;
    scrolling_ = false;
    UnscheduleUpdate();
    if (onTurn_) {
        // Copied, with the view kept alive, because the listener may replace itself or drop the
        // view. It is also told when a slide merely returns to the same page.
        auto fn = onTurn_;
        RefPtr<Widget> keep(this);
        fn(this, PageViewEvent::Turning);
    }
}

bool PageView::InterceptMoved(const Touch& t) const {
    // Only sideways travel counts, so an up or down drag stays with the child.
    return std::fabs(t.location.x - t.start.x) > ScrollView::kDragThreshold;
}

void PageView::HandleTouchBegan(const Touch& t) {
    scrolling_ = false;
    // when the view takes a drag over from a child, the touch begins again at its start, so
    // the points the child heard count too
    dragX_ = t.location.x;
    Widget::HandleTouchBegan(t);
}

void PageView::HandleTouchMoved(const Touch& t) {
    offset_ += t.location.x - dragX_;
    dragX_ = t.location.x;
    Place();
    Widget::HandleTouchMoved(t);
}

void PageView::Settle() {
    float w = GetContentSize().width;
    int target = current_;
    // A quarter of the width decides: in a view 400 wide, -101 picks the next page and -100 stays.
    // ScrollToPage clamps a target beyond either end.
    if (offset_ < -w / 4) target = current_ + 1;
    if (offset_ > w / 4) target = current_ - 1;
    ScrollToPage(target);
}

void PageView::HandleTouchEnded(const Touch& t) {
    Settle();
    Widget::HandleTouchEnded(t);
}

void PageView::HandleTouchCancelled(const Touch& t) {
    Settle();
    Widget::HandleTouchCancelled(t);
}

void PageView::CloneChildren(Widget& copy) const {
    // `copy` must be a PageView. Pages go in through AddPage so that they join its page list as
    // well as its children.
    auto& target = static_cast<PageView&>(copy);
    for (const auto& page : pages_) target.AddPage(page->Clone());
}

}  // namespace engine

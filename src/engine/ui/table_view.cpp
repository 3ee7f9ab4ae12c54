/*
 * Shows a horizontal strip of cells, attaching only those that reach into the view. ReloadData
 * asks the source for the count and sizes and records the cell edges in starts_; LayoutVisible
 * then moves cells that left the view into queue_ and asks the source for those that came in. The
 * source can take queued cells back with DequeueCell. A drag moves the strip through
 * SetContentOffset, which updates the cells before it tells the source.
 */
#include "engine/ui/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/guard.h"

namespace engine {

TableView::TableView(TableViewDataSource* source, Size viewSize, int priority)
    : source_(source), container_(MakeRef<Node>()) {
    SetContentSize(viewSize);
    AddChild(container_);
    // A cancelled touch is marked as scrolled, so it cannot count as a tap on a cell.
    SetTouchHandler(priority, true,
                    TouchCallbacks{[this](const Touch& t) { return OnBegan(t); },
                                   [this](const Touch& t) { OnMoved(t); },
                                   [this](const Touch& t) { OnEnded(t); },
                                   [this](const Touch&) { scrolled_ = true; }});
}

float TableView::MinOffset() const {
    // A strip narrower than the view gives 0, which pins it to the left.
    return std::min(0.0f, GetContentSize().width - container_->GetContentSize().width);
}

void TableView::ReloadData() {
    // The cells are queued before the source is asked again, so a reload can reuse them.
    for (auto& [idx, cell] : shown_) {
        cell->RemoveFromParent(false);
        queue_.push_back(cell);
    }
    shown_.clear();
    int n = source_->numberOfCellsInTableView(this);
    // Holds one more entry than there are cells: widths 50, 80 and 30 give 0, 50, 130, 160. Cell i
    // runs from entry i to entry i + 1, and the last entry is the strip's width.
    starts_.assign(1, 0);
    float height = 0;
    for (int i = 0; i < n; ++i) {
        Size s = source_->cellSizeForTable(this, i);
        starts_.push_back(starts_.back() + s.width);
        height = std::max(height, s.height);
    }
    // the strip stands the view's full height: a cell's content may be taller than its size
    container_->SetContentSize({starts_.back(), std::max(height, GetContentSize().height)});
    Vec2 p = container_->GetPosition();
    // Keeps the scroll position, unless the strip is now too short for it.
    container_->SetPosition({std::clamp(p.x, MinOffset(), 0.0f), 0});
    LayoutVisible();
}

RefPtr<TableViewCell> TableView::DequeueCell() {
    if (queue_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = queue_.front();
    queue_.pop_front();
    return cell;
}

TableViewCell* TableView::CellAtIndex(int idx) const {
    auto it = shown_.find(idx);
    return it == shown_.end() ? nullptr : it->second.Get();
}

// Takes x as given, without limiting it, and drops y; OnMoved limits x before calling.
void TableView::SetContentOffset(Vec2 offset) {
    container_->SetPosition({offset.x, 0});
    LayoutVisible();
    source_->scrollViewDidScroll(this);
}

void TableView::LayoutVisible() {
    // The view's edges in strip space: at x -60 a 100 wide view covers 60 to 160, so with the
    // widths above cell 0 leaves and cells 1 and 2 stay.
    float left = -container_->GetPosition().x;
    float right = left + GetContentSize().width;
    int n = static_cast<int>(starts_.size()) - 1;
    for (auto it = shown_.begin(); it != shown_.end();) {
        int i = it->first;
        if (i < n && starts_[i + 1] > left && starts_[i] < right) {
            ++it;
            continue;
        }
        it->second->RemoveFromParent(false);
        queue_.push_back(it->second);
        it = shown_.erase(it);
    }
    for (int i = 0; i < n; ++i) {
        if (starts_[i + 1] <= left || starts_[i] >= right || shown_.count(i)) continue;
        RefPtr<TableViewCell> cell = source_->tableCellAtIndex(this, i);
        // No cell leaves a gap; the source is asked again at the next layout.
        if (!cell) continue;
        if (std::find(seen_.begin(), seen_.end(), cell.Get()) == seen_.end()) {
            seen_.push_back(cell.Get());
            built_ = seen_.size();
        }
        cell->SetIdx(i);
        cell->SetPosition({starts_[i], 0});
        if (!cell->GetParent()) container_->AddChild(cell);
        shown_[i] = cell;
    }
}

bool TableView::IsShownInTree() const {
    // A hidden ancestor hides the table as well, so the touch is refused.
    for (const Node* n = this; n; n = n->GetParent()) {
        if (!n->IsVisible()) return false;
    }
    return true;
}

bool TableView::OnBegan(const Touch& t) {
    Vec2 p = ConvertToNodeSpace(t.location);
    Size s = GetContentSize();
    if (!IsShownInTree() || p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    beganAt_ = t.location;
    scrolled_ = false;
    return true;
}

void TableView::OnMoved(const Touch& t) {
    if (!scrolled_ && std::fabs(t.location.x - t.start.x) <= kDragThreshold) return;
    // The first move past the threshold counts from the start of the touch, so the strip catches
    // up with the finger.
    float dx = t.location.x - (scrolled_ ? t.previous.x : t.start.x);
    scrolled_ = true;
    float x = std::clamp(container_->GetPosition().x + dx, MinOffset(), 0.0f);
    SetContentOffset({x, 0});
}

void TableView::OnEnded(const Touch&) {
    if (scrolled_) return;
    Vec2 p = container_->ConvertToNodeSpace(beganAt_);
    for (auto& [idx, cell] : shown_) {
        if (p.x >= starts_[idx] && p.x < starts_[idx + 1]) {
            // The source may reload inside the call, which empties shown_; the cell is therefore
            // held, and the loop is left straight afterwards.
            RefPtr<TableViewCell> keep = cell;
            source_->tableCellTouched(this, keep.Get());
            return;
        }
    }
}

}  // namespace engine

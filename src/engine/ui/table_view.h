#pragma once
// TableView: a horizontal strip of cells fed by a data source. Only the cells in view exist
// (plus the reuse queue): a cell that scrolls out goes to the queue, and the data source takes
// it back with DequeueCell to refill it. The table takes touches that begin inside its view at
// its own priority; a touch that ends without the table having scrolled reports the cell where
// it began.
#include <deque>
#include <map>
#include <vector>

#include "engine/touch/touch_layer.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    int GetIdx() const { return idx_; }
    void SetIdx(int i) { idx_ = i; }

private:
    int idx_ = -1;
};

// Implemented by the screens that fill a table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table, int idx) = 0;
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void scrollViewDidScroll(TableView*) {}
};

class TableView : public TouchLayer {
public:
    static constexpr float kDragThreshold = 10;

    // The data source must outlive the table (screens own both and destroy the table first).
    TableView(TableViewDataSource* source, Size viewSize, int priority = kNormalPriority);

    void ReloadData();
    RefPtr<TableViewCell> DequeueCell();
    // The cell shown for `idx`, or nothing when it is out of view.
    TableViewCell* CellAtIndex(int idx) const;
    Vec2 GetContentOffset() const { return container_->GetPosition(); }
    void SetContentOffset(Vec2 offset);
    Size GetViewSize() const { return GetContentSize(); }
    Size GetContainerSize() const { return container_->GetContentSize(); }
    Node* GetContainer() const { return container_.Get(); }
    std::size_t GetBuiltCellCount() const { return built_; }
    std::size_t GetVisibleCellCount() const { return shown_.size(); }
    Vec2 GetTouchBeganPoint() const { return beganAt_; }

private:
    bool OnBegan(const Touch& t);
    void OnMoved(const Touch& t);
    void OnEnded(const Touch& t);
    bool IsShownInTree() const;
    void LayoutVisible();
    float MinOffset() const;

    TableViewDataSource* source_;
    RefPtr<Node> container_;
    std::vector<float> starts_;  // x of each cell in the container; one extra entry: the end
    std::map<int, RefPtr<TableViewCell>> shown_;
    std::deque<RefPtr<TableViewCell>> queue_;
    std::size_t built_ = 0;
    std::vector<TableViewCell*> seen_;
    Vec2 beganAt_;
    bool scrolled_ = false;
};

}  // namespace engine

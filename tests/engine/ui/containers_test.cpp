/*
 * Drives list, scroll, page and table views, relative layout and widget nodes with simulated
 * touches, then checks offsets, positions and the events heard. Tests that send touches put their
 * view under a touch group or straight into the scene; tests of pure layout read a widget that has
 * no parent. Handlers append to a trace or add to a counter, so the order and number of events can
 * both be compared. Two data sources feed the table tests: one counts the cells it builds, the
 * other puts a button inside a cell. Animated scrolls are run to their end with Step or Update
 * before the result is read.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/table_view.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

class Containers : public testing_support::UiTest {
protected:
    // The button is centred in the row, so h should be at least 40: at 50 it spans 5 to 45. It has
    // the same name in every row, so look it up from its own row, not from the whole list.
    RefPtr<Panel> Row(const std::string& name, float h = 100) {
        auto p = MakeRef<Panel>();
        p->SetName(name);
        p->SetSize({200, h});
        auto b = MakeRef<Button>();
        b->SetName("btn");
        b->SetSize({80, 40});
        b->SetPosition({100, h / 2});
        p->AddChild(b);
        return p;
    }
    std::vector<std::string> trace;
};

TEST_F(Containers, TapOnAButtonInItemThreeReportsIndexTwoInsideTheHandler) {
    auto group = AddGroup(0);
    auto list = MakeRef<ListView>();
    list->SetSize({200, 500});
    list->SetAnchorPoint({0, 0});
    group->AddWidget(list);
    for (int i = 0; i < 5; ++i) list->PushBackCustomItem(Row("row" + std::to_string(i)));
    // Records every event whatever its kind, so a single "select" entry also means that the tap
    // raised one event.
    list->AddSelectEventListener([&](ListView* l, ListViewEvent) { trace.push_back(fmt::format("select:{}", l->GetCurSelectedIndex())); });
    auto* btn = list->GetItem(2)->FindChild("btn");
    btn->AddTouchEventListener([&](Widget*, TouchEventType t) {
        if (t == TouchEventType::Ended) trace.push_back(fmt::format("btn:{}", list->GetCurSelectedIndex()));
    });
    // Five rows of 100 fill the 500 list exactly, so item 2 is in view without scrolling. The
    // button's handler runs before the list's listener, yet the list must already know the index
    // by then, because a row's button asks it which row was tapped.
    driver_.Tap(*btn);
    EXPECT_EQ(trace, (std::vector<std::string>{"btn:2", "select:2"}));
}

TEST_F(Containers, InsertShiftsLaterItemsAndRemoveKeepsOrder) {
    auto list = MakeRef<ListView>();
    list->SetSize({200, 300});
    list->SetItemModel(Row("model", 50));
    // Each push must make an item of its own from the model: the three take different names below,
    // which one shared item could not.
    for (int i = 0; i < 3; ++i) list->PushBackDefaultItem();
    list->GetItem(0)->SetName("a");
    list->GetItem(1)->SetName("b");
    list->GetItem(2)->SetName("c");
    list->InsertCustomItem(Row("new", 50), 1);
    std::vector<std::string> names;
    std::vector<float> ys;
    // Items run down from the top of the 300 view: the first stands at 300 - 50 = 250 and each
    // next one 50 lower. The insertion moves "b" from 200 to 150 and "c" from 150 to 100. No
    // Update is called, so the positions must be right as soon as they are read.
    for (auto& it : list->GetItems()) {
        names.push_back(it->GetName());
        ys.push_back(it->GetPosition().y);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "new", "b", "c"}));
    EXPECT_EQ(ys, (std::vector<float>{250, 200, 150, 100}));
    list->RemoveItem(0);
    EXPECT_EQ(list->GetItem(0)->GetName(), "new");
    EXPECT_EQ(list->GetItem(0)->GetPosition().y, 250);
}

TEST_F(Containers, DragPastTheBottomWithBounceGivesOneBounceEvent) {
    auto group = AddGroup(0);
    auto list = MakeRef<ListView>();
    list->SetSize({200, 200});
    list->SetAnchorPoint({0, 0});
    list->SetBounceEnabled(true);
    group->AddWidget(list);
    for (int i = 0; i < 3; ++i) list->PushBackCustomItem(Row("r", 100));
    int bounces = 0;
    list->AddEventListener([&](ScrollView*, ScrollEvent e) { bounces += e == ScrollEvent::BounceBottom; });
    list->JumpToBottom();
    // Three rows of 100 in a 200 view leave 100 to scroll, with offset 0 at the bottom. The drag
    // starts there and pulls the content up past its end, so the offset must come back to 0.
    driver_.Drag({50, 50}, {50, 150});
    EXPECT_EQ(bounces, 1);
    EXPECT_EQ(list->GetContentOffset().y, 0);
}

TEST_F(Containers, AnimatedOffsetReachesItsTargetExactlyAndUntouchableViewDoesNotDrag) {
    auto group = AddGroup(0);
    auto view = MakeRef<ScrollView>();
    view->SetSize({200, 200});
    view->SetAnchorPoint({0, 0});
    view->SetInnerContainerSize({200, 1000});
    group->AddWidget(view);
    view->SetContentOffset({0, -333}, 0.2f);
    // Three steps of 0.07 make 0.21, just over the 0.2 asked for. The last step overshoots, and
    // the view must still land on the target itself, as the comparison allows no rounding.
    driver_.Step(0.07f, 3);
    EXPECT_EQ(view->GetContentOffset().y, -333);
    view->SetTouchEnabled(false);
    driver_.Drag({50, 50}, {50, 150});
    EXPECT_EQ(view->GetContentOffset().y, -333);
}

TEST_F(Containers, PageViewTurnsOnLongDragsReportsAfterCompletionAndKeepsTheShownPage) {
    auto group = AddGroup(0);
    auto pages = MakeRef<PageView>();
    pages->SetSize({300, 200});
    group->AddWidget(pages);
    for (int i = 1; i <= 3; ++i) {
        auto p = MakeRef<Panel>();
        // Tags tell the pages apart once a removal has shifted their indexes.
        p->SetTag(i);
        pages->AddPage(p);
    }
    pages->AddEventListener([&](PageView* v, PageViewEvent) { trace.push_back(fmt::format("turn:{}", v->GetCurPageIndex())); });
    driver_.Drag({250, 100}, {100, 100});  // 150 to the left: next page
    EXPECT_TRUE(trace.empty());            // reported after the scroll completes
    // Lets the first turn finish, so that its event is out before the next drag begins.
    driver_.Step(0.1f, 4);
    driver_.Drag({250, 100}, {220, 100});  // short: back to the same page
    pages->Update(10);
    // The short drag moved 30 of a 300 width and changed no page, but its scroll back also ends in
    // an event. A listener can't take the event as proof of a new page.
    EXPECT_EQ(trace, (std::vector<std::string>{"turn:1", "turn:1"}));
    pages->ScrollToPage(2);
    pages->Update(10);
    // The page with tag 3 is showing at index 2. Taking out page 0 makes that index 1, and the
    // scroll position must shift by one page width with it, or the view would show the wrong
    // place.
    pages->RemovePageAtIndex(0);
    EXPECT_EQ(pages->GetCurPageIndex(), 1);
    EXPECT_EQ(pages->GetPage(1)->GetTag(), 3);
    EXPECT_EQ(pages->GetPage(1)->GetPosition().x, 0);  // still on screen
}

// A source of square 170 cells that counts the cells it has to build, so a test can tell reuse
// from rebuilding.
class Strip : public TableViewDataSource {
public:
    int rows = 1000;
    int built = 0;
    std::vector<int> touched;
    Size cellSizeForTable(TableView*, int) override { return {170, 170}; }
    // Asks the table for a spare cell first and builds one only when there is none. The tag is set
    // on both paths, since a reused cell still carries the tag of its former row.
    RefPtr<TableViewCell> tableCellAtIndex(TableView* t, int idx) override {
        RefPtr<TableViewCell> cell = t->DequeueCell();
        if (!cell) {
            cell = MakeRef<TableViewCell>();
            ++built;
        }
        cell->SetTag(idx);  // refilled, not rebuilt
        return cell;
    }
    int numberOfCellsInTableView(TableView*) override { return rows; }
    void tableCellTouched(TableView*, TableViewCell* c) override { touched.push_back(c->GetIdx()); }
};

TEST_F(Containers, TableReusesCellsOverAThousandRowsAndReportsOnlyUnscrolledTaps) {
    Strip source;
    auto table = MakeRef<TableView>(&source, Size{825, 437});
    scene_->AddChild(table);
    table->ReloadData();
    // Each jump is 850, five cells of 170, and the 825 view shows five cells at a time. No visible
    // row carries over, so the 200 stops show all 1000 rows, and only reuse keeps the count of
    // built cells this low.
    for (int i = 0; i < 200; ++i) table->SetContentOffset({-static_cast<float>(i) * 850, 0});
    EXPECT_LE(source.built, 7);
    EXPECT_FALSE(table->CellAtIndex(0));
    table->SetContentOffset({-170 * 10, 0});
    ASSERT_TRUE(table->CellAtIndex(10));
    EXPECT_EQ(table->CellAtIndex(10)->GetTag(), 10);
    // Row 10 starts at the left edge, so x 255 is the middle of the next cell, row 11. The drag
    // after it scrolls and must not be reported as a touch.
    driver_.TapAt({85 + 170, 100});
    driver_.Drag({400, 100}, {200, 100});
    EXPECT_EQ(source.touched, std::vector<int>{11});
    Vec2 offset = table->GetContentOffset();
    table->ReloadData();
    table->SetContentOffset(offset);
    // After a drag of 200 the view starts near 1900, and row 12 runs from 2040 to 2210, so it has
    // a cell again once the offset is put back.
    EXPECT_TRUE(table->CellAtIndex(12));
    EXPECT_EQ(table->GetContentOffset(), offset);
}

TEST_F(Containers, TableStripStandsTheViewsHeightAndItsCellsLength) {
    Strip source;
    source.rows = 3;
    auto table = MakeRef<TableView>(&source, Size{825, 437});
    scene_->AddChild(table);
    table->ReloadData();
    // The height is the view's 437, not the cell's 170. With no rows the width is 0 and does not
    // fall back to the view's 825.
    EXPECT_EQ(table->GetContainerSize(), (Size{3 * 170, 437}));
    source.rows = 0;
    table->ReloadData();
    EXPECT_EQ(table->GetContainerSize(), (Size{0, 437}));
}

TEST_F(Containers, RelativeAlignmentPlacesChildrenWithMargins) {
    auto panel = MakeRef<Panel>();
    panel->SetSize({400, 300});
    panel->SetLayoutType(LayoutType::Relative);
    // Hides the fixture's Row helper inside this test. Margins read left, top, right, bottom, and
    // y grows upwards: top left gives y = 300 - 20 - 20 = 260. A negative margin pushes outwards:
    // top right gives x = 400 - 50 + 50 = 400, just outside the panel.
    struct Row { RelativeAlign align; Margin m; Vec2 expected; };
    const Row rows[] = {
        {RelativeAlign::TopLeft, {10, 20, 0, 0}, {10, 260}},
        {RelativeAlign::TopRight, {0, 135, -50, 0}, {400, 145}},
        {RelativeAlign::Center, {}, {175, 140}},
        {RelativeAlign::BottomRight, {0, 0, 5, 5}, {345, 5}},
    };
    for (const auto& r : rows) {
        auto w = MakeRef<Widget>();
        w->SetSize({50, 20});
        w->SetAnchorPoint({0, 0});
        auto p = std::make_shared<LayoutParameter>();
        p->kind = LayoutParameter::Kind::Relative;
        p->align = r.align;
        p->margin = r.m;
        w->SetLayoutParameter(p);
        panel->AddChild(w);
        SCOPED_TRACE(static_cast<int>(r.align));
        EXPECT_EQ(w->GetPosition(), r.expected);
    }
}

TEST_F(Containers, RemoveAllNodesKeepsChildWidgetsAndNodesSitOnTheAnchor) {
    auto btn = MakeRef<Button>();
    btn->SetSize({100, 40});
    btn->SetPosition({300, 300});
    auto lock = MakeRef<Widget>();
    lock->SetTag(998);
    btn->AddChild(lock);
    auto dot = MakeRef<Node>();
    dot->SetPosition({-40, 16});  // (-0.4 w, 0.4 h)
    btn->AddNode(dot);
    btn->AddNode(MakeRef<Node>());
    // Nodes are measured from the button's anchor, its centre at (300, 300). From the corner at
    // (250, 280) the result would be (210, 296).
    EXPECT_EQ(dot->ConvertToWorldSpace({0, 0}), (Vec2{260, 316}));
    EXPECT_EQ(btn->GetNodes().size(), 2u);
    // Nodes and child widgets are kept apart: clearing the nodes must leave the lock added with
    // AddChild.
    btn->RemoveAllNodes();
    EXPECT_TRUE(btn->GetNodes().empty());
    EXPECT_EQ(btn->GetChildByTag(998), lock.Get());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A source of three cells of which only the first one built holds a button, filling the whole
// cell.
class OneCell : public TableViewDataSource {
public:
    // Made with the source, so a test can add its listener before the table asks for a cell.
    RefPtr<Button> button = MakeRef<Button>();
    std::vector<int> touched;
    Size cellSizeForTable(TableView*, int) override { return {170, 170}; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* t, int) override {
        RefPtr<TableViewCell> cell = t->DequeueCell();
        if (cell) return cell;
        cell = MakeRef<TableViewCell>();
        // The parent check keeps the one button from being added to a second cell.
        if (!button->GetParent()) {  // the first cell holds a touchable button
            button->SetSize({170, 170});
            button->SetPosition({85, 85});
            cell->AddChild(button, 0, 1000);
        }
        return cell;
    }
    int numberOfCellsInTableView(TableView*) override { return 3; }
    void tableCellTouched(TableView*, TableViewCell* c) override { touched.push_back(c->GetIdx()); }
};

TEST_F(Containers, TableInsideAGroupIsServedFirstAndItsCellWidgetsGetNoTouches) {
    OneCell source;
    auto group = AddGroup(0);
    auto root = MakeRef<Panel>();
    root->SetSize({960, 640});
    root->SetTouchEnabled(true);
    int rootTaps = 0, buttonTaps = 0;
    root->AddTouchEventListener([&](Widget*, TouchEventType t) { rootTaps += t == TouchEventType::Ended; });
    source.button->AddTouchEventListener([&](Widget*, TouchEventType t) { buttonTaps += t == TouchEventType::Ended; });
    group->AddWidget(root);
    auto table = MakeRef<TableView>(&source, Size{510, 170});
    table->SetPosition({100, 100});
    root->AddNode(table);
    table->ReloadData();
    // The table covers x 100 to 610 and y 100 to 270. This tap lies over the root, cell 0 and its
    // button at once, and only the cell may hear it. The second tap misses the table, so it alone
    // counts for the root.
    driver_.TapAt({120, 150});
    driver_.TapAt({800, 500});
    EXPECT_EQ(source.touched, std::vector<int>{0});
    EXPECT_EQ(buttonTaps, 0);
    EXPECT_EQ(rootTaps, 1);
}

}  // namespace
}  // namespace engine

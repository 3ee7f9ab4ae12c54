// The widget tree the screens build in code: attached nodes that go away by themselves, content
// added to containers through base pointers, panels that lay out again when their children
// change, and clones that own their placement.
#include <gtest/gtest.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "support/ui_fixture.h"

namespace engine {
namespace {

// Adds only a helper for building sized widgets to the common UI fixture.
class WidgetTree : public testing_support::UiTest {
protected:
    // The anchor is left at its default, the centre, so the positions expected below are centres
    // unless a test sets the anchor to (0, 0).
    static RefPtr<Widget> Sized(const std::string& name, Size s, int tag = Node::kNoTag) {
        auto w = MakeRef<Widget>();
        w->SetName(name);
        w->SetSize(s);
        w->SetTag(tag);
        return w;
    }
};

TEST_F(WidgetTree, AttachedNodeThatRemovesItselfIsGoneAndNothingReadsItAgain) {
    auto group = AddGroup(0);
    auto btn = MakeRef<Button>();
    btn->SetSize({100, 40});
    group->AddWidget(btn);
    auto effect = MakeRef<Node>();  // an effect that removes itself at its end, like an armature
    effect->RunAction(MakeRef<Sequence>(RefPtr<TimedAction>(MakeRef<DelayTime>(0.1f)),
                                        RefPtr<TimedAction>(MakeRef<RemoveSelf>())));
    btn->AddNode(effect, 5);
    btn->AddNode(MakeRef<Node>());
    effect.Reset();  // the widget held the only reference
    // Three steps of 0.05 s make 0.15 s, which is past the 0.1 s delay, so RemoveSelf has run and
    // only the second node is left.
    driver_.Step(0.05f, 3);
    // the freed node is never read (ASan reports any read)
    EXPECT_EQ(btn->GetNodes().size(), 1u);
    btn->RemoveAllNodes();
    EXPECT_TRUE(btn->GetNodes().empty());
    EXPECT_EQ(btn->GetChildrenCount(), 0u);
}

// Attached nodes and children are kept apart, and a widget that changes from one to the other must
// lose every trace of its first role.
TEST_F(WidgetTree, AWidgetOnceAttachedAndLaterAddedAsAChildIsFoundLaidOutAndCloned) {
    auto panel = MakeRef<Panel>();
    panel->SetSize({200, 300});
    panel->SetLayoutType(LayoutType::LinearVertical);
    auto badge = Sized("badge", {50, 40});
    badge->SetAnchorPoint({0, 0});
    panel->AddNode(badge);
    // The test's own reference keeps the badge alive while it has no parent.
    badge->RemoveFromParent(false);
    panel->AddChild(badge);
    EXPECT_EQ(panel->FindChild("badge"), badge.Get());
    EXPECT_EQ(panel->FindDescendant("badge"), badge.Get());
    EXPECT_TRUE(panel->GetNodes().empty());
    // The anchor is the lower left corner, so the top row's y is 300 - 40 = 260.
    EXPECT_EQ(badge->GetPosition(), (Vec2{0, 260}));  // laid out as a child
    // Cloning leaves attached nodes out, so finding the badge in the clone shows that it now
    // counts as a child.
    EXPECT_TRUE(panel->Clone()->FindChild("badge"));
}

TEST_F(WidgetTree, ContentAddedThroughABasePointerLandsInTheScrollViewsContent) {
    auto view = MakeRef<ScrollView>();
    view->SetSize({200, 200});
    view->SetInnerContainerSize({200, 600});
    // The calls below go through the base types on purpose: the redirection into the inner
    // container must hold for code that doesn't know it has a ScrollView.
    Widget* asWidget = view.Get();
    Node* asNode = view.Get();
    asWidget->AddChild(Sized("a", {10, 10}, 7));
    asNode->AddChild(Sized("b", {10, 10}), 0, "named");
    EXPECT_EQ(view->GetInnerContainer()->GetChildrenCount(), 2u);
    // The view answers for its inner container, so it reports the two content widgets and not the
    // container itself.
    EXPECT_EQ(view->GetChildrenCount(), 2u);
    EXPECT_EQ(view->GetChildren().front()->GetName(), "a");
    EXPECT_EQ(asWidget->FindChild("a"), view->GetInnerContainer()->GetChildren().front().Get());
    EXPECT_TRUE(asNode->GetChildByTag(7));
    EXPECT_TRUE(asNode->GetChildByName("named"));
    // the content scrolls with the inner container
    view->JumpToBottom();
    EXPECT_EQ(asWidget->FindChild("a")->GetParent(), view->GetInnerContainer());
    asNode->RemoveChildByTag(7);
    EXPECT_FALSE(asNode->GetChildByTag(7));
    asNode->RemoveAllChildren();
    EXPECT_EQ(view->GetChildrenCount(), 0u);
    // Removing all children empties the content only. If the container went too, later additions
    // would have nowhere to go.
    EXPECT_TRUE(view->GetInnerContainer()->GetParent() == view.Get());  // the container stays
}

// Adding, removing and resizing through Node, ListView or the row itself must all keep the item
// list and the row positions in step.
TEST_F(WidgetTree, ListViewChildrenAreItsItemsWhicheverWayTheyComeAndGo) {
    auto list = MakeRef<ListView>();
    list->SetSize({200, 300});
    Node* asNode = list.Get();
    asNode->AddChild(Sized("r0", {200, 100}), 0, 10);
    list->PushBackCustomItem(Sized("r1", {200, 100}));
    asNode->AddChild(Sized("r2", {200, 100}));
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(asNode->GetChildByTag(10), list->GetItem(0));
    EXPECT_EQ(list->FindChild("r2"), list->GetItem(2));
    // Rows are stacked from the top by their centres: 300 - 100 - 100 - 50 = 50.
    EXPECT_EQ(list->GetItem(2)->GetPosition().y, 50);
    list->GetItem(0)->RemoveFromParent();  // a row that removes itself leaves the list
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItem(0)->GetName(), "r1");
    // r1 has moved up to the first place, with its centre at 300 - 50 = 250.
    EXPECT_EQ(list->GetItem(0)->GetPosition().y, 250);
    asNode->RemoveChild(list->GetItem(0));
    EXPECT_EQ(list->GetItemCount(), 1);
    list->GetItem(0)->SetSize({200, 150});  // a resized row moves the rows after it
    // The one row left is now 150 high, so its centre is 300 - 75 = 225.
    EXPECT_EQ(list->GetItem(0)->GetPosition().y, 225);
    asNode->RemoveAllChildren();
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(WidgetTree, PanelAddedToThroughAWidgetPointerLaysOutAndSizesByPercent) {
    auto panel = MakeRef<Panel>();
    panel->SetSize({400, 200});
    panel->SetLayoutType(LayoutType::LinearHorizontal);
    auto child = Sized("half", {0, 0});
    child->SetAnchorPoint({0, 0});
    child->SetSizePercent({0.5f, 1});
    Widget* asWidget = panel.Get();
    asWidget->AddChild(child);
    // Half of the panel's 400 and all of its 200; the child's own size of zero is replaced when it
    // is added.
    EXPECT_EQ(child->GetSize(), (Size{200, 200}));
    asWidget->AddChild(Sized("next", {50, 50}));
    // The first child fills x from 0 to 200, and the next, 50 wide and placed by its centre, lands
    // at 200 + 25.
    EXPECT_EQ(panel->FindChild("next")->GetPosition().x, 225);
}

// Three rows of a vertical panel, each 50 high: where each sits after a change.
TEST_F(WidgetTree, LinearPanelLaysOutAgainOnRemovalResizeAndVisibility) {
    struct Case { const char* change; std::vector<float> ys; };
    // The panel is 300 high, so unchanged rows have centres at 275, 225 and 175. When the first
    // grows to 100, its centre is 250, and the others follow at 300 - 100 - 25 = 175 and 125.
    const Case cases[] = {
        {"none", {275, 225, 175}},
        {"remove middle", {275, 225}},
        {"first grows to 100", {250, 175, 125}},
        {"hide middle", {275, 225}},
        {"hide then show middle", {275, 225, 175}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        auto panel = MakeRef<Panel>();
        panel->SetSize({200, 300});
        panel->SetLayoutType(LayoutType::LinearVertical);
        for (const char* n : {"a", "b", "c"}) panel->AddChild(Sized(n, {100, 50}));
        std::string change = c.change;
        // The panel holds the only reference to the row, so after "remove middle" this pointer
        // must not be used again; the case names see to that.
        Widget* mid = panel->FindChild("b");
        if (change == "remove middle") mid->RemoveFromParent();
        if (change == "first grows to 100") panel->FindChild("a")->SetSize({100, 100});
        // This covers both hiding cases; the second one is shown again on the next line, and its
        // gap must reopen.
        if (change.starts_with("hide")) mid->SetVisible(false);
        if (change == "hide then show middle") mid->SetVisible(true);
        std::vector<float> ys;
        for (Widget* w : panel->GetWidgetChildren()) {
            // A hidden row is still among the children but takes no space, so its position is left
            // out of the comparison.
            if (w->IsVisible()) ys.push_back(w->GetPosition().y);
        }
        EXPECT_EQ(ys, c.ys);
    }
}

// FromCorner turns a point measured from the parent's lower left corner into the position a child
// needs there, whatever point the parent's children start from. For the image, (50, 20) is its
// centre, which lies on its own position, (200, 300).
TEST_F(WidgetTree, APointFromTheCornerLandsThereWhetherChildrenStartAtTheCornerOrTheAnchor) {
    auto image = MakeRef<ImageView>();
    image->SetSize({100, 40});
    image->SetAnchorPoint({0.5f, 0.5f});
    image->SetPosition(200, 300);
    auto panel = MakeRef<Panel>();
    panel->SetSize({100, 40});
    panel->SetPosition(200, 300);
    for (Widget* parent : {static_cast<Widget*>(image.Get()), static_cast<Widget*>(panel.Get())}) {
        auto child = MakeRef<Node>();
        child->SetPosition(parent->FromCorner({50, 20}));
        parent->AddChild(child);
        EXPECT_EQ(child->WorldAnchorPosition(), parent->ConvertToWorldSpace({50, 20})) << "the parent's centre";
        // An attached node must follow the same rule as a child.
        auto attached = MakeRef<Node>();
        attached->SetPosition(parent->FromCorner({50, 0}));
        parent->AddNode(attached);
        EXPECT_EQ(attached->WorldAnchorPosition(), parent->ConvertToWorldSpace({50, 0})) << "the middle of its bottom edge";
    }
}

TEST_F(WidgetTree, ClonesOwnTheirLayoutParameterAndCarryNoUserData) {
    auto model = Sized("cell", {50, 50});
    auto param = std::make_shared<LayoutParameter>();
    param->margin = {20, 0, 0, 0};
    model->SetLayoutParameter(param);
    model->UserData() = 42;
    auto first = model->Clone();
    auto second = model->Clone();
    ASSERT_TRUE(first->GetLayoutParameter());
    // These compare pointers, not contents: equal margins in one shared object would still fail.
    EXPECT_NE(first->GetLayoutParameter(), second->GetLayoutParameter());
    EXPECT_NE(first->GetLayoutParameter(), param);
    // A change through one clone must reach neither the other clone nor the model.
    first->GetLayoutParameter()->margin.left = 99;
    EXPECT_EQ(second->GetLayoutParameter()->margin.left, 20);
    EXPECT_EQ(param->margin.left, 20);
    EXPECT_FALSE(first->UserData().has_value());
    // one object set on several widgets by the game stays shared
    first->SetLayoutParameter(param);
    // Setting a parameter keeps the very object given; only cloning makes a copy.
    second->SetLayoutParameter(param);
    EXPECT_EQ(first->GetLayoutParameter(), second->GetLayoutParameter());
}

}  // namespace
}  // namespace engine

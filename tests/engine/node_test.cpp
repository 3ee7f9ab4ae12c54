/*
 * Checks the node tree: the order of children and of drawing, lookup, transforms between node and
 * world space, and the enter, exit and cleanup events. Order, lookup and transform tests work on
 * loose nodes with no scene. Event tests hand a scene to the shared director, since nodes enter
 * only under the running scene, and record the calls in a string trace whose exact order is
 * compared.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node_walk.h"
#include "engine/scene.h"

namespace engine {
namespace {

class NodeTest : public ::testing::Test {
protected:
    // The director is shared by the whole process, so it is reset on both sides of a test; a scene
    // left running would otherwise carry over into the next one.
    void SetUp() override { Director::Get().Reset(); }
    void TearDown() override { Director::Get().Reset(); }
};

// Rotation and scaling in floats do not give exact results, so points are compared to within a
// thousandth of a unit on each axis.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(NodeTest, ChildrenKeepDrawOrderByZThenArrival) {
    auto parent = MakeRef<Node>();
    std::vector<std::string> names = {"a0", "b1", "c-1", "d0", "e1"};
    std::vector<int> zs = {0, 1, -1, 0, 1};
    for (std::size_t i = 0; i < names.size(); ++i) {
        parent->AddChild(MakeRef<Node>(), zs[i], names[i]);
    }
    // Reordering to the same z still counts as a new arrival: a0 goes behind d0 among the children
    // at z 0, though it was added first.
    parent->ReorderChild(parent->GetChildByName("a0"), 0);
    std::string order;
    for (auto& c : parent->GetChildren()) order += c->GetName() + " ";
    EXPECT_EQ(order, "c-1 d0 a0 b1 e1 ");
}

// For each node, children with negative z come first, then the node itself, then the rest. Inside
// cell that gives picture (-1), cell, label (0), and the whole run sits between root and popup
// because cell has z 0.
TEST_F(NodeTest, DrawOrderPutsNegativeZBelowTheParentAndSkipsHiddenSubtrees) {
    auto root = MakeRef<Node>();
    root->SetName("root");
    auto cell = MakeRef<Node>();
    root->AddChild(cell, 0, "cell");
    cell->AddChild(MakeRef<Node>(), -1, "picture");
    cell->AddChild(MakeRef<Node>(), 0, "label");
    root->AddChild(MakeRef<Node>(), 5, "popup");
    root->AddChild(MakeRef<Node>(), -2, "background");
    auto names = [&root](HiddenNodes hidden) {
        std::string out;
        for (auto& n : NodesInDrawOrder(root.Get(), hidden)) out += n->GetName() + " ";
        return out;
    };
    EXPECT_EQ(names(HiddenNodes::Skip), "background root picture cell label popup ");
    cell->SetVisible(false);
    // Hiding cell also drops picture and label, whose own visible flags were not touched.
    EXPECT_EQ(names(HiddenNodes::Skip), "background root popup ");
    EXPECT_EQ(names(HiddenNodes::Include), "background root picture cell label popup ");
}

TEST_F(NodeTest, ChildLookupByTagAndNameIsDirectOnly) {
    auto root = MakeRef<Node>();
    auto child = MakeRef<Node>();
    auto grandchild = MakeRef<Node>();
    root->AddChild(child, 0, 7);
    child->AddChild(grandchild, 0, 8);
    grandchild->SetName("deep");
    EXPECT_EQ(root->GetChildByTag(7), child.Get());
    EXPECT_EQ(root->GetChildByTag(8), nullptr);
    // This child has no tag, so a lookup of kNoTag would hit it if the value were compared like
    // any other tag.
    root->AddChild(MakeRef<Node>());
    EXPECT_EQ(root->GetChildByTag(Node::kNoTag), nullptr) << "untagged children are not found";
    EXPECT_EQ(root->GetChildByName("deep"), nullptr);
    EXPECT_EQ(child->GetChildByName("deep"), grandchild.Get());
    root->RemoveChildByTag(7);
    // The local reference keeps the child alive after its removal, so its cleared parent can still
    // be read. The one child left under root is the untagged one.
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(root->GetChildrenCount(), 1u);
}

struct TransformCase {
    const char* name;
    Vec2 parent_pos;
    Vec2 parent_anchor;
    float sx, sy, rotation;
};

// Only the round trip is checked: node to world and back must give the same point. A transform
// that is wrong in both directions alike would pass here, so the next test pins actual world
// positions. The negative scales matter because mirroring flips the sense of rotation.
TEST_F(NodeTest, WorldConversionRoundTripsThroughScaledRotatedMirroredParents) {
    const TransformCase cases[] = {
        {"Plain", {10, 20}, {0, 0}, 1, 1, 0},
        {"Scaled", {100, 50}, {0.5f, 0.5f}, 2, 0.5f, 0},
        {"Rotated", {300, 200}, {0.5f, 0.5f}, 1, 1, 37},
        {"MirroredX", {480, 320}, {0.5f, 0.5f}, -1, 1, 0},
        {"MirroredAndRotated", {480, 320}, {0.25f, 0.75f}, -1.5f, 2, -120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = MakeRef<Node>();
        auto parent = MakeRef<Node>();
        auto child = MakeRef<Node>();
        parent->SetContentSize({200, 100});
        parent->SetPosition(c.parent_pos);
        parent->SetAnchorPoint(c.parent_anchor);
        parent->SetScale(c.sx, c.sy);
        parent->SetRotation(c.rotation);
        // The child has its own rotation and a mirrored, uneven scale, so its conversion has to
        // undo two combined transforms in the right order.
        child->SetPosition(30, 40);
        child->SetRotation(15);
        child->SetScale(-0.5f, 1.25f);
        root->AddChild(parent);
        parent->AddChild(child);
        for (Vec2 p : {Vec2{0, 0}, Vec2{12, -7}, Vec2{250, 90}}) {
            ExpectNear(child->ConvertToNodeSpace(child->ConvertToWorldSpace(p)), p);
            ExpectNear(parent->ConvertToNodeSpace(parent->ConvertToWorldSpace(p)), p);
        }
    }
}

TEST_F(NodeTest, TransformPlacesChildrenFromBottomLeftAndRotatesClockwise) {
    auto parent = MakeRef<Node>();
    parent->SetContentSize({100, 50});
    parent->SetAnchorPoint({0.5f, 0.5f});
    parent->SetPosition(200, 100);
    // The box's bottom-left sits at position - anchor * size.
    ExpectNear(parent->ConvertToWorldSpace({0, 0}), {150, 75});
    // The anchor point stays at the node's position, and rotation and scale turn about it: (50,
    // 25) inside the box is (200, 100) in the world in all the steps below.
    ExpectNear(parent->WorldAnchorPosition(), {200, 100});
    parent->SetRotation(90);
    // Clockwise: the box's right-hand direction now points down.
    ExpectNear(parent->ConvertToWorldSpace({50 + 10, 25}), {200, 90});
    // Rotation goes back to zero so that the mirroring is measured alone. The point (100, 25) lies
    // 50 to the right of the anchor and lands 50 to its left, at x = 150.
    parent->SetRotation(0);
    parent->SetScale(-1, 1);
    ExpectNear(parent->ConvertToWorldSpace({100, 25}), {150, 100});
}

// The third argument of Reparent asks for the world position to be kept, so the local position
// must be worked out anew. Under holder the fighter stands at 100 + 2 * 10 = 120 and 60 + 2 * 5 =
// 70, and as root has no transform, those numbers become its new local position.
TEST_F(NodeTest, ReparentKeepsWorldPosition) {
    auto root = MakeRef<Node>();
    auto holder = MakeRef<Node>();
    auto fighter = MakeRef<Node>();
    holder->SetPosition(100, 60);
    holder->SetScale(2);
    fighter->SetContentSize({40, 40});
    fighter->SetAnchorPoint({0.5f, 0});
    fighter->SetPosition(10, 5);
    root->AddChild(holder);
    holder->AddChild(fighter);
    Vec2 before = fighter->WorldAnchorPosition();
    fighter->Reparent(root.Get(), 3, true);
    EXPECT_EQ(fighter->GetParent(), root.Get());
    EXPECT_EQ(fighter->GetLocalZOrder(), 3);
    ExpectNear(fighter->WorldAnchorPosition(), before);
    ExpectNear(fighter->GetPosition(), {120, 70});
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningSceneForTheWholeSubtree) {
    std::vector<std::string> trace;
    auto scene = MakeRef<Scene>();
    auto a = MakeRef<Node>();
    auto b = MakeRef<Node>();
    auto c = MakeRef<Node>();
    auto track = [&trace](const RefPtr<Node>& n, const std::string& name) {
        n->SetEventHandler(NodeEvent::Enter, [&trace, name] { trace.push_back(name + ":enter"); });
        n->SetEventHandler(NodeEvent::Exit, [&trace, name] { trace.push_back(name + ":exit"); });
        n->SetEventHandler(NodeEvent::Cleanup,
                           [&trace, name] { trace.push_back(name + ":cleanup"); });
    };
    track(a, "a");
    track(b, "b");
    track(c, "c");
    a->AddChild(b);
    b->AddChild(c);
    scene->AddChild(a);
    EXPECT_TRUE(trace.empty()) << "joining a parent off-scene is not entering";
    Director::Get().RunWithScene(scene);
    EXPECT_TRUE(c->IsRunning());
    // The false means no cleanup: b and c get exit but no cleanup, and their handlers still fire
    // when b is added again.
    a->RemoveChild(b.Get(), false);
    EXPECT_FALSE(c->IsRunning());
    a->AddChild(b);
    Director::Get().ReplaceScene(MakeRef<Scene>());
    // The trace is read only after a step, so the test does not depend on whether the scene is
    // swapped during the call or in the next frame.
    Director::Get().Step(0.016f);
    std::string joined;
    for (auto& t : trace) joined += t + " ";
    // Enter and exit run from parent to child, while cleanup runs from child to parent: c, b, a.
    EXPECT_EQ(joined,
              "a:enter b:enter c:enter b:exit c:exit b:enter c:enter "
              "a:exit b:exit c:exit c:cleanup b:cleanup a:cleanup ");
}

// The parent's handler throws before the child has been entered, so b running at the end shows
// that the exception did not cut the walk short.
TEST_F(NodeTest, HandlerExceptionIsLoggedAndTheWalkGoesOn) {
    LogCapture log;
    auto scene = MakeRef<Scene>();
    auto a = MakeRef<Node>();
    auto b = MakeRef<Node>();
    a->AddChild(b);
    scene->AddChild(a);
    a->SetEventHandler(NodeEvent::Enter, [] { throw std::runtime_error("boom"); });
    Director::Get().RunWithScene(scene);
    EXPECT_TRUE(b->IsRunning());
    EXPECT_TRUE(log.Contains("boom"));
}

class HookedNode : public Node {
public:
    explicit HookedNode(std::vector<std::string>* trace) : trace_(trace) {}

protected:
    void OnEnter() override { trace_->push_back("enter"); }
    void OnExit() override { trace_->push_back("exit"); }
    void OnCleanup() override { trace_->push_back("cleanup"); }

private:
    // Not owned: the vector must outlive every hook call on the node.
    std::vector<std::string>* trace_;
};

TEST_F(NodeTest, SubclassHooksSeeEnterExitAndCleanup) {
    std::vector<std::string> trace;
    auto scene = MakeRef<Scene>();
    Director::Get().RunWithScene(scene);
    auto n = MakeRef<HookedNode>(&trace);
    scene->AddChild(n);
    n->RemoveFromParent(false);
    scene->AddChild(n);
    // Cleanup comes only with true, after the exit. As the node has left the scene here, the
    // director's reset in TearDown has no hook to call on it once the local trace is gone.
    n->RemoveFromParent(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "exit", "enter", "exit", "cleanup"}));
}

TEST_F(NodeTest, ColorLayerHoldsFillAndSize) {
    auto strip = MakeRef<ColorLayer>(Color4{0, 0, 0, 180}, Size{960, 40});
    EXPECT_EQ(strip->GetFill(), (Color4{0, 0, 0, 180}));
    EXPECT_EQ(strip->GetContentSize(), (Size{960, 40}));
    // Set before the second layer is made, because a layer made without a size takes the
    // director's logical size.
    Director::Get().SetLogicalSize({1136, 640});
    EXPECT_EQ(MakeRef<ColorLayer>(Color4{255, 255, 255, 255})->GetContentSize(),
              (Size{1136, 640}));
}

}  // namespace
}  // namespace engine

// Where a node's own rendering stands among its children, for each kind of node, as the window
// draws it, the touch dispatch orders it and the tests' geometry check reads it (one walk).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/node_walk.h"
#include "engine/sprite.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "engine/engine_test_util.h"

namespace engine {
namespace {

using test::EngineTest;

struct KindCase {
    const char* kind;
    std::function<RefPtr<Node>()> make;
    // The node's drawing with children at z -3, -2, -1, 0 and 1 (each named by its z), the own
    // layers written as the parts they draw.
    const char* steps;
    // Where NodesInDrawOrder (and so the touch order) lists the node itself.
    const char* listed;
};

std::vector<KindCase> Kinds() {
    return {
        {"Panel", [] { return RefPtr<Node>(MakeRef<Panel>()); }, "z-3 colour z-2 picture z-1 z0 z1",
         "z-3 z-2 node z-1 z0 z1"},
        {"Button", [] { return RefPtr<Node>(MakeRef<Button>()); }, "z-3 state z-2 title z-1 z0 z1",
         "z-3 z-2 node z-1 z0 z1"},
        {"ImageView", [] { return RefPtr<Node>(MakeRef<ImageView>()); }, "z-3 z-2 picture z-1 z0 z1",
         "z-3 z-2 node z-1 z0 z1"},
        {"Label", [] { return RefPtr<Node>(MakeRef<Label>()); }, "z-3 z-2 text z-1 z0 z1", "z-3 z-2 node z-1 z0 z1"},
        {"Sprite", [] { return RefPtr<Node>(MakeRef<Sprite>()); }, "z-3 z-2 z-1 content z0 z1",
         "z-3 z-2 z-1 node z0 z1"},
        {"Skeleton",
         [] { return RefPtr<Node>(SkeletonAnimation::Create("models/none.json", "models/none.atlas")); },
         "z-3 z-2 z-1 content z0 z1", "z-3 z-2 z-1 node z0 z1"},
    };
}

// The names of the parts of a kind's own layers, in the order the layers draw.
std::vector<std::string> PartNames(const std::string& kind) {
    if (kind == "Panel") return {"colour", "picture"};
    if (kind == "Button") return {"state", "title"};
    if (kind == "ImageView") return {"picture"};
    if (kind == "Label") return {"text"};
    return {"content"};
}

void AddChildrenAtEachZ(Node& node) {
    // added out of z order: the tree sorts them, and the own layers come before equal z
    for (int z : {0, -1, 1, -3, -2}) node.AddChild(MakeRef<Node>(), z, "z" + std::to_string(z));
}

class DrawOrder : public EngineTest {};

TEST_F(DrawOrder, AWidgetsOwnRenderingStandsAmongItsChildrenAsTheirFirstOnes) {
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.kind);
        RefPtr<Node> node = c.make();
        ASSERT_TRUE(node);
        node->SetName("node");
        AddChildrenAtEachZ(*node);
        const std::vector<std::string> parts = PartNames(c.kind);
        std::string steps;
        ForEachDrawStep(
            *node,
            [&](int layer) {
                ASSERT_LT(static_cast<std::size_t>(layer), parts.size());
                steps += (steps.empty() ? "" : " ") + parts[static_cast<std::size_t>(layer)];
            },
            [&](Node& child) { steps += (steps.empty() ? "" : " ") + child.GetName(); });
        EXPECT_EQ(steps, c.steps);

        std::string listed;
        for (const auto& n : NodesInDrawOrder(node.Get(), HiddenNodes::Include)) {
            listed += (listed.empty() ? "" : " ") + n->GetName();
        }
        EXPECT_EQ(listed, c.listed);

        // the touch dispatch reads the same place: each child against its parent
        for (const auto& child : node->GetChildren()) {
            const bool above = listed.find(child->GetName()) > listed.find("node");
            EXPECT_EQ(TouchDispatcher::DrawsAbove(child.Get(), node.Get()), above) << child->GetName();
            EXPECT_EQ(TouchDispatcher::DrawsAbove(node.Get(), child.Get()), !above) << child->GetName();
        }
    }
}

// A tap on a slot whose picture was added at z -1 reaches the picture, which lies over the slot;
// one added at -2 lies beneath the slot's picture, so the slot takes the tap.
TEST_F(DrawOrder, ATapReachesAPictureAddedAtMinusOneOverItsSlot) {
    for (int z : {-1, -2}) {
        SCOPED_TRACE(z);
        auto group = MakeRef<TouchGroup>();
        scene_->AddChild(group);
        auto slot = MakeRef<ImageView>();
        slot->SetName("slot");
        slot->SetSize({100, 100});
        slot->SetAnchorPoint({0, 0});
        slot->SetPosition(100, 100);
        slot->SetTouchEnabled(true);
        auto picture = MakeRef<ImageView>();
        picture->SetName("picture");
        picture->SetSize({80, 80});
        picture->SetAnchorPoint({0, 0});
        picture->SetPosition(10, 10);
        picture->SetTouchEnabled(true);
        slot->AddChild(picture, z);
        group->AddWidget(slot);
        Widget* hit = group->HitWidget({150, 150});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetName(), z == -1 ? "picture" : "slot");
        group->RemoveFromParent();
    }
}

}  // namespace
}  // namespace engine

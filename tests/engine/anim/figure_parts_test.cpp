// Where a stand-in figure draws its head and name: on its node, mirrored or not, and with the name
// plate of a fighter at the screen's edge moved in so that the whole name shows.
#include "engine/anim/figure_parts.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_node.h"
#include "engine/director.h"

namespace engine {
namespace {

struct EdgeCase {
    const char* name;
    float x;
    float scaleX;  // negative: an enemy, mirrored
};

TEST(FigureParts, ANamePlateStaysOnTheScreenWhereverTheFighterStands) {
    Director::Get().Reset();
    const float width = Director::Get().DesignSize().width;
    for (const EdgeCase& c : {EdgeCase{"left edge", 30, 0.6f}, EdgeCase{"right edge", 930, -0.6f},
                              EdgeCase{"middle", 480, 0.6f}, EdgeCase{"mirrored middle", 480, -0.6f},
                              EdgeCase{"beyond the left", -10, 0.6f}}) {
        SCOPED_TRACE(c.name);
        auto root = MakeRef<Node>();
        auto fighter = MakeRef<Node>();
        fighter->SetPosition(c.x, 320);
        root->AddChild(fighter);
        auto model = MakeRef<AnimationNode>();
        model->SetStandInFigure({"试炼大将", c.scaleX > 0});
        model->SetScale(c.scaleX, 0.6f);
        fighter->AddChild(model);
        const auto parts = WorldFigureParts(*model);
        ASSERT_TRUE(parts.has_value());
        EXPECT_GE(parts->plate.origin.x, 2 - 0.01f);
        EXPECT_LE(parts->plate.origin.x + parts->plate.size.width, width - 2 + 0.01f);
        // the head stays where the fighter stands; the plate above it
        EXPECT_NEAR(parts->head.origin.x + parts->head.size.width / 2, c.x, 0.01f);
        EXPECT_NEAR(parts->head.size.width, 48 * 0.6f, 0.01f);
        EXPECT_NEAR(parts->plate.origin.y, 320 + 196 * 0.6f, 0.01f);
        EXPECT_GE(parts->plate.origin.y, parts->head.origin.y + parts->head.size.height);
        if (c.x > 100 && c.x < width - 100) {
            // away from the edges it stays centred over the head
            EXPECT_NEAR(parts->plate.origin.x + parts->plate.size.width / 2, c.x, 0.01f);
        }
    }
    Director::Get().Reset();
}

TEST(FigureParts, AFigureGivenAHeightIsScaledToItAndCentredOnItsNode) {
    auto model = MakeRef<AnimationNode>();
    model->SetStandInFigure({"", true, 115});
    model->SetPosition(200, 300);
    const auto parts = WorldFigureParts(*model);
    ASSERT_TRUE(parts.has_value());
    EXPECT_NEAR(parts->body.origin.y, 300 - 115.0f / 2, 0.01f);
    EXPECT_NEAR(parts->head.size.height, 48 * 0.5f, 0.01f);
    EXPECT_EQ(parts->plate.size.width, 0) << "no name, no plate";
    EXPECT_FALSE(WorldFigureParts(*MakeRef<AnimationNode>()).has_value()) << "a model without a figure";
}

}  // namespace
}  // namespace engine

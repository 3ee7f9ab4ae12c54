// Pixels of small scenes drawn by the renderer into a software surface.
#include <cmath>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/clipping_node.h"
#include "engine/scene.h"
#include "engine/sdl/painter.h"
#include "engine/sdl/placeholder_theme.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::Color4;
using engine::ColorLayer;
using engine::MakeRef;
using engine::RefPtr;

RefPtr<ColorLayer> Layer(Color4 fill, float x, float y, float w, float h) {
    auto layer = MakeRef<ColorLayer>(fill, engine::Size{w, h});
    layer->SetPosition(x, y);
    return layer;
}

bool NotBlack(const Rgb& c) { return !c.IsBlack(); }

class Painting : public DrawTest {};

TEST_F(Painting, ColorLayerFillsItsBoxWithItsColourAndOpacity) {
    auto root = MakeRef<engine::Node>();
    root->AddChild(Layer({255, 255, 255, 255}, 0, 0, 960, 640));
    root->AddChild(Layer({255, 0, 0, 255}, 100, 100, 200, 100));
    root->AddChild(Layer({0, 0, 255, 128}, 500, 100, 200, 100));
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(At(150, 150), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(99, 150), (Rgb{255, 255, 255}));  // just outside
    EXPECT_EQ(At(301, 150), (Rgb{255, 255, 255}));
    Rgb half = At(600, 150);  // half-transparent blue over white
    EXPECT_NEAR(half.r, 127, 3);
    EXPECT_NEAR(half.g, 127, 3);
    EXPECT_EQ(half.b, 255);
    // the box is exactly 200 x 100 design points (here one pixel each)
    EXPECT_EQ(Count({{90, 90}, {220, 120}}, [](const Rgb& c) { return c == Rgb{255, 0, 0}; }), 200 * 100);
}

TEST_F(Painting, HigherZDrawsOnTopAndEqualZKeepsOrderOfArrival) {
    auto root = MakeRef<engine::Node>();
    auto red = Layer({255, 0, 0, 255}, 100, 100, 200, 200);
    auto green = Layer({0, 255, 0, 255}, 150, 150, 200, 200);
    root->AddChild(red, 1);
    root->AddChild(green, 0);  // arrives later, lower z: below
    auto blue = Layer({0, 0, 255, 255}, 500, 100, 200, 200);
    auto white = Layer({255, 255, 255, 255}, 550, 150, 200, 200);
    root->AddChild(blue, 3);
    root->AddChild(white, 3);  // same z, later: on top
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(At(200, 200), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(320, 320), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(600, 200), (Rgb{255, 255, 255}));
    EXPECT_EQ(At(520, 120), (Rgb{0, 0, 255}));

    // reordering moves a node to the end of its z
    root->ReorderChild(blue.Get(), 3);
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(At(600, 200), (Rgb{0, 0, 255}));
}

TEST_F(Painting, NegativeZChildrenDrawBelowTheirParentsOwnContent) {
    auto parent = Layer({255, 0, 0, 255}, 100, 100, 200, 200);
    parent->AddChild(Layer({0, 255, 0, 255}, 50, 50, 300, 50), -1);
    parent->AddChild(Layer({0, 0, 255, 255}, 50, 150, 300, 50), 1);
    ASSERT_TRUE(Draw(*parent));
    EXPECT_EQ(At(200, 175), (Rgb{255, 0, 0}));  // the parent covers its negative child
    EXPECT_EQ(At(380, 175), (Rgb{0, 255, 0}));  // outside the parent the child shows
    EXPECT_EQ(At(200, 275), (Rgb{0, 0, 255}));
}

TEST_F(Painting, HiddenAndFullyTransparentNodesDrawNothing) {
    auto root = MakeRef<engine::Node>();
    auto hidden = Layer({255, 0, 0, 255}, 100, 100, 100, 100);
    hidden->SetVisible(false);
    hidden->AddChild(Layer({0, 255, 0, 255}, 0, 0, 50, 50));  // hidden with its parent
    auto clear = Layer({255, 0, 0, 255}, 400, 100, 100, 100);
    clear->SetOpacity(0);
    clear->AddChild(Layer({0, 255, 0, 255}, 0, 0, 50, 50));  // opacity does not cascade
    root->AddChild(hidden);
    root->AddChild(clear);
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(Count({{0, 0}, {960, 640}}, NotBlack), 50 * 50);
    EXPECT_EQ(At(420, 120), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(470, 170), (Rgb{}));
}

// A tap lands exactly where the widget was drawn: the footprint of a rotated, scaled button
// inside a rotated, scaled parent matches its hit test at every sampled point.
TEST_F(Painting, RotatedScaledWidgetFootprintMatchesItsHitTest) {
    auto root = MakeRef<engine::Node>();
    auto parent = MakeRef<engine::Panel>();
    parent->SetPosition(480, 320);
    parent->SetRotation(20);
    parent->SetScale(1.2f, 0.8f);
    // a plain fill: the themed look of missing art rounds its corners
    auto button = MakeRef<engine::Panel>();
    button->SetBackGroundColor({200, 160, 60});
    button->SetBackGroundColorOpacity(255);
    button->SetSize({160, 90});
    button->SetAnchorPoint({0.5f, 0.5f});
    button->SetPosition(40, -30);
    button->SetRotation(35);
    button->SetScale(1.5f);
    parent->AddChild(button);
    root->AddChild(parent);
    ASSERT_TRUE(Draw(*root));

    int inside = 0, mismatches = 0;
    for (float y = 100.5f; y < 560; y += 3) {
        for (float x = 200.5f; x < 760; x += 3) {
            const bool hit = button->HitTest({x, y});
            // points within a pixel of the edge may go either way
            const bool nearEdge = button->HitTest({x - 1, y - 1}) != button->HitTest({x + 1, y + 1}) ||
                                  button->HitTest({x - 1, y + 1}) != button->HitTest({x + 1, y - 1});
            if (hit) ++inside;
            if (!nearEdge && hit != NotBlack(At(x, y))) ++mismatches;
        }
    }
    EXPECT_GT(inside, 1500);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(Painting, ClippingNodeShowsItsChildOnlyInsideItsStencil) {
    auto root = MakeRef<engine::Node>();
    auto stencil = MakeRef<engine::Node>();
    stencil->SetContentSize({100, 100});
    stencil->SetPosition(200, 200);
    auto clip = MakeRef<engine::ClippingNode>(stencil);
    clip->AddChild(Layer({255, 0, 0, 255}, 100, 100, 400, 400));
    root->AddChild(clip);
    auto inverted = MakeRef<engine::ClippingNode>(stencil);
    inverted->SetInverted(true);
    inverted->SetPosition(500, 0);
    inverted->AddChild(Layer({0, 255, 0, 255}, 100, 100, 400, 400));
    root->AddChild(inverted);
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(Count({{0, 0}, {500, 640}}, NotBlack), 100 * 100);
    EXPECT_EQ(At(250, 250), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(150, 150), (Rgb{}));
    EXPECT_EQ(At(750, 250), (Rgb{}));           // the inverted one leaves the stencil out
    EXPECT_EQ(At(650, 150), (Rgb{0, 255, 0}));  // and shows the rest
}

TEST_F(Painting, ClippingPanelCutsItsChildren) {
    auto panel = MakeRef<engine::Panel>();
    panel->SetSize({100, 100});
    panel->SetPosition(100, 100);
    panel->SetClippingEnabled(true);
    auto child = MakeRef<engine::Panel>();
    child->SetSize({300, 300});
    child->SetBackGroundColor({0, 0, 255});
    child->SetBackGroundColorOpacity(255);
    panel->AddChild(child);
    ASSERT_TRUE(Draw(*panel));
    EXPECT_EQ(Count({{0, 0}, {960, 640}}, NotBlack), 100 * 100);
}

// With the missing-art labels on (a debugging aid); off, they draw nothing (see the theme's tests).
TEST_F(Painting, WithLabelsOnAnimationsWithoutArtAreBoxesNamingWhatPlays) {
    engine::sdl::SetMissingArtLabels(true);
    auto root = MakeRef<engine::Node>();
    auto armature = engine::Armature::Create("hero_knight");
    ASSERT_TRUE(armature->IsPlaceholder());
    armature->SetPosition(200, 300);
    auto particles = MakeRef<engine::ParticleSystem>("effects/fire.plist", -1.0f);
    particles->SetPosition(600, 300);
    root->AddChild(armature);
    root->AddChild(particles);
    ASSERT_TRUE(Draw(*root));
    // an 80 x 80 box around each node's position, in the colour of its caption
    engine::Color3 a = engine::sdl::PlaceholderColor("hero_knight:");
    engine::Color3 p = engine::sdl::PlaceholderColor("effects/fire.plist");
    EXPECT_EQ(At(170, 270), (Rgb{a.r, a.g, a.b}));
    EXPECT_EQ(At(570, 270), (Rgb{p.r, p.g, p.b}));
    EXPECT_EQ(At(200, 345), (Rgb{}));
    particles->StopSystem();  // a stopped system shows nothing
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(At(570, 270), (Rgb{}));
}

}  // namespace
}  // namespace sdl_test

// Pixels of small scenes drawn by the renderer into a software surface.
#include <cmath>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/clipping_node.h"
#include "engine/scene.h"
#include "engine/sdl/painter.h"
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
    auto button = MakeRef<engine::Button>();
    button->LoadTextures("images/none/missing_button.png", "", "");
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

TEST_F(Painting, MissingArtIsABoxInTheColourOfItsNameLabelledWithItsBaseName) {
    auto root = MakeRef<engine::Node>();
    auto a = MakeRef<engine::ImageView>();
    a->LoadTexture("images/none/hero_card_frame.png");
    a->SetSize({300, 120});
    a->SetAnchorPoint({0, 0});
    a->SetPosition(100, 100);
    auto b = MakeRef<engine::ImageView>();
    b->LoadTexture("images/none/other_frame.png");
    b->SetSize({300, 120});
    b->SetAnchorPoint({0, 0});
    b->SetPosition(500, 100);
    root->AddChild(a);
    root->AddChild(b);
    ASSERT_TRUE(Draw(*root));
    engine::Color3 ca = engine::sdl::PlaceholderColor(a->GetImage().name);
    engine::Color3 cb = engine::sdl::PlaceholderColor(b->GetImage().name);
    EXPECT_FALSE(ca == cb);
    EXPECT_EQ(At(110, 200), (Rgb{ca.r, ca.g, ca.b}));
    EXPECT_EQ(At(510, 200), (Rgb{cb.r, cb.g, cb.b}));
    // the caption in the top-left corner: dark glyph pixels there, none in the middle
    auto dark = [](const Rgb& c) { return c.r + c.g + c.b < 200; };
    EXPECT_GT(Count({{101, 206}, {150, 13}}, dark), 40);
    EXPECT_EQ(Count({{105, 105}, {290, 90}}, dark), 0);
}

TEST_F(Painting, AnimationsWithoutArtAreBoxesNamingWhatPlays) {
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

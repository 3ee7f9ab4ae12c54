// Pixels of the placeholder theme: what missing pictures, effects and fighters look like.
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/sdl/placeholder_theme.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "engine/value.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::MakeRef;
using engine::RefPtr;

bool NotBlack(const Rgb& c) { return !c.IsBlack(); }
int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

class Theme : public DrawTest {
protected:
    // Pixels of the label colour the file-name captions use.
    int LabelPixels(engine::Rect area) const {
        return Count(area, [](const Rgb& c) { return c.r < 150 && c.g > 200 && c.b > 200; });
    }
};

RefPtr<engine::Button> MissingButton(const std::string& image, float x, float y) {
    auto b = MakeRef<engine::Button>();
    b->LoadTextures(image, "", "");
    b->SetSize({160, 60});
    b->SetPosition(x, y);
    return b;
}

TEST_F(Theme, ButtonIsBevelledInItsNamesColourWithPressedAndDisabledLooks) {
    auto root = MakeRef<engine::Node>();
    auto normal = MissingButton("images/common/pub_btn_yellow.png", 200, 320);
    auto pressed = MissingButton("images/common/pub_btn_yellow.png", 480, 320);
    auto disabled = MissingButton("images/common/pub_btn_yellow.png", 760, 320);
    pressed->SetHighlighted(true);
    disabled->SetBright(false);
    ASSERT_EQ(pressed->GetLook(), engine::ButtonLook::Pressed);
    ASSERT_EQ(disabled->GetLook(), engine::ButtonLook::Disabled);
    for (auto* b : {normal.Get(), pressed.Get(), disabled.Get()}) root->AddChild(engine::RefPtr<engine::Node>(b));
    ASSERT_TRUE(Draw(*root));

    // yellow: red and green well above blue, lit at the top and shaded at the bottom (the bevel)
    const Rgb top = At(200, 340), bottom = At(200, 298);
    EXPECT_GT(top.r, 200) << top;
    EXPECT_GT(top.g, top.b + 60) << top;
    EXPECT_GT(Brightness(top), Brightness(bottom) + 60) << top << bottom;
    // pressed: darker at the top than the normal look, the shading turned over
    const Rgb pTop = At(480, 340), pBottom = At(480, 298);
    EXPECT_LT(Brightness(pTop), Brightness(top) - 80) << pTop;
    EXPECT_LE(Brightness(pTop), Brightness(pBottom)) << pTop << pBottom;
    // disabled: grey and darker
    const Rgb d = At(760, 320);
    EXPECT_LT(std::abs(d.r - d.b), 50) << d;
    EXPECT_LT(Brightness(d), Brightness(At(200, 320)) - 100) << d;
    // the corners are rounded: the very corner pixel stays clear
    EXPECT_TRUE(At(120.5f, 349.5f).IsBlack()) << At(120.5f, 349.5f);
    // and no file name anywhere
    EXPECT_EQ(LabelPixels({{0, 0}, {960, 640}}), 0);
}

TEST_F(Theme, ButtonVariantsOfTheNameAreDarkerAndFamiliesDiffer) {
    auto root = MakeRef<engine::Node>();
    root->AddChild(MissingButton("images/common/pub_btn_white_01.png", 200, 320));
    root->AddChild(MissingButton("images/common/pub_btn_white_02.png", 480, 320));
    root->AddChild(MissingButton("images/common/pub_btn_blue.png", 760, 320));
    ASSERT_TRUE(Draw(*root));
    EXPECT_LT(Brightness(At(200, 320)), Brightness(At(480, 320)) - 60);
    const Rgb blue = At(760, 320);
    EXPECT_GT(blue.b, blue.r + 60) << blue;
}

TEST_F(Theme, MissingEffectDrawsNothingWhileItsFrameEventsStillArrive) {
    std::string error;
    auto doc = engine::ParseJson(R"({"frameRate": 10, "armatures": [{"name": "press", "movements": [
        {"name": "Animation1", "frames": 4, "events": [{"frame": 2, "name": "flash"}, {"frame": 4, "name": "aniFinish"}]}]}]})");
    ASSERT_TRUE(doc);
    auto data = engine::ParseArmatureFile(*doc, error);
    ASSERT_EQ(data.size(), 1u) << error;
    auto root = MakeRef<engine::Node>();
    auto effect = MakeRef<engine::Armature>(data[0], "press");
    effect->SetPosition(480, 320);
    std::vector<std::string> events;
    effect->GetAnimation().SetFrameEventCallFunc([&events](const std::string& e, int) { events.push_back(e); });
    effect->GetAnimation().Play("Animation1");
    auto particles = MakeRef<engine::ParticleSystem>("parti_press.plist", -1.0f);
    particles->SetPosition(200, 200);
    root->AddChild(effect);
    root->AddChild(particles);
    auto plain = engine::SkeletonAnimation::Create("models/siegfried.json", "models/siegfried.atlas");
    plain->SetPosition(700, 200);
    root->AddChild(plain);  // a model that is not a fighter draws nothing either

    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Draw(*root, true));
        EXPECT_EQ(Count({{0, 0}, {960, 640}}, NotBlack), 0) << "step " << i;
        effect->Update(0.1f);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"flash", "aniFinish"}));

    // with the labels on, each shows as a box naming what plays
    engine::sdl::SetMissingArtLabels(true);
    ASSERT_TRUE(Draw(*root, true));
    EXPECT_GT(Count({{440, 280}, {80, 80}}, NotBlack), 3000);
    EXPECT_GT(Count({{160, 160}, {80, 80}}, NotBlack), 3000);
}

TEST_F(Theme, AMarksHaloStandsInAsAGlowAroundWhatItMarks) {
    auto root = MakeRef<engine::Node>();
    auto halo = MakeRef<engine::Armature>(nullptr, "effect1030");
    halo->SetPosition(480, 320);
    halo->SetStandInGlow(engine::Size{160, 60});
    root->AddChild(halo);
    ASSERT_TRUE(Draw(*root));
    const auto warm = [](const Rgb& c) { return c.r > 150 && c.g > 100 && c.b < c.g; };
    EXPECT_GT(Count({{398, 286}, {164, 8}}, warm), 300) << "the rim below the box";
    EXPECT_GT(Count({{398, 346}, {164, 8}}, warm), 300) << "the rim above it";
    EXPECT_EQ(Count({{410, 300}, {140, 40}}, NotBlack), 0) << "what it marks stays uncovered";
    EXPECT_EQ(Count({{0, 0}, {300, 640}}, NotBlack), 0) << "nothing far from the box";
}

RefPtr<engine::SkeletonAnimation> Fighter(const std::string& name, bool own, float x) {
    std::string error;
    auto data = engine::ParseSkeletonData(
        *engine::ParseJson(R"({"animations": {"idle": {"duration": 1.0}, "attack": {"duration": 1.0},
                                               "attacked": {"duration": 1.0}}})"),
        error);
    EXPECT_TRUE(data) << error;
    auto model = MakeRef<engine::SkeletonAnimation>(data);
    model->SetStandInFigure({name, own});
    model->SetScale(own ? 0.6f : -0.6f, 0.6f);
    model->SetPosition(x, 200);
    model->SetAnimation(0, "idle", true);
    return model;
}

TEST_F(Theme, FighterStandsInItsSidesColourWithItsNameAndLungesWhenItAttacks) {
    auto root = MakeRef<engine::Node>();
    auto own = Fighter("亚瑟", true, 300);
    auto enemy = Fighter("哥布林", false, 660);
    root->AddChild(own);
    root->AddChild(enemy);
    ASSERT_TRUE(Draw(*root));
    // the torsos: blue for the own side, red for the enemy's
    const Rgb ownBody = At(300, 265), enemyBody = At(660, 265);
    EXPECT_GT(ownBody.b, ownBody.r + 40) << ownBody;
    EXPECT_GT(enemyBody.r, enemyBody.b + 40) << enemyBody;
    // the names: white glyph pixels on a plate above the heads, none elsewhere above them
    auto white = [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(Count({{260, 318}, {80, 22}}, white), 15);
    EXPECT_GT(Count({{620, 318}, {80, 22}}, white), 15);
    EXPECT_EQ(Count({{0, 345}, {960, 295}}, NotBlack), 0);
    // the figure stays within its place: 70 points apart, fighters do not run into each other
    EXPECT_EQ(Count({{0, 150}, {255, 200}}, NotBlack), 0);

    // attacking: halfway through "attack" the own figure has moved towards the enemy and is lit
    const int before = Count({{335, 190}, {40, 100}}, NotBlack);
    own->SetAnimation(0, "attack", false);
    own->State().Update(0.5f);
    ASSERT_TRUE(Draw(*root));
    EXPECT_GT(Count({{335, 190}, {40, 100}}, NotBlack), before + 300);
    EXPECT_GT(Brightness(At(317, 265)), Brightness(ownBody) + 60);
    // the enemy, hit, is shaken off its place while "attacked" plays; its tint turns it red
    enemy->SetAnimation(0, "attacked", false);
    enemy->State().Update(0.08f);
    enemy->SetColor({240, 10, 10});
    ASSERT_TRUE(Draw(*root));
    const Rgb hurt = At(650, 265);
    EXPECT_GT(hurt.r, 3 * (hurt.g + 1)) << hurt;
    // fallen: faded out, nothing left
    enemy->SetOpacity(0);
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(Count({{560, 150}, {200, 200}}, NotBlack), 0);
}

// A box effect given a stand-in of a height shows as that figure scaled to the height and centred
// on its node, inside the panel that holds it; without the stand-in the same effect draws nothing.
TEST_F(Theme, AnEffectGivenAStandInShowsAsAFigureCentredOnItsNode) {
    auto root = MakeRef<engine::Node>();
    auto box = engine::Armature::Create("treasure_missing");
    box->SetPosition(480, 320);
    root->AddChild(box);
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(Count({{0, 0}, {960, 640}}, NotBlack), 0);
    box->SetStandInFigure({"奖励", true, 100});
    ASSERT_TRUE(Draw(*root));
    EXPECT_GT(Count({{430, 270}, {100, 100}}, NotBlack), 1000) << "the figure, within its height";
    EXPECT_EQ(Count({{0, 0}, {960, 268}}, NotBlack), 0) << "nothing below the box";
    EXPECT_EQ(Count({{0, 372}, {960, 268}}, NotBlack), 0) << "nothing above it";
    const Rgb body = At(480, 320 - 50 + 100 * 104 / 230);  // the torso, a little below the middle
    EXPECT_GT(body.b, body.r + 40) << body;
}

TEST_F(Theme, CodeMadeRedPointStaysASmallDot) {
    auto root = MakeRef<engine::Node>();
    auto dot = engine::Sprite::Create("images/common_2/red_point_notice.png");
    ASSERT_TRUE(dot->IsPlaceholder());
    dot->SetPosition(300, 300);
    root->AddChild(dot);
    ASSERT_TRUE(Draw(*root));
    const int lit = Count({{0, 0}, {960, 640}}, NotBlack);
    EXPECT_GT(lit, 200);
    EXPECT_LE(lit, 20 * 20);
    const Rgb c = At(300, 300);
    EXPECT_GT(c.r, 150);
    EXPECT_GT(c.r, c.g + 100) << c;
    EXPECT_TRUE(At(300, 312).IsBlack());  // no more than 10 points from its centre
}

TEST_F(Theme, PathLineIsALineOfItsOwnLengthNotAScaledBox) {
    auto root = MakeRef<engine::Node>();
    auto line = MakeRef<engine::ImageView>();
    line->SetScale9Enabled(true);
    line->SetCapInsets({{5, 5}, {3, 26}});
    line->LoadTexture("images/copy/connect_line.png");
    line->SetPosition(480, 320);
    const float length = 200;
    line->SetScaleY(length / 36);
    line->SetRotation(90);  // lying from left to right
    root->AddChild(line);
    ASSERT_TRUE(Draw(*root));
    EXPECT_FALSE(At(480, 320).IsBlack());
    EXPECT_FALSE(At(480 + length / 2 - 4, 320).IsBlack());
    EXPECT_TRUE(At(480 + length / 2 + 4, 320).IsBlack());
    EXPECT_TRUE(At(480, 330).IsBlack());  // thin
    EXPECT_LE(Count({{0, 0}, {960, 640}}, NotBlack), static_cast<int>(length * 8));
}

TEST_F(Theme, IconIsARoundedTileWithAQualityRimAndItsId) {
    auto root = MakeRef<engine::Node>();
    auto card = engine::Sprite::Create("res/props/10023.png");
    card->SetPosition(300, 320);
    auto frame = engine::Sprite::Create("res/cards_res/card_frame_golden.png");
    frame->SetPosition(300, 320);
    root->AddChild(card);
    root->AddChild(frame);
    ASSERT_TRUE(Draw(*root));
    // 80 x 80 about the position, not 64 x 64
    EXPECT_FALSE(At(262, 320).IsBlack());
    EXPECT_TRUE(At(343, 320).IsBlack());
    // the golden rim at the edge, a darker inside
    const Rgb rim = At(261, 320);
    EXPECT_GT(rim.r, 180) << rim;
    EXPECT_GT(rim.g, rim.b + 60) << rim;
    EXPECT_LT(Brightness(At(300, 320)), Brightness(rim) - 150);
    // the id in small text along the top
    auto light = [](const Rgb& c) { return c.r + c.g + c.b > 450; };
    EXPECT_GT(Count({{264, 341}, {72, 14}}, light), 10);
}

// A card's small photo among rewards (a task's or a login day's) names its picture on the tile,
// as an item's tile shows its id; a tile without a caption reads as an empty slot.
TEST_F(Theme, ACardsSmallPhotoTileNamesItsPicture) {
    auto root = MakeRef<engine::Node>();
    auto card = engine::Sprite::Create("res/cards_res/small_photo/exp_card_3_s.png");
    card->SetPosition(300, 320);
    root->AddChild(card);
    ASSERT_TRUE(Draw(*root));
    auto light = [](const Rgb& c) { return c.r + c.g + c.b > 450; };
    EXPECT_GT(Count({{264, 341}, {72, 14}}, light), 10) << "the picture's name along the top of the tile";
    EXPECT_FALSE(At(262, 320).IsBlack()) << "an 80 x 80 tile";
    EXPECT_TRUE(At(343, 320).IsBlack());
}

// A reward with its count: the item reader lays a dark strip with "X" and the count over the
// icon's foot (scaled 90/83 from the icon's lower-left corner). The tile's name stays readable
// above it.
TEST_F(Theme, ACountStripOverAnIconsFootLeavesItsNameReadable) {
    auto light = [](const Rgb& c) { return c.r + c.g + c.b > 450; };
    for (const char* file : {"res/cards_res/small_photo/exp_card_3_s.png", "res/props/91004.png"}) {
        SCOPED_TRACE(file);
        auto root = MakeRef<engine::Node>();
        auto icon = engine::Sprite::Create(file);
        icon->SetPosition(300, 320);
        auto strip = engine::Sprite::Create("images/common_2/pub_bg_darkred_01.png");
        strip->SetAnchorPoint({0, 0});
        strip->SetScale(90.0f / 83.0f);
        icon->AddChild(strip);
        root->AddChild(icon);
        ASSERT_TRUE(Draw(*root));
        EXPECT_GT(Count({{264, 341}, {72, 14}}, light), 10) << "the tile's name above the strip";
    }
}

TEST_F(Theme, BackgroundsAreCalmAndABattleMapIsSkyAndGround) {
    auto root = MakeRef<engine::Node>();
    auto map = engine::Sprite::Create("res/maps/fight_battlefield.pvr.ccz");
    map->SetPosition(480, 320);
    root->AddChild(map);
    ASSERT_TRUE(Draw(*root));
    // the whole screen, sky above and ground below
    EXPECT_EQ(Count({{0, 0}, {960, 640}}, NotBlack), 960 * 640);
    const Rgb sky = At(480, 600), ground = At(480, 60);
    EXPECT_GT(sky.b, sky.r + 40) << sky;
    EXPECT_GT(ground.g, ground.b + 20) << ground;

    auto panel = MakeRef<engine::Panel>();
    panel->SetSize({960, 640});
    panel->SetBackGroundColor({60, 80, 120});
    panel->SetBackGroundEndColor(engine::Color3{10, 10, 20});
    panel->SetBackGroundColorOpacity(255);
    ASSERT_TRUE(Draw(*panel));
    EXPECT_GT(Brightness(At(480, 630)), Brightness(At(480, 10)) + 150);
}

TEST_F(Theme, SwitchBringsTheFileNameLabelsBack) {
    auto root = MakeRef<engine::Node>();
    auto image = MakeRef<engine::ImageView>();
    image->LoadTexture("images/common/pub_bg_window_inside_02.png");
    image->SetSize({300, 120});
    image->SetAnchorPoint({0, 0});
    image->SetPosition(100, 100);
    root->AddChild(image);
    root->AddChild(MissingButton("images/common/pub_btn_yellow.png", 700, 160));
    ASSERT_TRUE(Draw(*root));
    EXPECT_EQ(LabelPixels({{0, 0}, {960, 640}}), 0);
    EXPECT_FALSE(At(250, 160).IsBlack());  // the panel's calm fill

    engine::sdl::SetMissingArtLabels(true);
    ASSERT_TRUE(Draw(*root));
    EXPECT_GT(LabelPixels({{100, 206}, {300, 14}}), 30);
    EXPECT_GT(LabelPixels({{620, 176}, {160, 14}}), 30);
}

}  // namespace
}  // namespace sdl_test

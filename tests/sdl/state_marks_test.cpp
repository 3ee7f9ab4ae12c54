// Pixels of pictures whose look tells a state or asks for a tap, drawn without their art: a
// settings switch in its two pictures, the call to tap that starts a battle, a word picture with a
// label standing on it (the label says the words once), and the home adviser's tap hint, which is
// no pointing hand.
#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/label_node.h"
#include "engine/missing_picture.h"
#include "engine/sprite.h"
#include "engine/sdl/placeholder_theme.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::MakeRef;
using engine::RefPtr;

bool Light(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Green(const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool Grey(const Rgb& c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 60 && c.r < 200; }
bool NotBlack(const Rgb& c) { return !c.IsBlack(); }
bool Yellowish(const Rgb& c) { return c.r > 180 && c.g > 140 && c.b < 140; }

// A settings switch as its page holds it: the off picture normally, the on picture highlighted.
RefPtr<engine::Button> Switch(bool on, float x, float y) {
    auto b = MakeRef<engine::Button>();
    b->LoadTextures("res/layout/images/common/pub_btn_switch_grey_off.png",
                    "res/layout/images/common/pub_btn_switch_green_on.png", "");
    b->SetSize({120, 56});
    b->SetPosition(x, y);
    b->SetHighlighted(on);
    return b;
}

class StateMarks : public DrawTest {};

TEST_F(StateMarks, ASwitchShowsItsStateByColourKnobSideAndWord) {
    using engine::sdl::ArtHolder;
    using engine::sdl::ArtUse;
    EXPECT_EQ(engine::sdl::ClassifyArt("images/common/pub_btn_switch_green_on.png", ArtHolder::Button), ArtUse::Switch);
    EXPECT_EQ(engine::sdl::ClassifyArt("images/common/pub_btn_switch_grey_off.png", ArtHolder::Button), ArtUse::Switch);
    EXPECT_EQ(engine::sdl::ClassifyArt("images/common/pub_btn_yellow.png", ArtHolder::Button), ArtUse::Button);
    auto root = MakeRef<engine::Node>();
    root->AddChild(Switch(true, 250, 320));
    root->AddChild(Switch(false, 700, 320));
    ASSERT_TRUE(Draw(*root, true));
    // on: a green track, the light knob at the right end, the word on the left
    EXPECT_GT(Count({{195, 300}, {50, 40}}, Green), 200) << At(205, 320);
    EXPECT_TRUE(Light(At(290, 320))) << "the knob " << At(290, 320);
    EXPECT_FALSE(Light(At(200, 320))) << "no knob at the left " << At(200, 320);
    // off: grey, the knob at the left end
    EXPECT_EQ(Count({{640, 292}, {120, 56}}, Green), 0);
    EXPECT_GT(Count({{705, 300}, {50, 40}}, Grey), 200) << At(730, 320);
    EXPECT_TRUE(Light(At(660, 320))) << "the knob " << At(660, 320);
    EXPECT_FALSE(Light(At(750, 320))) << "no knob at the right " << At(750, 320);
    // each carries its word on the side away from its knob
    const int onWord = Count({{200, 300}, {50, 40}}, Light), offWord = Count({{700, 300}, {50, 40}}, Light);
    EXPECT_GT(onWord, 15);
    EXPECT_GT(offWord, 15);
}

TEST_F(StateMarks, TheCallToStartIsAPlateWithItsWordsAtItsSize) {
    const std::string picture = "res/layout/images/fight/war_touch_start.png";
    EXPECT_EQ(engine::sdl::PictureWords(picture), "点击开始");
    EXPECT_EQ(engine::sdl::ClassifyArt(picture, engine::sdl::ArtHolder::ImageView), engine::sdl::ArtUse::Plate);
    auto root = MakeRef<engine::Node>();
    auto plate = MakeRef<engine::ImageView>();
    plate->LoadTexture(picture);
    plate->SetPosition(480, 330);
    root->AddChild(plate);
    ASSERT_EQ(plate->GetContentSize(), (engine::Size{240, 64}));
    ASSERT_TRUE(Draw(*root, true));
    EXPECT_TRUE(Yellowish(At(361, 330))) << "the rim " << At(361, 330);
    EXPECT_GT(Count({{370, 305}, {220, 50}}, [](const Rgb& c) { return c.r > 200 && c.g > 200; }), 300) << "the words";
    EXPECT_EQ(Count({{300, 370}, {360, 40}}, NotBlack), 0) << "nothing beyond its box";
}

// A see-through touch area over a material and an icon's stand-in filler hide nothing; a card's
// awakening stars are small gold marks.
TEST_F(StateMarks, SeeThroughStandInsDrawNothingAndAwakeningStarsAreSmall) {
    using engine::sdl::ArtHolder;
    using engine::sdl::ArtUse;
    EXPECT_EQ(engine::sdl::ClassifyArt("images/common/pub_btn_transparent.png", ArtHolder::Button), ArtUse::Nothing);
    EXPECT_EQ(engine::sdl::ClassifyArt("images/common/pub_replace.png", ArtHolder::Sprite), ArtUse::Nothing);
    EXPECT_EQ(engine::MissingPictureSize("images/cardlist/wake_first.png"), (engine::Size{10, 10}));
    auto root = MakeRef<engine::Node>();
    auto area = MakeRef<engine::Button>();
    area->LoadTextures("res/layout/images/common/pub_btn_transparent.png", "", "");
    area->SetSize({80, 80});
    area->SetPosition(250, 320);
    auto filler = engine::Sprite::Create("res/layout/images/common/pub_replace.png");
    filler->SetPosition(450, 320);
    auto star = engine::Sprite::Create("res/layout/images/cardlist/wake_first.png");
    star->SetPosition(700, 320);
    for (engine::Node* n : std::initializer_list<engine::Node*>{area.Get(), filler.Get(), star.Get()}) root->AddChild(RefPtr<engine::Node>(n));
    ASSERT_TRUE(Draw(*root, true));
    EXPECT_EQ(Count({{200, 270}, {300, 100}}, NotBlack), 0);
    EXPECT_TRUE(Yellowish(At(700, 320))) << At(700, 320);
    EXPECT_EQ(Count({{680, 300}, {40, 40}}, NotBlack), Count({{694, 314}, {12, 12}}, NotBlack)) << "no bigger than 10";
}

// The team set's position mark: the picture carries "大将" and a label on it says it too.
RefPtr<engine::ImageView> PositionMark(float x, float y) {
    auto v = MakeRef<engine::ImageView>();
    v->LoadTexture("res/layout/images/teamset/card_position_general.png");
    v->SetSize({120, 26});
    v->SetPosition(x, y);
    return v;
}

TEST_F(StateMarks, AWordPictureLeavesItsWordsToALabelStandingOnIt) {
    auto root = MakeRef<engine::Node>();
    // beside it in its parent, as the layout has it
    auto alone = PositionMark(250, 500);
    auto marked = PositionMark(700, 500);
    auto label = MakeRef<engine::Label>();
    label->SetText("大将");
    label->SetFontSize(20);
    label->SetColor({255, 222, 140});  // no white: only the picture's own words are white
    label->SetPosition(702, 501);
    // a label inside it, and one made in code that only touches its edge (a count strip)
    auto inner = PositionMark(250, 300);
    auto innerLabel = MakeRef<engine::TextLabel>("大将", "", 20);
    innerLabel->SetColor({255, 222, 140});
    innerLabel->SetPosition(inner->FromCorner({60, 13}));
    inner->AddChild(innerLabel);
    auto edged = PositionMark(700, 300);
    auto edgeLabel = MakeRef<engine::TextLabel>("x9", "", 12);
    edgeLabel->SetColor({255, 222, 140});
    edgeLabel->SetAnchorPoint({1, 0});
    edgeLabel->SetPosition(edged->FromCorner({120, 0}));
    edged->AddChild(edgeLabel);
    for (engine::Node* n : std::initializer_list<engine::Node*>{alone.Get(), marked.Get(), label.Get(), inner.Get(), edged.Get()}) {
        root->AddChild(RefPtr<engine::Node>(n));
    }
    ASSERT_TRUE(Draw(*root, true));
    EXPECT_GT(Count({{190, 487}, {120, 26}}, Light), 15) << "alone, the picture says its words";
    EXPECT_EQ(Count({{640, 487}, {120, 26}}, Light), 0) << "the label beside it says them";
    EXPECT_EQ(Count({{190, 287}, {120, 26}}, Light), 0) << "the label inside it says them";
    EXPECT_GT(Count({{640, 287}, {100, 26}}, Light), 15) << "a strip at its edge leaves them to the picture";
}

// The home adviser's bubble plays the guide's hand effect's third movement as its tap hint.
TEST_F(StateMarks, TheAdvisersTapHintIsASmallMarkAndNoHand) {
    using engine::sdl::EffectMark;
    EXPECT_EQ(engine::sdl::MarkOfEffect("guide1014"), EffectMark::Hand);
    EXPECT_EQ(engine::sdl::MarkOfEffect("guide1014", "Animation3"), EffectMark::GoOn);
    engine::ArmatureCache::Instance().AddArmatureFileInfo("res/effects/guide1014/guide1014.ExportJson");
    auto root = MakeRef<engine::Node>();
    auto bubble = MakeRef<engine::Panel>();
    bubble->SetSize({300, 90});
    bubble->SetPosition({300, 300});
    auto click = MakeRef<engine::Panel>();
    click->SetSize({50, 30});
    click->SetPosition({250, 0});
    auto hint = engine::Armature::Create("guide1014");
    hint->GetAnimation().Play("Animation3");
    hint->SetScale(0.6f);
    hint->SetPosition({25, 15});
    click->AddChild(hint);
    bubble->AddChild(click);
    root->AddChild(bubble);
    ASSERT_TRUE(Draw(*root, true));
    EXPECT_TRUE(Yellowish(At(575, 313))) << At(575, 313);
    EXPECT_EQ(Count({{500, 200}, {150, 98}}, NotBlack), 0) << "nothing under the bubble";
    EXPECT_EQ(Count({{550, 331}, {50, 40}}, NotBlack), 0) << "nothing above its panel";
    engine::ArmatureCache::Instance().RemoveArmatureFileInfo("res/effects/guide1014/guide1014.ExportJson");
}

}  // namespace
}  // namespace sdl_test

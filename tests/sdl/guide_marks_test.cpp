// Pixels of the effects that must be seen without their art: the beginner guide's circle (a ring
// around the area it is given), arrow (its tip at its position, pointing down before it is
// turned) and hand (a fingertip at its position, the hand below it, going where it moves), and effects that carry words (the battle's victory) on a plate.
#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/sdl/placeholder_theme.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::MakeRef;
using engine::RefPtr;

bool Yellowish(const Rgb& c) { return c.r > 180 && c.g > 140 && c.b < 140; }
bool NotBlack(const Rgb& c) { return !c.IsBlack(); }

// An effect as a screen makes it: with its shipped description loaded (timing and events, no
// pictures), or with none at all.
RefPtr<engine::Armature> Effect(const std::string& name, float x, float y, bool loaded = false) {
    const std::string file = "res/effects/" + name + "/" + name + ".ExportJson";  // below the checkout
    if (loaded) {
        engine::ArmatureCache::Instance().AddArmatureFileInfo(file);
    } else {
        engine::ArmatureCache::Instance().RemoveArmatureFileInfo(file);
    }
    auto a = engine::Armature::Create(name);
    EXPECT_EQ(a->IsPlaceholder(), !loaded) << name;
    a->SetPosition(x, y);
    return a;
}

TEST(GuideMarkNames, TheGuidesEffectsAreMarksAndOnlyWordPicturesCarryWords) {
    using engine::sdl::EffectMark;
    EXPECT_EQ(engine::sdl::MarkOfEffect("effect12010"), EffectMark::Ring);
    EXPECT_EQ(engine::sdl::MarkOfEffect("effect1223_arrow"), EffectMark::Arrow);
    EXPECT_EQ(engine::sdl::MarkOfEffect("guide1014"), EffectMark::Hand);
    EXPECT_EQ(engine::sdl::MarkOfEffect("war_win"), EffectMark::None);
    struct Case {
        const char* name;
        const char* words;
    };
    for (const Case& c : {Case{"war_win", "胜利"}, Case{"war_fail", "失败"},
                          Case{"images/teamset/card_position_general.png", "大将"},
                          Case{"images/props/gold.png", "金币"}, Case{"images/props/xingzuan.png", "星钻"},
                          Case{"images/fight/war_x2.png", "x2"}, Case{"images/login/enter_sign_full.png", "爆满"},
                          Case{"images/common/pub_btn_yellow.png", ""}}) {
        EXPECT_EQ(engine::sdl::PictureWords(c.name), c.words) << c.name;
    }
}

// The guide loads its effects' descriptions before it makes them; a missing one draws the same.
class GuideMarks : public DrawTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GuideMarks, TheCircleRingsTheAreaItIsGivenAndLeavesItsMiddleClear) {
    auto root = MakeRef<engine::Node>();
    auto ring = Effect("effect12010", 480, 320, GetParam());
    ring->SetContentSize({200, 80});  // the guide gives it the highlighted area's size
    root->AddChild(ring);
    ASSERT_TRUE(Draw(*root, true));
    // just outside the area's edges, on all four sides
    for (auto [x, y] : {std::pair{480.0f, 363.0f}, std::pair{480.0f, 277.0f}, std::pair{377.0f, 320.0f}, std::pair{583.0f, 320.0f}}) {
        EXPECT_TRUE(Yellowish(At(x, y))) << x << "," << y << " " << At(x, y);
    }
    // the area itself stays visible
    EXPECT_EQ(Count({{400, 300}, {160, 40}}, NotBlack), 0);
}

TEST_P(GuideMarks, TheArrowsTipIsItsPositionAndItTurnsWithItsRotation) {
    auto root = MakeRef<engine::Node>();
    auto down = Effect("effect1223_arrow", 300, 300, GetParam());
    auto up = Effect("effect1223_arrow", 700, 300, GetParam());
    up->SetRotation(180);
    root->AddChild(down);
    root->AddChild(up);
    ASSERT_TRUE(Draw(*root, true));
    // pointing down: the head just above its tip, nothing below it
    EXPECT_TRUE(Yellowish(At(300, 312))) << At(300, 312);
    EXPECT_TRUE(Yellowish(At(300, 360))) << "the shaft " << At(300, 360);
    EXPECT_EQ(Count({{280, 250}, {40, 45}}, NotBlack), 0);
    // turned half round: pointing up, the body below the tip
    EXPECT_TRUE(Yellowish(At(700, 288))) << At(700, 288);
    EXPECT_EQ(Count({{680, 305}, {40, 45}}, NotBlack), 0);
}

TEST_P(GuideMarks, TheHandsFingertipIsItsPositionAndTheHandFollowsItsMoves) {
    auto root = MakeRef<engine::Node>();
    auto hand = Effect("guide1014", 300, 400, GetParam());
    root->AddChild(hand);
    ASSERT_TRUE(Draw(*root, true));
    // the finger just below its tip, the hand further down, nothing above the tip
    EXPECT_TRUE(Yellowish(At(300, 390))) << At(300, 390);
    EXPECT_TRUE(Yellowish(At(300, 330))) << "the hand " << At(300, 330);
    EXPECT_EQ(Count({{260, 405}, {80, 40}}, NotBlack), 0);
    // moved as the guide's gesture moves it: drawn where it is now, gone from where it was
    hand->SetPosition(600, 200);
    ASSERT_TRUE(Draw(*root, true));
    EXPECT_TRUE(Yellowish(At(600, 190))) << At(600, 190);
    EXPECT_EQ(Count({{260, 280}, {80, 125}}, NotBlack), 0);
}

TEST_P(GuideMarks, AnEffectWithWordsShowsThemOnAPlateAndOtherEffectsStayDark) {
    auto root = MakeRef<engine::Node>();
    root->AddChild(Effect("war_win", 300, 320, GetParam()));
    root->AddChild(Effect("effect_other", 700, 320));
    ASSERT_TRUE(Draw(*root, true));
    EXPECT_GT(Count({{250, 290}, {100, 60}}, NotBlack), 2000);
    EXPECT_EQ(Count({{600, 220}, {200, 200}}, NotBlack), 0);
}

INSTANTIATE_TEST_SUITE_P(Description, GuideMarks, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Loaded" : "Missing"; });

}  // namespace
}  // namespace sdl_test

// The window draws a missing picture the way the engine's decision says (engine/placeholder_look.h),
// the decision the geometry check reads: a solid look shows its body's colour in the middle of
// its box, a see-through one shows what lies under it there.
#include <cstdlib>
#include <string>

#include "engine/placeholder_look.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::MakeRef;

struct Case {
    const char* name;
    const char* file;
    engine::ArtHolder holder;  // a button or an image view
};

const Case kCases[] = {
    {"YellowButton", "images/common/pub_btn_yellow.png", engine::ArtHolder::Button},
    {"PlainButton", "images/common/btn_plain.png", engine::ArtHolder::Button},
    {"BlueButtonDimmed", "images/common/btn_blue_01.png", engine::ArtHolder::Button},
    {"ItemIcon", "props/10023.png", engine::ArtHolder::ImageView},
    {"Background", "images/train/train_caption_bg.png", engine::ArtHolder::ImageView},
    {"Mark", "images/common/star_sign.png", engine::ArtHolder::ImageView},
    {"IconRim", "images/common/equip_frame_gold.png", engine::ArtHolder::ImageView},
    {"PieceMaskOverItsAvatar", "props/tower_mask_chip.png", engine::ArtHolder::ImageView},
    {"RedPoint", "images/common/red_point.png", engine::ArtHolder::ImageView},
};

class PlaceholderLook : public DrawTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PlaceholderLook, TheMiddleOfTheBoxShowsTheBodyTheEngineDecides) {
    const Case& c = GetParam();
    auto root = MakeRef<engine::Node>();
    engine::RefPtr<engine::Widget> w;
    if (c.holder == engine::ArtHolder::Button) {
        auto b = MakeRef<engine::Button>();
        b->LoadTextures(c.file, "", "");
        w = b;
    } else {
        auto i = MakeRef<engine::ImageView>();
        i->LoadTexture(c.file);
        w = i;
    }
    w->SetSize({120, 80});
    w->SetPosition(480, 320);  // centred there
    root->AddChild(w);
    ASSERT_TRUE(Draw(*root));

    const engine::ArtUse use = engine::ClassifyArt(c.file, c.holder);
    const Rgb middle = At(480, 320);
    if (!engine::IsSolidArt(use)) {
        // a rim or a dot leaves the rest of its box to what lies under it (here the window's black)
        if (use == engine::ArtUse::Frame) {
            EXPECT_TRUE(middle.IsBlack()) << middle;
        }
        EXPECT_FALSE(engine::BodyOfArt(c.file, use, engine::ButtonLook::Normal, {255, 255, 255}).has_value());
        return;
    }
    auto body = engine::BodyOfArt(c.file, use, engine::ButtonLook::Normal, {255, 255, 255});
    ASSERT_TRUE(body.has_value());
    ASSERT_EQ(body->alpha, 255);
    const engine::Color3 want = body->At(0.5f);
    auto near = [](int a, int b) { return std::abs(a - b) <= 10; };
    EXPECT_TRUE(near(middle.r, want.r) && near(middle.g, want.g) && near(middle.b, want.b))
        << middle << " drawn where the engine says " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

INSTANTIATE_TEST_SUITE_P(Looks, PlaceholderLook, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sdl_test

// The window draws a missing picture the way the engine's decision says (engine/placeholder_look.h),
// the decision the geometry check reads: a solid look shows its body's colour in the middle of
// its box, a see-through one shows what lies under it there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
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
    {"TileUnderAnIcon", "images/common/pub_icon_bg.png", engine::ArtHolder::ImageView},
    {"PieceMaskOverItsAvatar", "props/tower_mask_chip.png", engine::ArtHolder::ImageView},
    {"RedPoint", "images/common/red_point.png", engine::ArtHolder::ImageView},
    {"TransparentPlaceholderFile", "res/props/pub_replace1.png", engine::ArtHolder::ImageView},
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
        if (use == engine::ArtUse::Frame || use == engine::ArtUse::Nothing) {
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


// --- titles over a button drawn without its picture --------------------------------------------

constexpr engine::Color3 kLayoutTitle{67, 35, 28};  // the dark brown nearly every layout gives its titles
constexpr engine::Color3 kWhite{255, 255, 255};

const char* const kButtonFiles[] = {
    "images/common/pub_btn_yellow.png", "images/common/pub_btn_yellow_01.png", "images/common/pub_btn_white_01.png",
    "images/common/pub_btn_tab_01.png", "images/common/pub_btn_tab_02.png",    "images/common/pub_btn_blue.png",
    "images/common/pub_btn_red.png",    "images/common/btn_green_01.png",      "images/common/btn_plain.png",
};

engine::ArtShade ButtonBody(const char* file, engine::ButtonLook look) {
    auto body = engine::BodyOfArt(file, engine::ArtUse::Button, look, kWhite);
    EXPECT_TRUE(body.has_value()) << file;
    return body.value_or(engine::ArtShade{});
}

// The least contrast of a text colour over the middle band of a body, where a centred title lies.
double LeastOverTitleBand(engine::Color3 text, const engine::ArtShade& body) {
    double least = 100;
    for (float t = 0.3f; t <= 0.701f; t += 0.1f) least = std::min(least, engine::ContrastRatio(text, body.At(t)));
    return least;
}

TEST(ButtonTitleOverPlaceholder, TheLayoutsDarkTitleReadsAsItIsOnLiveAndGreyedBodies) {
    for (const char* file : kButtonFiles) {
        for (engine::ButtonLook look : {engine::ButtonLook::Normal, engine::ButtonLook::Disabled}) {
            SCOPED_TRACE(std::string(file) + (look == engine::ButtonLook::Normal ? " live" : " greyed"));
            const engine::ArtShade body = ButtonBody(file, look);
            EXPECT_GE(LeastOverTitleBand(kLayoutTitle, body), engine::kReadableContrast);
            // so the layout's own colour is the one written
            EXPECT_EQ(engine::ReadableTitleColor(kLayoutTitle, body), kLayoutTitle);
        }
    }
}

TEST(ButtonTitleOverPlaceholder, ATitleThatWouldNotReadIsWrittenInTheThemesColourThatDoes) {
    for (const char* file : kButtonFiles) {
        for (engine::ButtonLook look : {engine::ButtonLook::Normal, engine::ButtonLook::Pressed, engine::ButtonLook::Disabled}) {
            for (engine::Color3 wanted : {kLayoutTitle, kWhite, engine::Color3{90, 90, 90}}) {
                SCOPED_TRACE(std::string(file) + " look " + std::to_string(static_cast<int>(look)) + " title " +
                             std::to_string(wanted.r));
                const engine::ArtShade body = ButtonBody(file, look);
                const engine::Color3 written = engine::ReadableTitleColor(wanted, body);
                EXPECT_GE(engine::ContrastRatio(written, body.At(0.5f)), engine::kReadableContrast);
                if (LeastOverTitleBand(wanted, body) >= engine::kReadableContrast) {
                    EXPECT_EQ(written, wanted);
                }
            }
        }
    }
}

// The window writes each title in that colour: across the title, the pixel that stands out most
// from the body beside it reads against it.
class ButtonTitleDrawn : public DrawTest {};

TEST_F(ButtonTitleDrawn, ReadsAgainstThePlaceholderDrawnForItsButton) {
    struct Row {
        const char* file;
        engine::Color3 title;
        bool greyed;
    };
    const Row rows[] = {
        {"images/common/pub_btn_tab_01.png", kLayoutTitle, false},
        {"images/common/pub_btn_blue.png", kLayoutTitle, false},
        {"images/common/pub_btn_red.png", kLayoutTitle, true},
        {"images/common/pub_btn_yellow_01.png", kWhite, false},
    };
    ASSERT_TRUE(renderer_->Texts().HasFont()) << "fonts-noto-cjk is needed";
    auto root = MakeRef<engine::Node>();
    float y = 80;
    for (const Row& r : rows) {
        auto b = MakeRef<engine::Button>();
        b->LoadTextures(r.file, "", r.file);
        b->SetSize({200, 64});
        b->SetPosition(480, y);
        b->SetTitleText("好友申请");
        b->SetTitleFontSize(26);
        b->SetTitleColor(r.title);
        if (r.greyed) b->SetBright(false);
        root->AddChild(b);
        y += 120;
    }
    ASSERT_TRUE(Draw(*root));
    auto color = [](const Rgb& c) {
        return engine::Color3{static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b)};
    };
    y = 80;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const Rgb beside = At(395, y);  // inside the body, left of the title
        double best = 1;
        for (float x = 430; x <= 530; x += 1) {
            for (float dy = -6; dy <= 6; dy += 1) best = std::max(best, engine::ContrastRatio(color(At(x, y + dy)), color(beside)));
        }
        EXPECT_GE(best, engine::kReadableContrast) << "body " << beside << "; frame " << SaveFrame("button_titles");
        y += 120;
    }
}

}  // namespace
}  // namespace sdl_test

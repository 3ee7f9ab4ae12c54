// A missing picture takes the size of what it is for, and every holder holds that one size.
#include "engine/missing_picture.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/ui/image_widgets.h"
#include "engine_test_util.h"

namespace engine {
namespace {

TEST(MissingPictureSize, FollowsWhatThePictureIsFor) {
    struct Row {
        const char* name;
        Size size;
    };
    const Row rows[] = {
        {"images/common_2/red_point_notice.png", {20, 20}},
        {"res/props/10023.png", {80, 80}},
        {"res/cards_res/card_frame_golden.png", {80, 80}},
        {"res/equips_res/mid_photo/3001.png", {150, 225}},
        {"res/cards_res/large_photo/1001.png", {200, 300}},
        {"images/copy/connect_line.png", {12, 36}},
        {"images/common/word_new.png", {28, 28}},
        {"images/friend/name_plate.png", {180, 44}},
        {"images/common_2/pub_bg_darkred_01.png", {68, 22}},
        // the tile an icon is laid on, the badge beside a player's level
        {"images/common/pub_icon_bg.png", {80, 80}},
        {"images/welfare/welfare_vip.png", {80, 80}},
        // neutral: buttons, panels, bars, backgrounds, glows and anything unknown
        {"images/common/pub_btn_yellow.png", Texture::kPlaceholderSize},
        {"images/common/exp_bar.png", Texture::kPlaceholderSize},
        {"images/bg/main_bg.png", Texture::kPlaceholderSize},
        {"images/effect/star_light.png", Texture::kPlaceholderSize},
        {"res/props/item_bg.png", Texture::kPlaceholderSize},
        // the transparent placeholder's file, which stands for it where sheets are in use
        {"res/props/pub_replace1.png", Texture::kPlaceholderSize},
        {"nowhere.png", Texture::kPlaceholderSize},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MissingPictureSize(r.name), r.size);
    }
}

class MissingPictures : public test::EngineTest {};

// A sprite of the file, a sprite of the frame and an image view that was given no size all hold
// the same size: the one the window draws the placeholder at.
TEST_F(MissingPictures, EveryHolderTakesTheMissingPicturesOneSize) {
    LogCapture quiet;
    for (const char* name : {"res/props/10023.png", "images/common_2/red_point_notice.png", "nowhere.png"}) {
        SCOPED_TRACE(name);
        const Size size = MissingPictureSize(name);
        auto file = Sprite::Create(name);
        ASSERT_TRUE(file->IsPlaceholder());
        EXPECT_EQ(file->GetContentSize(), size);
        auto frame = Sprite::CreateWithSpriteFrameName(name);
        EXPECT_EQ(frame->GetContentSize(), size);
        auto view = MakeRef<ImageView>();
        view->LoadTexture(name);
        EXPECT_EQ(view->GetSize(), size);
        auto sized = MakeRef<ImageView>();
        sized->SetSize({170, 170});
        sized->LoadTexture(name);
        EXPECT_EQ(sized->GetSize(), (Size{170, 170})) << "a given size wins";
    }
}

}  // namespace
}  // namespace engine

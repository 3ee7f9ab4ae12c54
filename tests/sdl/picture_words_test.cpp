// Pictures that carry words draw them without their art, one of each kind as its screen holds
// it: a cost's or reward's currency, the random-name dice, the training's result, a claimed
// login day, the home page's side-bar handle and the training slots' signs. Beside each, a picture of the same kind whose
// name carries no words shows that the light strokes are the words.
#include <string>

#include "engine/sdl/placeholder_theme.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using engine::MakeRef;
using engine::RefPtr;

// All three channels must pass 200, which keeps coloured bodies out of the count: a yellow of 250,
// 210, 90 fails on its blue, while near-white strokes pass.
bool Light(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// The kind of node a screen shows the picture with. Make has one branch for each value, so a new
// holder needs a branch there too.
enum class Holder { Sprite, ImageView, Button, Panel };

// One picture with words and its wordless twin. The test draws both through the same holder at the
// same size, so that the file name is the only difference between them.
struct Case {
    const char* kind;
    Holder holder;
    const char* picture;  // as the screen names it
    const char* plain;    // the same kind of picture without words
    engine::Size size;    // the size the layout or code gives; 0 x 0: the picture's own
    // Compared for equality with what the theme looks up for the picture, so it must be the full
    // text. The pixel check that follows only shows that light strokes appear, not which
    // characters they form.
    const char* words;
};

// Builds the node for either picture of a case. Both go through the same branch, so a difference
// in the drawn pixels comes from the name and not from how the node was set up.
RefPtr<engine::Node> Make(Holder holder, const std::string& name, engine::Size size) {
    switch (holder) {
        // The size is not used here: a sprite keeps the size of its picture, which is why the
        // sprite cases leave theirs at {}.
        case Holder::Sprite: return engine::Sprite::Create(name);
        case Holder::ImageView: {
            auto v = MakeRef<engine::ImageView>();
            v->LoadTexture(name);
            // A zero width leaves the view at the size it took from its picture; otherwise the
            // case's size replaces it.
            if (size.width > 0) v->SetSize(size);
            return v;
        }
        case Holder::Button: {
            auto b = MakeRef<engine::Button>();
            b->LoadTextures(name, name, "");
            // Set without a check for zero, unlike the image view's, so a button case has to bring
            // a real size. A 0 x 0 button would leave no area to count pixels in. The same holds
            // for the panel below.
            b->SetSize(size);
            return b;
        }
        case Holder::Panel: {
            auto p = MakeRef<engine::Panel>();
            p->SetBackGroundImage(name);
            p->SetSize(size);
            // The test counts pixels in a box centred on the node's position, so the panel has to
            // be anchored at its middle for that box to cover it.
            p->SetAnchorPoint({0.5f, 0.5f});
            return p;
        }
    }
    // Each Holder value returns from the switch. This line only gives the function a result for a
    // value outside the enum.
    return nullptr;
}

class PictureWords : public DrawTest, public ::testing::WithParamInterface<Case> {};

// Checks the words twice: first the lookup by name, then the drawn pixels. The second step
// compares light pixels with those of the plain twin instead of with zero, because a placeholder
// may have light parts of its own, such as a rim or a bevel.
TEST_P(PictureWords, AreDrawnOnThePictureThatCarriesThem) {
    const Case& c = GetParam();
    // The namespace is needed in full, since the fixture in this file is also called PictureWords
    // and the bare name would mean the class.
    EXPECT_EQ(engine::sdl::PictureWords(c.picture), c.words);
    // The twin has to be wordless, or its own strokes would raise the count that the worded
    // picture is measured against.
    EXPECT_EQ(engine::sdl::PictureWords(c.plain), "");
    auto root = MakeRef<engine::Node>();
    auto worded = Make(c.holder, c.picture, c.size);
    auto plain = Make(c.holder, c.plain, c.size);
    // The two centres lie 450 points apart, enough for the widest case: at 360 wide, the worded
    // picture spans 70 to 430 and the plain one 520 to 880, so neither count takes in pixels of
    // the other.
    worded->SetPosition(250, 320);
    plain->SetPosition(700, 320);
    root->AddChild(worded);
    root->AddChild(plain);
    ASSERT_TRUE(Draw(*root, true));
    // Read from the node and not from the case, because a sprite's case holds 0 x 0 and the real
    // size is known only to the node.
    const engine::Size s = worded->GetContentSize();
    // Light pixels are compared as plain counts, not as shares of the area, so both boxes must be
    // equally large.
    ASSERT_EQ(s, plain->GetContentSize());
    // The area is given by its lower-left corner and its size. A 40 x 40 picture centred on 250,
    // 320 is counted from 230, 300 up to 270, 340.
    const int words = Count({{250 - s.width / 2, 320 - s.height / 2}, s}, Light);
    const int none = Count({{700 - s.width / 2, 320 - s.height / 2}, s}, Light);
    // The margin keeps a few stray light pixels from passing as words: with 5 on the plain
    // picture, the worded one needs at least 21.
    EXPECT_GT(words, none + 15) << c.kind << ": " << words << " light pixels against " << none;
}

// Many plain names differ from their worded ones by very little, such as mail_news against
// mail_new, so a lookup that matched only the start of a name would give the plain picture words
// and fail. The last argument names each test after its kind, which must therefore be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureWords,
    ::testing::Values(
        Case{"RewardGold", Holder::Sprite, "res/props/gold.png", "res/props/10023.png", {}, "金币"},
        // a ranking's first places, a mail's marks, the last server's mark, a task category, a
        // recharge product, a summon's cost, a VIP badge, a guild sign-in day's chest
        Case{"RankMedal", Holder::ImageView, "res/images/common/pub_order_1.png", "res/images/common/pub_order_9.png", {40, 40}, "1"},
        Case{"MailNew", Holder::ImageView, "res/images/activity/mail_new.png", "res/images/activity/mail_news.png", {44, 26}, "新"},
        Case{"MailAttachment", Holder::ImageView, "res/images/activity/mail_fujian.png", "res/images/activity/mail_fujian_2.png",
             {44, 44}, "附件"},
        Case{"LastServerMark", Holder::ImageView, "res/images/login/enter_sign_select.png", "res/images/login/enter_sign_other.png",
             {36, 36}, "√"},
        Case{"TaskCategory", Holder::ImageView, "res/images/task/task_pic_mainline.png", "res/images/task/task_pic_other.png", {60, 60}, "主线"},
        Case{"RechargeProduct", Holder::ImageView, "res/images/recharge/xingzuan1.png", "res/images/recharge/xingzuan2.png", {80, 80}, "星钻"},
        Case{"SummonCost", Holder::ImageView, "res/images/common/pub_stone_red.png", "res/images/common/pub_stone_grey.png", {40, 40}, "降魔"},
        Case{"VipBadge", Holder::ImageView, "res/images/VIP/vip_gold.png", "res/images/VIP/vip_bronze.png", {120, 50}, "VIP"},
        Case{"GuildSignChest", Holder::ImageView, "res/images/welfare/guild_unfinish.png", "res/props/10023.png", {80, 80}, "宝箱"},
        Case{"MoneyBarDiamond", Holder::ImageView, "res/images/common/icon_diamond.png", "res/images/common/icon_other.png", {28, 28}, "星钻"},
        Case{"PriceDiamond", Holder::ImageView, "res/images/common/pub_diamond.png", "res/images/common/pub_box.png", {40, 40}, "星钻"},
        Case{"Dice", Holder::Button, "res/images/login/random_name_dice.png", "res/images/login/random_name_box.png", {64, 64}, "随机"},
        Case{"TrainingSuccess", Holder::ImageView, "res/images/train_common/breed_word_intensify_success.png",
             "res/images/train_common/breed_word_intensify_other.png", {360, 90}, "强化成功"},
        Case{"ClaimedDay", Holder::Sprite, "res/images/library/library_word_award.png", "res/images/library/library_word_awards.png", {}, "已领取"},
        Case{"SideBarHandle", Holder::Panel, "res/images/mainpage/mainpage_expand_yellow.png", "res/images/mainpage/mainpage_expand_blue.png",
             {40, 60}, "▶"},
        Case{"ChapterPageBack", Holder::Button, "res/layout/images/copy/copy_page_backward.png", "res/layout/images/copy/copy_page_back.png",
             {40, 80}, "◀"},
        Case{"ChapterPageOn", Holder::Button, "res/layout/images/copy/copy_page_forward.png", "res/layout/images/copy/copy_page_fore.png",
             {40, 80}, "▶"},
        Case{"AchievementClaim", Holder::ImageView, "res/layout/images/library/library_can_get.png",
             "res/layout/images/library/library_can_see.png", {90, 40}, "领取"},
        Case{"AchievementDone", Holder::ImageView, "res/layout/images/library/library_completed.png",
             "res/layout/images/library/library_complete.png", {90, 40}, "已完成"},
        Case{"GrowthPlanNotJoined", Holder::ImageView, "res/layout/images/welfare/not_participate.png",
             "res/layout/images/welfare/participate.png", {110, 40}, "未参加"},
        Case{"GrowthPlanReceived", Holder::ImageView, "res/layout/images/library/library_word_award.png",
             "res/layout/images/library/library_word_awards.png", {110, 40}, "已领取"},
        Case{"RecordWon", Holder::ImageView, "res/layout/images/arena/competitive_word_win.png",
             "res/layout/images/arena/competitive_word_draw.png", {70, 40}, "胜"},
        Case{"RecordLost", Holder::ImageView, "res/layout/images/arena/competitive_word_fail.png",
             "res/layout/images/arena/competitive_word_draw.png", {70, 40}, "负"},
        Case{"ConditionPosition", Holder::Sprite, "res/layout/images/fight/war_position_03.png",
             "res/layout/images/fight/war_position_06.png", {}, "中坚"},
        Case{"PositionWon", Holder::ImageView, "res/layout/images/arena/icon_o.png", "res/layout/images/arena/icon_p.png", {40, 40}, "○"},
        Case{"PositionLost", Holder::ImageView, "res/layout/images/arena/icon_x.png", "res/layout/images/arena/icon_p.png", {40, 40}, "×"},
        Case{"OfferingRemoval", Holder::ImageView, "res/layout/images/train_common/breed_remove.png",
             "res/layout/images/train_common/breed_remove_old.png", {28, 28}, "×"},
        Case{"SkillSlotChoosable", Holder::ImageView, "res/layout/images/train_common/breed_skill_can_select.png",
             "res/layout/images/train_common/breed_skill_can_select_old.png", {30, 30}, "○"},
        Case{"SkillSlotChosen", Holder::ImageView, "res/layout/images/train_common/breed_skill_selected.png",
             "res/layout/images/train_common/breed_skill_selected_old.png", {30, 30}, "√"},
        Case{"SkillNotHandedOn", Holder::ImageView, "res/layout/images/train_common/breed_no_inherit.png",
             "res/layout/images/train_common/breed_no_inherit_old.png", {40, 30}, "禁"},
        // the VIP badge beside a player's level, a card's team signs, a card column's details
        // button, the battle statistics' headings
        Case{"PlayersVipBadge", Holder::ImageView, "res/layout/images/welfare/welfare_vip.png",
             "res/layout/images/welfare/welfare_vips.png", {64, 36}, "VIP"},
        Case{"PlayersGreyVipBadge", Holder::ImageView, "res/layout/images/welfare/welfare_vip_grey.png",
             "res/layout/images/welfare/welfare_vips_grey.png", {64, 36}, "VIP"},
        Case{"ExploringTeamSign", Holder::Sprite, "res/layout/images/cardlist/card_sign_explore.png",
             "res/layout/images/cardlist/card_sign_other.png", {}, "探"},
        Case{"AttackingTeamSign", Holder::Sprite, "res/layout/images/cardlist/card_sign_atk.png",
             "res/layout/images/cardlist/card_sign_other.png", {}, "攻"},
        Case{"DefendingTeamSign", Holder::Sprite, "res/layout/images/cardlist/card_sign_def.png",
             "res/layout/images/cardlist/card_sign_other.png", {}, "防"},
        Case{"CardDetailsButton", Holder::Button, "res/layout/images/cardlist/card_btn_info.png",
             "res/layout/images/cardlist/card_btn_other.png", {36, 36}, "详情"},
        Case{"AttackHeading", Holder::ImageView, "res/layout/images/fight/pub_font_gong.png",
             "res/layout/images/fight/pub_font_other.png", {60, 30}, "攻"},
        Case{"RewardChest", Holder::ImageView, "res/layout/images/common/icon_box.png", "res/layout/images/common/icon_other.png",
             {52, 52}, "宝箱"},
        Case{"DefenceHeading", Holder::ImageView, "res/layout/images/fight/pub_font_fang.png",
             "res/layout/images/fight/pub_font_other.png", {60, 30}, "防"}),
    [](const ::testing::TestParamInfo<Case>& i) { return i.param.kind; });

// A picture's words set on its node (a battle's portrait of one card) are drawn on that node
// only: another node showing the same file (a card cell's picture, under a name label of its own)
// draws none.
TEST_F(DrawTest, WordsSetOnANodeAreDrawnOnThatNodeOnly) {
    const std::string file = "res/cards_res/large_photo/arthur_1_l.png";
    // The file name itself must bring no words. Otherwise both sprites would show them, and the
    // test could not tell words set on a node from words found by name.
    ASSERT_EQ(engine::sdl::PictureWords(file), "");
    auto root = MakeRef<engine::Node>();
    auto portrait = engine::Sprite::Create(file);
    // Set before the second sprite is made from the same file. If the words were kept by file
    // instead of by node, the cell would draw them as well, the two counts would come out close
    // together and the last check would fail.
    portrait->SetArtWords("亚瑟");
    auto cell = engine::Sprite::Create(file);
    portrait->SetPosition(250, 320);
    cell->SetPosition(700, 320);
    root->AddChild(portrait);
    root->AddChild(cell);
    ASSERT_TRUE(Draw(*root, true));
    // Both sprites show the same file, so the portrait's size serves for the two counting boxes.
    const engine::Size s = portrait->GetContentSize();
    const int words = Count({{250 - s.width / 2, 320 - s.height / 2}, s}, Light);
    const int none = Count({{700 - s.width / 2, 320 - s.height / 2}, s}, Light);
    // The same margin of 15 as for the pictures that get their words by name, measured here
    // against the cell's light pixels.
    EXPECT_GT(words, none + 15) << words << " light pixels against " << none;
}

}  // namespace
}  // namespace sdl_test

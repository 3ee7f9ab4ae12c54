// Where the placeholder theme writes the words of missing art: one decision that the window
// draws by and the geometry check reads.
#include <gtest/gtest.h>

#include <string>

#include "engine/missing_picture.h"
#include "engine/placeholder_look.h"
#include "engine/placeholder_words.h"
#include "engine/text_metrics.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"

namespace {

using engine::ArtUse;
using engine::FitWords;
using engine::Rect;

struct FitCase {
    const char* name;
    const char* words;
    float bandWidth, fontSize;
    const char* written;
    bool whole;
};

class FittedWords : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedWords, FitTheirBandWholeOrSayTheyAreCut) {
    const FitCase& c = GetParam();
    const Rect band{{10, 20}, {c.bandWidth, 18}};
    const engine::PlacedWords w = FitWords(c.words, band, c.fontSize, 1);
    EXPECT_EQ(w.text, c.written);
    EXPECT_EQ(w.whole, c.whole);
    if (w.text.empty()) return;
    // the line lies inside the band, at a size that reads
    EXPECT_GE(w.fontSize, engine::kLeastWordsSize);
    EXPECT_LE(w.fontSize, c.fontSize);
    EXPECT_FLOAT_EQ(w.rect.size.width, engine::TextWidth(w.text, w.fontSize));
    EXPECT_GE(w.rect.origin.x, band.origin.x);
    EXPECT_LE(w.rect.origin.x + w.rect.size.width, band.origin.x + band.size.width);
    EXPECT_GE(w.rect.origin.y, band.origin.y);
    EXPECT_LE(w.rect.origin.y + w.rect.size.height, band.origin.y + band.size.height);
}

const FitCase kFits[] = {
    {"ShortIdAtItsSize", "1001", 70, 14, "1001", true},
    // half-width characters round up: the size steps down until the line is inside
    {"NameShrunkToFit", "qinshihuang", 70, 14, "qinshihuang", true},
    {"IdTooLongKeepsItsNumber", "special_40017", 50, 13, "40017", true},
    {"NameTooLongIsCutShort", "qinshihuang", 36, 10, "qinshi…", false},
    {"CardVariantIsNoId", "lancelot_1", 30, 10, "lance…", false},
    {"WideWordsShrink", "降魔碎片", 60, 24, "降魔碎片", true},
    {"NothingFits", "降魔碎片", 12, 24, "", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FittedWords, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

TEST(ArtWords, AnIconTileWritesItsIdAlongItsTopAndOtherPicturesTheirWordsInTheMiddle) {
    const Rect tile{{0, 0}, {80, 80}};
    auto id = engine::WordsOfArt("props/1001.png", ArtUse::Icon, tile, false, 1);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->text, "1001");
    EXPECT_GT(id->rect.origin.y, 55);  // the top (y runs up)
    auto card = engine::WordsOfArt("cards_res/small_photo/lancelot_1_s.png", ArtUse::Icon, tile, false, 1);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text, "lancelot_1");
    // a currency's words sit in the middle, clear of the tile's rim
    auto gold = engine::WordsOfArt("props/xiangmosuipian.png", ArtUse::Icon, tile, false, 1);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->text, "降魔碎片");
    EXPECT_GE(gold->rect.origin.x, 8);
    EXPECT_LE(gold->rect.origin.x + gold->rect.size.width, 72);
    // a label on it says them instead; a picture without words writes none
    EXPECT_FALSE(engine::WordsOfArt("props/xiangmosuipian.png", ArtUse::Icon, tile, true, 1));
    EXPECT_FALSE(engine::WordsOfArt("images/common/pub_bg.png", ArtUse::Surface, tile, false, 1));
    // a tile too small for a readable id writes none
    EXPECT_FALSE(engine::WordsOfArt("props/1001.png", ArtUse::Icon, {{0, 0}, {30, 30}}, false, 1));
    // seen smaller, the words are fitted in design points: the name no longer fits whole
    auto small = engine::WordsOfArt("cards_res/small_photo/qinshihuang_s.png", ArtUse::Icon, tile, false, 0.7f);
    ASSERT_TRUE(small);
    EXPECT_FALSE(small->whole);
}

// Words a node carries stand in for its file's, and name a picture whose file says nothing.
TEST(ArtWords, ANodesOwnWordsStandInForTheFiles) {
    const Rect box{{0, 0}, {200, 300}};
    const char* portrait = "cards_res/large_photo/arthur_1_l.png";
    const ArtUse use = engine::ClassifyArt(portrait, engine::ArtHolder::Sprite, box.size);
    EXPECT_FALSE(engine::WordsOfArt(portrait, use, box, false, 1));
    auto named = engine::WordsOfArt(portrait, use, box, false, 1, "亚瑟");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->text, "亚瑟");
    auto gold = engine::WordsOfArt("props/xiangmosuipian.png", ArtUse::Icon, {{0, 0}, {80, 80}}, false, 1, "金币");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->text, "金币");
    // a label on it still says them instead
    EXPECT_FALSE(engine::WordsOfArt(portrait, use, box, true, 1, "亚瑟"));
}

TEST(ArtWords, ALabelOverAPicturesMiddleSaysItsWords) {
    auto holder = engine::MakeRef<engine::Widget>();
    auto icon = engine::MakeRef<engine::ImageView>();
    icon->SetAnchorPoint({0, 0});
    icon->SetSize({80, 80});
    holder->AddChild(icon);
    auto count = engine::MakeRef<engine::Label>();
    count->SetAnchorPoint({0, 0});
    count->SetPosition({0, 0});
    count->SetSize({80, 20});
    count->SetTextDirect("X5");
    holder->AddChild(count);
    const Rect box{{0, 0}, {80, 80}};
    // a count strip at the foot leaves the middle free
    EXPECT_FALSE(engine::LabelStandsOn(*icon, box));
    count->SetPosition({30, 30});
    EXPECT_TRUE(engine::LabelStandsOn(*icon, box));
    count->SetTextDirect(" ");
    EXPECT_FALSE(engine::LabelStandsOn(*icon, box));
}

TEST(ArtWords, AFightersNameFitsItsPlate) {
    const Rect plate{{-32, 196}, {64, 34}};
    const engine::PlacedWords name = engine::FigureNameWords("张飞", plate, 0.6f);
    EXPECT_EQ(name.text, "张飞");
    EXPECT_TRUE(name.whole);
    EXPECT_GE(name.rect.origin.x, plate.origin.x);
    EXPECT_LE(name.rect.origin.x + name.rect.size.width, plate.origin.x + plate.size.width);
    // a long name on the widest plate is shrunk, then cut short
    EXPECT_FALSE(engine::FigureNameWords("试炼大将试炼大将试炼大将试炼", {{-52, 196}, {104, 34}}, 0.6f).whole);
}

}  // namespace

namespace {

TEST(ArtUses, APathLineIsAStripTheScreenLaysWhateverElseItsNameHolds) {
    using engine::ArtHolder;
    // the chapter map's path between two stages, at its own size or stretched; a cell's separator
    EXPECT_EQ(engine::ClassifyArt("images/copy/connect_line.png", ArtHolder::ImageView), ArtUse::Line);
    EXPECT_EQ(engine::ClassifyArt("images/copy/connect_line.png", ArtHolder::ImageView, {12, 36}), ArtUse::Line);
    EXPECT_EQ(engine::ClassifyArt("images/store/store_line.png", ArtHolder::ImageView, {70, 4}), ArtUse::Line);
    EXPECT_EQ(engine::ClassifyArt("images/common/pub_line.png", ArtHolder::ImageView, {8, 30}), ArtUse::Line);
    // the task list's first category: a square picture on its tab, its words on it
    const char* mainline = "images/task/task_pic_mainline.png";
    EXPECT_EQ(engine::ClassifyArt(mainline, ArtHolder::ImageView, {60, 60}), ArtUse::Icon);
    auto words = engine::WordsOfArt(mainline, ArtUse::Icon, {{0, 0}, {60, 60}}, false, 1);
    ASSERT_TRUE(words);
    EXPECT_EQ(words->text, "主线");
    EXPECT_TRUE(words->whole);
}

TEST(ArtWords, ADuelsMarksOnTheAvatarsSayWhoWonInWordAndColour) {
    using engine::ArtHolder;
    const char* win = "images/fight/fight_mark_win.png";
    const char* fail = "images/fight/fight_mark_fail.png";
    for (const char* mark : {win, fail}) EXPECT_EQ(engine::ClassifyArt(mark, ArtHolder::Sprite), ArtUse::Mark) << mark;
    const Rect box{{0, 0}, engine::MissingPictureSize(win)};
    const auto won = engine::WordsOfArt(win, ArtUse::Mark, box, false, 1);
    const auto lost = engine::WordsOfArt(fail, ArtUse::Mark, box, false, 1);
    ASSERT_TRUE(won && lost);
    EXPECT_EQ(won->text, "胜");
    EXPECT_EQ(lost->text, "负");
    EXPECT_TRUE(won->whole && lost->whole);
    const auto wonBody = engine::BodyOfArt(win, ArtUse::Mark, engine::ButtonLook::Normal, {255, 255, 255});
    const auto lostBody = engine::BodyOfArt(fail, ArtUse::Mark, engine::ButtonLook::Normal, {255, 255, 255});
    ASSERT_TRUE(wonBody && lostBody);
    EXPECT_GE(engine::ContrastRatio(wonBody->bottom, lostBody->bottom), 1.5) << "the two marks read apart at a glance";
}

}  // namespace

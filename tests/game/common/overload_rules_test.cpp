/*
 * Pins down the text and path rules of the overloads: short font names, the frame name taken from
 * an image path, the non-ASCII check and the translation done for setters. The rules are called as
 * plain functions, mostly over tables of named cases. Only the translation tests need a language
 * table, made before the first lookup.
 */
#include "game/common/overload_rules.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "game/localizable/language_table.h"

namespace {

using namespace global_overload;

TEST(OverloadRules, FontShortNameAndIosMap) {
    EXPECT_EQ(FontShortName("res/ui/fonts/fzctjs.ttf"), "fzctjs");
    EXPECT_EQ(FontShortName("fzctjs"), "fzctjs");
    // The dot in the folder b.c is passed over; the file name font.x.ttf is then cut at its first
    // dot, which leaves font.
    EXPECT_EQ(FontShortName("a/b.c/font.x.ttf"), "font");
    EXPECT_EQ(IosFontName("res/ui/fonts/fzctjs.ttf"), std::optional<std::string>("FZCSJW--GB1-0"));
    EXPECT_FALSE(IosFontName("Arial.ttf"));
}

struct PathCase {
    const char* name;
    const char* path;
    // Empty means that the path does not fit the rule, so there is no frame name to look for.
    std::optional<std::string> frame;
};

const PathCase kPathCases[] = {
    {"CommonFolder", "res/ui/images/common/pub_bg_window_inside.png", "pub_bg_window_inside.png"},
    {"NestedFolders", "res/ui/images/a/b/icon_01.png", "icon_01.png"},
    {"BlankInName", "res/ui/images/common/my icon.png", "my icon.png"},
    {"TrailingPartIgnored", "res/ui/images/common/x.png.bak", "x.png"},
    {"HyphenInName", "res/ui/images/common/pub-bg.png", std::nullopt},
    {"SecondDotInName", "res/ui/images/common/pub.bg.png", std::nullopt},
    {"NoFolderAfterImages", "res/ui/images/pub_bg.png", std::nullopt},
    {"NoImagesFolder", "res/props/pub_bg.png", std::nullopt},
    {"NotPng", "res/ui/images/common/pub_bg.jpg", std::nullopt},
};

TEST(OverloadRules, SpriteFramePathRule) {
    for (const auto& c : kPathCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpriteFrameNameOfPath(c.path), c.frame);
    }
}

TEST(OverloadRules, NonAsciiTest) {
    EXPECT_TRUE(IsHavenChinese(std::string_view("a确定")));
    EXPECT_FALSE(IsHavenChinese(std::string_view("LV 12")));
    EXPECT_FALSE(IsHavenChinese(std::string_view("\x80")));  // 128 is not above 128
    EXPECT_TRUE(IsHavenChinese(std::string_view("\x81")));
    // A null or a number is not text and gives false.
    EXPECT_FALSE(IsHavenChinese(engine::Value()));
    EXPECT_FALSE(IsHavenChinese(engine::Value(12)));
}

using localizable::testing::LanguageTable;

TEST(SetterTranslation, MixArgumentDecidesTheRule) {
    LanguageTable table(engine::Language::Korean);
    // A null mix asks for the whole text to be looked up if it is non-ASCII. The number 1
    // translates run by run, so 第3天 becomes 제3일 with the 3 kept. The boolean true does not count
    // as 1.
    struct Row { const char* name; const char* text; engine::Value mix; const char* shown; };
    const Row rows[] = {
        {"NonAsciiLookedUp", "确定", engine::Value(), "확인"},
        {"AsciiNotLookedUp", "LV", engine::Value(), "LV"},
        {"NoRowUnchanged", "无此行", engine::Value(), "无此行"},
        {"MixOneRunByRun", "第3天", engine::Value(1), "제3일"},
        {"MixTrueUnchanged", "确定", engine::Value(true), "确定"},
        {"MixTwoUnchanged", "确定", engine::Value(2), "确定"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TranslateSetterText(r.text, r.mix), r.shown);
    }
}

TEST(SetterTranslation, ChineseDeviceShowsUnchanged) {
    // The same text that becomes 확인 under Korean stays as it is here.
    LanguageTable table(engine::Language::Chinese);
    EXPECT_EQ(TranslateSetterText("确定", engine::Value()), "确定");
}

}  // namespace

/*
 * Feeds pieces of text to a ColorLabel and reads back what its render target recorded, one visit
 * per drawn character with text, position and colour. Pieces added in turn share one pen, so a
 * test can follow it across pieces and over a line wrap. A LanguageTable is set up before the
 * label, because the device language decides whether a piece is translated before it is drawn.
 */
#include "game/common/color_label.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "game/localizable/language_table.h"

namespace {

std::vector<std::string> Placed(const ColorLabel& label) {
    std::vector<std::string> out;
    for (const auto& v : label.rt->GetVisits()) out.push_back(fmt::format("{}@{:g},{:g}", v.text, v.position.x, v.position.y));
    return out;
}

using localizable::testing::LanguageTable;

TEST(ColorLabel, PiecesContinueOnOneLineAndWrapOneFontSizeLower) {
    LanguageTable table(engine::Language::Chinese);
    // font size 20: ASCII 10 wide, Chinese 20 wide; box 60 wide
    auto label = ColorLabel::create(60, 100, 20);
    // The pen starts at 0,100 and moves 10, 10, 20, 10 and 10 to reach 60 after "d"; "e" is then
    // drawn at 0,80 and leaves it at 10,80.
    label->AddString(engine::Value("ab"));
    label->AddString(engine::Value("红c"), "Arial", {255, 0, 0});
    label->AddString(engine::Value("de"));
    // after "d" the pen (60) passes 60 - 10: "e" starts the next line one font size lower
    EXPECT_EQ(Placed(*label), (std::vector<std::string>{"a@0,100", "b@10,100", "红@20,100", "c@40,100",
                                                        "d@50,100", "e@0,80"}));
    EXPECT_EQ(label->rt->GetVisits()[2].color, (engine::Color3{255, 0, 0}));
    EXPECT_EQ(label->rt->GetVisits()[0].color, (engine::Color3{255, 255, 255}));
    EXPECT_EQ(label->mPoint, (engine::Vec2{10, 80}));
}

TEST(ColorLabel, EmptyPieceDrawsNothingAndFourByteCharactersStayWhole) {
    LanguageTable table(engine::Language::Chinese);
    auto label = ColorLabel::create(200, 50, 20);
    label->AddString(engine::Value(""));
    EXPECT_TRUE(label->rt->GetVisits().empty());
    EXPECT_EQ(label->mPoint, (engine::Vec2{0, 50}));
    // These four bytes are one UTF-8 character, so with "x" there are two visits, not five.
    label->AddString(engine::Value("\xF0\x9F\x98\x80x"));
    ASSERT_EQ(label->rt->GetVisits().size(), 2u);
    EXPECT_EQ(label->rt->GetVisits()[0].text, "\xF0\x9F\x98\x80");
    // A number is drawn digit by digit, which adds two visits.
    label->AddString(engine::Value(12));
    EXPECT_EQ(label->rt->GetVisits().size(), 4u);
}

TEST(ColorLabel, WholePieceIsTranslatedOnAKoreanDevice) {
    LanguageTable table(engine::Language::Korean);
    auto label = ColorLabel::create(400, 50, 20);
    label->AddString(engine::Value("确定"));
    // Lookup takes the whole piece, so this one stays Chinese although it begins with a text that
    // has a translation.
    label->AddString(engine::Value("确定吗"));
    std::string drawn;
    for (const auto& v : label->rt->GetVisits()) drawn += v.text;
    EXPECT_EQ(drawn, "확인确定吗");
    EXPECT_EQ(label->GetLayer()->GetContentSize(), (engine::Size{400, 50}));
    EXPECT_EQ(label->rt->GetFormat(), engine::PixelFormat::RGBA5551);
}

}  // namespace

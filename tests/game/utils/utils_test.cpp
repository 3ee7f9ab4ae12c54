/*
 * Checks the text helpers of Utils and its Init. The length and cut tests walk tables of byte
 * strings in which the first byte of a character decides its size, and the countdown test walks a
 * table of seconds. The translation tests set up a LanguageTable for one device language before
 * they call. The Init test changes a flag that outlives the Utils object, so it puts the old value
 * back.
 */
#include "game/utils/utils.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "engine/device.h"
#include "game/localizable/language_table.h"

namespace {

struct LengthCase {
    const char* name;
    std::string text;
    int length;
};

// Literals such as "\x80" "a" are split because a and b are hex digits and would be drawn into the
// escape. By this rule 0xF8 leads five bytes, so the row with "z" counts 2, while 0xFE and 0xFF
// count one each.
const LengthCase kLengthCases[] = {
    {"Empty", "", 0},
    {"ThreeChineseTwoDigits", "第一天12", 5},
    {"FourByteEmojiIsOne", "a\xF0\x9F\x98\x80" "b", 3},
    {"E0LeadIsThreeBytes", "\xE0\xA4\x85", 1},
    {"LoneContinuationByteIsOne", "\x80" "a", 2},
    {"TruncatedCharacterCountsOnce", "a\xE4\xB8", 2},
    {"FiveByteLeadForm", "\xF8\x80\x80\x80\x80" "z", 2},
    {"FeIsOneByte", "\xFE\xFF", 2},
};

TEST(UtilsText, GetUTF8StringLengthByFirstByteRule) {
    for (const auto& c : kLengthCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::GetUTF8StringLength(c.text), c.length);
    }
}

TEST(UtilsText, GetUTF8StringLengthOfNumberAndMissingText) {
    EXPECT_EQ(Utils::GetUTF8StringLength(engine::Value(12345)), 5);
    // A number is measured by its text: 2.5 becomes "2.5", three characters.
    EXPECT_EQ(Utils::GetUTF8StringLength(engine::Value(2.5)), 3);
    try {
        Utils::GetUTF8StringLength(engine::Value());
        FAIL() << "a missing text must raise";
    } catch (const engine::ScriptError& e) {
        EXPECT_STREQ(e.what(), "Utils:GetUTF8StringLength param is nil");
    }
}

struct CutCase {
    const char* name;
    std::string text;
    // Counted in characters from 1: first 2 with count 2 takes "一天" out of "第一天12". A count of -1
    // runs to the end.
    int first;
    int count;
    std::string expected;
};

const CutCase kCutCases[] = {
    {"EmptyText", "", 1, -1, ""},
    {"SecondAndThird", "第一天12", 2, 2, "一天"},
    {"ToTheEnd", "第一天12", 3, -1, "天12"},
    {"CountZero", "abc", 1, 0, ""},
    {"FirstBeyondEnd", "abc", 5, -1, ""},
    {"EmojiNeverSplit", "\xF0\x9F\x98\x80xy", 1, 1, "\xF0\x9F\x98\x80"},
    {"TruncatedTailCopiedAsFarAsItGoes", "a\xE4\xB8", 2, 1, "\xE4\xB8"},
    {"GuildNoticeStyleCut", "一二三四五", 1, 4, "一二三四"},
};

TEST(UtilsText, SubUTF8StringCutsWholeCharacters) {
    for (const auto& c : kCutCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::SubUTF8String(c.text, c.first, c.count), c.expected);
    }
}

TEST(UtilsText, CountdownTable) {
    struct Row { double s; const char* text; };
    // 3661 is 3600 + 60 + 1, hence 01:01:01. Fractions are dropped, hours may grow to three
    // digits, and a negative time shows as zero.
    const Row rows[] = {{0, "00:00:00"},       {59.9, "00:00:59"}, {3599, "00:59:59"},
                        {3600, "01:00:00"},    {3661, "01:01:01"}, {360000, "100:00:00"},
                        {-5, "00:00:00"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.s);
        EXPECT_EQ(Utils::util_CoolingTime_To_String(r.s), r.text);
    }
}

using localizable::testing::LanguageTable;

TEST(MixedTranslation, ChineseDeviceKeepsEverything) {
    LanguageTable table(engine::Language::Chinese);
    EXPECT_EQ(Utils::changeToOtherLanguage(std::string_view("第3天")), "第3天");
}

TEST(MixedTranslation, KoreanDeviceTranslatesEachRunAndKeepsAscii) {
    LanguageTable table(engine::Language::Korean);
    // The digits split the text into the runs "第" and "天", which are looked up separately.
    EXPECT_EQ(Utils::changeToOtherLanguage(std::string_view("第12天")), "제12일");
    EXPECT_EQ(Utils::changeToOtherLanguage(std::string_view("LV 5")), "LV 5");
    // a run is looked up whole: "第天" has no row even though both halves do
    EXPECT_EQ(Utils::changeToOtherLanguage(std::string_view("第天")), "第天");
    EXPECT_EQ(Utils::changeToOtherLanguage(std::string_view("")), "");
    EXPECT_EQ(Utils::changeToOtherLanguage(engine::Value(42)), "42");
    // 0xF8 is a single byte to this rule, so it breaks the run
    EXPECT_EQ(Utils::changeToOtherLanguage(std::string_view("第\xF8天")), "제\xF8일");
}

TEST(UtilsInit, ReleaseBuildSilencesConsolePrinting) {
    bool was = engine::IsConsoleSilenced();
    Utils utils;
    utils.Init(false);
    // Init(false) must leave the flag as it was found, not clear it.
    EXPECT_EQ(engine::IsConsoleSilenced(), was);
    utils.Init(true);
    EXPECT_TRUE(engine::IsConsoleSilenced());
    engine::SetConsoleSilenced(was);
}

}  // namespace

/*
 * Pins how the readers in user_forms turn short configuration strings into numbers and pieces, and
 * what they return when the text is empty or only partly readable. The readers share no state, so
 * each test stands alone. Comma groups, bar lists and slash lists each treat bad input
 * differently.
 */
#include <gtest/gtest.h>

#include "game/data/value_forms.h"

namespace {

using namespace user_forms;
using Ints = std::vector<std::int64_t>;

TEST(ValueForms, FirstGroupReadsTheFirstMatchingRun) {
    struct Case { const char* name; const char* text; int count; std::optional<Ints> want; };
    // Matching need not start at the first character: "x1,2;3,4" skips the x and stops after 1,2.
    // In "9 4,5" the 9 is followed by a space, not a comma, so the run starts at 4. Too few
    // numbers gives nullopt, not a shorter list.
    const Case cases[] = {
        {"pair", "35,30", 2, Ints{35, 30}},
        {"triple", "500,2,1000", 3, Ints{500, 2, 1000}},
        {"first of several", "x1,2;3,4", 2, Ints{1, 2}},
        {"too few numbers", "7", 2, std::nullopt},
        {"skips a lone number before", "9 4,5", 2, Ints{4, 5}},
        {"empty", "", 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstGroup(c.text, c.count), c.want);
    }
}

TEST(ValueForms, EntriesReadEveryBarTerminatedGroup) {
    // The last group has no closing bar and must still be read, so this text gives two entries.
    auto e = Entries("5,9|2,3", 2);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0][0], 5);
    EXPECT_EQ(e[0][1], 9);
    EXPECT_EQ(e[1][0], 2);
    EXPECT_EQ(e[1][1], 3);

    auto rarity = Entries("2,10,-1,12|3,4,5,6", 4, true);
    ASSERT_EQ(rarity.size(), 2u);
    EXPECT_EQ(rarity[0][2], -1);
    EXPECT_EQ(rarity[1][1], 4);

    // Without the signed third number the negative entry does not match at its start.
    EXPECT_EQ(Entries("2,10,-1,12", 4, false).size(), 0u);
    EXPECT_TRUE(Entries("", 3).empty());
}

TEST(ValueForms, SignedThirdNumberTakesItsWholePunctuationRun) {
    // The entry still counts when its punctuation does not make a number: the other numbers stand.
    struct Case { const char* text; Number current; Number third; std::size_t entries; };
    const Case cases[] = {
        {"2,10,-1,12|3,4,5,6", 10, -1, 2},
        {"2,10,+7,12", 10, 7, 1},
        {"2,10,--1,12|3,4,5,6", 10, std::nullopt, 2},
        {"2,10,#1,12", 10, std::nullopt, 1},
        {"2,10,8,12", 10, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto e = Entries(c.text, 4, true);
        // Asserted, not expected, because the lines below index e[0].
        ASSERT_EQ(e.size(), c.entries);
        EXPECT_EQ(e[0][0], 2);
        EXPECT_EQ(e[0][1], c.current);
        EXPECT_EQ(e[0][2], c.third);
    }
}

TEST(ValueForms, BarListKeepsPositionsOfUnreadableNumbers) {
    // "--3" is no number but still fills index 1, so -2 stays at index 2.
    auto list = BarList("1|--3|-2|4");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], std::nullopt);
    EXPECT_EQ(list[2], -2);
    EXPECT_EQ(list[3], 4);
}

TEST(ValueForms, SlashListReadsOnlyDigitsDirectlyBeforeASlash) {
    EXPECT_EQ(SlashList("1/300/1/0/2"), (Ints{1, 300, 1, 0, 2}));
    // The sign of -5 and the a before 7 are dropped. 8 is lost because x stands between it and the
    // slash, while 9 counts because the end of the text serves as a slash.
    EXPECT_EQ(SlashList("-5/a7/8x/9"), (Ints{5, 7, 9}));
    EXPECT_TRUE(SlashList("").empty());
}

TEST(ValueForms, SplitKeepsEmptyPieces) {
    EXPECT_EQ(Split("a//b", '/'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split("whole", '/'), (std::vector<std::string>{"whole"}));
}

TEST(ValueForms, BarPairsLastGroupIsReadInOrder) {
    auto pairs = BarPairs("700|900");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, 700);
    EXPECT_EQ(pairs[0].second, 900);
    // Pairs do not overlap: 1|2 and 3|4, without 2|3.
    EXPECT_EQ(BarPairs("1|2|3|4").size(), 2u);
}

}  // namespace

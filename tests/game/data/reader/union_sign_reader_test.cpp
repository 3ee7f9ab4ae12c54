/*
 * Checks the guild sign-in rewards and guild skills, which their readers select by kind and return
 * as lists of row pointers. Most of the tests use the shipped tables and fix the position of each
 * row, since callers index the lists. The last one writes a small table of its own to show where
 * the walk over the keys ends.
 */
#include <gtest/gtest.h>

#include "engine/log.h"

#include "game/data/reader/union_sign_reader.h"
#include "game/data/reader/union_skill_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class UnionReadersTest : public table::testing::ShippedTables {};

TEST_F(UnionReadersTest, SignInRewardsByKind) {
    auto daily = UnionSignReader::GetTabById(Value(4));
    ASSERT_EQ(daily.size(), 10u);
    // The list starts at index 0 and guild levels at 1, so the reward for level 10 is daily[9].
    for (std::size_t i = 0; i < daily.size(); ++i) EXPECT_EQ(daily[i]->at("condition"), i + 1) << "position is the guild level";
    EXPECT_EQ(daily[0]->at("description"), "金币1000，挑战券1张，公会功勋100点");
    EXPECT_EQ(daily[9]->at("reward"), Value::parse("[[1, 1, 6000], [4, 91007, 4]]"));

    auto chests = UnionSignReader::GetTabById(Value(5));
    ASSERT_EQ(chests.size(), 5u);
    const int days[] = {3, 7, 14, 21, 28};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(chests[i]->at("condition"), days[i]);
    EXPECT_EQ(chests[0]->at("reward"), 60003);
    // A kind that no row has gives an empty list.
    EXPECT_TRUE(UnionSignReader::GetTabById(Value(6)).empty());
}

TEST_F(UnionReadersTest, SkillsByKind) {
    auto member = UnionSkillReader::GetTabById(Value(1));
    ASSERT_EQ(member.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(member[i]->at("id"), i + 1);
    auto guild = UnionSkillReader::GetTabById(Value(2));
    ASSERT_EQ(guild.size(), 1u);
    EXPECT_EQ(guild[0]->at("skillName"), "攻城申请");
    EXPECT_TRUE(guild[0]->at("cost").empty());
}

TEST_F(UnionReadersTest, SkillCostsAreOneEntryPerBandOfFiveLevels) {
    // The pop-up reads entry ceil(L / 5) for learning level L; the lists below are what it reads.
    const Value fourSkills = Value::parse("[30, 50, 90, 120, 180, 240, 300, 360, 435, 525]");
    auto member = UnionSkillReader::GetTabById(Value(1));
    ASSERT_EQ(member.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(member[i]->at("cost"), fourSkills) << "skill " << i + 1;
    EXPECT_EQ(member[4]->at("cost"), Value::parse("[435, 525]")) << "skill 5 tops at level 10";
    auto guild = UnionSkillReader::GetTabById(Value(2));
    ASSERT_EQ(guild.size(), 1u);
    EXPECT_TRUE(guild[0]->at("cost").empty());
}

}  // namespace

namespace {

// The walk goes up from key 1. Row 2 is skipped for its kind, but the missing key 4 ends the walk,
// so row 5 is not returned although its kind matches. Tables read this way must be keyed without
// gaps.
TEST(UnionReadersRows, WalkStopsAtTheFirstGapInTheKeys) {
    table::testing::TempRoot root;
    root.WriteModule("guild_skill", table::testing::OneTableModule(
                                        "guild_skill", R"("id")", R"(["id", "skillType"])",
                                        R"([{"id": 1, "skillType": 1}, {"id": 2, "skillType": 2},
                                            {"id": 3, "skillType": 1}, {"id": 5, "skillType": 1}])"));
    engine::LogCapture quiet;  // the tables this test does not write are reported missing
    ConfigReader reader(table::TableSource{{root.Path()}});
    // The skill reader works on the global pointer, so the local reader has to be installed before
    // the call.
    gConfigReader = &reader;
    auto member = UnionSkillReader::GetTabById(Value(1));
    // Cleared before the assertions: a failed ASSERT returns at once and would leave the global
    // pointing at a destroyed local. The rows in member can still be read, because reader itself
    // lives until the test ends.
    gConfigReader = nullptr;
    ASSERT_EQ(member.size(), 2u);
    EXPECT_EQ(member[0]->at("id"), 1);
    EXPECT_EQ(member[1]->at("id"), 3);
}

}  // namespace

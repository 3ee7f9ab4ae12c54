/*
 * Covers the bonuses kept by the addition manager and the ordering of the achievement list. The
 * VIP tests put rows into vipRows and check which privilege fields SetDataByVipLevel derives from
 * them. The achievement tests set requirements and accumulated values on the user record, let the
 * shared LibraryAttainmentData rebuild its list, and then ask about entries by their position in
 * it.
 */
#include <limits>

#include <gtest/gtest.h>

#include "data_fixture.h"

namespace {

using engine::Value;
using testdata::DataModelTest;

Value Row(std::initializer_list<Value> entries) {
    Value list = Value::array();
    for (const auto& e : entries) list.push_back(e);
    return {{"previlege", list}};
}
// One privilege entry: a label, a value and the type that decides which field the value goes to.
Value E(Value label, Value value, int type) { return Value::array({std::move(label), std::move(value), type}); }

class VipTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        vipRows[1] = Row({E("p", 1, 1), E("g", "礼包", 2), E("a", "x2", 3)});
        vipRows[3] = Row({E("p", 2, 1), E("g", "", 2), E("a", "", 3), E("b", 1, 4), E("v", 1, 5),
                          E("l", 1, 6), E("f", 1, 7), E("t", 1, 8)});
        vipRows[7] = Row({E("p", 1, 1), E("", "", 2), E("", "", 3), E("", 1, 4), E("", 1, 5), E("", 1, 6),
                          E("", 1, 7), E("", 1, 8), E("", "", 9), E("", 15, 10), E("", 20, 11), E("", "", 12),
                          E("", 1, 13), E("", 1, 14), E("", 0, 15), E("", 0, 16), E("", 0, 17), E("", 0, 18),
                          E("", 0, 19)});
    }
    GamePrivilege& vip() { return additions_.VipPrivilege; }
};

// vipRows has no row 0, so these are the values a player without VIP gets. A shopDiscount of 1 is
// a factor that leaves the price unchanged.
TEST_F(VipTest, LevelZeroKeepsTheDefaults) {
    vip().SetDataByVipLevel(0);
    EXPECT_EQ(vip().extraTowerRefreshCount, 1);
    EXPECT_EQ(vip().shopDiscount, 1);
    EXPECT_FALSE(vip().isOpenFightAcc);
}

TEST_F(VipTest, RowsSetTheirTypesAndTheTrainingTableFillsFifteenToNineteen) {
    vip().SetDataByVipLevel(1);
    EXPECT_EQ(vip().extraVipPlateCount, 1);
    EXPECT_TRUE(vip().isOpenFightAcc);
    vip().SetDataByVipLevel(3);
    EXPECT_EQ(vip().extraVipPlateCount, 2);
    EXPECT_EQ(vip().extraFriendHelpCount, 1);
    EXPECT_EQ(vip().extraTowerRefreshCount, 2);
    // Applying the same level twice must not add up: the refresh count is the default 1 plus 1
    // from the row, and stays 2.
    vip().SetDataByVipLevel(3);
    EXPECT_EQ(vip().extraTowerRefreshCount, 2);
    vip().SetDataByVipLevel(7);
    // No entry in row 7 holds a 5, and its types 15 to 19 carry 0, so this count does not come
    // from the row.
    EXPECT_EQ(vip().extraAdvanceCount, 5);
    // The row's 20 is a percentage off, stored as the factor 1 - 20/100 = 0.8.
    EXPECT_DOUBLE_EQ(vip().shopDiscount, 0.8);
    EXPECT_DOUBLE_EQ(vip().trainCoinDiscount, 0);
    EXPECT_TRUE(vip().isOpenFightSkip);
    EXPECT_EQ(vip().addAPLimiteCount, 15);
}

// Every call starts again from the defaults before it applies a row. Without that, the skip flag
// of level 7 would survive the change to level 1, whose row has no entry to clear it. A level
// without a row ends at the defaults as well.
TEST_F(VipTest, AnotherAccountAtALowerLevelKeepsNothingOfTheHigherOne) {
    vip().SetDataByVipLevel(7);
    vip().SetDataByVipLevel(1);
    EXPECT_FALSE(vip().isOpenFightSkip);
    EXPECT_EQ(vip().extraAdvanceCount, 0);
    EXPECT_EQ(vip().extraTowerRefreshCount, 1);
    vip().SetDataByVipLevel(0);
    EXPECT_FALSE(vip().isOpenFightAcc);
    vip().SetDataByVipLevel(5);  // no row: defaults
    EXPECT_EQ(vip().extraVipPlateCount, 0);
}

// Piece 1 gives attack 10 and defence 1, piece 2 gives 20 and 2. A null entry ends the sum, so {1,
// null, 2} has defence 1 and not 3. An id without a piece, such as 9, adds nothing but does not
// end it, so {9, 1} still has attack 10.
TEST_F(VipTest, EquipmentSumsStopAtTheFirstMissingEntry) {
    additions_.EquipAddtionMgr.lookup = [](std::int64_t id) -> std::optional<EquipAdditions::Piece> {
        if (id == 1 || id == 2) return EquipAdditions::Piece{10 * id, id};
        return std::nullopt;
    };
    const auto& eq = additions_.EquipAddtionMgr;
    EXPECT_EQ(eq.GetEquipAttack(Value::array({0, 0, 0})), 0);
    EXPECT_EQ(eq.GetEquipAttack(Value::array({1, 2})), 30);
    EXPECT_EQ(eq.GetEquipDefence(Value::array({1, nullptr, 2})), 1);
    EXPECT_EQ(eq.GetEquipAttack(Value::array({9, 1})), 10);
}

class AchievementTest : public DataModelTest {
protected:
    LibraryAttainmentData& list() { return LibraryAttainmentData::Instance(); }
    // Returns the kinds in the list's present order, so call it after JudgeIsAward has sorted the
    // entries for the current user values.
    std::vector<std::int64_t> Kinds() {
        std::vector<std::int64_t> out;
        for (const auto& e : list().achievementList) out.push_back(e.kind);
        return out;
    }
};

// With no requirement set, all sixteen kinds count as finished. The fixed order is not numeric
// throughout: 20 stands before 19. CheckTypeIsAward(16) is true while JudgeIsAward is false, so
// the two do not answer the same question.
TEST_F(AchievementTest, AllFinishedKeepsTheFixedOrder) {
    EXPECT_FALSE(list().JudgeIsAward());
    EXPECT_EQ(Kinds(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 20, 19}));
    EXPECT_TRUE(list().CheckTypeIsAward(16));
}

// Gold 5000 of 3000 (kind 17) and level 25 of 20 (kind 1) are claimable; 17 leads because
// claimable entries run backwards through the fixed order. Kind 14 follows with 1 of 10, which is
// 10 percent. CheckIsAward and GetProgressValue count positions from 1, so position 3 is kinds[2].
TEST_F(AchievementTest, ClaimableFirstInReverseThenInProgressThenFinished) {
    User().level = 25;
    User().achievement.levelAchieveValue = 20;
    User().achievement.goldCoinAchieveValue = 3000;
    User().achievement.goldCoinAccumulationValue = 5000;
    User().achievement.pvpAchieveValue = 10;
    User().achievement.pvpAccumulationValue = 1;
    EXPECT_TRUE(list().JudgeIsAward());
    auto kinds = Kinds();
    ASSERT_EQ(kinds.size(), 16u);
    EXPECT_EQ(kinds[0], 17);
    EXPECT_EQ(kinds[1], 1);
    EXPECT_EQ(kinds[2], 14);
    EXPECT_TRUE(list().CheckIsAward(1));
    EXPECT_FALSE(list().CheckIsAward(3));
    EXPECT_EQ(list().GetProgressValue(3), 10);
}

// 29/100 and 57/100 would drop to 28 and 56 if computed as a double fraction times 100 and cut
// off. The kMax cases would overflow if the progress were simply multiplied by 100. kMax is odd,
// so kMax / 2 lies just under half and gives 49. Progress beyond the requirement is capped at 100.
TEST_F(AchievementTest, ProgressIsAWholePercentInIntegers) {
    struct Case { std::int64_t progress, requirement, percent; };
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (const Case& c : {Case{10, 10, 100}, Case{15, 10, 100}, Case{1, 3, 33}, Case{29, 100, 29}, Case{57, 100, 57},
                          Case{kMax, kMax, 100}, Case{kMax / 2, kMax, 49}, Case{kMax, 10, 100}, Case{kMax / 10, kMax, 9}}) {
        SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.requirement));
        User().achievement.pvpAchieveValue = c.requirement;
        User().achievement.pvpAccumulationValue = c.progress;
        list().Init();
        // Kind 14 moves as its state changes, so its position is looked up again after each Init.
        // Positions start at 1, which leaves 0 for not found.
        std::size_t pos = 0;
        for (std::size_t i = 0; i < list().achievementList.size(); ++i) {
            if (list().achievementList[i].kind == 14) pos = i + 1;
        }
        EXPECT_EQ(list().GetProgressValue(pos), c.percent);
    }
}

}  // namespace

/*
 * Checks which features a player's level and VIP open, and which notices are due. LocksTest serves
 * a small open_config table through the neighbours, and Player sets the two values that the locks
 * compare with it. The notices also draw on the user record and on replaceable source hooks, which
 * the last two tests fill in.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "game/data/msg_notice_data.h"
#include "game/data/open_system_cfg.h"

namespace {

using engine::Value;
using testdata::DataModelTest;

Value OpenRow(int id, int level, Value vip, const char* tips) {
    return {{"ID", id}, {"openLevel", level}, {"openVipLv", std::move(vip)}, {"tips", tips}, {"restrict", true}};
}

class LocksTest : public DataModelTest {
protected:
    void SetUp() override {
        // Has to come first, because the base SetUp resets the neighbours and would drop the table
        // hook set below.
        DataModelTest::SetUp();
        open_ = testdata::MakeTable("open_config", "ID", Value::array({OpenRow(1, 10, 0, "等级不足，竞技系统10级开放！"), OpenRow(3, 15, 1, "15级或VIP1开放加速X2"),
                              OpenRow(5, 35, 4, "45级或VIP4开放跳过"), OpenRow(20, 28, 0, "q"),
                              OpenRow(21, 20, 0, "等级不足，记忆牌20级开放！"), OpenRow(23, 12, 0, "c")}));
        // Hands out a pointer into open_, so open_ must stay filled while features are checked.
        // Any other table name gives null.
        data_links::GetNeighbours().table = [this](const std::string& m) -> const table::Table* {
            return m == "open_config" ? &*open_ : nullptr;
        };
        MsgNoticeData fresh;
        fresh.Init();
        notices_ = fresh;
    }
    void Player(int level, int vip) {
        User().level = level;
        User().vip = vip;
    }
    std::optional<table::Table> open_;
    MsgNoticeData notices_;
};

// Reaching either the level or the VIP is enough: feature 3 needs 15 or VIP 1, so 14/1 and 15/0
// both open it. An openVipLv of 0 means there is no VIP route, since otherwise 9/0 would open
// feature 1.
TEST_F(LocksTest, LevelOrVipOpensAFeature) {
    struct Case { int level, vip, feature; bool open; };
    const Case cases[] = {
        {14, 0, 3, false}, {14, 1, 3, true}, {15, 0, 3, true},  {35, 0, 5, true},
        {34, 4, 5, true},  {34, 3, 5, false}, {9, 0, 1, false}, {10, 0, 1, true},
        {1, 0, 99, true},  // no row: open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.vip) + " feature " + std::to_string(c.feature));
        Player(c.level, c.vip);
        EXPECT_EQ(open_system::GetSystemIsOpen(c.feature, false), c.open);
    }
    EXPECT_TRUE(boxes.empty());
}

// All three calls report the feature as locked. The default and true each add a box and false
// stays silent, so two boxes remain.
TEST_F(LocksTest, LockedFeatureShowsItsTipsUnlessTheFlagIsFalse) {
    Player(14, 0);
    EXPECT_FALSE(open_system::GetSystemIsOpen(3));
    EXPECT_FALSE(open_system::GetSystemIsOpen(3, true));
    EXPECT_FALSE(open_system::GetSystemIsOpen(3, false));
    EXPECT_EQ(boxes, (std::vector<std::string>{"15级或VIP1开放加速X2", "15级或VIP1开放加速X2"}));
}

TEST_F(LocksTest, NoticesReadThePlayerAndTheLocks) {
    // Level 20 is the openLevel of row 21, so 19 is just short of it. A memory card count of 1
    // then silences the notice although the feature is open.
    Player(19, 0);
    EXPECT_FALSE(notices_.GetDataById(REM_CARD_MSG));
    Player(20, 0);
    EXPECT_TRUE(notices_.GetDataById(REM_CARD_MSG));
    User().MemoryCardCount = 1;
    EXPECT_FALSE(notices_.GetDataById(REM_CARD_MSG));
    // The summon notice is due while isFree is 0, not while it is 1.
    User().freeSummon.isFree = 1;
    EXPECT_FALSE(notices_.GetDataById(SUMMON_MSG));
    User().freeSummon.isFree = 0;
    EXPECT_TRUE(notices_.GetDataById(SUMMON_MSG));
    User().godBlessCount = 1;
    EXPECT_TRUE(notices_.GetDataById(GODBLESS_DATA_MSG));
}

// activeCount holds the score, then one count per task, then one taken flag per reward. With two
// tasks the flags start at index 3. A score of 50 reaches the rewards at 10, 25 and 45; the third
// flag is 0 in the first list, so the notice is due. Once it is 1, the next reward needs 65 and
// nothing is due. An empty list is never due.
TEST_F(LocksTest, DailyActivenessIsDueForAReachedUntakenReward) {
    notices_.sources.activeRewards = [] {
        std::vector<Value> rows;
        for (int s : {10, 25, 45, 65, 95}) rows.push_back({{"scoreTotal", s}});
        return rows;
    };
    notices_.sources.activeTaskCount = [] { return std::size_t{2}; };
    User().activeCount = {50, 3, 4, 1, 1, 0, 0, 0};
    EXPECT_TRUE(notices_.GetDataById(ACTIVE_DATA_MSG));
    User().activeCount = {50, 3, 4, 1, 1, 1, 0, 0};
    EXPECT_FALSE(notices_.GetDataById(ACTIVE_DATA_MSG));
    User().activeCount.clear();
    EXPECT_FALSE(notices_.GetDataById(ACTIVE_DATA_MSG));
}

// No value at all differs from zero seconds left and gives no notice. The hook reads left by
// reference, so each change shows at the next call.
TEST_F(LocksTest, OnlineRewardIsDueOnlyAtExactlyZero) {
    std::optional<std::int64_t> left = 5;
    notices_.sources.onlineRewardLeftSec = [&] { return left; };
    EXPECT_FALSE(notices_.GetDataById(OL_REWARD_MSG));
    left = 0;
    EXPECT_TRUE(notices_.GetDataById(OL_REWARD_MSG));
    left.reset();
    EXPECT_FALSE(notices_.GetDataById(OL_REWARD_MSG));
}

}  // namespace

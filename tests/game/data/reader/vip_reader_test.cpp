/*
 * Checks the VIP rows, the badge paths and the rule that locks features by player level and VIP
 * level. The VIP lookups report an unknown id in the log and return an empty result: a null
 * pointer for a row and nullopt for a path. The lock cases apply open_system::IsLocked to rows of
 * the shipped open_config table, so they depend on the rule and the data together.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/open_system_cfg.h"
#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/vip_reader.h"

namespace {

using VipTables = table::testing::ShippedTables;

TEST_F(VipTables, LevelsOneToTen) {
    for (int level = 1; level <= 10; ++level) {
        const engine::Value* row = VIPReader::Get(level);
        ASSERT_NE(row, nullptr) << level;
        const engine::Value& privileges = (*row)["previlege"];
        // The third element of an entry is its type, one more than its index. A list of n
        // privileges therefore holds types 1 to n without gaps, and a type can be found by
        // position: type 9 at index 8.
        for (std::size_t k = 0; k < privileges.size(); ++k)
            EXPECT_EQ(privileges[k][2], k + 1) << "entry at position k carries type k, level " << level;
    }
    engine::LogCapture log;
    EXPECT_EQ(VIPReader::Get(0), nullptr);
    EXPECT_TRUE(log.Contains("vipConfig[Get] args error:arg id = 0 not Found"));
}

TEST_F(VipTables, FirstRowsAsGiven) {
    const engine::Value& v1 = *VIPReader::Get(1);
    EXPECT_EQ(v1["price"], 100);
    EXPECT_EQ(v1["firstReward"], engine::Value::parse("[[1, 1, 5000], [4, 91007, 1]]"));
    EXPECT_EQ(v1["firstRewardtitle"], engine::Value::parse(R"x(["激活获得价值20星钻黑铁礼包", "(黑铁礼包)"])x"));
    EXPECT_EQ(v1["previlege"].size(), 3u);
    const engine::Value& v4 = *VIPReader::Get(4);
    EXPECT_EQ(v4["price"], 2000);
    EXPECT_EQ(v4["dailyReward"], engine::Value::parse("[[1, 1, 4000], [4, 91007, 1], [2, 2, 50]]"));
    // ASSERT is needed because indexes 8 and 9 are read next.
    ASSERT_EQ(v4["previlege"].size(), 12u);
    // The middle element is a blank string for this privilege and a number, 15, for the next one,
    // so its JSON type depends on the entry.
    EXPECT_EQ(v4["previlege"][8], engine::Value::parse(R"(["开启战斗直接结束功能", " ", 9])"));
    EXPECT_EQ(v4["previlege"][9], engine::Value::parse(R"(["AP上限+", 15, 10])"));
    EXPECT_EQ(v4["dailyRewardtitle"], engine::Value::parse(R"(["每日可以领取价值25星钻的白银每日礼包"])"));
    EXPECT_EQ((*VIPReader::Get(3))["previlege"].size(), 8u) << "types 1 to 8 only: nothing of 9 to 19";
}

TEST_F(VipTables, BadgePaths) {
    EXPECT_EQ(VIPReader::GetPathById(VIPReader::NON_VIP), "res/layout/images/VIP/vip_grey.png");
    EXPECT_EQ(VIPReader::GetPathById(1), "res/layout/images/VIP/vip_iron.png");
    EXPECT_EQ(VIPReader::GetPathById(2), "res/layout/images/VIP/vip_silver.png");
    EXPECT_EQ(VIPReader::GetPathById(VIPReader::GOLD_VIP), "res/layout/images/VIP/vip_gold.png");
    engine::LogCapture log;
    // Badges exist for NON_VIP, 1, 2 and GOLD_VIP. Id 4 has none, although VIP level 4 has a row
    // of its own: badge ids are not VIP levels.
    EXPECT_EQ(VIPReader::GetPathById(4), std::nullopt);
    EXPECT_TRUE(log.Contains("vipConfig[GetPathById] args error:arg id = 4 not Found"));
}

TEST_F(VipTables, OpenTableRowsDecideLocks) {
    const table::Table& open = gConfigReader->GetTable("open_config");
    ASSERT_EQ(open.Size(), 27u);
    for (const auto& [id, row] : open.GetRows()) EXPECT_TRUE(row["restrict"].get<bool>()) << id;
    struct Case {
        const char* name;
        int feature, level, vip;
        bool locked;
    };
    // The cases sit on both sides of a threshold. Feature 3 is locked at level 10 without VIP, but
    // either level 15 or VIP 1 is enough to open it. Feature 5 opens at 35 and stays locked at 34
    // with VIP 3. Feature 1 stays locked at level 9 even with VIP 10, so VIP does not open every
    // feature.
    const Case cases[] = {
        {"DiamondDoorAtLevelOne", 10, 1, 0, false}, {"DoubleSpeedAt15", 3, 15, 0, false},
        {"DoubleSpeedByVip1", 3, 10, 1, false},     {"DoubleSpeedLockedAt10", 3, 10, 0, true},
        {"SkipAt35NotAt45", 5, 35, 0, false},       {"SkipByVip4", 6, 20, 4, false},
        {"SkipLockedAt34Vip3", 5, 34, 3, true},     {"ArenaLockedAt9EvenWithVip", 1, 9, 10, true},
    };
    // The data model's lock rule on the shipped rows.
    for (const Case& c : cases) {
        EXPECT_EQ(open_system::IsLocked(*open.Find(c.feature), c.level, c.vip), c.locked) << c.name;
    }
    EXPECT_EQ((*open.Find(3))["tips"], "15级或VIP1开放加速X2");
    EXPECT_EQ((*open.Find(5))["tips"], "45级或VIP4开放跳过");
    EXPECT_EQ((*open.Find(27))["tips"], "等级不足，英灵觉醒40级开放！");
}

}  // namespace

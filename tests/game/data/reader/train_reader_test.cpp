/*
 * Checks the readers for card upgrade, card improvement, skill improvement and skill inheritance
 * through their global pointers, and the awakening tables directly through gConfigReader. A lookup
 * that misses returns null and logs the key it tried. An argument passed as null is logged first
 * and then looked up as 0, so one call can leave several messages.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/train_reader.h"

namespace {

using TrainTables = table::testing::ShippedTables;

TEST_F(TrainTables, CardUpgradeByLevelAndQuality) {
    ASSERT_NE(gCardUpgradeReader, nullptr);
    const engine::Value* first = gCardUpgradeReader->GetByLevelAndQuality(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["clientExp"], 0);
    EXPECT_EQ((*first)["serverExp"], 0);
    EXPECT_EQ((*first)["oblationExp"], 150);
    EXPECT_EQ((*gCardUpgradeReader->GetByLevelAndQuality(11, 1))["serverExp"], 640);
    // Indexed by quality - 1. The row count of a quality must equal its top level, so quality 1
    // has 25 rows and quality 6 has 80.
    const int maxLevel[] = {25, 40, 50, 60, 70, 80};
    for (int q = 1; q <= 6; ++q) {
        EXPECT_NE(gCardUpgradeReader->GetByLevelAndQuality(maxLevel[q - 1], q), nullptr) << q;
        EXPECT_EQ(gCardUpgradeReader->GetByQuality(q).size(), static_cast<std::size_t>(maxLevel[q - 1])) << q;
    }
}

TEST_F(TrainTables, CardImproveRows) {
    const engine::Value* row = gCardImproveReader->Get(5, 1);
    ASSERT_NE(row, nullptr);
    // Fractions are compared with EXPECT_DOUBLE_EQ, which allows for the last few bits of
    // rounding; whole amounts are compared exactly.
    EXPECT_DOUBLE_EQ((*row)["successRate"].get<double>(), 0.1);
    EXPECT_EQ((*row)["goldConsume"], 30000);
    EXPECT_DOUBLE_EQ((*gCardImproveReader->Get(4, 3))["successRate"].get<double>(), 0.6);
    // Started after the successful lookups, so the message can only come from the miss on the next
    // line.
    engine::LogCapture log;
    EXPECT_EQ(gCardImproveReader->Get(6, 1), nullptr);
    EXPECT_TRUE(log.Contains("config is nil in [CardImproveReader:Get] function:qualityMain = 6, qualityJp = 1"));
}

TEST_F(TrainTables, SkillImproveDefaultsToQualityAndRarityTwo) {
    // The arguments are the next level, the card quality and the card rarity, in the order in
    // which the reader's own miss message names them.
    const engine::Value* row = gSkillImproveReader->Get(2, 1, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ((*row)["succProbability"].get<double>(), 0.2);
    EXPECT_EQ((*row)["needCoin"], engine::Value::parse("[[800, 0], [10, 0.1]]"));
    // With only the level given, quality and rarity both fall back to 2, so this reads the row for
    // 5, 2, 2 and not the one for 5, 1, 1.
    const engine::Value* byLevel = gSkillImproveReader->Get(5);
    ASSERT_NE(byLevel, nullptr);
    EXPECT_EQ((*byLevel)["probability"], 2);
    EXPECT_EQ((*byLevel)["coinConsume"], 2);
    // needCoin is a list of pairs, as in [[800, 0], [10, 0.1]] above, so this is the first number
    // of the first pair.
    EXPECT_EQ((*byLevel)["needCoin"][0][0], 2000);
    EXPECT_DOUBLE_EQ((*gSkillImproveReader->Get(8, 2, 1))["succProbability"].get<double>(), 0.0556);
}

TEST_F(TrainTables, SkillInheritRows) {
    const engine::Value* row = gSkillInheritReader->Get(3, 10);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)["needGoldCoin"], 54000);
    EXPECT_DOUBLE_EQ((*row)["succProbability"].get<double>(), 0.3);
    EXPECT_EQ((*gSkillInheritReader->Get(2, 5))["needGoldCoin"], 7500);
    engine::LogCapture log;
    EXPECT_EQ(gSkillInheritReader->Get(4, 1), nullptr);
    EXPECT_TRUE(log.Contains("config is nil in [SkillInheritReader:Get] function:skillPos = 4, skillLevel = 1"));
}

TEST_F(TrainTables, MissingArgumentsReportedThenMissWithZero) {
    // The call is stored as a function so that it runs in the loop, after the log capture exists.
    // If it ran while the table was being built, its messages would be missed.
    struct Case {
        const char* name;
        std::function<const engine::Value*()> call;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"UpgradeNoLevel", [] { return gCardUpgradeReader->GetByLevelAndQuality(nullptr, 1); },
         {"level is nil in [CardUpgradeReader:GetByLevelAndQuality] function",
          "config is nil in [CardUpgradeReader:GetByLevelAndQuality] function:level = 0, quality = 1"}},
        {"ImproveNoQualities", [] { return gCardImproveReader->Get(nullptr, nullptr); },
         {"qualityMain is nil in [CardImproveReader:Get] function", "qualityJp is nil in [CardImproveReader:Get] function",
          "function:qualityMain = 0, qualityJp = 0"}},
        {"InheritNoLevel", [] { return gSkillInheritReader->Get(1, nullptr); },
         {"skillLevel is nil in [SkillInheritReader:Get] function", "skillPos = 1, skillLevel = 0"}},
        {"SkillImproveNoLevel", [] { return gSkillImproveReader->Get(nullptr); },
         {"skillNextLevel is nil in [SkillImproveReader:Get] function",
          "function:skillNextLevel = 0, jpCardQuality = 2, jpCardRarity = 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_EQ(c.call(), nullptr);
        // Every listed text must appear somewhere in the log, but their order is not checked. On
        // failure the whole log is printed beside the missing text.
        for (const auto& m : c.messages) EXPECT_TRUE(log.Contains(m)) << m << "\n" << log.Joined();
    }
    engine::LogCapture log;
    // A lookup by quality yields a list, so a null argument shows as an empty list and a message,
    // not as a null pointer.
    EXPECT_TRUE(gCardUpgradeReader->GetByQuality(nullptr).empty());
    EXPECT_TRUE(log.Contains("quality is nil"));
}

TEST_F(TrainTables, AwakeningRows) {
    const table::Table& items = gConfigReader->GetTable("disillusion_item_config");
    const engine::Value& first = *items.Find(10031);
    // The row is keyed by the card before awakening and names the card after it, so the stages
    // chain: 10031 leads to 10032, whose own row leads to 10033, where the table stops.
    EXPECT_EQ(first["awake_cardId"], 10032);
    EXPECT_EQ(first["money"], 10000);
    EXPECT_EQ(first["used_item"], engine::Value::parse("[[70111, 3], [70221, 3], [70311, 3], [70411, 3], [70561, 3]]"));
    const engine::Value& second = *items.Find(10032);
    EXPECT_EQ(second["awake_cardId"], 10033);
    EXPECT_EQ(second["money"], 30000);
    EXPECT_EQ(second["used_item"].size(), 6u);
    EXPECT_EQ(items.Find(10033), nullptr) << "a stage-3 card is not awakened further";
    const table::Table& links = gConfigReader->GetTable("disillusion_link_config");
    EXPECT_EQ((*links.Find(70111))["main_ID"],
              engine::Value::parse(R"([[1, 1, 1, "主线副本：第一篇 1-1"], [1, 5, 6, "主线副本：第一篇 5-6"], [2, 3, 6, "主线副本：第二篇 3-6"]])"));
    EXPECT_EQ((*links.Find(70111))["explore_ID"], 0);
    // explore_ID changes shape between rows: plain 0 for 70111, but an array that starts with a
    // number for 70601. Code that reads it must test the shape before indexing.
    const engine::Value& single = (*links.Find(70601))["explore_ID"];
    EXPECT_TRUE(single.is_array() && single[0].is_number()) << "one source written flat";
}

}  // namespace

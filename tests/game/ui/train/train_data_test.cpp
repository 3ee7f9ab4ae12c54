// The training previews of gTrainData on the shipped training tables: offering experience, the
// level and bar an offering set reaches, gold and rates, skills and constants.
#include <cmath>

#include <gtest/gtest.h>

#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/data/reader/train_reader.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_data.h"
#include "support/fresh_client.h"

namespace {

using engine::Value;

// Fields left out at the end of a braced list take zero, which for a skill means an empty slot.
struct Owned {
    std::int64_t id, cardId, quality, level, exp = 0;
    std::int64_t skill1 = 0, skill2 = 0, skill3 = 0;
};

// gTrainData is global, so it is reset on both sides of each test. TearDown runs before the client
// member is destroyed, so the managers can still be reached there.
class TrainDataTest : public testing::Test {
protected:
    void SetUp() override { gTrainData.Reset(); }
    void TearDown() override {
        gTrainData.Reset();
        if (gAdditionMgr != nullptr) gAdditionMgr->VipPrivilege.trainCoinDiscount = 0;
    }
    // Cards enter through the wire format, as from the server. The skill keys are written as 3, 1,
    // 2, so the slots must follow the key names and not the order of writing.
    static void Own(const Owned& c) {
        gDataMgr->GetCardListData().InsertCardData(CardInfoListResp::FromWire(
            Value{{"User_Card_Id", c.id}, {"Card_SerialId", c.cardId}, {"Quality", c.quality}, {"Level", c.level},
                  {"Experience", c.exp}, {"Skill_Ids", {{"skill3", c.skill3}, {"skill1", c.skill1}, {"skill2", c.skill2}}}}));
    }
    // The row is dereferenced unchecked, so the level and quality asked for must exist in the
    // table.
    static double ServerExp(std::int64_t level, std::int64_t quality) {
        return (*gCardUpgradeReader->GetByLevelAndQuality(Value(level), Value(quality)))["serverExp"].get<double>();
    }
    static void Discount(double d) { gAdditionMgr->VipPrivilege.trainCoinDiscount = d; }
    test_support::FreshClient client;
};

// Design rows used: 10011 camp 1 iron male; 10021 camp 2 iron male; 10471 camp 1 gold female;
// 10101 camp 2 silver male; 20001 experience card of camp 1 (experience 1000, level 1, quality 1).
TEST_F(TrainDataTest, EachOfferingBringsItsBaseWithItsBonuses) {
    Own({1, 10011, 1, 5});  // the subject, camp 1
    Own({2, 10471, 1, 1});
    Own({3, 10101, 1, 1});
    Own({4, 20001, 3, 30});  // an experience card: its own level and quality do not count
    Own({5, 10021, 1, 21});
    // The subject is loaded first because the camp bonus depends on it: cards 2 and 4 share its
    // camp, cards 3 and 5 do not.
    gTrainData.LoadMainCardInfo(1);
    // Bonuses are summed before they multiply: 150 x (1 + 0.1 + 0.3 + 0.1) = 225, whereas applying
    // them one after another would give 235.95.
    const struct {
        std::int64_t offering;
        double exp;
        std::optional<double> rate;
    } cases[] = {
        {2, 225, 1.5},    // 150 x (1 + camp 0.1 + gold 0.3 + female 0.1)
        {3, 172.5, 1.15},  // 150 x (1 + silver 0.15)
        {5, 250, 1.0},     // level 21, no bonus
    };
    for (const auto& c : cases) {
        const auto card = gDataMgr->GetCardListData().GetCardInfo(Value(c.offering));
        const auto [exp, rate] = gTrainData.GetJpExpAndAddRate(c.offering, card->level, card->quality);
        EXPECT_DOUBLE_EQ(exp, c.exp) << c.offering;
        ASSERT_TRUE(rate.has_value());
        EXPECT_NEAR(*rate, *c.rate, 1e-12) << c.offering;
        // A set with one chosen card must total the same as that card asked for alone.
        EXPECT_DOUBLE_EQ(gTrainData.CalculJpTotalExp({{c.offering, true}}), c.exp) << c.offering;
    }
    EXPECT_DOUBLE_EQ(gTrainData.CalculJpTotalExp({{4, true}}), 1100) << "1000 x (1 + camp 0.1 of level 1, quality 1)";
    EXPECT_DOUBLE_EQ(gTrainData.CalculJpTotalExp({{2, true}, {3, true}, {4, false}}), 225 + 172.5) << "false is not chosen";
    EXPECT_DOUBLE_EQ(gTrainData.GetJpExpAndAddRate(99, 1, 1).first, 0) << "a card without a record brings nothing";
    // Of another camp the experience card brings its bare experience.
    Own({6, 10021, 1, 5});
    // Changing the subject alone changes the result: the same experience card loses its camp bonus
    // and falls from 1100 to 1000.
    gTrainData.LoadMainCardInfo(6);
    EXPECT_DOUBLE_EQ(gTrainData.CalculJpTotalExp({{4, true}}), 1000);
}

TEST_F(TrainDataTest, AnOfferingReachingTheNextThresholdExactlyShowsTheLevelAndAnEmptyBar) {
    // The subject sits exactly on the threshold of level 21, so its own bar is empty and the
    // offering's 250 is the whole step.
    Own({1, 10011, 1, 21, static_cast<std::int64_t>(ServerExp(21, 1))});
    Own({5, 10021, 1, 21});  // brings 250, the step from level 21 to 22
    gTrainData.LoadMainCardInfo(1);
    // This guards the test's own numbers: if the shipped table had another step here, the total
    // would no longer land on the threshold.
    ASSERT_DOUBLE_EQ(ServerExp(21, 1) + 250, ServerExp(22, 1));
    EXPECT_EQ(gTrainData.CalculLevel({{5, true}}), 21);
    EXPECT_DOUBLE_EQ(gTrainData.CalculExpPercent({{5, true}}), 0);
    EXPECT_FALSE(gTrainData.JudgeMaxLevel({{5, true}}));
    // No offering: the subject's own level and progress.
    EXPECT_EQ(gTrainData.CalculLevel({}), 21);
    EXPECT_DOUBLE_EQ(gTrainData.CalculExpPercent({}), 0);
}

TEST_F(TrainDataTest, ATotalBeyondTheCapShowsTheCapAndAFullBar) {
    // Quality 1 is capped at level 25. The subject is one level below, and the offering brings
    // 1000 x 1.1 = 1100, more than the table has left.
    Own({1, 10011, 1, 24, static_cast<std::int64_t>(ServerExp(24, 1))});
    Own({4, 20001, 1, 1});
    gTrainData.LoadMainCardInfo(1);
    EXPECT_EQ(gTrainData.CalculLevel({{4, true}}), 25);
    EXPECT_DOUBLE_EQ(gTrainData.CalculExpPercent({{4, true}}), 1);
    EXPECT_TRUE(gTrainData.JudgeMaxLevel({{4, true}}));
    // Without an offering the level-24 subject is still below its cap, so the answer above comes
    // from the offering.
    EXPECT_FALSE(gTrainData.JudgeMaxLevel({}));
}

TEST_F(TrainDataTest, CapsGoldAndRatesFollowTheTablesAndTheVipDiscount) {
    const std::int64_t caps[] = {25, 40, 50, 60, 70, 80};
    for (int q = 1; q <= 6; ++q) EXPECT_EQ(gTrainData.GetMaxLevel(q), caps[q - 1]) << q;
    // A quality outside the table gives no value instead of a cap of zero.
    EXPECT_FALSE(gTrainData.GetMaxLevel(7).has_value());
    EXPECT_FALSE(gTrainData.GetUpgradeJpConsum(std::nullopt).has_value());
    Own({1, 10011, 3, 10});
    gTrainData.LoadMainCardInfo(1);
    EXPECT_DOUBLE_EQ(gTrainData.CardUpgradeGold(4), 1000);
    Discount(0.2);
    // The discount is read at each call, so the same subject now costs 1000 x 0.8 = 800 without
    // being loaded again.
    EXPECT_DOUBLE_EQ(gTrainData.CardUpgradeGold(4), 800);
    Own({2, 10011, 4, 10});
    gTrainData.LoadMainCardInfo(2);
    // Set before the row is fetched, because the returned row already carries the discounted
    // price: 15000 x 0.7 = 10500. The success rate is not touched.
    Discount(0.3);
    const auto row = gTrainData.GetCardImproveConfig(2);
    ASSERT_TRUE(row.has_value());
    EXPECT_NEAR((*row)["goldConsume"].get<double>(), 10500, 1e-9);
    EXPECT_DOUBLE_EQ((*row)["successRate"].get<double>(), 0.4);
    EXPECT_DOUBLE_EQ((*gCardImproveReader->Get(Value(4), Value(2)))["goldConsume"].get<double>(), 15000) << "the table stays";
    // The discount of 0.3 is still in force here, so 3600 shows that inheritance ignores it.
    const Value* inherit = TrainData::GetSkillInheritConfig(2, 3);
    ASSERT_NE(inherit, nullptr);
    EXPECT_DOUBLE_EQ((*inherit)["needGoldCoin"].get<double>(), 3600) << "twice position 1, undiscounted";
}

TEST_F(TrainDataTest, SkillsLandByTheKeysDigitAndTheDefaultPositionIsTheFirstBelowTheTop) {
    // The empty second slot lies between two filled ones, so a reader that closed the gap would
    // put 10019 in the wrong place.
    Own({1, 10011, 2, 10, 0, 10010, 0, 10019});
    gTrainData.LoadMainCardInfo(1);
    const TrainCardInfo* s = gTrainData.GetMainCardInfo();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->skillArr.size(), 3u);
    EXPECT_EQ(s->skillArr.at(1).id, 10010);
    EXPECT_FALSE(s->skillArr.at(1).name.empty());
    EXPECT_EQ(s->skillArr.at(2).id, 0);
    EXPECT_EQ(s->skillArr.at(2).name, "");
    EXPECT_EQ(s->skillArr.at(3).id, 10019);
    EXPECT_EQ(s->camp, 1);
    EXPECT_EQ(s->name, "亚瑟");
    EXPECT_EQ(s->evolutionStage, 1);
    auto at = [](std::int64_t a, std::int64_t b, std::int64_t c) {
        std::map<int, SkillInfo> skills;
        skills[1].level = a;
        skills[2].level = b;
        skills[3].level = c;
        return skills;
    };
    // Level 10 is the top. The search runs from position 1 and stops at the first skill below it,
    // so 2 wins although position 3 is lower still; 0 means that no position is left.
    EXPECT_EQ(TrainData::SetDefaultSkillPos(at(10, 3, 0)), 2);
    EXPECT_EQ(TrainData::SetDefaultSkillPos(at(0, 10, 10)), 1);
    EXPECT_EQ(TrainData::SetDefaultSkillPos(at(10, 10, 10)), 0);
    // Rarities outside 1 to 3 share one fallback colour, tried here on both sides of the range.
    const struct {
        std::int64_t rarity;
        engine::Color3 colour;
    } colours[] = {{1, {255, 255, 255}}, {2, {8, 245, 97}}, {3, {252, 21, 21}}, {0, {252, 249, 196}}, {4, {252, 249, 196}}};
    for (const auto& c : colours) EXPECT_TRUE(TrainData::GetSkillColorByRarity(c.rarity) == c.colour) << c.rarity;
}

TEST_F(TrainDataTest, AReplysSkillIdsLandInTheSubjectsSlotsOnlyWhenTheReplyIsForIt) {
    // The result tells whether the reply was for the subject, not whether a slot changed, so a
    // reply without usable ids still gives true. Slots that are not named keep their skill, and a
    // bad key or value is skipped without dropping the good entries beside it.
    const struct {
        const char* name;
        Value reply;
        bool applied;
        std::int64_t slot1, slot2, slot3;
    } cases[] = {
        {"ForTheSubject", Value{{"userCardId", 1}, {"netSkillIds", {{"skill1", 10011}, {"skill3", 10039}}}}, true, 10011, 0, 10039},
        {"WithoutACardId", Value{{"netSkillIds", {{"skill2", 10021}}}}, true, 10010, 10021, 10019},
        {"ForAnotherCard", Value{{"userCardId", 2}, {"netSkillIds", {{"skill1", 10011}}}}, false, 10010, 0, 10019},
        {"BadEntriesSkipped", Value{{"userCardId", 1}, {"netSkillIds", {{"skill7", 10011}, {"skill1", "x"}, {"", 3}, {"skill2", 10021}}}},
         true, 10010, 10021, 10019},
        {"NoSkillIds", Value{{"userCardId", 1}, {"netSkillIds", "none"}}, true, 10010, 0, 10019},
    };
    Own({1, 10011, 2, 10, 0, 10010, 0, 10019});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again brings the slots back to 10010, 0 and 10019, so no case sees what the one
        // before it wrote.
        gTrainData.LoadMainCardInfo(1);
        EXPECT_EQ(gTrainData.ApplyReplySkills(c.reply), c.applied);
        const TrainCardInfo* s = gTrainData.GetMainCardInfo();
        EXPECT_EQ(s->skillArr.at(1).id, c.slot1);
        EXPECT_EQ(s->skillArr.at(2).id, c.slot2);
        EXPECT_EQ(s->skillArr.at(3).id, c.slot3);
    }
    // Only the subject's record is written; the card in the list keeps its old skill until the
    // server sends the card itself.
    EXPECT_EQ(gDataMgr->GetCardListData().GetCardInfo(Value(1))->skillIds.skill1, 10010) << "the card list follows the server";
}

TEST_F(TrainDataTest, EachLoadMakesANewSubjectRecord) {
    Own({1, 10011, 1, 5});
    gTrainData.LoadMainCardInfo(1);
    // Holding the first record keeps it alive, so the comparison below cannot be misled by a
    // reused address, and its level can still be read at the end.
    const auto first = gTrainData.GetMainCardRecord();
    gTrainData.GetMainCardInfo()->level = 9;  // a page's own change stays in its record
    gTrainData.LoadMainCardInfo(1);
    EXPECT_NE(gTrainData.GetMainCardRecord(), first);
    EXPECT_EQ(gTrainData.GetMainCardInfo()->level, 5);
    EXPECT_EQ(first->level, 9);
}

// Uses no fixture, as these lookups work on constants and need no loaded client.
TEST(TrainConstTest, KindsGroupsAndTables) {
    using namespace train_const_def;
    EXPECT_EQ(ModuleKinds(1), (std::vector<int>{15, 16, 19, 20}));
    EXPECT_EQ(ModuleKinds(2), (std::vector<int>{21, 22}));
    EXPECT_EQ(ModuleKinds(3), (std::vector<int>{24, 25}));
    // Group 0 gives no list, although kind 26 below carries that group: such a kind can be found
    // by number but belongs to no module.
    EXPECT_TRUE(ModuleKinds(0).empty());
    EXPECT_EQ(FindKind(24)->title1, "武装强化");
    EXPECT_EQ(FindKind(20)->csPath, "");
    EXPECT_EQ(FindKind(26)->moduleGroup, 0);
    // An unknown kind gives null, so callers have to check before they read a field.
    EXPECT_EQ(FindKind(14), nullptr);
    EXPECT_EQ(ModuleName(2), "kTrainSkill");
    EXPECT_EQ(MaxSkillActivates(4), 2);
    EXPECT_EQ(CardUpgradeConsum(6), 1000);
    EXPECT_FALSE(CardUpgradeConsum(0).has_value());
    EXPECT_EQ(TrainTipsPanelNames.front(), "PanelErrorTips");
    EXPECT_EQ(TrainTipsPanelNames.back(), "PanelSkillImproveSuccess");
    EXPECT_EQ(TrainData::GetPgTypeByName("BtnSkillImprove"), T_SKILL_IMPROVE);
    // An unknown button name does not fail but falls back to the card upgrade page.
    EXPECT_EQ(TrainData::GetPgTypeByName("nothing"), T_CARDS_UPGRADE);
}

}  // namespace

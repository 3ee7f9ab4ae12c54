/*
 * Checks how a reward type maps to a tips kind, a name and a picture. The first test needs no
 * table fixture, while the picture tests load the shipped tables because cards and items take
 * their image from other readers. Illegal types and missing ids are expected to give an empty
 * optional together with a log message.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/reward_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

struct TypeCase {
    const char* name;
    Value type;
    // Zero is a valid kind, used by items and cards; only nullopt means the type was refused.
    std::optional<std::int64_t> tipsType;
    std::optional<std::string> label;
};

TEST(RewardConfigReader, TypesGiveTheirItemKindAndName) {
    const TypeCase cases[] = {
        {"Gold", Value(1), 101, "金币"},        {"Diamonds", Value(2), 102, "钻石"},
        {"Item", Value(3), 0, "道具"},          {"Card", Value(4), 0, "卡牌"},
        {"SoulStone", Value(5), 103, "降魔碎片"}, {"GloryStone", Value(7), 105, "荣耀碎片"},
        {"Experience", Value("8"), 106, "经验"}, {"Nine", Value(9), std::nullopt, std::nullopt},
        {"Zero", Value(0), std::nullopt, std::nullopt}, {"Missing", Value(), std::nullopt, std::nullopt},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_EQ(RewardConfigReader::GetTipsType(c.type), c.tipsType);
        EXPECT_EQ(RewardConfigReader::GetName(c.type), c.label);
        // One capture covers both calls above. The test is has_value, not the number, so type 3
        // with kind 0 must log nothing, while type 9 must log the message.
        EXPECT_EQ(log.Contains("参数不合法 rewardType illegal"), !c.tipsType.has_value());
    }
}

}  // namespace

namespace {

class RewardNodeTest : public table::testing::ShippedTables {};

TEST_F(RewardNodeTest, PicturesByType) {
    const std::string& props = table::seams::Paths().props;
    EXPECT_EQ(RewardConfigReader::GetNode(Value(1))->file, props + "/gold.png");
    EXPECT_EQ(RewardConfigReader::GetNode(Value(6))->file, props + "/shalusuipian.png");
    EXPECT_EQ(RewardConfigReader::GetNode(Value(8))->file, props + "/exp.png");
    // Cards and items pass an id as second argument. The expected path comes from the reader that
    // owns the picture, so the check holds when the table's file names change.
    EXPECT_EQ(RewardConfigReader::GetNode(Value(4), Value(10011))->file, CardResReader::GetAvatarPathByCardId(Value(10011)));
    EXPECT_EQ(RewardConfigReader::GetNode(Value(3), Value(91001))->file, ItemPropReader::GetSmallPic(Value(91001)).file);
}

TEST_F(RewardNodeTest, ItemsAndCardsNeedTheirId) {
    // Types 3 and 4 are legal but cannot be drawn without an id, so they report the missing
    // argument rather than an illegal type.
    for (int type : {3, 4}) {
        engine::LogCapture log;
        EXPECT_EQ(RewardConfigReader::GetNode(Value(type)), std::nullopt);
        EXPECT_TRUE(log.Contains("需要参入额外的参数 extArgs == nil"));
    }
    engine::LogCapture log;
    // An id does not rescue an unknown type: 9 is still reported as illegal.
    EXPECT_EQ(RewardConfigReader::GetNode(Value(9), Value(1)), std::nullopt);
    EXPECT_TRUE(log.Contains("参数不合法 rewardType illegal"));
}

}  // namespace

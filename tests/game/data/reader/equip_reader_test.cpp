/*
 * Exercises the static EquipReader lookups: rows by id, experience rows, attack and defence
 * advances, and the picture specs and file paths built from a row. Misses differ by call: plain
 * lookups give null, path and picture calls give nullopt, and the advance calls raise ScriptError.
 * The tests on the fixture use the shipped tables; the last one writes its own one-row table and
 * points gConfigReader at it.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/reader/equip_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class EquipReaderTest : public table::testing::ShippedTables {};

TEST_F(EquipReaderTest, GetConvertsNumericText) {
    const Value* row = EquipReader::Get(Value(111001));
    ASSERT_NE(row, nullptr);
    // Comparing pointers shows that the text id is converted and lands on the very same row, not
    // on an equal copy.
    EXPECT_EQ(EquipReader::Get(Value("111001")), row);
    EXPECT_EQ(row->at("name"), "古剑");
    EXPECT_EQ(row->at("englishName"), "sword1");
    EXPECT_EQ(row->at("smallImageId"), "sword1_s");
    EXPECT_EQ(row->at("midFrameRect"), Value::parse("[248, 101, 150, 421]"));
}

TEST_F(EquipReaderTest, MissingIdIsAssertedMissingRowIsSilent) {
    engine::LogCapture log;
    // The silent miss has to come first, because the check for an empty log would fail once the
    // null id has been asserted.
    EXPECT_EQ(EquipReader::Get(Value(199999)), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(EquipReader::Get(Value()), nullptr);
    EXPECT_TRUE(log.Contains("[debug] assert > equip resource is nil"));
}

TEST_F(EquipReaderTest, ExperienceRowTakesQualityFirst) {
    // Quality is the first argument and runs up to 6. Swapping the two is caught below, since (6,
    // 3) has a row and (3, 6) has none.
    const Value* top = EquipReader::GetEquipExp(Value(6), Value(3));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->at("id"), 18);
    EXPECT_EQ(top->at("totalExp"), 99999);
    EXPECT_EQ(top->at("upgradeMoney"), 0);
    const Value* q2r1 = EquipReader::GetEquipExp(Value(2), Value(1));
    ASSERT_NE(q2r1, nullptr);
    EXPECT_EQ(q2r1->at("oblationExp"), 188);
    EXPECT_EQ(q2r1->at("totalExp"), 656);

    // Capturing starts after the two successful lookups, so the traceback can only come from the
    // swapped one.
    engine::LogCapture log;
    EXPECT_EQ(EquipReader::GetEquipExp(Value(3), Value(6)), nullptr);
    EXPECT_TRUE(log.Contains("stack traceback"));
}

// One piece at one quality with both expected advances. The name goes into SCOPED_TRACE, so a
// failure tells which case it belongs to.
struct AdvanceCase {
    const char* name;
    int equipId, quality;
    std::int64_t attack, defence;
};

// The expected values are whole because the products are rounded down; rounding to the nearest
// could come out one higher. Quality 1 gives 0 for both values and does not raise, which sets it
// apart from quality 0 in the next test.
TEST_F(EquipReaderTest, AdvanceValuesAreFlooredProducts) {
    const AdvanceCase cases[] = {
        {"IronSwordQuality2", 111001, 2, 563, 329},
        {"IronSwordQuality6", 111001, 6, 1272, 844},
        {"GoldSpearLastRow", 123007, 6, 1479, 2181},
        {"GoldSwordRisingTop", 113005, 6, 2157, 1602},
        {"QualityOneIsZero", 121002, 1, 0, 0},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EquipReader::GetEquipAdvanceAttack(Value(c.equipId), Value(c.quality)), c.attack);
        EXPECT_EQ(EquipReader::GetEquipAdvanceDefence(Value(c.equipId), Value(c.quality)), c.defence);
    }
}

// An advance has no null result to return, so a miss raises. Qualities 0 and 7 lie just outside
// the 1 to 6 used above, and 199999 is an id without a row.
TEST_F(EquipReaderTest, AdvanceOfUnknownPieceOrQualityRaises) {
    EXPECT_THROW(EquipReader::GetEquipAdvanceAttack(Value(199999), Value(2)), engine::ScriptError);
    EXPECT_THROW(EquipReader::GetEquipAdvanceDefence(Value(111001), Value(7)), engine::ScriptError);
    EXPECT_THROW(EquipReader::GetEquipAdvanceAttack(Value(111001), Value(0)), engine::ScriptError);
}

}  // namespace

namespace {

// The spec is a small tree: the background file is the root, children[0] is the photo and
// children[1] the frame, in drawing order. The photo is cropped by midFrameRect read as x, y,
// width, height, so [248, 101, 150, 421] becomes origin (248, 101) and size (150, 421).
TEST_F(EquipReaderTest, MiddlePictureSitsInTheFrameOfItsRarity) {
    const std::string& equips = table::seams::Paths().equips;
    auto iron = EquipReader::GetMiddleEquip(Value(111001), Value(12));
    ASSERT_TRUE(iron);
    EXPECT_EQ(iron->file, equips + "/equip_frame_bg_iron.png");
    ASSERT_EQ(iron->children.size(), 2u);
    EXPECT_EQ(iron->children[0].file, equips + "/large_photo/sword1_l.png");
    ASSERT_TRUE(iron->children[0].textureRect);
    EXPECT_EQ(iron->children[0].textureRect->origin, (engine::Vec2{248, 101}));
    EXPECT_EQ(iron->children[0].textureRect->size, (engine::Size{150, 421}));
    EXPECT_EQ(iron->children[1].file, equips + "/equip_frame_iron.png") << "the frame lies over the photo";

    // The id may be text here as well, and the second argument may be left out.
    auto gold = EquipReader::GetMiddleEquip(Value("113001"));
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->file, equips + "/equip_frame_bg_golden.png");
    EXPECT_EQ(gold->children[1].file, equips + "/equip_frame_golden.png");
    EXPECT_EQ(EquipReader::GetMiddleEquip(Value(199999)), std::nullopt);

    // Without a frame the photo itself becomes the root, so there is no background and no child.
    auto bare = EquipReader::GetMiddleEquipNoFrame(Value(121002));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->file, equips + "/large_photo/spear2_l.png");
    EXPECT_TRUE(bare->children.empty());
}

// The column name picks the folder as well as the file: smallImageId leads to small_photo and
// largeImageId to large_photo. An unknown column gives nullopt just as an unknown id does.
TEST_F(EquipReaderTest, PhotoPaths) {
    const std::string& equips = table::seams::Paths().equips;
    EXPECT_EQ(EquipReader::GetEquipPath(Value(111001), "smallImageId"), equips + "/small_photo/sword1_s.png");
    EXPECT_EQ(EquipReader::GetEquipPath(Value(111003), "largeImageId"), equips + "/large_photo/sword3_l.png");
    EXPECT_EQ(EquipReader::GetEquipPath(Value(199999), "largeImageId"), std::nullopt);
    EXPECT_EQ(EquipReader::GetEquipPath(Value(111003), "noSuchColumn"), std::nullopt);
}

TEST(EquipReaderRows, PieceWithoutRarityIsDrawnIronAndItsRowStaysUnchanged) {
    table::testing::TempRoot root;
    root.WriteModule("equipment_config",
                     table::testing::OneTableModule(
                         "equipment_config", R"("id")", R"(["id", "largeImageId", "midFrameRect", "rarity"])",
                         R"([{"id": 111001, "largeImageId": "sword1_l", "midFrameRect": [1, 2, 3, 4], "rarity": null}])"));
    engine::LogCapture quiet;  // the tables this test does not write are reported missing
    ConfigReader reader(table::TableSource{{root.Path()}});
    gConfigReader = &reader;
    auto pic = EquipReader::GetMiddleEquip(Value(111001));
    // The row is fetched after the picture was built, so a default rarity written back into the
    // table would show up here.
    const Value* row = EquipReader::Get(Value(111001));
    // Cleared before the assertions, because a failed ASSERT returns at once and would leave the
    // global pointing at a destroyed local. The row stays readable, as reader lives until the test
    // ends.
    gConfigReader = nullptr;
    ASSERT_TRUE(pic && row);
    EXPECT_EQ(pic->file, table::seams::Paths().equips + "/equip_frame_bg_iron.png");
    EXPECT_TRUE(row->at("rarity").is_null());
}

}  // namespace

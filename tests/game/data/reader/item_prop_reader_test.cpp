/*
 * Checks item rows and the picture specs built from them: which folder and file an item's category
 * leads to, and which layers are laid on top. The specs are plain data and are mostly compared
 * field by field; one test turns them into real nodes to measure where the count strip and its
 * text end up. The last test swaps in a table of its own to reach a category the reader does not
 * support.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/node_walk.h"
#include "engine/ui/drawn_text.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/reader_fixture.h"
#include "game/ui/common/picture_node.h"

namespace {

using ItemTables = table::testing::ShippedTables;

TEST_F(ItemTables, CurrencyRowsAsGiven) {
    struct Row {
        int id;
        const char* name;
        const char* image;
    };
    const Row rows[] = {{101, "金币", "gold"},           {102, "星钻", "xingzuan"},
                        {103, "降魔之魂石", "xiangmosuipian"}, {104, "众生之魂石", "shalusuipian"},
                        {105, "荣耀之魂石", "rongyaosuipian"}, {106, "经验值", "exp"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const engine::Value* row = ItemPropReader::Get(r.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)["itemName"], r.name);
        EXPECT_EQ((*row)["imageId"], r.image);
        EXPECT_EQ((*row)["itemCategory"], 0);
        EXPECT_EQ((*row)["itemType"], 0);
        EXPECT_EQ((*row)["whetherShow"], 0);
        EXPECT_EQ((*row)["exchangeReward"], 0);
    }
    EXPECT_EQ(ItemPropReader::Get("101"), ItemPropReader::Get(101));
}

// The log shows what became of the id: 424242 is printed as it is, while "x" is not a number and
// is printed as 0.
TEST_F(ItemTables, MissingRowAssertsWithTheId) {
    engine::LogCapture log;
    EXPECT_EQ(ItemPropReader::Get(424242), nullptr);
    EXPECT_EQ(ItemPropReader::Get("x"), nullptr);
    EXPECT_TRUE(log.Contains("[debug] assert > Props Id = 424242, not exist!!!"));
    EXPECT_TRUE(log.Contains("[debug] assert > Props Id = 0, not exist!!!"));
}

TEST_F(ItemTables, SmallPictureByCategory) {
    struct Case {
        const char* name;
        engine::Value id;
        std::string file;
        std::size_t children;
    };
    // These names are read from the shipped rows, so renaming an image in the table does not break
    // the test; the folder and the extension are what is pinned.
    const std::string cardSmall = "res/cards_res/small_photo/" + (*ItemPropReader::Get(10011))["imageId"].get<std::string>() + ".png";
    const std::string pieceSmall = "res/cards_res/small_photo/" + (*ItemPropReader::Get(80005))["imageId"].get<std::string>() + ".png";
    const Case cases[] = {
        {"Currency", 101, "res/props/gold.png", 0},
        {"Consumable", 91001, "res/props/91001.png", 0},
        {"Material", 70111, "res/props/70111.png", 0},
        {"UniversalPiece", 80001, "res/props/80001.png", 0},
        {"CardPiece", 80005, pieceSmall, 1},
        {"Card", 10011, cardSmall, 0},
        {"Equipment", 121001, "res/equips_res/small_photo/" + (*ItemPropReader::Get(121001))["imageId"].get<std::string>() + ".png", 0},
        {"NoRow", 424242, "res/layout/images/library/library_bg_soulhead.png", 0},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table::PictureSpec pic = ItemPropReader::GetSmallPic(c.id);
        EXPECT_EQ(pic.kind, table::PictureSpec::Kind::Sprite);
        EXPECT_EQ(pic.file, c.file);
        // Has to be an ASSERT, since the next check indexes children[0].
        ASSERT_EQ(pic.children.size(), c.children);
        if (c.children) {
            EXPECT_EQ(pic.children[0].file, "res/props/tower_mask_chip.png");
        }
    }
}

// Leaving the count out and passing 0 are different things: no argument means no strip, while 0
// still draws a strip reading X0. A caller that wants a bare icon must omit the argument.
TEST_F(ItemTables, CountStripOnlyWhenCountGiven) {
    table::PictureSpec none = ItemPropReader::GetSmallPicByCount(102);
    EXPECT_TRUE(none.children.empty());
    table::PictureSpec zero = ItemPropReader::GetSmallPicByCount(102, 0);
    ASSERT_EQ(zero.children.size(), 1u);
    const table::PictureSpec& strip = zero.children[0];
    EXPECT_EQ(strip.file, "res/layout/images/common_2/pub_bg_darkred_01.png");
    // The quotient is about 1.084 and has no exact float form, so it is compared with a tolerance
    // of a few units in the last place.
    EXPECT_FLOAT_EQ(strip.scale, 90.0f / 83.0f);
    EXPECT_EQ(strip.anchor, (engine::Vec2{0, 0}));
    // inside the tile's rim, its count ending clear of the rim
    EXPECT_EQ(strip.placeInParent, (engine::Vec2{ItemPropReader::kStripInset, ItemPropReader::kStripInset}));
    ASSERT_EQ(strip.children.size(), 1u);
    EXPECT_EQ(strip.children[0].text, "X0");
    EXPECT_EQ(strip.children[0].fontSize, 20);
    // Anchoring at the right edge and half height pins the end of the text at kCountRight, so a
    // longer count grows to the left and not over the rim.
    EXPECT_EQ(strip.children[0].anchor, (engine::Vec2{1.0f, 0.5f}));
    EXPECT_EQ(strip.children[0].placeInParent, (engine::Vec2{ItemPropReader::kCountRight, 0.5f}));
    EXPECT_EQ(ItemPropReader::GetSmallPicByCount(101, 25).children[0].children[0].text, "X25");
}

// Without art the icon is a tile with a rim: its count strip lies inside the rim and the count,
// however long, ends clear of it and starts inside the strip.
TEST_F(ItemTables, TheCountStripAndItsCountStayInsideTheTilesRim) {
    // The counts run from one digit to seven and are passed as text. Since the right end is
    // pinned, the longest one tests the left edge of the strip.
    for (const char* count : {"0", "500", "10000", "2000000"}) {
        SCOPED_TRACE(count);
        engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(ItemPropReader::GetSmallPicByCount(101, engine::Value(count)));
        const engine::Size tile = icon->GetContentSize();
        ASSERT_GT(tile.width, 0);
        // The rim is 5% of the tile's shorter side, held between 1.5 and 3: a side of 40 gives 2,
        // a side of 20 gives 1.5 and a side of 100 gives 3.
        const float rim = std::clamp(std::min(tile.width, tile.height) * 0.05f, 1.5f, 3.0f);
        const engine::Rect inner{{rim, rim}, {tile.width - 2 * rim, tile.height - 2 * rim}};
        ASSERT_EQ(icon->GetChildren().size(), 1u);
        engine::Node& strip = *icon->GetChildren()[0];
        // Takes the strip's own rectangle into the tile's coordinates, so that it can be compared
        // with inner. The 0.01 in the checks absorbs float rounding.
        const engine::Rect band = engine::BoundsUnder(strip.LocalTransform(), {{0, 0}, strip.GetContentSize()});
        EXPECT_GE(band.origin.x, inner.origin.x - 0.01f);
        EXPECT_GE(band.origin.y, inner.origin.y - 0.01f);
        EXPECT_LE(band.origin.x + band.size.width, inner.origin.x + inner.size.width + 0.01f);
        ASSERT_EQ(strip.GetChildren().size(), 1u);
        const engine::Node& label = *strip.GetChildren()[0];
        const auto local = engine::LocalDrawnTextRect(label);
        ASSERT_TRUE(local.has_value());
        // The label's transform applies first and the strip's second, which carries the text from
        // label to strip to tile. The other order would put the text in the wrong place, as the
        // strip is scaled and shifted.
        const engine::Rect text = engine::BoundsUnder(strip.LocalTransform() * label.LocalTransform(), *local);
        EXPECT_GT(text.origin.x, band.origin.x) << "the count starts inside its strip";
        // Stricter than staying inside: 2 more units must remain free between the text and the
        // rim.
        EXPECT_LT(text.origin.x + text.size.width, inner.origin.x + inner.size.width - 2) << "the count ends clear of the rim";
    }
}

// Kinds run from 1 to 3, and the numbers on either side give nullopt, not a default icon. Kind 2
// has the same picture name as currency row 104, but the text in piece2 is its own and differs
// from that row's itemName.
TEST_F(ItemTables, PieceIconsOfTheThreeKinds) {
    EXPECT_EQ(ItemPropReader::GetPieceIconPathById(1), "res/props/xiangmosuipian.png");
    EXPECT_EQ(ItemPropReader::GetPieceIconPathById(2), "res/props/shalusuipian.png");
    EXPECT_EQ(ItemPropReader::GetPieceIconPathById(3), "res/props/rongyaosuipian.png");
    EXPECT_EQ(ItemPropReader::GetPieceIconPathById(4), std::nullopt);
    EXPECT_EQ(ItemPropReader::GetPieceIconPathById(0), std::nullopt);
    EXPECT_STREQ(ItemPropReader::piece2.itemName, "众生之魂碎片");
}

// Category 9 is written into a table made for this test. The spec is held by value, so it can be
// examined after gConfigReader has been cleared.
TEST(ItemPictures, UnsupportedCategoryGivesEmptySprite) {
    table::testing::TempRoot root;
    root.WriteModule("item_config", table::testing::OneTableModule(
                                        "item_config", R"("itemId")", R"(["itemId", "imageId", "itemCategory"])",
                                        R"([{"itemId": 7, "imageId": "odd", "itemCategory": 9}])"));
    engine::LogCapture log;
    ConfigReader reader(table::TableSource{{root.Path()}});
    gConfigReader = &reader;
    table::PictureSpec pic = ItemPropReader::GetSmallPic(7);
    gConfigReader = nullptr;
    EXPECT_EQ(pic.kind, table::PictureSpec::Kind::EmptySprite);
    EXPECT_TRUE(log.Contains("[ItemPropReader.GetSmallPic] itemCategory = 9, Unsupport Category! 不支持的类型"));
}

}  // namespace

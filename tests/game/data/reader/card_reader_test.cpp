/*
 * Runs the card, card picture, strategy and summon gate readers over the shipped tables, then two
 * tests over small tables written to a temporary folder. The readers treat bad keys and missing
 * rows differently, and much of the code pins that down: CardReader and gCardpackge throw on a key
 * that is not a number and return null for an unknown id, CardResReader falls back to card 10011,
 * and CardStrategyReader returns null for an unknown id without logging. The last two tests point
 * gConfigReader at a local reader and must clear it before that reader goes away.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/card_strategy_reader.h"
#include "game/data/reader/cardpackge_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using CardTables = table::testing::ShippedTables;

TEST_F(CardTables, CardReaderTakesNumbersOnly) {
    const engine::Value* row = CardReader::Get(10031);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CardReader::Get(10031), row) << "the table's own row, shared";
    EXPECT_EQ((*row)["attackGrow"], 36);
    EXPECT_EQ((*row)["defenceGgrow"], 60);
    // Numeric text is refused even though it spells a number, since this reader checks the key's
    // type and does not convert it. A boolean is no number either.
    for (const engine::Value& key : {engine::Value("10011"), engine::Value(nullptr), engine::Value(true)}) {
        try {
            CardReader::Get(key);
            FAIL() << key.dump();
        } catch (const engine::ScriptError& e) {
            EXPECT_STREQ(e.what(), "[] parameter error! expect number parameter");
        }
    }
}

TEST_F(CardTables, CardReaderAssertsMissingRow) {
    engine::LogCapture log;
    EXPECT_EQ(CardReader::Get(99999), nullptr);
    EXPECT_TRUE(log.Contains("[debug] assert > cardinfo is nil, cardid = 99999"));
    // In release mode a miss still returns null but logs nothing, so callers have to handle null
    // in both modes. The second capture starts after the switch, which keeps the debug line
    // recorded above out of its check.
    table::seams::SetRelease(true);
    engine::LogCapture quiet;
    EXPECT_EQ(CardReader::Get(99999), nullptr);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(CardTables, HeroStagesShareNameAndBaseValues) {
    const engine::Value& s1 = *CardReader::Get(10031);
    const engine::Value& s2 = *CardReader::Get(10032);
    const engine::Value& s3 = *CardReader::Get(10033);
    // The three stages of one hero differ in growth, not in base values: attackGrow goes 36, 43,
    // 54 and defenceGgrow 60, 72, 90 across ids 10031 to 10033. A change to a shared column has to
    // be made in all three rows.
    for (const char* col : {"name", "description", "source", "attack", "defence", "camp"}) {
        EXPECT_EQ(s1[col], s2[col]) << col;
        EXPECT_EQ(s1[col], s3[col]) << col;
    }
    EXPECT_EQ(s2["attackGrow"], 43);
    EXPECT_EQ(s2["defenceGgrow"], 72);
    EXPECT_EQ(s3["attackGrow"], 54);
    EXPECT_EQ(s3["defenceGgrow"], 90);
    // wakeIf is 1 on the first two stages and 0 on the last.
    EXPECT_EQ(s1["wakeIf"], 1);
    EXPECT_EQ(s2["wakeIf"], 1);
    EXPECT_EQ(s3["wakeIf"], 0);
}

TEST_F(CardTables, ShippedTableHoldsANewPlayerCardAndSpecialCards) {
    ASSERT_NE(CardReader::Get(10014), nullptr) << "the shipped table holds a new-player card";
    EXPECT_EQ((*CardReader::Get(10014))["cardType"], 1);
    // Slot 3 of the array counts special cards, not heroes of a fourth rarity;
    // CountsFollowTypeAndRarityRules shows how the slots are filled.
    EXPECT_GT(CardReader::GetCardCountOfTypeAndRarity()[3], 0);
    EXPECT_GT(CardReader::GetCardCount(), 0);
}

TEST_F(CardTables, CardResReaderConvertsTextAfterOneAssertion) {
    engine::LogCapture log;
    const engine::Value& byText = CardResReader::Get("10011");
    // The number key must add no log line of its own, because the next check expects exactly one
    // line from both lookups together.
    EXPECT_EQ(&byText, &CardResReader::Get(10011));
    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    // rfind with start position 0 tests for a prefix, so whatever follows this text in the line is
    // left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("[debug] assert > [CardResReader.Get] parameter error! expect number but it is string", 0), 0u);
}

TEST_F(CardTables, CardResReaderFallsBackToCard10011) {
    struct Case {
        const char* name;
        engine::Value key;
        const char* message;
    };
    // An unknown id is reported as itself, while null and a word are reported as 0. All three
    // still get the row of card 10011, so callers receive a usable reference.
    const Case cases[] = {
        {"MissingId", 55555, "card resource is nil, cardid = 55555"},
        {"NoKey", nullptr, "card resource is nil, cardid = 0"},
        {"Word", "abc", "card resource is nil, cardid = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_EQ(&CardResReader::Get(c.key), &CardResReader::Get(10011));
        // The message is searched for and lines are not counted, since a text key also brings the
        // type assertion checked in the test above.
        EXPECT_TRUE(log.Contains(c.message)) << log.Joined();
    }
}

TEST_F(CardTables, MiddleCardFramesByRarityAndShowsLevel) {
    const engine::Value& res = CardResReader::Get(10031);
    table::PictureSpec withLevel = CardResReader::GetMiddleCard(10031, 25);
    std::string frames[] = {"iron", "silver", "golden"};
    // Rarity starts at 1 and the array at 0, so rarity 3 picks frames[2], "golden". The same metal
    // name has to appear in both the background and the frame file.
    std::string metal = frames[res["rarity"].get<std::size_t>() - 1];
    EXPECT_EQ(withLevel.file, "res/cards_res/card_frame_bg_" + metal + ".png");
    // The outer picture is the background; its children are the art, the frame and the level
    // label, in that order. The indexes below depend on it.
    ASSERT_EQ(withLevel.children.size(), 3u);
    const table::PictureSpec& art = withLevel.children[0];
    EXPECT_EQ(art.file, "res/cards_res/large_photo/" + res["largeImageId"].get<std::string>() + ".png");
    ASSERT_TRUE(art.textureRect.has_value());
    EXPECT_EQ(art.textureRect->origin.x, 248);
    EXPECT_EQ(art.textureRect->size.height, 421);
    EXPECT_EQ(withLevel.children[1].file, "res/cards_res/card_frame_" + metal + ".png");
    const table::PictureSpec& label = withLevel.children[2];
    EXPECT_EQ(label.kind, table::PictureSpec::Kind::Label);
    EXPECT_EQ(label.text, "25");
    EXPECT_EQ(label.fontSize, 16);
    EXPECT_EQ(label.color, (engine::Color3{0, 0, 0}));
    EXPECT_TRUE(label.outline.has_value()) << "the dark number keeps a light rim";
    EXPECT_EQ(label.placeInParent, (engine::Vec2{0.25f, 0.93f}));
    // Without a level the label is still there with empty text, so the number and order of
    // children do not change.
    EXPECT_EQ(CardResReader::GetMiddleCard(10031).children[2].text, "");
}

TEST_F(CardTables, AvatarPathUsesSmallPicture) {
    // The expected path is built from the row itself, so a new picture name in the table does not
    // break the test.
    EXPECT_EQ(CardResReader::GetAvatarPathByCardId(10011),
              "res/cards_res/small_photo/" + CardResReader::Get(10011)["smallImageId"].get<std::string>() + ".png");
}

TEST_F(CardTables, StrategyConvertsKeyAndMissesSilently) {
    engine::LogCapture log;
    ASSERT_NE(CardStrategyReader::GetCardStrategy(10031), nullptr);
    // Text converts here without an assertion, unlike in CardResReader, and leads to the same
    // shared row.
    EXPECT_EQ(CardStrategyReader::GetCardStrategy("10031"), CardStrategyReader::GetCardStrategy(10031));
    EXPECT_EQ(CardStrategyReader::GetCardStrategy(55555), nullptr);
    // This has to come before the null key, which does log a line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(CardStrategyReader::GetCardStrategy(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("arg error nCardId == nil"));
}

TEST_F(CardTables, SummonGatesShownWhole) {
    struct Gate {
        int id;
        const char* name;
        std::vector<int> examples;
    };
    const Gate gates[] = {
        {11, "降魔之门", {10153, 10371, 10053, 10181}},
        {12, "众生之门", {10123, 10463, 10333, 10213}},
        {13, "荣耀之门", {10533, 10351, 10103, 10633}},
        {14, "金卡卡包", {10713, 10501, 10473, 10403, 10723, 10573}},
    };
    for (const Gate& g : gates) {
        const engine::Value* row = gCardpackge::Get(g.id);
        ASSERT_NE(row, nullptr) << g.id;
        EXPECT_EQ((*row)["cardBagName"], g.name);
        EXPECT_EQ((*row)["consume"], 100);
        // The example cards must match in order and number as well as in value.
        EXPECT_EQ((*row)["exampleCard"].get<std::vector<int>>(), g.examples);
    }
    // Gate 11 exists, so the throw comes from the key being text and not from a missing row.
    EXPECT_THROW(gCardpackge::Get("11"), engine::ScriptError);
    engine::LogCapture log;
    // 15 is one past the last gate listed above. The miss is logged with the same wording that
    // CardReader uses.
    EXPECT_EQ(gCardpackge::Get(15), nullptr);
    EXPECT_TRUE(log.Contains("cardinfo is nil, cardid = 15"));
}

}  // namespace

namespace {

TEST(CardCounts, CountsFollowTypeAndRarityRules) {
    table::testing::TempRoot root;
    // Heroes by rarity (one new-player card ending in 4), specials of kinds 2 to 4, and kinds the
    // collection does not count.
    root.WriteModule("card_config", table::testing::OneTableModule("card_config", R"("id")", R"(["id", "cardType", "rarity"])",
                                                                   R"([{"id": 10011, "cardType": 1, "rarity": 1},
                                                                       {"id": 10012, "cardType": 1, "rarity": 1},
                                                                       {"id": 10014, "cardType": 1, "rarity": 1},
                                                                       {"id": 20011, "cardType": 1, "rarity": 2},
                                                                       {"id": 30011, "cardType": 1, "rarity": 3},
                                                                       {"id": 30012, "cardType": 1, "rarity": 3},
                                                                       {"id": 30013, "cardType": 1, "rarity": 3},
                                                                       {"id": 30021, "cardType": 1, "rarity": 4},
                                                                       {"id": 40000, "cardType": 2, "rarity": 1},
                                                                       {"id": 40015, "cardType": 3, "rarity": 2},
                                                                       {"id": 40016, "cardType": 4, "rarity": 3},
                                                                       {"id": 50001, "cardType": 5, "rarity": 1},
                                                                       {"id": 60001, "cardType": 0, "rarity": 1}])"));
    // Only card_config exists in this root, so loading reports the other members' missing tables;
    // the capture must be in place before the reader is built.
    engine::LogCapture quiet;
    ConfigReader reader(table::TableSource{{root.Path()}});
    gConfigReader = &reader;
    // Slot 0 counts 10011 and 10012 but leaves out 10014, slot 1 counts 20011, and slot 2 counts
    // 30011 to 30013. Slot 3 counts the three rows of types 2 to 4. Hero 30021 of rarity 4 enters
    // no slot, nor do types 5 and 0.
    EXPECT_EQ(CardReader::GetCardCountOfTypeAndRarity(), (std::array<int, 4>{2, 1, 3, 3}));
    EXPECT_EQ(CardReader::GetCardCount(), 8) << "every hero row, the new-player card and rarity 4 included";
    // The global points at a local object, so it is cleared before that object is destroyed.
    gConfigReader = nullptr;
}

TEST(CardResReload, DroppedTableLoadsAfreshForTheReader) {
    table::testing::TempRoot root;
    // The picture name is pasted into the JSON without escaping, so it must hold no quotes or
    // backslashes.
    auto cardRes = [](const char* small) {
        return table::testing::OneTableModule(
            "cardRes_config", R"("cardId")", R"(["cardId", "smallImageId"])",
            std::string(R"([{"cardId": 10011, "smallImageId": ")") + small + "\"}]");
    };
    root.WriteModule("cardRes_config", cardRes("old_s"));
    engine::LogCapture quiet;
    ConfigReader reader(table::TableSource{{root.Path()}});
    gConfigReader = &reader;
    EXPECT_EQ(CardResReader::GetAvatarPathByCardId(10011), "res/cards_res/small_photo/old_s.png");
    root.WriteModule("cardRes_config", cardRes("new_s"));
    // Drop returns true because the module was loaded. The next lookup then reads the rewritten
    // file by itself, with no LoadAll in between.
    EXPECT_TRUE(reader.Modules().Drop("cardRes_config"));
    EXPECT_EQ(CardResReader::GetAvatarPathByCardId(10011), "res/cards_res/small_photo/new_s.png");
    gConfigReader = nullptr;
}

}  // namespace

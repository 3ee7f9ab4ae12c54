/*
 * Checks how the main-story data turns the player's newest stage and the current selection into
 * open stages, map images, energy costs and drops. A stage id is 10000 + part * 1000 + chapter *
 * 100 + section, so ids sort in playing order. SetNewest changes the player record, which is read
 * at each query, while SetCurCopyInfo changes a selection that stays in the module and feeds the
 * chapter, cost and drop queries. Expected values come partly from the loaded tables, so the
 * config must be initialised first.
 */
#include "game/ui/copy/copy_main_data.h"

#include <gtest/gtest.h>

#include "../framework_fixture.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/item_prop_reader.h"

namespace {

class CopyMainDataTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        gConfigReader->Init();  // builds the main-story index
        // Makes each test start from an empty selection; the selection test relies on this when it
        // expects stage 0.
        ModuleRegistry::Release<CopyMainData>();
    }
    static void SetNewest(std::int64_t id) { gDataMgr->GetUserinfo().lastFubenId = id; }
    static CopyMainData& Data() { return gCopyMainData(); }
};

struct Stage {
    std::int64_t p, c, s;
};

TEST_F(CopyMainDataTest, NewestStageFromThePlayerRecord) {
    // Zero is a player without progress and counts as standing at the first stage, 11101.
    SetNewest(0);
    CopyInfo last = Data().GetLastCopyInfo();
    EXPECT_EQ(last.fubenId, 11101);
    EXPECT_EQ(last.partIndex, 1);
    EXPECT_EQ(last.chapterIndex, 1);
    EXPECT_EQ(last.sectionIndex, 1);

    SetNewest(13205);  // read afresh: no stale value
    last = Data().GetLastCopyInfo();
    EXPECT_EQ(last.fubenId, 13205);
    EXPECT_EQ(last.partIndex, 3);
    EXPECT_EQ(last.chapterIndex, 2);
    EXPECT_EQ(last.sectionIndex, 5);

    // Part 6 lies past the five parts of the story: this is the value once 15510 is done.
    SetNewest(16101);
    last = Data().GetLastCopyInfo();
    EXPECT_EQ(last.partIndex, 6);
    EXPECT_EQ(last.chapterIndex, 1);
    EXPECT_EQ(last.sectionIndex, 1);
}

TEST_F(CopyMainDataTest, StagesOpenUpToTheNewestOne) {
    struct Case {
        std::int64_t newest;
        Stage stage;
        bool open;
    };
    // The newest stage itself is open and later ones are closed. With 12101, stage 1-5-10 is 11510
    // and open, while 2-1-2 is 12102 and closed.
    const Case cases[] = {
        {0, {1, 1, 1}, true},      {0, {1, 1, 2}, false},     {11106, {1, 1, 6}, true},
        {11106, {1, 1, 1}, true},  {11106, {1, 1, 7}, false}, {11106, {1, 2, 1}, false},
        {12101, {1, 5, 10}, true}, {12101, {2, 1, 1}, true},  {12101, {2, 1, 2}, false},
        {15501, {5, 5, 2}, false}, {16101, {5, 5, 10}, true}, {16101, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.newest << " " << c.stage.p << "-" << c.stage.c << "-" << c.stage.s);
        SetNewest(c.newest);
        EXPECT_EQ(Data().IsAssignIndexEnabled(c.stage.p, c.stage.c, c.stage.s), c.open);
    }
    // With the story finished all 5 * 5 * 10 = 250 stages must be open.
    SetNewest(16101);
    int open = 0;
    for (int p = 1; p <= 5; ++p)
        for (int c = 1; c <= 5; ++c)
            for (int s = 1; s <= 10; ++s) open += Data().IsAssignIndexEnabled(p, c, s) ? 1 : 0;
    EXPECT_EQ(open, 250);
}

TEST_F(CopyMainDataTest, ChaptersAndPartsOfTheSelection) {
    SetNewest(11106);
    // Only the named fields change; the others keep what was selected before.
    Data().SetCurCopyInfo({.partIndex = 1});
    EXPECT_TRUE(Data().IsCurChapterEnabled(1));
    // Chapter 2 begins at 11201, beyond the newest stage 11106.
    EXPECT_FALSE(Data().IsCurChapterEnabled(2));
    EXPECT_FALSE(Data().IsCurPartAllOpen());

    SetNewest(12101);
    EXPECT_TRUE(Data().IsCurPartAllOpen());
    EXPECT_TRUE(Data().IsCurChapterEnabled(5));
    Data().SetCurCopyInfo({.partIndex = 2});
    EXPECT_TRUE(Data().IsCurChapterEnabled(1));
    EXPECT_FALSE(Data().IsCurChapterEnabled(2));
    EXPECT_FALSE(Data().IsCurPartAllOpen());

    SetNewest(15501);  // chapter 5 reached opens the whole part though its later stages are closed
    Data().SetCurCopyInfo({.partIndex = 5});
    EXPECT_TRUE(Data().IsCurPartAllOpen());
    // Part 5 stays selected from the call above, so sections 1 and 2 are 15501, the newest, and
    // 15502, still closed.
    Data().SetCurCopyInfo({.chapterIndex = 5});
    EXPECT_TRUE(Data().IsCurSectionEnabled(1));
    EXPECT_FALSE(Data().IsCurSectionEnabled(2));
}

TEST_F(CopyMainDataTest, SelectionKeepsTheStageUntilChapterAndSectionAreKnown) {
    // A reference, not a copy: every later check sees the change made by the SetCurCopyInfo call
    // before it.
    const CopyInfo& cur = Data().GetCurCopyInfo();
    EXPECT_EQ(cur.fubenId, 0);
    Data().SetCurCopyInfo({.partIndex = 2});
    EXPECT_EQ(cur.partIndex, 2);
    EXPECT_EQ(cur.fubenId, 0) << "chapter 0 is missing: the stage stays";
    Data().SetCurCopyInfo({.chapterIndex = 3});
    EXPECT_EQ(cur.fubenId, 0) << "section 0: empty";
    Data().SetCurCopyInfo({.sectionIndex = 4});
    EXPECT_EQ(cur.fubenId, 12304);
    // The index is stored even though no such part exists; only the stage id keeps its last valid
    // value.
    Data().SetCurCopyInfo({.partIndex = 9});
    EXPECT_EQ(cur.fubenId, 12304) << "a missing part leaves the stage";
    EXPECT_EQ(cur.partIndex, 9);
    Data().SetCurCopyInfo({.partIndex = 1, .chapterIndex = 1, .sectionIndex = 10});
    EXPECT_EQ(cur.fubenId, 11110);
}

TEST_F(CopyMainDataTest, ChapterImagesInSectionOrder) {
    Data().SetCurCopyInfo({.partIndex = 1});
    const auto images = Data().GetCurChapterImageConfigs(1);
    ASSERT_EQ(images.size(), 10u);
    const engine::Value* row = gCopyMainly->Get(engine::Value(11103));
    ASSERT_NE(row, nullptr);
    // The list counts from 0, so entry 2 belongs to section 3, stage 11103.
    EXPECT_EQ(images[2].image, engine::GetString(*row, "sceneId", ""));
    EXPECT_FLOAT_EQ(images[2].pos.x, static_cast<float>(engine::AsNumber(row->at("imageLocation")[0]).value_or(-1)));
    EXPECT_TRUE(Data().GetCurChapterImageConfigs(9).empty());
}

TEST_F(CopyMainDataTest, EnergyCostsFollowTheTwoColumns) {
    for (std::int64_t id : {11101, 11110, 13507}) {
        SCOPED_TRACE(id);
        // Takes the id apart again: 13507 gives 13 % 10 = part 3, 135 % 10 = chapter 5 and section
        // 7. The section uses % 100 because it runs up to 10, as in 11110.
        Data().SetCurCopyInfo({.partIndex = (id / 1000) % 10, .chapterIndex = (id / 100) % 10, .sectionIndex = id % 100});
        const engine::Value* row = gCopyMainly->Get(engine::Value(id));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Data().GetCurChapterNeedEnergys(true), engine::GetInt(*row, "energyConsume1", -1));
        EXPECT_EQ(Data().GetCurChapterNeedEnergys(false), engine::GetInt(*row, "energyConsume2", -1));
    }
}

TEST_F(CopyMainDataTest, DropListLeavesTheTicketOutAndAddsTheEquipment) {
    Data().SetCurCopyInfo({.partIndex = 1, .chapterIndex = 1, .sectionIndex = 1});  // {{91007,..},{70111,..}}
    const auto drops = Data().NowSentionRewards();
    // The table row names two items, 91007 and 70111; the first is the ticket and is left out.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].type, 4);
    EXPECT_EQ(drops[0].id, 70111);
    const engine::Value* item = ItemPropReader::Get(engine::Value(70111));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(drops[0].imgPath, gResPath + "/props/" + engine::GetString(*item, "imageId", "") + ".png");

    // Part 1 and chapter 1 remain selected, so this moves to stage 11110.
    Data().SetCurCopyInfo({.sectionIndex = 10});  // the tenth stage also drops equipment 111001
    const auto tenth = Data().NowSentionRewards();
    ASSERT_EQ(tenth.size(), 2u);
    EXPECT_EQ(tenth[1].type, 8);
    EXPECT_EQ(tenth[1].id, 111001);
    const engine::Value* equip = ItemPropReader::Get(engine::Value(111001));
    ASSERT_NE(equip, nullptr);
    // Equipment pictures come from a different folder than the props checked above, chosen by the
    // drop's type.
    EXPECT_EQ(tenth[1].imgPath,
              gResPath + "/equips_res/small_photo/" + engine::GetString(*equip, "imageId", "") + ".png");
}

TEST(CopyConst, PartStarts) {
    // A part start is section 1 of chapter 1 in parts 2 to 6. The very first stage, 11101, does
    // not count, nor does a chapter start such as 12201.
    for (std::int64_t id : {12101, 13101, 14101, 15101, 16101}) EXPECT_TRUE(copy_const::IsPartStart(id)) << id;
    for (std::int64_t id : {11101, 11201, 12201, 15510}) EXPECT_FALSE(copy_const::IsPartStart(id)) << id;
    // Section 10 fills both last digits: 10000 + 2000 + 300 + 10.
    EXPECT_EQ(copy_const::StageId(2, 3, 10), 12310);
}

}  // namespace

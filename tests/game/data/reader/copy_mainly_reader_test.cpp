/*
 * Covers gCopyMainly on the shipped tables: single stage rows, stage names, and the index of
 * parts, chapters and stages. The index is empty until Init runs, while rows and names can be read
 * without it. The last test replaces the fixture's reader with one loaded under Korean to check
 * the translated names.
 */
#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/log.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class CopyMainlyTest : public table::testing::ShippedTables {};

struct NameCase {
    const char* name;
    Value copyId;
    std::optional<std::string> expected;
};

TEST_F(CopyMainlyTest, StageNamesFromPartChapterAndSection) {
    // A stage id is 10000 plus part, chapter and a two-digit section: 13308 is part 3, chapter 3,
    // section 8. 11111 would be section 11, which has no row, so there is no name. Numeric text is
    // accepted here.
    const NameCase cases[] = {
        {"ThirdPart", Value(13308), "第三篇3-8"},
        {"NumericText", Value("11101"), "第一篇1-1"},
        {"TenthSection", Value(15510), "第五篇5-10"},
        {"AllCleared", Value(16101), "已全部通关"},
        {"NoRow", Value(11111), std::nullopt},
        {"NotANumber", Value("abc"), std::nullopt},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gCopyMainly->GetFuBenNameById(c.copyId), c.expected);
    }
}

TEST_F(CopyMainlyTest, GetTakesTheKeyAsGivenAndReportsMisses) {
    engine::LogCapture log;
    const Value* row = gCopyMainly->Get(Value(11101));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->at("sceneId"), "main_desert");
    EXPECT_EQ(gCopyMainly->Get(Value(11101)), row) << "rows are shared";
    EXPECT_TRUE(log.Lines().empty());

    // Get does not convert, so text misses although the row exists; the message still shows 11101.
    EXPECT_EQ(gCopyMainly->Get(Value("11101")), nullptr);
    EXPECT_TRUE(log.Contains("[debug] assert > config is nil in [CopyMainlyReader:Get] function, copyId = 11101"));
    log.Clear();
    EXPECT_EQ(gCopyMainly->Get(Value()), nullptr);
    EXPECT_TRUE(log.Contains("copyId = 0"));
}

TEST_F(CopyMainlyTest, ReleaseBuildReportsNothing) {
    table::seams::SetRelease(true);
    engine::LogCapture log;
    EXPECT_EQ(gCopyMainly->Get(Value(10000)), nullptr);
    EXPECT_FALSE(log.Contains("assert"));
}

TEST_F(CopyMainlyTest, IndexTakenBeforeInitIsFilledByInit) {
    // The reference is taken first on purpose: Init must fill this same object, because callers
    // may already hold it.
    const MainlyConfig& index = gCopyMainly->GetMainlyConfig();
    EXPECT_TRUE(index.empty());
    reader_->Init();
    ASSERT_EQ(&gCopyMainly->GetMainlyConfig(), &index);
    ASSERT_EQ(index.size(), 6u);
    for (std::int64_t p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        const Part& part = index.at(p);
        EXPECT_EQ(part.id, p) << "each part's first stage carries its title";
        EXPECT_FALSE(part.title.empty());
        ASSERT_EQ(part.chapter.size(), 5u);
        for (const auto& [c, chapter] : part.chapter) {
            EXPECT_EQ(chapter.id, c);
            ASSERT_EQ(chapter.copyIds.size(), 10u);
            // For part 3 and chapter 2, the tenth stage is 10000 + 3000 + 200 + 10 = 13210.
            EXPECT_EQ(chapter.copyIds.at(10), 10000 + p * 1000 + c * 100 + 10);
            EXPECT_EQ(chapter.imageConfs.size(), 10u);
        }
    }
    const ImageConf& first = index.at(1).chapter.at(1).imageConfs.at(1);
    EXPECT_EQ(index.at(1).chapter.at(1).copyIds.at(1), 11101);
    EXPECT_EQ(first.image, "main_desert");
    EXPECT_EQ(first.pos, (engine::Vec2{-362, -127}));

    // Part 6 holds nothing but the marker stage 16101, the one whose name reads as all cleared.
    const Part& cleared = index.at(6);
    EXPECT_EQ(cleared.id, 0) << "the marker row has no title";
    ASSERT_EQ(cleared.chapter.size(), 1u);
    EXPECT_EQ(cleared.chapter.at(1).copyIds, (std::map<std::int64_t, std::int64_t>{{1, 16101}}));
}

TEST_F(CopyMainlyTest, EachTranslatedPieceGoesThroughTheLanguageTableAlone) {
    // The global is cleared before the old reader is destroyed, so it does not point at a dead
    // object. The language is then set before the new reader loads.
    gConfigReader = nullptr;
    reader_.reset();
    engine::SetDeviceLanguage(engine::Language::Korean);
    reader_ = std::make_unique<ConfigReader>(table::TableSource{{table::testing::ShippedRoot()}});
    {
        engine::LogCapture quiet;
        reader_->LoadAll();
    }
    gConfigReader = reader_.get();
    // The part's number and its word are translated, while "3-8" is added unchanged.
    EXPECT_EQ(gCopyMainly->GetFuBenNameById(Value(13308)), "제3장3-8") << "digits and the hyphen stay";
}

}  // namespace

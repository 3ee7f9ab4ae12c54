/*
 * Checks the help pages found by screen id, then the shape of the loading tips and the question
 * list, which are read straight from their tables. A screen id is not a row id, so the page test
 * compares getText with the row it should have come from.
 */
#include <gtest/gtest.h>

#include "game/data/reader/helptext_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using HelpTables = table::testing::ShippedTables;

TEST_F(HelpTables, PageByScreenId) {
    const table::Table& help = gConfigReader->GetTable("help_text", "helpText_config");
    ASSERT_EQ(help.Size(), 12u);
    // Listed in row order: index i belongs to row i + 1, so screen 4 is row 1 and screen 51 is row
    // 12.
    const int uids[] = {4, 15, 16, 19, 21, 22, 24, 25, 43, 49, 50, 51};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(uids[i]);
        std::optional<std::string> page = HelpTextReader::getText(uids[i]);
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(*page, (*help.Find(i + 1))["talk"]);
        EXPECT_EQ(page->rfind("  ", 0), 0u) << "help pages begin with two ordinary spaces";
    }
    EXPECT_EQ(HelpTextReader::getText(20), std::nullopt) << "card sale has no help row";
    // A text id is not converted, so it misses although screen 4 has a page.
    EXPECT_EQ(HelpTextReader::getText("4"), std::nullopt);
}

TEST_F(HelpTables, LoadingTipsAndQuestionsForm) {
    const table::Table& tips = gConfigReader->GetTable("loading_tips");
    EXPECT_EQ(tips.Size(), 17u);
    for (std::int64_t id = 1; id <= 17; ++id) ASSERT_NE(tips.Find(id), nullptr) << id;
    const table::Table& faq = gConfigReader->GetTable("FAQ_config");
    std::int64_t lastType = 0;
    // The walk ends at the first missing id. A gap before category 5, or an empty table, therefore
    // leaves lastType too low and fails the check after the loop.
    for (std::int64_t id = 1; faq.Find(id); ++id) {
        const engine::Value& row = *faq.Find(id);
        EXPECT_EQ(row["question"].get<std::string>().rfind("Q：", 0), 0u);
        EXPECT_EQ(row["answer"].get<std::string>().rfind("A：", 0), 0u);
        EXPECT_GE(row["type"].get<std::int64_t>(), lastType) << "grouped by category in id order";
        lastType = row["type"];
    }
    EXPECT_EQ(lastType, 5);
}

}  // namespace

/*
 * Checks the story tables and how they refer to one another. Stage and guide rows hold inclusive
 * ranges of story lines, and a story line either carries its own text or a key into a pair of talk
 * tables. Two helpers resolve lines to texts and search a range for words, which lets one test
 * judge whether a talk suits the moment it is played. The other tests pin ranges, row counts and
 * selected values, so edits to those tables have to be matched here.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/story_reader.h"

namespace {

using StoryTables = table::testing::ShippedTables;

TEST_F(StoryTables, StageStoryRanges) {
    const engine::Value* first = StoryReader::GetFBStory(11101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["dialogBeforeRange"], engine::Value::parse("[37, 43]"));
    EXPECT_EQ((*first)["dialogAfterRange"], engine::Value::parse("[44, 51]"));
    engine::LogCapture log;
    EXPECT_EQ(StoryReader::GetFBStory(11104), nullptr);
    EXPECT_EQ(StoryReader::GetFBStory("11101"), nullptr) << "keys are used as given";
    EXPECT_TRUE(log.Lines().empty()) << "a miss is silent";
    const engine::Value* beforeOnly = StoryReader::GetFBStory(11401);
    ASSERT_NE(beforeOnly, nullptr);
    // A stage with no talk after the fight holds an empty array, not a missing column.
    EXPECT_TRUE((*beforeOnly)["dialogAfterRange"].is_array() && (*beforeOnly)["dialogAfterRange"].empty());
}

TEST_F(StoryTables, StageRangesRunConsecutivelyFrom37To678) {
    const table::Table& stages = gConfigReader->GetTable("story_talk_config");
    EXPECT_EQ(stages.Size(), 85u);
    std::int64_t next = 37;
    for (const auto& [id, row] : stages.GetRows()) {
        // Rows up to 8 hold the number 0 instead of a range, so they take no part in the
        // numbering.
        if (id <= 8) {
            EXPECT_EQ(row["dialogAfterRange"], 0) << id;
            continue;
        }
        for (const char* col : {"dialogBeforeRange", "dialogAfterRange"}) {
            const engine::Value& r = row[col];
            // An empty range uses no lines, so the expected number stays where it is.
            if (r.empty()) continue;
            EXPECT_EQ(r[0], next) << id << " " << col;
            next = r[1].get<std::int64_t>() + 1;
        }
        // Picks stage ids ending in 10, such as 11110.
        if (id % 100 == 10) {
            EXPECT_FALSE(row["dialogAfterRange"].empty()) << "a chapter's last stage has both: " << id;
        }
    }
    EXPECT_EQ(next, 679);
}

TEST_F(StoryTables, OpeningLinesAsGiven) {
    struct Line {
        int id;
        int roleType;
        int position;
        int dialoguetId;
    };
    const Line lines[] = {{1, 1, 1, 1}, {5, 1, 1, 5}, {6, 2, 2, 10001}, {7, 1, 1, 6}, {8, 2, 2, 10002},
                          {9, 2, 2, 10003}, {10, 1, 1, 7}, {12, 2, 1, 10004}, {15, 2, 1, 10005}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.id);
        const engine::Value* row = StoryReader::GetStory(l.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)["roleType"], l.roleType);
        EXPECT_EQ((*row)["position"], l.position);
        EXPECT_EQ((*row)["dialoguetId"], l.dialoguetId);
        EXPECT_EQ((*row)["content"], 0);
        EXPECT_EQ((*row)["imageId"], 0);
    }
    EXPECT_EQ((*StoryReader::GetStory(10))["roleName"], "#1");
    EXPECT_EQ((*StoryReader::GetStory(6))["roleName"], "#2");
    EXPECT_EQ((*StoryReader::GetStory(11))["imageId"], "blackSummoner_1_l");
    EXPECT_EQ((*StoryReader::GetStory(14))["imageId"], "mordred_1_l");
    EXPECT_EQ((*StoryReader::GetStory(14))["roleType"], 3);
    for (int summon : {19, 22}) {
        const engine::Value& row = *StoryReader::GetStory(summon);
        // These rows show several figures at once, so imageId is a list that must be as long as
        // the list of names.
        ASSERT_TRUE(row["imageId"].is_array()) << summon;
        EXPECT_EQ(row["imageId"].size(), row["roleName"].size()) << summon;
    }
}

TEST_F(StoryTables, AdviserLinesStandInBothTablesOfThePair) {
    const table::Table& daji = gConfigReader->GetTable("daji_talk_config");
    const table::Table& qigefei = gConfigReader->GetTable("qigefei_talk_config");
    ASSERT_NE(daji.Find(10003), nullptr);
    ASSERT_NE(qigefei.Find(10003), nullptr);
    // The same key must exist in both tables but with different wording, so a line copied from one
    // to the other fails.
    EXPECT_NE((*daji.Find(10003))["content"], (*qigefei.Find(10003))["content"]) << "each in its adviser's voice";
}

// The texts a story row shows for each sex or each adviser: its own line, or its line in both
// talk tables of its speaker's pair.
std::vector<std::string> TextsOf(std::int64_t line) {
    const engine::Value* row = StoryReader::GetStory(line);
    if (row == nullptr) return {};
    const std::int64_t key = (*row)["dialoguetId"];
    // Key 0 means the row carries its own text; content that is not a string, such as the number
    // 0, counts as empty.
    if (key == 0) return {(*row)["content"].is_string() ? (*row)["content"].get<std::string>() : std::string()};
    // Only roleType 2 selects the adviser pair; any other speaker with a key uses the man and girl
    // tables.
    const bool adviser = (*row)["roleType"] == 2;
    std::vector<std::string> texts;
    for (const char* table : {adviser ? "daji_talk_config" : "man_talk_config", adviser ? "qigefei_talk_config" : "girl_talk_config"}) {
        const engine::Value* talk = gConfigReader->GetTable(table).Find(key);
        texts.push_back(talk != nullptr ? (*talk)["content"].get<std::string>() : std::string());
    }
    return texts;
}

// Searches lines first to last, both included, and is true as soon as one text contains the words,
// in either version of a paired line. A roleType of 0 accepts any speaker, another value limits
// the search to that one, and missing lines are skipped.
bool Says(std::int64_t first, std::int64_t last, std::string_view words, int roleType = 0) {
    for (std::int64_t line = first; line <= last; ++line) {
        const engine::Value* row = StoryReader::GetStory(line);
        if (row == nullptr || (roleType != 0 && (*row)["roleType"] != roleType)) continue;
        for (const std::string& text : TextsOf(line))
            if (text.find(words) != std::string::npos) return true;
    }
    return false;
}

// Each talk says what fits where it is played: no win after the guide's designed defeat, no
// waking up again in the middle of the guide, no victory before a fight nor a guardian waiting
// after its defeat, and no stage direction read out as a line.
TEST_F(StoryTables, EachTalkFitsWhereItIsPlayed) {
    const table::Table& guide = gConfigReader->GetTable("beginner_guide_config");
    for (const auto& [id, row] : guide.GetRows()) {
        // Only guide rows of type 4 are checked; their beginIndex and endIndex are used as story
        // line numbers.
        if (row["guideType"] != 4) continue;
        SCOPED_TRACE("guide row " + std::to_string(id));
        const std::int64_t first = row["beginIndex"], last = row["endIndex"];
        EXPECT_FALSE(Says(first, last, "终于醒了")) << "the player woke up in the opening";
        if (id == 22) {
            EXPECT_FALSE(Says(first, last, "胜利")) << "this talk follows the designed defeat";
            EXPECT_TRUE(Says(first, last, "召唤")) << "it sends the player to summon";
        }
    }
    for (const auto& [id, row] : gConfigReader->GetTable("story_talk_config").GetRows()) {
        if (id <= 8) continue;
        SCOPED_TRACE("stage " + std::to_string(id));
        const engine::Value& before = row["dialogBeforeRange"];
        // Limited to roleType 1, so another speaker may still use these words before the fight.
        // The next check applies to every speaker.
        EXPECT_FALSE(Says(before[0], before[1], "赢了", 1)) << "the player has not fought yet";
        EXPECT_FALSE(Says(before[0], before[1], "赶走了")) << "nobody has been driven off yet";
        const engine::Value& after = row["dialogAfterRange"];
        // The range may be an empty array, as for stage 11401, so it is tested before its ends are
        // read.
        if (after.is_array() && !after.empty()) {
            EXPECT_FALSE(Says(after[0], after[1], "等候多时", 3)) << "the guardian has lost";
        }
    }
    for (const auto& [line, row] : gConfigReader->GetTable("story_config").GetRows()) {
        // Looks for the full-width opening bracket in each version of every story line, since
        // bracketed text would be a stage direction.
        for (const std::string& text : TextsOf(line)) EXPECT_EQ(text.find("（"), std::string::npos) << line << ": " << text;
    }
}

TEST_F(StoryTables, OpeningStepsShownWhole) {
    // Columns are id, type, beginIndex and endIndex. The non-zero ranges run on from 1 to 31
    // without a gap (1-3, 4-5, 6-8, 9-14 and so on), so lengthening one step means shifting those
    // after it. Steps without lines hold 0 in both.
    const int rows[18][4] = {{1, 3, 0, 0},   {2, 1, 1, 3},   {3, 4, 0, 0},   {4, 1, 4, 5},   {5, 6, 0, 0},   {6, 1, 6, 8},
                             {7, 5, 0, 0},   {8, 1, 9, 14},  {9, 2, 0, 0},   {10, 1, 15, 18}, {11, 6, 19, 19}, {12, 1, 20, 21},
                             {13, 6, 22, 22}, {14, 1, 23, 23}, {15, 7, 0, 0}, {16, 1, 24, 24}, {17, 1, 25, 31}, {18, 8, 0, 0}};
    const table::Table& begin = gConfigReader->GetTable("begin_config");
    ASSERT_EQ(begin.Size(), 18u);
    for (const auto& r : rows) {
        SCOPED_TRACE(r[0]);
        const engine::Value* row = begin.Find(r[0]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)["type"], r[1]);
        EXPECT_EQ((*row)["beginIndex"], r[2]);
        EXPECT_EQ((*row)["endIndex"], r[3]);
    }
}

TEST_F(StoryTables, SlideTablesTimes) {
    const table::Table& images = gConfigReader->GetTable("intorImage_config");
    // The row counts are fixed here and below, so adding or removing a slide means changing this
    // test too.
    ASSERT_EQ(images.Size(), 11u);
    EXPECT_EQ((*images.Find(11))["imageName"], "11.png");
    EXPECT_EQ((*images.Find(11))["apperTime"], 30);
    EXPECT_EQ((*images.Find(2))["moveSpeed"], 20);
    EXPECT_EQ((*images.Find(1))["moveSpeed"], 0);
    const table::Table& world = gConfigReader->GetTable("intotWorld_config");
    ASSERT_EQ(world.Size(), 10u);
    EXPECT_EQ((*world.Find(10))["apperTime"], 34);
    EXPECT_EQ((*world.Find(6))["fadeTime"], 5);
}

}  // namespace

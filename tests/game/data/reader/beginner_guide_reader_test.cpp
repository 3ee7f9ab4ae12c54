/*
 * Checks the shipped guide table through BeginnerGuideReader and the fight guide table through
 * gConfigReader. No test builds a reader, so they all lean on the ShippedTables fixture for one.
 * The tests move from how a key is taken, to what a failed lookup raises, to exact values of the
 * first rows, and then to rules that must hold over the whole table. They only read rows, so they
 * do not depend on one another's order.
 */
#include <gtest/gtest.h>

#include "engine/script_error.h"
#include "game/data/reader/beginner_guide_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using GuideTables = table::testing::ShippedTables;

TEST_F(GuideTables, StepByNumberOrDigitText) {
    // Addresses are compared, not contents: both key forms must lead to the same stored row, not
    // to two equal copies.
    EXPECT_EQ(&BeginnerGuideReader::Get(9), &BeginnerGuideReader::Get("9"));
    EXPECT_EQ(BeginnerGuideReader::Get(9)["clickLimitCtlId"], "panelCardPos_5");
}

TEST_F(GuideTables, MissingStepRaises) {
    // Taking the missing id from the row count keeps it just past the end as the table grows: with
    // 60 rows the test asks for 61. This relies on ids running from 1 without gaps, which
    // ModulesRunInOrderAndEndWithACompleteStep checks.
    const std::size_t steps = BeginnerGuideReader::GetConfigData().Size();
    struct Case {
        engine::Value id;
        std::string message;
    };
    // A key that yields no number, such as a word or null, is reported as id 0. The blank after
    // the exclamation mark belongs to the expected text.
    const Case cases[] = {
        {static_cast<std::int64_t>(steps) + 1, "get BeginnerGuide config id = " + std::to_string(steps + 1) + " not exist! "},
        {"abc", "get BeginnerGuide config id = 0 not exist! "},
        {nullptr, "get BeginnerGuide config id = 0 not exist! "},
    };
    for (const Case& c : cases) {
        try {
            BeginnerGuideReader::Get(c.id);
            FAIL() << c.id.dump();
        } catch (const engine::ScriptError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(GuideTables, FirstTenStepsAsGiven) {
    struct Step {
        int id, module, step;
        const char* ui;
        int complete, type;
        const char* control;
        int arrow, begin, end;
    };
    // Spellings such as "noting" are the table's own and must match exactly. Of these ten rows,
    // only the two of type 4 (ids 1 and 7) have a non-zero begin and end index.
    const Step steps[] = {
        {1, 1, 1, "nothing", 0, 4, "noting", 6, 10000, 10002},
        {2, 1, 2, "UI_ID_MAIN_SCENE", 0, 1, "btnModule_2", 2, 0, 0},
        {3, 1, 3, "UI_ID_COPY_COMMON", 0, 2, "PartPanel1", 3, 0, 0},
        {4, 1, 4, "UI_ID_COPY_MAIN_CHAPTER", 0, 1, "Panel1.BgImage1", 3, 0, 0},
        {5, 1, 5, "UI_ID_COPY_MAIN_CHAPTER", 0, 1, "SureFightButton", 3, 0, 0},
        {6, 1, 6, "UI_ID_MAIN_SCENE", 1, 1, "btnModule_1", 2, 0, 0},
        {7, 2, 1, "nothing", 0, 4, "noting", 6, 10003, 10003},
        {8, 2, 2, "UI_ID_MAIN_SCENE", 0, 1, "btnFormation", 3, 0, 0},
        {9, 2, 3, "UI_ID_TEAM_SET", 0, 2, "panelCardPos_5", 3, 0, 0},
        {10, 2, 4, "UI_ID_CARD_LIST", 1, 3, "noting", 3, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        const engine::Value& row = BeginnerGuideReader::Get(s.id);
        EXPECT_EQ(row["moduleId"], s.module);
        EXPECT_EQ(row["stepId"], s.step);
        EXPECT_EQ(row["uiId"], s.ui);
        EXPECT_EQ(row["isComplete"], s.complete);
        EXPECT_EQ(row["guideType"], s.type);
        EXPECT_EQ(row["clickLimitCtlId"], s.control);
        EXPECT_EQ(row["arrowDirection"], s.arrow);
        EXPECT_EQ(row["beginIndex"], s.begin);
        EXPECT_EQ(row["endIndex"], s.end);
    }
}

TEST_F(GuideTables, ModulesRunInOrderAndEndWithACompleteStep) {
    const table::Table& guide = BeginnerGuideReader::GetConfigData();
    std::int64_t module = 1;
    std::int64_t step = 0;
    std::int64_t firstOfModule2 = 0;
    for (std::int64_t id = 1; id <= static_cast<std::int64_t>(guide.Size()); ++id) {
        const engine::Value* row = guide.Find(id);
        // This must stop the test on a gap, because the lines below dereference the row.
        ASSERT_NE(row, nullptr) << "ids run without gaps: " << id;
        std::int64_t m = (*row)["moduleId"];
        // A new module must be the next number, and the row before it must be marked complete. At
        // id 7 the module goes from 1 to 2, so row 6 is checked and the step count restarts,
        // making 1 the next expected step.
        if (m != module) {
            EXPECT_EQ(m, module + 1) << id;
            EXPECT_EQ((*guide.Find(id - 1))["isComplete"], 1) << id - 1;
            module = m;
            step = 0;
            if (m == 2) firstOfModule2 = id;
        }
        EXPECT_EQ((*row)["stepId"], ++step) << id;
        if ((*row)["guideType"] == 4) {
            EXPECT_GE((*row)["beginIndex"].get<std::int64_t>(), 10000) << id;
        }
    }
    EXPECT_EQ(firstOfModule2, 7);
    // A lower bound, so modules can be added without touching this test.
    EXPECT_GE(module, 13);
}

TEST_F(GuideTables, FightGuidePanels) {
    const table::Table& fight = gConfigReader->GetTable("fight_guide_config");
    ASSERT_EQ(fight.Size(), 5u);
    const int areas[5][4] = {{0, 500, 960, 140}, {0, 100, 960, 400}, {0, 0, 480, 500}, {0, 0, 960, 120}, {0, 0, 100, 100}};
    const int npc[5] = {3, 3, 2, 3, 3};
    const int offsetY[5] = {0, -100, 0, 50, 0};
    for (int i = 0; i < 5; ++i) {
        const engine::Value& row = *fight.Find(i + 1);
        // The four numbers are compared as one list, so their order and count matter too.
        EXPECT_EQ(row["clickLimtArea"], engine::Value(std::vector<int>(areas[i], areas[i] + 4))) << i + 1;
        EXPECT_EQ(row["npcLocation"], npc[i]);
        EXPECT_EQ(row["dialogOffset"]["y"], offsetY[i]);
        // Indexes 1 and 4 are ids 2 and 5, the two rows marked complete.
        EXPECT_EQ(row["isComplete"], (i == 1 || i == 4) ? 1 : 0);
    }
}

}  // namespace

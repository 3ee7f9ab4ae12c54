/*
 * Checks that skill lookups hand out independent copies, that selected rows carry the expected
 * values, and that an unknown id both asserts and raises. Three effect type constants are pinned
 * as well.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/const/skill_const_def.h"
#include "game/data/reader/reader_fixture.h"
#include "game/data/reader/skill_reader.h"

namespace {

using SkillTables = table::testing::ShippedTables;

// Turns a raise into a comparable string. If nothing is raised the result is "no error", so the
// caller's comparison fails with a readable message instead of passing silently.
std::string RaisedMessage(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const engine::ScriptError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(SkillTables, SkillCopiesAreFreshEachTime) {
    engine::Value blank = SkillReader::Get(0);
    EXPECT_EQ(blank["skillName"], " ");
    EXPECT_EQ(blank["limited"], engine::Value::parse("[1, 1, 1]"));
    EXPECT_EQ(blank["skillConditionId"], engine::Value::parse("[0]"));
    EXPECT_EQ(blank["inherit"], 1);
    EXPECT_EQ(blank["triggerStage"], 0);
    blank["skillName"] = "changed";
    // Changes a nested array element as well as a top-level field, so a copy that still shared its
    // inner arrays would be caught by the second lookup.
    blank["limited"][0] = 0;
    engine::Value again = SkillReader::Get(0);
    EXPECT_EQ(again["skillName"], " ");
    EXPECT_EQ(again["limited"][0], 1);
}

TEST_F(SkillTables, SkillRowsAsGiven) {
    struct Row {
        engine::Value key;
        double probability;
        double amount;
        const char* description;
    };
    // The middle key is text and must find its row like the numbers do. The amount and description
    // belong together: 0.08 in friendlyTarget goes with "8%" in the text.
    const Row rows[] = {{10010, 0.75, 0.08, "攻击提升8%"}, {"10011", 0.76, 0.09, "攻击提升9%"}, {10012, 0.77, 0.1, "攻击提升10%"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key.dump());
        engine::Value s = SkillReader::Get(r.key);
        EXPECT_EQ(s["skillName"], "斩击【初】");
        EXPECT_DOUBLE_EQ(s["probability"].get<double>(), r.probability);
        EXPECT_DOUBLE_EQ(s["friendlyTarget"][0][1].get<double>(), r.amount);
        EXPECT_EQ(s["friendlyTarget"][0][0], 1);
        EXPECT_EQ(s["description"], r.description);
    }
}

TEST_F(SkillTables, SkillMissAssertsThenRaises) {
    // Opened before the call because the assertion is logged during the lookup that then raises;
    // both are checked afterwards.
    engine::LogCapture log;
    EXPECT_EQ(RaisedMessage([] { SkillReader::Get(77); }), "[SkillReader.Get] error, skillid 77 is not exist!");
    EXPECT_TRUE(log.Contains("[debug] assert >  "));
}

TEST(SkillConstants, EffectTypes) {
    EXPECT_EQ(SKILL_EFFECT_TYPE_DAMAGE, 1);
    EXPECT_EQ(SKILL_EFFECT_TYPE_DEFENCE, 2);
    EXPECT_EQ(SKILL_EFFECT_TYPE_TRIGGER_RATE, 3);
}

}  // namespace

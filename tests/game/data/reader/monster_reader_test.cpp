/*
 * Compares three readers that answer in different ways. MonsterReader and MonsterResReader return
 * a reference and so have to raise when there is no row, while ModelConfigReader returns a
 * pointer, giving null and a log entry. They also differ on text ids, which only MonsterResReader
 * converts.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/script_error.h"
#include "game/data/reader/model_reader.h"
#include "game/data/reader/monster_reader.h"
#include "game/data/reader/monster_res_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using MonsterTables = table::testing::ShippedTables;

// Runs fn and returns the message of the ScriptError it raises. When nothing is raised the result
// is "no error", so a missing error shows up as a plain text mismatch.
std::string RaisedMessage(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const engine::ScriptError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(MonsterTables, MonsterReadersDifferOnTextKeys) {
    const engine::Value& m = MonsterReader::Get(101001);
    EXPECT_EQ(m["name"], "迷失的亡灵");
    // The message prints the id without quotes, so it reads the same as for a number even though
    // number 101001 has a row.
    EXPECT_EQ(RaisedMessage([] { MonsterReader::Get("101001"); }), "Monster Config Not Exist, ID = 101001");
    EXPECT_EQ(RaisedMessage([] { MonsterReader::Get(1); }), "Monster Config Not Exist, ID = 1");
    // Equal addresses show that text and number reach the same row.
    EXPECT_EQ(&MonsterResReader::Get("101001"), &MonsterResReader::Get(101001));
    EXPECT_EQ(RaisedMessage([] { MonsterResReader::Get(5); }), "monster resource id = 5, don`t exist !");
    EXPECT_EQ(RaisedMessage([] { MonsterResReader::Get(nullptr); }), "monster resource id = 0, don`t exist !");
}

TEST_F(MonsterTables, FirstMonstersAsGiven) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const engine::Value& m = MonsterReader::Get(101000 + level);
        EXPECT_EQ(m["name"], "迷失的亡灵");
        EXPECT_EQ(m["level"], level);
        EXPECT_EQ(m["sex"], 3);
        EXPECT_EQ(m["camp"], 2);
        EXPECT_EQ(m["monsterType"], 1);
        for (const char* col : {"battleFractionReward", "killFractionReward", "battleCardReward", "killItemReward"})
            EXPECT_TRUE(m[col].is_array() && m[col].empty()) << col;
    }
    // All thirteen resource rows share model 101001, so modelId must not be taken for the
    // monster's own id.
    for (int id = 101001; id <= 101013; ++id) EXPECT_EQ(MonsterResReader::Get(id)["modelId"], 101001) << id;
}

TEST_F(MonsterTables, ModelReaderAssertsMiss) {
    const engine::Value* generic = ModelConfigReader::Get(1001);
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ((*generic)["modelFileName"], "eastMan");
    EXPECT_EQ((*ModelConfigReader::Get(1004))["modelFileName"], "westFemale");
    engine::LogCapture log;
    // The key is text, so it misses although model 1001 was found as a number just above.
    EXPECT_EQ(ModelConfigReader::Get("1001"), nullptr) << "the key is used as given";
    EXPECT_EQ(ModelConfigReader::Get(3), nullptr);
    EXPECT_TRUE(log.Contains("nModelId is nil, nModelId = 1001"));
    EXPECT_TRUE(log.Contains("nModelId is nil, nModelId = 3"));
}

}  // namespace

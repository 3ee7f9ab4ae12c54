/*
 * Checks the task lookups against the shipped mission table: how tasks link to their followers,
 * which reward types they use, and how groups are described. The tests also fix two ways of
 * failing. A missing task gives a null pointer and no log line, while a bad group gives an empty
 * result and a logged message.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/data/reader/reward_reader.h"
#include "game/data/reader/task_reader.h"
#include "game/data/reader/reader_fixture.h"

namespace {

using engine::Value;

class TaskReaderTest : public table::testing::ShippedTables {};

TEST_F(TaskReaderTest, GroupOneChainEndsAtZero) {
    const std::int64_t chain[] = {119001, 114001, 119002, 102001, 119003, 114002, 119004, 119005};
    for (std::size_t i = 0; i < std::size(chain); ++i) {
        SCOPED_TRACE(chain[i]);
        // The id goes in as text here and as a number after the loop; the lookup has to accept
        // both.
        const Value* task = TaskConfigReader::parseTaskInfo(Value(std::to_string(chain[i])));
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->at("missionGroup"), 1);
        // The last task has no successor, so 0 is expected there: index 0 expects 114001 and index
        // 7 expects 0.
        std::int64_t next = i + 1 < std::size(chain) ? chain[i + 1] : 0;
        EXPECT_EQ(task->at("followMission"), next);
    }
    const Value* first = TaskConfigReader::parseTaskInfo(Value(119001));
    EXPECT_EQ(first->at("missionReward"), Value::parse("[[1, 1000], [4, 1, 20003], [4, 1, 20004]]"));
    EXPECT_EQ(first->at("target"), "通关主线副本：第一篇 1－5");
}

TEST_F(TaskReaderTest, EveryTaskRewardTypeIsKnown) {
    // Created before the walk so that it catches whatever the lookups log; the final check needs
    // it to be still empty.
    engine::LogCapture log;
    for (const auto& [key, task] : gConfigReader->GetTable("mission_config").GetRows()) {
        SCOPED_TRACE(key);
        for (const Value& entry : task.at("missionReward")) {
            ASSERT_TRUE(RewardConfigReader::GetTipsType(entry[0]).has_value());
            if (entry[0] == 3 || entry[0] == 4) {
                EXPECT_EQ(entry.size(), 3u) << "items and cards name their id";
            }
        }
        std::int64_t next = task.at("followMission").get<std::int64_t>();
        // 0 ends a chain and is not an id to look up.
        if (next != 0) {
            EXPECT_NE(TaskConfigReader::parseTaskInfo(Value(next)), nullptr);
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TaskReaderTest, GroupsOneToFive) {
    auto two = TaskConfigReader::parseTaskConfig(Value("2"));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->name, "探索副本");
    EXPECT_EQ(two->path, "/task/task_pic_copy.png");
    EXPECT_EQ(TaskConfigReader::parseTaskConfig(Value(5))->name, "世界BOSS");
    // 0 and 6 lie just outside the five groups, and the third value is null. Each gets a fresh
    // capture, so a message logged for one cannot satisfy the check for the next.
    for (const Value& bad : {Value(0), Value(6), Value()}) {
        engine::LogCapture log;
        EXPECT_FALSE(TaskConfigReader::parseTaskConfig(bad));
        EXPECT_TRUE(log.Contains("checkArg arg illegal---------->"));
    }
}

TEST_F(TaskReaderTest, MissingTaskIsSilent) {
    engine::LogCapture log;
    EXPECT_EQ(TaskConfigReader::parseTaskInfo(Value(1)), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

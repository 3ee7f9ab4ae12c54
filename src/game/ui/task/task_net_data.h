#pragma once
// `taskNetData`: the player's current tasks as the server pushes them, at most one per task group
// (1 main story, 2 exploration, 3 training, 4 competition, 5 world boss), ordered by group. It
// applies pushes (2101), sends the claim (2102) and turns the claim's reply into
// E_TASK_FINISH_CONFIRM with the reply's result flag. One instance for the run.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/value.h"
#include "game/data/data_holder.h"
#include "game/system/event/event_arg.h"

namespace task_const {
inline constexpr int MAIN_PLOT_TASK = 1;
inline constexpr int EXPLORE_TASK = 2;
inline constexpr int BREED_TASK = 3;
inline constexpr int PVP_TASK = 4;
inline constexpr int BOSS_TASK = 5;
inline constexpr int TASK_UNDONE = 1;
inline constexpr int TASK_DONE = 2;
inline constexpr int TASK_LIMIT = 3;
}  // namespace task_const

struct TaskRecord {
    std::int64_t taskId = 0;
    std::int64_t taskState = 0;
    std::int64_t curValue = -1;    // -1: the push gave no progress
    std::int64_t totalValue = -1;
    std::int64_t group = 0;        // the mission row's group
};

class TaskNetData : public DataHolder {
public:
    // Starts from an empty list and listens for task pushes for the rest of the run; the data
    // manager's clean-up empties the list and the task red point asks it.
    void Init() override;
    // The claim's reply listener, while the task window or the popup is open.
    void RegNetEvent();
    void RemoveNetEvent();
    const std::vector<TaskRecord>& getTaskList() const { return taskList; }
    void netTaskListUpdate(const engine::Value& push);
    // False (logged) when the task has no mission row: without its group it cannot be placed.
    bool updateTaskList(const TaskRecord& task);
    const std::optional<TaskRecord>& getLastPushTaskData() const { return lastTaskData; }
    void reqTaskFinish(std::int64_t taskId);
    void netTaskFinishResp(const EventArg& reply);
    void deleteTaskInfoById(std::int64_t taskId);
    bool isTaskListEmpty() const { return taskList.empty(); }
    bool getTaskFinishState() const;
    // The finish-reply listener goes and the list empties; the last pushed task stays.
    void Destroy();

private:
    std::vector<TaskRecord> taskList;
    std::optional<TaskRecord> lastTaskData;
};

TaskNetData& gTaskNetData();

namespace task_helper {
// The mission row of a task id, or nothing.
const engine::Value* getTaskInfoById(std::int64_t taskId);
// The item id standing for a reward type in tips and effects (0 for items and cards).
std::int64_t getTipsType(std::int64_t rewardType);
// A task reward entry {type, count, id}: the item id its tip shows.
std::int64_t RewardItemId(const engine::Value& entry);
// The scroll thumb: its height, then its y, for content height minus view height `t`, track
// height `b`, thumb height `h` and the inner container's offset.
float calcProgressScale(float t, float b, float h, int rows);
float calcProgressPos(float t, float b, float h, float offset);
}  // namespace task_helper

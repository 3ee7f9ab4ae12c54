/*
 * Keeps the player's task list in step with server pushes and carries the claim of a finished
 * task. A push is read record by record, each record is placed by its mission group, and the list
 * is then sorted. A claim goes out through the net request object, and its reply is passed on as
 * an event, without changing the list here. The helpers at the end read mission rows, map reward
 * types to item ids and work out the scroll thumb.
 */
#include "game/ui/task/task_net_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/data/msg_notice_data.h"
#include "game/data/reader/task_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

TaskNetData& gTaskNetData() {
    static TaskNetData data;
    return data;
}

void TaskNetData::Init() {
    taskList.clear();
    lastTaskData.reset();
    // The hooks capture this object, which is sound because the single instance is a static that
    // lives until the program ends.
    if (gDataMgr != nullptr) gDataMgr->cleanupHooks.taskDataDestroy = [this] { Destroy(); };
    gMsgNoticeData().sources.taskFinished = [this] { return getTaskFinishState(); };
    gEvent->Reg(gEventId.E_TASK_LIST_PUSH, this, "netTaskListUpdate",
                [this](const EventArg& arg) { netTaskListUpdate(arg.Data()); });
}

void TaskNetData::RegNetEvent() {
    gEvent->Reg(ProtoId::NE_FINISH_TASK_RESP, this, "netTaskFinishResp",
                [this](const EventArg& arg) { netTaskFinishResp(arg); });
}

void TaskNetData::RemoveNetEvent() { gEvent->Remove(ProtoId::NE_FINISH_TASK_RESP, this, "netTaskFinishResp"); }

// Merges the push into the list: tasks it does not mention stay as they are, and entries that are
// not objects are skipped.
void TaskNetData::netTaskListUpdate(const engine::Value& message) {
    // a push off the wire carries its tasks under "data"; an enclosed one is the tasks itself
    const engine::Value* data = engine::Find(message, "data");
    const engine::Value& push = data != nullptr && (data->is_object() || data->is_array()) ? *data : message;
    if (!push.is_object() && !push.is_array()) return;
    for (auto it = push.begin(); it != push.end(); ++it) {
        const engine::Value& task = it.value();
        if (!task.is_object()) continue;
        TaskRecord record;
        record.taskId = engine::GetInt(task, "Task_SerialId", 0);
        record.taskState = engine::GetInt(task, "state", 0);
        // Without a target object both numbers keep their default of -1, which the task window
        // shows as a plain unfinished text.
        if (const engine::Value* target = engine::Find(task, "target"); target != nullptr && target->is_object()) {
            record.curValue = engine::GetInt(*target, "c", -1);
            record.totalValue = engine::GetInt(*target, "n", -1);
        }
        updateTaskList(record);
    }
    // New groups are appended at the end, so the order is restored once the whole push has been
    // applied.
    std::stable_sort(taskList.begin(), taskList.end(),
                     [](const TaskRecord& a, const TaskRecord& b) { return a.group < b.group; });
}

// The group comes from the mission row, not from the caller's record. If task 201 of group 2 is
// listed and 202 of the same group arrives, 202 takes its place in the vector.
bool TaskNetData::updateTaskList(const TaskRecord& task) {
    const engine::Value* row = task_helper::getTaskInfoById(task.taskId);
    if (row == nullptr) {
        engine::LogWarn("[taskNetData] task {} has no mission row; not listed", task.taskId);
        return false;
    }
    TaskRecord placed = task;
    placed.group = engine::GetInt(*row, "missionGroup", 0);
    auto same = std::find_if(taskList.begin(), taskList.end(),
                             [&](const TaskRecord& t) { return t.group == placed.group; });
    if (same != taskList.end()) {
        *same = placed;
    } else {
        taskList.push_back(placed);
    }
    // Set for accepted tasks only, so after a push it holds the last accepted one in message
    // order, not in sorted order.
    lastTaskData = placed;
    return true;
}

void TaskNetData::reqTaskFinish(std::int64_t taskId) {
    if (gNetReq != nullptr) gNetReq->TaskFinishReq(engine::Value(taskId));
}

// Accepts the result as a boolean or as a number, where nonzero means granted. A missing result
// counts as refused, and the event is still sent so that listeners get an answer.
void TaskNetData::netTaskFinishResp(const EventArg& reply) {
    const engine::Value* result = engine::Find(reply.Data(), "result");
    const bool granted = result != nullptr && (result->is_boolean() ? result->get<bool>() : engine::AsInt(*result).value_or(0) != 0);
    gEvent->Send(gEventId.E_TASK_FINISH_CONFIRM, engine::Value(granted));
}

void TaskNetData::deleteTaskInfoById(std::int64_t taskId) {
    auto it = std::find_if(taskList.begin(), taskList.end(), [&](const TaskRecord& t) { return t.taskId == taskId; });
    if (it != taskList.end()) taskList.erase(it);
}

bool TaskNetData::getTaskFinishState() const {
    return std::any_of(taskList.begin(), taskList.end(),
                       [](const TaskRecord& t) { return t.taskState == task_const::TASK_DONE; });
}

// The push listener from Init stays registered, so a later push fills the list again.
void TaskNetData::Destroy() {
    RemoveNetEvent();
    taskList.clear();
}

namespace task_helper {

const engine::Value* getTaskInfoById(std::int64_t taskId) {
    return TaskConfigReader::parseTaskInfo(engine::Value(taskId));
}

std::int64_t getTipsType(std::int64_t rewardType) {
    switch (rewardType) {
        case 1: return 101;
        case 2: return 102;
        case 5: return 103;
        case 6: return 104;
        case 7: return 105;
        case 8: return 106;
        default: return 0;
    }
}

// Types 3 and 4 carry their own id, the rest use a fixed one: {3, 20, 1205} gives 1205 and {1,
// 500} gives 101. A malformed entry gives 0.
std::int64_t RewardItemId(const engine::Value& entry) {
    const std::int64_t type = entry.is_array() && !entry.empty() ? engine::AsInt(entry[0]).value_or(0) : 0;
    if (type == 3 || type == 4) return entry.size() > 2 ? engine::AsInt(entry[2]).value_or(0) : 0;
    return getTipsType(type);
}

// A 300 high track with 4 rows gives 75; with 10 rows it would be 30, so a minimum of 60 applies.
// Content that fits the view fills the whole track.
float calcProgressScale(float t, float b, float h, int rows) {
    if (t <= 0 || rows <= 0) return b;
    return std::max(b / static_cast<float>(rows), h);
}

// Measured from the track's centre. With t = 400, b = 300, h = 60, an offset of -100 gives p =
// 0.25 and y = -75, while -400 gives 150, clamped to 120 so the thumb stays on the track.
float calcProgressPos(float t, float b, float h, float offset) {
    if (t <= 0) return 0;
    const float p = std::clamp(-offset / t, 0.0f, 1.0f);
    const float y = -b / 2 + b * p;
    const float lo = -b / 2 + h / 2;
    const float hi = b / 2 - h / 2;
    return lo <= hi ? std::clamp(y, lo, hi) : y;
}

}  // namespace task_helper

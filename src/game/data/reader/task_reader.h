#pragma once
// The task reader (module `data/reader/task_reader`, published as `TaskConfigReader`): task rows
// of `mission_config` and the name and picture of the five task groups.
#include <optional>
#include <string>

#include "engine/value.h"

namespace TaskConfigReader {

struct TaskGroup {
    std::string name;
    std::string path;  // picture in the layout folder's images
};

// The task row (the id is converted); nothing, without a report, when missing.
const engine::Value* parseTaskInfo(const engine::Value& taskId);
// The group record; a group that is missing or outside 1 to 5 is refused with a log line.
std::optional<TaskGroup> parseTaskConfig(const engine::Value& group);

}  // namespace TaskConfigReader

/*
 * Looks up task rows in `mission_config` and serves the five task groups from a fixed table in the
 * code. Both functions take script values and convert them to a key first.
 */
#include "game/data/reader/task_reader.h"

#include <array>

#include "engine/log.h"
#include "game/data/reader/reader_support.h"

namespace TaskConfigReader {

namespace {

struct GroupRow {
    std::string_view name;
    std::string_view path;
};

// The order is the group number minus one, so rows must not be rearranged.
constexpr std::array<GroupRow, 5> kGroups = {{
    {"主线剧情", "/task/task_pic_mainline.png"},
    {"探索副本", "/task/task_pic_copy.png"},
    {"育成培养", "/task/task_pic_bred.png"},
    {"竞技挑战", "/task/task_pic_pk.png"},
    {"世界BOSS", "/task/task_pic_boss.png"},
}};

}  // namespace

const engine::Value* parseTaskInfo(const engine::Value& taskId) {
    return table::LookupConverted(table::ReaderTable("mission_config"), taskId);
}

std::optional<TaskGroup> parseTaskConfig(const engine::Value& group) {
    std::optional<std::int64_t> g = table::ConvertedKey(group);
    // The range test guards the index below: 5 reads kGroups[4], while 0 and 6 are refused.
    if (!g || *g < 1 || *g > static_cast<std::int64_t>(kGroups.size())) {
        engine::LogWarn("checkArg arg illegal---------->\nstack traceback: (task reader)");
        return std::nullopt;
    }
    const GroupRow& row = kGroups[*g - 1];
    return TaskGroup{std::string(row.name), std::string(row.path)};
}

}  // namespace TaskConfigReader

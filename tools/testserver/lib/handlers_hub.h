#pragma once
// The main hub's pushes a test asks for on demand: tasks (2101), system notices (1991) and
// stamina (1106). The point recovery 1109 is the account's progress (handlers_progress.h).
#include <cstdint>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

// 2101 with the tasks as the members "1", "2", ... of its data.
void PushTasks(Server& game, const std::vector<engine::Value>& tasks);
// 1991 with the notice list as its data.
void PushNotices(Server& game, const engine::Value& notices);
// 1106 setting the AP and BP values and the dates their recovery is counted from.
void PushPoints(Server& game, std::int64_t energy, std::int64_t physical, std::int64_t lastDate);

}  // namespace testserver

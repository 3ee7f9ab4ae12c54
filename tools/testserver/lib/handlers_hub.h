#pragma once
// Game-server answers of the main hub: the point recovery 1109, which adds one point of the kind
// asked for (up to its maximum), dates the recovery now and pushes the change as 1106; and the
// pushes a test asks for on demand: tasks (2101), system notices (1991) and stamina (1106).
#include <cstdint>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

// The stamina the 1109 handler starts from: the fixture player's.
void BindHubHandlers(Server& game, const engine::Value& playerData);

// 2101 with the tasks as the members "1", "2", ... of its data.
void PushTasks(Server& game, const std::vector<engine::Value>& tasks);
// 1991 with the notice list as its data.
void PushNotices(Server& game, const engine::Value& notices);
// 1106 setting the AP and BP values and the dates their recovery is counted from.
void PushPoints(Server& game, std::int64_t energy, std::int64_t physical, std::int64_t lastDate);

}  // namespace testserver

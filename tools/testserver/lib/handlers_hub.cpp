/*
 * Wraps what a test supplies in a success body and pushes it through the game server with no
 * request behind it; nothing is kept between calls.
 */
#include "testserver/lib/handlers_hub.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace testserver {

void PushTasks(Server& game, const std::vector<engine::Value>& tasks) {
    engine::Value data = engine::Value::object();
    // Keys count from 1: two tasks become "1" and "2", and no tasks leave an empty object.
    for (std::size_t i = 0; i < tasks.size(); ++i) data[std::to_string(i + 1)] = tasks[i];
    game.Push(proto::kTaskPush, Ok(data));
}

void PushNotices(Server& game, const engine::Value& notices) { game.Push(1991, Ok(notices)); }

void PushPoints(Server& game, std::int64_t energy, std::int64_t physical, std::int64_t lastDate) {
    game.Push(proto::kPlayerPush, Ok(engine::Value{{"User_Energy", energy}, {"User_Physicl", physical}, {"Last_Energy_Date", lastDate},
                                     {"Last_Physicl_Date", lastDate}}));
}

}  // namespace testserver

#include "testserver/lib/handlers_hub.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace testserver {
namespace {

struct Stamina {
    std::int64_t energy = 0, maxEnergy = 0, physical = 0, maxPhysical = 0;
};

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

engine::Value Ok(engine::Value data) {
    return engine::Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", std::move(data)}};
}

}  // namespace

void BindHubHandlers(Server& game, const engine::Value& playerData) {
    auto state = std::make_shared<Stamina>();
    state->energy = engine::GetInt(playerData, "User_Energy", 0);
    state->maxEnergy = engine::GetInt(playerData, "Max_User_Energy", 0);
    state->physical = engine::GetInt(playerData, "User_Physicl", 0);
    state->maxPhysical = engine::GetInt(playerData, "Max_User_Physicl", 0);
    game.On(1109, [&game, state](Session& s, const Message& m) {
        const std::int64_t kind = m.json.is_object() ? engine::GetInt(m.json, "addType", 0) : 0;
        if (kind != 1 && kind != 2) {
            game.Reply(s, m, engine::Value{{"result", false}, {"code", 1001}, {"message", "addType"}});
            return;
        }
        const std::int64_t now = NowSeconds();
        engine::Value change = engine::Value::object();
        if (kind == 1) {
            state->energy = std::min(state->maxEnergy, state->energy + 1);
            change["User_Energy"] = state->energy;
            change["Last_Energy_Date"] = now;
        } else {
            state->physical = std::min(state->maxPhysical, state->physical + 1);
            change["User_Physicl"] = state->physical;
            change["Last_Physicl_Date"] = now;
        }
        game.Reply(s, m, Ok(engine::Value::object()));
        game.Push(1106, Ok(change));
    });
}

void PushTasks(Server& game, const std::vector<engine::Value>& tasks) {
    engine::Value data = engine::Value::object();
    for (std::size_t i = 0; i < tasks.size(); ++i) data[std::to_string(i + 1)] = tasks[i];
    game.Push(2101, Ok(data));
}

void PushNotices(Server& game, const engine::Value& notices) { game.Push(1991, Ok(notices)); }

void PushPoints(Server& game, std::int64_t energy, std::int64_t physical, std::int64_t lastDate) {
    game.Push(1106, Ok(engine::Value{{"User_Energy", energy}, {"User_Physicl", physical}, {"Last_Energy_Date", lastDate},
                                     {"Last_Physicl_Date", lastDate}}));
}

}  // namespace testserver

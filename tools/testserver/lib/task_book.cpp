#include "testserver/lib/task_book.h"

#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {
namespace {

constexpr std::int64_t kTaskDone = 2;  // finished, reward not yet taken


}  // namespace

TaskBook::TaskBook(Server& game, const std::string& fixtureDir)
    : game_(game),
      reward_(LoadFixture(fixtureDir, "store/replies").value("2102", engine::Value::object())),
      followUps_(LoadFixture(fixtureDir, "task/follow_ups")) {
    const engine::Value player = LoadFixture(fixtureDir, "player");
    const engine::Value* list = engine::Find(player, "data");
    list = list != nullptr ? engine::Find(*list, "2101") : nullptr;
    if (list != nullptr && list->is_object()) {
        for (const auto& [key, task] : list->items()) {
            if (task.is_object() && engine::Find(task, "Task_SerialId") != nullptr) tasks_.push_back(task);
        }
    }
    game_.On(2102, [this](Session& s, const Message& m) { Claim(s, m); });
}

engine::Value TaskBook::ListBody() const {
    engine::Value body = Ok();
    for (std::size_t i = 0; i < tasks_.size(); ++i) body[std::to_string(i + 1)] = tasks_[i];
    return body;
}

void TaskBook::Put(const std::vector<engine::Value>& tasks) {
    for (const engine::Value& task : tasks) {
        const std::int64_t id = engine::GetInt(task, "Task_SerialId", 0);
        std::size_t at = 0;
        while (at < tasks_.size() && engine::GetInt(tasks_[at], "Task_SerialId", 0) != id) ++at;
        if (at == tasks_.size()) {
            tasks_.push_back(task);
        } else {
            tasks_[at] = task;
        }
    }
}

void TaskBook::Claim(Session& s, const Message& m) {
    const std::int64_t id = m.json.is_object() ? engine::GetInt(m.json, "Task_SerialId", 0) : 0;
    std::size_t at = 0;
    while (at < tasks_.size() && engine::GetInt(tasks_[at], "Task_SerialId", 0) != id) ++at;
    if (at == tasks_.size() || engine::GetInt(tasks_[at], "state", 0) != kTaskDone) {
        game_.Reply(s, m, Refusal(1001, "task not done"));
        return;
    }
    game_.Reply(s, m, reward_);
    const engine::Value* next = engine::Find(followUps_, std::to_string(id));
    if (next == nullptr || !engine::AsInt(*next)) {
        tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        tasks_[at] = engine::Value{{"Task_SerialId", *engine::AsInt(*next)}, {"state", 1}};
        engine::Value push = Ok();
        push["data"] = engine::Value{{"1", tasks_[at]}};
        game_.Push(2101, push);
    }
    // the reward's gold follows as a player-information push
    if (onReward) onReward(s, reward_.value("data", engine::Value::array()));
}

}  // namespace testserver

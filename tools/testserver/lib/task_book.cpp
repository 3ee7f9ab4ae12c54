#include "testserver/lib/task_book.h"

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/replies.h"

namespace testserver {
namespace {

constexpr std::int64_t kTaskDone = 2;  // finished, reward not yet taken

// Puts the task in place of the one with its serial id, or at the end.
void PutInto(engine::Value& list, const engine::Value& task) {
    const std::int64_t id = engine::GetInt(task, "Task_SerialId", 0);
    for (engine::Value& kept : list) {
        if (engine::GetInt(kept, "Task_SerialId", 0) != id) continue;
        kept = task;
        return;
    }
    list.push_back(task);
}

}  // namespace

TaskBook::TaskBook(Server& game, const std::string& fixtureDir, AccountService* accounts)
    : game_(game),
      accounts_(accounts),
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

engine::Value TaskBook::ListBody(const engine::Value* list) const {
    const engine::Value& tasks = list != nullptr && list->is_array() ? *list : tasks_;
    engine::Value body = Ok();
    for (std::size_t i = 0; i < tasks.size(); ++i) body[std::to_string(i + 1)] = tasks[i];
    return body;
}

engine::Value& TaskBook::List(const Session& session) {
    return accounts_ != nullptr ? accounts_->OwnPart(session, "tasks", tasks_) : tasks_;
}

void TaskBook::Put(const std::vector<engine::Value>& tasks) {
    for (const engine::Value& task : tasks) {
        PutInto(tasks_, task);
        if (accounts_ == nullptr) continue;
        accounts_->ForEachAccount([&task](AccountService::Account& a) {
            if (a.notes.contains("tasks") && a.notes["tasks"].is_array()) PutInto(a.notes["tasks"], task);
        });
    }
}

void TaskBook::Claim(Session& s, const Message& m) {
    const std::int64_t id = m.json.is_object() ? engine::GetInt(m.json, "Task_SerialId", 0) : 0;
    engine::Value& tasks = List(s);
    std::size_t at = 0;
    while (at < tasks.size() && engine::GetInt(tasks[at], "Task_SerialId", 0) != id) ++at;
    if (at == tasks.size() || engine::GetInt(tasks[at], "state", 0) != kTaskDone) {
        game_.Reply(s, m, Refusal(1001, "task not done"));
        return;
    }
    // the reward's gold reaches the record and its push before the reply
    if (onReward) onReward(s, reward_.value("data", engine::Value::array()));
    const engine::Value* next = engine::Find(followUps_, std::to_string(id));
    if (next == nullptr || !engine::AsInt(*next)) {
        tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        tasks[at] = engine::Value{{"Task_SerialId", *engine::AsInt(*next)}, {"state", 1}};
        engine::Value push = Ok();
        push["data"] = engine::Value{{"1", tasks[at]}};
        s.Send(2101, push, game_.NextPushWaterId());
    }
    game_.Reply(s, m, reward_);
}

}  // namespace testserver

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

// The task table's reward entries ({type, amount} or {type, count, id}: 1 gold, 2 diamonds, 3 an
// item, 4 a card, 5 to 7 the soul stones, 8 experience) as the reward triples {category, id,
// count} that the reply carries and the grant reads.
engine::Value RewardTriples(const engine::Value& entries) {
    engine::Value triples = engine::Value::array();
    for (const engine::Value& e : entries.is_array() ? entries : engine::Value::array()) {
        if (!e.is_array() || e.size() < 2) continue;
        const std::int64_t type = engine::AsInt(e[0]).value_or(0);
        const std::int64_t count = engine::AsInt(e[1]).value_or(0);
        const std::int64_t id = e.size() >= 3 ? engine::AsInt(e[2]).value_or(0) : 0;
        switch (type) {
            case 1: triples.push_back(engine::Value::array({1, 1, count})); break;
            case 2: triples.push_back(engine::Value::array({1, 2, count})); break;
            case 3: triples.push_back(engine::Value::array({4, id, count})); break;
            case 4: triples.push_back(engine::Value::array({3, id, count})); break;
            case 5: case 6: case 7: triples.push_back(engine::Value::array({2, type - 4, count})); break;
            case 8: triples.push_back(engine::Value::array({7, 0, count})); break;
            default: break;
        }
    }
    return triples;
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
    auto indexOf = [id](const engine::Value& list) {
        std::size_t at = 0;
        while (at < list.size() && engine::GetInt(list[at], "Task_SerialId", 0) != id) ++at;
        return at;
    };
    const engine::Value& tasks = List(s);
    std::size_t at = indexOf(tasks);
    if (at == tasks.size() || engine::GetInt(tasks[at], "state", 0) != kTaskDone) {
        game_.Reply(s, m, Refusal(1001, "task not done"));
        return;
    }
    // the task row's rewards (the fixture's for a task without a row) reach the record and its
    // push before the reply, which names them
    engine::Value reply = reward_;
    const engine::Value* row = accounts_ != nullptr ? accounts_->Tables().Row("mission_config", id) : nullptr;
    if (row != nullptr) reply = Ok(RewardTriples(row->value("missionReward", engine::Value::array())));
    if (onReward) onReward(s, reply.value("data", engine::Value::array()));
    // the grant may have begun other parts of the account's state, which moves its task list
    engine::Value& kept = List(s);
    at = indexOf(kept);
    if (at == kept.size()) return game_.Reply(s, m, std::move(reply));
    const engine::Value* next = engine::Find(followUps_, std::to_string(id));
    if (next == nullptr || !engine::AsInt(*next)) {
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        kept[at] = engine::Value{{"Task_SerialId", *engine::AsInt(*next)}, {"state", 1}};
        engine::Value push = Ok();
        push["data"] = engine::Value{{"1", kept[at]}};
        s.Send(2101, push, game_.NextPushWaterId());
    }
    game_.Reply(s, m, std::move(reply));
}

}  // namespace testserver

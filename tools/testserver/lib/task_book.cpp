#include "testserver/lib/task_book.h"

#include <algorithm>
#include <string_view>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_guide.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/proto_ids.h"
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

constexpr std::int64_t kTaskOpen = 1;  // not done yet

// The kinds of task (the task table's `missionTypeId`) whose progress the server follows.
constexpr std::int64_t kStageTask = 19;
constexpr std::int64_t kLevelTask = 14;

// The kinds that count one more for each successful request of an id.
struct Counted {
    std::uint32_t protoId;
    std::int64_t kind;
};
constexpr Counted kCounted[] = {
    {1602, 21},  // an exploration step
    {1301, 41},  // a score-arena fight
    {1311, 51},  // a world-boss fight
    {1204, 31},  // a card strengthening
};

// The first whole number written in a text ("玩家等级达到5级" 5); 0 when none.
std::int64_t FirstNumber(std::string_view text) {
    const std::size_t at = text.find_first_of("0123456789");
    if (at == std::string_view::npos) return 0;
    std::int64_t n = 0;
    for (std::size_t i = at; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + (text[i] - '0');
    return n;
}

// The stage a stage task names ("通关主线副本：第一篇 1－5": part 1, chapter 1, section 5, stage
// 11105); 0 when the text names none.
std::int64_t StageOf(const std::string& target) {
    static const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const std::size_t mark = target.find("第");
    if (mark == std::string::npos) return 0;
    std::int64_t part = 0;
    for (int i = 0; i < 9; ++i) {
        if (target.compare(mark + std::string("第").size(), std::string(kNumerals[i]).size(), kNumerals[i]) == 0) part = i + 1;
    }
    const std::size_t digits = target.find_first_of("0123456789", mark);
    if (part == 0 || digits == std::string::npos) return 0;
    const std::int64_t chapter = FirstNumber(std::string_view(target).substr(digits));
    std::size_t after = target.find_first_not_of("0123456789", digits);
    if (after == std::string::npos) return 0;
    const std::size_t section = target.find_first_of("0123456789", after);
    if (section == std::string::npos) return 0;
    return 10000 + part * 1000 + chapter * 100 + FirstNumber(std::string_view(target).substr(section));
}

// Moves an open task on by the player's record (stages cleared, level reached) and by `counted`
// more of its kind; a task whose progress reaches its goal is done. True when it changed.
bool MoveTaskOn(engine::Value& task, const engine::Value* row, const engine::Value& record, std::int64_t countedKind) {
    if (row == nullptr || engine::GetInt(task, "state", 0) != kTaskOpen) return false;
    const std::int64_t kind = RowInt(row, "missionTypeId");
    const std::string target = engine::GetString(*row, "target", "");
    const engine::Value* had = engine::Find(task, "target");
    std::int64_t reached = had != nullptr ? engine::GetInt(*had, "c", 0) : 0;
    std::int64_t goal = FirstNumber(target);
    if (kind == kStageTask) {
        const std::int64_t stage = StageOf(target);
        if (stage == 0) return false;
        const std::int64_t newest = engine::GetInt(record, "Last_Fuben_SerialId", 0);
        goal = 1;
        reached = newest > stage ? 1 : 0;
    } else if (kind == kLevelTask) {
        reached = LevelOf(record);
    } else if (kind == countedKind && goal > 0) {
        reached += 1;
    } else {
        return false;
    }
    if (goal <= 0) return false;
    reached = std::min(reached, goal);
    const engine::Value progress{{"c", reached}, {"n", goal}};
    const bool done = reached >= goal;
    if (had != nullptr && *had == progress && !done) return false;
    task["target"] = progress;
    if (done) task["state"] = kTaskDone;
    return true;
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
    // Every answer to an account may move its tasks on: the progress goes out as a task push before
    // the reply, and the player information carries it.
    FilterReplies(game_, [this](Session& s, const Message& m, engine::Value& reply) {
        if (accounts_ == nullptr || accounts_->Of(s) == nullptr) return;
        const bool ok = engine::GetInt(reply, "code", 0) == 1000 || engine::GetBool(reply, "result").value_or(false);
        if (!ok) return;
        std::int64_t counted = 0;
        for (const Counted& c : kCounted) {
            if (c.protoId == m.protoId) counted = c.kind;
        }
        // a stage fight counts only when it is won
        if (m.protoId == 1604) {
            const engine::Value* data = engine::Find(reply, "data");
            const engine::Value* record = data != nullptr ? engine::Find(*data, "data") : nullptr;
            if (record == nullptr || engine::GetInt(*record, "winner", 0) != 1) return;
        }
        const engine::Value changed = MoveOn(s, counted);
        if (m.protoId == proto::kPlayerInfo) {
            if (reply.contains("data") && reply["data"].is_object()) reply["data"]["2101"] = ListBody(&List(s));
            return;
        }
        if (changed.empty()) return;
        engine::Value tasks = engine::Value::object();
        for (std::size_t i = 0; i < changed.size(); ++i) tasks[std::to_string(i + 1)] = changed[i];
        s.Send(proto::kTaskPush, Ok(std::move(tasks)), game_.NextPushWaterId());
    });
}

engine::Value TaskBook::MoveOn(const Session& s, std::int64_t countedKind) {
    engine::Value changed = engine::Value::array();
    const engine::Value& record = accounts_->Record(s);
    for (engine::Value& task : List(s)) {
        const engine::Value* row = accounts_->Tables().Row("mission_config", engine::GetInt(task, "Task_SerialId", 0));
        if (MoveTaskOn(task, row, record, countedKind)) changed.push_back(task);
    }
    return changed;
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
        game_.Reply(s, m, Refusal(code::kUnknown, "task not done"));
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
    // the follow-up is the task table's `followMission`, which the client waits for (it keeps a
    // claimed task whose row names one until it is pushed); task/follow_ups.json serves a task
    // without a row
    const engine::Value* next = row != nullptr ? engine::Find(*row, "followMission") : engine::Find(followUps_, std::to_string(id));
    if (next == nullptr || !engine::AsInt(*next)) {
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        kept[at] = engine::Value{{"Task_SerialId", *engine::AsInt(*next)}, {"state", 1}};
        // a follow-up the player has already reached is done at once
        MoveTaskOn(kept[at], accounts_ != nullptr ? accounts_->Tables().Row("mission_config", *engine::AsInt(*next)) : nullptr,
                           accounts_ != nullptr ? accounts_->Record(s) : engine::Value::object(), 0);
        engine::Value push = Ok();
        push["data"] = engine::Value{{"1", kept[at]}};
        s.Send(proto::kTaskPush, push, game_.NextPushWaterId());
    }
    game_.Reply(s, m, std::move(reply));
}

}  // namespace testserver

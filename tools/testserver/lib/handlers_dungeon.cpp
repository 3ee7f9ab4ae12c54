#include "testserver/lib/handlers_dungeon.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <stdexcept>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/settlements.h"

namespace testserver {

namespace {

bool Listed(const engine::Value& list, std::int64_t id) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [id](const engine::Value& v) { return engine::AsInt(v) == id; });
}

}  // namespace

// Of chapter 5 the tenth stage is the end of a part, with the part's rewards.
engine::Value MainStoryReply(const engine::Value& base, const engine::Value& outcomes, std::int64_t stageId, bool lose) {
    engine::Value reply = base;
    engine::Value& data = reply["data"];
    const engine::Value* outcome = nullptr;
    const engine::Value& loss = outcomes.value("loss", engine::Value::object());
    if (lose && Listed(loss.value("stages", engine::Value::array()), stageId)) {
        outcome = &loss;
        data["data"]["winner"] = loss.value("winner", 2);
        // A lost fight has its own rounds, in which the team falls: the bars and the report of a
        // defeat then follow the record as they do for a win.
        if (const engine::Value* record = engine::Find(loss, "record"); record != nullptr && record->is_object()) {
            for (auto it = record->begin(); it != record->end(); ++it) data["data"][it.key()] = it.value();
        }
    } else if (stageId % 100 == 10) {
        outcome = engine::Find(outcomes, (stageId / 100) % 10 == 5 ? "partEnd" : "tenth");
    }
    if (outcome != nullptr) {
        const engine::Value rewards = outcome->value("pass_reward", engine::Value::array());
        // The stage's rewards only: the battle's settlement lists none of them again, or the result
        // panel, which shows both lists, would show each twice.
        data["pass_reward"] = rewards;
    }
    return reply;
}

// The stage after a cleared one: the next section, the next chapter's first after a tenth, the
// next part's first after chapter 5 (16101 after the very last stage).
std::int64_t NextStage(std::int64_t stageId) {
    if (stageId % 100 < 10) return stageId + 1;
    if ((stageId / 100) % 10 < 5) return stageId + 91;
    return stageId + 591;
}

// A won fight of the player's newest stage moves the progress on: the player-information push
// carries the next stage before the fight's reply, as the game server sends it. The progress
// starts at the first stage (the player fixture holds none).
void BindMainStoryFight(Server& game, const std::string& fixtureDir, std::int64_t levelAfterWin) {
    const engine::Value base = LoadFixture(fixtureDir, "dungeon/main_story");
    const engine::Value outcomes = LoadFixture(fixtureDir, "dungeon/main_story_outcomes");
    auto newest = std::make_shared<std::int64_t>(11101);
    // The stages fought on each connection: a designed defeat comes once, and the player who lost
    // wins the stage on the next try.
    auto fought = std::make_shared<std::set<std::pair<int, std::int64_t>>>();
    game.On(1604, [&game, base, outcomes, newest, fought, levelAfterWin](Session& s, const Message& m) {
        const auto stageId = engine::GetInt(m.json, "Fuben_Id");
        if (!stageId) {
            game.Reply(s, m, Refusal(code::kBadFormat));
            return;
        }
        const bool first = fought->insert({s.Id(), *stageId}).second;
        engine::Value reply = MainStoryReply(base, outcomes, *stageId, first);
        const bool won = engine::GetInt(reply["data"]["data"], "winner") == 1;
        if (won && *stageId == *newest && *newest != 16101) {
            *newest = NextStage(*newest);
            s.Send(proto::kPlayerPush, Ok(engine::Value{{"Last_Fuben_SerialId", *newest}}), game.NextPushWaterId());
        }
        if (won && levelAfterWin > 0) {
            const std::string level = std::to_string(levelAfterWin) + ",0";
            s.Send(proto::kPlayerPush, Ok(engine::Value{{"Vip_Level", level}}), game.NextPushWaterId());
        }
        game.Reply(s, m, std::move(reply));
    });
}

engine::Value ExploreStep(const std::string& fixtureDir, const std::string& name, std::int64_t step) {
    engine::Value body = LoadFixture(fixtureDir, "dungeon/explore")["steps"].value(name, engine::Value());
    if (body.is_null()) throw std::runtime_error("dungeon/explore.json has no step " + name);
    if (body.contains("data")) body["data"]["explore_data"][0]["step"] = step;
    return body;
}

void BindDungeonHandlers(Server& game, const std::string& fixtureDir, AccountService* accounts) {
    const engine::Value replies = LoadFixture(fixtureDir, "dungeon/replies");
    // the activity dungeons' list and steps are the account's (handlers_activity_dungeon.h)
    game.OnReply(1603, replies.value("1603", engine::Value::object()));
    BindExpedition(game, fixtureDir, {}, accounts);
}

void BindExpedition(Server& game, const std::string& fixtureDir, const std::map<int, std::string>& answers, AccountService* accounts) {
    engine::Value sky = LoadFixture(fixtureDir, "dungeon/replies").value("1609", engine::Value::object());
    const engine::Value named = LoadFixture(fixtureDir, "dungeon/expedition");
    for (const auto& [oper, name] : answers) {
        const engine::Value* body = engine::Find(named, name);
        if (body == nullptr) throw std::runtime_error("dungeon/expedition.json has no answer " + name);
        sky[std::to_string(oper)] = *body;
    }
    game.On(1609, [&game, sky, accounts](Session& s, const Message& m) {
        // The answer of the operation asked for; an unknown one is refused.
        const auto oper = engine::GetInt(m.json, "oper");
        const engine::Value* answer = oper ? engine::Find(sky, std::to_string(*oper)) : nullptr;
        // an expedition started counts in the day's activity
        if (accounts != nullptr && oper == 2 && answer != nullptr && engine::GetInt(*answer, "reuqYzResultCode", 0) == 0)
            NoteDailyAction(game, *accounts, s, DailyAction::Expedition);
        if (answer == nullptr) return game.Reply(s, m, Refusal(code::kBadFormat));
        engine::Value body = *answer;
        // the rewards an expedition brings back are the account's, pushed before the reply
        engine::Value* collected = body.contains("revcReward") && body["revcReward"].is_object() ? &body["revcReward"] : nullptr;
        if (accounts != nullptr && oper == 3 && collected != nullptr && engine::GetInt(*collected, "respCode", 0) == 0 && collected->contains("list")) {
            const engine::Value changed = SettleTriples(*accounts, nullptr, s, (*collected)["list"]);
            if (!changed.empty()) PushPlayerKeys(game, *accounts, s, changed);
        }
        game.Reply(s, m, std::move(body));
    });
}

}  // namespace testserver

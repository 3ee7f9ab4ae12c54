// The game server's answers to the activity requests beside the store's fixtures: the notice list
// 1992 (activity notices in markup and system notices, from activity/notices.json), the gift code
// 2006, which grants its rows as {result_type, id, count} or refuses a code starting "USED" (code
// 1001) and an empty one, and the welfare claims. A claim 2007 answers by its key: the total
// recharge marks its step claimed and pushes the changed "Accumulative_Recharge" as 1106 (a step
// claimed before is refused); "DailyRecharge" grants its reward as texts, "EverydayPay" grants
// nothing (an empty data), "Answers" and "MemoryCard" a mystery coin, and any other key is refused.
// The growth plan's purchase (1505 type 2) joins the plan and pushes "Grow_Up"; the power target
// (1404) answers the attack and the day states as one "/" text.
#include <memory>
#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"

namespace testserver {
namespace {

using engine::Value;

Value Ok(Value data) { return Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", std::move(data)}}; }

Value Refused(std::int64_t code, const char* why) {
    return Value{{"result", false}, {"code", code}, {"message", why}};
}

struct WelfareState {
    std::vector<std::int64_t> totalPay;  // recharged amount, then the claim state of each step
    Value purchase;                      // the store fixture's 1505 reply, for the other types
};

std::string SlashText(const std::vector<std::int64_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? "/" : "") + std::to_string(numbers[i]);
    return text;
}

void BindWelfareHandlers(Server& game, const std::string& fixtureDir) {
    auto state = std::make_shared<WelfareState>();
    const Value player = LoadFixture(fixtureDir, "player");
    const Value info = player["data"]["1104"]["data"];
    const std::string paid = info.value("Accumulative_Recharge", std::string());
    std::size_t at = 0;
    while (at <= paid.size() && !paid.empty()) {
        const std::size_t end = paid.find('/', at);
        state->totalPay.push_back(std::stoll(paid.substr(at, end == std::string::npos ? std::string::npos : end - at)));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    state->purchase = LoadFixture(fixtureDir, "store/replies").value("1505", Value::object());
    game.On(2007, [&game, state](Session& s, const Message& m) {
        const std::string key = engine::GetString(m.json, "Key", "");
        const std::int64_t id = engine::GetInt(m.json, "Reward_SerialId", 0);
        if (key == "Accumulative_Recharge") {
            const std::int64_t step = id - 10000;
            if (step < 1 || static_cast<std::size_t>(step) >= state->totalPay.size() || state->totalPay[step] != 0) {
                game.Reply(s, m, Refused(1001, "step not claimable"));
                return;
            }
            state->totalPay[step] = 1;
            game.Reply(s, m, Ok(Value::array({Value::array({1, 1, 5000})})));
            game.Push(1106, Ok(Value{{"Accumulative_Recharge", SlashText(state->totalPay)}}));
        } else if (key == "DailyRecharge") {
            game.Reply(s, m, Ok(Value::array({Value::array({"1", "1", "500"})})));
        } else if (key == "EverydayPay") {
            game.Reply(s, m, Ok(Value::array()));
        } else if (key == "Answers" || key == "MemoryCard") {
            game.Reply(s, m, Ok(Value::array({Value::array({4, 91000, 1})})));
        } else {
            game.Reply(s, m, Refused(1001, "no such offer"));
        }
    });
    game.On(1505, [&game, state](Session& s, const Message& m) {
        if (engine::GetInt(m.json, "recharge_type", 0) != 2) {
            game.Reply(s, m, state->purchase);
            return;
        }
        game.Reply(s, m, Ok(Value::object()));
        game.Push(1106, Ok(Value{{"Grow_Up", 1}}));
    });
    game.OnReply(1404, Ok("12000/1/0/0/0/0/0/0"));
}

}  // namespace

void BindActivityHandlers(Server& game, const std::string& fixtureDir) {
    const Value notices = LoadFixture(fixtureDir, "activity/notices");
    game.OnReply(1992, Ok(notices.value("1992", Value::array())));
    BindWelfareHandlers(game, fixtureDir);
    game.On(2006, [&game](Session& s, const Message& m) {
        const std::string code = m.json.is_object() ? engine::GetString(m.json, "cdkey", "") : std::string();
        if (code.empty() || code.rfind("USED", 0) == 0) {
            game.Reply(s, m, Value{{"result", false}, {"code", 1001}, {"message", "bad code"}});
            return;
        }
        game.Reply(s, m, Ok(Value::array({{{"result_type", 4}, {"id", 91004}, {"count", 2}},
                                          {{"result_type", 1}, {"id", 1}, {"count", 10000}}})));
    });
}

}  // namespace testserver

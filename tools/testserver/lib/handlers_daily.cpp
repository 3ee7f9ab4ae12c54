#include "testserver/lib/handlers_daily.h"

#include <string>
#include <vector>

namespace testserver {
namespace {

using engine::Value;

constexpr std::int64_t kPointTiers = 5;
constexpr std::int64_t kPointBase = 9000;

Value Ok(Value data) { return Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", std::move(data)}}; }

Value Refused(std::int64_t code) { return Value{{"result", false}, {"code", code}, {"message", "refused"}}; }

std::int64_t KeyCount(const AccountService& accounts, const std::string& key) {
    return engine::AsInt(accounts.PlayerKey(key)).value_or(0);
}

}  // namespace

std::vector<std::int64_t> SlashNumbers(const Value& text) {
    std::vector<std::int64_t> numbers;
    const std::string s = text.is_string() ? text.get<std::string>() : std::string();
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = s.find('/', at);
        if (end == std::string::npos) end = s.size();
        numbers.push_back(engine::AsInt(Value(s.substr(at, end - at))).value_or(0));
        at = end + 1;
    }
    return numbers;
}

std::string SlashText(const std::vector<std::int64_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? "/" : "") + std::to_string(numbers[i]);
    return text;
}

void PushPlayerKeys(Server& game, AccountService& accounts, const Value& keys) {
    accounts.SetPlayerKeys(keys);
    game.Push(1106, Ok(keys));
}

void SetDailyAnswers(Server& game, AccountService& accounts, const DailyAnswers& answers) {
    game.On(2001, [&game, &accounts, answers](Session& s, const Message& m) {
        if (answers.blessRefusal != 0) {
            game.Reply(s, m, Refused(answers.blessRefusal));
            return;
        }
        PushPlayerKeys(game, accounts, Value{{"LuckWish_State", 0}});
        game.Reply(s, m, Ok(Value::array({Value::array({1, 1, 2000})})));
    });
    game.On(2002, [&game, &accounts, answers](Session& s, const Message& m) {
        if (answers.plateRefusal != 0) {
            game.Reply(s, m, Refused(answers.plateRefusal));
            return;
        }
        const std::int64_t type = engine::GetInt(m.json, "Trun_Type", 0);
        std::string key = "LuckTruntable";
        if (type == 2) {
            key = KeyCount(accounts, "ColorTruntable_Vip") < answers.vipFreeTurns ? "ColorTruntable_Vip" : "ColorTruntable";
        } else if (type != 1) {
            game.Reply(s, m, Refused(1001));
            return;
        }
        PushPlayerKeys(game, accounts, Value{{key, KeyCount(accounts, key) + 1}});
        game.Reply(s, m, Ok(answers.plateSlot));
    });
    game.On(2005, [&game, &accounts, answers](Session& s, const Message& m) {
        const std::int64_t tier = engine::GetInt(m.json, "Rank_Reward_SerialId", 0) - kPointBase;
        std::vector<std::int64_t> entries = SlashNumbers(accounts.PlayerKey("Active_Count"));
        const auto n = static_cast<std::int64_t>(entries.size());
        if (answers.pointsRefusal != 0 || tier < 1 || tier > kPointTiers || n < kPointTiers) {
            game.Reply(s, m, Refused(answers.pointsRefusal != 0 ? answers.pointsRefusal : 1001));
            return;
        }
        std::int64_t& flag = entries[static_cast<std::size_t>(n - kPointTiers + tier - 1)];
        if (flag != 0) {
            game.Reply(s, m, Refused(1001));
            return;
        }
        flag = 1;
        PushPlayerKeys(game, accounts, Value{{"Active_Count", SlashText(entries)}});
        // not the tier's rewards: the client raises its own table's
        game.Reply(s, m, Ok(Value::array({Value::array({1, 1, 1})})));
    });
}

}  // namespace testserver

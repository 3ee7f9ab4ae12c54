#include "testserver/lib/handlers_daily.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"

namespace testserver {
namespace {

using engine::Value;

constexpr std::int64_t kPointBase = 9000;
constexpr std::int64_t kVipPlateTurns = 6;

std::int64_t KeyCount(AccountService& accounts, const Session& s, const std::string& key) {
    return engine::AsInt(accounts.PlayerKey(s, key)).value_or(0);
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

void PushPlayerKeys(Server& game, AccountService& accounts, Session& s, const Value& keys) {
    accounts.SetPlayerKeys(s, keys);
    SendPlayerPush(game, s, keys);
}

namespace {

// The blessing window the server clock stands in (day × 2 + window), or nullopt outside both.
std::optional<std::int64_t> BlessingWindow(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    if (local.tm_hour != 12 && local.tm_hour != 20) return std::nullopt;
    return static_cast<std::int64_t>(now / 86400) * 2 + (local.tm_hour == 20 ? 1 : 0);
}

}  // namespace

void SetDailyAnswers(Server& game, AccountService& accounts, const DailyAnswers& answers) {
    game.On(2001, [&game, &accounts, answers](Session& s, const Message& m) {
        if (answers.blessRefusal != 0) return game.Reply(s, m, Refusal(answers.blessRefusal));
        if (answers.keepHours) {
            const auto window = BlessingWindow(accounts.ServerNow());
            if (!window) return game.Reply(s, m, Refusal(1011));
            AccountService::Account* a = accounts.Of(s);
            Value& notes = a != nullptr ? a->notes : accounts.SharedNotes();
            if (engine::GetInt(notes, "blessedWindow") == *window) return game.Reply(s, m, Refusal(1001));
            notes["blessedWindow"] = *window;
        }
        Value keys = Grant(accounts.Record(s), accounts.Tables(), 0, 2000);
        keys["LuckWish_State"] = 0;
        PushPlayerKeys(game, accounts, s, keys);
        game.Reply(s, m, Ok(Value::array({Value::array({1, 1, 2000})})));
    });
    game.On(2002, [&game, &accounts, answers](Session& s, const Message& m) {
        if (answers.plateRefusal != 0) return game.Reply(s, m, Refusal(answers.plateRefusal));
        const std::int64_t type = engine::GetInt(m.json, "Trun_Type", 0);
        std::string key = "LuckTruntable";
        if (type == 2) {
            key = KeyCount(accounts, s, "ColorTruntable_Vip") < answers.vipFreeTurns ? "ColorTruntable_Vip" : "ColorTruntable";
        } else if (type != 1) {
            return game.Reply(s, m, Refusal(1001));
        } else if (answers.keepTurns && KeyCount(accounts, s, key) >= 1 + VipPrivilege(accounts.Record(s), accounts.Tables(), kVipPlateTurns)) {
            return game.Reply(s, m, Refusal(1012));
        }
        PushPlayerKeys(game, accounts, s, Value{{key, KeyCount(accounts, s, key) + 1}});
        game.Reply(s, m, Ok(answers.plateSlot));
    });
    game.On(2005, [&game, &accounts, answers](Session& s, const Message& m) {
        const std::int64_t tier = engine::GetInt(m.json, "Rank_Reward_SerialId", 0) - kPointBase;
        const Value& rows = accounts.Tables().Rows("activity_reward");
        const auto tiers = static_cast<std::int64_t>(rows.size());
        std::vector<std::int64_t> entries = SlashNumbers(accounts.PlayerKey(s, "Active_Count"));
        const auto n = static_cast<std::int64_t>(entries.size());
        const Value* row = tier >= 1 && tier <= tiers ? &rows[static_cast<std::size_t>(tier - 1)] : nullptr;
        if (answers.pointsRefusal != 0 || row == nullptr || n < tiers + 1 || entries[0] < RowInt(row, "scoreTotal")) {
            return game.Reply(s, m, Refusal(answers.pointsRefusal != 0 ? answers.pointsRefusal : 1001));
        }
        std::int64_t& flag = entries[static_cast<std::size_t>(n - tiers + tier - 1)];
        if (flag != 0) return game.Reply(s, m, Refusal(1001));
        flag = 1;
        const Value rewards = row->value("reward", Value::array());
        Value keys = GrantRewards(accounts, nullptr, s, rewards);
        keys["Active_Count"] = SlashText(entries);
        PushPlayerKeys(game, accounts, s, keys);
        game.Reply(s, m, Ok(rewards));
    });
}

}  // namespace testserver

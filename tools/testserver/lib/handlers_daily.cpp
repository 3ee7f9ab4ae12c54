/*
 * Binds the answers to requests 2001, 2002 and 2005 and keeps the per-day counts they rest on in
 * the player's keys. A handler turns down what the rules forbid before it changes anything, then
 * grants, pushes the changed keys and replies last. The handlers, NoteDailyAction and NewDayKeys
 * share the "Active_Count" text, which is split into numbers, changed by position and joined
 * again. Its layout is points first, then one progress per activity row, then one flag per tier,
 * so the two table sizes decide where an entry lies.
 */
#include "testserver/lib/handlers_daily.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/payments.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/reward_rows.h"

namespace testserver {
namespace {

using engine::Value;

constexpr std::int64_t kPointBase = 9000;
// This and the next constant are not numbers of turns: they select the privilege that VipPrivilege
// looks up, and its result is the number of turns.
constexpr std::int64_t kVipPlateTurns = 6;
constexpr std::int64_t kVipPlateFreeTurns = 1;
constexpr std::int64_t kVipPlatePrice = 20;
constexpr std::uint64_t kPlateSeed = 2002;
// The sweeps of a day: the client and the tables name no number (the sweep popup offers at most
// five runs at a time), so a day brings the veteran's shipped twenty again.
constexpr std::int64_t kDaySweeps = 20;

// A key that is absent or holds no number counts as 0, so the first turn of a day needs no
// prepared record.
std::int64_t KeyCount(AccountService& accounts, const Session& s, const std::string& key) {
    return engine::AsInt(accounts.PlayerKey(s, key)).value_or(0);
}

}  // namespace

std::vector<std::int64_t> SlashNumbers(const Value& text) {
    std::vector<std::int64_t> numbers;
    const std::string s = text.is_string() ? text.get<std::string>() : std::string();
    std::size_t at = 0;
    // A separator at the very end moves `at` to the text's size and ends the loop: "3/7/" gives 3
    // and 7, just as "3/7" does.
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

// The day's activity entries at their full length: today's points, one progress per row, one flag
// per tier. A shorter text keeps its flags at the end, as the pages read them from there.
std::vector<std::int64_t> ActivityEntries(const Value& text, std::size_t rows, std::size_t tiers) {
    std::vector<std::int64_t> entries = SlashNumbers(text);
    const std::size_t need = 1 + rows + tiers;
    if (entries.size() >= need) return entries;
    // With 12 rows and 5 tiers 18 entries are needed: a text of 16 gets two zeros before its last
    // five, so the flags stay last and the new rows start at 0. Below 6 entries flags and progress
    // can't be told apart, and everything restarts at 0. A longer text is returned as it is.
    if (entries.size() >= 1 + tiers) {
        entries.insert(entries.end() - static_cast<std::ptrdiff_t>(tiers), need - entries.size(), 0);
    } else {
        entries.assign(need, 0);
    }
    return entries;
}

}  // namespace

std::int64_t Added(std::int64_t count, std::int64_t amount) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    // The room left is compared before adding, because the sum itself could overflow. A negative
    // amount would make this subtraction overflow instead.
    return count > kMost - amount ? kMost : count + amount;
}

void NoteDailyAction(Server& game, AccountService& accounts, Session& s, DailyAction action, std::int64_t amount) {
    if (amount <= 0 || accounts.Of(s) == nullptr) return;
    const Value& rows = accounts.Tables().Rows("activity_config");
    const Value& tiers = accounts.Tables().Rows("activity_reward");
    std::size_t at = 0;
    while (at < rows.size() && RowInt(&rows[at], "id") != static_cast<std::int64_t>(action)) ++at;
    // An action without a row in the table counts nowhere, and nothing is pushed.
    if (at == rows.size()) return;
    std::vector<std::int64_t> entries = ActivityEntries(accounts.PlayerKey(s, "Active_Count"), rows.size(), tiers.size());
    const std::int64_t target = RowInt(&rows[at], "parameter");
    // Entry 0 holds the points, so row `at` has its progress one further on; ActivityEntries has
    // made the text long enough for this index.
    std::int64_t& progress = entries[at + 1];
    if (target <= 0 || progress >= target) return;
    // Capping at the target makes the equality below true exactly once: with target 5 and progress
    // 4, an amount of 10 gives 5 and adds the points, and the next call returns early.
    progress = std::min(target, Added(progress, amount));
    if (progress == target) entries[0] = Added(entries[0], RowInt(&rows[at], "scoreReward"));
    PushPlayerKeys(game, accounts, s, Value{{"Active_Count", SlashText(entries)}});
}

// Only builds the keys; the record is not touched until the caller stores them.
Value NewDayKeys(const Value& record, DesignTables& tables) {
    const std::size_t rows = tables.Rows("activity_config").size();
    const std::size_t tiers = tables.Rows("activity_reward").size();
    // The length comes from the padded text, so a text longer than the tables need keeps its
    // length and its flags stay at the end.
    const std::size_t length = ActivityEntries(record.value("Active_Count", Value()), rows, tiers).size();
    Value keys{{"Active_Count", SlashText(std::vector<std::int64_t>(length, 0))}};
    // the day's used counts: tower resets, friend helps, lucky-plate turns
    for (const char* used : {"today_resetTowerTimes", "HelpPoint", "LuckTruntable", "ColorTruntable", "ColorTruntable_Vip"})
        if (record.contains(used)) keys[used] = 0;
    // and the day's sweeps are there again
    keys["MainFubenSweepCount"] = kDaySweeps;
    std::vector<std::int64_t> day = SlashNumbers(record.value("DailyRecharge", Value()));
    if (!day.empty()) {
        // The first entry survives: "1/30/2" becomes "1/0/0". A record without this text gets no
        // such key.
        std::fill(day.begin() + 1, day.end(), 0);
        keys["DailyRecharge"] = SlashText(day);
    }
    return keys;
}

namespace {

// The blessing window the server clock stands in (day × 2 + window), or nullopt outside both.
std::optional<std::int64_t> BlessingWindow(std::int64_t now) {
    const std::tm local = LocalClock(now);
    if (local.tm_hour != 12 && local.tm_hour != 20) return std::nullopt;
    // On day 20000 the noon window is 40000 and the evening one 40001, so one stored number tells
    // whether this window's blessing was taken.
    return static_cast<std::int64_t>(now / 86400) * 2 + (local.tm_hour == 20 ? 1 : 0);
}

}  // namespace

// The handlers hold `game` and `accounts` by reference, so both must outlive them, while `answers`
// is copied: later changes to the caller's struct have no effect until this is called again.
void SetDailyAnswers(Server& game, AccountService& accounts, const DailyAnswers& answers) {
    game.On(2001, [&game, &accounts, answers](Session& s, const Message& m) {
        if (answers.blessRefusal != 0) return game.Reply(s, m, Refusal(answers.blessRefusal));
        if (answers.keepHours) {
            const auto window = BlessingWindow(accounts.ServerNow());
            if (!window) return game.Reply(s, m, Refusal(code::kOutOfHours));
            AccountService::Account* a = accounts.Of(s);
            // Connections of no account share one set of notes, and so one blessing per window
            // between them.
            Value& notes = a != nullptr ? a->notes : accounts.SharedNotes();
            if (engine::GetInt(notes, "blessedWindow") == *window) return game.Reply(s, m, Refusal(code::kUnknown));
            notes["blessedWindow"] = *window;
        }
        Value keys = Grant(accounts.Record(s), accounts.Tables(), 0, 2000);
        keys["LuckWish_State"] = 0;
        PushPlayerKeys(game, accounts, s, keys);
        NoteDailyAction(game, accounts, s, DailyAction::Blessing);
        game.Reply(s, m, Ok(Value::array({Value::array({1, 1, 2000})})));
    });
    // without a roll of the caller's the draws follow one fixed seed, so that a test's turns repeat
    auto roll = std::make_shared<Roll>([random = std::make_shared<std::mt19937_64>(kPlateSeed)] {
        // The generator sits behind a pointer because a lambda's captured values are const when it
        // is called. Each binding starts a new one from the seed.
        return std::uniform_real_distribution<double>(0.0, 1.0)(*random);
    });
    game.On(2002, [&game, &accounts, answers, roll](Session& s, const Message& m) {
        if (answers.plateRefusal != 0) return game.Reply(s, m, Refusal(answers.plateRefusal));
        const std::int64_t type = engine::GetInt(m.json, "Trun_Type", 0);
        std::string key = "LuckTruntable";
        Value keys = Value::object();
        if (type == 2) {
            // the VIP tier's free turns first (the program's rules), then turns bought with
            // diamonds: 20 times one more than those bought today
            const Value& record = accounts.Record(s);
            const std::int64_t freeTurns = answers.keepTurns ? VipPrivilege(record, accounts.Tables(), kVipPlateFreeTurns) : answers.vipFreeTurns;
            // With 2 free turns, counts 0 and 1 use the free key; from then on turns go to the
            // bought key, whose count sets the price.
            key = KeyCount(accounts, s, "ColorTruntable_Vip") < freeTurns ? "ColorTruntable_Vip" : "ColorTruntable";
            if (key == "ColorTruntable" && accounts.Of(s) != nullptr) {
                if (answers.keepTurns && VipPrivilege(record, accounts.Tables(), kVipPlateFreeTurns) <= 0) return game.Reply(s, m, Refusal(code::kNotVip));
                // After two turns bought today the next costs 20 × 3 = 60. Connections of no
                // account skip this block and pay nothing.
                const auto paid = PayDiamonds(accounts, s, kVipPlatePrice * (KeyCount(accounts, s, key) + 1));
                if (!paid) return game.Reply(s, m, Refusal(code::kShortDiamonds));
                keys = *paid;
            }
        } else if (type != 1) {
            return game.Reply(s, m, Refusal(code::kUnknown));
        } else if (answers.keepTurns && KeyCount(accounts, s, key) >= 1 + VipPrivilege(accounts.Record(s), accounts.Tables(), kVipPlateTurns)) {
            return game.Reply(s, m, Refusal(code::kNoneLeft));
        }
        // Must come after the payment, whose result replaces `keys` as a whole and would drop the
        // count.
        keys[key] = KeyCount(accounts, s, key) + 1;
        // the turn is counted and paid for first, so that a won slot adds to what is left
        accounts.SetPlayerKeys(s, keys);
        const Value& rows = accounts.Tables().Rows(type == 1 ? "zhuanpan_config" : "VIPzhuanPan_config");
        Value slot = answers.plateSlot;
        if (slot.is_null()) slot = PlateSlotAt(rows, answers.plateRoll ? answers.plateRoll() : (*roll)());
        // A scripted slot that is no number wins nothing, yet the turn still counts and the slot
        // is sent back as it is.
        const Value* won = engine::AsInt(slot) ? PlateRow(rows, *engine::AsInt(slot)) : nullptr;
        // The reward's keys overwrite those of the same name from the payment, so the push carries
        // the later value.
        if (won != nullptr) keys.update(GrantRewards(accounts, nullptr, s, Value::array({PlateSlotReward(*won)})));
        SendPlayerPush(game, s, keys);
        if (type == 1) NoteDailyAction(game, accounts, s, DailyAction::LuckyPlate);
        game.Reply(s, m, Ok(slot));
    });
    game.On(2005, [&game, &accounts, answers](Session& s, const Message& m) {
        // 9003 is tier 3, row index 2. A missing id gives −9000, which the range check below
        // refuses.
        const std::int64_t tier = engine::GetInt(m.json, "Rank_Reward_SerialId", 0) - kPointBase;
        const Value& rows = accounts.Tables().Rows("activity_reward");
        const auto tiers = static_cast<std::int64_t>(rows.size());
        std::vector<std::int64_t> entries = SlashNumbers(accounts.PlayerKey(s, "Active_Count"));
        const auto n = static_cast<std::int64_t>(entries.size());
        const Value* row = tier >= 1 && tier <= tiers ? &rows[static_cast<std::size_t>(tier - 1)] : nullptr;
        // The length is tested before `entries[0]` is read, since an empty text yields no entries.
        // The text is not padded here, so one too short to hold the points and all flags is
        // refused.
        if (answers.pointsRefusal != 0 || row == nullptr || n < tiers + 1 || entries[0] < RowInt(row, "scoreTotal")) {
            return game.Reply(s, m, Refusal(answers.pointsRefusal != 0 ? answers.pointsRefusal : code::kUnknown));
        }
        // Counted from the end: with 18 entries and 5 tiers the flags are at 13 to 17, and tier 3
        // is at 18 − 5 + 3 − 1 = 15.
        std::int64_t& flag = entries[static_cast<std::size_t>(n - tiers + tier - 1)];
        if (flag != 0) return game.Reply(s, m, Refusal(code::kUnknown));
        flag = 1;
        const Value rewards = row->value("reward", Value::array());
        Value keys = GrantRewards(accounts, nullptr, s, rewards);
        // The set flag travels with the rewards in one store and push, so a repeated claim finds
        // it and is refused.
        keys["Active_Count"] = SlashText(entries);
        PushPlayerKeys(game, accounts, s, keys);
        game.Reply(s, m, Ok(rewards));
    });
}

}  // namespace testserver

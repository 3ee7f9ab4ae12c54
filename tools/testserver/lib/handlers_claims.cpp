#include "testserver/lib/handlers_claims.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/payments.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/reward_rows.h"

namespace testserver {
namespace {

using engine::Value;

constexpr std::int64_t kBagPrice = 20;
constexpr std::int64_t kBagPlaces = 5;
constexpr std::int64_t kBagCard = 91008;
constexpr std::int64_t kDatedLoginBase = 100000;

void Apply(Value& record, const Value& changed) {
    for (auto it = changed.begin(); it != changed.end(); ++it) record[it.key()] = it.value();
}

void PushChanged(Server& game, Session& s, const Value& changed) {
    SendPlayerPush(game, s, changed);
}

// Where the record keeps an achievement type's goal and counter. A plain key is one comma text
// (goal at place 1, the counter at `counter`, or the first and third added for the gold); a
// keyed one holds "kind,counter,goal" entries joined by "|".
struct Goal {
    std::int64_t type;
    const char* key;
    std::int64_t kind;  // 0 for a plain key
    int counter;        // plain keys: the place of the counter; -1 the first and third added
};

constexpr Goal kGoals[] = {
    {1, "Vip_Level", 0, 0},           {2, "Card_Rarity_Count", 2, 0},  {3, "Card_Rarity_Count", 3, 0},
    {4, "Card_Quality_Count", 2, 0},  {5, "Card_Quality_Count", 3, 0}, {6, "Card_Quality_Count", 4, 0},
    {7, "Card_Quality_Count", 5, 0},  {8, "Card_Quality_Count", 6, 0}, {9, "Card_Inherit_Count", 0, 0},
    {14, "Pvp_Count", 0, 2},          {15, "Kill_Boss_Count", 1, 0},   {16, "Kill_Boss_Count", 2, 0},
    {17, "Gold_Coin", 0, -1},         {18, "Recharge_Coin", 0, 2},     {20, "Used_Recover_Count", 1, 0},
    {19, "Used_Recover_Count", 2, 0},
};

std::vector<std::vector<std::int64_t>> Entries(const Value& text) {
    std::vector<std::vector<std::int64_t>> out;
    const std::string s = text.is_string() ? text.get<std::string>() : std::string();
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = s.find('|', at);
        if (end == std::string::npos) end = s.size();
        out.push_back(CommaNumbers(Value(s.substr(at, end - at)), 3));
        at = end + 1;
    }
    return out;
}

std::string EntriesText(const std::vector<std::vector<std::int64_t>>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "|" : "") + CommaText(entries[i]);
    return text;
}

// The goal and counter of a type in the record; nullopt when the record has no such entry.
std::optional<std::pair<std::int64_t, std::int64_t>> GoalOf(const Value& record, const Goal& g) {
    const Value text = record.value(g.key, Value());
    if (g.kind == 0) {
        if (text.is_null()) return std::nullopt;
        const std::vector<std::int64_t> n = CommaNumbers(text, 3);
        return std::pair{n[1], g.counter < 0 ? n[0] + n[2] : n[static_cast<std::size_t>(g.counter)]};
    }
    for (const auto& e : Entries(text)) {
        if (e[0] == g.kind) return std::pair{e[2], e[1]};
    }
    return std::nullopt;
}

// The record keys with the type's goal set to `goal`.
Value WithGoal(const Value& record, const Goal& g, std::int64_t goal) {
    const Value text = record.value(g.key, Value());
    if (g.kind == 0) {
        std::vector<std::int64_t> n = CommaNumbers(text, 2);
        n[1] = goal;
        return Value{{g.key, CommaText(n)}};
    }
    auto entries = Entries(text);
    for (auto& e : entries) {
        if (e[0] == g.kind) e[2] = goal;
    }
    return Value{{g.key, EntriesText(entries)}};
}

// A row's condition as the achievement table holds it: a number is the goal itself, a pair
// {grade, goal} names the rarity or quality of the counted cards first. A pair of another grade
// than the type's entry, or a condition of another shape, is no step of that entry.
std::int64_t RowGoal(const Value& row, const Goal& g) {
    const Value* cond = engine::Find(row, "rewardCond");
    if (cond == nullptr) return 0;
    if (cond->is_array()) {
        if (cond->size() != 2 || g.kind == 0 || engine::AsInt((*cond)[0]) != g.kind) return 0;
        return engine::AsInt((*cond)[1]).value_or(0);
    }
    return engine::AsInt(*cond).value_or(0);
}

// The type's rows of the achievement table with their goals: the one of `goal` and the
// smallest goal above it (0 when none is left).
struct Steps {
    const Value* reached = nullptr;
    std::int64_t next = 0;
};
Steps StepsAround(DesignTables& tables, const Goal& g, std::int64_t goal) {
    Steps steps;
    for (const Value& row : tables.Rows("achievement_config")) {
        if (RowInt(&row, "achievementType") != g.type) continue;
        const std::int64_t cond = RowGoal(row, g);
        if (cond <= 0) continue;
        if (cond == goal) steps.reached = &row;
        if (cond > goal && (steps.next == 0 || cond < steps.next)) steps.next = cond;
    }
    return steps;
}

void BindAchievements(Server& game, AccountService& accounts, ItemBook& items) {
    game.On(1810, [&game, &accounts, &items](Session& s, const Message& m) {
        const std::int64_t type = engine::GetInt(m.json, "Action_Type", 0);
        const Goal* goal = std::find_if(std::begin(kGoals), std::end(kGoals), [type](const Goal& g) { return g.type == type; });
        Value& record = accounts.Record(s);
        const auto standing = goal != std::end(kGoals) ? GoalOf(record, *goal) : std::nullopt;
        if (!standing || standing->first <= 0 || standing->second < standing->first) return game.Reply(s, m, Refusal(code::kUnknown, "not reached"));
        const Steps steps = StepsAround(accounts.Tables(), *goal, standing->first);
        if (steps.reached == nullptr) return game.Reply(s, m, Refusal(code::kUnknown, "no such step"));
        const Value reward = steps.reached->value("rewardValue", Value::array());
        Value changed = WithGoal(record, *goal, steps.next);
        Apply(record, changed);
        changed.update(GrantRewards(accounts, &items, s, Value::array({reward})));
        PushChanged(game, s, changed);
        const bool gold = reward.is_array() && reward.size() >= 2 && engine::AsInt(reward[0]) == 1 && engine::AsInt(reward[1]) == 1;
        game.Reply(s, m, Ok(Value{{"type", gold ? 1 : 2}}));
    });
}

// What a potion's row says it restores, "恢复10点能量点（BP）" or "恢复全部体力点（AP）": the
// BP ("User_Physicl") or the energy ("User_Energy"), `count` times that many points (or all),
// up to the limit the record holds; the changed key, none for another row.
Value RestoredPoints(const Value& record, const Value* row, std::int64_t count) {
    const std::string what = row != nullptr ? engine::GetString(*row, "description", "") : "";
    const std::size_t at = what.find("恢复");
    const bool bp = what.find("能量点") != std::string::npos;
    if (at == std::string::npos || (!bp && what.find("体力点") == std::string::npos)) return Value::object();
    const char* key = bp ? "User_Physicl" : "User_Energy";
    const std::int64_t held = engine::GetInt(record, key).value_or(0);
    const std::int64_t limit = engine::GetInt(record, bp ? "Max_User_Physicl" : "Max_User_Energy").value_or(0);
    const std::string rest = what.substr(at + std::string("恢复").size());
    std::int64_t points = 0;
    if (rest.rfind("全部", 0) == 0) {
        points = limit;
    } else {
        for (std::size_t i = 0; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && points < limit; ++i) points = points * 10 + (rest[i] - '0');
    }
    // every potion used adds its points; what passes the limit is lost
    const std::int64_t room = std::max<std::int64_t>(0, limit - held);
    const std::int64_t gain = points > 0 && count > 0 ? std::min(room, count > room / points ? room : points * count) : 0;
    if (gain == 0) return Value::object();
    return Value{{key, held + gain}};
}

// More card places: the keys of the record with the bag `places` larger.
Value LargerBag(const Value& record, std::int64_t places) {
    return Value{{"Card_Package_Size", engine::GetInt(record, "Card_Package_Size", 0) + places}};
}

void BindCardBag(Server& game, AccountService& accounts, ItemBook& items) {
    game.On(1705, [&game, &accounts](Session& s, const Message& m) {
        if (engine::GetInt(m.json, "Add_Type", 0) != 1) return game.Reply(s, m, Refusal(code::kBadFormat));
        Value& record = accounts.Record(s);
        const auto paid = PayDiamonds(accounts, s, kBagPrice);
        if (!paid) return game.Reply(s, m, Refusal(code::kShortDiamonds));
        Value changed = LargerBag(record, kBagPlaces);
        changed.update(*paid);
        Apply(record, changed);
        PushChanged(game, s, changed);
        game.Reply(s, m, Ok(Value{{"Card_Package_Size", record["Card_Package_Size"]}}));
    });
    items.onUsed = [&game, &accounts, &items](Session& s, std::int64_t itemId, std::int64_t count, const Value& contents) {
        Value& record = accounts.Record(s);
        Value changed = itemId == kBagCard ? LargerBag(record, kBagPlaces * count) : Value::object();
        // a pack grants its contents; a potion restores its points
        if (contents.empty()) changed.update(RestoredPoints(record, accounts.Tables().Row("item_config", itemId), count));
        Apply(record, changed);
        changed.update(GrantRewards(accounts, &items, s, contents));
        PushChanged(game, s, changed);
        return contents;
    };
}

// The card collection's claim answers from the account's own collection (its "1209" part): the
// kind's text "current,next" names the threshold whose row of the collection table is due; a
// kind below it is refused (1001). The row's rewards are granted and the kind moves on to its
// next row's threshold (0 once none is left), which the reply names.
constexpr const char* kCollectionKeys[] = {"Iron_Count", "Silver_Count", "Gold_Count", "All_Count"};

void BindCardCollection(Server& game, AccountService& accounts, ItemBook& items, Value fixtureReply) {
    game.On(1218, [&game, &accounts, &items, fixtureReply](Session& s, const Message& m) {
        Value* collection = accounts.OwnObject(s, "1209");
        if (collection == nullptr) return game.Reply(s, m, fixtureReply);
        const std::int64_t kind = engine::GetInt(m.json, "Type", 0);
        if (kind < 1 || kind > 4) return game.Reply(s, m, Refusal(code::kBadFormat));
        const char* key = kCollectionKeys[kind - 1];
        std::vector<std::int64_t> counts = CommaNumbers(collection->value(key, Value()), 2);
        auto ofKind = [kind](const Value& row) {
            const Value* rarity = engine::Find(row, "cardRarity");
            const bool all = rarity == nullptr || rarity->is_null();
            return kind == 4 ? all : !all && engine::AsInt(*rarity) == kind;
        };
        const Value* due = nullptr;
        std::int64_t next = 0;
        for (const Value& row : accounts.Tables().Rows("cards_col_achievement")) {
            if (!ofKind(row)) continue;
            const std::int64_t count = RowInt(&row, "count");
            if (count == counts[1]) due = &row;
            if (count > counts[1] && (next == 0 || count < next)) next = count;
        }
        if (due == nullptr || counts[1] <= 0 || counts[0] < counts[1]) return game.Reply(s, m, Refusal(code::kUnknown, "not reached"));
        const Value reward = due->value("reward", Value::array());
        counts[1] = next;
        (*collection)[key] = CommaText(counts);
        PushChanged(game, s, GrantRewards(accounts, &items, s, reward));
        game.Reply(s, m, Ok(Value{{"reward", reward}, {"CardType", kind}, {"NextRewardCount", next}}));
    });
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Whether a "year-month-day ..." text names the day of `now`.
bool SameDay(const std::string& date, const std::tm& now) {
    int year = 0, month = 0, day = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day) != 3) return false;
    return year == now.tm_year + 1900 && month == now.tm_mon + 1 && day == now.tm_mday;
}

// The dated seven-day login, while it is open: each day's first sign-in earns the first of its
// dates (one per row of its table) not earned yet, 0 becoming 1, so a player who signs in on seven
// days can claim all seven; the table's calendar dates are not waited for.
std::optional<Value> EarnedDate(const Value& record, DesignTables& tables) {
    const Value* dated = engine::Find(record, "D7loginactivity");
    if (dated == nullptr || !dated->is_object() || engine::GetInt(*dated, "status", 0) != 1) return std::nullopt;
    const auto dates = static_cast<std::int64_t>(tables.Rows("huodong_sevendaysLogin").size());
    for (std::int64_t i = 1; i <= dates; ++i) {
        const std::string key = std::to_string(kDatedLoginBase + i);
        if (engine::GetInt(*dated, key, 0) != 0) continue;
        Value earned = *dated;
        earned[key] = 1;
        return earned;
    }
    return std::nullopt;
}

void BindLoginReward(AccountService& accounts, ItemBook& items) {
    accounts.beforePlayer = [&accounts, &items](Session& s, AccountService::Account& a) {
        if (!accounts.UsesRealClock()) return;  // the tests' fixed clock stays on the fixture's day
        const std::tm today = LocalClock(NowSeconds());
        if (SameDay(engine::GetString(a.record, "Last_Login_Date", ""), today)) return;
        const Value& rows = accounts.Tables().Rows("loginReward_config");
        std::vector<std::int64_t> days = CommaNumbers(a.record.value("Login_Days", Value()), 2);
        days[0] = rows.empty() ? days[0] + 1 : days[0] % static_cast<std::int64_t>(rows.size()) + 1;
        Value changed{{"Login_Days", CommaText(days)}};
        // a new day: the day's counts start again and the dated login earns its next date
        changed.update(NewDayKeys(a.record, accounts.Tables()));
        if (auto dated = EarnedDate(a.record, accounts.Tables())) changed["D7loginactivity"] = std::move(*dated);
        const Value* row = accounts.Tables().Row("loginReward_config", days[0]);
        // Granted before the player information is built, which then carries all of it: the
        // record, the cards and the item bag (an item's goods push would come before the client
        // keeps its items, so the item goes into the bag without one).
        const Value reward = row != nullptr ? row->value("rewardValue", Value()) : Value();
        const bool item = reward.is_array() && reward.size() >= 3 && engine::AsInt(reward[0]) == 4;
        if (item) items.Add(s, engine::AsInt(reward[1]).value_or(0), engine::AsInt(reward[2]).value_or(0));
        if (!item && row != nullptr) changed.update(GrantRewards(accounts, nullptr, s, Value::array({reward})));
        // the day's online reward starts over: its first tier waits from this sign-in on
        const Value& tiers = accounts.Tables().Rows("online_reward");
        if (!tiers.empty()) changed["OnlineReward"] = std::to_string(RowInt(&tiers[0], "timeMin")) + "," + std::to_string(NowSeconds());
        Apply(a.record, changed);
        // and the guild's day: five donations again, and no sign-in yet
        if (a.notes.contains("union") && a.notes["union"].is_object() && a.notes["union"].contains("user")) {
            Value& standing = a.notes["union"]["user"];
            standing["Cur_Count"] = 0;
            standing["Sign_State"] = 1;
        }
        // dated after the reply: the player information still names the last day, which tells
        // the client that this is the day's first sign-in
        a.notes["signedInToday"] = true;
    };
    accounts.afterPlayer = [](Session&, AccountService::Account& a) {
        if (!engine::GetBool(a.notes, "signedInToday").value_or(false)) return;
        a.notes.erase("signedInToday");
        const std::tm now = LocalClock(NowSeconds());
        a.record["Last_Login_Date"] = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", now.tm_year + 1900, now.tm_mon + 1,
                                                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    };
}

// The online reward's tier rows list their rewards as items {4, item id, count}, granted by what
// the id is (ItemIdTriple).
Value TierRewardTriples(DesignTables& tables, const Value& rewards) {
    Value triples = Value::array();
    for (const Value& r : rewards.is_array() ? rewards : Value::array()) {
        if (!r.is_array() || r.size() < 3) continue;
        triples.push_back(ItemIdTriple(tables, engine::AsInt(r[1]).value_or(0), engine::AsInt(r[2]).value_or(0)));
    }
    return triples;
}

// The online reward, from the account's "OnlineReward" ("minutes of the waiting tier,start"): a
// claim names the waiting tier's minutes once they have passed since the start and grants the
// tier's rewards; the next tier then waits from now (0 after the last one). A claim of another
// tier, of one not yet due or after the last is refused (1001). A 0 starts the tiers over from
// now. Connections of no account get the fixture's reply.
void BindOnlineReward(Server& game, AccountService& accounts, ItemBook& items, const Value& fixture) {
    game.On(2008, [&game, &accounts, &items, fixture](Session& s, const Message& m) {
        const std::int64_t asked = engine::GetInt(m.json, "olRewardID", 0);
        AccountService::Account* a = accounts.Of(s);
        if (a == nullptr) {
            Value body = fixture;
            if (asked == 0 && body.contains("data")) {
                body["data"]["reward"] = Value::array();
                body["data"]["next_time"] = 3;
            }
            return game.Reply(s, m, body);
        }
        const Value& tiers = accounts.Tables().Rows("online_reward");
        const std::int64_t now = accounts.ServerNow();
        auto minutesAt = [&tiers](std::size_t i) { return i < tiers.size() ? RowInt(&tiers[i], "timeMin") : 0; };
        if (asked == 0) {
            a->record["OnlineReward"] = std::to_string(minutesAt(0)) + "," + std::to_string(now);
            return game.Reply(s, m, Ok(Value{{"reward", Value::array()}, {"starttime", now}, {"next_time", minutesAt(0)}}));
        }
        const std::vector<std::int64_t> state = CommaNumbers(a->record.value("OnlineReward", Value()), 2);
        std::size_t tier = tiers.size();
        for (std::size_t i = 0; i < tiers.size(); ++i)
            if (minutesAt(i) == state[0]) tier = i;
        if (state[0] <= 0 || asked != state[0] || tier == tiers.size()) return game.Reply(s, m, Refusal(code::kUnknown, "no such tier waits"));
        if (now < state[1] + state[0] * 60) return game.Reply(s, m, Refusal(code::kUnknown, "the tier is not due yet"));
        const Value rewards = tiers[tier].value("rewards", Value::array());
        const std::int64_t next = minutesAt(tier + 1);
        a->record["OnlineReward"] = std::to_string(next) + "," + std::to_string(now);
        PushChanged(game, s, GrantRewards(accounts, &items, s, TierRewardTriples(accounts.Tables(), rewards)));
        game.Reply(s, m, Ok(Value{{"reward", rewards}, {"starttime", now}, {"next_time", next}}));
    });
}

}  // namespace

Value GrantRewards(AccountService& accounts, ItemBook* items, Session& s, const Value& triples) {
    Value& record = accounts.Record(s);
    std::int64_t gold = 0;
    std::int64_t diamonds = 0;
    std::int64_t experience = 0;
    std::int64_t stones[3] = {0, 0, 0};
    for (const Value& r : triples.is_array() ? triples : Value::array()) {
        if (!r.is_array() || r.size() < 3) continue;
        const std::int64_t category = engine::AsInt(r[0]).value_or(0);
        const std::int64_t id = engine::AsInt(r[1]).value_or(0);
        const std::int64_t count = engine::AsInt(r[2]).value_or(0);
        if (count <= 0) continue;
        if (category == 1 && id == 1) gold += count;
        if (category == 1 && id == 2) diamonds += count;
        if (category == 2 && id >= 1 && id <= 3) stones[id - 1] += count;
        if (category == 7 && id == 0) experience += count;
        if (category == 3 && accounts.grantCards) accounts.grantCards(s, id, count);
        if (category == 4 && items != nullptr) items->Give(s, id, count);
        if (category == 4 && items == nullptr && accounts.grantItems) accounts.grantItems(s, id, count);
        if (category == 8 && accounts.grantEquipment) accounts.grantEquipment(s, id, count);
    }
    Value changed = Grant(record, accounts.Tables(), experience, gold);
    for (int k = 0; k < 3; ++k) {
        if (stones[k] == 0) continue;
        const std::string key = "Piece" + std::to_string(k + 1);
        std::vector<std::int64_t> piece = CommaNumbers(record.value(key, Value()), 2);
        piece[0] += stones[k];
        changed[key] = CommaText(piece);
        record[key] = changed[key];
    }
    if (diamonds != 0) {
        std::vector<std::int64_t> coins = CommaNumbers(record.value("Recharge_Coin", Value()), 3);
        coins[0] += diamonds;
        changed["Recharge_Coin"] = CommaText(coins);
        record["Recharge_Coin"] = changed["Recharge_Coin"];
    }
    return changed;
}

Value FirstAchievementGoals(const Value& record, DesignTables& tables) {
    Value working = record;
    Value changed = Value::object();
    for (const Goal& g : kGoals) {
        if (!working.contains(g.key)) continue;
        const Value keys = WithGoal(working, g, StepsAround(tables, g, 0).next);
        Apply(working, keys);
        changed.update(keys);
    }
    return changed;
}

void BindClaimHandlers(Server& game, AccountService& accounts, ItemBook& items, const engine::Value& cardReplies,
                       const engine::Value& onlineReply) {
    BindOnlineReward(game, accounts, items, onlineReply);
    BindAchievements(game, accounts, items);
    BindCardCollection(game, accounts, items, cardReplies.value("1218", Ok(Value::object())));
    BindCardBag(game, accounts, items);
    BindLoginReward(accounts, items);
}

}  // namespace testserver

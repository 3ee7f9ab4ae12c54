// The game server's answers to the activity requests beside the store's fixtures: the notice list
// 1992 (activity notices in markup and system notices, from activity/notices.json), the gift code
// 2006, which grants its rows, named as {result_type, id, count}, or refuses a code starting
// "USED" (code 1001) and an empty one, and the welfare claims. A claim 2007 answers by its key:
// the total recharge grants the step of its table once the recharged diamonds reach it and marks
// it claimed in "Accumulative_Recharge" (a step claimed before is refused); the reward-row offers
// (total consumption, daily and period recharge, the seven-day login and the power target) claim
// the row `Reward_SerialId` minus the offer's base: refused (1001) unless the row's state in the
// record is 1 (claimable), which becomes 2 (claimed), granting the row's rewards of the offer's
// table, pushed with the new state; the continuous recharge does the same with the day
// `Reward_SerialId` − 110001 of its day pieces in date order; the daily consumption grants a tier
// whose `cosumeCount` today's spend has reached and whose flag is 0, which becomes 1 (diamonds
// are counted where they are charged, PayDiamonds); "Answers" and "MemoryCard" grant the
// game's rewards (a forfeit nothing), count the game of the day and take the mystery coins a game
// after the first costs; any other key is refused.
// The growth plan's purchase (1505 type 2) joins the plan and pushes "Grow_Up"; the power target
// (1404) answers the team's attack and the day states of the record as one "/" text. The daily events are
// handlers_daily's.
#include <algorithm>
#include <string>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/handlers_ranked.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"

namespace testserver {
namespace {

using engine::Value;

// What the mini-games' claims grant: the quiz's tier (50005 minus the tier's `ID`) as the tier
// table lists it, the memory cards' win four rewards (more than its result dialog shows, whose
// icons carry no counts).
Value LittleGameGrant(DesignTables& tables, const std::string& key, std::int64_t id) {
    if (key == "Answers") {
        const Value* tier = tables.Row("answer_Reward", 50005 - id);
        return tier != nullptr ? tier->value("reward", Value::array()) : Value();
    }
    if (id != 40001) return nullptr;
    return Value::array({Value::array({"2", "1", "5"}), Value::array({4, 91001, 1}), Value::array({4, 91027, 1}),
                         Value::array({1, 2, 10})});
}

// The power target's "/" text: the attack (or defence, or both, `Attack_or_Defent` 0, 1, 2) of
// the connection's team of `Team_Type` as its cards hold it now, then the state of each of the
// seven days of "Fight7Activity" (0 not reached, 1 claimable, 2 claimed) as the claims left them.
Value PowerTarget(AccountService& accounts, const Session& s, const Message& m) {
    if (accounts.Of(s) == nullptr) return Ok("12000/1/0/0/0/0/0/0");  // a connection of no account
    const std::int64_t type = engine::GetInt(m.json, "Team_Type", 1);
    const std::int64_t part = engine::GetInt(m.json, "Attack_or_Defent", 0);
    const Value* cards = accounts.OwnList(s, "1201");
    std::int64_t power = 0;
    for (const Value& team : accounts.Teams(s)) {
        if (engine::GetInt(team, "Team_Type", 0) != type) continue;
        for (const Value& member : team.value("data", Value::array())) {
            const auto id = engine::AsInt(member.value("User_Card_Id", Value()));
            for (const Value& card : cards != nullptr ? *cards : Value::array()) {
                if (!id || engine::AsInt(card.value("User_Card_Id", Value())) != id) continue;
                if (part != 1) power += engine::GetInt(card, "Attack", 0);
                if (part != 0) power += engine::GetInt(card, "Defence", 0);
            }
        }
    }
    const Value days = accounts.Record(s).value("Fight7Activity", Value::object());
    std::string text = std::to_string(power);
    for (int day = 1; day <= 7; ++day)
        text += "/" + std::to_string(days.is_object() ? engine::GetInt(days, std::to_string(120000 + day), 0) : 0);
    return Ok(text);
}

// A game's claim or forfeit (-1) counts a game of the day. The first game of a day is free; each
// later one costs as many mystery coins as games were played before it that day, taken here since
// the client never says when a game starts. The client checks the coins before it starts a game,
// so the game was played: the coins due are taken from those held, never more than are held. A
// claim grants its rewards, a forfeit nothing; the coins go out with the goods push (1704) and
// the count and the money with 1106, before the reply.
constexpr std::int64_t kMysteryCoin = 91000;

void ClaimLittleGame(Server& game, AccountService& accounts, ItemBook& items, Session& s, const Message& m, const std::string& key,
                     std::int64_t id) {
    Value granted = id == -1 ? Value::array() : LittleGameGrant(accounts.Tables(), key, id);
    if (granted.is_null()) {
        game.Reply(s, m, Refusal(code::kUnknown, "no such game reward"));
        return;
    }
    const std::int64_t before = engine::AsInt(accounts.PlayerKey(s, key)).value_or(0);
    items.Take(s, kMysteryCoin, std::clamp<std::int64_t>(before, 0, items.HeldBy(s, kMysteryCoin)));
    Value changed = GrantRewards(accounts, &items, s, granted);
    changed[key] = before + 1;
    accounts.SetPlayerKeys(s, changed);
    SendPlayerPush(game, s, changed);
    game.Reply(s, m, Ok(std::move(granted)));
}

// An offer of reward rows: its record key, the number its first row is claimed under less one,
// the table of its rows and whether the record keeps the states as an object by claim number
// (else as a "/" text: status, amount, then one state per row).
struct RowOffer {
    const char* key;
    std::int64_t base;
    const char* table;
    bool byNumber;
};

constexpr RowOffer kRowOffers[] = {
    {"SectionRecharge", 140000, "huodong_ljxf", false},
    {"EverydayPay", 130000, "huodong_mrcz_r", false},         {"DuringPay", 150000, "huodong_ljcz_r", false},
    {"D7loginactivity", 100000, "huodong_sevendaysLogin", true}, {"Fight7Activity", 120000, "huodong_dailyTarget", true},
};

constexpr std::int64_t kClaimable = 1;
constexpr std::int64_t kClaimed = 2;

// Grants a claimed row's rewards and pushes them with the offer's new state before the reply,
// which names them.
void GrantRow(Server& game, AccountService& accounts, ItemBook& items, Session& s, const Message& m, const char* key,
              const Value& state, const Value& rewards) {
    accounts.Record(s)[key] = state;
    Value changed = GrantRewards(accounts, &items, s, rewards);
    changed[key] = state;
    SendPlayerPush(game, s, changed);
    game.Reply(s, m, Ok(rewards));
}

void ClaimRow(Server& game, AccountService& accounts, ItemBook& items, Session& s, const Message& m, const RowOffer& offer,
              std::int64_t id) {
    const std::int64_t row = id - offer.base;
    const Value& rows = accounts.Tables().Rows(offer.table);
    Value state = accounts.Record(s).value(offer.key, Value());
    std::vector<std::int64_t> states;
    bool claimable = row >= 1 && row <= static_cast<std::int64_t>(rows.size());
    if (offer.byNumber) {
        claimable = claimable && state.is_object() && engine::GetInt(state, std::to_string(id), 0) == kClaimable;
        if (claimable) state[std::to_string(id)] = kClaimed;
    } else {
        states = SlashNumbers(state);
        const auto at = static_cast<std::size_t>(1 + row);
        claimable = claimable && at < states.size() && states[at] == kClaimable;
        if (claimable) states[at] = kClaimed;
        state = SlashText(states);
    }
    if (!claimable) return game.Reply(s, m, Refusal(code::kUnknown, "row not claimable"));
    GrantRow(game, accounts, items, s, m, offer.key, state, rows[static_cast<std::size_t>(row - 1)].value("reward", Value::array()));
}

// The day's consumption keeps a claim flag per tier (0 not yet, 1 claimed) beside the diamonds
// spent today: a tier is claimable once the spend reaches its `cosumeCount`.
void ClaimDailyConsume(Server& game, AccountService& accounts, ItemBook& items, Session& s, const Message& m, std::int64_t id) {
    constexpr const char* kKey = "DailyRecharge";
    const std::int64_t row = id - 190000;
    const Value& rows = accounts.Tables().Rows("huodong_dailyConsume");
    std::vector<std::int64_t> states = SlashNumbers(accounts.Record(s).value(kKey, Value()));
    if (row < 1 || row > static_cast<std::int64_t>(rows.size()) || states.size() < 2 || states[0] != 1) {
        return game.Reply(s, m, Refusal(code::kUnknown, "no such tier open"));
    }
    const Value& tier = rows[static_cast<std::size_t>(row - 1)];
    const auto at = static_cast<std::size_t>(1 + row);
    if (states.size() <= at) states.resize(at + 1, 0);
    if (states[1] < RowInt(&tier, "cosumeCount")) return game.Reply(s, m, Refusal(code::kUnknown, "not spent enough today"));
    if (states[at] != 0) return game.Reply(s, m, Refusal(code::kUnknown, "claimed today"));
    states[at] = 1;
    GrantRow(game, accounts, items, s, m, kKey, SlashText(states), tier.value("reward", Value::array()));
}

// The pieces of a "/" text, empty ones included.
std::vector<std::string> Pieces(const std::string& text, char mark) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (std::size_t end = text.find(mark); end != std::string::npos; end = text.find(mark, at)) {
        pieces.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    pieces.push_back(text.substr(at));
    return pieces;
}

// The continuous recharge ("status piece/time/day_state-diamonds" for the seven days): the claim
// 110001 + i takes the i-th day in date order, claimable (1) once recharged, then claimed (2).
void ClaimConRecharge(Server& game, AccountService& accounts, ItemBook& items, Session& s, const Message& m, std::int64_t id) {
    constexpr const char* kKey = "ConRecharge";
    constexpr std::size_t kFirstDay = 2;
    const std::int64_t day = id - 110001;
    const Value& rows = accounts.Tables().Rows("huodong_lxcz");
    const Value text = accounts.Record(s).value(kKey, Value());
    std::vector<std::string> pieces = Pieces(text.is_string() ? text.get<std::string>() : std::string(), '/');
    struct Day {
        std::int64_t date;
        std::size_t piece;
    };
    std::vector<Day> days;
    for (std::size_t i = kFirstDay; i < pieces.size() && i < kFirstDay + 7; ++i) {
        const std::vector<std::string> parts = Pieces(pieces[i], '_');
        const auto date = engine::AsInt(Value(parts[0]));
        if (parts.size() == 2 && date) days.push_back({*date, i});
    }
    std::stable_sort(days.begin(), days.end(), [](const Day& a, const Day& b) { return a.date < b.date; });
    if (day < 1 || day > static_cast<std::int64_t>(std::min(days.size(), rows.size()))) {
        return game.Reply(s, m, Refusal(code::kUnknown, "no such day"));
    }
    std::string& piece = pieces[days[static_cast<std::size_t>(day - 1)].piece];
    const std::size_t bar = piece.find('_');
    const std::size_t dash = piece.find('-', bar);
    if (dash == std::string::npos || piece.substr(bar + 1, dash - bar - 1) != "1") {
        return game.Reply(s, m, Refusal(code::kUnknown, "day not claimable"));
    }
    piece.replace(bar + 1, dash - bar - 1, "2");
    std::string state;
    for (std::size_t i = 0; i < pieces.size(); ++i) state += (i ? "/" : "") + pieces[i];
    GrantRow(game, accounts, items, s, m, kKey, state, rows[static_cast<std::size_t>(day - 1)].value("reward", Value::array()));
}

// The total recharge ("recharged/state of step 1/..."): the claim 10000 + step takes the step
// of the table once the diamonds recharged reach its `payCount` and while its state is 0, which
// becomes 1; the step's rewards, which the tab shows, are granted.
void ClaimTotalRecharge(Server& game, AccountService& accounts, ItemBook& items, Session& s, const Message& m, std::int64_t id) {
    constexpr const char* kKey = "Accumulative_Recharge";
    const std::int64_t step = id - 10000;
    const Value& rows = accounts.Tables().Rows("huodong_ljcz");
    std::vector<std::int64_t> states = SlashNumbers(accounts.PlayerKey(s, kKey));
    if (states.empty() || step < 1 || step > static_cast<std::int64_t>(rows.size())) {
        return game.Reply(s, m, Refusal(code::kUnknown, "step not claimable"));
    }
    const Value& row = rows[static_cast<std::size_t>(step - 1)];
    const auto at = static_cast<std::size_t>(step);
    if (states.size() <= at) states.resize(at + 1, 0);
    if (states[0] < RowInt(&row, "payCount")) return game.Reply(s, m, Refusal(code::kUnknown, "not recharged enough"));
    if (states[at] != 0) return game.Reply(s, m, Refusal(code::kUnknown, "step claimed before"));
    states[at] = 1;
    GrantRow(game, accounts, items, s, m, kKey, SlashText(states), row.value("reward", Value::array()));
}

// The claims change the player's record, so a later sign-in sees them too.
void BindWelfareHandlers(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook& items) {
    const Value purchase = LoadFixture(fixtureDir, "store/replies").value("1505", Value::object());
    game.On(2007, [&game, &accounts, &items](Session& s, const Message& m) {
        const std::string key = engine::GetString(m.json, "Key", "");
        const std::int64_t id = engine::GetInt(m.json, "Reward_SerialId", 0);
        for (const RowOffer& offer : kRowOffers) {
            if (key == offer.key) return ClaimRow(game, accounts, items, s, m, offer, id);
        }
        if (key == "DailyRecharge") return ClaimDailyConsume(game, accounts, items, s, m, id);
        if (key == "ConRecharge") return ClaimConRecharge(game, accounts, items, s, m, id);
        if (key == "Accumulative_Recharge") {
            ClaimTotalRecharge(game, accounts, items, s, m, id);
        } else if (key == "Answers" || key == "MemoryCard") {
            ClaimLittleGame(game, accounts, items, s, m, key, id);
        } else {
            game.Reply(s, m, Refusal(code::kUnknown, "no such offer"));
        }
    });
    game.On(1505, [&game, &accounts, purchase](Session& s, const Message& m) {
        if (engine::GetInt(m.json, "recharge_type", 0) == 1) return BuyRankedChallenge(game, accounts, s, m);
        if (engine::GetInt(m.json, "recharge_type", 0) != 2) {
            game.Reply(s, m, purchase);
            return;
        }
        accounts.SetPlayerKeys(s, Value{{"Grow_Up", 1}});
        game.Reply(s, m, Ok(Value::object()));
        s.Send(proto::kPlayerPush, Ok(Value{{"Grow_Up", 1}}), game.NextPushWaterId());
    });
    game.On(1404, [&game, &accounts](Session& s, const Message& m) { game.Reply(s, m, PowerTarget(accounts, s, m)); });
}

}  // namespace

void BindActivityHandlers(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook& items) {
    const Value notices = LoadFixture(fixtureDir, "activity/notices");
    game.OnReply(1992, Ok(notices.value("1992", Value::array())));
    BindWelfareHandlers(game, fixtureDir, accounts, items);
    SetDailyAnswers(game, accounts, {});
    game.On(2006, [&game, &accounts, &items](Session& s, const Message& m) {
        const std::string code = m.json.is_object() ? engine::GetString(m.json, "cdkey", "") : std::string();
        if (code.empty() || code.rfind("USED", 0) == 0) {
            game.Reply(s, m, Refusal(code::kUnknown, "bad code"));
            return;
        }
        // the code's rows reach the account, pushed before the reply that names them
        const Value rows = Value::array({{{"result_type", 4}, {"id", 91004}, {"count", 2}},
                                         {{"result_type", 1}, {"id", 1}, {"count", 10000}}});
        Value triples = Value::array();
        for (const Value& r : rows) triples.push_back(Value::array({r["result_type"], r["id"], r["count"]}));
        const Value changed = GrantRewards(accounts, &items, s, triples);
        if (!changed.empty()) SendPlayerPush(game, s, changed);
        game.Reply(s, m, Ok(rows));
    });
}

}  // namespace testserver

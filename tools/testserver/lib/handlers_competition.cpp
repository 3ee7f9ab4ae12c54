// The competition module's answers from fight/competition.json: the opponent list by refresh
// kind, the histories by page and the rankings by type from fight/rank.json (a type without a
// list is refused); the ranked info and match are in handlers_ranked.
//
// BindArenaRanking: the score arena's ranking (type 3) is the standing of the players the server
// knows: every account with a role and every opponent the arena lists offer, by arena win points
// (an account's kind 4 of `Fight_Succ_Point`, an opponent's `Pvp_Count`), most first; a row names
// the player's general (of the attack team) and its attack team's totals, and the asking account's
// own place and points are its own entry. A connection of no account gets the fixture's list.
#include "testserver/lib/handlers_competition.h"

#include <algorithm>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/handlers_ranked.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/versus_records.h"

namespace testserver {

using engine::Value;

engine::Value CompetitionReply(const std::string& fixtureDir, const std::string& name) {
    const engine::Value replies = LoadFixture(fixtureDir, "fight/competition");
    const engine::Value* body = engine::Find(replies, name);
    if (body == nullptr) throw std::runtime_error("fight/competition.json has no reply " + name);
    return *body;
}

namespace {

constexpr std::int64_t kArenaRanking = 3;

struct Standing {
    Value row;
    std::int64_t userId = 0;  // the account's; 0 for an opponent
};

Value RankRow(const Value& zone, const Value& name, std::int64_t level, const VersusSide& team, std::int64_t points) {
    const VersusFighter* general = team.General();
    return Value{{"User_Zone_Id", zone},        {"User_Name", name},
                 {"Vip_Level", level},          {"Ranking", 0},
                 {"Card_SerialId", general != nullptr ? Value(general->cardId) : Value("None")},
                 {"Rank_Value", points},        {"Attack_Count", team.Attack()},
                 {"Defence_Count", team.Defence()}};
}

// The list of the player-information part `protoId` of an account: its own, or the shared player's
// that it has not yet taken a copy of.
const Value& PartList(const AccountService::Account& a, const Value& player, const char* protoId) {
    static const Value kNone = Value::array();
    for (const Value* holder : {&a.parts, &player}) {
        const Value* part = engine::Find(*holder, protoId);
        const Value* list = part != nullptr ? engine::Find(*part, "data") : nullptr;
        if (list != nullptr && list->is_array()) return *list;
    }
    return kNone;
}

Value ArenaRanking(AccountService& accounts, const Value& player, const Value& opponents, Session& s) {
    DesignTables& tables = accounts.Tables();
    std::vector<Standing> standings;
    accounts.ForEachAccount([&](AccountService::Account& a) {
        if (!a.hasRole) return;
        const VersusSide team = TeamSide(tables, PartList(a, player, "1201"), PartList(a, player, "2201"), a.teams, kAttackTeam);
        standings.push_back({RankRow(a.record.value("User_Zone_Id", Value(0)), a.record.value("User_Name", Value(a.name)), LevelOf(a.record), team,
                                     ArenaPoints(a.record)),
                             a.userId});
    });
    for (const auto& [zone, o] : opponents.items()) {
        const std::int64_t level = std::max<std::int64_t>(1, CommaFirst(o.value("Vip_Level", Value())));
        const VersusSide team = CardSide(tables, TeamCards(o.value("Team", Value::array()), "Card_Id"), level);
        standings.push_back({RankRow(engine::AsInt(o.value("User_Zone_Id", Value())).value_or(0), o.value("User_Name", Value("")), level, team,
                                     CommaFirst(o.value("Pvp_Count", Value()))),
                             0});
    }
    std::stable_sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
        return engine::GetInt(a.row, "Rank_Value", 0) > engine::GetInt(b.row, "Rank_Value", 0);
    });
    const AccountService::Account* self = accounts.Of(s);
    Value rows = Value::array();
    Value own = Value::object();
    for (std::size_t i = 0; i < standings.size(); ++i) {
        Value& row = standings[i].row;
        row["Ranking"] = static_cast<std::int64_t>(i + 1);
        if (self != nullptr && standings[i].userId == self->userId) own = Value{{"Ranking", row["Ranking"]}, {"Rank_Value", row["Rank_Value"]}};
        rows.push_back(std::move(row));
    }
    Value reply = Ok(Value::array({std::move(rows)}));
    reply["type"] = kArenaRanking;
    reply["my_rank"] = Value::array({std::move(own)});
    return reply;
}

}  // namespace

void BindCompetitionHandlers(Server& game, const std::string& fixtureDir) {
    const engine::Value replies = LoadFixture(fixtureDir, "fight/competition");
    const engine::Value ranks = LoadFixture(fixtureDir, "fight/rank");
    auto body = [replies](const std::string& name) { return replies.value(name, Refusal(code::kBadFormat)); };
    game.On(1305, [&game, body](Session& s, const Message& m) {
        game.Reply(s, m, body(engine::GetInt(m.json, "refresh_type") == 2 ? "1305_refresh" : "1305"));
    });
    for (std::uint32_t id : {1304u, 1316u}) {
        game.On(id, [&game, body, id](Session& s, const Message& m) {
            game.Reply(s, m, body(std::to_string(id) + "_" + std::to_string(engine::GetInt(m.json, "fight_type").value_or(0))));
        });
    }
    game.On(1819, [&game, ranks](Session& s, const Message& m) {
        const auto type = engine::GetInt(m.json, "type");
        const engine::Value* answer = type ? engine::Find(ranks, std::to_string(*type)) : nullptr;
        game.Reply(s, m, answer != nullptr ? *answer : Refusal(code::kBadFormat));
    });
}

void BindArenaRanking(Server& game, const std::string& fixtureDir, AccountService& accounts) {
    const Value ranks = LoadFixture(fixtureDir, "fight/rank");
    const Value player = LoadFixture(fixtureDir, "player").value("data", Value::object());
    const Value opponents = ArenaOpponents(LoadFixture(fixtureDir, "fight/competition"));
    game.On(1819, [&game, &accounts, ranks, player, opponents](Session& s, const Message& m) {
        const auto type = engine::GetInt(m.json, "type");
        if (type == kArenaRanking && accounts.Of(s) != nullptr) return game.Reply(s, m, ArenaRanking(accounts, player, opponents, s));
        const engine::Value* answer = type ? engine::Find(ranks, std::to_string(*type)) : nullptr;
        game.Reply(s, m, answer != nullptr ? *answer : Refusal(code::kBadFormat));
    });
}

}  // namespace testserver

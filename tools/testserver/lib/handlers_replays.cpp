/*
 * Answers a replay request by finding the listed fight's row and building a fight record that ends
 * as the row says. Binding loads the fixtures once and packs them per history kind into a
 * Histories, which the handler only reads. For each request Replay looks up the row, builds the
 * opponent's side from the players and the caller's from the account or the shared player, and
 * orders the two by the row's page for VersusRecord.
 */
#include "testserver/lib/handlers_replays.h"

#include <algorithm>
#include <memory>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/handlers_ranked.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/versus_records.h"

namespace testserver {

using engine::Value;

namespace {

constexpr std::int64_t kDefenceTeam = 3;
constexpr std::int64_t kDefencePage = 2;

struct Histories {
    Value rows = Value::array();  // every row of a kind's pages, each with its page as `fight_type`
    Value players = Value::object();  // by zone id text: {User_Name, Vip_Level, Team [{Position, Card_Id}]}
    Value shared;  // the shared player's information, whose cards a connection of no account fights with
};

// The rows of a history kind's two pages ("1304_1", "1304_2"), each marked with its page.
Value RowsOf(const Value& competition, const std::string& kind) {
    Value rows = Value::array();
    for (std::int64_t page = 1; page <= kDefencePage; ++page) {
        const Value* body = engine::Find(competition, kind + "_" + std::to_string(page));
        // A missing page, or one whose `data` is no array, adds no rows; a kind with neither page
        // has every replay refused.
        const Value* list = body != nullptr ? engine::Find(*body, "data") : nullptr;
        for (const Value& row : list != nullptr && list->is_array() ? *list : Value::array()) {
            Value marked = row;
            marked["fight_type"] = page;
            rows.push_back(std::move(marked));
        }
    }
    return rows;
}

// The players the histories name: the arena lists' opponents, then the fixture's history players,
// whose teams come from the ranked rivals' teams where they list none.
Value PlayersOf(const Value& competition) {
    Value players = ArenaOpponents(competition);
    const Value history = competition.value("history_players", Value::object());
    const Value teams = competition.value("rival_teams", Value::object());
    for (const auto& [zone, p] : history.items()) {
        // An arena opponent keeps its own entry, even one without a team: `rival_teams` fills in
        // history players only.
        if (players.contains(zone)) continue;
        Value player = p;
        if (!player.contains("Team") && teams.contains(zone)) player["Team"] = teams[zone];
        players[zone] = std::move(player);
    }
    return players;
}

// The template of the row's outcome: its result, and round by round its digits.
Value Outcome(const Value& row) {
    Value rounds = Value::array();
    // "101" gives the round winners 1, 0, 1; any character but '1' counts as 0, and a row without
    // the text has no rounds.
    const std::string digits = engine::GetString(row, "Fight_Process", "");
    for (char d : digits) rounds.push_back(Value{{"winner", d == '1' ? 1 : 0}});
    return Value{{"winner", engine::AsInt(row.value("Result", Value())).value_or(0) == 1 ? 1 : 0},
                 {"step2", std::move(rounds)},
                 {"check_out", {{"Fight_Succ_Point", 0}, {"Piece1", 0}, {"Piece2", 0}, {"Piece3", 0}, {"fight_succe_type", 0}, {"pass_reward", Value::array()}}}};
}

void Replay(Server& game, AccountService& accounts, const Histories& h, Session& s, const Message& m) {
    const auto logId = engine::GetInt(m.json, "User_Fight_Log_Id");
    // The check on `logId` matters: two empty optionals compare equal, so a request without an id
    // would otherwise match a row without one. Page 1 rows come first and win if an id appears
    // twice.
    const auto row = std::find_if(h.rows.begin(), h.rows.end(), [&](const Value& r) { return logId && engine::GetInt(r, "User_Fight_Log_Id") == logId; });
    if (row == h.rows.end()) return game.Reply(s, m, Refusal(code::kBadFormat, "no such fight log"));
    DesignTables& tables = accounts.Tables();
    const bool defence = engine::GetInt(*row, "fight_type", 1) == kDefencePage;

    const Value zone = row->value("User_Zone_Id", Value());
    const auto zoneId = engine::AsInt(zone);
    // An opponent unknown to the players does not stop the replay: it fights with an empty team at
    // level 1.
    const Value* player = zoneId ? engine::Find(h.players, std::to_string(*zoneId)) : nullptr;
    const Value theirLevel = player != nullptr ? player->value("Vip_Level", Value(1)) : Value(1);
    const VersusSide theirs = CardSide(tables, TeamCards(player != nullptr ? player->value("Team", Value::array()) : Value::array(), "Card_Id"),
                                       std::max<std::int64_t>(1, CommaFirst(theirLevel)));
    const std::int64_t teamType = defence ? kDefenceTeam : kAttackTeam;
    // The shared player's lists are its cards (1201) and equipment (2201); a missing one counts as
    // empty.
    const VersusSide mine = accounts.Of(s) != nullptr ? OwnSide(accounts, tables, s, teamType)
                                                      : TeamSide(tables, h.shared.value("1201", Value::object()).value("data", Value::array()),
                                                                 h.shared.value("2201", Value::object()).value("data", Value::array()), accounts.Teams(s), teamType);

    const Value& record = accounts.Record(s);
    const Value ownInfo{{"User_Zone_Id", record.value("User_Zone_Id", Value(0))},
                        {"User_Name", record.value("User_Name", Value(""))},
                        {"Vip_Level", LevelOf(record)}};
    const Value theirInfo{{"User_Zone_Id", zone}, {"User_Name", row->value("User_Name", Value(""))}, {"Vip_Level", theirLevel}};
    // The attacker's side goes first, so a page 2 row passes theirs, then mine. The infos below
    // swap on the same flag and must stay in step, or the names would sit on the wrong teams.
    Value data = VersusRecord(Outcome(*row), defence ? theirs : mine, defence ? mine : theirs, FightOutcome::kAsRecorded);
    const Value& attacker = defence ? theirInfo : ownInfo;
    const Value& defender = defence ? ownInfo : theirInfo;
    // The attacker is sent without its zone id, while the defender's info keeps it.
    data["user_info"] = Value{{"User_Name", attacker["User_Name"]}, {"Vip_Level", attacker["Vip_Level"]}};
    data["enemy_info"] = defender;
    game.Reply(s, m, Ok(std::move(data)));
}

}  // namespace

void BindReplays(Server& game, const std::string& fixtureDir, AccountService& accounts) {
    const Value competition = LoadFixture(fixtureDir, "fight/competition");
    const Value players = PlayersOf(competition);
    const Value shared = LoadFixture(fixtureDir, "player").value("data", Value::object());
    // Each kind has its own rows, so a log id listed only in 1304 is refused through 1317. The
    // handler shares ownership of its Histories, but holds `game` and `accounts` by reference, so
    // both must outlive it.
    for (const auto& [id, kind] : {std::pair<std::uint32_t, const char*>{1309, "1304"}, {1317, "1316"}}) {
        auto h = std::make_shared<Histories>(Histories{RowsOf(competition, kind), players, shared});
        game.On(id, [&game, &accounts, h](Session& s, const Message& m) { Replay(game, accounts, *h, s, m); });
    }
}

}  // namespace testserver

#include "testserver/lib/handlers_progress.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_dungeon.h"
#include "testserver/lib/handlers_ranked.h"
#include "testserver/lib/monster_records.h"
#include "testserver/lib/payments.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/settlements.h"
#include "testserver/lib/versus_records.h"

namespace testserver {

namespace {

// One recovery step of the energy and the BP: six minutes, as the home page counts them.
constexpr std::int64_t kRecoveryStepSeconds = 6 * 60;

using engine::Value;

constexpr std::int64_t kTopLevel = 60;
constexpr std::int64_t kTowerResetPrice = 50;
constexpr std::int64_t kVipTowerResets = 8;
constexpr std::int64_t kVipEnergyLimit = 10;
constexpr std::int64_t kVipPhysicalLimit = 11;
constexpr std::int64_t kRewardExperience = 7;
constexpr std::int64_t kSweepLevel = 45;
constexpr std::int64_t kSweepVip = 4;

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t Int(const Value& record, const char* key) { return engine::GetInt(record, key).value_or(0); }

// Sets the keys in the record and sends them as a player-information push to the connection.
void PushKeys(Server& game, Session& s, Value& record, const Value& changed) {
    if (changed.empty()) return;
    for (auto it = changed.begin(); it != changed.end(); ++it) record[it.key()] = it.value();
    SendPlayerPush(game, s, changed);
}

// "current|highest" of the record's tower text.
std::pair<std::int64_t, std::int64_t> TowerOf(const Value& record) {
    const std::string text = engine::GetString(record, "Last_Tower_SerialId", "");
    const std::size_t bar = text.find('|');
    const std::int64_t current = engine::AsInt(Value(text.substr(0, bar))).value_or(0);
    const std::int64_t highest = bar == std::string::npos ? current : engine::AsInt(Value(text.substr(bar + 1))).value_or(0);
    return {current, highest};
}

// The floor after `floor` in the tower table; one above the last floor once it is cleared.
std::int64_t NextFloor(DesignTables& tables, std::int64_t floor) {
    const Value& rows = tables.Rows("climb_tower");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (RowInt(&rows[i], "id") != floor) continue;
        return i + 1 < rows.size() ? RowInt(&rows[i + 1], "id") : floor + 1;
    }
    return floor + 1;
}

std::int64_t FirstFloor(DesignTables& tables) {
    const Value& rows = tables.Rows("climb_tower");
    return rows.empty() ? 101 : RowInt(&rows[0], "id");
}

// The second element of a {kind, amount} pair column (0 when empty).
std::int64_t PairAmount(const engine::Value* row, const char* column) {
    const Value* pair = row != nullptr ? engine::Find(*row, column) : nullptr;
    return pair != nullptr && pair->is_array() && pair->size() >= 2 ? engine::AsInt((*pair)[1]).value_or(0) : 0;
}

// Reward entries {result_type, id, count} as the triples a grant reads.
Value Triples(const Value& entries) {
    Value triples = Value::array();
    for (const Value& r : entries.is_array() ? entries : Value::array())
        triples.push_back(Value::array({engine::GetInt(r, "result_type", 0), engine::GetInt(r, "id", 0), engine::GetInt(r, "count", 0)}));
    return triples;
}

// The entries of a reward column of the stage reward table: one {id, count, ...} written flat, or
// a list of them; none for an empty column.
std::vector<const Value*> ColumnEntries(const Value* row, const char* column) {
    std::vector<const Value*> out;
    const Value* v = row != nullptr ? engine::Find(*row, column) : nullptr;
    if (v == nullptr || !v->is_array() || v->empty()) return out;
    if (!(*v)[0].is_array()) {
        if (v->size() >= 2) out.push_back(v);
        return out;
    }
    for (const Value& e : *v) {
        if (e.is_array() && e.size() >= 2) out.push_back(&e);
    }
    return out;
}

Value RewardEntry(std::int64_t category, const Value& entry) {
    return Value{{"result_type", category}, {"id", engine::AsInt(entry[0]).value_or(0)}, {"count", engine::AsInt(entry[1]).value_or(0)}};
}

// What one won fight of a stage gives beside its experience, as reward entries: the gold of
// `moneyReward1`, the soul stones of `pieceReward1`, the cards of `cardReward1` and one item of
// `itemReward1`, whose probabilities are shares of that one drop; `roll` (0 to 1) picks it.
Value StageRewards(const Value* reward, double roll) {
    Value out = Value::array();
    for (const Value* e : ColumnEntries(reward, "moneyReward1")) out.push_back(RewardEntry(1, *e));
    for (const Value* e : ColumnEntries(reward, "pieceReward1")) out.push_back(RewardEntry(2, *e));
    for (const Value* e : ColumnEntries(reward, "cardReward1")) out.push_back(RewardEntry(3, *e));
    double share = 0;
    for (const Value* e : ColumnEntries(reward, "itemReward1")) {
        share += e->size() >= 3 ? engine::AsNumber((*e)[2]).value_or(0.0) : 1.0;
        if (roll < share) {
            out.push_back(RewardEntry(4, *e));
            break;
        }
    }
    return out;
}

// The chapter's reward that its clear window lists and the first win of its tenth stage grants:
// the tenth stage's columns ending in 2.
Value ChapterRewards(const Value* reward) {
    Value out = Value::array();
    std::int64_t category = 1;
    for (const char* column : {"moneyReward2", "pieceReward2", "cardReward2", "itemReward2"}) {
        for (const Value* e : ColumnEntries(reward, column)) out.push_back(RewardEntry(category, *e));
        ++category;
    }
    return out;
}

// The connection's next drop roll: multiples of the golden ratio's fraction spread evenly over
// 0 to 1, so that over many fights each item drops its share, and a run of the tests draws the
// same items every time. The count is kept in the account's notes (saved with its state).
double NextRoll(AccountService& accounts, const Session& s) {
    AccountService::Account* account = accounts.Of(s);
    Value& notes = account != nullptr ? account->notes : accounts.SharedNotes();
    const std::int64_t n = engine::GetInt(notes, "stageDrops").value_or(0) + 1;
    notes["stageDrops"] = n;
    double whole = 0;
    return std::modf(static_cast<double>(n) * 0.6180339887498949, &whole);
}

// Every fight, won or lost, takes the stage's energy. A won fight lists the stage's rewards of the
// tables as its pass rewards and grants exactly those, with the stage's experience; the first win
// of a tenth stage also grants the chapter's reward, which the client's clear window shows from
// the same table. A lost one grants nothing.
void BindStageFight(Server& game, const std::string& fixtureDir, AccountService& accounts, DesignTables& tables, ItemBook* items) {
    const Value base = LoadFixture(fixtureDir, "dungeon/main_story");
    const Value outcomes = LoadFixture(fixtureDir, "dungeon/main_story_outcomes");
    // The stages fought on each connection: a designed defeat comes once, and the player who lost
    // wins the stage on the next try.
    auto fought = std::make_shared<std::set<std::pair<int, std::int64_t>>>();
    game.On(1604, [&game, &accounts, &tables, items, base, outcomes, fought](Session& s, const Message& m) {
        const auto stageId = engine::GetInt(m.json, "Fuben_Id");
        const Value* stage = stageId ? tables.Row("fuben_main", *stageId) : nullptr;
        if (!stageId) return game.Reply(s, m, Refusal(code::kBadFormat));
        Value& record = accounts.Record(s);
        const std::int64_t newest = engine::GetInt(record, "Last_Fuben_SerialId").value_or(11101);
        const bool isNew = *stageId == newest;
        const std::int64_t cost = RowInt(stage, isNew ? "energyConsume1" : "energyConsume2");
        if (Int(record, "User_Energy") < cost) return game.Reply(s, m, Refusal(code::kShortEnergy));
        const bool first = fought->insert({s.Id(), *stageId}).second;
        Value reply = MainStoryReply(base, outcomes, *stageId, first);
        // The account's explore team against the stage's monsters. The designed defeats stay
        // defeats; while the guide runs, the stages that bring the levels it waits for are won;
        // otherwise the two sides' strength decides.
        if (accounts.Of(s) != nullptr) {
            VersusSide monsters = StageMonsters(tables, *stageId);
            if (monsters.fighters.empty()) monsters = RecordMonsters(tables, reply["data"]["data"]);
            MonsterFight fight;
            if (engine::GetInt(reply["data"]["data"], "winner") != 1) {
                fight.outcome = FightOutcome::kLost;
            } else if (GuideModuleOf(record) != -1) {
                fight.outcome = FightOutcome::kWon;
            }
            MonsterFightRecord(reply["data"]["data"], OwnSide(accounts, tables, s, kExploreTeam), monsters, fight);
        }
        const bool won = engine::GetInt(reply["data"]["data"], "winner") == 1;
        Value changed = Value::object();
        if (cost > 0) {
            changed["User_Energy"] = Int(record, "User_Energy") - cost;
            changed["Last_Energy_Date"] = NowSeconds();
            record["User_Energy"] = changed["User_Energy"];
        }
        if (won) {
            const Value* reward = tables.Row("fuben_reward", *stageId);
            if (isNew && newest != 16101) changed["Last_Fuben_SerialId"] = NextStage(newest);
            const Value rewards = StageRewards(reward, NextRoll(accounts, s));
            reply["data"]["pass_reward"] = rewards;
            Value granted = Triples(rewards);
            granted.push_back(Value::array({kRewardExperience, 0, RowInt(reward, isNew ? "expReward1" : "expReward2")}));
            if (isNew && *stageId % 100 == 10) {
                for (const Value& t : Triples(ChapterRewards(reward))) granted.push_back(t);
            }
            changed.update(GrantRewards(accounts, items, s, granted));
        }
        // the battle's own settlement: its reward rows after a win, nothing after a defeat
        changed.update(SettleFight(accounts, items, s, reply["data"]["data"], {false, won}));
        PushKeys(game, s, record, changed);
        if (won) NoteDailyAction(game, accounts, s, DailyAction::MainStage);
        game.Reply(s, m, std::move(reply));
    });
}

// The VIP tier of a record (`Vip_Title` [tier]).
std::int64_t VipOf(const Value& record) {
    const Value* titles = engine::Find(record, "Vip_Title");
    return titles != nullptr && titles->is_array() && !titles->empty() ? engine::AsInt((*titles)[0]).value_or(0) : 0;
}

// One sweep run's entry: each reward in a list of its own under its kind, since the result row
// shows the first reward of each list.
Value RunEntry(const Value& rewards, std::int64_t experience) {
    static const std::map<std::int64_t, const char*> kKinds = {{1, "coin"}, {2, "piece"}, {3, "card"}, {4, "item"}};
    Value entry = Value::object();
    if (experience > 0) entry["exp"] = Value::array({Value{{"result_type", kRewardExperience}, {"id", 0}, {"count", experience}}});
    for (const Value& r : rewards) {
        const auto kind = kKinds.find(engine::GetInt(r, "result_type", 0));
        if (kind == kKinds.end()) continue;
        Value& list = entry[kind->second];
        if (!list.is_array()) list = Value::array();
        list.push_back(r);
    }
    return entry;
}

// The stage sweep 1607: `count` runs of a stage the account has cleared (one before its newest),
// for a player of level 45 or of VIP 4, the tier whose privileges open the sweep. Each run costs
// the stage's repeat energy (`energyConsume2`), takes one of the day's sweeps left
// (`MainFubenSweepCount`) and grants what a won repeat fight grants: `expReward2` and the stage's
// rewards. Refused, with nothing changed, with 1013 when the energy is short for all the runs,
// 1012 when fewer sweeps are left than runs, and 1002 for a stage not cleared, a player below the
// sweep's level and VIP, or no run. The changed keys are pushed (1106) before the reply, which
// lists one entry per run in run order. A connection of no account (a test speaking to the
// server directly) is answered the runs of the tables, with nothing checked or charged.
void BindStageSweep(Server& game, AccountService& accounts, DesignTables& tables, ItemBook* items) {
    game.On(1607, [&game, &accounts, &tables, items](Session& s, const Message& m) {
        const std::int64_t stageId = engine::GetInt(m.json, "Fuben_Id").value_or(0);
        const std::int64_t count = engine::GetInt(m.json, "count").value_or(0);
        const Value* stage = tables.Row("fuben_main", stageId);
        // the end marker's row is no stage to fight
        if (count < 1 || stage == nullptr || RowInt(stage, "isEnd") == 1) return game.Reply(s, m, Refusal(code::kBadFormat));
        const Value* reward = tables.Row("fuben_reward", stageId);
        const std::int64_t cost = RowInt(stage, "energyConsume2");
        const std::int64_t experience = RowInt(reward, "expReward2");
        const bool charged = accounts.Of(s) != nullptr;
        Value& record = accounts.Record(s);
        if (charged) {
            const std::int64_t newest = engine::GetInt(record, "Last_Fuben_SerialId").value_or(11101);
            if (stageId >= newest) return game.Reply(s, m, Refusal(code::kBadFormat));
            if (LevelOf(record) < kSweepLevel && VipOf(record) < kSweepVip) return game.Reply(s, m, Refusal(code::kBadFormat));
            if (Int(record, "User_Energy") < cost * count) return game.Reply(s, m, Refusal(code::kShortEnergy));
            if (Int(record, "MainFubenSweepCount") < count) return game.Reply(s, m, Refusal(code::kNoneLeft));
        }
        Value runs = Value::array();
        Value changed = Value::object();
        for (std::int64_t run = 0; run < count; ++run) {
            const Value rewards = StageRewards(reward, NextRoll(accounts, s));
            runs.push_back(RunEntry(rewards, experience));
            if (!charged) continue;
            // run by run, as fights one after another: a level risen on the way fills the energy
            // that the next run takes from
            const Value spent{{"User_Energy", Int(record, "User_Energy") - cost},
                              {"MainFubenSweepCount", Int(record, "MainFubenSweepCount") - 1},
                              {"Last_Energy_Date", NowSeconds()}};
            for (auto it = spent.begin(); it != spent.end(); ++it) record[it.key()] = it.value();
            changed.update(spent);
            Value granted = Triples(rewards);
            granted.push_back(Value::array({kRewardExperience, 0, experience}));
            changed.update(GrantRewards(accounts, items, s, granted));
        }
        PushKeys(game, s, record, changed);
        game.Reply(s, m, Ok(std::move(runs)));
    });
}

// The main story's progress list answers with the account's own newest stage, so that the
// chapters open what the account cleared; the stages before it keep the fixture's entries.
// Other dungeon kinds, and connections of no account, answer from the fixture.
void BindStageList(Server& game, const std::string& fixtureDir, AccountService& accounts) {
    const Value base = LoadFixture(fixtureDir, "dungeon/replies").value("1603", Value::object());
    game.On(1603, [&game, &accounts, base](Session& s, const Message& m) {
        const std::int64_t kind = engine::GetInt(m.json, "Fuben_Type_Id").value_or(1);
        const AccountService::Account* account = accounts.Of(s);
        const auto newest = account != nullptr ? engine::GetInt(account->record, "Last_Fuben_SerialId") : std::nullopt;
        if (kind != 1 || !newest) return game.Reply(s, m, base);
        Value reply = base;
        Value list = Value::array();
        for (const Value& e : base["data"].value("list", Value::array())) {
            if (engine::GetInt(e, "Fuben_Id").value_or(0) < *newest) list.push_back(Value{{"isNew", 0}, {"Fuben_Id", e["Fuben_Id"]}, {"Step", e.value("Step", Value(0))}, {"Collection_Item", e.value("Collection_Item", Value::array())}});
        }
        list.push_back(Value{{"isNew", 1}, {"Fuben_Id", *newest}, {"Step", 1}, {"Collection_Item", Value::array()}});
        reply["data"]["list"] = std::move(list);
        game.Reply(s, m, std::move(reply));
    });
}

// A won floor's rewards as the reply names them: the floor's gold of the tower table in place of
// the fixture's, the fixture's other entries as they are.
Value FloorRewards(const Value& fixture, std::int64_t gold) {
    Value rewards = Value::array();
    if (gold > 0) rewards.push_back(Value{{"result_type", 1}, {"id", 1}, {"count", gold}});
    for (const Value& r : fixture.is_array() ? fixture : Value::array()) {
        if (engine::GetInt(r, "result_type", 0) == 1 && engine::GetInt(r, "id", 0) == 1) continue;
        rewards.push_back(r);
    }
    return rewards;
}

void BindTower(Server& game, const std::string& fixtureDir, AccountService& accounts, DesignTables& tables, ItemBook* items) {
    const Value fight = LoadFixture(fixtureDir, "dungeon/tower");
    game.On(1605, [&game, &accounts, &tables, items, fight](Session& s, const Message& m) {
        Value& record = accounts.Record(s);
        auto [current, highest] = TowerOf(record);
        if (current == 0) current = FirstFloor(tables);
        const std::int64_t floor = engine::GetInt(m.json, "Tower_Id").value_or(current);
        if (tables.Row("climb_tower", floor) == nullptr) return game.Reply(s, m, Refusal(code::kBadFormat));
        // every challenge, won or lost, takes one challenge ticket, pushed before the battle
        if (items != nullptr && accounts.Of(s) != nullptr && !items->Take(s, kArenaTicket, 1)) return game.Reply(s, m, Refusal(kCodeNoTicket));
        // a won floor grants the rewards the reply names; a floor below the current one is
        // fought again without moving the progress on
        Value reply = fight;
        // the account's attack team against the floor's guards: won as the guide needs it while
        // the guide's competition modules run, otherwise as the teams' strength decides
        if (accounts.Of(s) != nullptr && reply.contains("data"))
            reply["data"] = VersusRecord(reply["data"], OwnSide(accounts, tables, s, kAttackTeam), TowerGuards(tables, floor),
                                         GuideNeedsVersusWin(record) ? FightOutcome::kWon : FightOutcome::kByStrength);
        const Value* data = engine::Find(reply, "data");
        if (data != nullptr && engine::GetInt(*data, "winner") == 1) {
            Value changed = Value::object();
            if (floor == current) {
                const std::int64_t next = NextFloor(tables, floor);
                changed["Last_Tower_SerialId"] = std::to_string(next) + "|" + std::to_string(std::max(highest, next));
            }
            reply["pass_reward"] = FloorRewards(fight.value("pass_reward", Value::array()), PairAmount(tables.Row("climb_tower", floor), "goldReward"));
            changed.update(GrantRewards(accounts, items, s, Triples(reply["pass_reward"])));
            changed.update(SettleFight(accounts, items, s, reply["data"], {true, true}));
            PushKeys(game, s, record, changed);
        } else {
            reply["pass_reward"] = Value::array();
            if (reply.contains("data")) SettleFight(accounts, items, s, reply["data"], {false, false});
        }
        NoteDailyAction(game, accounts, s, DailyAction::Tower);
        game.Reply(s, m, std::move(reply));
    });
    game.On(1606, [&game, &accounts, &tables](Session& s, const Message& m) {
        Value& record = accounts.Record(s);
        const std::int64_t resets = Int(record, "today_resetTowerTimes");
        // one reset a day and the VIP tier's extra ones, as the tower page counts them from the
        // same VIP row
        if (resets >= 1 + VipPrivilege(record, tables, kVipTowerResets)) return game.Reply(s, m, Refusal(code::kNoPurchaseLeft));
        auto paid = PayDiamonds(accounts, s, kTowerResetPrice);
        if (!paid) return game.Reply(s, m, Refusal(code::kShortDiamonds));
        const std::int64_t first = FirstFloor(tables);
        const std::int64_t highest = TowerOf(record).second;
        paid->update(Value{{"Last_Tower_SerialId", std::to_string(first) + "|" + std::to_string(std::max(highest, first))},
                           {"today_resetTowerTimes", resets + 1}});
        PushKeys(game, s, record, *paid);
        game.Reply(s, m, Ok(Value{{"Reset_Times", resets + 1}, {"Tower_Id", first}}));
    });
    game.On(1608, [&game, &accounts, &tables](Session& s, const Message& m) {
        Value& record = accounts.Record(s);
        auto [current, highest] = TowerOf(record);
        if (current == 0) current = FirstFloor(tables);
        if (current >= highest) return game.Reply(s, m, Refusal(code::kBadFormat));
        Value floors = Value::array();
        std::int64_t gold = 0;
        for (std::int64_t floor = current; floor < highest && tables.Row("climb_tower", floor) != nullptr; floor = NextFloor(tables, floor)) {
            const std::int64_t amount = PairAmount(tables.Row("climb_tower", floor), "goldReward");
            gold += amount;
            floors.push_back(Value{{"Tower_Id", floor}, {"pass_reward", Value::array({Value{{"result_type", 1}, {"id", 1}, {"count", amount}}})}});
        }
        Value changed{{"Last_Tower_SerialId", std::to_string(highest) + "|" + std::to_string(highest)}};
        const Value granted = Grant(record, tables, 0, gold);
        for (auto it = granted.begin(); it != granted.end(); ++it) changed[it.key()] = it.value();
        PushKeys(game, s, record, changed);
        game.Reply(s, m, Ok(std::move(floors)));
    });
}

// A team update replaces the members of the account's team of that type; a type other than
// 1 to 3 or a member without a card or a place from 1 to 5 is refused, and so is a card the
// account does not hold (1201). A team creation (1402) is checked the same way and adds the team
// of a type the account has none of (1002 when it has one), answering its id.
void BindTeamUpdate(Server& game, AccountService& accounts) {
    // The refusal code of a team request; 0 when it is sound.
    auto check = [&accounts](Session& s, const Message& m) -> std::int64_t {
        const std::int64_t type = engine::GetInt(m.json, "Team_Type").value_or(0);
        const Value members = m.json.is_object() ? m.json.value("data", Value::array()) : Value();
        bool sound = type >= 1 && type <= 3 && members.is_array() && members.size() <= 5;
        for (const Value& e : sound ? members : Value::array()) {
            const std::int64_t place = engine::GetInt(e, "Position").value_or(0);
            sound = sound && engine::GetInt(e, "User_Card_Id").value_or(0) > 0 && place >= 1 && place <= 5;
        }
        if (!sound) return code::kBadFormat;
        // an account sets only cards of its own
        if (const Value* own = accounts.OwnList(s, "1201")) {
            for (const Value& e : members) {
                const std::int64_t id = engine::GetInt(e, "User_Card_Id").value_or(0);
                const bool held = std::any_of(own->begin(), own->end(), [id](const Value& c) { return engine::GetInt(c, "User_Card_Id") == id; });
                if (!held) return code::kUnknownCard;
            }
        }
        return 0;
    };
    auto teamOf = [&accounts](Session& s, std::int64_t type) {
        Value& teams = accounts.Teams(s);
        if (!teams.is_array()) teams = Value::array();
        return std::find_if(teams.begin(), teams.end(), [type](const Value& t) { return engine::GetInt(t, "Team_Type") == type; });
    };
    game.On(1401, [&game, &accounts, check, teamOf](Session& s, const Message& m) {
        if (const std::int64_t refused = check(s, m)) return game.Reply(s, m, Refusal(refused));
        const std::int64_t type = engine::GetInt(m.json, "Team_Type").value_or(0);
        const Value members = m.json.value("data", Value::array());
        auto team = teamOf(s, type);
        if (team == accounts.Teams(s).end()) {
            accounts.Teams(s).push_back(Value{{"Team_Type", type}, {"Team_Id", 10 + type}, {"data", members}});
        } else {
            (*team)["data"] = members;
        }
        game.Reply(s, m, Ok(Value::object()));
    });
    game.On(1402, [&game, &accounts, check, teamOf](Session& s, const Message& m) {
        if (const std::int64_t refused = check(s, m)) return game.Reply(s, m, Refusal(refused));
        const std::int64_t type = engine::GetInt(m.json, "Team_Type").value_or(0);
        if (teamOf(s, type) != accounts.Teams(s).end()) return game.Reply(s, m, Refusal(code::kBadFormat, "the team is there"));
        accounts.Teams(s).push_back(Value{{"Team_Type", type}, {"Team_Id", 10 + type}, {"data", m.json.value("data", Value::array())}});
        game.Reply(s, m, Ok(Value{{"Team_Id", 10 + type}}));
    });
}

// The point recovery: one point of the kind asked for (1 energy, 2 physical), up to its maximum,
// dated now.
// The points come back one every six minutes counted from the record's date of the kind (the
// home page's countdown asks when one is due): each step passed since that date adds a point up to
// the limit and moves the date on by the steps, so the part of a step already waited counts
// towards the next; a full value is dated now. A request before a step has passed is refused
// (1001) and changes nothing.
void BindPointRecovery(Server& game, AccountService& accounts) {
    game.On(1109, [&game, &accounts](Session& s, const Message& m) {
        const std::int64_t kind = m.json.is_object() ? engine::GetInt(m.json, "addType", 0) : 0;
        if (kind != 1 && kind != 2) return game.Reply(s, m, Refusal(code::kBadFormat, "addType"));
        Value& record = accounts.Record(s);
        const char* key = kind == 1 ? "User_Energy" : "User_Physicl";
        const char* limit = kind == 1 ? "Max_User_Energy" : "Max_User_Physicl";
        const char* dated = kind == 1 ? "Last_Energy_Date" : "Last_Physicl_Date";
        const std::int64_t now = accounts.ServerNow();
        const std::int64_t since = Int(record, dated);
        const std::int64_t held = Int(record, key);
        const std::int64_t most = Int(record, limit);
        const std::int64_t steps = now > since ? (now - since) / kRecoveryStepSeconds : 0;
        if (steps <= 0 || held >= most) return game.Reply(s, m, Refusal(code::kUnknown, "no point due"));
        const std::int64_t points = std::min(most, held + steps);
        const Value changed{{key, points}, {dated, points >= most ? now : since + steps * kRecoveryStepSeconds}};
        for (auto it = changed.begin(); it != changed.end(); ++it) record[it.key()] = it.value();
        s.Send(proto::kPlayerPush, Ok(changed), game.NextPushWaterId());
        game.Reply(s, m, Ok(Value::object()));
    });
}

}  // namespace

std::vector<std::int64_t> CommaNumbers(const Value& text, std::size_t count) {
    std::vector<std::int64_t> out;
    const std::string s = text.is_string() ? text.get<std::string>() : text.is_number() ? text.dump() : std::string();
    std::size_t at = 0;
    while (at <= s.size() && !s.empty()) {
        std::size_t end = s.find(',', at);
        if (end == std::string::npos) end = s.size();
        out.push_back(engine::AsInt(Value(s.substr(at, end - at))).value_or(0));
        at = end + 1;
    }
    out.resize(std::max(out.size(), count), 0);
    return out;
}

std::string CommaText(const std::vector<std::int64_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + std::to_string(numbers[i]);
    return text;
}

std::int64_t CommaFirst(const Value& text) { return CommaNumbers(text, 1)[0]; }

std::int64_t RewardGold(const Value& triples) {
    std::int64_t gold = 0;
    for (const Value& r : triples.is_array() ? triples : Value::array()) {
        if (r.is_array() && r.size() >= 3 && engine::AsInt(r[0]) == 1 && engine::AsInt(r[1]) == 1) gold += engine::AsInt(r[2]).value_or(0);
    }
    return gold;
}

void SendPlayerPush(Server& game, Session& s, const Value& changed) {
    if (changed.empty()) return;
    // The client applies a push's keys in no set order, and the pages redraw the experience still
    // lacking as soon as the experience lands: with the old level that reads below zero. So the
    // new level (and its limits) goes first and the experience follows in a push of its own.
    if (changed.contains("Vip_Level") && changed.contains("Experience")) {
        Value level = changed;
        level.erase("Experience");
        s.Send(proto::kPlayerPush, Ok(level), game.NextPushWaterId());
        s.Send(proto::kPlayerPush, Ok(Value{{"Experience", changed["Experience"]}}), game.NextPushWaterId());
        return;
    }
    s.Send(proto::kPlayerPush, Ok(changed), game.NextPushWaterId());
}

std::int64_t LevelOf(const Value& record) { return CommaFirst(record.value("Vip_Level", Value())); }

std::int64_t VipPrivilege(const Value& record, DesignTables& tables, std::int64_t kind) {
    const Value* row = tables.Row("VIP_config", VipOf(record));
    const Value* privileges = row != nullptr ? engine::Find(*row, "previlege") : nullptr;
    if (privileges == nullptr || !privileges->is_array()) return 0;
    for (const Value& p : *privileges) {
        if (p.is_array() && p.size() >= 3 && engine::AsInt(p[2]) == kind) return engine::AsInt(p[1]).value_or(0);
    }
    return 0;
}

Value Grant(Value& record, DesignTables& tables, std::int64_t experience, std::int64_t gold) {
    Value changed = Value::object();
    if (gold != 0) {
        std::vector<std::int64_t> coins = CommaNumbers(record.value("Gold_Coin", Value()), 3);
        coins[0] += gold;
        changed["Gold_Coin"] = CommaText(coins);
    }
    if (experience > 0) {
        const std::int64_t total = Int(record, "Experience") + experience;
        changed["Experience"] = total;
        std::vector<std::int64_t> level = CommaNumbers(record.value("Vip_Level", Value()), 2);
        const std::int64_t before = level[0];
        while (level[0] < kTopLevel && total >= RowInt(tables.Row("playerInfo_config", level[0] + 1), "radeExperience2") &&
               tables.Row("playerInfo_config", level[0] + 1) != nullptr) {
            ++level[0];
        }
        if (level[0] > before) {
            // A new level's limits are its row's (with the VIP tier's extra), and both points are
            // filled to them, as the level-up popup shows them; the level comes last, so that the
            // popup reads the new limits when the rise is reported.
            const Value* row = tables.Row("playerInfo_config", level[0]);
            const std::int64_t energyMax = RowInt(row, "energyPointMax") + VipPrivilege(record, tables, kVipEnergyLimit);
            const std::int64_t physicalMax = RowInt(row, "physicalPointMax") + VipPrivilege(record, tables, kVipPhysicalLimit);
            changed["Max_User_Energy"] = energyMax;
            changed["User_Energy"] = energyMax;
            changed["Max_User_Physicl"] = physicalMax;
            changed["User_Physicl"] = physicalMax;
            // the card places the rows add on the way up, over the ones bought
            const Value* was = tables.Row("playerInfo_config", before);
            if (row != nullptr && was != nullptr)
                changed["Card_Package_Size"] = Int(record, "Card_Package_Size") + RowInt(row, "cardSpace") - RowInt(was, "cardSpace");
            changed["Vip_Level"] = CommaText(level);
        }
    }
    for (auto it = changed.begin(); it != changed.end(); ++it) record[it.key()] = it.value();
    return changed;
}

void BindProgressHandlers(Server& game, const std::string& fixtureDir, AccountService& accounts, DesignTables& tables, ItemBook* items) {
    BindStageFight(game, fixtureDir, accounts, tables, items);
    BindStageSweep(game, accounts, tables, items);
    BindStageList(game, fixtureDir, accounts);
    BindTower(game, fixtureDir, accounts, tables, items);
    BindTeamUpdate(game, accounts);
    BindPointRecovery(game, accounts);
}

}  // namespace testserver

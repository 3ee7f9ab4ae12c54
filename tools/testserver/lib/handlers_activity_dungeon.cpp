// The game server's activity dungeons, daily boss and friends' bosses, by the account's progress.
#include "testserver/lib/handlers_activity_dungeon.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/handlers_ranked.h"
#include "testserver/lib/monster_records.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/settlements.h"
#include "testserver/lib/versus_records.h"

namespace testserver {

namespace {

using engine::Value;

constexpr std::int64_t kBossDungeon = 12;  // `fubenType` of the daily-boss dungeon
constexpr std::int64_t kMonsterStep = 5;   // `result_type` of a step that meets a monster
constexpr std::int64_t kBossStays = 7200;
constexpr std::int64_t kDamage = 18750;
constexpr std::int64_t kDailyHelps = 10;
constexpr std::int64_t kVipExtraHelps = 7;  // the VIP privilege kind of the extra helps
constexpr std::int64_t kBossScoreKind = 2;  // the daily boss's entry of `Fight_Succ_Point`
constexpr std::int64_t kScorePoints = 1;    // a fraction reward of this kind is boss score
constexpr std::int64_t kBossTargets = 11;   // `rewardType` of the daily boss's score targets
constexpr std::int64_t kNoLeader = 10031;   // the portrait a help request shows for a player without a team
constexpr std::int64_t kLeaderPosition = 5;  // the explore team's place of the player's leader

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t AttackCost(std::int64_t attackType) { return attackType == 1 ? 20 : attackType == 2 ? 100 : -1; }

struct Dungeons {
    Value list;     // the 1601 reply of the fixtures, whose steps and bosses start each progress
    Value explore;  // dungeon/explore.json: the walks and their steps
    Value fixedStep;
    Value won;  // the battle records of a beaten boss and of a boss left standing
    Value lost;
    Value monster;  // the battle record of a won fight against an exploration monster
    Value helps;  // the fixture's help requests (1307)
    Value friends;  // the shared player's friend list, for the accounts that have none of their own
    Value sharedProgress = Value::object();
    Value sharedHelps;
    std::int64_t nextBossLog = 8001;
};

// The entry of a dungeon in one of the 1601 lists; null when none.
const Value* EntryOf(const Value* list, std::int64_t copyId) {
    if (list == nullptr || !list->is_array()) return nullptr;
    for (const Value& e : *list)
        if (engine::GetInt(e, "Fuben_Id") == copyId) return &e;
    return nullptr;
}

class Explorer {
public:
    Explorer(Server& game, AccountService& accounts, ItemBook* items, MailBook* mails, std::shared_ptr<Dungeons> d)
        : game_(game), accounts_(accounts), items_(items), mails_(mails), d_(std::move(d)) {}

    void List(Session& s, const Message& m) {
        const std::int64_t now = accounts_.ServerNow();
        Value reply = d_->list;
        Value& data = reply["data"];
        for (Value& e : data["fuben_list"]) {
            const Value& p = Progress(s, engine::GetInt(e, "Fuben_Id", 0));
            e["Step"] = engine::GetInt(p, "done", 0) + 1;
            e["Open_Times"] = engine::GetInt(p, "opened", 0);
        }
        for (Value& u : data["userFubenList"]) {
            const Value& p = Progress(s, engine::GetInt(u, "Fuben_Id", 0));
            const Value* boss = engine::Find(p, "boss");
            u["monster"] = boss == nullptr ? Value::object()
                                           : Value{{"Monster_Id", boss->value("Monster_Id", Value(0))},
                                                   {"Health", boss->value("Health", Value(0))},
                                                   {"cutdowntime", engine::GetInt(*boss, "until", now) - now},
                                                   {"Fight_Boss_Log_Id", boss->value("Fight_Boss_Log_Id", Value(0))}};
        }
        game_.Reply(s, m, std::move(reply));
    }

    void Step(Session& s, const Message& m) {
        const std::int64_t copyId = engine::GetInt(m.json, "Fuben_Id").value_or(0);
        const Value* walk = engine::Find(d_->explore["walks"], std::to_string(copyId));
        if (walk != nullptr && Progress(s, copyId).contains("boss")) return game_.Reply(s, m, Refusal(code::kMissing, "the boss waits"));
        const Value* row = accounts_.Tables().Row("fuben_tansuo", copyId);
        if (accounts_.Of(s) != nullptr) {
            const std::int64_t cost = RowInt(row, "energyConsume");
            const std::int64_t energy = engine::AsInt(accounts_.PlayerKey(s, "User_Energy")).value_or(0);
            if (energy < cost) return game_.Reply(s, m, Refusal(code::kShortEnergy));
            if (cost > 0) PushPlayerKeys(game_, accounts_, s, Value{{"User_Energy", energy - cost}, {"Last_Energy_Date", NowSeconds()}});
            NoteDailyAction(game_, accounts_, s, DailyAction::ActivityDungeon);
        }
        if (walk == nullptr) return game_.Reply(s, m, d_->fixedStep);
        Value& p = Progress(s, copyId);
        const std::int64_t length = std::max<std::int64_t>(1, walk->value("length", 1));
        const std::int64_t done = std::clamp<std::int64_t>(engine::GetInt(p, "done", 0), 0, length - 1);
        const std::int64_t step = done + 1;
        if (done == 0) p["opened"] = engine::GetInt(p, "opened", 0) + 1;
        const Value& names = (*walk)["steps"];
        const std::string name = step == length || names.empty() ? "last" : names[static_cast<std::size_t>(step - 1) % names.size()].get<std::string>();
        Value reply = d_->explore["steps"][name];
        Value& found = reply["data"]["explore_data"][0];
        found["step"] = step;
        if (RowInt(row, "fubenType") == kBossDungeon && engine::GetInt(found, "result_type", 0) == kMonsterStep) {
            const std::int64_t monster = engine::GetInt(found, "id", 0);
            const std::int64_t health = RowInt(accounts_.Tables().Row("monster_config", monster), "health");
            p["boss"] = Value{{"Monster_Id", monster},
                              {"Health", health > 0 ? health : kDamage},
                              {"Fight_Boss_Log_Id", d_->nextBossLog++},
                              {"until", accounts_.ServerNow() + kBossStays}};
            p["done"] = done;
        } else {
            p["done"] = step == length ? 0 : step;
        }
        game_.Reply(s, m, std::move(reply));
    }

    void Fight(Session& s, const Message& m) {
        const std::int64_t copyId = engine::GetInt(m.json, "Fuben_Id").value_or(0);
        if (RowInt(accounts_.Tables().Row("fuben_tansuo", copyId), "fubenType") != kBossDungeon) {
            // an account's exploration monster: its settlement's reward rows, granted; a test
            // speaking to the server directly keeps the shipped boss record it always had
            if (accounts_.Of(s) == nullptr) return game_.Reply(s, m, d_->won);
            Value reply = d_->monster;
            if (reply.contains("data")) {
                // fought by the explore team, whose blows the monsters' hit points follow
                const bool won = MonsterFightRecord(reply["data"], ExploreTeam(s), RecordMonsters(accounts_.Tables(), reply["data"]), {});
                PushPlayerKeys(game_, accounts_, s, SettleFight(accounts_, items_, s, reply["data"], {false, won}));
            }
            return game_.Reply(s, m, std::move(reply));
        }
        Value& p = Progress(s, copyId);
        // a test speaking to the server directly fights whatever boss its own replies showed
        if (!p.contains("boss")) return game_.Reply(s, m, accounts_.Of(s) == nullptr ? d_->won : Refusal(code::kMissing, "no boss waits"));
        const std::int64_t attack = engine::GetInt(m.json, "attack_type").value_or(0);
        if (!Pay(s, m, attack, false)) return;
        Value& boss = p["boss"];
        const std::int64_t hp = engine::GetInt(boss, "Health", 0);
        const std::int64_t left = HpAfter(hp, attack);
        const std::int64_t monster = engine::GetInt(boss, "Monster_Id", 0);
        if (left == 0) {
            p.erase("boss");
            const std::int64_t length = RowInt(accounts_.Tables().Row("fuben_tansuo", copyId), "length");
            const std::int64_t done = engine::GetInt(p, "done", 0) + 1;
            p["done"] = length > 0 && done >= length ? 0 : done;
        } else {
            boss["Health"] = left;
        }
        Value reply = Record(s, monster, hp, left);
        Settle(s, reply, monster, attack, left == 0);
        game_.Reply(s, m, std::move(reply));
    }

    // Each request shows its friend as the friend's one record holds it.
    void HelpList(Session& s, const Message& m) {
        AccountService::Account* a = accounts_.Of(s);
        if (a == nullptr || !accounts_.friendShown) return game_.Reply(s, m, Ok(Helps(s)));
        Value shown = Value::array();
        for (const Value& request : Helps(s)) shown.push_back(accounts_.friendShown(*a, request));
        game_.Reply(s, m, Ok(std::move(shown)));
    }

    // Asking the friends for help against the daily boss that waits: every account that has the
    // player among its friends finds the boss in its help requests, pushed (1312) to it when it
    // is connected; refused (1003) while no boss waits.
    void AskHelp(Session& s, const Message& m) {
        const std::int64_t copyId = engine::GetInt(m.json, "Fuben_Id").value_or(0);
        const bool bossDungeon = RowInt(accounts_.Tables().Row("fuben_tansuo", copyId), "fubenType") == kBossDungeon;
        if (!bossDungeon || !Progress(s, copyId).contains("boss")) return game_.Reply(s, m, Refusal(code::kMissing, "no boss waits"));
        AccountService::Account* asker = accounts_.Of(s);
        if (asker == nullptr) return game_.Reply(s, m, Ok(Value::object()));
        const Value& boss = Progress(s, copyId)["boss"];
        const Value& record = accounts_.Record(s);
        const std::int64_t zone = engine::GetInt(record, "User_Zone_Id", 0);
        const std::int64_t logId = engine::GetInt(boss, "Fight_Boss_Log_Id", 0);
        Value request{{"User_Zone_Id", zone},
                      {"User_Name", record.value("User_Name", Value(""))},
                      {"Vip_Level", LevelOf(record)},
                      {"Card_SerialId", LeaderCard(s)},
                      {"Monster_Id", boss.value("Monster_Id", Value(0))},
                      {"Health", boss.value("Health", Value(0))},
                      {"cutdowntime", engine::GetInt(boss, "until", 0) - accounts_.ServerNow()},
                      {"Fight_Boss_Log_Id", logId}};
        // the asker as its friends are shown it everywhere else
        if (accounts_.friendShown) request = accounts_.friendShown(*asker, request);
        const std::vector<std::shared_ptr<Session>> open = game_.OpenSessions();
        accounts_.ForEachAccount([&](AccountService::Account& friendOf) {
            if (&friendOf == asker || !Befriends(friendOf, zone)) return;
            Value& helps = HelpsOf(friendOf);
            helps.erase(std::remove_if(helps.begin(), helps.end(), [logId](const Value& r) { return engine::GetInt(r, "Fight_Boss_Log_Id") == logId; }),
                        helps.end());
            helps.push_back(request);
            Value pushed = request;
            pushed["Action_Type"] = 1;
            for (const std::shared_ptr<Session>& other : open)
                if (accounts_.Of(*other) == &friendOf) other->Send(1312, Ok(pushed), game_.NextPushWaterId());
        });
        game_.Reply(s, m, Ok(Value::object()));
    }

    void Rescue(Session& s, const Message& m) {
        Value& helps = Helps(s);
        const auto logId = engine::GetInt(m.json, "Fight_Boss_Log_Id");
        auto request = std::find_if(helps.begin(), helps.end(), [&](const Value& r) { return logId && engine::GetInt(r, "Fight_Boss_Log_Id") == logId; });
        if (request == helps.end()) return game_.Reply(s, m, accounts_.Of(s) == nullptr ? d_->won : Refusal(code::kMissing, "no such request"));
        const std::int64_t attack = engine::GetInt(m.json, "attack_type").value_or(0);
        if (!Pay(s, m, attack, true)) return;
        const std::int64_t hp = engine::GetInt(*request, "Health", 0);
        const std::int64_t left = HpAfter(hp, attack);
        const std::int64_t monster = engine::GetInt(*request, "Monster_Id", 0);
        WoundAskersBoss(engine::GetInt(*request, "User_Zone_Id", 0), logId.value_or(0), left);
        if (left == 0) {
            helps.erase(request);
        } else {
            (*request)["Health"] = left;
        }
        // the requests pushed at sign-in follow the list
        if (AccountService::Account* a = accounts_.Of(s)) {
            Value kept = Value::array();
            for (Value& push : a->pushes) {
                Value* data = push.contains("body") && push["body"].is_object() && push["body"].contains("data") ? &push["body"]["data"] : nullptr;
                const bool same = engine::GetInt(push, "id", 0) == 1312 && data != nullptr && engine::GetInt(*data, "Fight_Boss_Log_Id") == logId;
                if (same && left == 0) continue;
                if (same) (*data)["Health"] = left;
                kept.push_back(push);
            }
            a->pushes = std::move(kept);
        }
        // the boss of the friend who asked, fought by the helper's explore team
        Value reply = Record(s, monster, hp, left);
        Settle(s, reply, monster, attack, left == 0);
        game_.Reply(s, m, std::move(reply));
    }

private:
    // A rescue wounds the boss of the account that asked for it, as its own fight would: the
    // same hit points left, and a beaten boss's step counts.
    void WoundAskersBoss(std::int64_t zone, std::int64_t logId, std::int64_t left) {
        accounts_.ForEachAccount([&](AccountService::Account& asker) {
            if (engine::GetInt(asker.record, "User_Zone_Id", 0) != zone || !asker.notes["explore"].is_object()) return;
            for (auto it = asker.notes["explore"].begin(); it != asker.notes["explore"].end(); ++it) {
                Value& p = it.value();
                if (!p.is_object() || !p.contains("boss") || engine::GetInt(p["boss"], "Fight_Boss_Log_Id", 0) != logId) continue;
                if (left > 0) {
                    p["boss"]["Health"] = left;
                    continue;
                }
                p.erase("boss");
                const std::int64_t length = RowInt(accounts_.Tables().Row("fuben_tansuo", engine::AsInt(Value(it.key())).value_or(0)), "length");
                const std::int64_t done = engine::GetInt(p, "done", 0) + 1;
                p["done"] = length > 0 && done >= length ? 0 : done;
            }
        });
    }

    // Whether the account's friend list (its own, else the shared player's) holds the zone id.
    bool Befriends(AccountService::Account& a, std::int64_t zone) const {
        const Value* part = engine::Find(a.parts, "1801");
        const Value list = part != nullptr ? part->value("data", Value::array()) : d_->friends;
        for (const Value& f : list.is_array() ? list : Value::array())
            if (engine::GetInt(f, "User_Zone_Id") == zone) return true;
        return false;
    }

    // The card at the leader's place (position 5) of the connection's explore team, for its row
    // in a help list.
    std::int64_t LeaderCard(const Session& s) {
        const Value* cards = accounts_.OwnList(s, "1201");
        for (const Value& team : accounts_.Teams(s)) {
            if (engine::GetInt(team, "Team_Type") != kExploreTeam || !team.contains("data") || !team["data"].is_array()) continue;
            for (const Value& member : team["data"]) {
                const auto id = engine::GetInt(member, "User_Card_Id");
                if (engine::GetInt(member, "Position") != kLeaderPosition) continue;
                for (const Value& c : cards != nullptr ? *cards : Value::array())
                    if (id && engine::GetInt(c, "User_Card_Id") == id) return engine::GetInt(c, "Card_SerialId", kNoLeader);
            }
        }
        return kNoLeader;
    }

    // The progress of one dungeon, begun from the fixture's list on first use (from nothing for a
    // new role); a boss whose time ran out has left, and its step is behind the player.
    Value& Progress(const Session& s, std::int64_t copyId) {
        AccountService::Account* a = accounts_.Of(s);
        Value& all = a != nullptr ? a->notes["explore"] : d_->sharedProgress;
        if (!all.is_object()) all = Value::object();
        Value& p = all[std::to_string(copyId)];
        const std::int64_t now = accounts_.ServerNow();
        if (!p.is_object() && a != nullptr && AccountService::StartedNew(*a)) {
            p = Value{{"done", 0}, {"opened", 0}};  // a new role has walked no dungeon
        } else if (!p.is_object()) {
            const Value* data = engine::Find(d_->list, "data");
            const Value* entry = data != nullptr ? EntryOf(engine::Find(*data, "fuben_list"), copyId) : nullptr;
            const Value* own = data != nullptr ? EntryOf(engine::Find(*data, "userFubenList"), copyId) : nullptr;
            p = Value{{"done", entry != nullptr ? std::max<std::int64_t>(0, engine::GetInt(*entry, "Step", 1) - 1) : 0},
                      {"opened", entry != nullptr ? engine::GetInt(*entry, "Open_Times", 0) : 0}};
            const Value boss = own != nullptr ? own->value("monster", Value::object()) : Value::object();
            if (boss.is_object() && !boss.empty())
                p["boss"] = Value{{"Monster_Id", boss.value("Monster_Id", Value(0))},
                                  {"Health", boss.value("Health", Value(0))},
                                  {"Fight_Boss_Log_Id", boss.value("Fight_Boss_Log_Id", Value(0))},
                                  {"until", now + engine::GetInt(boss, "cutdowntime", 0)}};
        }
        if (p.contains("boss") && engine::GetInt(p["boss"], "until", 0) <= now) {
            p.erase("boss");
            p["done"] = engine::GetInt(p, "done", 0) + 1;
        }
        return p;
    }

    // The help requests of the connection: an account's own, begun from the requests its
    // sign-in pushes (or the fixture's list when it is pushed none).
    Value& Helps(const Session& s) {
        AccountService::Account* a = accounts_.Of(s);
        if (a == nullptr) {
            if (!d_->sharedHelps.is_array()) d_->sharedHelps = d_->helps;
            return d_->sharedHelps;
        }
        return HelpsOf(*a);
    }
    Value& HelpsOf(AccountService::Account& a) {
        Value& helps = a.notes["helps"];
        if (helps.is_array()) return helps;
        helps = Value::array();
        for (const Value& push : a.pushes) {
            const Value data = push.value("body", Value::object()).value("data", Value::object());
            if (engine::GetInt(push, "id", 0) != 1312 || engine::GetInt(data, "Action_Type", 0) != 1) continue;
            Value request = data;
            request.erase("Action_Type");
            helps.push_back(std::move(request));
        }
        if (helps.empty()) helps = d_->helps;
        return helps;
    }

    // Takes the attack's BP (and, for a rescue, one help of the day) from an account and pushes
    // what changed; false, with the refusal sent, when the attack cannot be paid.
    bool Pay(Session& s, const Message& m, std::int64_t attack, bool rescue) {
        const std::int64_t cost = AttackCost(attack);
        if (cost < 0) {
            game_.Reply(s, m, Refusal(code::kBadFormat, "attack_type"));
            return false;
        }
        if (accounts_.Of(s) == nullptr) return true;
        const Value& record = accounts_.Record(s);
        const std::int64_t used = engine::GetInt(record, "HelpPoint", 0);
        if (rescue && used >= kDailyHelps + VipPrivilege(record, accounts_.Tables(), kVipExtraHelps)) {
            game_.Reply(s, m, Refusal(code::kNoneLeft));
            return false;
        }
        const std::int64_t bp = engine::GetInt(record, "User_Physicl", 0);
        if (bp < cost) {
            game_.Reply(s, m, Refusal(code::kShortBp));
            return false;
        }
        Value changed{{"User_Physicl", bp - cost}, {"Last_Physicl_Date", NowSeconds()}};
        if (rescue) changed["HelpPoint"] = used + 1;
        PushPlayerKeys(game_, accounts_, s, changed);
        NoteDailyAction(game_, accounts_, s, DailyAction::BpSpent, cost);
        return true;
    }

    // A boss fight's settlement: the reward rows of the monster's row (its kill rewards when the
    // fight beat it, its battle rewards otherwise), as the boss panel lists them, granted; and the
    // boss score the panel shows (the row's battle points, three times after an all-out attack,
    // and its kill points when beaten) added to the daily boss's score, where each score target
    // it reaches sends its rewards as a mail to claim. All of it pushed before the reply.
    void Settle(Session& s, Value& reply, std::int64_t monster, std::int64_t attack, bool beaten) {
        if (accounts_.Of(s) == nullptr || !reply.contains("data")) return;
        DesignTables& tables = accounts_.Tables();
        const Value* row = tables.Row("monster_config", monster);
        Value& record = reply["data"];
        Value rewards = Value::array();
        const char* prefix = beaten ? "kill" : "battle";
        auto add = [&](const std::string& column, std::int64_t category, bool single) {
            const Value* v = row != nullptr ? engine::Find(*row, column) : nullptr;
            if (v == nullptr || !v->is_array() || v->empty()) return;
            const Value list = single && !(*v)[0].is_array() ? Value::array({*v}) : *v;
            for (const Value& e : list) {
                if (!e.is_array() || e.size() < 2) continue;
                // a coin reward names its currency (1 gold, 2 diamonds), the others their id
                rewards.push_back(Value{{"result_type", category}, {"id", engine::AsInt(e[0]).value_or(0)}, {"count", engine::AsInt(e[1]).value_or(0)}});
            }
        };
        add(std::string(prefix) + "CoinReward", 1, true);
        add(std::string(prefix) + "PieceReward", 2, true);
        add(std::string(prefix) + "CardReward", 3, false);
        add(std::string(prefix) + "ItemReward", 4, false);
        if (!record.contains("check_out") || !record["check_out"].is_object()) record["check_out"] = Value::object();
        record["check_out"]["pass_reward"] = std::move(rewards);
        Value changed = SettleFight(accounts_, items_, s, record, {false, true});
        const std::int64_t score = Points(row, "battleFractionReward") * (attack == 2 ? 3 : 1) + (beaten ? Points(row, "killFractionReward") : 0);
        if (score > 0) {
            const Value text = accounts_.Record(s).value("Fight_Succ_Point", Value());
            const std::int64_t before = BossScore(text);
            changed["Fight_Succ_Point"] = WinPointsAfter(text, kBossScoreKind, score);
            for (const Value& target : tables.Rows("pvpBoss_reward")) {
                const std::int64_t goal = RowInt(&target, "rewardType") == kBossTargets ? RowInt(&target, "integration") : 0;
                if (goal > before && goal <= before + score) MailTarget(s, target);
            }
        }
        if (!changed.empty()) PushPlayerKeys(game_, accounts_, s, changed);
    }

    // The score points of a fraction reward {kind, points} of a monster row (0 for another kind).
    static std::int64_t Points(const Value* row, const char* column) {
        const Value* v = row != nullptr ? engine::Find(*row, column) : nullptr;
        if (v == nullptr || !v->is_array() || v->size() < 2 || engine::AsInt((*v)[0]) != kScorePoints) return 0;
        return std::max<std::int64_t>(0, engine::AsInt((*v)[1]).value_or(0));
    }

    static std::int64_t BossScore(const Value& text) {
        const std::string all = text.is_string() ? text.get<std::string>() : std::string();
        std::size_t at = 0;
        while (at < all.size()) {
            std::size_t end = all.find('|', at);
            if (end == std::string::npos) end = all.size();
            const std::vector<std::int64_t> e = CommaNumbers(Value(all.substr(at, end - at)), 2);
            if (e[0] == kBossScoreKind) return e[1];
            at = end + 1;
        }
        return 0;
    }

    // A reached score target's rewards, as a mail of the target's title and name.
    void MailTarget(Session& s, const Value& target) {
        if (mails_ == nullptr) return;
        Value attachments = Value::array();
        auto attach = [&](const char* column, std::int64_t category) {
            const Value list = target.value(column, Value::array());
            for (const Value& e : list.is_array() ? list : Value::array()) {
                if (!e.is_array() || e.size() < 2) continue;
                attachments.push_back(Value{{"type", category}, {"id", e[0]}, {"count", e[1]}});
            }
        };
        attach("coinReward", 1);
        attach("pieceReward", 2);
        attach("cardReward", 3);
        attach("itemReward", 4);
        Value& notes = accounts_.Of(s)->notes;
        const std::int64_t number = engine::GetInt(notes, "bossTargetMails").value_or(0) + 1;
        notes["bossTargetMails"] = number;
        mails_->MailTo(s, Value{{"Mail_Id", "boss" + std::to_string(number)},
                                {"Mail_Title", target.value("title", Value(""))},
                                {"Type", 1},
                                {"Send_Name", "系统"},
                                {"Send_Time", LocalTime(accounts_.ServerNow(), "%Y-%m-%d %H:%M:%S")},
                                {"Mail_Content", target.value("rewardName", Value(""))},
                                {"Reward_Content", std::move(attachments)}});
    }

    static std::int64_t HpAfter(std::int64_t hp, std::int64_t attack) {
        return std::max<std::int64_t>(0, hp - kDamage * (attack == 2 ? 3 : 1));
    }

    // The battle record of a fight against the boss `monster` from `hp` down to `left`: the
    // account's explore team against it; a connection of no account keeps the shipped teams.
    Value Record(const Session& s, std::int64_t monster, std::int64_t hp, std::int64_t left) {
        Value reply = left == 0 ? d_->won : d_->lost;
        if (!reply.contains("data")) return reply;
        Value& record = reply["data"];
        record["Monster_Health"] = left;
        record["step1"]["enemy_team"]["Health"] = hp;
        if (accounts_.Of(s) == nullptr) return reply;
        const VersusSide shipped = RecordMonsters(accounts_.Tables(), record);
        const std::int64_t position = shipped.fighters.empty() ? 1 : shipped.fighters.front().position;
        MonsterFight fight;
        fight.startHealth = hp;
        fight.leftHealth = left;
        MonsterFightRecord(record, ExploreTeam(s), MonsterSide(accounts_.Tables(), {{position, monster}}), fight);
        return reply;
    }

    VersusSide ExploreTeam(const Session& s) { return OwnSide(accounts_, accounts_.Tables(), s, kExploreTeam); }

    Server& game_;
    AccountService& accounts_;
    ItemBook* items_;
    MailBook* mails_;
    std::shared_ptr<Dungeons> d_;
};

}  // namespace

void BindActivityDungeons(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook* items, MailBook* mails) {
    auto d = std::make_shared<Dungeons>();
    const Value replies = LoadFixture(fixtureDir, "dungeon/replies");
    d->list = replies.value("1601", Value::object());
    d->fixedStep = replies.value("1602", Value::object());
    d->explore = LoadFixture(fixtureDir, "dungeon/explore");
    d->won = BattleReply(fixtureDir, "dungeon_boss");
    d->lost = LoadFixture(fixtureDir, "dungeon/boss_rescue");
    d->monster = LoadFixture(fixtureDir, "dungeon/activity_dungeon");
    d->helps = LoadFixture(fixtureDir, "fight/replies").value("1307", Ok()).value("data", Value::array());
    d->friends = LoadFixture(fixtureDir, "player").value("data", Value::object()).value("1801", Value::object()).value("data", Value::array());
    auto explorer = std::make_shared<Explorer>(game, accounts, items, mails, d);
    game.On(1601, [explorer](Session& s, const Message& m) { explorer->List(s, m); });
    game.On(1602, [explorer](Session& s, const Message& m) { explorer->Step(s, m); });
    game.On(1303, [explorer](Session& s, const Message& m) { explorer->Fight(s, m); });
    game.On(1307, [explorer](Session& s, const Message& m) { explorer->HelpList(s, m); });
    game.On(1308, [explorer](Session& s, const Message& m) { explorer->Rescue(s, m); });
    game.On(1306, [explorer](Session& s, const Message& m) { explorer->AskHelp(s, m); });
}

}  // namespace testserver

// The world boss, which every account attacks: its hit points are the fixture's less what the
// accounts have dealt, and its damage ranking holds the fixture's players and every account that
// hit it, by damage. An attack 1311 costs 20 BP ("User_Physicl") for a normal attack and 100 for
// an all-out one (1305 when short, 1002 for another kind, 1003 once the boss has fallen) and deals
// 18750 hit points, three times that all out, kept in the account's notes; the BP and the
// settlement's rewards (settlements.h) are pushed before the reply, which carries the battle
// record of fight/world_boss.json with the hit points left. The information 1310 answers the boss
// as it stands, its reports numbered after the one the request names.
#include "testserver/lib/handlers_world_boss.h"

#include <algorithm>
#include <chrono>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/monster_records.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/settlements.h"

namespace testserver {

namespace {

using engine::Value;

constexpr std::int64_t kDamage = 18750;

std::int64_t AttackCost(std::int64_t attackType) { return attackType == 1 ? 20 : attackType == 2 ? 100 : -1; }

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t HurtOf(const AccountService::Account& a) {
    const Value* boss = engine::Find(a.notes, "worldBoss");
    return boss != nullptr ? engine::GetInt(*boss, "hurt", 0) : 0;
}

// The boss's information as it stands: the hit points left and the ranking with the accounts.
Value Standing(AccountService& accounts, const Value& info) {
    Value reply = info;
    Value& data = reply["data"];
    std::int64_t dealt = 0;
    Value rank = data.value("rank", Value::array());
    if (!rank.is_array()) rank = Value::array();
    accounts.ForEachAccount([&](AccountService::Account& a) {
        const std::int64_t hurt = HurtOf(a);
        if (hurt <= 0) return;
        dealt += hurt;
        rank.push_back(Value{{"User_Name", a.record.value("User_Name", Value(a.name))}, {"hurt", hurt}});
    });
    std::stable_sort(rank.begin(), rank.end(), [](const Value& x, const Value& y) { return engine::GetInt(x, "hurt", 0) > engine::GetInt(y, "hurt", 0); });
    for (std::size_t i = 0; i < rank.size(); ++i) rank[i]["index"] = static_cast<std::int64_t>(i + 1);
    data["rank"] = std::move(rank);
    data["Health"] = std::max<std::int64_t>(0, engine::GetInt(data, "Health", 0) - dealt);
    return reply;
}

}  // namespace

void BindWorldBoss(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook* items) {
    const Value info = LoadFixture(fixtureDir, "fight/replies").value("1310", Ok(Value::object()));
    const Value battle = BattleReply(fixtureDir, "world_boss");
    game.On(1310, [&game, &accounts, info](Session& s, const Message& m) {
        const std::int64_t last = engine::GetInt(m.json, "reportID").value_or(0);
        Value reply = Standing(accounts, info);
        Value& reports = reply["data"]["report"];
        std::int64_t next = last;
        if (reports.is_array())
            for (Value& report : reports) report["reportID"] = ++next;
        game.Reply(s, m, std::move(reply));
    });
    game.On(1311, [&game, &accounts, items, info, battle](Session& s, const Message& m) {
        const std::int64_t attack = engine::GetInt(m.json, "attack_type").value_or(0);
        const std::int64_t cost = AttackCost(attack);
        if (cost < 0) return game.Reply(s, m, Refusal(code::kBadFormat, "attack_type"));
        AccountService::Account* a = accounts.Of(s);
        // a test speaking to the server directly fights the shipped record
        if (a == nullptr) return game.Reply(s, m, battle);
        const std::int64_t health = engine::GetInt(Standing(accounts, info)["data"], "Health", 0);
        if (health <= 0) return game.Reply(s, m, Refusal(code::kMissing, "the boss has fallen"));
        const std::int64_t bp = engine::GetInt(a->record, "User_Physicl", 0);
        if (bp < cost) return game.Reply(s, m, Refusal(code::kWorldBossShortBp));
        const std::int64_t dealt = std::min(health, kDamage * (attack == 2 ? 3 : 1));
        a->notes["worldBoss"]["hurt"] = HurtOf(*a) + dealt;
        Value changed{{"User_Physicl", bp - cost}, {"Last_Physicl_Date", NowSeconds()}};
        Value reply = battle;
        if (reply.contains("data")) {
            // the boss the information names, as it stands, against the account's explore team
            reply["data"]["Monster_Health"] = health - dealt;
            const std::int64_t boss = engine::GetInt(info.value("data", Value::object()), "Monster_Id").value_or(0);
            MonsterFight fight;
            fight.startHealth = health;
            fight.leftHealth = health - dealt;
            MonsterFightRecord(reply["data"], OwnSide(accounts, accounts.Tables(), s, kExploreTeam), MonsterSide(accounts.Tables(), {{1, boss}}), fight);
            changed.update(SettleFight(accounts, items, s, reply["data"], {false, true}));
        }
        PushPlayerKeys(game, accounts, s, changed);
        NoteDailyAction(game, accounts, s, DailyAction::BpSpent, cost);
        game.Reply(s, m, std::move(reply));
    });
}

}  // namespace testserver

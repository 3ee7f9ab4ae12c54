#include "testserver/lib/monster_records.h"

#include <algorithm>
#include <cmath>

namespace testserver {

using engine::Value;

namespace {

constexpr std::int64_t kPositions = 5;

bool IsSkill(DesignTables& tables, std::int64_t id) { return id > 0 && tables.Row("skill_config", id) != nullptr; }

const Value& ListOr(const Value* v) {
    static const Value kNone = Value::array();
    return v != nullptr && v->is_array() ? *v : kNone;
}

// {position, id} pairs of a list of pairs, or of one pair written without its list.
std::vector<std::pair<std::int64_t, std::int64_t>> Pairs(const Value* v) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    const Value& list = ListOr(v);
    if (list.size() >= 2 && !list[0].is_array()) {
        out.emplace_back(engine::AsInt(list[0]).value_or(0), engine::AsInt(list[1]).value_or(0));
        return out;
    }
    for (const Value& e : list)
        if (e.is_array() && e.size() >= 2) out.emplace_back(engine::AsInt(e[0]).value_or(0), engine::AsInt(e[1]).value_or(0));
    return out;
}

Value Counts(std::int64_t attack, std::int64_t defence) { return Value{{"attack_base_count", attack}, {"defence_base_count", defence}}; }

constexpr std::size_t kMostRounds = 5;
constexpr std::size_t kRoundsLooked = 400;  // how far a fight by strength is followed to its end

// A fighter's values in a half: its own with its share of the team's additions.
struct Fighter {
    const VersusFighter* f = nullptr;
    std::int64_t attack = 0;
    std::int64_t defence = 0;
};

std::vector<Fighter> Fighters(const VersusSide& side) {
    std::vector<Fighter> out;
    const auto n = static_cast<std::int64_t>(side.fighters.size());
    for (const VersusFighter& f : side.fighters) out.push_back({&f, f.attack + side.attackUp / n, f.defence + side.defenceUp / n});
    return out;
}

// One half of a round as the playback reads it: the acting fighter, the skill it fires (its
// skills in turn, one a half), and its blow.
struct HalfPlan {
    const Fighter* actor = nullptr;
    const Fighter* defender = nullptr;
    std::int64_t skill = 0;  // 0 for none
    double weight = 0;       // the blow by the fighters' values
    std::int64_t blow = 0;   // the blow the record deals
};

HalfPlan Plan(const Fighter& actor, const Fighter& defender, std::size_t turn) {
    HalfPlan h{&actor, &defender, 0, 0, 0};
    std::int64_t attack = actor.attack;
    if (!actor.f->skills.empty()) {
        h.skill = actor.f->skills[turn % actor.f->skills.size()];
        attack += actor.attack / 10;
    }
    h.weight = static_cast<double>(BlowOf(attack, defender.defence));
    return h;
}

// The round in which blows of these weights, times `scale`, have dealt `health` (from 1), or 0
// when they have not within the halves given.
std::size_t KnockOutRound(const std::vector<HalfPlan>& halves, std::int64_t health, double scale) {
    double dealt = 0;
    for (std::size_t i = 0; i < halves.size(); ++i) {
        dealt += std::floor(halves[i].weight * scale);
        if (dealt >= static_cast<double>(health)) return i + 1;
    }
    return 0;
}

// Blows over the first `count` halves that add up to `total` exactly, each in proportion to its
// weight; the last takes what is left, at least 1 when anything is to be dealt.
void Deal(std::vector<HalfPlan>& halves, std::size_t count, std::int64_t total) {
    double weights = 0;
    for (std::size_t i = 0; i < count; ++i) weights += halves[i].weight;
    std::int64_t dealt = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        halves[i].blow = weights > 0 ? static_cast<std::int64_t>(std::floor(static_cast<double>(total) * halves[i].weight / weights)) : 0;
        dealt += halves[i].blow;
    }
    if (count == 0) return;
    std::int64_t& last = halves[count - 1].blow;
    last = total - dealt;
    for (std::size_t i = 0; last < 1 && total > 0 && i + 1 < count; ++i) {
        if (halves[i].blow > 1) {
            --halves[i].blow;
            ++last;
        }
    }
}

// Blows over the first `count` halves at `scale`, kept below `below` in all.
void DealBelow(std::vector<HalfPlan>& halves, std::size_t count, double scale, std::int64_t below) {
    double weights = 0;
    for (std::size_t i = 0; i < count; ++i) weights += halves[i].weight;
    if (weights * scale >= static_cast<double>(below)) scale = std::max(0.0, static_cast<double>(below - 1)) / std::max(1.0, weights);
    for (std::size_t i = 0; i < count; ++i) halves[i].blow = static_cast<std::int64_t>(std::floor(halves[i].weight * scale));
    for (std::size_t i = count; i < halves.size(); ++i) halves[i].blow = static_cast<std::int64_t>(std::floor(halves[i].weight * scale));
}

// A half as the record holds it: the acting side's values (`my`) against the other's, the skill
// with the attack after it; the attack figure the playback deals is the blow.
Value HalfRecord(const HalfPlan& h, bool monster) {
    const std::int64_t start = h.skill > 0 ? h.blow - h.blow / 11 : h.blow;
    Value half{{"position", h.actor->f->position},
               {monster ? "Monster_Id" : "Card_SerialId", h.actor->f->cardId},
               {"my", Counts(start, h.actor->defence)},
               {"enemy", Counts(h.defender->attack, h.defender->defence)}};
    Value skills = Value::array();
    if (h.skill > 0)
        skills.push_back(Value{{"Skill_Id", h.skill},
                               {"my", {{"attack_count", h.blow}, {"defence_count", h.actor->defence}}},
                               {"enemy", {{"attack_count", h.defender->attack}, {"defence_count", h.defender->defence}}}});
    half["skill"] = std::move(skills);
    if (!monster) half["Crit"] = 0;
    return half;
}

// Writes the hit points a half leaves to the side it struck on the half's skills.
void MarkHealth(Value& half, std::int64_t left) {
    for (Value& skill : half["skill"]) skill["enemy"]["Health"] = left;
}

}  // namespace

VersusSide MonsterSide(DesignTables& tables, const std::vector<std::pair<std::int64_t, std::int64_t>>& monsters) {
    VersusSide side;
    side.monsters = true;
    for (const auto& [position, id] : monsters) {
        const Value* row = tables.Row("monster_config", id);
        if (row == nullptr || position < 1 || position > kPositions || side.At(position) != nullptr) continue;
        VersusFighter f{position, id, 0, RowInt(row, "attack"), RowInt(row, "defence"), {}};
        for (const char* column : {"skillId1", "skillId2", "skillId3"})
            if (IsSkill(tables, RowInt(row, column))) f.skills.push_back(RowInt(row, column));
        side.fighters.push_back(std::move(f));
    }
    std::sort(side.fighters.begin(), side.fighters.end(), [](const VersusFighter& a, const VersusFighter& b) { return a.position < b.position; });
    return side;
}

VersusSide RecordMonsters(DesignTables& tables, const Value& record) {
    std::vector<std::pair<std::int64_t, std::int64_t>> monsters;
    const Value* step1 = engine::Find(record, "step1");
    const Value* enemy = step1 != nullptr ? engine::Find(*step1, "enemy_team") : nullptr;
    for (const Value& f : ListOr(enemy != nullptr ? engine::Find(*enemy, "team_data") : nullptr))
        monsters.emplace_back(engine::GetInt(f, "Position").value_or(0), engine::GetInt(f, "Monster_Id").value_or(0));
    return MonsterSide(tables, monsters);
}

VersusSide StageMonsters(DesignTables& tables, std::int64_t stageId) {
    const Value* row = tables.Row("fuben_main", stageId);
    return MonsterSide(tables, Pairs(row != nullptr ? engine::Find(*row, "monsterTeam") : nullptr));
}

bool MonsterFightRecord(Value& record, const VersusSide& own, const VersusSide& monsters, const MonsterFight& fight) {
    if (!record.is_object() || own.fighters.empty() || monsters.fighters.empty()) return engine::GetInt(record, "winner").value_or(0) == 1;
    const std::vector<Fighter> team = Fighters(own);
    const std::vector<Fighter> foes = Fighters(monsters);
    const std::int64_t ownHealth = std::max<std::int64_t>(1, own.BaseDefence() + own.defenceUp);
    const std::int64_t foeHealth = std::max<std::int64_t>(1, fight.startHealth.value_or(monsters.BaseDefence() + monsters.defenceUp));

    // Round r: the team's fighters and the monsters in turn.
    std::vector<HalfPlan> ownHalves;
    std::vector<HalfPlan> foeHalves;
    for (std::size_t r = 0; r < kRoundsLooked; ++r) {
        const Fighter& mine = team[r % team.size()];
        const Fighter& theirs = foes[r % foes.size()];
        ownHalves.push_back(Plan(mine, theirs, r / team.size()));
        foeHalves.push_back(Plan(theirs, mine, r / foes.size()));
    }

    // Who falls first, and in which round.
    const std::size_t ownStrikesDown = KnockOutRound(ownHalves, foeHealth, 1.0);
    const std::size_t foesStrikeDown = KnockOutRound(foeHalves, ownHealth, 1.0);
    bool won = ownStrikesDown != 0 && (foesStrikeDown == 0 || ownStrikesDown <= foesStrikeDown);
    if (fight.outcome == FightOutcome::kWon) won = true;
    if (fight.outcome == FightOutcome::kLost) won = false;
    const bool boss = fight.leftHealth.has_value();
    if (boss) won = *fight.leftHealth <= 0;

    std::vector<HalfPlan>& winner = won ? ownHalves : foeHalves;
    std::vector<HalfPlan>& loser = won ? foeHalves : ownHalves;
    const std::int64_t loserHealth = won ? foeHealth : ownHealth;
    const std::int64_t winnerHealth = won ? ownHealth : foeHealth;
    const std::size_t natural = KnockOutRound(winner, loserHealth, 1.0);
    const std::size_t rounds = std::clamp<std::size_t>(natural == 0 ? kMostRounds : natural, 1, kMostRounds);
    double weights = 0;
    for (std::size_t i = 0; i < rounds; ++i) weights += winner[i].weight;
    const double scale = weights > 0 ? static_cast<double>(loserHealth) / weights : 1.0;
    // The winner strikes the loser down in the last round; the loser, whose half of that round the
    // playback leaves out when the team wins, stays short of the winner's hit points.
    Deal(winner, rounds, loserHealth);
    const std::size_t loserPlays = won ? rounds - 1 : rounds;
    if (boss && !won) {
        Deal(loser, loserPlays, std::max<std::int64_t>(0, foeHealth - *fight.leftHealth));
    } else {
        DealBelow(loser, loserPlays, std::min(1.0, scale), winnerHealth);
    }

    Value roundList = Value::array();
    std::int64_t foesLeft = foeHealth;
    std::int64_t teamLeft = ownHealth;
    for (std::size_t r = 0; r < rounds; ++r) {
        Value round = Value::object();
        round["my_team"] = HalfRecord(ownHalves[r], false);
        round["enemy_team"] = HalfRecord(foeHalves[r], true);
        foesLeft = std::max<std::int64_t>(0, foesLeft - ownHalves[r].blow);
        MarkHealth(round["my_team"], foesLeft);
        round["enemy_team"]["Health"] = foesLeft;
        const bool played = !(won && r + 1 == rounds);
        if (played) teamLeft = std::max<std::int64_t>(0, teamLeft - foeHalves[r].blow);
        MarkHealth(round["enemy_team"], teamLeft);
        roundList.push_back(std::move(round));
    }
    record["step1"] = Value{{"my_team", TeamRecord(own, true)}, {"enemy_team", TeamRecord(monsters, false)}};
    record["step1"]["enemy_team"]["Health"] = foeHealth;
    record["step2"] = std::move(roundList);
    record["Monster_Health"] = foesLeft;
    // a defeat keeps the template's mark for one (the stages' 2, the bosses' 0)
    const std::int64_t shipped = engine::GetInt(record, "winner").value_or(2);
    record["winner"] = won ? 1 : (shipped == 1 ? 2 : shipped);
    return won;
}

}  // namespace testserver

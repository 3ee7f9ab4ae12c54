#include "testserver/lib/monster_records.h"

#include <algorithm>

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

// Who fights a half of the template: the side's fighter at the template's position, else the
// side's fighters in turn.
const VersusFighter& Actor(const VersusSide& side, const Value& half, std::size_t& turn) {
    if (const VersusFighter* f = side.At(engine::GetInt(half, "position").value_or(0))) return *f;
    return side.fighters[turn++ % side.fighters.size()];
}

Value Counts(std::int64_t attack, std::int64_t defence) { return Value{{"attack_base_count", attack}, {"defence_base_count", defence}}; }

// The values a side fights a half with.
struct Values {
    std::int64_t attack = 0;
    std::int64_t defence = 0;
};

// One side's half of a round: the fighter's name, the side's values against the other's, and as
// many of the fighter's skills as the template's half used, each raising the attack by a tenth.
// Returns the blow it deals: the attack after its skills, and the critical addition.
std::int64_t FillHalf(Value& half, const Value& shape, const VersusFighter& f, bool monster, Values self, Values other) {
    half = Value{{"position", f.position},
                 {monster ? "Monster_Id" : "Card_SerialId", f.cardId},
                 {"my", Counts(self.attack, self.defence)},
                 {"enemy", Counts(other.attack, other.defence)}};
    const Value listed = shape.value("skill", Value::array());
    Value skills = Value::array();
    std::int64_t raised = self.attack;
    for (std::size_t i = 0; listed.is_array() && i < listed.size() && i < f.skills.size(); ++i) {
        raised += self.attack / 10;
        skills.push_back(Value{{"Skill_Id", f.skills[i]},
                               {"my", {{"attack_count", raised}, {"defence_count", self.defence}}},
                               {"enemy", {{"attack_count", other.attack}, {"defence_count", other.defence}}}});
    }
    half["skill"] = std::move(skills);
    const std::int64_t crit = engine::GetInt(shape, "Crit").value_or(0) > 0 ? raised / 10 : 0;
    if (!monster) half["Crit"] = crit;
    return std::max<std::int64_t>(0, raised) + crit;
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

void MonsterFightRecord(Value& record, const VersusSide& own, const VersusSide& monsters, std::optional<std::int64_t> startHealth) {
    if (!record.is_object() || own.fighters.empty() || monsters.fighters.empty()) return;
    const std::int64_t left = std::max<std::int64_t>(0, engine::GetInt(record, "Monster_Health").value_or(0));
    Value templateRounds = record.value("step2", Value::array());
    if (!templateRounds.is_array()) templateRounds = Value::array();

    // A defeat the server decides is one in which the team falls: the monsters strike hard enough
    // for their blows to take the team's hit points.
    const std::int64_t ownHealthAtStart = own.BaseDefence() + own.defenceUp;
    std::int64_t monsterHalves = 0;
    for (const Value& shape : templateRounds) monsterHalves += shape.is_object() && shape.contains("enemy_team") ? 1 : 0;
    const bool ownFalls = !startHealth && engine::GetInt(record, "winner").value_or(0) != 1 && monsterHalves > 0;
    const Values ownValues{own.BaseAttack(), own.BaseDefence()};
    const std::int64_t fallingBlow = ownFalls ? (ownHealthAtStart + monsterHalves - 1) / monsterHalves : 0;
    const Values monsterValues{std::max(monsters.BaseAttack(), fallingBlow), monsters.BaseDefence()};

    // The rounds with their fighters and blows first; the hit points once the blows are known.
    Value rounds = Value::array();
    std::vector<std::int64_t> ownBlows;
    std::vector<std::int64_t> monsterBlows;
    std::size_t ownTurn = 0;
    std::size_t monsterTurn = 0;
    for (const Value& shape : templateRounds) {
        if (!shape.is_object()) continue;
        Value round = Value::object();
        if (shape.contains("winner")) round["winner"] = shape["winner"];
        std::int64_t ownBlow = 0;
        std::int64_t monsterBlowDealt = 0;
        if (const Value* mine = engine::Find(shape, "my_team"); mine != nullptr && mine->is_object())
            ownBlow = FillHalf(round["my_team"], *mine, Actor(own, *mine, ownTurn), false, ownValues, monsterValues);
        if (const Value* theirs = engine::Find(shape, "enemy_team"); theirs != nullptr && theirs->is_object())
            monsterBlowDealt = FillHalf(round["enemy_team"], *theirs, Actor(monsters, *theirs, monsterTurn), true, monsterValues, ownValues);
        ownBlows.push_back(ownBlow);
        monsterBlows.push_back(monsterBlowDealt);
        rounds.push_back(std::move(round));
    }
    std::int64_t dealt = 0;
    for (std::int64_t b : ownBlows) dealt += b;
    const std::int64_t start = startHealth ? std::max(*startHealth, left) : dealt + left;

    std::int64_t health = start;
    std::int64_t ownHealth = ownHealthAtStart;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        Value& round = rounds[i];
        health = std::max(left, health - ownBlows[i]);
        if (round.contains("my_team")) MarkHealth(round["my_team"], health);
        if (round.contains("enemy_team")) {
            ownHealth = std::max<std::int64_t>(0, ownHealth - monsterBlows[i]);
            round["enemy_team"]["Health"] = health;
            MarkHealth(round["enemy_team"], ownHealth);
        }
    }
    record["step1"] = Value{{"my_team", TeamRecord(own, true)}, {"enemy_team", TeamRecord(monsters, false)}};
    record["step1"]["enemy_team"]["Health"] = start;
    record["step2"] = std::move(rounds);
    record["Monster_Health"] = left;
}

}  // namespace testserver

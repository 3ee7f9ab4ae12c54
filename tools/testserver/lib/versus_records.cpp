#include "testserver/lib/versus_records.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "testserver/lib/handlers_login.h"

namespace testserver {

using engine::Value;

namespace {

constexpr std::int64_t kPositions = 5;
constexpr std::int64_t kTopLevel = 60;

// Attack and defence of a card row grown to a level.
std::pair<std::int64_t, std::int64_t> GrownValues(const Value* row, std::int64_t level) {
    const std::int64_t grown = std::clamp<std::int64_t>(level, 1, kTopLevel) - 1;
    return {RowInt(row, "attack") + RowInt(row, "attackGrow") * grown, RowInt(row, "defence") + RowInt(row, "defenceGgrow") * grown};
}

// The list itself, or an empty one: references into it stay good while the list lives.
const Value& ListOr(const Value& v) {
    static const Value kNone = Value::array();
    return v.is_array() ? v : kNone;
}

bool IsSkill(DesignTables& tables, std::int64_t id) { return id > 0 && tables.Row("skill_config", id) != nullptr; }

void AddFighter(VersusSide& side, VersusFighter fighter) {
    auto& f = side.fighters;
    f.erase(std::remove_if(f.begin(), f.end(), [&](const VersusFighter& x) { return x.position == fighter.position; }), f.end());
    f.push_back(std::move(fighter));
    std::sort(f.begin(), f.end(), [](const VersusFighter& a, const VersusFighter& b) { return a.position < b.position; });
}

}  // namespace

Value TeamRecord(const VersusSide& side, bool own) {
    Value fighters = Value::array();
    for (const VersusFighter& f : side.fighters) {
        Value skills = Value::array();
        for (std::int64_t id : f.skills) skills.push_back(id);
        Value entry{{"Position", f.position}, {side.monsters ? "Monster_Id" : "Card_SerialId", f.cardId}, {"BaseAttack", f.attack},
                    {"BaseDefence", f.defence}, {"Skill_Id", std::move(skills)}};
        if (own && !side.monsters) entry["User_Card_Id"] = f.userCardId;
        fighters.push_back(std::move(entry));
    }
    return Value{{"team_data", std::move(fighters)}, {"attack_base_count", side.BaseAttack()}, {"defence_base_count", side.BaseDefence()},
                 {"attack_up_count", side.attackUp}, {"defence_up_count", side.defenceUp}, {"unionskill", Value::array()}};
}

std::int64_t VersusSide::BaseAttack() const {
    std::int64_t sum = 0;
    for (const VersusFighter& f : fighters) sum += f.attack;
    return sum;
}

std::int64_t VersusSide::BaseDefence() const {
    std::int64_t sum = 0;
    for (const VersusFighter& f : fighters) sum += f.defence;
    return sum;
}

std::int64_t VersusSide::Attack() const {
    std::int64_t sum = attackUp;
    for (const VersusFighter& f : fighters) sum += f.attack;
    return sum;
}

std::int64_t VersusSide::Defence() const {
    std::int64_t sum = defenceUp;
    for (const VersusFighter& f : fighters) sum += f.defence;
    return sum;
}

const VersusFighter* VersusSide::General() const { return fighters.empty() ? nullptr : &fighters.back(); }

namespace {

Value Counts(const VersusFighter* f) {
    return Value{{"attack_base_count", f != nullptr ? f->attack : 0}, {"defence_base_count", f != nullptr ? f->defence : 0}};
}

// One side's half of a duel: each skill raises its fighter's attack by a tenth of the base, and the
// skill objects carry the values after it (`my` the fighter, `enemy` its opponent).
Value Half(const VersusFighter& self, const VersusFighter* other) {
    Value skills = Value::array();
    std::int64_t attack = self.attack;
    for (std::int64_t id : self.skills) {
        attack += self.attack / 10;
        skills.push_back(Value{{"Skill_Id", id},
                               {"my", {{"attack_count", attack}, {"defence_count", self.defence}}},
                               {"enemy", {{"attack_count", other != nullptr ? other->attack : 0}, {"defence_count", other != nullptr ? other->defence : 0}}}});
    }
    return Value{{"my", Counts(&self)}, {"enemy", Counts(other)}, {"Card_SerialId", self.cardId}, {"skill", std::move(skills)}};
}

}  // namespace

const VersusFighter* VersusSide::At(std::int64_t position) const {
    for (const VersusFighter& f : fighters)
        if (f.position == position) return &f;
    return nullptr;
}

std::vector<std::pair<std::int64_t, std::int64_t>> TeamCards(const Value& team, const char* cardKey) {
    std::vector<std::pair<std::int64_t, std::int64_t>> cards;
    for (const Value& e : team.is_array() ? team : Value::array()) {
        if (!e.is_object()) continue;
        const std::int64_t position = engine::AsInt(engine::GetOr(e, "Position")).value_or(0);
        const std::int64_t card = engine::AsInt(engine::GetOr(e, cardKey)).value_or(0);
        if (position >= 1 && position <= kPositions && card > 0) cards.emplace_back(position, card);
    }
    return cards;
}

VersusSide TeamSide(DesignTables& tables, const Value& cards, const Value& equipment, const Value& teams, std::int64_t teamType) {
    VersusSide side;
    std::map<std::int64_t, const Value*> held;
    for (const Value& c : ListOr(cards))
        if (const auto id = engine::GetInt(c, "User_Card_Id")) held[*id] = &c;
    std::map<std::int64_t, const Value*> pieces;
    for (const Value& p : ListOr(equipment))
        if (const auto id = engine::GetInt(p, "User_Arms_Id")) pieces[*id] = &p;

    for (const Value& team : ListOr(teams)) {
        if (engine::GetInt(team, "Team_Type") != teamType) continue;
        for (const auto& [position, userCardId] : TeamCards(team.value("data", Value::array()), "User_Card_Id")) {
            const auto card = held.find(userCardId);
            if (card == held.end()) continue;
            const Value& c = *card->second;
            const std::int64_t design = engine::GetInt(c, "Card_SerialId", 0);
            const Value* row = tables.Row("card_config", design);
            if (row == nullptr) continue;
            VersusFighter f{position, design, userCardId, engine::GetInt(c, "Attack", 0), engine::GetInt(c, "Defence", 0), {}};
            // a card that carries no values of its own fights with its row's at its level
            if (f.attack <= 0 && f.defence <= 0) std::tie(f.attack, f.defence) = GrownValues(row, engine::GetInt(c, "Level", 1));
            const Value skills = c.value("Skill_Ids", Value::object());
            for (const char* slot : {"skill1", "skill2", "skill3"}) {
                const std::int64_t id = skills.is_object() ? engine::AsInt(engine::GetOr(skills, slot)).value_or(0) : 0;
                if (IsSkill(tables, id)) f.skills.push_back(id);
            }
            const Value arms = c.value("Arms", Value::array());
            for (const Value& a : arms.is_array() ? arms : Value::array()) {
                const auto piece = pieces.find(engine::AsInt(a).value_or(0));
                if (piece == pieces.end()) continue;
                side.attackUp += engine::GetInt(*piece->second, "Attack", 0);
                side.defenceUp += engine::GetInt(*piece->second, "Defence", 0);
            }
            AddFighter(side, std::move(f));
        }
    }
    return side;
}

VersusSide OwnSide(AccountService& accounts, DesignTables& tables, const Session& session, std::int64_t teamType) {
    // copies: taking the second list in may move the first
    const Value* list = accounts.OwnList(session, "1201");
    if (list == nullptr) return {};
    const Value cards = *list;
    list = accounts.OwnList(session, "2201");
    const Value equipment = list != nullptr ? *list : Value::array();
    return TeamSide(tables, cards, equipment, accounts.Teams(session), teamType);
}

VersusSide CardSide(DesignTables& tables, const std::vector<std::pair<std::int64_t, std::int64_t>>& cards, std::int64_t level) {
    VersusSide side;
    for (const auto& [position, design] : cards) {
        const Value* row = tables.Row("card_config", design);
        if (row == nullptr) continue;
        VersusFighter f{position, design, 0, 0, 0, {}};
        std::tie(f.attack, f.defence) = GrownValues(row, level > 0 ? level : RowInt(row, "level"));
        const Value* strategy = tables.Row("card_strategy", design);
        const Value* advised = strategy != nullptr ? engine::Find(*strategy, "recommendSkill") : nullptr;
        for (const Value& id : advised != nullptr && advised->is_array() ? *advised : Value::array()) {
            const std::int64_t skill = engine::AsInt(id).value_or(0);
            if (IsSkill(tables, skill)) f.skills.push_back(skill);
        }
        AddFighter(side, std::move(f));
    }
    return side;
}

VersusSide TowerGuards(DesignTables& tables, std::int64_t floor) {
    std::vector<std::pair<std::int64_t, std::int64_t>> cards;
    const Value* row = tables.Row("climb_tower", floor);
    const Value* composition = row != nullptr ? engine::Find(*row, "composition") : nullptr;
    for (const Value& e : composition != nullptr && composition->is_array() ? *composition : Value::array()) {
        if (e.is_array() && e.size() >= 2) cards.emplace_back(engine::AsInt(e[0]).value_or(0), engine::AsInt(e[1]).value_or(0));
    }
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const auto& c) { return c.first < 1 || c.first > kPositions || c.second <= 0; }),
                cards.end());
    return CardSide(tables, cards, 0);
}

Value VersusRecord(const Value& outcome, const VersusSide& own, const VersusSide& enemy) {
    Value record = outcome.is_object() ? outcome : Value::object();
    const Value templateRounds = record.value("step2", Value::array());
    const bool won = engine::GetInt(record, "winner", 0) == 1;
    record["step1"] = Value{{"my_team", TeamRecord(own, true)}, {"enemy_team", TeamRecord(enemy, false)}};
    Value rounds = Value::array();
    for (std::int64_t position = 1; position <= kPositions; ++position) {
        const VersusFighter* mine = own.At(position);
        const VersusFighter* theirs = enemy.At(position);
        std::int64_t winner = mine != nullptr ? 1 : 0;
        if ((mine != nullptr) == (theirs != nullptr)) {
            const std::size_t at = static_cast<std::size_t>(position - 1);
            const Value* kept = templateRounds.is_array() && at < templateRounds.size() ? engine::Find(templateRounds[at], "winner") : nullptr;
            winner = kept != nullptr ? (engine::AsInt(*kept).value_or(0) > 0 ? 1 : 0) : (won ? 1 : 0);
        }
        Value round{{"winner", winner}};
        if (mine != nullptr) round["my_team"] = Half(*mine, theirs);
        if (theirs != nullptr) {
            round["enemy_team"] = Half(*theirs, mine);
            round["enemy_team"]["Health"] = 0;
        }
        rounds.push_back(std::move(round));
    }
    record["step2"] = std::move(rounds);
    return record;
}

}  // namespace testserver

/*
 * Builds the two sides of a fight and writes the record of their duels. TeamSide and CardSide turn
 * account cards or design cards into fighters and pass them through AddFighter, whose ordering
 * General relies on. VersusRecord then pairs the fighters position by position, works out their
 * figures with FiguresOf, compares them with OwnTakesDuel and raises them where a fixed or
 * recorded winner would not follow. The round winners are counted last, and the template record
 * supplies the remaining keys.
 */
#include "testserver/lib/versus_records.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "testserver/lib/handlers_guide.h"
#include "testserver/lib/handlers_login.h"

namespace testserver {

using engine::Value;

namespace {

// Also the number of rounds in a record, so a fighter placed outside 1 to 5 would never get a
// duel.
constexpr std::int64_t kPositions = 5;
constexpr std::int64_t kTopLevel = 60;

// Attack and defence of a card row grown to a level.
std::pair<std::int64_t, std::int64_t> GrownValues(const Value* row, std::int64_t level) {
    // Level 1 is the row's plain value: with attack 100 and growth 10, level 5 gives 100 + 10 * 4
    // = 140. Levels outside 1 to 60 are clamped.
    const std::int64_t grown = std::clamp<std::int64_t>(level, 1, kTopLevel) - 1;
    return {RowInt(row, "attack") + RowInt(row, "attackGrow") * grown, RowInt(row, "defence") + RowInt(row, "defenceGgrow") * grown};
}

// The list itself, or an empty one: references into it stay good while the list lives.
const Value& ListOr(const Value& v) {
    // Static, so the reference returned for a value that is no array stays valid after the call.
    static const Value kNone = Value::array();
    return v.is_array() ? v : kNone;
}

// The test for a positive id comes first, so an empty slot read as 0 is dropped without a table
// lookup.
bool IsSkill(DesignTables& tables, std::int64_t id) { return id > 0 && tables.Row("skill_config", id) != nullptr; }

// Keeps the list sorted with one fighter per position: a later fighter replaces an earlier one at
// the same place. Code that fills `fighters` another way must keep this order, or General returns
// the wrong one.
void AddFighter(VersusSide& side, VersusFighter fighter) {
    auto& f = side.fighters;
    f.erase(std::remove_if(f.begin(), f.end(), [&](const VersusFighter& x) { return x.position == fighter.position; }), f.end());
    f.push_back(std::move(fighter));
    std::sort(f.begin(), f.end(), [](const VersusFighter& a, const VersusFighter& b) { return a.position < b.position; });
}

}  // namespace

// The base counts leave out the equipment's additions, which go into the two `up` counts, so a
// reader can add them without counting them twice.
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

// Starts from the additions, unlike BaseAttack, which sums the fighters alone.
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

// Position order makes the last entry the highest filled place: with fighters at 1 and 3 it is the
// one at 3. The pointer is good until the list changes.
const VersusFighter* VersusSide::General() const { return fighters.empty() ? nullptr : &fighters.back(); }

namespace {

Value Counts(std::int64_t attack, std::int64_t defence) { return Value{{"attack_base_count", attack}, {"defence_base_count", defence}}; }

// One fighter's figures in a duel: its attack as it starts, after each of its skills (each raises
// it by a tenth of the start), and its defence.
struct DuelFigures {
    std::int64_t attack = 0;
    std::vector<std::int64_t> afterSkills;
    std::int64_t defence = 0;
    std::int64_t Final() const { return afterSkills.empty() ? attack : afterSkills.back(); }
};

// `raise` scales the starting attack and leaves the defence alone. The step per skill is a whole
// tenth of the raised start: attack 105 with two skills goes to 115, then 125; a start below 10
// gains nothing.
DuelFigures FiguresOf(const VersusFighter& f, double raise) {
    DuelFigures d;
    d.attack = static_cast<std::int64_t>(static_cast<double>(f.attack) * raise);
    d.defence = f.defence;
    std::int64_t a = d.attack;
    for (std::size_t i = 0; i < f.skills.size(); ++i) {
        a += d.attack / 10;
        d.afterSkills.push_back(a);
    }
    return d;
}

// The share of the other's defence a blow takes: who takes the greater share wins the duel.
double Share(const DuelFigures& self, const DuelFigures& other) {
    // Attack 100 against defence 50 lands a blow of 66, a share of 1.32. The floor of 1 prevents a
    // division by zero when the other has no defence.
    return static_cast<double>(BlowOf(self.Final(), other.defence)) / static_cast<double>(std::max<std::int64_t>(1, other.defence));
}

// Equal shares go to the own side.
bool OwnTakesDuel(const DuelFigures& own, const DuelFigures& enemy) { return Share(own, enemy) >= Share(enemy, own); }

// One side's half of a duel: the skill objects carry the values after each skill (`my` the
// fighter, `enemy` its opponent).
Value Half(const VersusFighter& self, const DuelFigures& mine, const DuelFigures* theirs) {
    Value skills = Value::array();
    for (std::size_t i = 0; i < self.skills.size(); ++i) {
        skills.push_back(Value{{"Skill_Id", self.skills[i]},
                               {"my", {{"attack_count", mine.afterSkills[i]}, {"defence_count", mine.defence}}},
                               {"enemy", {{"attack_count", theirs != nullptr ? theirs->Final() : 0}, {"defence_count", theirs != nullptr ? theirs->defence : 0}}}});
    }
    return Value{{"my", Counts(mine.attack, mine.defence)},
                 {"enemy", theirs != nullptr ? Counts(theirs->attack, theirs->defence) : Counts(0, 0)},
                 {"Card_SerialId", self.cardId},
                 {"skill", std::move(skills)}};
}

}  // namespace

// Attack 300 against defence 100 gives 90000 / 400 = 225. The arithmetic is in double because
// squaring a large attack could overflow 64 bits. A negative defence counts as 0.
std::int64_t BlowOf(std::int64_t attack, std::int64_t defence) {
    if (attack <= 0) return 0;
    const double a = static_cast<double>(attack);
    const double d = static_cast<double>(std::max<std::int64_t>(0, defence));
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(a * a / (a + d)));
}

std::int64_t GuideModuleOf(const Value& record) {
    const Value* flag = engine::Find(record, "New_User_Guide_Flag");
    if (flag == nullptr || !flag->is_string()) return -1;
    // The second part of the flag holds the module; a part that is no number gives -1, which
    // GuideNeedsVersusWin finds outside its range.
    return engine::AsInt(Value(GuideFlagParts(flag->get<std::string>())[1])).value_or(-1);
}

bool GuideNeedsVersusWin(const Value& record) {
    const std::int64_t module = GuideModuleOf(record);
    return module >= 11 && module <= 13;
}

// Null tells VersusRecord that the position is empty, which decides between a duel, a lone win and
// a round without fighters.
const VersusFighter* VersusSide::At(std::int64_t position) const {
    for (const VersusFighter& f : fighters)
        if (f.position == position) return &f;
    return nullptr;
}

std::vector<std::pair<std::int64_t, std::int64_t>> TeamCards(const Value& team, const char* cardKey) {
    std::vector<std::pair<std::int64_t, std::int64_t>> cards;
    // The conditional makes a temporary copy of the list. That is fine here because just numbers
    // leave the loop; TeamSide keeps pointers to elements and so goes through ListOr.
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
    // Points into `cards`, and `pieces` below into `equipment`, so both lists must stay unchanged
    // until the side is built. When an id occurs twice, the later entry is used.
    std::map<std::int64_t, const Value*> held;
    for (const Value& c : ListOr(cards))
        if (const auto id = engine::GetInt(c, "User_Card_Id")) held[*id] = &c;
    std::map<std::int64_t, const Value*> pieces;
    for (const Value& p : ListOr(equipment))
        if (const auto id = engine::GetInt(p, "User_Arms_Id")) pieces[*id] = &p;

    for (const Value& team : ListOr(teams)) {
        // A team entry without a `Team_Type` compares unequal to any number and is passed over.
        if (engine::GetInt(team, "Team_Type") != teamType) continue;
        for (const auto& [position, userCardId] : TeamCards(team.value("data", Value::array()), "User_Card_Id")) {
            const auto card = held.find(userCardId);
            if (card == held.end()) continue;
            const Value& c = *card->second;
            const std::int64_t design = engine::GetInt(c, "Card_SerialId", 0);
            const Value* row = tables.Row("card_config", design);
            // Leaving before the equipment is read means a card without a row adds nothing to the
            // side's additions either.
            if (row == nullptr) continue;
            VersusFighter f{position, design, userCardId, engine::GetInt(c, "Attack", 0), engine::GetInt(c, "Defence", 0), {}};
            // a card that carries no values of its own fights with its row's at its level
            if (f.attack <= 0 && f.defence <= 0) std::tie(f.attack, f.defence) = GrownValues(row, engine::GetInt(c, "Level", 1));
            const Value skills = c.value("Skill_Ids", Value::object());
            // The slots are read in this order, which is the order in which the duel applies the
            // skills.
            for (const char* slot : {"skill1", "skill2", "skill3"}) {
                const std::int64_t id = skills.is_object() ? engine::AsInt(engine::GetOr(skills, slot)).value_or(0) : 0;
                if (IsSkill(tables, id)) f.skills.push_back(id);
            }
            const Value arms = c.value("Arms", Value::array());
            for (const Value& a : arms.is_array() ? arms : Value::array()) {
                const auto piece = pieces.find(engine::AsInt(a).value_or(0));
                if (piece == pieces.end()) continue;
                // Equipment raises the side's additions and not the fighter's own values, so it
                // shows in `step1` but has no weight in the duels.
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
    // Without an equipment list the team still fights, just without additions.
    const Value equipment = list != nullptr ? *list : Value::array();
    return TeamSide(tables, cards, equipment, accounts.Teams(session), teamType);
}

VersusSide CardSide(DesignTables& tables, const std::vector<std::pair<std::int64_t, std::int64_t>>& cards, std::int64_t level) {
    VersusSide side;
    for (const auto& [position, design] : cards) {
        const Value* row = tables.Row("card_config", design);
        if (row == nullptr) continue;
        VersusFighter f{position, design, 0, 0, 0, {}};
        // A level of 0 or less selects the row's own level; GrownValues then clamps either one.
        std::tie(f.attack, f.defence) = GrownValues(row, level > 0 ? level : RowInt(row, "level"));
        const Value* strategy = tables.Row("card_strategy", design);
        // A card without a strategy row or a skill list still joins the side, with no skills.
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
    // CardSide does not check positions, so entries outside 1 to 5 or without a card are removed
    // before it is called.
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const auto& c) { return c.first < 1 || c.first > kPositions || c.second <= 0; }),
                cards.end());
    return CardSide(tables, cards, 0);
}

namespace {

// Whether the own side wins by the rounds' winners (-1 none, 1 own, 0 enemy): more rounds, or as
// many and the last round that has a winner.
bool CountWon(const std::vector<std::int64_t>& winners) {
    // `lastDecided` breaks a tie: winners 1, 0, 1, 0, -1 count two each, and round 4 went to the
    // enemy, so the own side loses. With no decided round it stays 0, which is no win either.
    std::int64_t own = 0, enemy = 0, lastDecided = 0;
    for (const std::int64_t w : winners) {
        own += w == 1;
        enemy += w == 0;
        if (w >= 0) lastDecided = w == 1 ? 1 : -1;
    }
    return own > enemy || (own == enemy && lastDecided > 0);
}

}  // namespace

Value VersusRecord(const Value& outcome, const VersusSide& own, const VersusSide& enemy, FightOutcome kind) {
    // Starting from a copy of the template carries over the keys not rewritten below. The
    // template's `step2` and `winner` have to be read before they are replaced.
    Value record = outcome.is_object() ? outcome : Value::object();
    const Value templateRounds = record.value("step2", Value::array());
    const bool recordedWin = engine::GetInt(record, "winner", 0) == 1;
    record["step1"] = Value{{"my_team", TeamRecord(own, true)}, {"enemy_team", TeamRecord(enemy, false)}};
    Value rounds = Value::array();
    std::vector<std::int64_t> winners;  // of each round: -1 none, 1 own, 0 enemy
    for (std::int64_t position = 1; position <= kPositions; ++position) {
        const VersusFighter* mine = own.At(position);
        const VersusFighter* theirs = enemy.At(position);
        DuelFigures ownFigures = mine != nullptr ? FiguresOf(*mine, 1.0) : DuelFigures{};
        DuelFigures enemyFigures = theirs != nullptr ? FiguresOf(*theirs, 1.0) : DuelFigures{};
        std::int64_t winner = -1;  // -1 none, 1 own, 0 enemy
        if (mine != nullptr && theirs != nullptr) {
            bool ownWins = OwnTakesDuel(ownFigures, enemyFigures);
            if (kind == FightOutcome::kWon) ownWins = true;
            if (kind == FightOutcome::kLost) ownWins = false;
            if (kind == FightOutcome::kAsRecorded) {
                const std::size_t at = static_cast<std::size_t>(position - 1);
                // Round r of the template is at index r - 1. A round that is missing or has no
                // `winner` falls back to the recorded result of the whole fight.
                const Value* kept = templateRounds.is_array() && at < templateRounds.size() ? engine::Find(templateRounds[at], "winner") : nullptr;
                ownWins = kept != nullptr ? engine::AsInt(*kept).value_or(0) > 0 : recordedWin;
            }
            // the duel's winner strikes as hard as the duel needs
            for (double raise = 1.25; OwnTakesDuel(ownFigures, enemyFigures) != ownWins && raise < 1e6; raise *= 1.25) {
                // Scaling restarts from the fighter's own attack each time, by 1.25, then 1.5625.
                // Say both have defence 100 and no skills, and own attack 100 must beat 120: the
                // shares are 0.50 and 0.65, and the first raise to 125 gives 0.69, which is
                // enough. The cap on `raise` ends the loop for an attack of 0, which no factor can
                // lift.
                if (ownWins) {
                    ownFigures = FiguresOf(*mine, raise);
                } else {
                    enemyFigures = FiguresOf(*theirs, raise);
                }
            }
            // Taken from the decision and not from the figures, so the round's winner holds even
            // when the raise ran into its cap.
            winner = ownWins ? 1 : 0;
        } else if (mine != nullptr || theirs != nullptr) {
            winner = mine != nullptr ? 1 : 0;
        } else if (kind == FightOutcome::kAsRecorded) {
            const std::size_t at = static_cast<std::size_t>(position - 1);
            const Value* kept = templateRounds.is_array() && at < templateRounds.size() ? engine::Find(templateRounds[at], "winner") : nullptr;
            winner = kept != nullptr && engine::AsInt(*kept).value_or(0) > 0 ? 1 : -1;
        }
        winners.push_back(winner);
        // The record knows just 1 and 0, so a round without a winner is written like an enemy win;
        // the -1 survives only in `winners`, for the count.
        Value round{{"winner", winner == 1 ? 1 : 0}};
        if (mine != nullptr) round["my_team"] = Half(*mine, ownFigures, theirs != nullptr ? &enemyFigures : nullptr);
        if (theirs != nullptr) {
            round["enemy_team"] = Half(*theirs, enemyFigures, mine != nullptr ? &ownFigures : nullptr);
            round["enemy_team"]["Health"] = 0;
        }
        rounds.push_back(std::move(round));
    }
    bool won = CountWon(winners);
    if (kind == FightOutcome::kWon || kind == FightOutcome::kLost) {
        // the rounds tell the fixed outcome too: the other side's lone fighters give up their
        // rounds to the favoured side, the generals' first, as far as the count needs
        const bool favoured = kind == FightOutcome::kWon;
        const std::int64_t other = favoured ? 0 : 1;
        // Goes from the last round to the first and stops once the count fits. To win with winners
        // 0, 0, 0, 0, 1 and lone enemies in the first four rounds, rounds 4 and 3 are turned,
        // giving 3 to 2. The test before the decrement keeps the unsigned index from wrapping.
        for (std::size_t at = winners.size(); at-- > 0 && CountWon(winners) != favoured;) {
            // Equal answers mean a duel or an empty round, and neither is given up; one half alone
            // marks a lone fighter.
            if (winners[at] != other || rounds[at].contains("my_team") == rounds[at].contains("enemy_team")) continue;
            // Changed together with the round's own `winner`, so that the count and the written
            // rounds agree.
            winners[at] = favoured ? 1 : 0;
            rounds[at]["winner"] = favoured ? 1 : 0;
        }
        // The fixed outcome stands even where no lone rounds were left to turn, as when both sides
        // are empty.
        won = favoured;
    }
    // A replay keeps the template's result, whatever the rounds built here would count to.
    if (kind == FightOutcome::kAsRecorded) won = recordedWin;
    record["winner"] = won ? 1 : 0;
    record["step2"] = std::move(rounds);
    return record;
}

}  // namespace testserver

#pragma once
// The battle records of the fights against monsters (main-story stages, exploration monsters, the
// daily boss, a friend's boss, the world boss): the account's own team against the monsters, in
// the record shape the battle playback reads, told so that the playback shows the fight the
// server decides:
// - round r is the duel of the team's fighters in turn (position order) with the monsters in
//   turn, and both halves of every round name their fighters, the last one's too, so every attack
//   has its attacker and its defender on the field;
// - a half's blow comes from the acting fighter's attack (raised by a tenth by the skill it fires)
//   against the defender's defence (`BlowOf`); the playback deals the half's attack figure as its
//   blow, so the figures are the blows;
// - the team's hit points are its defence (what the playback takes them to be), the monsters'
//   their defence where the server decides them (a stage, an exploration monster) and the boss's
//   own where it has them;
// - the winner's blows take the loser's hit points to zero in the last round played and the
//   loser's leave the winner above zero; a fight longer than five rounds has its blows scaled
//   alike on both sides so it ends in five.
// Who wins follows the two sides' strength (who strikes the other down first), or the outcome the
// caller fixes: the designed defeats and the fights the guide needs won, and a boss fight, which
// is won exactly when the boss falls and otherwise deals the boss what the caller says.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/versus_records.h"

namespace testserver {

// Monsters {position, monster id} with their rows' attack, defence and skills; a monster without
// a row is left out.
VersusSide MonsterSide(DesignTables& tables, const std::vector<std::pair<std::int64_t, std::int64_t>>& monsters);
// The monsters of a record's enemy team (`step1`), from their rows.
VersusSide RecordMonsters(DesignTables& tables, const engine::Value& record);
// The monster team of a main-story stage (`monsterTeam` of its row, one pair or a list of them);
// empty for a stage without one.
VersusSide StageMonsters(DesignTables& tables, std::int64_t stageId);

struct MonsterFight {
    FightOutcome outcome = FightOutcome::kByStrength;
    // A boss fight: the boss's hit points before the fight and after it (the server's damage
    // rule decides them); the fight is won exactly when none are left.
    std::optional<std::int64_t> startHealth;
    std::optional<std::int64_t> leftHealth;
};

// Rebuilds the record (a reply's `data`) of a fight against monsters for the sides, as above: its
// `winner` (1 won, 2 lost), `step1`, `step2` and `Monster_Health`; the other keys (the
// settlement) stay. An empty own or monster side leaves the record as it is. Returns whether the
// record is won.
bool MonsterFightRecord(engine::Value& record, const VersusSide& own, const VersusSide& monsters, const MonsterFight& fight);

}  // namespace testserver

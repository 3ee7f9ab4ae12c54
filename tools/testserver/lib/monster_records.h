#pragma once
// The battle records of the fights against monsters (main-story stages, exploration monsters, the
// daily boss, a friend's boss, the world boss): the account's own team against the monsters, in
// the record shape the battle playback reads. The template record gives the fight's course (how
// many rounds, which side acts in each, where a blow is critical, how many skills a round uses)
// and its outcome; the fighters, their values and skills are the sides':
// - a round's own half is fought by the own fighter at the template's position when the team fills
//   it, else by the team's fighters in turn, so that every fighter who acts stands in the team;
//   its values are the team's totals, which the playback deals as its blow, raised by a tenth of
//   the attack for each skill the round uses (the fighter's own skills that have design rows);
// - a monster's half the same way over the monster side, with its row's attack, defence and
//   skills;
// - the monsters' hit points fall by the blows the record deals down to what it leaves
//   (`Monster_Health`), from where the fight begins: the given hit points, or, where the server
//   decides them (a stage, an exploration monster), just as many as the blows and what is left
//   add up to, so the bar the player watches ends where the record says.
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

// Rebuilds the record (a reply's `data`) of a fight against monsters for the sides, as above.
// `startHealth` is the monsters' hit points before the fight, or none where the record decides
// them. An empty own or monster side leaves the record as it is.
void MonsterFightRecord(engine::Value& record, const VersusSide& own, const VersusSide& monsters, std::optional<std::int64_t> startHealth);

}  // namespace testserver

#pragma once
// The battle records of the versus fights (score arena, ranked fight, trial tower): the player's
// own team against the opponent's, in the record shape the battle playback reads. The outcome
// (who wins the fight and each round, the settlement) is the caller's template record's; the
// teams, the fighters' values and skills are built here:
// - the player's side is the account's team of the fight (the attack team): each member's card
//   from the account's card list, with the card's own attack and defence, its skills that have
//   design rows, and the attack and defence of the equipment it wears as the team's additions;
// - the opponent's side is made of design cards {position, card id} at a level: attack and
//   defence of the card row grown to that level, and the card's recommended skills that have rows.
// A card without a design row fights on neither side, so the playback finds a portrait and a row
// for every fighter and skill it shows.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/server.h"

namespace testserver {

class AccountService;

constexpr std::int64_t kExploreTeam = 1;
constexpr std::int64_t kAttackTeam = 2;

struct VersusFighter {
    std::int64_t position = 0;
    std::int64_t cardId = 0;
    std::int64_t userCardId = 0;  // the player's cards only
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    std::vector<std::int64_t> skills;
};

struct VersusSide {
    std::vector<VersusFighter> fighters;  // in position order, one per position
    std::int64_t attackUp = 0;
    std::int64_t defenceUp = 0;
    bool monsters = false;  // the fighters' `cardId` are monster ids

    const VersusFighter* At(std::int64_t position) const;
    // The team's totals with its additions, and its general (the fighter placed last, position 5
    // when it is filled); null for an empty side.
    std::int64_t Attack() const;
    std::int64_t Defence() const;
    const VersusFighter* General() const;
    // The totals of the fighters' own values, without the additions.
    std::int64_t BaseAttack() const;
    std::int64_t BaseDefence() const;
};

// The side as a team of a record's `step1`: its fighters (a player's with `User_Card_Id` when
// `own`, monsters by `Monster_Id`), their totals and the additions.
engine::Value TeamRecord(const VersusSide& side, bool own);

// {position, card id} of a team list [{Position, <cardKey>}] (numbers or numeric texts); entries
// without a position from 1 to 5 or a card are left out.
std::vector<std::pair<std::int64_t, std::int64_t>> TeamCards(const engine::Value& team, const char* cardKey);

// The team of `teamType` (1 explore, 2 attack, 3 defence) of a team list ("1403" data) over a card
// list ("1201" data) and an equipment list ("2201" data), as described above.
VersusSide TeamSide(DesignTables& tables, const engine::Value& cards, const engine::Value& equipment, const engine::Value& teams,
                    std::int64_t teamType);
// The connection's team of `teamType`; empty for a connection of no account.
VersusSide OwnSide(AccountService& accounts, DesignTables& tables, const Session& session, std::int64_t teamType);
// A side of design cards at `level` (1 to 60; 0 for each card row's own level, as the tower's
// guards have).
VersusSide CardSide(DesignTables& tables, const std::vector<std::pair<std::int64_t, std::int64_t>>& cards, std::int64_t level);
// The guards of a tower floor: the `composition` {position, card id} of its tower-table row, each
// at its card row's level.
VersusSide TowerGuards(DesignTables& tables, std::int64_t floor);

// The record (a reply's `data`) of a fight between the sides, with the template's `winner`,
// `check_out` and other outcome keys: `step1` holds both teams; `step2` five rounds, round r the
// duel of position r, with the template round's winner where both sides or neither have a fighter
// there, and the side alone in it winning otherwise.
engine::Value VersusRecord(const engine::Value& outcome, const VersusSide& own, const VersusSide& enemy);

}  // namespace testserver

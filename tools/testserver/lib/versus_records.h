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

// Who wins a fight: the two sides' strength decides, or the caller fixes the outcome (a designed
// defeat, a fight the beginner guide needs won), or, for a replay, the recorded fight's rounds and
// result stand.
enum class FightOutcome { kByStrength, kWon, kLost, kAsRecorded };

// The blow an attack deals against a defence: the more the defence, the less of the attack gets
// through (attack² ÷ (attack + defence)); at least 1 for an attack above 0, 0 otherwise.
std::int64_t BlowOf(std::int64_t attack, std::int64_t defence);

// The beginner guide's module of a player record (its `New_User_Guide_Flag`), -1 once the guide
// is done or skipped, or when the record has none.
std::int64_t GuideModuleOf(const engine::Value& record);
// Whether the fights of a versus kind are ones the guide needs won: its competition modules (11 to
// 13: the arena's challenge, the tower's, and the arena win module 13 waits for) need their fights
// won, since a new account's lone general could not win them.
bool GuideNeedsVersusWin(const engine::Value& record);

// The record (a reply's `data`) of a fight between the sides, with the template's `check_out` and
// other outcome keys: `step1` holds both teams; `step2` five rounds, round r the duel of position
// r. A duel of two fighters goes to the one whose blow (`BlowOf` of its attack after its skills
// against the other's defence) takes the greater share of the other's defence; a fighter alone at
// its position wins the round; a round with neither has no winner. By strength the fight goes to
// the side that wins more rounds, or, when they win as many, to the winner of the last round that
// has one (the generals' duel first). A fixed outcome gives the favoured side every duel it fights,
// with its figures raised as far as the duel needs, and the other side's lone fighters give up
// their rounds to it (the generals' first) as far as the count needs to tell that outcome; a
// recorded one keeps the template's round winners and result, the figures raised the same way
// for each duel's recorded winner.
engine::Value VersusRecord(const engine::Value& outcome, const VersusSide& own, const VersusSide& enemy,
                           FightOutcome kind = FightOutcome::kByStrength);

}  // namespace testserver

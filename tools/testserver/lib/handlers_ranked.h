#pragma once
// The fights that change the player's standing, kept per account (in its notes, so saved with its
// state; connections of no account share one standing):
// - ranked fights: the info (1313) carries the account's own rank, challenges, purchases,
//   yesterday's rank and flag and its reports, with the name of its record; the match (1315) finds
//   a rival ranked better than the player (request_type 0 a first match with fresh refreshes, 1 a
//   refresh while refreshes remain); the fight (1314) against the matched rival spends a
//   challenge, on a win takes the rival's rank, puts the report first, and answers the battle
//   record naming the rival; yesterday's reward (1318) is claimed once; the purchase of a
//   challenge (1505 `recharge_type` 1) costs 10 x (bought today + 1) diamonds, pushed.
// - the score arena: a fight (1301) against an opponent of the lists costs a ticket, answers the record naming
//   that opponent, grants a win's soul stones (`Piece1` to `Piece3` of its settlement) and pushes
//   the arena win points (kind 4 of `Fight_Succ_Point`) with the stones, then, in a push of their
//   own, the attack counts (`Fight_Count`), on which the arena tab redraws its figures.
// Both fights' records are the account's attack team against the opponent's (versus_records.h):
// the arena opponent's listed team, the rival's team of the fixture's `rival_teams`.
#include <cstdint>
#include <string>

#include "engine/value.h"
#include "testserver/lib/handlers_items.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/mail_book.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/server.h"

namespace testserver {

// The refusals of these fights (replies.h): a challenge or refresh with none left, too few
// diamonds, a rival or opponent that was not offered, nothing to claim, no ticket.
constexpr std::int64_t kCodeNoneLeft = code::kNoneLeft;
constexpr std::int64_t kCodeShortDiamonds = code::kShortDiamonds;
constexpr std::int64_t kCodeUnknownRival = code::kBadFormat;
constexpr std::int64_t kCodeNothingToClaim = code::kUnknown;
constexpr std::int64_t kCodeNoTicket = code::kNoTicket;
constexpr std::int64_t kArenaTicket = 91007;
// Rival refreshes granted by each first match.
constexpr std::int64_t kRankedRefreshes = 3;

// After the competition and fight fixtures: answers 1313, 1315, 1314, 1318 and 1301 in their place.
// Given the item book, an account's score-arena fight takes one challenge ticket (item 91007;
// refused with 1010 when none is held) with its goods push; given the mailbox, yesterday's reward reaches the
// claiming account's mailbox as a mail with the reward attached, pushed to it (1815).
void BindStandingFights(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook* items = nullptr,
                        MailBook* mails = nullptr);
// The ranked purchase of one challenge (1505 with `recharge_type` 1); the 1505 handler hands it on.
void BuyRankedChallenge(Server& game, AccountService& accounts, Session& session, const Message& request);

// The opponents the score arena's lists offer (every "1305" list of the competition fixture), by
// zone id text.
engine::Value ArenaOpponents(const engine::Value& competition);
// A record's arena win points (kind 4 of `Fight_Succ_Point`; 0 without an entry).
std::int64_t ArenaPoints(const engine::Value& record);

// The texts of the record's counts: "wins,fights|wins,fights" (attack, then defence) after one
// attack, and "kind,points,flag|..." with `gain` added to the points of `kind` (an entry added
// when it has none).
std::string FightCountAfter(const engine::Value& text, bool won);
std::string WinPointsAfter(const engine::Value& text, std::int64_t kind, std::int64_t gain);

}  // namespace testserver

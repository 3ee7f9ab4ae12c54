#pragma once
// The claims that grant what the design tables name. Each writes into the account's player record
// (AccountService::Record) and pushes the changed keys (1106) before its reply, as the game
// server does, so the money bar and the pages read the new values when the reply comes:
// - the achievement claim 1810 (`Action_Type`): refused (1001) unless the type's goal is set and
//   its counter has reached it (a row's goal is its `rewardCond`, or the second of its pair
//   {grade, goal} for the card counts by rarity and quality); the goal moves on to the type's
//   next row of the achievement table (0 once none is left) and the row's reward is granted;
//   `data.type` is 1 for gold, else 2.
// - the card-bag rise 1705 (`Add_Type` 1): 20 diamonds for 5 more places (refused with 1006 when
//   short); the expansion card 91008, used through the item use 1702, adds 5 places each.
// - the other items used (1702): a potion restores what its row of the item table says (its
//   points of BP or energy, or all of them, each potion used, up to the record's limit); a pack
//   grants the contents its row of the item table names (or a test's), which the reply lists.
// - the login reward: the first sign-in of a day by the program's clock counts one more login day
//   (`Login_Days`), grants the gold and diamonds of that day's row of the login-reward table
//   into the player the reply carries, and after the reply dates `Last_Login_Date` today, so a later sign-in that day
//   shows no login popup again. That sign-in also starts the day's counts again (NewDayKeys) and
//   earns the dated seven-day login's next date.
// - the online reward 2008: a claim of the waiting tier once its minutes have passed since the
//   tier's start grants the online-reward table's rewards of the tier and starts the next tier
//   (refused with 1001 otherwise); the day's first sign-in starts the first tier.
// Rewards are triples {category, id, count}: gold (1, 1) and diamonds (1, 2) go into the record,
// items (4) into the item book with their goods push (1704).
#include <cstdint>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/handlers_items.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

// Grants the reward triples to the connection's account and returns the changed record keys
// (not yet pushed); the items' goods push goes out at once.
engine::Value GrantRewards(AccountService& accounts, ItemBook* items, Session& session, const engine::Value& triples);

// The record keys of the achievements' goals (the `Vip_Level`, `Gold_Coin`, card count and
// other keys the achievement claim reads) with every goal at its type's first step of the
// achievement table, as a new role starts them.
engine::Value FirstAchievementGoals(const engine::Value& record, DesignTables& tables);

// `cardReplies` (card/replies.json) gives the collection claim's reply and `onlineReply` the online
// reward's for a connection of no account.
void BindClaimHandlers(Server& game, AccountService& accounts, ItemBook& items, const engine::Value& cardReplies,
                       const engine::Value& onlineReply);

}  // namespace testserver

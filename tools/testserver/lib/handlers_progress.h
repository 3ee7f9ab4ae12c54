#pragma once
// The requests that move an account's own progress, each changing the account's player record
// (AccountService::Record) and pushing the changed keys (1106) before the reply, as the game
// server does, so that the screens read the new values when the reply comes:
// - the stage fight 1604: a fight, won or lost, costs the stage's energy (`energyConsume1` for
//   the newest stage, `energyConsume2` for a cleared one; refused with 1013 when the energy is
//   short), the cost its fight window shows before the outcome is known; a won one grants its experience (`expReward1` / `expReward2`) and the stage's rewards of the design
//   tables, which its `pass_reward` lists: the gold of `moneyReward1`, the soul stones of
//   `pieceReward1`, the cards of `cardReward1` and one item drawn by the shares of `itemReward1`.
//   The first win of a tenth stage also grants the chapter's reward (its columns ending in 2),
//   which the client's clear window lists. The experience raises the level by the player-level
//   rows, with the new level's energy limit and the card places its row adds; a won newest stage
//   moves `Last_Fuben_SerialId` on.
//   The battle record is the fixture's (dungeon/main_story.json), with its designed first defeat;
//   its settlement names the reward rows a won fight grants and nothing after a defeat.
// - the stage sweep 1607: runs of a cleared stage for a player of level 45 or VIP 4, each costing
//   `energyConsume2` and one of the day's `MainFubenSweepCount`, each granting what a won repeat
//   fight grants; refused with 1013 (energy), 1012 (no sweeps left) or 1002; one entry per run.
// - the tower 1605 (one challenge ticket, item 91007, taken with its goods push, refused with 1010
//   when none is held; a won current floor moves `Last_Tower_SerialId` "current|highest" on; an
//   account's record is its attack team against the floor's guards, versus_records.h), its
//   reset 1606 (back to the first floor, one more `today_resetTowerTimes`, 50 diamonds; refused with
//   1006 when short or 1502 past the day's resets: one and the VIP tier's extra ones) and its sweep 1608 (one entry per floor from
//   the current one below the highest, each with the floor's gold as `pass_reward`).
// - the team update 1401, stored as the account's team of that type, and the creation 1402 of a
//   team of a type the account has none of.
// - the point recovery 1109, one point of the kind asked for, up to its maximum.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/handlers_items.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

// Given the item book, the tower's challenge takes its ticket from an account's bag.
void BindProgressHandlers(Server& game, const std::string& fixtureDir, AccountService& accounts, DesignTables& tables,
                          ItemBook* items = nullptr);

// The player's level and total experience of a record ("Vip_Level" "level,achievement",
// "Experience").
std::int64_t LevelOf(const engine::Value& record);
// Adds experience and gold to a record, raising the level by the player-level rows (up to 60)
// with their limits and card places, and returns the changed keys.
engine::Value Grant(engine::Value& record, DesignTables& tables, std::int64_t experience, std::int64_t gold);
// Sends the changed keys as a player-information push (1106); a level-up goes out before the
// experience it covers (see the definition).
void SendPlayerPush(Server& game, Session& session, const engine::Value& changed);
// The amount of one VIP privilege (by its kind number in the VIP table) for a record's VIP tier.
std::int64_t VipPrivilege(const engine::Value& record, DesignTables& tables, std::int64_t kind);
// The gold of reward triples [category, id, count] (category 1, id 1).
std::int64_t RewardGold(const engine::Value& triples);
// The first number of a comma text such as "Gold_Coin" "125000,0,125000".
std::int64_t CommaFirst(const engine::Value& text);
// The numbers of a comma text, at least `count` of them (absent ones read 0), and back.
std::vector<std::int64_t> CommaNumbers(const engine::Value& text, std::size_t count);
std::string CommaText(const std::vector<std::int64_t>& numbers);

}  // namespace testserver

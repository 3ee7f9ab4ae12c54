#pragma once
// The daily events' answers: the blessing 2001, the plate turn 2002 and the activity-point claim
// 2005. Each success changes the player's record and pushes the changed keys as 1106, so a later
// sign-in sees them too, before the reply, as the client reads the record when the reply comes;
// each can be refused with a code on demand.
//
// - 2001 grants 2000 gold and sets "LuckWish_State" to 0, or refuses with `blessRefusal`; with
//   `keepHours` it also refuses outside the blessing hours (12:00 to 13:00 and 20:00 to 21:00 of
//   the server clock, code 1011) and a second blessing in one window (1001).
// - 2002 answers `data` = `plateSlot` (the slot 1 to 8 the server drew, or whatever a test puts
//   there) and counts the turn: `Trun_Type` 1 in "LuckTruntable" (with `keepTurns`, only while
//   fewer than the day's turns, 1 and the VIP tier's extra turns, were taken, else refused with
//   1012); 2 in
//   "ColorTruntable_Vip" while fewer than `vipFreeTurns` free turns were taken, else in
//   "ColorTruntable"; or refuses with `plateRefusal` (1006, 1012, 1120 ...).
// - 2005 claims the activity tier `Rank_Reward_SerialId` − 9000 (a row of the activity reward
//   table): refused while today's points (the first entry of "Active_Count") are below its total or
//   once claimed; else its flag (one of the last entries, one per tier) is set and its rewards are
//   granted (the gold reaches "Gold_Coin", items the bag, cards the card list), or refuses with
//   `pointsRefusal`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

struct DailyAnswers {
    engine::Value plateSlot = 5;
    std::int64_t vipFreeTurns = 0;
    std::int64_t plateRefusal = 0;
    std::int64_t blessRefusal = 0;
    std::int64_t pointsRefusal = 0;
    // The day's rules of the program: the blessing's hours and the lucky plate's turns. Tests that
    // script the daily events answer without them unless they ask.
    bool keepHours = false;
    bool keepTurns = false;
};

// Binds (or binds again, replacing) the three handlers with these answers.
void SetDailyAnswers(Server& game, AccountService& accounts, const DailyAnswers& answers);

// The numbers of a "/" record text such as "Active_Count": an empty or malformed entry reads 0, a
// trailing "/" adds none, and a value that is no text has none.
std::vector<std::int64_t> SlashNumbers(const engine::Value& text);
// The numbers joined by "/" again.
std::string SlashText(const std::vector<std::int64_t>& numbers);

// Pushes 1106 with these player keys to the connection (as the server does when a day's counts
// change) and keeps them in its account's record for later sign-ins.
void PushPlayerKeys(Server& game, AccountService& accounts, Session& session, const engine::Value& keys);

}  // namespace testserver

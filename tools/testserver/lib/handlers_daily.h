#pragma once
// The daily events' answers: the blessing 2001, the plate turn 2002 and the activity-point claim
// 2005. Each success changes the player's record and pushes the changed keys as 1106, so a later
// sign-in sees them too, before the reply, as the client reads the record when the reply comes;
// each can be refused with a code on demand.
//
// - 2001 grants and sets "LuckWish_State" to 0, or refuses with `blessRefusal` (1011 outside the
//   hours).
// - 2002 answers `data` = `plateSlot` (the slot 1 to 8 the server drew, or whatever a test puts
//   there) and counts the turn: `Trun_Type` 1 in "LuckTruntable", 2 in "ColorTruntable_Vip" while
//   fewer than `vipFreeTurns` free turns were taken, else in "ColorTruntable"; or refuses with
//   `plateRefusal` (1006, 1012, 1120 ...).
// - 2005 marks the tier `Rank_Reward_SerialId` − 9000 claimed in "Active_Count" (its flags are the
//   last five entries) and grants, or refuses with `pointsRefusal`; a claimed tier is refused.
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
};

// Binds (or binds again, replacing) the three handlers with these answers.
void SetDailyAnswers(Server& game, AccountService& accounts, const DailyAnswers& answers);

// The numbers of a "/" record text such as "Active_Count": an empty or malformed entry reads 0, a
// trailing "/" adds none, and a value that is no text has none.
std::vector<std::int64_t> SlashNumbers(const engine::Value& text);
// The numbers joined by "/" again.
std::string SlashText(const std::vector<std::int64_t>& numbers);

// Pushes 1106 with these player keys (as the server does when a day's counts change) and keeps
// them for later sign-ins.
void PushPlayerKeys(Server& game, AccountService& accounts, const engine::Value& keys);

}  // namespace testserver

#pragma once
// The daily events' answers: the blessing 2001, the plate turn 2002 and the activity-point claim
// 2005. Each success changes the player's record and pushes the changed keys as 1106, so a later
// sign-in sees them too, before the reply, as the client reads the record when the reply comes;
// each can be refused with a code on demand.
//
// The blessing and a lucky-plate turn count in the day's activity (NoteDailyAction).
//
// - 2001 grants 2000 gold and sets "LuckWish_State" to 0, or refuses with `blessRefusal`; with
//   `keepHours` it also refuses outside the blessing hours (12:00 to 13:00 and 20:00 to 21:00 of
//   the server clock, code 1011) and a second blessing in one window (1001).
// - 2002 draws the slot 1 to 8 of the plate's table (the lucky plate's zhuanpan_config for
//   `Trun_Type` 1, the VIP plate's VIPzhuanPan_config for 2) by the rows' rates, with
//   `plateRoll` (a number in [0, 1)) or the handler's own random source (of a fixed seed, so that
//   a test's turns repeat), grants the slot's reward
//   (PlateSlotReward) pushed with the turn's keys, and answers `data` = the slot; a test's
//   `plateSlot` answers in place of the draw (granting its row when it names a slot). It counts
//   the turn: `Trun_Type` 1 in "LuckTruntable" (with `keepTurns`, only while
//   fewer than the day's turns, 1 and the VIP tier's extra turns, were taken, else refused with
//   1012); 2 in
//   "ColorTruntable_Vip" while fewer than `vipFreeTurns` free turns were taken (with `keepTurns`,
//   the VIP tier's free turns), else in "ColorTruntable", a turn bought for 20 diamonds times one
//   more than those bought today (refused with 1006 when short, and with `keepTurns` with 1120
//   for a player of no VIP tier); or refuses with `plateRefusal` (1006, 1012, 1120 ...).
// - 2005 claims the activity tier `Rank_Reward_SerialId` − 9000 (a row of the activity reward
//   table): refused while today's points (the first entry of "Active_Count") are below its total or
//   once claimed; else its flag (one of the last entries, one per tier) is set and its rewards are
//   granted (the gold reaches "Gold_Coin", items the bag, cards the card list), or refuses with
//   `pointsRefusal`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

struct DailyAnswers {
    engine::Value plateSlot = nullptr;  // null: drawn
    std::function<double()> plateRoll;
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
// `amount` (not negative) added to a count without passing the largest number a record holds.
std::int64_t Added(std::int64_t count, std::int64_t amount);

// Pushes 1106 with these player keys to the connection (as the server does when a day's counts
// change) and keeps them in its account's record for later sign-ins.
void PushPlayerKeys(Server& game, AccountService& accounts, Session& session, const engine::Value& keys);

// What a player does that the day's activity rows count: the row ids of the activity table.
enum class DailyAction : std::int64_t {
    MainStage = 1,        // a won main-story stage
    ActivityDungeon = 2,  // an exploration step of an activity dungeon
    BpSpent = 3,          // 能量 (BP, "User_Physicl") spent on a boss attack (the amount); no 体力 (energy)
    Strengthen = 4,       // a card strengthening
    Summon = 5,           // cards summoned (the amount: 10 for a ten-draw)
    Tower = 6,            // a trial-tower challenge, won or lost
    ScoreArena = 7,       // a score-arena fight
    RankedFight = 8,      // a ranked fight
    GuildGold = 9,        // gold donated to the guild (the amount)
    Blessing = 10,        // the blessing taken
    LuckyPlate = 11,      // a lucky-plate turn
    Expedition = 12,      // an expedition started
};

// Counts `amount` more of the action in the day's activity ("Active_Count": today's points, the
// progress of each row, the tiers' claim flags): the row's progress rises up to its target, and
// the row's points are added once when it reaches it; the new text is pushed (1106) at once, so a
// handler calls this before its reply. Connections of no account, and rows done for the day,
// change nothing.
void NoteDailyAction(Server& game, AccountService& accounts, Session& session, DailyAction action, std::int64_t amount = 1);

// The keys a new day sets back at the day's first sign-in: the activity's points, progress and
// flags, the day's consumption (its open flag kept), the counts used today (tower resets, friend
// helps, lucky-plate turns) that the record holds, and the day's 20 sweeps
// (`MainFubenSweepCount`, the sweeps left).
engine::Value NewDayKeys(const engine::Value& record, DesignTables& tables);

}  // namespace testserver

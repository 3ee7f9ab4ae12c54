#pragma once
// The activity dungeons and the friends' bosses on the game server, kept per account (in its
// notes, so saved with its state; a connection of no account shares one progress):
// - the list 1601 (dungeon/replies.json) answers each open dungeon with the account's own
//   progress: `Step` the next step to take, `Open_Times` the walks begun, and the daily boss met
//   and not yet beaten with its hit points and seconds left;
// - a step 1602 walks the dungeons of dungeon/explore.json on from that progress, costing the
//   dungeon's energy (`energyConsume` of the exploration table) of "User_Energy" (refused with
//   1013 when short); the last step ends the walk, and the next step begins a new one. A boss met
//   in the daily-boss dungeon (type 12) stays 7200 seconds with the table's hit points, and its
//   step counts only once it is beaten; no step is taken while it waits (1003);
// - a fight 1303 against that boss, and a rescue 1308 of a friend's boss (the account's own help
//   requests 1307: the friends' requests it is pushed at sign-in, else the fixture's list), cost
//   20 BP ("User_Physicl") for the normal attack and 100 for the all-out one (refused with 1014
//   when short, 1002 for another kind); a rescue also counts one help of the day ("HelpPoint")
//   and is refused (1012) once the 10 helps and the VIP tier's extra ones are used, and (1003)
//   for a boss that is not asked for (a connection of no account, a test speaking to the server
//   directly, fights any boss its own replies showed, as a won fight). The changed keys are pushed (1106) before the reply. A
//   normal attack takes 18750 hit points (the lost battle record's damage), an all-out one three
//   times that: a boss with no more is beaten (the won record, dungeon boss and request gone),
//   any other keeps what is left (the lost record carrying it as `Monster_Health`).
// - a fight against an exploration dungeon's monster answers an account the won battle record of
//   dungeon/activity_dungeon.json, whose settlement's reward rows it grants (settlements.h), and a
//   connection of no account the won boss record.
// - a boss fight's settlement lists the reward rows of the monster's row (kill rewards when it is
//   beaten, battle rewards otherwise), granted; its score (the row's battle points, three times
//   all out, and the kill points when beaten) adds to the daily boss's score (kind 2 of
//   `Fight_Succ_Point`), and each score target of the boss reward table it reaches mails its
//   rewards to the player (given the mailbox). A friend's boss is fought by the helper's explore
//   team.
// - asking the friends for help 1306 against the daily boss that waits (1003 when none) puts the
//   boss into the help requests of every account that has the player among its friends, pushed
//   (1312) to its open connections; a friend's rescue wounds the asker's own boss.
#include <string>

#include "testserver/lib/handlers_items.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/mail_book.h"
#include "testserver/lib/server.h"

namespace testserver {

void BindActivityDungeons(Server& game, const std::string& fixtureDir, AccountService& accounts, ItemBook* items = nullptr,
                          MailBook* mails = nullptr);

}  // namespace testserver

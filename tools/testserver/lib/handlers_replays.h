#pragma once
// The replays of the fight histories: a replay (1309 for the score arena's history 1304, 1317 for
// the ranked fight's 1316) plays the fight its row lists. The record is told from the attacker's
// side, as the history's rows are: on the attack page (`fight_type` 1) the account's attack team
// against the opponent's team, on the defence page (2) the opponent's team against the account's
// defence team; `winner` is the row's `Result`, round r's winner the row's `Fight_Process` digit r
// (where both sides have a fighter there), `user_info` names the attacker and `enemy_info` the
// defender. The opponents' teams and levels are the arena lists' and, for the players no list
// offers, the competition fixture's `history_players` (teams from `rival_teams` where they have
// none). A replay grants nothing, so its settlement names nothing; a log id of no row is refused
// (1002). A connection of no account replays as the shared player, with its teams.
#include <string>

#include "testserver/lib/handlers_login.h"
#include "testserver/lib/server.h"

namespace testserver {

// After the fight fixtures: answers 1309 and 1317 in their place.
void BindReplays(Server& game, const std::string& fixtureDir, AccountService& accounts);

}  // namespace testserver

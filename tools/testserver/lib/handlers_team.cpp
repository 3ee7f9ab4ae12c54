// The team, item and equipment modules' answers from team/replies.json. The equipment list 2201
// is never asked for: the server sends it on its own or inside the login reply. The team update
// (1401) stores the team (handlers_progress.h) unless a test asks for refusals.
#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {

void BindTeamHandlers(Server& game, const std::string& fixtureDir) { BindReplyFile(game, fixtureDir, "team/replies"); }

void AnswerTeamUpdates(Server& game, bool accept) { game.RefuseAlways(1401, accept ? 0 : code::kUnknown); }

}  // namespace testserver

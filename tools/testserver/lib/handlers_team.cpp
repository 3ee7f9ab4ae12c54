// The team, item and equipment modules' answers from team/replies.json. The equipment list 2201
// is never asked for: the server sends it on its own or inside the login reply.
#include "testserver/lib/game_servers.h"

namespace testserver {

void BindTeamHandlers(Server& game, const std::string& fixtureDir) { BindReplyFile(game, fixtureDir, "team/replies"); }

}  // namespace testserver

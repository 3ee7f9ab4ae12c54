// The game server's answers to the guild module (2300), from fixtures/union/replies.json.
#include "testserver/lib/game_servers.h"

namespace testserver {

void BindUnionHandlers(Server& game, const std::string& fixtureDir) {
    BindReplyFile(game, fixtureDir, "union/replies");
}

}  // namespace testserver

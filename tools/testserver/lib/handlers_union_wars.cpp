// The game server's answers to the guild-war module (2400), from fixtures/union_wars/replies.json.
#include "testserver/lib/game_servers.h"

namespace testserver {

void BindUnionWarsHandlers(Server& game, const std::string& fixtureDir) {
    BindReplyFile(game, fixtureDir, "union_wars/replies");
}

}  // namespace testserver

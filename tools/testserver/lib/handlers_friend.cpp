// The game server's answers to the friend, mail and chat module (1801), from friend/replies.json.
#include "testserver/lib/game_servers.h"

namespace testserver {

void BindFriendHandlers(Server& game, const std::string& fixtureDir) {
    BindReplyFile(game, fixtureDir, "friend/replies");
}

}  // namespace testserver

// The fight module's answers: lists and ranked replies from fight/replies.json; every fight and
// replay carries a whole battle record of its kind (the arena and ranked fights, which change the
// standing, are in handlers_ranked; their replays in handlers_replays; the world boss is in
// handlers_world_boss).
#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {

engine::Value BattleReply(const std::string& fixtureDir, const std::string& name) {
    return Ok(LoadFixture(fixtureDir, "fight/" + name));
}

void BindFightHandlers(Server& game, const std::string& fixtureDir) {
    // the exploration monster and help fights (1303, 1308) are the activity dungeons'
    BindReplyFile(game, fixtureDir, "fight/replies");
}

}  // namespace testserver

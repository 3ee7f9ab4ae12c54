// The team, item and equipment modules' answers from team/replies.json. The equipment list 2201
// is never asked for: the server sends it on its own or inside the login reply. The team update
// (1401) accepts every team unless a test asks for refusals.
#include "testserver/lib/game_servers.h"

namespace testserver {

void BindTeamHandlers(Server& game, const std::string& fixtureDir) { BindReplyFile(game, fixtureDir, "team/replies"); }

void AnswerTeamUpdates(Server& game, bool accept) {
    if (accept) {
        game.OnReply(1401, engine::Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", engine::Value::object()}});
    } else {
        game.OnReply(1401, engine::Value{{"result", false}, {"code", 1401}, {"message", ""}});
    }
}

}  // namespace testserver

// The fight module's answers: lists, world-boss information and ranked replies from
// fight/replies.json; every fight and replay carries a whole battle record of its kind (the arena
// and ranked fights, which change the standing, are in handlers_ranked).
#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {

engine::Value BattleReply(const std::string& fixtureDir, const std::string& name) {
    return Ok(LoadFixture(fixtureDir, "fight/" + name));
}

namespace {

// The world boss's information: the fixture's reply whose reports take the ids after the one the
// request names, so that every request brings reports newer than the last one taken in.
void BindWorldBossInfo(Server& game, const engine::Value& info) {
    game.On(1310, [&game, info](Session& s, const Message& m) {
        const std::int64_t last = engine::GetInt(m.json, "reportID").value_or(0);
        engine::Value reply = info;
        engine::Value& reports = reply["data"]["report"];
        std::int64_t next = last;
        if (reports.is_array())
            for (engine::Value& report : reports) report["reportID"] = ++next;
        game.Reply(s, m, std::move(reply));
    });
}

}  // namespace

void BindFightHandlers(Server& game, const std::string& fixtureDir) {
    BindReplyFile(game, fixtureDir, "fight/replies");
    BindWorldBossInfo(game, LoadFixture(fixtureDir, "fight/replies").value("1310", engine::Value::object()));
    const engine::Value replay = BattleReply(fixtureDir, "arena_replay");
    // the exploration monster and help fights (1303, 1308) are the activity dungeons'
    game.OnReply(1309, replay);        // arena replay
    game.OnReply(1317, replay);        // ranked-fight replay
    game.OnReply(1311, BattleReply(fixtureDir, "world_boss"));
}

}  // namespace testserver

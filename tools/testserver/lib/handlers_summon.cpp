// The summon draw's answers from summon/replies.json, chosen by the number of cards asked for.
#include "testserver/lib/game_servers.h"

namespace testserver {

engine::Value SummonReply(const std::string& fixtureDir, const std::string& name) {
    const engine::Value replies = LoadFixture(fixtureDir, "summon/replies");
    return replies.value(name, engine::Value::object());
}

void BindSummonHandlers(Server& game, const std::string& fixtureDir) {
    const engine::Value replies = LoadFixture(fixtureDir, "summon/replies");
    const engine::Value one = replies.value("one", engine::Value::object());
    const engine::Value ten = replies.value("ten", engine::Value::object());
    game.On(1703, [&game, one, ten](Session& s, const Message& m) {
        const auto times = engine::GetInt(m.json, "times");
        if (times == 1) return game.Reply(s, m, one);
        if (times == 10) return game.Reply(s, m, ten);
        game.Reply(s, m, engine::Value{{"result", false}, {"code", 1002}});
    });
}

}  // namespace testserver

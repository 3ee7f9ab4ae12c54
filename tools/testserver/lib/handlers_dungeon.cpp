#include "testserver/lib/handlers_dungeon.h"

#include "testserver/lib/game_servers.h"

namespace testserver {

void BindDungeonHandlers(Server& game, const std::string& fixtureDir) {
    const engine::Value replies = LoadFixture(fixtureDir, "dungeon/replies");
    for (std::uint32_t id : {1601u, 1602u, 1603u, 1606u, 1607u, 1608u})
        game.OnReply(id, replies.value(std::to_string(id), engine::Value::object()));
    game.OnReply(1604, LoadFixture(fixtureDir, "dungeon/main_story"));
    game.OnReply(1605, LoadFixture(fixtureDir, "dungeon/tower"));
    const engine::Value sky = replies.value("1609", engine::Value::object());
    game.On(1609, [&game, sky](Session& s, const Message& m) {
        // The answer of the operation asked for; an unknown one is refused.
        const auto oper = engine::GetInt(m.json, "oper");
        const engine::Value* answer = oper ? engine::Find(sky, std::to_string(*oper)) : nullptr;
        game.Reply(s, m, answer != nullptr ? *answer : engine::Value{{"result", false}, {"code", 1002}});
    });
}

}  // namespace testserver

// The game server's answers for the friend, mail and chat module (1801), the guild module (2300)
// and the guild-war module (2400), from the fixture folders of those modules. Each file maps a
// protocol id to its reply body; the reply echoes the request's water id. The chat requests
// (1817, 1822, 1823) are answered by the chat servers from their own fixtures.
#include "engine/log.h"
#include "testserver/lib/game_servers.h"

namespace testserver {

namespace {

void BindModuleFixture(Server& server, const std::string& dir, const std::string& name) {
    const engine::Value fixture = LoadFixture(dir, name);
    for (const auto& [key, body] : fixture.items()) {
        const auto id = engine::AsInt(engine::Value(key));
        if (!id || *id <= 0) {
            engine::LogWarn("testserver {}: fixture {} key '{}' is not a protocol id", server.Name(), name, key);
            continue;
        }
        server.OnReply(static_cast<std::uint32_t>(*id), body);
    }
}

}  // namespace

void BindSocialHandlers(GameServers& servers, const std::string& fixtureDir) {
    for (const char* module : {"friend/game", "union/game", "union_wars/game"})
        BindModuleFixture(servers.game, fixtureDir, module);
}

}  // namespace testserver

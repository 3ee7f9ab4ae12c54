// The card module's answers: every request gets its fixture reply of card/replies.json.
#include "engine/log.h"
#include "testserver/lib/game_servers.h"

namespace testserver {

void BindReplyFile(Server& server, const std::string& fixtureDir, const std::string& name) {
    const engine::Value fixture = LoadFixture(fixtureDir, name);
    for (const auto& [key, body] : fixture.items()) {
        const auto id = engine::AsInt(engine::Value(key));
        if (!id || *id <= 0) {
            engine::LogWarn("testserver {}: fixture {} key '{}' is not a protocol id", server.Name(), name, key);
            continue;
        }
        server.OnReply(static_cast<std::uint32_t>(*id), body);
    }
}

void BindCardHandlers(Server& game, const std::string& fixtureDir) { BindReplyFile(game, fixtureDir, "card/replies"); }

}  // namespace testserver

// The game server's answers to the guild-war module (2400), from fixtures/union_wars/replies.json;
// other outcomes a test binds in their place from fixtures/union_wars/bodies.json.
#include <stdexcept>

#include "testserver/lib/game_servers.h"

namespace testserver {

void BindUnionWarsHandlers(Server& game, const std::string& fixtureDir) {
    BindReplyFile(game, fixtureDir, "union_wars/replies");
}

engine::Value UnionWarsReply(const std::string& fixtureDir, const std::string& name) {
    const engine::Value bodies = LoadFixture(fixtureDir, "union_wars/bodies");
    const engine::Value* body = engine::Find(bodies, name);
    if (body == nullptr) throw std::runtime_error("union_wars/bodies.json has no reply " + name);
    return *body;
}

}  // namespace testserver

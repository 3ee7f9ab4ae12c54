/*
 * Looks a named reply up in the fixture and binds it to the protocol id its name begins with.
 */
#include "testserver/lib/handlers_library.h"

#include <stdexcept>

#include "testserver/lib/game_servers.h"

namespace testserver {

void UseLibraryReply(Server& game, const std::string& fixtureDir, const std::string& name) {
    const engine::Value replies = LoadFixture(fixtureDir, "library/replies");
    const engine::Value* body = engine::Find(replies, name);
    // "1810_item" gives 1810; a name without an underscore is read whole.
    const auto id = engine::AsInt(engine::Value(name.substr(0, name.find('_'))));
    if (body == nullptr || !id || *id <= 0) throw std::runtime_error("testserver: no data-room reply " + name);
    game.OnReply(static_cast<std::uint32_t>(*id), *body);
}

}  // namespace testserver

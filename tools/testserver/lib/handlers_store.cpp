/*
 * Binds the fixture's fixed replies by protocol id, then gives 1502 and 2008 handlers that choose
 * or adjust their body by the request. Tests can fetch alternative bodies by name.
 */
#include "testserver/lib/handlers_store.h"

#include <stdexcept>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {

void BindStoreHandlers(Server& game, const std::string& fixtureDir) {
    const engine::Value replies = LoadFixture(fixtureDir, "store/replies");
    for (const auto& [key, body] : replies.items()) {
        // Keys that are not positive numbers, such as "charms", are data for the handlers below
        // and are not bound.
        const auto id = engine::AsInt(engine::Value(key));
        if (id && *id > 0) game.OnReply(static_cast<std::uint32_t>(*id), body);
    }
    // The training charms' prices by item id; any other item gets the fixture reply.
    const engine::Value charms = replies.value("charms", engine::Value::object());
    const engine::Value priced = replies.value("1502", engine::Value::object());
    game.On(1502, [&game, charms, priced](Session& s, const Message& m) {
        const engine::Value* id = engine::Find(m.json, "Goods_Id");
        // Going through a number lets an id sent as 7 or as "7" find the same key.
        const engine::Value* charm = id != nullptr ? engine::Find(charms, engine::AsInt(*id) ? std::to_string(*engine::AsInt(*id)) : "") : nullptr;
        if (charm == nullptr) return game.Reply(s, m, priced);
        game.Reply(s, m, Ok(*charm));
    });
    // the online reward: a claim grants the fixture's reward, a 0 asks for the day's start only
    const engine::Value online = replies.value("2008", engine::Value::object());
    game.On(2008, [&game, online](Session& s, const Message& m) {
        // A copy for each request, so emptying the reward below leaves the fixture's intact for a
        // later claim.
        engine::Value body = online;
        // A request without `olRewardID` counts as 0; a body without `data` goes out unchanged.
        if (engine::GetInt(m.json, "olRewardID", 0) == 0 && body.contains("data")) {
            body["data"]["reward"] = engine::Value::array();
            body["data"]["next_time"] = 3;
        }
        game.Reply(s, m, body);
    });
}

engine::Value StoreReply(const std::string& fixtureDir, const std::string& name) {
    const engine::Value cases = LoadFixture(fixtureDir, "store/cases");
    const engine::Value* body = engine::Find(cases, name);
    if (body == nullptr) throw std::runtime_error("store/cases.json has no case '" + name + "'");
    // Returned as a copy, since `body` points into the local `cases`.
    return *body;
}

}  // namespace testserver

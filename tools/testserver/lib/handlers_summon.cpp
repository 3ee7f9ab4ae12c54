// The summon draw's answers from summon/replies.json, chosen by the number of cards asked for.
// As the game server does, the drawn cards then join the player's card list by the card-change
// push (1208, state 4 for each card); with the card book they join the connection's own cards.
#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

constexpr std::uint32_t kCardChangePush = 1208;

void PushDrawnCards(Server& game, Session& s, const engine::Value& reply) {
    const engine::Value* data = engine::Find(reply, "data");
    const engine::Value* cards = data != nullptr ? engine::Find(*data, "Li_new_card") : nullptr;
    if (cards == nullptr || !cards->is_array() || cards->empty()) return;
    engine::Value added = engine::Value::array();
    for (const auto& card : *cards) {
        engine::Value entry = card;
        entry["State"] = 4;
        added.push_back(std::move(entry));
    }
    s.Send(kCardChangePush, Ok(added), game.NextPushWaterId());
}

}  // namespace

engine::Value SummonReply(const std::string& fixtureDir, const std::string& name) {
    const engine::Value replies = LoadFixture(fixtureDir, "summon/replies");
    return replies.value(name, engine::Value::object());
}

void BindSummonDraws(Server& game, engine::Value one, engine::Value ten, CardBook* cards) {
    game.On(1703, [&game, one, ten, cards](Session& s, const Message& m) {
        const auto times = engine::GetInt(m.json, "times");
        if (times != 1 && times != 10) return game.Reply(s, m, Refusal(1002));
        engine::Value reply = times == 1 ? one : ten;
        const bool drawn = engine::GetBool(reply, "result").value_or(false);
        // the drawn cards join the connection's own cards under ids of its own, which the reply
        // names; then they are pushed as added
        engine::Value pushed = engine::Value::array();
        if (drawn && cards != nullptr && reply.contains("data") && reply["data"].is_object() && reply["data"].contains("Li_new_card")) {
            reply["data"]["Li_new_card"] = cards->Receive(s, reply["data"]["Li_new_card"], &pushed);
        }
        game.Reply(s, m, reply);
        if (!drawn) return;
        if (cards != nullptr) {
            cards->Announce(s, pushed);
        } else {
            PushDrawnCards(game, s, reply);
        }
    });
}

void BindSummonHandlers(Server& game, const std::string& fixtureDir, CardBook* cards) {
    const engine::Value replies = LoadFixture(fixtureDir, "summon/replies");
    BindSummonDraws(game, replies.value("one", engine::Value::object()), replies.value("ten", engine::Value::object()), cards);
}

}  // namespace testserver

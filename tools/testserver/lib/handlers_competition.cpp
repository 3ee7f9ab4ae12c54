// The competition module's answers from fight/competition.json: the opponent list by refresh
// kind, the histories by page and the rankings by type from fight/rank.json (a type without a
// list is refused); the ranked info and match are in handlers_ranked.
#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {

engine::Value CompetitionReply(const std::string& fixtureDir, const std::string& name) {
    const engine::Value replies = LoadFixture(fixtureDir, "fight/competition");
    const engine::Value* body = engine::Find(replies, name);
    if (body == nullptr) throw std::runtime_error("fight/competition.json has no reply " + name);
    return *body;
}

void BindCompetitionHandlers(Server& game, const std::string& fixtureDir) {
    const engine::Value replies = LoadFixture(fixtureDir, "fight/competition");
    const engine::Value ranks = LoadFixture(fixtureDir, "fight/rank");
    auto body = [replies](const std::string& name) { return replies.value(name, Refusal(1002)); };
    game.On(1305, [&game, body](Session& s, const Message& m) {
        game.Reply(s, m, body(engine::GetInt(m.json, "refresh_type") == 2 ? "1305_refresh" : "1305"));
    });
    for (std::uint32_t id : {1304u, 1316u}) {
        game.On(id, [&game, body, id](Session& s, const Message& m) {
            game.Reply(s, m, body(std::to_string(id) + "_" + std::to_string(engine::GetInt(m.json, "fight_type").value_or(0))));
        });
    }
    game.On(1819, [&game, ranks](Session& s, const Message& m) {
        const auto type = engine::GetInt(m.json, "type");
        const engine::Value* answer = type ? engine::Find(ranks, std::to_string(*type)) : nullptr;
        game.Reply(s, m, answer != nullptr ? *answer : Refusal(1002));
    });
}

}  // namespace testserver

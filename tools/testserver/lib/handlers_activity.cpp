// The game server's answers to the activity requests beside the store's fixtures: the notice list
// 1992 (activity notices in markup and system notices, from activity/notices.json) and the gift
// code 2006, which grants its rows as {result_type, id, count} or refuses a code starting "USED"
// (code 1001) and an empty one.
#include <string>

#include "testserver/lib/game_servers.h"

namespace testserver {
namespace {

using engine::Value;

Value Ok(Value data) { return Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", std::move(data)}}; }

}  // namespace

void BindActivityHandlers(Server& game, const std::string& fixtureDir) {
    const Value notices = LoadFixture(fixtureDir, "activity/notices");
    game.OnReply(1992, Ok(notices.value("1992", Value::array())));
    game.On(2006, [&game](Session& s, const Message& m) {
        const std::string code = m.json.is_object() ? engine::GetString(m.json, "cdkey", "") : std::string();
        if (code.empty() || code.rfind("USED", 0) == 0) {
            game.Reply(s, m, Value{{"result", false}, {"code", 1001}, {"message", "bad code"}});
            return;
        }
        game.Reply(s, m, Ok(Value::array({{{"result_type", 4}, {"id", 91004}, {"count", 2}},
                                          {{"result_type", 1}, {"id", 1}, {"count", 10000}}})));
    });
}

}  // namespace testserver

// The game server's answers to the friend, mail and chat module (1801), from friend/replies.json,
// with handlers for what the friends tab needs beyond fixed bodies:
// - 1803 refuses (1402, already a friend) a name, or a list holding a name, of the login's friends;
// - 1824 first pushes (1106) the raised Flower_Point and the SendFlower list grown by the ids sent,
//   then answers;
// - FriendBody names a body of friend/bodies.json for a test to bind in place of a reply, and
//   PushFriendUpdate pushes 1816 with a state (1 new friend, 2 friend gone, 3 new request).
#include <algorithm>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

std::vector<std::string> FriendNames(const engine::Value& player) {
    std::vector<std::string> names;
    const engine::Value* data = engine::Find(player, "data");
    const engine::Value* list = data != nullptr ? engine::Find(*data, "1801") : nullptr;
    list = list != nullptr ? engine::Find(*list, "data") : nullptr;
    if (list == nullptr || !list->is_array()) return names;
    for (const auto& f : *list)
        if (f.is_object() && f.value("User_Name", engine::Value()).is_string()) names.push_back(f["User_Name"]);
    return names;
}

engine::Value Flowers(const engine::Value& player) {
    const engine::Value* data = engine::Find(player, "data");
    const engine::Value* info = data != nullptr ? engine::Find(*data, "1104") : nullptr;
    info = info != nullptr ? engine::Find(*info, "data") : nullptr;
    const engine::Value* flowers = info != nullptr ? engine::Find(*info, "My_Flower") : nullptr;
    return flowers != nullptr && flowers->is_object() ? *flowers : engine::Value::object();
}

std::string IdText(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return {};
}

}  // namespace

void BindFriendHandlers(Server& game, const std::string& fixtureDir) {
    BindReplyFile(game, fixtureDir, "friend/replies");
    const engine::Value replies = LoadFixture(fixtureDir, "friend/replies");
    const engine::Value player = LoadFixture(fixtureDir, "player");
    const auto friends = FriendNames(player);
    game.On(1803, [&game, friends, ok = replies.value("1803", engine::Value::object())](Session& s, const Message& m) {
        const engine::Value asked = m.json.is_object() ? m.json.value("User_Name", engine::Value()) : engine::Value();
        std::vector<std::string> names;
        if (asked.is_string()) names.push_back(asked);
        if (asked.is_array())
            for (const auto& n : asked)
                if (n.is_string()) names.push_back(n);
        const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return std::find(friends.begin(), friends.end(), n) != friends.end();
        });
        game.Reply(s, m, known ? Refusal(code::kAlreadyFriend) : ok);
    });
    SetFriendFlowers(game, Flowers(player));
}

void SetFriendFlowers(Server& game, const engine::Value& flowers) {
    auto state = std::make_shared<engine::Value>(flowers.is_object() ? flowers : engine::Value::object());
    game.On(1824, [&game, state](Session& s, const Message& m) {
        const engine::Value ids = m.json.is_object() ? m.json.value("F_User_Zone_Id", engine::Value()) : engine::Value();
        const engine::Value oldSent = state->value("SendFlower", engine::Value(""));
        const engine::Value oldPoints = state->value("Flower_Point", engine::Value(0));
        std::string sent = oldSent.is_string() ? oldSent.get<std::string>() : "";
        std::int64_t points = oldPoints.is_number_integer() ? oldPoints.get<std::int64_t>() : 0;
        if (ids.is_array()) {
            for (const auto& id : ids) {
                if (IdText(id).empty()) continue;
                sent += (sent.empty() || sent.back() == '/' ? "" : "/") + IdText(id);
                ++points;
            }
        }
        (*state)["SendFlower"] = sent;
        (*state)["Flower_Point"] = points;
        s.Send(1106, Ok(engine::Value{{"Flower_Point", points}, {"SendFlower", sent}}),
               game.NextPushWaterId());
        game.Reply(s, m, Ok());
    });
}

engine::Value FriendBody(const std::string& fixtureDir, const std::string& name) {
    const engine::Value bodies = LoadFixture(fixtureDir, "friend/bodies");
    const engine::Value* body = engine::Find(bodies, name);
    if (body == nullptr) throw std::runtime_error("testserver: friend/bodies.json has no body " + name);
    return *body;
}

void PushFriendUpdate(Server& game, int state, const engine::Value& who) {
    engine::Value data = who;
    data["State"] = state;
    game.Push(1816, Ok(data));
}

}  // namespace testserver

// The game server's answers to the friend, mail and chat module (1801), from friend/replies.json,
// with handlers for what the friends tab needs beyond fixed bodies:
// - 1803 refuses (1402, already a friend) a name, or a list holding a name, of the login's friends;
// - 1824 first pushes (1106) the raised Flower_Point and the SendFlower list grown by the ids sent,
//   then answers;
// - given the accounts, the friend list (1801) and the requests waiting (1813) are the account's
//   own: a deletion (1804) takes the friend out (refused with 1002 for someone not on the list),
//   an answer (1805) takes the request out and, an acceptance, makes it a friend (a request that
//   was only pushed joins by its zone id), and a
//   friend's details (1825) are the ones of the friend asked for on the list;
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

void BindFriendHandlers(Server& game, const std::string& fixtureDir, AccountService* accounts) {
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
    if (accounts == nullptr) return;
    // a friend's details are the ones of the friend of the row opened: its name, VIP level, card
    // and guild from the player's friend list, beside the fixture's teams
    game.On(1825, [&game, accounts, detail = replies.value("1825", Ok())](Session& s, const Message& m) {
        const engine::Value* own = accounts->OwnList(s, "1801");
        if (own == nullptr) return game.Reply(s, m, detail);  // a connection of no account
        const engine::Value& list = *own;
        const auto asked = engine::AsInt(engine::GetOr(m.json, "Friend_User_Id"));
        for (const engine::Value& f : list.is_array() ? list : engine::Value::array()) {
            if (!asked || engine::AsInt(f.value("User_Zone_Id", engine::Value())) != asked) continue;
            engine::Value body = detail;
            for (const char* key : {"User_Name", "Vip_Level", "Card_SerialId", "Union_Name"})
                body["data"][key] = f.value(key, key[0] == 'U' ? engine::Value("") : engine::Value(0));
            body["data"]["User_Zone_Id"] = *asked;
            return game.Reply(s, m, body);
        }
        game.Reply(s, m, Refusal(code::kBadFormat));
    });
    // The friend list, and the requests waiting, are the account's own: a deleted friend leaves
    // the list, an answered request leaves the requests and, accepted, joins the friends.
    game.On(1801, [&game, accounts, fixed = replies.value("1801", Ok())](Session& s, const Message& m) {
        const engine::Value* own = accounts->OwnList(s, "1801");
        game.Reply(s, m, own != nullptr ? Ok(*own) : fixed);
    });
    auto requests = [accounts, shared = replies.value("1813", Ok()).value("data", engine::Value::array())](Session& s) -> engine::Value* {
        AccountService::Account* a = accounts->Of(s);
        if (a == nullptr) return nullptr;
        engine::Value& own = a->notes["friendRequests"];
        if (!own.is_array()) own = shared;
        return &own;
    };
    game.On(1813, [&game, requests, fixed = replies.value("1813", Ok())](Session& s, const Message& m) {
        const engine::Value* own = requests(s);
        game.Reply(s, m, own != nullptr ? Ok(*own) : fixed);
    });
    // the friends who can help in battle are the friends of the list
    game.On(1814, [&game, accounts, fixed = replies.value("1814", Ok())](Session& s, const Message& m) {
        const engine::Value* own = accounts->OwnList(s, "1801");
        if (own == nullptr) return game.Reply(s, m, fixed);
        engine::Value helpers = engine::Value::array();
        for (const engine::Value& f : *own) {
            engine::Value h{{"isFriend", 1}};
            for (const char* key : {"User_Zone_Id", "User_Name", "Vip_Level", "Card_SerialId"})
                if (f.contains(key)) h[key] = f[key];
            helpers.push_back(std::move(h));
        }
        game.Reply(s, m, Ok(std::move(helpers)));
    });
    game.On(1804, [&game, accounts, ok = replies.value("1804", Ok())](Session& s, const Message& m) {
        engine::Value* own = accounts->OwnList(s, "1801");
        if (own == nullptr) return game.Reply(s, m, ok);
        const auto who = engine::AsInt(engine::GetOr(m.json, "Friend_User_Id"));
        const auto before = own->size();
        own->erase(std::remove_if(own->begin(), own->end(), [&](const engine::Value& f) {
                       return who && engine::AsInt(f.value("User_Zone_Id", engine::Value())) == who;
                   }),
                   own->end());
        game.Reply(s, m, own->size() < before ? ok : Refusal(code::kBadFormat));
    });
    game.On(1805, [&game, accounts, requests, ok = replies.value("1805", Ok())](Session& s, const Message& m) {
        engine::Value* waiting = requests(s);
        engine::Value* theirs = accounts->OwnList(s, "1801");
        if (waiting == nullptr || theirs == nullptr) return game.Reply(s, m, ok);
        const auto who = engine::AsInt(engine::GetOr(m.json, "Friend_User_Id"));
        auto asked = std::find_if(waiting->begin(), waiting->end(), [&](const engine::Value& r) {
            return who && engine::AsInt(r.value("User_Zone_Id", engine::Value())) == who;
        });
        // a request pushed on its own (PushFriendUpdate) is not on the list: it joins as it was asked
        if (!who) return game.Reply(s, m, Refusal(code::kBadFormat));
        engine::Value entry = asked != waiting->end() ? *asked : engine::Value{{"User_Zone_Id", *who}};
        if (asked != waiting->end()) waiting->erase(asked);
        if (engine::GetInt(m.json, "request_type", 0) == 1) theirs->push_back(std::move(entry));
        game.Reply(s, m, ok);
    });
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

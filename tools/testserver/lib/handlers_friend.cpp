// The game server's answers to the friend, mail and chat module (1801), from friend/replies.json,
// with handlers for what the friends tab needs beyond fixed bodies:
// - 1803 refuses (1402, already a friend) a name, or a list holding a name, of the login's friends;
// - the flowers are the account's own: 1824 first pushes (1106) the raised Flower_Point and the
//   SendFlower list grown by the ids sent, then answers; 1827 pays the blessing reward once the
//   points reach Max_Flower_Point, and takes them;
// - the invitation code entered (1820) is kept in the player's Invitation_Code;
// - given the accounts, the friend list (1801) and the requests waiting (1813) are the account's
//   own: a deletion (1804) takes the friend out (refused with 1002 for someone not on the list),
//   an answer (1805) takes the request out and, an acceptance, makes it a friend (a request that
//   was only pushed joins by its zone id); a friend's details (1825) and the look-up of a
//   player (1802) are friend_lookups.h's;
// - FriendBody names a body of friend/bodies.json for a test to bind in place of a reply, and
//   PushFriendUpdate pushes 1816 with a state (1 new friend, 2 friend gone, 3 new request).
#include <algorithm>

#include "testserver/lib/friend_lookups.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/proto_ids.h"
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

void BindInvitation(Server& game, AccountService& accounts);
void BindFlowers(Server& game, AccountService& accounts, const engine::Value& rewardReply);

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
    if (accounts == nullptr) return;
    BindFlowers(game, *accounts, replies.value("1827", Ok(engine::Value::array())));
    BindInvitation(game, *accounts);
    // After the fixtures: a friend's details (1825) and the look-up of a player (1802).
    BindFriendLookups(game, fixtureDir, *accounts);
    // The friend list, and the requests waiting, are the account's own: a deleted friend leaves
    // the list, an answered request leaves the requests and, accepted, joins the friends.
    game.On(1801, [&game, accounts, fixed = replies.value("1801", Ok())](Session& s, const Message& m) {
        const engine::Value* own = accounts->OwnList(s, "1801");
        if (own == nullptr) return game.Reply(s, m, fixed);
        engine::Value shown = engine::Value::array();
        for (const engine::Value& f : *own) shown.push_back(AsFriendShows(*accounts, *accounts->Of(s), f));
        game.Reply(s, m, Ok(std::move(shown)));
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
        for (const engine::Value& row : *own) {
            const engine::Value f = AsFriendShows(*accounts, *accounts->Of(s), row);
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

void SetFriendFlowers(AccountService& accounts, const engine::Value& flowers) {
    engine::Value keys = engine::Value::object();
    for (const char* key : {"Flower_Point", "SendFlower", "Max_Flower_Point"})
        if (flowers.is_object() && flowers.contains(key)) keys[key] = flowers[key];
    engine::Value all = keys;
    all["My_Flower"] = keys;
    accounts.SetPlayerKeys(all);
}

namespace {

// The flower keys of a record, read from its top-level keys where the pushes keep them, else from
// the sign-in's `My_Flower`.
engine::Value FlowerKey(const engine::Value& record, const char* key, engine::Value fallback) {
    if (record.contains(key)) return record[key];
    const engine::Value* flowers = engine::Find(record, "My_Flower");
    return flowers != nullptr && flowers->is_object() ? flowers->value(key, fallback) : fallback;
}

// The changed flower keys, written to the record as the push and the next sign-in carry them.
void PushFlowers(Server& game, AccountService& accounts, Session& s, const engine::Value& keys) {
    engine::Value all = keys;
    engine::Value flowers = accounts.Record(s).value("My_Flower", engine::Value::object());
    if (!flowers.is_object()) flowers = engine::Value::object();
    flowers.update(keys);
    all["My_Flower"] = std::move(flowers);
    accounts.SetPlayerKeys(s, all);
    s.Send(proto::kPlayerPush, Ok(keys), game.NextPushWaterId());
}

// The invitation code a player enters (1820) is kept as the one used (the third entry of its
// `Invitation_Code`, "own,count,used,time"), with the time, and pushed (1106) before the reply;
// a player enters one once (1001 after), never its own, and never an empty one (1002).
void BindInvitation(Server& game, AccountService& accounts) {
    game.On(1820, [&game, &accounts](Session& s, const Message& m) {
        const engine::Value* asked = engine::Find(m.json, "Friend_Invite_Code");
        const std::string entered = asked != nullptr ? IdText(*asked) : std::string();
        const engine::Value text = accounts.Record(s).value("Invitation_Code", engine::Value(""));
        std::vector<std::string> parts;
        std::string all = text.is_string() ? text.get<std::string>() : std::string();
        for (std::size_t at = 0;;) {
            const std::size_t comma = all.find(',', at);
            parts.push_back(all.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        parts.resize(std::max<std::size_t>(parts.size(), 4));
        if (entered.empty() || entered == parts[0]) return game.Reply(s, m, Refusal(code::kBadFormat));
        if (!parts[2].empty() && parts[2] != "0") return game.Reply(s, m, Refusal(code::kUnknown, "a code was entered already"));
        parts[2] = entered;
        parts[3] = std::to_string(accounts.ServerNow());
        std::string joined;
        for (std::size_t i = 0; i < parts.size(); ++i) joined += (i == 0 ? "" : ",") + parts[i];
        PushPlayerKeys(game, accounts, s, engine::Value{{"Invitation_Code", joined}});
        game.Reply(s, m, Ok());
    });
}

// The flowers are the connection's own (its account's record, or the shared record): a flower
// raises the blessing points and joins the sent list, pushed (1106) before the reply; the
// blessing reward is paid once the points reach their maximum, and takes them.
void BindFlowers(Server& game, AccountService& accounts, const engine::Value& rewardReply) {
    game.On(1824, [&game, &accounts](Session& s, const Message& m) {
        const engine::Value ids = m.json.is_object() ? m.json.value("F_User_Zone_Id", engine::Value()) : engine::Value();
        if (!ids.is_array()) return game.Reply(s, m, Refusal(code::kBadFormat));
        const engine::Value& record = accounts.Record(s);
        const engine::Value oldSent = FlowerKey(record, "SendFlower", engine::Value(""));
        std::string sent = oldSent.is_string() ? oldSent.get<std::string>() : "";
        std::int64_t points = engine::AsInt(FlowerKey(record, "Flower_Point", engine::Value(0))).value_or(0);
        for (const auto& id : ids) {
            if (IdText(id).empty()) continue;
            sent += (sent.empty() || sent.back() == '/' ? "" : "/") + IdText(id);
            ++points;
        }
        PushFlowers(game, accounts, s, engine::Value{{"Flower_Point", points}, {"SendFlower", sent}});
        game.Reply(s, m, Ok());
    });
    game.On(1827, [&game, &accounts, rewardReply](Session& s, const Message& m) {
        const engine::Value& record = accounts.Record(s);
        const std::int64_t points = engine::AsInt(FlowerKey(record, "Flower_Point", engine::Value(0))).value_or(0);
        const std::int64_t most = engine::AsInt(FlowerKey(record, "Max_Flower_Point", engine::Value(15))).value_or(15);
        if (most <= 0 || points < most) return game.Reply(s, m, Refusal(code::kUnknown, "the blessing bar is not full"));
        const engine::Value reward = rewardReply.value("data", engine::Value::array());
        engine::Value changed = GrantRewards(accounts, nullptr, s, reward);
        if (!changed.empty()) SendPlayerPush(game, s, changed);
        PushFlowers(game, accounts, s, engine::Value{{"Flower_Point", points - most}});
        game.Reply(s, m, Ok(reward));
    });
}

}  // namespace

engine::Value FriendBody(const std::string& fixtureDir, const std::string& name) {
    const engine::Value bodies = LoadFixture(fixtureDir, "friend/bodies");
    const engine::Value* body = engine::Find(bodies, name);
    if (body == nullptr) throw std::runtime_error("testserver: friend/bodies.json has no body " + name);
    return *body;
}

void PushFriendUpdate(Server& game, int state, const engine::Value& who) {
    engine::Value data = who;
    data["State"] = state;
    game.Push(proto::kFriendUpdatePush, Ok(data));
}

}  // namespace testserver

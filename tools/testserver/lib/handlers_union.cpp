// The game server's guild standing (2300), from fixtures/union/replies.json.
#include "testserver/lib/handlers_union.h"

#include <algorithm>

#include "testserver/lib/game_servers.h"

namespace testserver {

namespace {

using engine::Value;

constexpr std::int64_t kPage = 10;
constexpr int kNoSuchUnion = 2201;

Value Ok(Value data = nullptr) {
    Value body{{"result", true}, {"code", 1000}, {"message", ""}};
    if (!data.is_null()) body["data"] = std::move(data);
    return body;
}

}  // namespace

UnionBook::UnionBook(Server& game, const Value& fixture) : game_(game), fixture_(fixture) {
    const Value info = fixture_.value("2301", Value::object());
    user_ = info.value("data", Value::object()).value("user", Value::object());
    guild_ = info.value("data", Value::object()).value("union", Value::object());
    for (const auto& [key, body] : fixture_.items()) {
        const auto id = engine::AsInt(Value(key));
        if (id && *id > 0) Bind(static_cast<std::uint32_t>(*id), [body = body](const Message&) { return body; });
    }
    Bind(2301, [this](const Message&) { return Info(); });
    Bind(2302, [this](const Message& m) { return Create(m); });
    Bind(2303, [this](const Message& m) { return Find(m); });
    Bind(2304, [this](const Message& m) { return Page(m); });
    Bind(2305, [this](const Message& m) {
        const Value id = m.json.value("union_id", Value());
        Value& requests = user_["requests"];
        if (!requests.is_array()) requests = Value::array();
        if (std::find(requests.begin(), requests.end(), id) == requests.end()) requests.push_back(id);
        return fixture_.value("2305", Ok());
    });
    Bind(2309, [this](const Message&) { return Leave(2309); });
    Bind(2310, [this](const Message&) { return Leave(2310); });
    Bind(2312, [this](const Message&) {
        user_["Cur_Count"] = engine::GetInt(user_, "Cur_Count", 0) + 1;
        Value body = fixture_.value("2312", Ok());
        body["data"]["user"] = user_;
        return body;
    });
    Bind(2316, [this](const Message&) {
        user_["Sign_State"] = 0;
        user_["All_Sign"] = engine::GetInt(user_, "All_Sign", 0) + 1;
        Value body = fixture_.value("2316", Ok());
        body["data"]["union_user"] = user_;
        return body;
    });
}

void UnionBook::Bind(std::uint32_t protoId, std::function<Value(const Message&)> answer) {
    game_.On(protoId, [this, protoId, answer = std::move(answer)](Session& s, const Message& m) {
        if (auto it = failNext_.find(protoId); it != failNext_.end()) {
            const int code = it->second;
            failNext_.erase(it);
            game_.Reply(s, m, {{"result", false}, {"code", code}, {"message", ""}});
            return;
        }
        game_.Reply(s, m, answer(m));
        if (pushAfter_) {
            game_.Push(1106, {{"result", true}, {"code", 1000}, {"data", {{"User_Union_Id", *pushAfter_}}}});
            pushAfter_.reset();
        }
    });
}

void UnionBook::SetInGuild(bool in, int post) {
    inGuild_ = in;
    user_["Union_Level"] = in ? post : 0;
}

Value UnionBook::Info() const {
    Value data{{"user", user_}};
    if (inGuild_) data["union"] = guild_;
    return Ok(std::move(data));
}

Value UnionBook::Page(const Message& m) const {
    const Value all = fixture_.value("2304", Ok()).value("data", Value::array());
    const std::int64_t page = engine::GetInt(m.json, "page", 1);
    Value out = Value::array();
    for (std::int64_t i = (page - 1) * kPage; i >= 0 && i < page * kPage && i < static_cast<std::int64_t>(all.size()); ++i) {
        out.push_back(all[static_cast<std::size_t>(i)]);
    }
    return Ok(std::move(out));
}

Value UnionBook::Find(const Message& m) const {
    const std::string what = m.json.value("find_data", Value("")).is_string() ? m.json.value("find_data", "") : "";
    const bool byId = engine::GetInt(m.json, "find_type", 0) == 1;
    Value known = fixture_.value("2304", Ok()).value("data", Value::array());
    known.push_back(fixture_.value("2301", Ok()).value("data", Value::object()).value("union", Value::object()));
    known.push_back(guild_);
    for (const Value& g : known) {
        const std::string key = byId ? std::to_string(engine::GetInt(g, "Union_Id", 0)) : g.value("name", "");
        if (key == what) return Ok(g);
    }
    return {{"result", true}, {"code", kNoSuchUnion}, {"message", ""}};
}

Value UnionBook::Create(const Message& m) {
    Value body = fixture_.value("2302", Ok());
    if (m.json.contains("union_name")) body["data"]["name"] = m.json["union_name"];
    guild_ = body["data"];
    SetInGuild(true, 1);
    pushAfter_ = engine::GetInt(guild_, "Union_Id", 0);
    return body;
}

Value UnionBook::Leave(std::uint32_t protoId) {
    SetInGuild(false);
    pushAfter_ = 0;
    return fixture_.value(std::to_string(protoId), Ok());
}

}  // namespace testserver

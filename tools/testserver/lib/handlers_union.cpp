// The game server's guild standing (2300), from fixtures/union/replies.json.
#include "testserver/lib/handlers_union.h"

#include <algorithm>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

using engine::Value;

constexpr std::int64_t kPage = 10;
constexpr int kNoSuchUnion = 2201;
constexpr int kNotInGuild = 1003;

}  // namespace

UnionBook::UnionBook(Server& game, const Value& fixture, AccountService* accounts)
    : game_(game), accounts_(accounts), fixture_(fixture) {
    const Value info = fixture_.value("2301", Value::object());
    shared_.user = info.value("data", Value::object()).value("user", Value::object());
    shared_.guild = info.value("data", Value::object()).value("union", Value::object());
    shared_.members = fixture_.value("2313", Ok()).value("data", Value::array());
    shared_.applicants = fixture_.value("2306", Ok()).value("data", Value::array());
    for (const auto& [key, body] : fixture_.items()) {
        const auto id = engine::AsInt(Value(key));
        if (id && *id > 0) Bind(static_cast<std::uint32_t>(*id), [body = body](Standing&, const Message&) { return body; });
    }
    Bind(2301, [this](Standing& st, const Message&) { return Info(st); });
    Bind(2302, [this](Standing& st, const Message& m) { return Create(st, m); });
    Bind(2303, [this](Standing& st, const Message& m) { return Find(st, m); });
    Bind(2304, [this](Standing&, const Message& m) { return Page(m); });
    Bind(2305, [this](Standing& st, const Message& m) {
        const Value id = m.json.value("union_id", Value());
        Value& requests = st.user["requests"];
        if (!requests.is_array()) requests = Value::array();
        if (std::find(requests.begin(), requests.end(), id) == requests.end()) requests.push_back(id);
        return fixture_.value("2305", Ok());
    });
    // The guild's own lists and the actions on its members answer by the standing of the
    // connection: its own guild and the member acted on.
    Bind(2306, [](Standing& st, const Message&) { return Ok(st.applicants); });
    Bind(2307, [this](Standing& st, const Message& m) { return Approve(st, m); });
    Bind(2308, [this](Standing& st, const Message& m) { return Remove(st, m); });
    Bind(2309, [this](Standing& st, const Message&) { return Leave(st, 2309); });
    Bind(2310, [this](Standing& st, const Message&) { return Leave(st, 2310); });
    Bind(2311, [this](Standing& st, const Message& m) { return ChangePost(st, m); });
    Bind(2312, [this](Standing& st, const Message&) {
        if (!st.inGuild) return Refusal(kNotInGuild);
        st.user["Cur_Count"] = engine::GetInt(st.user, "Cur_Count", 0) + 1;
        Value body = fixture_.value("2312", Ok());
        body["data"]["user"] = st.user;
        body["data"]["union"] = st.guild;
        return body;
    });
    Bind(2313, [](Standing& st, const Message&) { return Ok(st.members); });
    Bind(2315, [this](Standing& st, const Message& m) { return HandOver(st, m); });
    Bind(2316, [this](Standing& st, const Message&) {
        st.user["Sign_State"] = 0;
        st.user["All_Sign"] = engine::GetInt(st.user, "All_Sign", 0) + 1;
        Value body = fixture_.value("2316", Ok());
        body["data"]["union_user"] = st.user;
        return body;
    });
}

void UnionBook::Bind(std::uint32_t protoId, Answer answer) {
    game_.On(protoId, [this, protoId, answer = std::move(answer)](Session& s, const Message& m) {
        Value body = answer(Of(s), m);
        // a donation's gold counts in the day's activity
        if (protoId == 2312 && accounts_ != nullptr && engine::GetBool(body, "result").value_or(false))
            NoteDailyAction(game_, *accounts_, s, DailyAction::GuildGold, engine::GetInt(m.json, "num", 0));
        game_.Reply(s, m, std::move(body));
        if (pushAfter_) {
            if (accounts_ != nullptr) accounts_->SetPlayerKeys(s, Value{{"User_Union_Id", *pushAfter_}});
            s.Send(1106, Ok(Value{{"User_Union_Id", *pushAfter_}}), game_.NextPushWaterId());
            pushAfter_.reset();
        }
    });
}

UnionBook::Standing& UnionBook::Of(const Session& session) {
    AccountService::Account* a = accounts_ != nullptr ? accounts_->Of(session) : nullptr;
    const Value* own = a != nullptr ? engine::Find(a->notes, "union") : nullptr;
    if (own == nullptr || !own->is_object()) return shared_;
    auto it = own_.find(a->userId);
    if (it == own_.end()) {
        Standing st = shared_;
        st.user = fixture_.value("2301", Value::object()).value("data", Value::object()).value("user", Value::object());
        st.guild = fixture_.value("2301", Value::object()).value("data", Value::object()).value("union", Value::object());
        Join(st, true, static_cast<int>(engine::GetInt(*own, "post", 3)));
        it = own_.emplace(a->userId, std::move(st)).first;
    }
    return it->second;
}

void UnionBook::Join(Standing& standing, bool in, int post) {
    standing.inGuild = in;
    standing.user["Union_Level"] = in ? post : 0;
}

Value UnionBook::Info(const Standing& standing) const {
    Value data{{"user", standing.user}};
    if (standing.inGuild) data["union"] = standing.guild;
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

Value UnionBook::Find(const Standing& standing, const Message& m) const {
    const std::string what = m.json.value("find_data", Value("")).is_string() ? m.json.value("find_data", "") : "";
    const bool byId = engine::GetInt(m.json, "find_type", 0) == 1;
    Value known = fixture_.value("2304", Ok()).value("data", Value::array());
    known.push_back(fixture_.value("2301", Ok()).value("data", Value::object()).value("union", Value::object()));
    known.push_back(standing.guild);
    for (const Value& g : known) {
        const std::string key = byId ? std::to_string(engine::GetInt(g, "Union_Id", 0)) : g.value("name", "");
        if (key == what) return Ok(g);
    }
    return {{"result", true}, {"code", kNoSuchUnion}, {"message", ""}};
}

Value UnionBook::Create(Standing& standing, const Message& m) {
    Value body = fixture_.value("2302", Ok());
    if (m.json.contains("union_name")) body["data"]["name"] = m.json["union_name"];
    standing.guild = body["data"];
    Join(standing, true, 1);
    pushAfter_ = engine::GetInt(standing.guild, "Union_Id", 0);
    return body;
}

Value UnionBook::Leave(Standing& standing, std::uint32_t protoId) {
    Join(standing, false, 3);
    pushAfter_ = 0;
    return fixture_.value(std::to_string(protoId), Ok());
}

namespace {

// The entry of a member list with the zone id; end() when none.
Value::iterator MemberWith(Value& list, std::int64_t zoneId) {
    if (!list.is_array()) list = Value::array();
    return std::find_if(list.begin(), list.end(), [zoneId](const Value& e) { return engine::GetInt(e, "User_Zone_Id") == zoneId; });
}

}  // namespace

void UnionBook::CountMembers(Standing& standing, std::int64_t change) {
    const std::int64_t count = engine::AsInt(standing.guild.value("c_count", Value("0"))).value_or(0) + change;
    standing.guild["c_count"] = std::to_string(std::max<std::int64_t>(count, 0));
}

Value UnionBook::Approve(Standing& standing, const Message& m) {
    const std::int64_t who = engine::GetInt(m.json, "req_uid").value_or(0);
    auto applicant = MemberWith(standing.applicants, who);
    if (!standing.inGuild || applicant == standing.applicants.end()) return Refusal(kNotInGuild);
    Value member = *applicant;
    standing.applicants.erase(applicant);
    const Value* agree = engine::Find(m.json, "result");
    if (agree != nullptr && (agree->is_boolean() ? agree->get<bool>() : engine::AsInt(*agree).value_or(0) == 1)) {
        member["Union_Level"] = 3;
        standing.members.push_back(std::move(member));
        CountMembers(standing, 1);
    }
    return Ok(standing.guild);
}

Value UnionBook::Remove(Standing& standing, const Message& m) {
    auto member = MemberWith(standing.members, engine::GetInt(m.json, "del_uid").value_or(0));
    if (!standing.inGuild || member == standing.members.end()) return Refusal(kNotInGuild);
    standing.members.erase(member);
    CountMembers(standing, -1);
    return Ok(standing.guild);
}

Value UnionBook::ChangePost(Standing& standing, const Message& m) {
    auto member = MemberWith(standing.members, engine::GetInt(m.json, "tag_uid").value_or(0));
    const std::int64_t post = engine::GetInt(m.json, "level").value_or(0);
    if (!standing.inGuild || member == standing.members.end() || post < 2 || post > 3) return Refusal(kNotInGuild);
    (*member)["Union_Level"] = post;
    return Ok(*member);
}

Value UnionBook::HandOver(Standing& standing, const Message& m) {
    auto member = MemberWith(standing.members, engine::GetInt(m.json, "tag_uid").value_or(0));
    if (!standing.inGuild || member == standing.members.end()) return Refusal(kNotInGuild);
    (*member)["Union_Level"] = 1;
    standing.guild["master"] = {{"name", member->value("name", Value(""))}, {"icon", standing.guild.value("master", Value::object()).value("icon", Value("10031"))}};
    standing.user["Union_Level"] = 3;
    return Ok(standing.guild);
}

}  // namespace testserver

// The game server's guild standing (2300), from fixtures/union/replies.json.
#include "testserver/lib/handlers_union.h"

#include <algorithm>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/payments.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/reward_rows.h"

namespace testserver {

namespace {

using engine::Value;

constexpr std::int64_t kPage = 10;
constexpr std::int64_t kNotInGuild = code::kMissing;
constexpr std::int64_t kPresident = 1;
constexpr std::int64_t kVicePresident = 2;
constexpr std::int64_t kMember = 3;
// a donation is 1000 to 10000 gold in steps of 1000, five a day
constexpr std::int64_t kDonationStep = 1000;
constexpr std::int64_t kDonationMost = 10000;
constexpr std::int64_t kDonationsADay = 5;
// the guild sign-in table's rows: a guild level's daily reward, and the chest of sign-in days
constexpr std::int64_t kDailySignIn = 4;
constexpr std::int64_t kSignInDays = 5;
// a paid refresh of the merit shop costs 10 diamonds more than the one before, at most 200
constexpr std::int64_t kRefreshStep = 10;
constexpr std::int64_t kRefreshMost = 200;
// the personal guild skills are the first five rows of the guild skill table; each learning adds
// an hour of cool-down, and none is taken while more than three hours are left
constexpr std::int64_t kPersonalSkills = 5;
constexpr std::int64_t kLearnCooling = 3600;
constexpr std::int64_t kMostCooling = 3 * 3600;
// the client's error table has no code for short feats or contribution, nor for a cool-down
// running: they answer its plain failure
constexpr std::int64_t kNotNow = code::kUnknown;

// The entry of a member list with the zone id; end() when none.
Value::iterator MemberWith(Value& list, std::int64_t zoneId) {
    if (!list.is_array()) list = Value::array();
    return std::find_if(list.begin(), list.end(), [zoneId](const Value& e) { return engine::GetInt(e, "User_Zone_Id") == zoneId; });
}

std::int64_t ZoneOf(const Value& entry) { return engine::GetInt(entry, "User_Zone_Id", 0); }

}  // namespace

UnionBook::UnionBook(Server& game, const Value& fixture, AccountService* accounts)
    : game_(game), accounts_(accounts), fixture_(fixture), shared_(Fresh()) {
    for (const auto& [key, body] : fixture_.items()) {
        const auto id = engine::AsInt(Value(key));
        if (!id || *id <= 0) continue;
        Bind(static_cast<std::uint32_t>(*id), [body = body](Value&, Session&, const Message&) { return body; });
        game_.MarkFixedReply(static_cast<std::uint32_t>(*id));
    }
    Bind(2301, [this](Value& st, Session&, const Message&) { return Info(st); });
    Bind(2302, [this](Value& st, Session& s, const Message& m) { return Create(st, s, m); });
    Bind(2303, [this](Value& st, Session&, const Message& m) { return Find(st, m); });
    Bind(2304, [this](Value&, Session&, const Message& m) { return Page(m); });
    Bind(2305, [this](Value& st, Session&, const Message& m) {
        const Value id = m.json.value("union_id", Value());
        Value& requests = st["user"]["requests"];
        if (!requests.is_array()) requests = Value::array();
        if (std::find(requests.begin(), requests.end(), id) == requests.end()) requests.push_back(id);
        return fixture_.value("2305", Ok());
    });
    // The guild's own lists and the actions on its members answer by the standing of the
    // connection: its own guild and the member acted on.
    Bind(2306, [](Value& st, Session&, const Message&) { return Ok(st["applicants"]); });
    Bind(2307, [this](Value& st, Session& s, const Message& m) { return Approve(st, s, m); });
    Bind(2308, [this](Value& st, Session& s, const Message& m) { return Remove(st, s, m); });
    Bind(2309, [this](Value& st, Session&, const Message&) { return Leave(st, 2309); });
    Bind(2310, [this](Value& st, Session&, const Message&) { return Leave(st, 2310); });
    Bind(2311, [this](Value& st, Session& s, const Message& m) { return ChangePost(st, s, m); });
    Bind(2312, [this](Value& st, Session& s, const Message& m) {
        if (!engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        const std::int64_t done = engine::GetInt(st["user"], "Cur_Count", 0);
        // the pop-up holds back nothing: the day's five donations and the gold are checked here
        if (accounts_ != nullptr && accounts_->Of(s) != nullptr) {
            const std::int64_t gold = engine::GetInt(m.json, "num", 0);
            if (gold < kDonationStep || gold > kDonationMost || gold % kDonationStep != 0) return Refusal(code::kBadFormat);
            if (done >= kDonationsADay) return Refusal(code::kNoneLeft);
            const std::optional<Value> paid = PayGold(*accounts_, s, gold);
            if (!paid) return Refusal(code::kShortGold);
            PushPlayerKeys(game_, *accounts_, s, *paid);
        }
        st["user"]["Cur_Count"] = done + 1;
        Value body = fixture_.value("2312", Ok());
        body["data"]["user"] = st["user"];
        body["data"]["union"] = st["guild"];
        return body;
    });
    Bind(2313, [](Value& st, Session&, const Message&) { return Ok(st["members"]); });
    // the notice is the guild's: the guild information carries it from then on
    Bind(2314, [this](Value& st, Session&, const Message& m) {
        const Value* notice = engine::Find(m.json, "notice");
        if (!engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        if (notice == nullptr || !notice->is_string()) return Refusal(code::kBadFormat);
        st["guild"]["notice"] = *notice;
        return fixture_.value("2314", Ok());
    });
    Bind(2315, [this](Value& st, Session& s, const Message& m) { return HandOver(st, s, m); });
    // The day's sign-in grants the daily reward of the guild level's row of the sign-in table (the
    // row the sign-in pop-up shows: the level's place among the daily rows), with the guild merit
    // its words name, and the chest of the row of the sign-in days reached; the reply lists the
    // goods and carries the new merit, pushed before it; an account signs in once a day.
    Bind(2316, [this](Value& st, Session& s, const Message&) {
        const bool own = accounts_ != nullptr && accounts_->Of(s) != nullptr;
        if (own && !engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        if (own && engine::GetInt(st["user"], "Sign_State", 1) == 0) return Refusal(code::kNoneLeft);
        st["user"]["Sign_State"] = 0;
        st["user"]["All_Sign"] = engine::GetInt(st["user"], "All_Sign", 0) + 1;
        Value body = fixture_.value("2316", Ok());
        body["data"]["union_user"] = st["user"];
        if (own) {
            const std::int64_t level = engine::AsInt(st["guild"].value("level", Value(1))).value_or(1);
            const std::int64_t days = engine::GetInt(st["user"], "All_Sign", 0);
            Value reward = Value::array();
            std::vector<const Value*> daily;
            for (const Value& row : accounts_->Tables().Rows("guild_Login_Reward")) {
                const Value listed = row.value("reward", Value());
                if (RowInt(&row, "reward_Type") == kDailySignIn) daily.push_back(&row);
                if (RowInt(&row, "reward_Type") == kSignInDays && RowInt(&row, "condition") == days && listed.is_number())
                    reward.push_back(Value::array({4, listed, 1}));
            }
            std::stable_sort(daily.begin(), daily.end(), [](const Value* a, const Value* b) { return RowInt(a, "ID") < RowInt(b, "ID"); });
            if (level >= 1 && level <= static_cast<std::int64_t>(daily.size())) {
                const Value& row = *daily[static_cast<std::size_t>(level - 1)];
                const Value listed = row.value("reward", Value());
                Value goods = Value::array();
                for (const Value& r : listed.is_array() ? listed : Value::array()) goods.push_back(r);
                for (const Value& r : reward) goods.push_back(r);
                reward = std::move(goods);
                st["user"]["Feats"] = engine::GetInt(st["user"], "Feats", 0) + NamedGuildMerit(row);
            }
            body["data"]["union_user"] = st["user"];
            body["data"]["reward"] = reward;
            const Value changed = GrantRewards(*accounts_, nullptr, s, reward);
            if (!changed.empty()) PushPlayerKeys(game_, *accounts_, s, changed);
        }
        return body;
    });
    BindShop();
    BindSkills();
}

void UnionBook::Bind(std::uint32_t protoId, Answer answer) {
    game_.On(protoId, [this, protoId, answer = std::move(answer)](Session& s, const Message& m) {
        Value body = answer(Of(s), s, m);
        // a donation's gold counts in the day's activity
        if (protoId == 2312 && accounts_ != nullptr && engine::GetBool(body, "result").value_or(false))
            NoteDailyAction(game_, *accounts_, s, DailyAction::GuildGold, engine::GetInt(m.json, "num", 0));
        game_.Reply(s, m, std::move(body));
        if (pushAfter_) {
            if (accounts_ != nullptr) accounts_->SetPlayerKeys(s, Value{{"User_Union_Id", *pushAfter_}});
            s.Send(proto::kPlayerPush, Ok(Value{{"User_Union_Id", *pushAfter_}}), game_.NextPushWaterId());
            pushAfter_.reset();
        }
    });
}

Value UnionBook::Fresh() const {
    const Value info = fixture_.value("2301", Value::object()).value("data", Value::object());
    Value st{{"user", info.value("user", Value::object())},
             {"guild", info.value("union", Value::object())},
             {"members", fixture_.value("2313", Ok()).value("data", Value::array())},
             {"applicants", fixture_.value("2306", Ok()).value("data", Value::array())},
             {"inGuild", false}};
    return st;
}

// An account's own standing is built on its first guild request from the fixture entry's post
// and lists, and lives in the account's notes from then on.
Value& UnionBook::Of(const Session& session) {
    AccountService::Account* a = accounts_ != nullptr ? accounts_->Of(session) : nullptr;
    if (a == nullptr || !a->notes.contains("union") || !a->notes["union"].is_object()) return shared_;
    Value& own = a->notes["union"];
    if (own.contains("user")) return own;
    Value st = Fresh();
    for (const char* list : {"members", "applicants"})
        if (own.contains(list) && own[list].is_array()) st[list] = own[list];
    const std::int64_t post = engine::GetInt(own, "post", kMember);
    Join(st, true, static_cast<int>(post));
    const Value self = Self(session);
    auto row = MemberWith(st["members"], ZoneOf(self));
    if (row == st["members"].end()) {
        st["members"].push_back(Value{{"Cur_Value", engine::GetInt(st["user"], "Cur_Value", 0)}});
        row = std::prev(st["members"].end());
    }
    row->update(self);
    (*row)["Union_Level"] = post;
    if (post == kPresident) st["guild"]["master"]["name"] = self["name"];
    st["guild"]["c_count"] = std::to_string(st["members"].size());
    own = std::move(st);
    return own;
}

void UnionBook::Join(Value& standing, bool in, int post) {
    standing["inGuild"] = in;
    standing["user"]["Union_Level"] = in ? post : 0;
}

Value UnionBook::Self(const Session& session) const {
    static const Value kNone = Value::object();
    const Value& record = accounts_ != nullptr ? accounts_->Record(session) : kNone;
    return {{"User_Zone_Id", engine::GetInt(record, "User_Zone_Id", 0)},
            {"name", engine::GetString(record, "User_Name", "")},
            {"level", LevelOf(record)}};
}

Value UnionBook::Info(const Value& standing) const {
    Value data{{"user", standing.value("user", Value::object())}};
    if (engine::GetBool(standing, "inGuild").value_or(false)) data["union"] = standing.value("guild", Value::object());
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

Value UnionBook::Find(const Value& standing, const Message& m) const {
    const std::string what = m.json.value("find_data", Value("")).is_string() ? m.json.value("find_data", "") : "";
    const bool byId = engine::GetInt(m.json, "find_type", 0) == 1;
    Value known = fixture_.value("2304", Ok()).value("data", Value::array());
    known.push_back(fixture_.value("2301", Ok()).value("data", Value::object()).value("union", Value::object()));
    known.push_back(standing.value("guild", Value::object()));
    for (const Value& g : known) {
        const std::string key = byId ? std::to_string(engine::GetInt(g, "Union_Id", 0)) : g.value("name", "");
        if (key == what) return Ok(g);
    }
    return {{"result", true}, {"code", notice::kNoSuchGuild}, {"message", ""}};
}

Value UnionBook::Create(Value& standing, const Session& session, const Message& m) {
    Value body = fixture_.value("2302", Ok());
    if (m.json.contains("union_name")) body["data"]["name"] = m.json["union_name"];
    Value self = Self(session);
    self["Union_Level"] = kPresident;
    self["Cur_Value"] = 0;
    body["data"]["master"]["name"] = self["name"];
    standing["guild"] = body["data"];
    standing["members"] = Value::array({self});
    standing["applicants"] = Value::array();
    Join(standing, true, kPresident);
    pushAfter_ = engine::GetInt(standing["guild"], "Union_Id", 0);
    return body;
}

Value UnionBook::Leave(Value& standing, std::uint32_t protoId) {
    Join(standing, false, kMember);
    pushAfter_ = 0;
    return fixture_.value(std::to_string(protoId), Ok());
}

void UnionBook::CountMembers(Value& standing, std::int64_t change) {
    const std::int64_t count = engine::AsInt(standing["guild"].value("c_count", Value("0"))).value_or(0) + change;
    standing["guild"]["c_count"] = std::to_string(std::max<std::int64_t>(count, 0));
}

Value UnionBook::Approve(Value& standing, const Session&, const Message& m) {
    const std::int64_t who = engine::GetInt(m.json, "req_uid").value_or(0);
    Value& applicants = standing["applicants"];
    auto applicant = MemberWith(applicants, who);
    if (!engine::GetBool(standing, "inGuild").value_or(false) || applicant == applicants.end()) return Refusal(kNotInGuild);
    Value member = *applicant;
    applicants.erase(applicant);
    const Value* agree = engine::Find(m.json, "result");
    if (agree != nullptr && (agree->is_boolean() ? agree->get<bool>() : engine::AsInt(*agree).value_or(0) == 1)) {
        member["Union_Level"] = kMember;
        standing["members"].push_back(std::move(member));
        CountMembers(standing, 1);
    }
    return Ok(standing["guild"]);
}

Value UnionBook::Remove(Value& standing, const Session& session, const Message& m) {
    const std::int64_t who = engine::GetInt(m.json, "del_uid").value_or(0);
    Value& members = standing["members"];
    auto member = MemberWith(members, who);
    if (!engine::GetBool(standing, "inGuild").value_or(false) || member == members.end() || who == ZoneOf(Self(session)))
        return Refusal(kNotInGuild);
    members.erase(member);
    CountMembers(standing, -1);
    return Ok(standing["guild"]);
}

Value UnionBook::ChangePost(Value& standing, const Session& session, const Message& m) {
    const std::int64_t who = engine::GetInt(m.json, "tag_uid").value_or(0);
    auto member = MemberWith(standing["members"], who);
    const std::int64_t post = engine::GetInt(m.json, "level").value_or(0);
    if (!engine::GetBool(standing, "inGuild").value_or(false) || member == standing["members"].end() ||
        who == ZoneOf(Self(session)) || post < kVicePresident || post > kMember)
        return Refusal(kNotInGuild);
    (*member)["Union_Level"] = post;
    return Ok(*member);
}

Value UnionBook::HandOver(Value& standing, const Session& session, const Message& m) {
    const std::int64_t who = engine::GetInt(m.json, "tag_uid").value_or(0);
    const std::int64_t self = ZoneOf(Self(session));
    Value& members = standing["members"];
    auto member = MemberWith(members, who);
    if (!engine::GetBool(standing, "inGuild").value_or(false) || member == members.end() || who == self) return Refusal(kNotInGuild);
    (*member)["Union_Level"] = kPresident;
    Value& guild = standing["guild"];
    guild["master"] = {{"name", member->value("name", Value(""))}, {"icon", guild.value("master", Value::object()).value("icon", Value("10031"))}};
    auto own = MemberWith(members, self);
    if (own != members.end()) (*own)["Union_Level"] = kMember;
    standing["user"]["Union_Level"] = kMember;
    return Ok(guild);
}

// The merit shop is the player's own in its guild: the offers with what is left of each, the paid
// refreshes made and the player's feats. A purchase (2318) takes the feats of the pieces bought
// and grants them (ItemIdTriple: the cards it sells join the cards), pushed before the reply; a
// refresh (2319) fills every offer again for its diamonds (10 times the refreshes made with it,
// at most 200; 1006 when short).
void UnionBook::BindShop() {
    auto shop = [this](Value& st) -> Value& {
        Value& own = st["shop"];
        if (!own.is_object()) {
            const Value fixed = fixture_.value("2317", Ok()).value("data", Value::object());
            own = Value{{"list_goods", fixed.value("list_goods", Value::array())}, {"refresh_count", fixed.value("refresh_count", Value(0))}};
            if (!st["user"].contains("Feats")) st["user"]["Feats"] = fixed.value("Feats", Value(0));
        }
        return own;
    };
    Bind(2317, [shop](Value& st, Session&, const Message&) {
        if (!engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        Value data = shop(st);
        data["Feats"] = engine::GetInt(st["user"], "Feats", 0);
        return Ok(std::move(data));
    });
    Bind(2318, [this, shop](Value& st, Session& s, const Message& m) {
        if (!engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        const std::int64_t goods = engine::GetInt(m.json, "Goods_SerialId").value_or(0);
        const std::int64_t count = engine::GetInt(m.json, "Count").value_or(0);
        Value& list = shop(st)["list_goods"];
        auto offer = std::find_if(list.begin(), list.end(), [goods](const Value& g) { return engine::GetInt(g, "Goods_SerialId") == goods; });
        if (offer == list.end()) return Refusal(code::kMissing);
        const std::int64_t left = engine::GetInt(*offer, "Surplus_Count", 0);
        if (count <= 0 || count > left) return Refusal(code::kBadFormat);
        const std::int64_t price = engine::GetInt(*offer, "Feats", 0) * count;
        const std::int64_t feats = engine::GetInt(st["user"], "Feats", 0);
        if (price > feats) return Refusal(kNotNow, "too few feats");
        st["user"]["Feats"] = feats - price;
        (*offer)["Surplus_Count"] = left - count;
        if (accounts_ != nullptr) {
            // the goods are item ids of the item table; a card's row (the experience and
            // advancement cards the shop sells) is that card
            const Value bought = Value::array({ItemIdTriple(accounts_->Tables(), goods, count)});
            const Value changed = GrantRewards(*accounts_, nullptr, s, bought);
            if (!changed.empty()) PushPlayerKeys(game_, *accounts_, s, changed);
        }
        return Ok(Value{{"Feats", feats - price}});
    });
    Bind(2319, [this, shop](Value& st, Session& s, const Message&) {
        if (!engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        Value& own = shop(st);
        const std::int64_t done = engine::GetInt(own, "refresh_count", 0);
        if (accounts_ != nullptr && accounts_->Of(s) != nullptr) {
            const std::optional<Value> paid = PayDiamonds(*accounts_, s, std::min(kRefreshStep * (done + 1), kRefreshMost));
            if (!paid) return Refusal(code::kShortDiamonds);
            PushPlayerKeys(game_, *accounts_, s, *paid);
        }
        for (Value& offer : own["list_goods"]) offer["Surplus_Count"] = engine::GetInt(offer, "Count", 0);
        own["refresh_count"] = done + 1;
        return Ok(own);
    });
}

// The personal guild skills are the player's own in its guild: their levels, the contribution
// used on them and the learning cool-down. A learning (2321) raises one skill by one level for the
// cost of its band of five levels in the guild skill table (1204 past its last band), taken from
// the contribution left, and adds to the cool-down; clearing the cool-down (2322) costs a diamond a
// started minute (1006 when short). The guild skill (6) follows the guild's level on the client.
void UnionBook::BindSkills() {
    auto skills = [this](Value& st) -> Value& {
        Value& own = st["skills"];
        if (!own.is_object()) {
            const Value fixed = fixture_.value("2320", Ok()).value("data", Value::object());
            own = Value{{"SkillInfo", fixed.value("SkillInfo", Value::object())}, {"Use_Value", fixed.value("Use_Value", Value(0))}, {"until", 0}};
            if (!st["user"].contains("Cur_Value")) st["user"]["Cur_Value"] = fixed.value("Cur_Value", Value(0));
        }
        return own;
    };
    auto cooling = [this](const Value& own) {
        const std::int64_t now = accounts_ != nullptr ? accounts_->ServerNow() : 0;
        return std::max<std::int64_t>(0, engine::GetInt(own, "until", 0) - now);
    };
    auto body = [cooling](Value& st, const Value& own) {
        return Value{{"Cur_Value", engine::GetInt(st["user"], "Cur_Value", 0)}, {"Use_Value", engine::GetInt(own, "Use_Value", 0)}, {"Endtime", cooling(own)}};
    };
    Bind(2320, [skills, body](Value& st, Session&, const Message&) {
        if (!engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        Value& own = skills(st);
        Value data = body(st, own);
        data["SkillInfo"] = own["SkillInfo"];
        return Ok(std::move(data));
    });
    Bind(2321, [this, skills, body, cooling](Value& st, Session&, const Message& m) {
        if (!engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        const std::int64_t type = engine::GetInt(m.json, "Type").value_or(0);
        const std::int64_t level = engine::GetInt(m.json, "Level").value_or(0);
        Value& own = skills(st);
        const std::string key = std::to_string(type);
        const std::int64_t now = engine::AsInt(own["SkillInfo"].value(key, Value(0))).value_or(0);
        const Value* row = accounts_ != nullptr ? accounts_->Tables().Row("guild_skill", type) : nullptr;
        if (type < 1 || type > kPersonalSkills || row == nullptr || level != now + 1) return Refusal(code::kBadFormat);
        const Value costs = row->value("cost", Value::array());
        const std::size_t band = static_cast<std::size_t>((level + 4) / 5);
        if (!costs.is_array() || band > costs.size()) return Refusal(code::kSkillAtTop);
        const std::int64_t cost = engine::AsInt(costs[band - 1]).value_or(0);
        const std::int64_t used = engine::GetInt(own, "Use_Value", 0);
        if (cooling(own) > kMostCooling) return Refusal(kNotNow, "learning cools down");
        if (used + cost > engine::GetInt(st["user"], "Cur_Value", 0)) return Refusal(kNotNow, "too little contribution");
        own["SkillInfo"][key] = level;
        own["Use_Value"] = used + cost;
        own["until"] = accounts_->ServerNow() + cooling(own) + kLearnCooling;
        Value data = body(st, own);
        data["Type"] = type;
        data["Level"] = level;
        return Ok(std::move(data));
    });
    Bind(2322, [this, skills, cooling](Value& st, Session& s, const Message&) {
        if (!engine::GetBool(st, "inGuild").value_or(false)) return Refusal(kNotInGuild);
        Value& own = skills(st);
        const std::int64_t left = cooling(own);
        if (left <= 0) return Refusal(kNotNow, "no cool-down");
        if (accounts_ != nullptr && accounts_->Of(s) != nullptr) {
            const std::optional<Value> paid = PayDiamonds(*accounts_, s, (left + 59) / 60);
            if (!paid) return Refusal(code::kShortDiamonds);
            PushPlayerKeys(game_, *accounts_, s, *paid);
        }
        own["until"] = 0;
        return fixture_.value("2322", Ok());
    });
}

}  // namespace testserver

/*
 * Turns replies from the event bus into calls on the callbacks that screens have set. Each router
 * is a table of routes: Listen puts a route on the bus, and OnReply checks the reply, shapes the
 * argument by the route's kind and only then looks up the callback by id. A callback may therefore
 * be set before or after Listen, but a reply that finds none is dropped. The two functions at the
 * end read city and round rows from the configuration.
 */
#include "game/ui/unionWars/union_wars_data.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_links.h"
#include "game/data/reader/config_reader.h"
#include "game/data/value_forms.h"
#include "game/system/event/event_system.h"

namespace {

using engine::Value;
using Kind = UnionWarsData::Kind;

// An absent or unreadable number becomes 0, so callbacks can use these fields without testing
// their type.
Value Number(const Value& v) { return user_forms::ReadNumber(v).value_or(0); }

// The fighters of a city battle, their numbers as numbers and the name as text.
Value Fighters(const Value& data) {
    // A reply without `data` gives the callback null here, while Notices gives it an empty list.
    if (!data.is_array()) return nullptr;
    Value out = Value::array();
    for (const Value& e : data) {
        if (!e.is_object()) continue;
        // The entry is copied whole and then overwritten, so other fields pass through and the
        // named ones exist even when they were not sent: an entry holding just Order 3 leaves with
        // Order 3 and the other four numbers 0.
        Value f = e;
        for (const char* key : {"Attack", "Card_SerialId", "Defence", "Order", "User_Zone_Id"}) f[key] = Number(engine::GetOr(e, key));
        f["User_Name"] = user_forms::AsText(engine::GetOr(e, "User_Name", ""));
        out.push_back(std::move(f));
    }
    return out;
}

// The battle reports; an absent list is an empty one, other kinds pass as sent.
Value Notices(const Value& data) {
    Value out = Value::array();
    if (!data.is_array()) return out;
    for (const Value& e : data) {
        if (!e.is_object()) continue;
        Value n = e;
        n["type"] = Number(engine::GetOr(e, "type"));
        n["name"] = user_forms::AsText(engine::GetOr(e, "name", ""));
        // Both tests read the converted copy, so `type` has to be made a number before them.
        if (n["type"] == 1) n["winNumber"] = user_forms::AsText(engine::GetOr(e, "winNumber", ""));
        if (n["type"] == 2) n["City_Id"] = Number(engine::GetOr(e, "City_Id"));
        out.push_back(std::move(n));
    }
    return out;
}

}  // namespace

// The bus handlers hold `this`, so they must be off the bus before the object goes.
UnionWarsData::~UnionWarsData() { Destroy(); }

void UnionWarsData::Listen(std::initializer_list<int> ids) {
    if (gEvent == nullptr) return;
    for (int id : ids) {
        if (listening_.count(id) > 0) continue;
        for (const Route& route : routes_) {
            if (route.id != id) continue;
            // The handler keeps a reference into `routes_`, which stays valid because the vector
            // is not changed after construction and the object cannot be copied.
            gEvent->Reg(id, this, route.handler, [this, &route](const EventArg& arg) { OnReply(route, arg.Data()); });
            listening_.insert(id);
        }
    }
}

void UnionWarsData::Destroy() {
    if (gEvent != nullptr) {
        for (const Route& route : routes_)
            if (listening_.count(route.id) > 0) gEvent->Remove(route.id, this, route.handler);
    }
    // Clearing the set lets a later Listen register the same ids again; the callbacks themselves
    // are kept.
    listening_.clear();
}

void UnionWarsData::OnReply(const Route& route, const Value& reply) {
    const bool checks = route.kind != Kind::Whole;
    // A Whole reply skips this test, so its callback also receives refusals and has to read
    // `result` itself. For the other kinds a missing `result` counts as refused.
    if (checks && engine::GetBool(reply, "result") != true) {
        if (onRefused) onRefused(reply);
        else engine::LogInfo("[unionWars] {} refused with no one to say it", route.handler);
        return;
    }
    if (route.kind == Kind::Fighters || route.kind == Kind::Notices) {
        // A list that came as something else is dropped rather than shown as an empty one.
        const Value& list = engine::GetOr(reply, "data");
        if (!list.is_null() && !list.is_array()) {
            engine::LogWarn("[unionWars] {} not taken: its data is no list", route.handler);
            return;
        }
    }
    Value arg;
    switch (route.kind) {
        case Kind::Whole: arg = reply; break;
        case Kind::Data: arg = engine::GetOr(reply, "data"); break;
        case Kind::Code: arg = Number(engine::GetOr(reply, "code")); break;
        case Kind::Fighters: arg = Fighters(engine::GetOr(reply, "data")); break;
        case Kind::Notices: arg = Notices(engine::GetOr(reply, "data")); break;
        // Such a route is still worth listening to, because a refusal has already gone to
        // `onRefused` above.
        case Kind::NoCallback: return;
    }
    auto it = tCallBackFunc.find(route.id);
    if (it == tCallBackFunc.end() || !it->second) return;
    auto fn = it->second;  // the callback may set another for its own id
    fn(arg);
}

// The kind fixes what a callback receives: for an accepted reply with code 1000, 2404 hands on the
// number 1000 alone, while 2402 would hand on the entire reply.
UnionWarsBeforeFight::UnionWarsBeforeFight()
    : UnionWarsData({
          {2401, "getWarsStatusResp", Kind::Data},
          {2402, "getAllCityInfoResp", Kind::Whole},
          {2403, "getOneCityInfoResp", Kind::Data},
          {2404, "ApplyCityReq", Kind::Code},
          {2405, "getSelfCityInfoResp", Kind::Whole},
          {2406, "getAllFighterInfoResp", Kind::Fighters},
          {2407, "MofidyFighterListResp", Kind::Data},
          {2408, "goToFightResp", Kind::NoCallback},
          {2409, "exitFightResp", Kind::NoCallback},
          {2412, "currentFightInfoResp", Kind::Whole},
          {2414, "getWorldNoticeResp", Kind::Notices},
      }) {}

UnionWarsFightRecord::UnionWarsFightRecord()
    : UnionWarsData({
          {2410, "getOneCityRecord", Kind::Data},
          {2411, "getAllCityRecord", Kind::Whole},
      }) {}

UnionWarsBeforeFight& unionwarsBeforeFight() { return ModuleRegistry::Get<UnionWarsBeforeFight>(); }
UnionWarsFightRecord& unionwarsFightRecord() { return ModuleRegistry::Get<UnionWarsFightRecord>(); }

const Value* UnionWarsCity(const Value& cityId) {
    const auto id = user_forms::ReadNumber(cityId);
    // Callers must expect null for an unreadable id or before the configuration reader exists.
    if (!id || gConfigReader == nullptr) return nullptr;
    return gConfigReader->GetTable("unionWarsCityConfig").Find(*id);
}

std::string UnionWarsRoundTitle(const Value& round) {
    const auto id = user_forms::ReadNumber(round);
    if (!id || gConfigReader == nullptr) return {};
    const Value* row = gConfigReader->GetTable("unionWarsCityConfig", "roundData").Find(*id);
    return row != nullptr ? engine::GetString(*row, "title", "") : "";
}

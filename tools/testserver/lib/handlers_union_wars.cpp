// The game server's answers to the guild-war module (2400), from fixtures/union_wars/replies.json;
// other outcomes a test binds in their place from fixtures/union_wars/bodies.json.
#include "testserver/lib/handlers_union_wars.h"

#include <algorithm>
#include <stdexcept>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

using engine::Value;

// Reads a number from the request body and gives 0 when the body is no object, the key is missing
// or its value does not read as a number. A request without "City_Id" is therefore handled as one
// for city 0.
std::int64_t NumberIn(const Message& m, const char* key) {
    const Value* v = m.json.is_object() ? engine::Find(m.json, key) : nullptr;
    return v != nullptr ? engine::AsInt(*v).value_or(0) : 0;
}

// The round's times as offsets from now: applications close, the fight starts, the fight ends.
struct Offsets {
    // Each is added to the clock's now, so a negative offset is a moment already past.
    std::int64_t apply, fight, over;
};

// The three offsets rise within each phase, and the signs place now between two of them. With now
// at 10000, Preparation gives 9400, 10600 and 11800: applications have closed and the fight is
// still to start.
Offsets OffsetsOf(UnionWarsBook::Phase phase) {
    switch (phase) {
    case UnionWarsBook::Phase::BeforeApply: return {3600, 7200, 10800};
    case UnionWarsBook::Phase::Preparation: return {-600, 600, 1800};
    case UnionWarsBook::Phase::Fight: return {-1800, -60, 1200};
    case UnionWarsBook::Phase::Over: return {-3600, -1800, -60};
    }
    // Reached only by a value outside the enumerators, which is treated as BeforeApply.
    return {3600, 7200, 10800};
}

}  // namespace

std::optional<UnionWarsBook::Phase> UnionWarsPhaseNamed(std::string_view name) {
    if (name == "before-apply") return UnionWarsBook::Phase::BeforeApply;
    if (name == "preparation") return UnionWarsBook::Phase::Preparation;
    if (name == "fight") return UnionWarsBook::Phase::Fight;
    if (name == "over") return UnionWarsBook::Phase::Over;
    return std::nullopt;
}

engine::Value UnionWarsReply(const std::string& fixtureDir, const std::string& name) {
    const engine::Value bodies = LoadFixture(fixtureDir, "union_wars/bodies");
    const engine::Value* body = engine::Find(bodies, name);
    if (body == nullptr) throw std::runtime_error("union_wars/bodies.json has no reply " + name);
    return *body;
}

UnionWarsBook::UnionWarsBook(Server& game, const std::string& fixtureDir, std::function<std::int64_t()> clock)
    : game_(game), fixtureDir_(fixtureDir), clock_(std::move(clock)), fixture_(LoadFixture(fixtureDir, "union_wars/replies")) {
    const Value cities = fixture_.value("2402", Ok()).value("data", Value::object());
    applied_ = cities.value("attCityId", Value::array());
    // Apply searches and appends to this list, so anything but an array in the fixture is replaced
    // by an empty one.
    if (!applied_.is_array()) applied_ = Value::array();
    applications_ = fixture_.value("2405", Ok()).value("data", Value::object());
    currentBattle_ = fixture_.value("2412", Ok());
    // Gives every numbered body of the fixture a fixed answer first. The bindings after the loop
    // take some of the same ids again and rely on the later binding replacing this one, so they
    // must stay below it.
    for (const auto& [key, body] : fixture_.items()) {
        const auto id = engine::AsInt(Value(key));
        // Keys that are no positive number name no message; the cast to unsigned would turn a
        // negative one into a large id.
        if (!id || *id <= 0) continue;
        Bind(static_cast<std::uint32_t>(*id), [body = body](const Message&) { return body; });
        game_.MarkFixedReply(static_cast<std::uint32_t>(*id));
    }
    Bind(2402, [this](const Message&) { return Cities(); });
    Bind(2403, [this](const Message& m) {
        const auto city = static_cast<int>(NumberIn(m, "City_Id"));
        // A count set by a test or raised by Apply wins; until then every city answers the same
        // fixture body.
        if (auto it = counts_.find(city); it != counts_.end()) return Ok(it->second);
        return fixture_.value("2403", Ok(0));
    });
    Bind(2404, [this](const Message& m) { return Apply(m); });
    Bind(2405, [this](const Message&) { return Ok(applications_); });
    Bind(2408, [this](const Message& m) { return JoinOrLeave(m, true); });
    Bind(2409, [this](const Message& m) { return JoinOrLeave(m, false); });
    Bind(2412, [this](const Message&) { return currentBattle_; });
    Bind(2406, [this](const Message& m) { return Fighters(m); });
    Bind(2407, [this](const Message& m) { return Arrange(m); });
}

// The key takes `Type` as sent, and only "data" is replaced, so the rest of the fixture's body
// stays even after an arrangement.
Value UnionWarsBook::Fighters(const Message& m) {
    const std::pair<int, int> key{static_cast<int>(NumberIn(m, "City_Id")), static_cast<int>(NumberIn(m, "Type"))};
    Value body = fixture_.value("2406", Ok(Value::array()));
    if (const auto it = fighters_.find(key); it != fighters_.end()) body["data"] = it->second;
    return body;
}

// The list keeps the fighters named, in the order named; a zone id of no fighter of the list is
// refused (1003) and changes nothing.
Value UnionWarsBook::Arrange(const Message& m) {
    const std::pair<int, int> key{static_cast<int>(NumberIn(m, "City_Id")), static_cast<int>(NumberIn(m, "Type"))};
    const Value* order = engine::Find(m.json, "Applyer_List");
    if (order == nullptr || !order->is_array()) return Refusal(code::kBadFormat);
    // Starts from the list as last arranged, so a fighter left out once cannot be named again.
    // From zones 7, 8, 9 the order 9, 7 gives 9 `Order` 1 and 7 `Order` 2, and drops 8.
    const Value before = Fighters(m).value("data", Value::array());
    Value arranged = Value::array();
    for (const Value& zone : *order) {
        const auto id = engine::AsInt(zone);
        // The test of `id` keeps an unreadable zone id from matching a fighter whose own id is
        // unreadable too, as two empty optionals compare equal.
        auto fighter = std::find_if(before.begin(), before.end(), [&](const Value& f) {
            return id && engine::AsInt(f.value("User_Zone_Id", Value())) == id;
        });
        if (fighter == before.end()) return Refusal(code::kMissing);
        Value entry = *fighter;
        entry["Order"] = static_cast<std::int64_t>(arranged.size()) + 1;
        arranged.push_back(std::move(entry));
    }
    // Stored only once every zone id has been found, so a refusal midway leaves the former order
    // in place.
    fighters_[key] = arranged;
    return Ok(*order);
}

// Wraps an answer so that a push it leaves in `pushAfter_` goes out after its reply. The handler
// keeps `this`, so the book must outlive its use by the server.
void UnionWarsBook::Bind(std::uint32_t protoId, std::function<Value(const Message&)> answer) {
    game_.On(protoId, [this, answer = std::move(answer)](Session& s, const Message& m) {
        game_.Reply(s, m, answer(m));
        if (pushAfter_) {
            auto push = std::move(pushAfter_);
            // Cleared explicitly because a moved-from std::function has no specified content; a
            // leftover would be pushed again after the next reply.
            pushAfter_ = nullptr;
            push();
        }
    });
}

void UnionWarsBook::SetPhase(Phase phase) {
    const std::int64_t now = clock_();
    const Offsets o = OffsetsOf(phase);
    apply_ = now + o.apply;
    fight_ = now + o.fight;
    over_ = now + o.over;
    phaseSet_ = true;
}

void UnionWarsBook::UseCurrentBattle(const std::string& body) {
    // An unknown name throws before the assignment, so the former battle stays.
    currentBattle_ = body.empty() ? fixture_.value("2412", Ok()) : UnionWarsReply(fixtureDir_, body);
}

void UnionWarsBook::PushFightList(int city, int side, std::int64_t applyNumber) {
    game_.Push(proto::kPlayerPush, Ok({{"UnionFightList", {{"ApplyNumber", applyNumber}, {"City_Id", city}, {"FighterList", Value::array()}, {"Type", side}}}}));
}

Value UnionWarsBook::Cities() {
    // Without a chosen phase the round starts at the first request for the city data, and later
    // requests find the same times.
    if (!phaseSet_) SetPhase(Phase::BeforeApply);
    Value body = fixture_.value("2402", Ok(Value::object()));
    Value& data = body["data"];
    data["cutdownApply"] = apply_;
    data["cutdownFight"] = fight_;
    data["overFight"] = over_;
    data["attCityId"] = applied_;
    return body;
}

Value UnionWarsBook::Apply(const Message& m) {
    const auto city = static_cast<int>(NumberIn(m, "City_Id"));
    // Any other code is answered without touching the marked cities or the counts.
    if (applyCode_ == 1000) {
        if (std::find(applied_.begin(), applied_.end(), Value(city)) == applied_.end()) applied_.push_back(city);
        auto it = counts_.find(city);
        // The count goes on from the city's own value or else the fixture's: 2 becomes 3, which
        // 2403 then answers.
        const Value before = it != counts_.end() ? it->second : fixture_.value("2403", Ok(0)).value("data", Value(0));
        // A count that is no number is left as it is: the client reads it as 0 either way.
        if (const auto n = engine::AsInt(before)) counts_[city] = *n + 1;
    }
    return {{"result", true}, {"code", applyCode_}, {"message", ""}};
}

Value UnionWarsBook::JoinOrLeave(const Message& m, bool join) {
    const auto city = static_cast<int>(NumberIn(m, "City_Id"));
    const auto side = static_cast<int>(NumberIn(m, "Type"));
    // Any `Type` other than 2 means the attack list. A missing list is created empty, so the
    // search below ends in a refusal.
    Value& list = applications_[side == 2 ? "Defence" : "Attack"];
    if (!list.is_array()) list = Value::array();
    auto entry = std::find_if(list.begin(), list.end(), [city](const Value& e) {
        const Value* id = e.is_object() ? engine::Find(e, "cityId") : nullptr;
        return id != nullptr && engine::AsInt(*id) == city;
    });
    if (entry == list.end()) return Refusal(code::kMissing);
    const std::int64_t before = engine::AsInt((*entry).value("applyNumber", Value(0))).value_or(0);
    // Leaving stops at 0, so the count sent is never negative through a departure.
    const std::int64_t after = join ? before + 1 : std::max<std::int64_t>(0, before - 1);
    (*entry)["applyNumber"] = after;
    applications_["MyApplyCityId"] = join ? city : 0;
    // Only noted here, with its values copied; Bind sends it once the reply is out.
    pushAfter_ = [this, city, side, after] { PushFightList(city, side, after); };
    return Ok();
}

}  // namespace testserver

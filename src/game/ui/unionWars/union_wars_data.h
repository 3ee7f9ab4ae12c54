#pragma once
// The guild-war routers: two objects take the guild-war replies off the bus, hand a failed reply
// to `onRefused` where their handler checks, convert a few fields and hand the reply on
// to the one callback the waiting screen set for that id (the last one set wins; callbacks stay
// until replaced). `unionwarsBeforeFight` routes eligibility, cities, applications, fighters, the
// current battle and the reports (2401 to 2409, 2412, 2414), `unionwarsFightRecord` the records
// (2410, 2411). Registrations start with the opener and end with Destroy; both live for the run.
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/value.h"

class UnionWarsData {
public:
    using Callback = std::function<void(const engine::Value&)>;
    // What a handler does with a reply before its callback.
    enum class Kind { Data, Whole, Code, Fighters, Notices, NoCallback };
    struct Route {
        int id;
        std::string_view handler;
        Kind kind;
    };

    explicit UnionWarsData(std::vector<Route> routes) : routes_(std::move(routes)) {}
    ~UnionWarsData();
    UnionWarsData(const UnionWarsData&) = delete;
    UnionWarsData& operator=(const UnionWarsData&) = delete;

    void RegNetCallback(int protoId, Callback callback) { tCallBackFunc[protoId] = std::move(callback); }
    // Registers the routes of these ids on the bus; one already registered is not added again.
    void Listen(std::initializer_list<int> ids);
    // Removes every registration.
    void Destroy();
    bool IsListening(int protoId) const { return listening_.count(protoId) > 0; }

    std::map<int, Callback> tCallBackFunc;
    // Told of a refused reply; the catalogue's face of the router sets it to the error box.
    Callback onRefused;

private:
    void OnReply(const Route& route, const engine::Value& reply);

    std::vector<Route> routes_;
    std::set<int> listening_;
};

// The eligibility and battle-preparation router, with its registration steps.
class UnionWarsBeforeFight : public UnionWarsData {
public:
    UnionWarsBeforeFight();
    void InitStatus() { Listen({2401}); }
    void Init() { Listen({2402, 2403, 2404, 2405, 2412, 2414}); }
    void RegNetJoinWarsHistory() { Listen({2406, 2408, 2409, 2407}); }
};

class UnionWarsFightRecord : public UnionWarsData {
public:
    UnionWarsFightRecord();
    void Init() { Listen({2411, 2410}); }
};

UnionWarsBeforeFight& unionwarsBeforeFight();
UnionWarsFightRecord& unionwarsFightRecord();

// The city configuration row of a city id, or nothing.
const engine::Value* UnionWarsCity(const engine::Value& cityId);
// The title of a round (`roundData`), or "" for none.
std::string UnionWarsRoundTitle(const engine::Value& round);


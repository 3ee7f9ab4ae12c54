// The roles of the accounts: a new role's state, and the user ids, zone ids and invitation codes
// that tell the accounts apart.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "testserver/lib/handlers_claims.h"
#include "testserver/lib/handlers_daily.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

using engine::Value;

// Keys of the player information that are the server's and the day's, not the player's: a new
// role has them as every other player has.
constexpr const char* kWorldKeys[] = {"Server_Id", "Server_Time", "State", "WorldBoss_Time", "Function_On_Off"};
// The offers whose first number says whether the offer runs (the server's) and whose other
// numbers are the player's spend and claims.
constexpr const char* kOfferKeys[] = {"DailyRecharge", "SectionRecharge", "EverydayPay", "DuringPay"};

// The offer text with its open flag and the player's part set to nothing.
std::string FreshOffer(const Value& text) {
    std::vector<std::int64_t> numbers = SlashNumbers(text);
    if (numbers.empty()) numbers.push_back(0);
    std::fill(numbers.begin() + 1, numbers.end(), 0);
    return SlashText(numbers);
}

// The continuous recharge ("0_status/date/1_state-amount/.../7_state-amount") with the offer's
// status and date and no day recharged.
std::string FreshContinuousRecharge(const Value& text) {
    const std::string shared = text.is_string() ? text.get<std::string>() : std::string();
    std::vector<std::string> pieces;
    for (std::size_t at = 0; pieces.size() < 2;) {
        const std::size_t slash = shared.find('/', at);
        pieces.push_back(shared.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    pieces.resize(2);
    if (pieces[0].empty()) pieces[0] = "0_0";
    if (pieces[1].empty()) pieces[1] = "0";
    std::string fresh = pieces[0] + "/" + pieces[1];
    for (int day = 1; day <= 7; ++day) fresh += "/" + std::to_string(day) + "_0-0";
    return fresh;
}

// "kind,current,goal[,total]|..." with every current count from `count` (0 for none), the goals at
// 0 for the achievement goals to set, and any total kept.
std::string CountedEntries(const Value& shared, const std::function<std::int64_t(std::int64_t)>& count) {
    const std::string text = shared.is_string() ? shared.get<std::string>() : std::string();
    std::string fresh;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t bar = text.find('|', at);
        if (bar == std::string::npos) bar = text.size();
        std::vector<std::int64_t> entry = CommaNumbers(Value(text.substr(at, bar - at)), 3);
        entry[1] = count(entry[0]);
        entry[2] = 0;
        fresh += (fresh.empty() ? "" : "|") + CommaText(entry);
        at = bar + 1;
    }
    return fresh;
}

}  // namespace

// A new role starts at level 1 of the player table with no experience, on the first stage and at
// module 1 of the beginner guide, and from nothing of another player: no VIP tier or privilege it
// did not buy, nothing recharged, no fights, ranks, boss damage, tower floors, activity or offers
// taken part in, an empty bag, mailbox, friend list and help list, and the task table's first
// tasks with no progress. Only the server's keys (its time, the world boss's, which offers run)
// are the shared player's. A field the registration left out takes the new-role file's.
void AccountService::Register(Session& s, const Message& m) {
    const std::int64_t code = registerCode_;
    if (code == 1000) {
        if (Account* a = FindUser(engine::GetInt(m.json, "User_Id", 0))) {
            a->hasRole = true;
            // the zone id the account got at its registration, which the starter cards' ids follow
            std::int64_t zone = engine::GetInt(a->record, "User_Zone_Id", 0);
            if (zone <= 0) zone = NextZoneId();
            a->record = NewRoleRecord(*a, zone);
            a->guide = Value::object();
            StartNewRole(*a);
            const Value role{{"User_Name", m.json.value("User_Name", Value(""))},
                             {"Sex", m.json.value("Sex", Value(-1))},
                             {"My_Img_Id", m.json.value("my_img_id", Value(0))}};
            for (const auto& [key, value] : role.items()) {
                if (!(value.is_number() && engine::AsInt(value).value_or(0) <= 0) && value != "") a->record[key] = value;
            }
        }
        // A test that asked for "no role yet" gets the player once the role exists.
        if (outcome_ == code::kNoRole) outcome_.reset();
    }
    game_.Reply(s, m, code == 1000 ? Ok() : Refusal(code));
}

Value AccountService::NewRoleRecord(const Account& a, std::int64_t zone) {
    const Value& shared = SharedRecord();
    Value record = Value::object();
    for (const char* key : kWorldKeys)
        if (const Value* v = engine::Find(shared, key)) record[key] = *v;
    for (const char* group : {"record", "currency"}) {
        const Value keys = newRole_.value(group, Value::object());
        if (keys.is_object()) record.update(keys);
    }
    record["User_Id"] = a.userId;
    record["User_Zone_Id"] = zone;
    record["User_Name"] = a.name;
    if (!a.lastServer.is_null()) record["Server_Id"] = a.lastServer;
    record["Vip_Level"] = "1,0";
    const std::int64_t now = ServerNow();
    const Value* row = tables_.Row("playerInfo_config", 1);
    for (const char* key : {"User_Energy", "Max_User_Energy"}) record[key] = RowInt(row, "energyPointMax");
    for (const char* key : {"User_Physicl", "Max_User_Physicl"}) record[key] = RowInt(row, "physicalPointMax");
    for (const char* key : {"Last_Energy_Date", "Last_Physicl_Date"}) record[key] = now;
    record["Card_Package_Size"] = RowInt(row, "cardSpace");
    const Value& floors = tables_.Rows("climb_tower");
    const std::string first = std::to_string(floors.empty() ? 0 : RowInt(&floors[0], "id"));
    record["Last_Tower_SerialId"] = first + "|" + first;
    for (const char* key : kOfferKeys) record[key] = FreshOffer(shared.value(key, Value()));
    record["ConRecharge"] = FreshContinuousRecharge(shared.value("ConRecharge", Value()));
    record["Invitation_Code"] = InvitationCodeFor(zone) + ",0,0,0";
    // the card counts of the achievements are the starter cards' own, by quality and by rarity
    const Value cards = newRole_.value("cards", Value::array());
    auto counted = [&cards](const std::function<std::int64_t(const Value&)>& of) {
        return [&cards, of](std::int64_t kind) {
            return static_cast<std::int64_t>(std::count_if(cards.begin(), cards.end(), [&](const Value& c) { return of(c) == kind; }));
        };
    };
    record["Card_Quality_Count"] = CountedEntries(shared.value("Card_Quality_Count", Value()),
                                                  counted([](const Value& c) { return engine::GetInt(c, "Quality", 0); }));
    record["Card_Rarity_Count"] = CountedEntries(shared.value("Card_Rarity_Count", Value()), counted([this](const Value& c) {
        return RowInt(tables_.Row("card_config", engine::GetInt(c, "Card_SerialId", 0)), "rarity");
    }));
    // the day starts as every new day does, and every achievement waits at its first step
    record.update(NewDayKeys(record, tables_));
    record.update(FirstAchievementGoals(record, tables_));
    return record;
}

// The level-1 row gives the energies, their limits and the card places (NewRoleRecord); the
// starter cards take the ids the beginner guide looks for (100000 x zone id + the starter's number).
void AccountService::StartNewRole(Account& a) {
    const std::int64_t zone = engine::GetInt(a.record, "User_Zone_Id", 0);
    auto starterId = [zone](const Value& e) { return 100000 * zone + engine::GetInt(e, "Starter", 0); };
    Value cards = Value::array();
    for (Value card : newRole_.value("cards", Value::array())) {
        card["User_Card_Id"] = starterId(card);
        card.erase("Starter");
        cards.push_back(std::move(card));
    }
    Value teams = Value::array();
    for (Value team : newRole_.value("teams", Value::array())) {
        Value members = Value::array();
        for (const Value& m : team.value("data", Value::array())) {
            members.push_back(Value{{"Position", m.value("Position", Value(0))}, {"User_Card_Id", starterId(m)}});
        }
        team["data"] = std::move(members);
        teams.push_back(std::move(team));
    }
    a.parts = Value::object();
    a.parts["1201"] = Ok(std::move(cards));
    a.parts["2201"] = Ok(newRole_.value("equipment", Value::array()));
    a.parts["1209"] = Ok(newRole_.value("collection", Value::object()));
    a.parts["1801"] = Ok(Value::array());
    a.teams = std::move(teams);
    // the server's notes begin empty too: the bag of the new-role file, no mail, no friend
    // requests or help requests, the task table's first tasks, and the mark that the other books
    // begin the role's parts from nothing
    Value items = newRole_.value("items", Value::object());
    a.notes = Value{{"items", items.is_object() ? items : Value::object()},
                    {"mailbox", Value::array()},
                    {"friendRequests", Value::array()},
                    {"helps", Value::array()},
                    {"tasks", FirstTasks()},
                    {"startedNew", true}};
    a.pushes = Value::array();
}

// The tasks no other task leads to, each open and not begun; the sign-in moves them on by the
// role's own record.
Value AccountService::FirstTasks() {
    const Value& rows = tables_.Rows("mission_config");
    std::set<std::int64_t> followUps;
    for (const Value& row : rows) followUps.insert(RowInt(&row, "followMission"));
    Value tasks = Value::array();
    for (const Value& row : rows) {
        const std::int64_t id = RowInt(&row, "id");
        if (id > 0 && !followUps.contains(id)) tasks.push_back(Value{{"Task_SerialId", id}, {"state", 1}});
    }
    return tasks;
}

bool AccountService::StartedNew(const Account& a) { return engine::GetBool(a.notes, "startedNew").value_or(false); }

std::string AccountService::InvitationCodeFor(std::int64_t zone) { return "z" + std::to_string(zone); }

AccountService::Account* AccountService::FindZone(std::int64_t zone) {
    for (Account& a : accounts_)
        if (zone > 0 && engine::GetInt(a.record, "User_Zone_Id", 0) == zone) return &a;
    return nullptr;
}

// Zone ids and user ids are two numberings: a new one of either is none of the other's in use.
bool AccountService::IdTaken(std::int64_t id) const {
    return std::any_of(accounts_.begin(), accounts_.end(),
                       [id](const Account& a) { return a.userId == id || engine::GetInt(a.record, "User_Zone_Id", 0) == id; });
}

std::int64_t AccountService::NextZoneId() {
    while (IdTaken(nextZoneId_)) ++nextZoneId_;
    return nextZoneId_++;
}

std::int64_t AccountService::NextUserId() {
    while (IdTaken(nextUserId_)) ++nextUserId_;
    return nextUserId_++;
}

// An account whose zone id is none or an earlier account's (a state saved when every account
// shared one) gets a fresh one, and a registered account whose user id lies among the zone ids (a
// state saved when registered user ids began at 20001) a fresh user id; an account whose own
// invitation code is an earlier account's gets one of its zone id. The first holder keeps its own.
void AccountService::TellAccountsApart() {
    std::set<std::int64_t> zones;
    for (Account& a : accounts_) {
        std::int64_t zone = engine::GetInt(a.record, "User_Zone_Id", 0);
        if (zone <= 0 || zones.contains(zone)) {
            zone = NextZoneId();
            a.record["User_Zone_Id"] = zone;
        }
        zones.insert(zone);
    }
    for (Account& a : accounts_) {
        if (a.userId < kLowestZoneId) continue;
        a.userId = NextUserId();
        a.record["User_Id"] = a.userId;
    }
    std::set<std::string> codes;
    for (Account& a : accounts_) {
        const std::string text = engine::GetString(a.record, "Invitation_Code", "");
        const std::string own = text.substr(0, text.find(','));
        if (!own.empty() && !codes.contains(own)) {
            codes.insert(own);
            continue;
        }
        const std::string fresh = InvitationCodeFor(engine::GetInt(a.record, "User_Zone_Id", 0));
        a.record["Invitation_Code"] = fresh + (own.empty() && text.find(',') == std::string::npos ? ",0,0,0" : text.substr(text.find(',')));
        codes.insert(fresh);
    }
}

}  // namespace testserver

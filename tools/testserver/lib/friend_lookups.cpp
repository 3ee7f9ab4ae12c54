/*
 * Answers what one player may see of another by merging live account state with fixture data.
 * FriendFace picks the source of the name, level and leader, and AsFriendShows lays that face over
 * a row. BindFriendLookups installs the overlay as the accounts' `friendShown` hook and uses it
 * again for the details reply, so the two agree. Teams from any source become a VersusSide first,
 * and TeamInfo alone turns that into reply fields. The handlers keep references to the server and
 * the accounts, which must outlive them; the fixtures are read once at binding and held as copies.
 */
#include "testserver/lib/friend_lookups.h"

#include <algorithm>
#include <vector>

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_progress.h"
#include "testserver/lib/replies.h"
#include "testserver/lib/versus_records.h"

namespace testserver {

namespace {

using engine::Value;

constexpr std::int64_t kTeamTypes = 3;  // explore, attack, defence
constexpr std::int64_t kLeaderPosition = 5;
constexpr std::int64_t kNoLeader = 10031;  // the portrait of a player whose explore team has no leader
constexpr const char* kFaceKeys[] = {"User_Name", "Vip_Level", "Card_SerialId"};

// Accepts a code sent as JSON text or as a whole number; any other kind becomes the empty text,
// which the look-up treats as nothing typed.
std::string IdText(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return {};
}

// One team as the details carry it: the five design card ids by position and the cards' sums.
Value TeamInfo(const VersusSide& side) {
    Value ids = Value::array();
    for (std::int64_t position = 1; position <= 5; ++position) {
        const VersusFighter* f = side.At(position);
        // An empty position still writes 0, so the array has five entries and position p stays at
        // index p - 1.
        ids.push_back(f != nullptr ? f->cardId : 0);
    }
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    for (const VersusFighter& f : side.fighters) {
        attack += f.attack;
        defence += f.defence;
    }
    return Value{{"Card_SerialIds", std::move(ids)}, {"Attack", attack}, {"Defence", defence}};
}

// The account's team of a type over its own cards and equipment.
VersusSide AccountTeam(AccountService& accounts, const AccountService::Account& a, std::int64_t type) {
    return TeamSide(accounts.Tables(), accounts.ListOf(a, "1201"), accounts.ListOf(a, "2201"), a.teams, type);
}

}  // namespace

std::optional<Value> FriendFace(AccountService& accounts, const AccountService::Account& viewer, std::int64_t zone) {
    if (zone <= 0) return std::nullopt;
    // An account comes before the viewer's list, so its current state wins over a stored row. An
    // account without a role falls through to the row.
    if (const AccountService::Account* a = accounts.FindZone(zone); a != nullptr && a->hasRole) {
        const VersusSide explore = AccountTeam(accounts, *a, kExploreTeam);
        const VersusFighter* leader = explore.At(kLeaderPosition);
        return Value{{"User_Name", a->record.value("User_Name", Value(a->name))},
                     {"Vip_Level", LevelOf(a->record)},
                     {"Card_SerialId", leader != nullptr ? leader->cardId : kNoLeader}};
    }
    for (const Value& row : accounts.ListOf(viewer, "1801")) {
        if (engine::GetInt(row, "User_Zone_Id") != zone) continue;
        Value face = Value::object();
        // Only fields the row has are copied: a null put in for an absent one would overwrite the
        // shown value in AsFriendShows.
        for (const char* key : kFaceKeys)
            if (row.contains(key)) face[key] = row[key];
        return face;
    }
    return std::nullopt;
}

Value AsFriendShows(AccountService& accounts, const AccountService::Account& viewer, Value shown) {
    if (!shown.is_object()) return shown;
    // A missing zone id becomes 0, for which FriendFace has no face, so `shown` comes back
    // unchanged. Otherwise only the face's keys are replaced and the rest, such as `Union_Name`,
    // stay.
    if (const auto face = FriendFace(accounts, viewer, engine::GetInt(shown, "User_Zone_Id").value_or(0))) shown.update(*face);
    return shown;
}

void BindFriendLookups(Server& game, const std::string& fixtureDir, AccountService& accounts) {
    accounts.friendShown = [&accounts](const AccountService::Account& viewer, Value shown) {
        return AsFriendShows(accounts, viewer, std::move(shown));
    };
    const Value teams = LoadFixture(fixtureDir, "friend/teams");
    const Value detail = LoadFixture(fixtureDir, "friend/replies").value("1825", Ok());
    game.On(1825, [&game, &accounts, teams, detail](Session& s, const Message& m) {
        const Value* own = accounts.OwnList(s, "1801");
        if (own == nullptr) return game.Reply(s, m, detail);  // a connection of no account
        const auto asked = engine::AsInt(engine::GetOr(m.json, "Friend_User_Id"));
        // An id that is absent or no number matches no row, even one that lacks its own id, and so
        // ends in the refusal below.
        const auto row = std::find_if(own->begin(), own->end(), [&](const Value& f) {
            return asked && engine::AsInt(f.value("User_Zone_Id", Value())) == asked;
        });
        if (row == own->end()) return game.Reply(s, m, Refusal(code::kBadFormat));
        const Value shown = AsFriendShows(accounts, *accounts.Of(s), *row);
        Value data = Value::object();
        // The first letter picks the default: an absent `Union_Name` becomes empty text, an absent
        // `Vip_Level` becomes 0.
        for (const char* key : {"User_Name", "Vip_Level", "Card_SerialId", "Union_Name"})
            data[key] = shown.value(key, key[0] == 'U' ? Value("") : Value(0));
        data["User_Zone_Id"] = *asked;
        Value info = Value::object();
        const AccountService::Account* account = accounts.FindZone(*asked);
        const Value* listed = engine::Find(teams, std::to_string(*asked));
        // Used only for teams built from bare card ids. The level is held within 1 to 60: 0 gives
        // 1, 75 gives 60.
        const std::int64_t level = std::clamp<std::int64_t>(engine::AsInt(data["Vip_Level"]).value_or(1), 1, 60);
        for (std::int64_t type = 1; type <= kTeamTypes; ++type) {
            // Stays empty when no branch below applies; TeamInfo then gives five zero ids and zero
            // sums.
            VersusSide side;
            if (account != nullptr) {
                side = AccountTeam(accounts, *account, type);
            } else if (listed != nullptr) {
                side = CardSide(accounts.Tables(), TeamCards(listed->value(std::to_string(type), Value::array()), "Card_SerialId"), level);
            } else if (const auto leader = engine::AsInt(data["Card_SerialId"]); leader && *leader > 0) {
                // The branch ignores `type`, so the leader stands alone at position 5 in all three
                // teams.
                side = CardSide(accounts.Tables(), {{kLeaderPosition, *leader}}, level);
            }
            info[std::to_string(type)] = TeamInfo(side);
        }
        data["User_Team_Info"] = std::move(info);
        // Starts from the fixture's reply so that its other fields survive; only `data` is
        // replaced.
        Value body = detail;
        body["data"] = std::move(data);
        game.Reply(s, m, std::move(body));
    });
    game.On(1802, [&game, &accounts](Session& s, const Message& m) {
        const Value* typed = engine::Find(m.json, "Friend_Invite_Code");
        const std::string code = typed != nullptr ? IdText(*typed) : std::string();
        const AccountService::Account* found = nullptr;
        accounts.ForEachAccount([&](AccountService::Account& a) {
            const std::string text = engine::GetString(a.record, "Invitation_Code", "");
            // The code is the text before the first comma: "77,1" matches a typed 77, and a text
            // without a comma is compared whole. The check for an empty `code` matters because an
            // account with no invitation code reads as empty too and would match. The first match
            // is kept while the walk goes on.
            if (found == nullptr && a.hasRole && !code.empty() && text.substr(0, text.find(',')) == code) found = &a;
        });
        if (found == nullptr) return game.Reply(s, m, Refusal(code::kMissing, "no player holds the code"));
        const VersusSide explore = AccountTeam(accounts, *found, kExploreTeam);
        const VersusFighter* leader = explore.General();
        game.Reply(s, m, Ok(Value{{"Vip_Level", LevelOf(found->record)},
                                  {"User_Name", found->record.value("User_Name", Value(found->name))},
                                  {"Card_SerialId", leader != nullptr ? leader->cardId : 0}}));
    });
}

}  // namespace testserver

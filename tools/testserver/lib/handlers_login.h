#pragma once
// The account side of the test servers: the login server checks accounts of the fixture list
// (accounts.json) and registers new ones (1100), hands out the server list and answers the
// server choice with the game server of this set and a token (1101); the game server answers the
// player information (1104) with the account's own player, or with the outcome a test asks for,
// takes the role registration of a new player (1103) and hands out random role names (1901).
//
// Every account keeps its own game state (`Account`): the player record that its requests change,
// its teams and its guide progress. The player information carries that state, so a relaunched
// client finds what the player did; SaveState and LoadState keep it across runs of the program.
// A game connection belongs to the account whose player information it asked for with the right
// token; a handler reaches that account's state with `Of(session)` or `Record(session)`.
// Every account has a zone id of its own (`User_Zone_Id` of its record), by which member lists,
// rankings, friends and chat tell players apart: a shipped account's is its fixture entry's (the
// first keeps the shared player's), a registered account gets a fresh one, and a saved state
// keeps them; user ids are a numbering apart from the zone ids. A role created here starts as new
// (account_roles.cpp), not from the shared player.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/design_tables.h"
#include "testserver/lib/handlers_items.h"
#include "testserver/lib/server.h"
#include "testserver/lib/mail_book.h"
#include "testserver/lib/task_book.h"

namespace testserver {

class AccountService {
public:
    // One account and the game state the server keeps for it.
    struct Account {
        std::string name;
        std::string passwordHash;  // "salt:sha256 of salt and password"; never the password itself
        std::int64_t userId = 0;
        engine::Value lastServer;
        bool hasRole = true;
        // The player record as the player information carries it (the "1104" data): level
        // (`Vip_Level`), experience, gold, energies, stage and tower progress, the day's counts,
        // the guide flag `New_User_Guide_Flag` ...
        engine::Value record = engine::Value::object();
        // The teams as the player information carries them (the "1403" data), as the team updates
        // (1401) left them.
        engine::Value teams = engine::Value::array();
        // The guide progress beyond the guide flag, an object the guide handlers keep as they need.
        engine::Value guide = engine::Value::object();
        // The other parts of the player information this account has of its own (by protocol id
        // text, e.g. "1801" friends); the parts it has not come from the shared player fixture.
        engine::Value parts = engine::Value::object();
        // The server's own notes on the account that the client never sees (the blessing window
        // taken, the guild standing ...).
        engine::Value notes = engine::Value::object();
        // Pushes sent after each player information: {id, body} (the friends' help requests).
        engine::Value pushes = engine::Value::array();
    };

    AccountService(Server& login, Server& game, const std::string& fixtureDir);

    // The account of a game connection (see above); null before it asked for its player.
    Account* Of(const Session& session);
    const Account* Of(const Session& session) const;
    // The account whose game connection asked for its player last; null before any.
    Account* Current();
    Account* FindUser(std::int64_t userId);
    const Account* FindUser(std::int64_t userId) const;
    Account* FindAccount(const std::string& name);
    // The account whose record holds this zone id; null when none does.
    Account* FindZone(std::int64_t zone);
    // Whether the account's role was created on this server (it began from nothing, not from the
    // shared player): the books begin its parts from nothing too.
    static bool StartedNew(const Account& account);
    // The own invitation code of a role with this zone id.
    static std::string InvitationCodeFor(std::int64_t zone);
    // An account's list of a player-information part (as OwnList), read only: the shared player's
    // where the account has none of its own.
    engine::Value ListOf(const Account& account, const char* protoId) const;
    void ForEachAccount(const std::function<void(Account&)>& visit) {
        for (Account& a : accounts_) visit(a);
    }
    // The player record a connection's requests change: its account's, or, for a connection of
    // no account (a test speaking to the server directly), the shared one of the player fixture.
    engine::Value& Record(const Session& session);
    // The teams of the connection's account (or the shared ones).
    engine::Value& Teams(const Session& session);
    // A part of the connection's own state kept in its account's notes under `key`, begun as a
    // copy of `shared` (of the same kind) on first use; `shared` itself for a connection of no
    // account.
    engine::Value& OwnPart(const Session& session, const char* key, engine::Value& shared);
    // The connection's own list of a player-information part (by protocol id text: "1201" the
    // cards, "2201" the equipment), which the player information carries: the `data` list of the
    // account's part, begun as a copy of the shared player's on first use; null for a connection
    // of no account.
    engine::Value* OwnList(const Session& session, const char* protoId);
    // The same for a part whose data is an object ("1209" the card collection).
    engine::Value* OwnObject(const Session& session, const char* protoId);
    // A fresh user card id for the connection's account, above every id it holds or held.
    std::int64_t NextCardId(const Session& session);
    // A fresh user equipment id for the connection's account.
    std::int64_t NextArmsId(const Session& session);

    // The next player-information replies carry `code` instead of the player (1108 no role yet,
    // 1103 logged in elsewhere, 1015 service stopped with `startTime` when given, or any failure
    // code); nullopt goes back to answering by the account.
    void SetUserInfoOutcome(std::optional<std::int64_t> code, std::optional<std::string> startTime = std::nullopt);
    // The code of the next role registrations (1000 by default; 1104 name taken).
    void SetRegisterCode(std::int64_t code) { registerCode_ = code; }
    // The code of the next random-name replies (1000 by default, with a name for the asked sex).
    void SetRandomNameCode(std::int64_t code) { randomNameCode_ = code; }
    // The token the server choice hands out for a user id.
    std::string TokenFor(std::int64_t userId) const;
    // The next login replies list these servers in place of the fixture's.
    void UseServers(engine::Value servers) { servers_ = std::move(servers); }
    // The player information carries this task list in place of the fixture's.
    void UseTasks(const TaskBook& tasks) { tasks_ = &tasks; }
    // The player information carries this mailbox in place of the fixture's.
    void UseMails(const MailBook& mails) { mails_ = &mails; }
    // The player information carries the account's bag of this item book once it has one.
    void UseItems(const ItemBook& items) { items_ = &items; }
    // The notes of connections of no account.
    engine::Value& SharedNotes() { return sharedNotes_; }
    // The design tables the claims grant from.
    DesignTables& Tables() { return tables_; }
    // Sets these keys of the player record of every account, and of the shared record (a test's
    // recharge, month card or open window).
    void SetPlayerKeys(const engine::Value& keys);
    // Sets these keys of one connection's record (the claims that change a key).
    void SetPlayerKeys(const Session& session, const engine::Value& keys);
    // A key of the record of the current account (the shared record before any); null when absent.
    engine::Value PlayerKey(const std::string& key) const;
    // A key of a connection's record; null when absent.
    engine::Value PlayerKey(const Session& session, const std::string& key);
    // The server's clock as the client sees it: the `Server_Time` the last player information
    // carried plus the seconds since it was sent (before any, the fixture's `Server_Time`).
    std::int64_t ServerNow() const;
    // The player information carries the real clock as `Server_Time` (the program), not the
    // fixture's fixed time (the tests).
    void UseRealClock(bool real) { realClock_ = real; }
    bool UsesRealClock() const { return realClock_; }

    // Rewards of cards (category 3) and equipment (category 8) that a claim grants: the card and
    // equipment books take them into the connection's own lists with their pushes.
    std::function<void(Session& session, std::int64_t cardId, std::int64_t count)> grantCards;
    std::function<void(Session& session, std::int64_t equipmentId, std::int64_t count)> grantEquipment;
    // Rewards of items (category 4) for a grant that names no item book: into the connection's bag
    // with the goods push.
    std::function<void(Session& session, std::int64_t itemId, std::int64_t count)> grantItems;

    // Run for a connection that asked for its own account's player: before the player
    // information is built (a sign-in's grants go into it) and after it was sent.
    std::function<void(Session& session, Account& account)> beforePlayer;
    std::function<void(Session& session, Account& account)> afterPlayer;
    // What a reply to `viewer` shows of another player (a friend-list row, a help request): the
    // entry with that player's name, level and leader as its one record holds them (friend
    // lookups); the entry as it is while unset.
    std::function<engine::Value(const Account& viewer, engine::Value shown)> friendShown;

    // Every account as a state text for LoadState (registered ones with their password hash).
    engine::Value SaveState() const;
    // Takes the accounts of a SaveState text back: known ones get their saved state, registered
    // ones come back. False, with the reason, for a text of another shape; nothing changes then.
    bool LoadState(const engine::Value& state, std::string* error);

private:
    void BindLogin(Server& login, const engine::Value& templates);
    void BindGame(Server& game);
    engine::Value LoginReply(const engine::Value& request, const engine::Value& base);
    engine::Value ChoiceReply(const engine::Value& request, const engine::Value& base) const;
    engine::Value UserInfoReply(const engine::Value& request) const;
    engine::Value RandomNameReply(const engine::Value& request);
    void Register(Session& session, const Message& m);
    void OnGuideComplete(Session& session, const Message& m);
    void OnEndGuide(Session& session, const Message& m);
    // A fresh account of the shared player, with the fixture entry's own keys over it.
    Account MakeAccount(const engine::Value& entry) const;
    const engine::Value* FindServer(const engine::Value& id) const;
    engine::Value& SharedRecord();
    const engine::Value& SharedRecord() const;
    engine::Value SharedTeams() const;
    // A new role's record (new_role.json, the level-1 row and the tables' first steps; the
    // server's keys from the shared player), and its cards, equipment, teams, lists and notes (the
    // starter cards' ids follow the zone id).
    engine::Value NewRoleRecord(const Account& a, std::int64_t zone);
    void StartNewRole(Account& a);
    engine::Value FirstTasks();
    std::int64_t NextId(const Session& session, const char* protoId, const char* idKey, const char* counter);
    // Whether an id is a user id or a zone id of an account.
    bool IdTaken(std::int64_t id) const;
    // A zone id, and a user id for a registered account, that is no account's user or zone id.
    std::int64_t NextZoneId();
    std::int64_t NextUserId();
    void TellAccountsApart();

    Server& game_;
    std::vector<Account> accounts_;
    engine::Value servers_ = engine::Value::array();
    engine::Value codes_ = engine::Value::object();
    engine::Value serialId_;
    std::string token_;
    engine::Value player_;  // the shared player fixture: the composite player-information reply
    engine::Value newRole_;  // what a new role starts with (new_role.json)
    std::optional<std::pair<std::int64_t, std::chrono::steady_clock::time_point>> sentTime_;
    const TaskBook* tasks_ = nullptr;
    const MailBook* mails_ = nullptr;
    const ItemBook* items_ = nullptr;
    std::optional<std::int64_t> outcome_;
    std::optional<std::string> startTime_;
    std::int64_t registerCode_ = 1000;
    std::int64_t randomNameCode_ = 1000;
    int randomNames_ = 0;  // names handed out, so that each is new
    // User ids of registered accounts follow the shipped ones (10001 on), well below every zone id,
    // so that no user id is also a zone id.
    static constexpr std::int64_t kFirstRegisteredUser = 10101;
    static constexpr std::int64_t kLowestZoneId = 20001;  // the shared player's; the fixtures name none below
    std::int64_t nextUserId_ = kFirstRegisteredUser;
    // Zone ids of registered accounts, apart from those the fixtures name for other players (the
    // starter cards' ids, 100000 x the zone id, stay within 32 bits for long).
    std::int64_t nextZoneId_ = 21101;
    std::int64_t lastLogin_ = 0;    // user id of the last successful login
    std::int64_t lastPlayer_ = 0;   // user id of the last player information handed out
    bool realClock_ = false;
    engine::Value sharedNotes_ = engine::Value::object();
    DesignTables tables_;
    std::map<int, std::int64_t> sessionUsers_;  // game connection to the user it asked for
};

}  // namespace testserver

#pragma once
// The account side of the test servers: the login server checks accounts of the fixture list
// (accounts.json) and registers new ones (1100), hands out the server list and answers the
// server choice with the game server of this set and a token (1101); the game server answers the
// player information (1104) with the full player of player.json, or with the outcome a test asks
// for, takes the role registration of a new player (1103) and hands out random role names
// (1901). Accounts registered during a run
// live as long as the service. Each account keeps its guide state as a game server does: the
// fight tutorials it reported done (1108) and the end of its beginner guide (1112), which the
// player information then carries.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value.h"
#include "testserver/lib/server.h"
#include "testserver/lib/mail_book.h"
#include "testserver/lib/task_book.h"

namespace testserver {

class AccountService {
public:
    AccountService(Server& login, Server& game, const std::string& fixtureDir);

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
    // The next player-information replies carry these keys of the player record over the
    // fixture's (a recharge, a month card, an open window); the claims that change a key set it here.
    void SetPlayerKeys(const engine::Value& keys);
    // A key of the player record as the next player-information reply carries it; null when absent.
    engine::Value PlayerKey(const std::string& key) const;
    // The server's clock as the client sees it: the `Server_Time` the last player information
    // carried plus the seconds since it was sent (before any, the fixture's `Server_Time`).
    std::int64_t ServerNow() const;

private:
    struct Account {
        std::string name;
        std::string password;
        std::int64_t userId = 0;
        engine::Value lastServer;
        bool hasRole = true;
        bool newRole = false;  // registered during this run
        engine::Value role;    // name, sex and adviser of a role registered during this run
        std::string guideFlag;  // "new|module|pve|pvp" once the account's guide state moved
    };

    void BindLogin(Server& login, const engine::Value& templates);
    void BindGame(Server& game, const engine::Value& player);
    engine::Value LoginReply(const engine::Value& request, const engine::Value& base);
    engine::Value ChoiceReply(const engine::Value& request, const engine::Value& base) const;
    engine::Value UserInfoReply(const engine::Value& request) const;
    engine::Value RandomNameReply(const engine::Value& request);
    // The account's guide flag text as the player information carries it.
    std::string GuideFlagOf(const Account& account) const;
    void OnGuideComplete(Session& session, const Message& m);
    void OnEndGuide(Session& session, const Message& m);
    Account* FindAccount(const std::string& name);
    Account* FindUser(std::int64_t userId);
    const Account* FindUser(std::int64_t userId) const;
    const engine::Value* FindServer(const engine::Value& id) const;

    Server& game_;
    std::vector<Account> accounts_;
    engine::Value servers_ = engine::Value::array();
    engine::Value codes_ = engine::Value::object();
    engine::Value serialId_;
    std::string token_;
    engine::Value player_;
    std::optional<std::pair<std::int64_t, std::chrono::steady_clock::time_point>> sentTime_;
    const TaskBook* tasks_ = nullptr;
    const MailBook* mails_ = nullptr;
    std::optional<std::int64_t> outcome_;
    std::optional<std::string> startTime_;
    std::int64_t registerCode_ = 1000;
    std::int64_t randomNameCode_ = 1000;
    int randomNames_ = 0;  // names handed out, so that each is new
    std::int64_t nextUserId_ = 20001;
    std::int64_t lastLogin_ = 0;  // user id of the last successful login
    std::map<int, std::int64_t> sessionUsers_;  // game connection to the user it asked for
};

}  // namespace testserver

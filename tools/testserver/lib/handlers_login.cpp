#include "testserver/lib/handlers_login.h"

#include <stdexcept>
#include <vector>

#include "engine/log.h"
#include "testserver/lib/game_servers.h"

namespace testserver {

namespace {

// Login types of the request: 0 log in, 1 register only, 2 register when unknown, then log in.
constexpr std::int64_t kLoginOnly = 0;
constexpr std::int64_t kRegisterOnly = 1;

std::string TextOf(const engine::Value& request, const char* key) {
    const engine::Value* v = engine::Find(request, key);
    if (v == nullptr) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number()) return v->dump();
    return {};
}

engine::Value Failure(const engine::Value& base, const engine::Value& code) {
    engine::Value body = base;
    body["result"] = false;
    body["code"] = code;
    body.erase("data");
    return body;
}

}  // namespace

AccountService::AccountService(Server& login, Server& game, const std::string& fixtureDir) : game_(game) {
    const engine::Value fixture = LoadFixture(fixtureDir, "accounts");
    const engine::Value* list = engine::Find(fixture, "accounts");
    if (list == nullptr || !list->is_array()) throw std::runtime_error("testserver: accounts.json has no account list");
    for (const auto& entry : *list) {
        Account a;
        a.name = engine::GetString(entry, "User_Name", "");
        a.password = engine::GetString(entry, "Password", "");
        a.userId = engine::GetInt(entry, "User_Id", 0);
        a.lastServer = entry.value("Server_Id", engine::Value());
        a.hasRole = engine::GetBool(entry, "hasRole").value_or(true);
        accounts_.push_back(std::move(a));
    }
    servers_ = fixture.value("servers", engine::Value::array());
    codes_ = fixture.value("codes", engine::Value::object());
    serialId_ = fixture.value("serial_id", engine::Value(0));
    token_ = engine::GetString(fixture, "token", "token");
    BindLogin(login, LoadFixture(fixtureDir, "login"));
    BindGame(game, LoadFixture(fixtureDir, "player"));
}

void AccountService::SetUserInfoOutcome(std::optional<std::int64_t> code, std::optional<std::string> startTime) {
    outcome_ = code;
    startTime_ = std::move(startTime);
}

std::string AccountService::TokenFor(std::int64_t userId) const { return token_ + "-" + std::to_string(userId); }

void AccountService::BindLogin(Server& login, const engine::Value& templates) {
    const engine::Value loginBase = templates.value("1100", engine::Value::object());
    login.On(1100, [this, &login, loginBase](Session& s, const Message& m) {
        login.Reply(s, m, LoginReply(m.json, loginBase));
    });
    const engine::Value choiceBase = templates.value("1101", engine::Value::object());
    login.On(1101, [this, &login, choiceBase](Session& s, const Message& m) {
        login.Reply(s, m, ChoiceReply(m.json, choiceBase));
    });
    // The account registration of the login server answers from its template alone.
    if (templates.contains("1103")) login.OnReply(1103, templates["1103"]);
}

void AccountService::BindGame(Server& game, const engine::Value& player) {
    player_ = player;
    game.On(1104, [this, &game](Session& s, const Message& m) {
        if (FindUser(engine::GetInt(m.json, "User_Id", 0)) != nullptr) sessionUsers_[s.Id()] = engine::GetInt(m.json, "User_Id", 0);
        engine::Value body = UserInfoReply(m.json);
        const engine::Value* info = engine::Find(body, "data");
        info = info != nullptr ? engine::Find(*info, "1104") : nullptr;
        info = info != nullptr ? engine::Find(*info, "data") : nullptr;
        const engine::Value* sent = info != nullptr ? engine::Find(*info, "Server_Time") : nullptr;
        if (const auto t = sent != nullptr ? engine::AsInt(*sent) : std::nullopt) sentTime_.emplace(*t, std::chrono::steady_clock::now());
        game.Reply(s, m, std::move(body));
    });
    game.On(1108, [this](Session& s, const Message& m) { OnGuideComplete(s, m); });
    game.On(1112, [this](Session& s, const Message& m) { OnEndGuide(s, m); });
    game.On(1103, [this, &game](Session& s, const Message& m) {
        const std::int64_t code = registerCode_;
        if (code == 1000) {
            if (Account* a = FindUser(engine::GetInt(m.json, "User_Id", 0))) {
                a->hasRole = true;
                a->newRole = true;
                a->role = {{"User_Name", m.json.value("User_Name", engine::Value(""))},
                           {"Sex", m.json.value("Sex", engine::Value(-1))},
                           {"My_Img_Id", m.json.value("my_img_id", engine::Value(0))}};
            }
            // A test that asked for "no role yet" gets the player once the role exists.
            if (outcome_ == 1108) outcome_.reset();
        }
        game.Reply(s, m, {{"result", code == 1000}, {"code", code}, {"message", ""}});
    });
    game.On(1901, [this, &game](Session& s, const Message& m) { game.Reply(s, m, RandomNameReply(m.json)); });
}

engine::Value AccountService::RandomNameReply(const engine::Value& request) {
    if (randomNameCode_ != 1000) return {{"result", false}, {"code", randomNameCode_}, {"message", ""}};
    // names of two to four characters, the sex's own, numbered so that every reply is new
    static const char* const kMen[] = {"凌风", "铁山", "云起"};
    static const char* const kWomen[] = {"月华", "清影", "紫苏"};
    const bool woman = engine::GetInt(request, "sex", 1) == 2;
    const int n = randomNames_++;
    const std::string name = std::string(woman ? kWomen[n % 3] : kMen[n % 3]) + std::to_string(n / 3 + 1);
    return {{"result", true}, {"code", 1000}, {"message", ""}, {"data", name}};
}

engine::Value AccountService::LoginReply(const engine::Value& request, const engine::Value& base) {
    const bool channel = !TextOf(request, "sdk_token").empty();
    const std::string name = channel ? "sdk:" + TextOf(request, "sdk_token") : TextOf(request, "User_Name");
    const std::string password = TextOf(request, "Password");
    const std::int64_t type = engine::GetInt(request, "User_Login_Type", 2);
    Account* account = FindAccount(name);
    if (name.empty()) return Failure(base, codes_.value("wrongPassword", 1101));
    if (type == kRegisterOnly && account != nullptr) return Failure(base, codes_.value("accountTaken", 1102));
    if (account == nullptr && type == kLoginOnly) return Failure(base, codes_.value("wrongPassword", 1101));
    if (account == nullptr) {
        // A channel account is known by its token; its password is the channel's fixed one.
        accounts_.push_back({name, password, nextUserId_++, engine::Value(), false, false, engine::Value(), std::string()});
        account = &accounts_.back();
    } else if (!channel && account->password != password) {
        return Failure(base, codes_.value("wrongPassword", 1101));
    }
    lastLogin_ = account->userId;
    engine::Value body = base;
    body["data"] = {{"serial_id", serialId_},
                    {"User_Id", account->userId},
                    {"Server_Id", account->lastServer},
                    {"servers", servers_}};
    return body;
}

engine::Value AccountService::ChoiceReply(const engine::Value& request, const engine::Value& base) const {
    const engine::Value* server = FindServer(request.value("Server_Id", engine::Value()));
    if (server == nullptr) return Failure(base, codes_.value("unknownServer", 1001));
    if (engine::GetInt(*server, "State", 0) == 2) return Failure(base, codes_.value("serverFull", 1001));
    engine::Value body = base;
    // The choice names no user: the token is the one of the account that logged in last.
    body["data"]["token"] = TokenFor(lastLogin_);
    body["data"]["Ip"] = GameServers::kHost;
    body["data"]["Port"] = game_.Port();
    return body;
}

engine::Value AccountService::UserInfoReply(const engine::Value& request) const {
    const std::int64_t userId = engine::GetInt(request, "User_Id", 0);
    const Account* account = FindUser(userId);
    const engine::Value base{{"result", false}, {"message", ""}};
    if (outcome_) {
        engine::Value body = Failure(base, *outcome_);
        if (*outcome_ == 1015 && startTime_) body["data"] = {{"start_time", *startTime_}};
        return body;
    }
    if (account != nullptr && TextOf(request, "token") != TokenFor(userId)) return Failure(base, 1115);
    if (account != nullptr && !account->hasRole) return Failure(base, 1108);
    engine::Value body = player_;
    if (tasks_ != nullptr) body["data"]["2101"] = tasks_->ListBody();
    if (mails_ != nullptr) body["data"]["1806"] = mails_->ListBody();
    if (account != nullptr) body["data"]["1104"]["data"]["User_Id"] = account->userId;
    // The guide as this account left it; a role made during this run starts it at module 1.
    if (account != nullptr) body["data"]["1104"]["data"]["New_User_Guide_Flag"] = GuideFlagOf(*account);
    if (account != nullptr && account->newRole) {
        // A new player starts at level 1 with no experience (achievement value 0).
        body["data"]["1104"]["data"]["Vip_Level"] = "1,0";
        body["data"]["1104"]["data"]["Experience"] = 0;
        for (const auto& [key, value] : account->role.items()) {
            // a registration that left a field out keeps the fixture's
            if (!(value.is_number() && engine::AsInt(value).value_or(0) <= 0) && value != "") body["data"]["1104"]["data"][key] = value;
        }
    }
    return body;
}

void AccountService::SetPlayerKeys(const engine::Value& keys) {
    if (!keys.is_object()) return;
    engine::Value& info = player_["data"]["1104"]["data"];
    for (auto it = keys.begin(); it != keys.end(); ++it) info[it.key()] = it.value();
}

engine::Value AccountService::PlayerKey(const std::string& key) const {
    const engine::Value* info = engine::Find(player_, "data");
    info = info != nullptr ? engine::Find(*info, "1104") : nullptr;
    info = info != nullptr ? engine::Find(*info, "data") : nullptr;
    const engine::Value* value = info != nullptr ? engine::Find(*info, key) : nullptr;
    return value != nullptr ? *value : engine::Value();
}

std::int64_t AccountService::ServerNow() const {
    if (sentTime_) {
        const auto since = std::chrono::steady_clock::now() - sentTime_->second;
        return sentTime_->first + std::chrono::duration_cast<std::chrono::seconds>(since).count();
    }
    if (const auto t = engine::AsInt(PlayerKey("Server_Time"))) return *t;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string AccountService::GuideFlagOf(const Account& account) const {
    if (!account.guideFlag.empty()) return account.guideFlag;
    // A role made during this run is a new player: it starts the beginner guide at module 1.
    if (account.newRole) return "1|1|0|0";
    const engine::Value* info = engine::Find(player_, "data");
    info = info != nullptr ? engine::Find(*info, "1104") : nullptr;
    info = info != nullptr ? engine::Find(*info, "data") : nullptr;
    return info != nullptr ? engine::GetString(*info, "New_User_Guide_Flag", "0|-1|1|1") : "0|-1|1|1";
}

namespace {

// The parts of a guide flag text "new|module|pve|pvp"; missing parts read as 0.
std::vector<std::string> GuideParts(const std::string& flag) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : flag + "|") {
        if (c != '|') {
            part += c;
            continue;
        }
        parts.push_back(part.empty() ? "0" : part);
        part.clear();
    }
    parts.resize(4, "0");
    return parts;
}

std::string JoinGuideParts(const std::vector<std::string>& parts) {
    return parts[0] + "|" + parts[1] + "|" + parts[2] + "|" + parts[3];
}

const engine::Value kGuideDone{{"result", true}, {"code", 1000}, {"message", ""}, {"data", engine::Value::object()}};

}  // namespace

// A fight tutorial seen to its end (Type 3 the monster fight, 4 the player fight) is remembered
// for the account of this connection.
void AccountService::OnGuideComplete(Session& session, const Message& m) {
    const auto user = sessionUsers_.find(session.Id());
    if (Account* a = user != sessionUsers_.end() ? FindUser(user->second) : nullptr) {
        std::vector<std::string> parts = GuideParts(GuideFlagOf(*a));
        const std::int64_t type = engine::GetInt(m.json, "Type", 0);
        if (type == 3) parts[2] = "1";
        if (type == 4) parts[3] = "1";
        a->guideFlag = JoinGuideParts(parts);
    }
    game_.Reply(session, m, kGuideDone);
}

// The beginner guide skipped: the account is no longer new and has no module left. The new
// state reaches the client as a player-information push before the reply, as the game server
// sends it.
void AccountService::OnEndGuide(Session& session, const Message& m) {
    const auto user = sessionUsers_.find(session.Id());
    if (Account* a = user != sessionUsers_.end() ? FindUser(user->second) : nullptr) {
        std::vector<std::string> parts = GuideParts(GuideFlagOf(*a));
        parts[0] = "0";
        parts[1] = "-1";
        a->guideFlag = JoinGuideParts(parts);
        session.Send(1106, engine::Value{{"result", true}, {"code", 1000}, {"data", {{"New_User_Guide_Flag", a->guideFlag}}}},
                     game_.NextPushWaterId());
    }
    game_.Reply(session, m, kGuideDone);
}

AccountService::Account* AccountService::FindAccount(const std::string& name) {
    for (auto& a : accounts_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

AccountService::Account* AccountService::FindUser(std::int64_t userId) {
    for (auto& a : accounts_) {
        if (a.userId == userId) return &a;
    }
    return nullptr;
}

const AccountService::Account* AccountService::FindUser(std::int64_t userId) const {
    for (const auto& a : accounts_) {
        if (a.userId == userId) return &a;
    }
    return nullptr;
}

const engine::Value* AccountService::FindServer(const engine::Value& id) const {
    for (const auto& s : servers_) {
        const engine::Value* sid = engine::Find(s, "Server_Id");
        if (sid != nullptr && engine::AsInt(*sid) == engine::AsInt(id) && engine::AsInt(id)) return &s;
    }
    return nullptr;
}

}  // namespace testserver

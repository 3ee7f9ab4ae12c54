/*
 * Plays the login server and the account side of the game server over one list of accounts. A
 * client logs in with 1100, chooses a server with 1101 and gets a token, then presents user id and
 * token with 1104, which ties its connection to the account. Later handlers reach that account's
 * record, teams, parts and notes through the session; Record, Teams and OwnPart fall back on
 * shared data when no account is tied. The answer to 1104 is the player fixture overlaid with the
 * account's own data. SaveState and LoadState carry the account list as one value.
 */
#include "testserver/lib/handlers_login.h"

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/log.h"
#include "native/update_scene.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_guide.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"

namespace testserver {

namespace {

// Login types of the request: 0 log in, 1 register only, 2 register when unknown, then log in.
constexpr std::int64_t kLoginOnly = 0;
constexpr std::int64_t kRegisterOnly = 1;

// Reads a field that may arrive as text or as a number: both "123" and 123 give "123". A missing
// field or another type gives an empty text, which callers treat as not sent.
std::string TextOf(const engine::Value& request, const char* key) {
    const engine::Value* v = engine::Find(request, key);
    if (v == nullptr) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number()) return v->dump();
    return {};
}

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Passwords are kept as a salted hash, in memory and in a saved state.
std::string PasswordHash(const std::string& password) {
    static std::mt19937_64 random{std::random_device{}()};
    // The stored form is the salt, a colon and the hash. The salt is drawn anew each time, so
    // equal passwords store different texts and must be compared through PasswordMatches.
    const std::string salt = fmt::format("{:016x}", random());
    return salt + ":" + native::Sha256Hex(salt + password);
}

bool PasswordMatches(const std::string& hash, const std::string& password) {
    // The salt is hexadecimal and holds no colon, so the first colon is the separator. A stored
    // text without one matches no password.
    const std::size_t colon = hash.find(':');
    if (colon == std::string::npos) return false;
    return native::Sha256Hex(hash.substr(0, colon) + password) == hash.substr(colon + 1);
}

engine::Value Failure(const engine::Value& base, const engine::Value& code) {
    engine::Value body = base;
    body["result"] = false;
    body["code"] = code;
    // The template may carry the data of a success, which a refusal must not show.
    body.erase("data");
    return body;
}

}  // namespace

AccountService::AccountService(Server& login, Server& game, const std::string& fixtureDir)
    : game_(game), player_(LoadFixture(fixtureDir, "player")), newRole_(LoadFixture(fixtureDir, "new_role")) {
    const engine::Value fixture = LoadFixture(fixtureDir, "accounts");
    const engine::Value* list = engine::Find(fixture, "accounts");
    if (list == nullptr || !list->is_array()) throw std::runtime_error("testserver: accounts.json has no account list");
    // MakeAccount copies record and teams out of player_, so the player fixture has to be loaded
    // by now.
    for (const auto& entry : *list) accounts_.push_back(MakeAccount(entry));
    TellAccountsApart();
    servers_ = fixture.value("servers", engine::Value::array());
    // The fixture may set its own refusal codes; LoginReply and ChoiceReply use the built-in ones
    // for those it leaves out.
    codes_ = fixture.value("codes", engine::Value::object());
    serialId_ = fixture.value("serial_id", engine::Value(0));
    token_ = engine::GetString(fixture, "token", "token");
    BindLogin(login, LoadFixture(fixtureDir, "login"));
    BindGame(game);
}

AccountService::Account AccountService::MakeAccount(const engine::Value& entry) const {
    Account a;
    a.name = engine::GetString(entry, "User_Name", "");
    a.passwordHash = PasswordHash(engine::GetString(entry, "Password", ""));
    a.userId = engine::GetInt(entry, "User_Id", 0);
    a.lastServer = entry.value("Server_Id", engine::Value());
    // An entry that does not say otherwise has a role, so its first 1104 is answered with the
    // player.
    a.hasRole = engine::GetBool(entry, "hasRole").value_or(true);
    a.record = SharedRecord();
    const engine::Value own = entry.value("player", engine::Value::object());
    if (own.is_object()) {
        for (auto it = own.begin(); it != own.end(); ++it) a.record[it.key()] = it.value();
    }
    // Set after the entry's own keys, so that the record and the account agree on the id whatever
    // "player" holds.
    a.record["User_Id"] = a.userId;
    a.teams = SharedTeams();
    a.pushes = entry.value("pushes", engine::Value::array());
    if (!a.pushes.is_array()) a.pushes = engine::Value::array();
    // only an entry that names a guild standing has one of its own
    const engine::Value* standing = engine::Find(entry, "union");
    a.notes = standing != nullptr && standing->is_object() ? engine::Value{{"union", *standing}} : engine::Value::object();
    // an entry's own items come over the shared bag (the player fixture's item list)
    if (const engine::Value* items = engine::Find(entry, "items"); items != nullptr && items->is_object()) {
        engine::Value bag = engine::Value::object();
        const engine::Value* shared = engine::Find(player_, "data");
        shared = shared != nullptr ? engine::Find(*shared, "1701") : nullptr;
        shared = shared != nullptr ? engine::Find(*shared, "data") : nullptr;
        // Both arms of the choice give a value, so the loop walks a copy that lives until it ends;
        // a fixture without an item list gives no rounds.
        for (const engine::Value& e : shared != nullptr && shared->is_array() ? *shared : engine::Value::array()) {
            if (const auto id = engine::GetInt(e, "Item_Id")) bag[std::to_string(*id)] = engine::GetInt(e, "Item_Count", 0);
        }
        // Overrides single counts and keeps the rest: a shared bag of 10 of item 7 and 4 of item
        // 8, with an entry naming 7 as 3, becomes 3 and 4.
        for (const auto& [id, count] : items->items()) bag[id] = engine::AsInt(count).value_or(0);
        a.notes["items"] = std::move(bag);
    }
    a.parts = entry.value("parts", engine::Value::object());
    if (!a.parts.is_object()) a.parts = engine::Value::object();
    // UserInfoReply writes the account's teams over part 1403, so teams given as a part must be
    // taken up here or they would be lost from the reply.
    if (const engine::Value* t = engine::Find(a.parts, "1403")) a.teams = t->value("data", a.teams);
    return a;
}

// Returns a copy, so each account edits its own teams; a fixture without them gives an empty list.
engine::Value AccountService::SharedTeams() const {
    const engine::Value* teams = engine::Find(player_, "data");
    teams = teams != nullptr ? engine::Find(*teams, "1403") : nullptr;
    teams = teams != nullptr ? engine::Find(*teams, "data") : nullptr;
    return teams != nullptr ? *teams : engine::Value::array();
}

// Indexing creates the levels that are missing, so this form can be written to even when the
// fixture has no 1104 part.
engine::Value& AccountService::SharedRecord() { return player_["data"]["1104"]["data"]; }

// A const value cannot be filled in by indexing, so the path is walked step by step. The static
// empty object gives the returned reference something lasting to refer to when a level is missing.
const engine::Value& AccountService::SharedRecord() const {
    static const engine::Value kNone = engine::Value::object();
    const engine::Value* info = engine::Find(player_, "data");
    info = info != nullptr ? engine::Find(*info, "1104") : nullptr;
    info = info != nullptr ? engine::Find(*info, "data") : nullptr;
    return info != nullptr ? *info : kNone;
}

// Null until the connection has presented a matching token with 1104.
AccountService::Account* AccountService::Of(const Session& session) {
    const auto user = sessionUsers_.find(session.Id());
    return user != sessionUsers_.end() ? FindUser(user->second) : nullptr;
}

const AccountService::Account* AccountService::Of(const Session& session) const {
    const auto user = sessionUsers_.find(session.Id());
    return user != sessionUsers_.end() ? FindUser(user->second) : nullptr;
}

engine::Value& AccountService::OwnPart(const Session& session, const char* key, engine::Value& shared) {
    Account* a = Of(session);
    if (a == nullptr) return shared;
    engine::Value& part = a->notes[key];
    // The shared value serves both as the starting content and as the expected type: a part just
    // created is null and takes the copy, and so does one of another type. Afterwards the
    // account's part and the shared one change independently. It lives in the notes and is
    // therefore saved.
    if (part.type() != shared.type()) part = shared;
    return part;
}

engine::Value* AccountService::OwnList(const Session& session, const char* protoId) {
    Account* a = Of(session);
    if (a == nullptr) return nullptr;
    engine::Value& part = a->parts[protoId];
    const engine::Value* data = part.is_object() ? engine::Find(part, "data") : nullptr;
    // The first use copies the fixture's list into the account, wrapped as a full reply body
    // because UserInfoReply lays parts into its answer as they are. Later calls find that list and
    // return it for editing in place.
    if (data == nullptr || !data->is_array()) {
        const engine::Value* shared = engine::Find(player_["data"], protoId);
        const engine::Value* list = shared != nullptr ? engine::Find(*shared, "data") : nullptr;
        part = Ok(list != nullptr && list->is_array() ? *list : engine::Value::array());
    }
    return &part["data"];
}

// The reading counterpart of OwnList: it takes an account instead of a session and returns a copy
// of the account's list or the shared one, without starting a part.
engine::Value AccountService::ListOf(const Account& account, const char* protoId) const {
    const engine::Value* part = engine::Find(account.parts, protoId);
    const engine::Value* data = part != nullptr && part->is_object() ? engine::Find(*part, "data") : nullptr;
    if (data != nullptr && data->is_array()) return *data;
    const engine::Value* all = engine::Find(player_, "data");
    const engine::Value* shared = all != nullptr ? engine::Find(*all, protoId) : nullptr;
    const engine::Value* list = shared != nullptr ? engine::Find(*shared, "data") : nullptr;
    return list != nullptr && list->is_array() ? *list : engine::Value::array();
}

engine::Value* AccountService::OwnObject(const Session& session, const char* protoId) {
    Account* a = Of(session);
    if (a == nullptr) return nullptr;
    engine::Value& part = a->parts[protoId];
    const engine::Value* data = part.is_object() ? engine::Find(part, "data") : nullptr;
    // Works as OwnList does, for a part whose data is an object: a missing or differently shaped
    // part starts from the shared object, or from an empty one.
    if (data == nullptr || !data->is_object()) {
        const engine::Value* shared = engine::Find(player_["data"], protoId);
        const engine::Value* object = shared != nullptr ? engine::Find(*shared, "data") : nullptr;
        part = Ok(object != nullptr && object->is_object() ? *object : engine::Value::object());
    }
    return &part["data"];
}

// Ids only ever count up, so a sold card's id is never handed out again.
std::int64_t AccountService::NextId(const Session& session, const char* protoId, const char* idKey, const char* counter) {
    Account* a = Of(session);
    if (a == nullptr) return 0;
    // The counter remembers ids whose entries are gone, and the list covers ids the counter has
    // not seen. With no counter and cards 12 and 40 the next id is 41; if 41 is then sold, the
    // counter still leads to 42. Without an account the result is 0, which is no usable id.
    std::int64_t top = engine::GetInt(a->notes, counter, 0);
    if (const engine::Value* list = OwnList(session, protoId)) {
        for (const engine::Value& e : *list) top = std::max(top, engine::GetInt(e, idKey, 0));
    }
    a->notes[counter] = top + 1;
    return top + 1;
}

std::int64_t AccountService::NextCardId(const Session& session) { return NextId(session, "1201", "User_Card_Id", "lastCardId"); }

std::int64_t AccountService::NextArmsId(const Session& session) { return NextId(session, "2201", "User_Arms_Id", "lastArmsId"); }

// The account whose token was accepted last, over all connections. With two clients signed in it
// may differ from the account of the session at hand, so handlers that have a session use Of.
AccountService::Account* AccountService::Current() { return lastPlayer_ != 0 ? FindUser(lastPlayer_) : nullptr; }

engine::Value& AccountService::Record(const Session& session) {
    Account* a = Of(session);
    // Without an account, changes land in the shared record, which accounts registered later start
    // from.
    return a != nullptr ? a->record : SharedRecord();
}

engine::Value& AccountService::Teams(const Session& session) {
    if (Account* a = Of(session)) return a->teams;
    return player_["data"]["1403"]["data"];
}

// Forces the answer to each later 1104 until it is called again with no code. The start time is
// sent along with kStopped alone.
void AccountService::SetUserInfoOutcome(std::optional<std::int64_t> code, std::optional<std::string> startTime) {
    outcome_ = code;
    startTime_ = std::move(startTime);
}

// Built from the user id alone, so nothing has to be stored per login: with the base "token", user
// 7 gets "token-7". LoginReply's last user and the check in 1104 meet through this one form.
std::string AccountService::TokenFor(std::int64_t userId) const { return token_ + "-" + std::to_string(userId); }

void AccountService::BindLogin(Server& login, const engine::Value& templates) {
    const engine::Value loginBase = templates.value("1100", engine::Value::object());
    // The template is captured by value because it goes out of scope here, while the service and
    // the server are held by address and must outlive the handler.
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

void AccountService::BindGame(Server& game) {
    game.On(1104, [this, &game](Session& s, const Message& m) {
        const std::int64_t userId = engine::GetInt(m.json, "User_Id", 0);
        // Only the right token ties a connection to an account.
        if (FindUser(userId) != nullptr && TextOf(m.json, "token") == TokenFor(userId)) {
            sessionUsers_[s.Id()] = userId;
            lastPlayer_ = userId;
        }
        Account* own = Of(s);
        // A connection tied earlier keeps its account when a later request fails the token check,
        // so the ids are compared too. The sign-in hooks then run for the account asked for and
        // not for the one still tied.
        const bool signsIn = own != nullptr && own->hasRole && !outcome_ && own->userId == userId;
        // Runs before the body is built, so that what the hook changes in the account is already
        // in this answer.
        if (signsIn && beforePlayer) beforePlayer(s, *own);
        engine::Value body = UserInfoReply(m.json);
        const engine::Value* info = engine::Find(body, "data");
        info = info != nullptr ? engine::Find(*info, "1104") : nullptr;
        info = info != nullptr ? engine::Find(*info, "data") : nullptr;
        const engine::Value* sent = info != nullptr ? engine::Find(*info, "Server_Time") : nullptr;
        // Notes the time the client was told together with the moment it was told; ServerNow
        // counts on from this pair. The pointers used here lead into body, so they must be read
        // before it is moved into the reply.
        if (const auto t = sent != nullptr ? engine::AsInt(*sent) : std::nullopt) sentTime_.emplace(*t, std::chrono::steady_clock::now());
        const bool answered = engine::GetBool(body, "result").value_or(false);
        game.Reply(s, m, std::move(body));
        // Follows the reply, so that anything the hook sends arrives after the client has its
        // player.
        if (signsIn && answered && afterPlayer) afterPlayer(s, *own);
        // The friends' help requests and the like reach the account once it has its player.
        if (const Account* a = Of(s); a != nullptr && answered) {
            for (const engine::Value& push : a->pushes) {
                const auto id = engine::GetInt(push, "id");
                // An entry without a positive id names no protocol to send and is skipped.
                if (!id || *id <= 0) continue;
                engine::Value pushed = push.value("body", engine::Value::object());
                // a friend's help request shows the friend as its record holds it
                if (*id == proto::kHelpRequestPush && friendShown && pushed.contains("data")) pushed["data"] = friendShown(*a, pushed["data"]);
                s.Send(static_cast<std::uint32_t>(*id), pushed, game.NextPushWaterId());
            }
        }
    });
    game.On(1108, [this](Session& s, const Message& m) { OnGuideComplete(s, m); });
    game.On(1112, [this](Session& s, const Message& m) { OnEndGuide(s, m); });
    game.On(1103, [this](Session& s, const Message& m) { Register(s, m); });
    game.On(1901, [this, &game](Session& s, const Message& m) { game.Reply(s, m, RandomNameReply(m.json)); });
}

engine::Value AccountService::RandomNameReply(const engine::Value& request) {
    // 1000 stands for no refusal here; any other value is sent back as the refusal's code.
    if (randomNameCode_ != 1000) return Refusal(randomNameCode_);
    // names of two to four characters, the sex's own, numbered so that every reply is new
    static const char* const kMen[] = {"凌风", "铁山", "云起"};
    static const char* const kWomen[] = {"月华", "清影", "紫苏"};
    const bool woman = engine::GetInt(request, "sex", 1) == 2;
    // One counter serves both sexes: 0, 1 and 2 take the three names with the number 1, and 3
    // returns to the first name with the number 2.
    const int n = randomNames_++;
    const std::string name = std::string(woman ? kWomen[n % 3] : kMen[n % 3]) + std::to_string(n / 3 + 1);
    return Ok(name);
}

engine::Value AccountService::LoginReply(const engine::Value& request, const engine::Value& base) {
    // A request with an sdk_token is a channel login: the token names the account, under a prefix,
    // and the password check below is passed over for it.
    const bool channel = !TextOf(request, "sdk_token").empty();
    const std::string name = channel ? "sdk:" + TextOf(request, "sdk_token") : TextOf(request, "User_Name");
    const std::string password = TextOf(request, "Password");
    // A request that gives no type registers an unknown name and logs in.
    const std::int64_t type = engine::GetInt(request, "User_Login_Type", 2);
    Account* account = FindAccount(name);
    // Checked before anything is registered, since an empty name would otherwise become an
    // account.
    if (name.empty()) return Failure(base, codes_.value("wrongPassword", code::kWrongPassword));
    if (type == kRegisterOnly && account != nullptr) return Failure(base, codes_.value("accountTaken", code::kAccountTaken));
    if (account == nullptr && type == kLoginOnly) return Failure(base, codes_.value("wrongPassword", code::kWrongPassword));
    if (account == nullptr) {
        // A channel account is known by its token; its password is the channel's fixed one.
        Account fresh;
        fresh.name = name;
        fresh.passwordHash = PasswordHash(password);
        fresh.userId = NextUserId();
        // Until the account has a role, 1104 answers it with kNoRole instead of a player.
        fresh.hasRole = false;
        // Copied as the shared record stands now, so keys set earlier for all players hold for
        // this account too; the ids after it replace the shared ones.
        fresh.record = SharedRecord();
        fresh.record["User_Id"] = fresh.userId;
        fresh.record["User_Zone_Id"] = NextZoneId();
        fresh.teams = SharedTeams();
        accounts_.push_back(std::move(fresh));
        // The account moved into the list, so the pointer is taken from there and not from the
        // local.
        account = &accounts_.back();
    } else if (!channel && !PasswordMatches(account->passwordHash, password)) {
        return Failure(base, codes_.value("wrongPassword", code::kWrongPassword));
    }
    // ChoiceReply builds its token from this, so it is set once all refusals are passed. When two
    // clients log in before either chooses a server, both choices carry the second one's token.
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
    // A request without Server_Id looks up a null id, which FindServer matches to no server.
    if (server == nullptr) return Failure(base, codes_.value("unknownServer", code::kUnknown));
    if (engine::GetInt(*server, "State", 0) == 2) return Failure(base, codes_.value("serverFull", code::kUnknown));
    engine::Value body = base;
    // The choice names no user: the token is the one of the account that logged in last.
    body["data"]["token"] = TokenFor(lastLogin_);
    body["data"]["Ip"] = GameServers::kHost;
    // Asked for at each request, so the reply names the port the game server reports at that
    // moment.
    body["data"]["Port"] = game_.Port();
    return body;
}

engine::Value AccountService::UserInfoReply(const engine::Value& request) const {
    const std::int64_t userId = engine::GetInt(request, "User_Id", 0);
    const Account* account = FindUser(userId);
    const engine::Value base{{"result", false}, {"message", ""}};
    // The forced outcome comes first and hides all other checks. After it come the token and then
    // the role, so an account without a role still needs its token to be told so. A user id of no
    // account passes both and gets the shared player.
    if (outcome_) {
        engine::Value body = Failure(base, *outcome_);
        // Added after Failure, which removes any data from the body.
        if (*outcome_ == code::kStopped && startTime_) body["data"] = {{"start_time", *startTime_}};
        return body;
    }
    if (account != nullptr && TextOf(request, "token") != TokenFor(userId)) return Failure(base, code::kSignInAgain);
    if (account != nullptr && !account->hasRole) return Failure(base, code::kNoRole);
    // A copy: everything laid over it below stays out of the fixture.
    engine::Value body = player_;
    // Null notes make the list body fall back on the shared list, so one call serves users with
    // and without an account.
    if (tasks_ != nullptr) body["data"]["2101"] = tasks_->ListBody(account != nullptr ? engine::Find(account->notes, "tasks") : nullptr);
    if (mails_ != nullptr) body["data"]["1806"] = mails_->ListBody(account != nullptr ? engine::Find(account->notes, "mailbox") : nullptr);
    if (items_ != nullptr && account != nullptr) {
        // Without a bag of its own the account keeps the fixture's item list, already in the body.
        if (const engine::Value* bag = engine::Find(account->notes, "items")) body["data"]["1701"] = items_->ListBody(bag);
    }
    if (account != nullptr) {
        // The order decides who wins: parts replace the lists set above, and record and teams come
        // after them, so a part numbered 1104 or 1403 does not hide the live record or teams.
        for (const auto& [id, part] : account->parts.items()) body["data"][id] = part;
        engine::Value& friends = body["data"]["1801"]["data"];
        if (friendShown && friends.is_array())
            for (engine::Value& row : friends) row = friendShown(*account, row);
        body["data"]["1104"]["data"] = account->record;
        body["data"]["1403"]["data"] = account->teams;
    }
    // Written into the answer alone; the account's record keeps the time it had.
    if (realClock_) body["data"]["1104"]["data"]["Server_Time"] = NowSeconds();
    return body;
}

void AccountService::SetPlayerKeys(const engine::Value& keys) {
    if (!keys.is_object()) return;
    auto apply = [&keys](engine::Value& record) {
        for (auto it = keys.begin(); it != keys.end(); ++it) record[it.key()] = it.value();
    };
    // The shared record is changed as well, so that accounts registered afterwards start with the
    // same keys.
    apply(SharedRecord());
    for (Account& a : accounts_) apply(a.record);
}

void AccountService::SetPlayerKeys(const Session& session, const engine::Value& keys) {
    if (!keys.is_object()) return;
    // Changes this connection's account, or the shared record when it has none; other accounts
    // keep their values.
    engine::Value& record = Record(session);
    for (auto it = keys.begin(); it != keys.end(); ++it) record[it.key()] = it.value();
}

engine::Value AccountService::PlayerKey(const std::string& key) const {
    // Reads for the account that signed in last, as Current does; a key the record lacks gives a
    // null value.
    const Account* current = lastPlayer_ != 0 ? FindUser(lastPlayer_) : nullptr;
    const engine::Value& record = current != nullptr ? current->record : SharedRecord();
    const engine::Value* value = engine::Find(record, key);
    return value != nullptr ? *value : engine::Value();
}

engine::Value AccountService::PlayerKey(const Session& session, const std::string& key) {
    const engine::Value* value = engine::Find(Record(session), key);
    return value != nullptr ? *value : engine::Value();
}

std::int64_t AccountService::ServerNow() const {
    if (sentTime_) {
        // Counts on from the last Server_Time sent: told 1000 seven seconds ago, the client is
        // taken to be at 1007. The steady clock keeps this right when the system time is changed.
        const auto since = std::chrono::steady_clock::now() - sentTime_->second;
        return sentTime_->first + std::chrono::duration_cast<std::chrono::seconds>(since).count();
    }
    if (realClock_) return NowSeconds();
    // Before any player was sent, the record's own time serves and stands still; the system time
    // is the last resort.
    if (const auto t = engine::AsInt(PlayerKey("Server_Time"))) return *t;
    return NowSeconds();
}

// A fight tutorial seen to its end (Type 3 the monster fight, 4 the player fight) is remembered
// for the account of this connection.
void AccountService::OnGuideComplete(Session& session, const Message& m) {
    if (Account* a = Of(session)) {
        // GuideFlagParts gives four parts even for a short text, so the indexes below exist.
        // "1|2|0|0" with Type 3 becomes "1|2|1|0"; a module's end, Type 1, leaves the flag alone
        // here.
        std::vector<std::string> parts = GuideFlagParts(engine::GetString(a->record, "New_User_Guide_Flag", "0|-1|1|1"));
        const std::int64_t type = engine::GetInt(m.json, "Type", 0);
        if (type == 3) parts[2] = "1";
        if (type == 4) parts[3] = "1";
        a->record["New_User_Guide_Flag"] = JoinGuideFlag(parts);
    }
    // Sent for connections of no account too, whose progress is not kept here.
    game_.Reply(session, m, Ok(engine::Value::object()));
}

// The beginner guide skipped: the account is no longer new and has no module left. The new
// state reaches the client as a player-information push before the reply, as the game server
// sends it.
void AccountService::OnEndGuide(Session& session, const Message& m) {
    if (Account* a = Of(session)) {
        // The two fight parts stay as they are: "1|3|0|1" becomes "0|-1|0|1".
        std::vector<std::string> parts = GuideFlagParts(engine::GetString(a->record, "New_User_Guide_Flag", "0|-1|1|1"));
        parts[0] = "0";
        parts[1] = "-1";
        a->record["New_User_Guide_Flag"] = JoinGuideFlag(parts);
        session.Send(proto::kPlayerPush, Ok(engine::Value{{"New_User_Guide_Flag", a->record["New_User_Guide_Flag"]}}), game_.NextPushWaterId());
    }
    game_.Reply(session, m, Ok(engine::Value::object()));
}

// Ties between connections and accounts are not part of the state, so clients present their tokens
// again after a load. Passwords appear as their salted hashes.
engine::Value AccountService::SaveState() const {
    engine::Value accounts = engine::Value::array();
    for (const Account& a : accounts_) {
        accounts.push_back({{"User_Name", a.name},
                            {"passwordHash", a.passwordHash},
                            {"User_Id", a.userId},
                            {"Server_Id", a.lastServer},
                            {"hasRole", a.hasRole},
                            {"record", a.record},
                            {"teams", a.teams},
                            {"guide", a.guide},
                            {"parts", a.parts},
                            {"notes", a.notes},
                            {"pushes", a.pushes}});
    }
    return {{"accounts", accounts}, {"nextUserId", nextUserId_}, {"nextZoneId", nextZoneId_}};
}

bool AccountService::LoadState(const engine::Value& state, std::string* error) {
    const engine::Value* list = state.is_object() ? engine::Find(state, "accounts") : nullptr;
    if (list == nullptr || !list->is_array()) {
        *error = "the state has no account list";
        return false;
    }
    // Everything is read and checked before the live list is touched, so a bad entry makes the
    // load fail with the accounts unchanged.
    std::vector<Account> loaded;
    for (const engine::Value& e : *list) {
        const std::int64_t id = e.is_object() ? engine::GetInt(e, "User_Id", 0) : 0;
        const std::string name = e.is_object() ? engine::GetString(e, "User_Name", "") : "";
        const std::string hash = e.is_object() ? engine::GetString(e, "passwordHash", "") : "";
        const engine::Value record = e.is_object() ? e.value("record", engine::Value()) : engine::Value();
        // A hash without a colon could match no password, so such an entry is turned down here.
        if (id <= 0 || name.empty() || hash.find(':') == std::string::npos || !record.is_object()) {
            *error = "an account of the state has no user id, name, password hash or record";
            return false;
        }
        Account a;
        a.name = name;
        a.passwordHash = hash;
        a.userId = id;
        a.lastServer = e.value("Server_Id", engine::Value());
        a.hasRole = engine::GetBool(e, "hasRole").value_or(true);
        a.record = record;
        a.teams = e.value("teams", engine::Value::array());
        a.guide = e.value("guide", engine::Value::object());
        a.parts = e.value("parts", engine::Value::object());
        a.notes = e.value("notes", engine::Value::object());
        a.pushes = e.value("pushes", engine::Value::array());
        // A missing member took its empty default above and passes; one that is present with the
        // wrong type fails the load.
        if (!a.teams.is_array() || !a.guide.is_object() || !a.parts.is_object() || !a.notes.is_object() || !a.pushes.is_array()) {
            *error = "the teams, guide or parts of account " + name + " have the wrong shape";
            return false;
        }
        loaded.push_back(std::move(a));
    }
    // An account with a known user id replaces the live one, and an unknown id is added if its
    // name is free. An unknown id whose name is taken is dropped, because FindAccount returns the
    // first match and could not reach a second. Live accounts the state does not mention stay.
    for (Account& a : loaded) {
        Account* known = FindUser(a.userId);
        if (known != nullptr) {
            // a fixture account keeps the fixture's password, so that the shipped list holds
            a.name = known->name;
            a.passwordHash = known->passwordHash;
            *known = std::move(a);
        } else if (FindAccount(a.name) == nullptr) {
            accounts_.push_back(std::move(a));
        }
    }
    // a registered user id of a state saved before the two numberings were apart is renumbered
    // (TellAccountsApart), so only the ids below the zone ids carry on
    for (const Account& a : accounts_)
        if (a.userId < kLowestZoneId) nextUserId_ = std::max(nextUserId_, a.userId + 1);
    nextZoneId_ = std::max(nextZoneId_, engine::GetInt(state, "nextZoneId", 0));
    TellAccountsApart();
    return true;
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
        // Both ids are compared as numbers, so "3" finds server 3. The last condition is needed
        // because two values that are no numbers would compare equal and match.
        if (sid != nullptr && engine::AsInt(*sid) == engine::AsInt(id) && engine::AsInt(id)) return &s;
    }
    return nullptr;
}

}  // namespace testserver

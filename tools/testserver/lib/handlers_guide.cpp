#include "testserver/lib/handlers_guide.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "testserver/lib/handlers_login.h"
#include "testserver/lib/proto_ids.h"

namespace testserver {

namespace {

constexpr std::int64_t kFirstNotNewModule = 5;
constexpr std::int64_t kLastModule = 13;
constexpr std::int64_t kBeginnerGuideReport = 1;  // the report's type for a guide module
constexpr std::uint32_t kGuideComplete = 1108;
constexpr std::uint32_t kEndGuide = 1112;
constexpr const char* kModuleKey = "module";
constexpr const char* kFlagKey = "New_User_Guide_Flag";

// The guide flag text in a successful player-information reply; null in any other.
engine::Value* PlayerGuideFlag(engine::Value& reply) {
    if (engine::GetInt(reply, "code", 0) != 1000) return nullptr;
    engine::Value* at = &reply;
    for (const char* key : {"data", "1104", "data", kFlagKey}) {
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
    }
    return at->is_string() ? at : nullptr;
}

bool Succeeded(const engine::Value& reply) {
    if (const engine::Value* code = engine::Find(reply, "code")) return engine::AsInt(*code) == 1000;
    const engine::Value* result = engine::Find(reply, "result");
    return result != nullptr && result->is_boolean() && result->get<bool>();
}

}  // namespace

std::optional<std::int64_t> GuideModuleAfter(std::int64_t module, std::uint32_t protoId, const engine::Value& request,
                                             const engine::Value& reply) {
    if (protoId != kGuideComplete || !Succeeded(reply)) return std::nullopt;
    // the fight tutorials' reports (types 3 and 4) and a late report of another module end nothing
    if (engine::GetInt(request, "Type", 0) != kBeginnerGuideReport || engine::GetInt(request, "Module", 0) != module) {
        return std::nullopt;
    }
    if (module < 1 || module > kLastModule) return std::nullopt;
    return module == kLastModule ? -1 : module + 1;
}

std::vector<std::string> GuideFlagParts(const std::string& flag) {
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

std::string JoinGuideFlag(const std::vector<std::string>& parts) {
    // Four parts whatever the caller gives: a missing or empty one reads "0".
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) text += '|';
        text += i < parts.size() && !parts[i].empty() ? parts[i] : std::string("0");
    }
    return text;
}

std::string GuideFlagAt(const std::string& flag, std::int64_t module) {
    // Composed afresh rather than written into the parts in place: the four parts are there
    // (GuideFlagParts pads them), and a copy into an element of the vector is one whose length
    // the optimiser cannot bound.
    const std::vector<std::string> parts = GuideFlagParts(flag);
    const bool ended = module >= kFirstNotNewModule || module == -1;
    return JoinGuideFlag({ended ? std::string("0") : parts[0], std::to_string(module), parts[2], parts[3]});
}

void BindGuideProgress(Server& game, AccountService* accounts) {
    struct Book {
        std::map<int, std::int64_t> sessionUser;  // game connection to the user it asked for
        std::map<std::int64_t, std::int64_t> module;  // user of no account to the guide module reached
    };
    auto book = std::make_shared<Book>();
    // An account keeps its module with its guide progress, so that a saved state holds it.
    auto moduleOf = [book, accounts](std::int64_t user) -> std::optional<std::int64_t> {
        AccountService::Account* a = accounts != nullptr ? accounts->FindUser(user) : nullptr;
        if (a != nullptr) return engine::GetInt(a->guide, kModuleKey);
        const auto known = book->module.find(user);
        if (known == book->module.end()) return std::nullopt;
        return known->second;
    };
    auto setModule = [book, accounts](std::int64_t user, std::int64_t module) {
        if (AccountService::Account* a = accounts != nullptr ? accounts->FindUser(user) : nullptr) {
            a->guide[kModuleKey] = module;
            // The record's flag says the same, so that a saved state reads alike wherever it is
            // looked at (the flag's fight tutorials stay as they are).
            a->record[kFlagKey] = GuideFlagAt(engine::GetString(a->record, kFlagKey, ""), module);
        } else {
            book->module[user] = module;
        }
    };
    FilterReplies(game, [book, moduleOf, setModule](Session& session, const Message& request, engine::Value& reply) {
        if (request.protoId == proto::kPlayerInfo) {
            const std::int64_t user = engine::GetInt(request.json, "User_Id", 0);
            book->sessionUser[session.Id()] = user;
            engine::Value* flag = PlayerGuideFlag(reply);
            if (flag == nullptr) return;  // no role yet, or refused
            if (const auto known = moduleOf(user)) {
                *flag = GuideFlagAt(flag->get<std::string>(), *known);
            } else {
                setModule(user, std::strtoll(GuideFlagParts(flag->get<std::string>())[1].c_str(), nullptr, 10));
            }
            return;
        }
        const auto user = book->sessionUser.find(session.Id());
        if (user == book->sessionUser.end()) return;
        if (request.protoId == kEndGuide) {
            setModule(user->second, -1);
            return;
        }
        const auto at = moduleOf(user->second);
        if (!at) return;
        if (const auto next = GuideModuleAfter(*at, request.protoId, request.json, reply)) setModule(user->second, *next);
    });
}

}  // namespace testserver

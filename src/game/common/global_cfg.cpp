/*
 * Fills the process-wide flags and keeps both server endpoints in one function-local state. Init
 * reads the release flag first because the sprite-sheet and guide flags follow from it, then seeds
 * the random generator, reads the endpoints and asks the device for its language. Until it has
 * run, the address getters return an empty optional. Reset restores the starting flags and empties
 * the endpoints, but leaves the language and the generator as they are.
 */
#include "game/common/global_cfg.h"

#include "engine/clock.h"
#include "engine/config.h"
#include "engine/log.h"

bool gIsRelease = false;
bool gUIUsePlist = false;
bool gIsSkipNewGuide = true;
int gNetVersion = 1001;
engine::Language gLlanguageType = engine::Language::Chinese;

namespace global_cfg {
namespace {

struct State {
    std::optional<ServerEndpoint> login;
    std::optional<ServerEndpoint> chat;
};

State& Current() {
    static State state;
    return state;
}

ServerEndpoint AddrFrom(std::string_view hostKey, std::string_view portKey) {
    const engine::Config& config = engine::Config::Shared();
    return {config.GetString(hostKey), static_cast<int>(config.GetInt(portKey))};
}

const char* LanguageName(engine::Language language) {
    switch (language) {
        case engine::Language::Chinese: return "zh";
        case engine::Language::Korean: return "ko";
        case engine::Language::Other: return "other";
    }
    return "other";
}

}  // namespace

void Init() {
    gIsRelease = engine::Config::Shared().GetBool("isRelease");
    // The development values are written before the release test, so running Init again with
    // isRelease off undoes an earlier release set-up.
    gUIUsePlist = false;
    gIsSkipNewGuide = true;
    gNetVersion = 1001;
    if (gIsRelease) {
        gUIUsePlist = true;
        gIsSkipNewGuide = false;
    }
    // every later random choice of the client draws from this generator
    engine::Rng().Seed(static_cast<std::uint64_t>(engine::Now()));

    // Set before the log line, which dereferences the optional.
    Current().login = AddrFrom("loginHost", "loginPort");
    engine::LogInfo("当前登录服 {}:{}", Current().login->ip, Current().login->port);
    Current().chat = AddrFrom("chatHost", "chatPort");
    engine::LogInfo("当前聊天服 {}:{}", Current().chat->ip, Current().chat->port);
    InitLanguageType();
}

void InitLanguageType() {
    gLlanguageType = engine::DeviceLanguage();
    engine::LogInfo("language type {}", LanguageName(gLlanguageType));
}

std::optional<ServerEndpoint> GetLoginServerAddr() { return Current().login; }
std::optional<ServerEndpoint> GetChatServerAddr() { return Current().chat; }

void Reset() {
    Current().login.reset();
    Current().chat.reset();
    gIsRelease = false;
    gUIUsePlist = false;
    gIsSkipNewGuide = true;
    gNetVersion = 1001;
}

}  // namespace global_cfg

#include "game/common/global_cfg.h"

#include "engine/clock.h"
#include "engine/log.h"

bool gIsRelease = false;
bool gUIUsePlist = false;
bool gIsSkipNewGuide = true;
int gNetVersion = 1001;
engine::Language gLlanguageType = engine::Language::Chinese;

namespace global_cfg {
namespace {

struct State {
    engine::Value config = engine::Value::object();
    std::optional<ServerAddr> login;
    std::optional<ServerAddr> chat;
};

State& Current() {
    static State state;
    return state;
}

ServerAddr AddrFrom(const char* hostKey, const char* portKey, int fixedPort) {
    const engine::Value& config = Current().config;
    return {engine::GetString(config, hostKey, "127.0.0.1"),
            static_cast<int>(engine::GetInt(config, portKey, fixedPort))};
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

void SetBuildConfig(engine::Value config) {
    Current().config = config.is_object() ? std::move(config) : engine::Value::object();
}

const engine::Value& BuildConfig() { return Current().config; }

void Init() {
    const engine::Value& config = Current().config;
    gIsRelease = engine::GetBool(config, "isRelease").value_or(false);
    gUIUsePlist = false;
    gIsSkipNewGuide = true;
    gNetVersion = 1001;
    if (gIsRelease) {
        gUIUsePlist = true;
        gIsSkipNewGuide = false;
    }
    // every later random choice of the client draws from this generator
    engine::Rng().Seed(static_cast<std::uint64_t>(engine::Now()));

    Current().login = AddrFrom("loginHost", "loginPort", kLoginPort);
    engine::LogInfo("当前登录服 {}:{}", Current().login->ip, Current().login->port);
    Current().chat = AddrFrom("chatHost", "chatPort", kChatPort);
    engine::LogInfo("当前聊天服 {}:{}", Current().chat->ip, Current().chat->port);
    InitLanguageType();
}

void InitLanguageType() {
    gLlanguageType = engine::DeviceLanguage();
    engine::LogInfo("language type {}", LanguageName(gLlanguageType));
}

std::optional<ServerAddr> GetLoginServerAddr() { return Current().login; }
std::optional<ServerAddr> GetChatServerAddr() { return Current().chat; }

void Reset() {
    Current().login.reset();
    Current().chat.reset();
    gIsRelease = false;
    gUIUsePlist = false;
    gIsSkipNewGuide = true;
    gNetVersion = 1001;
}

}  // namespace global_cfg

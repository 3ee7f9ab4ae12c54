/*
 * Keeps the device's language, platform and notice handlers in one process-wide state, made on
 * first use. Setters replace parts of it, and the Application functions run the stored handlers
 * through Guarded. Platform names and update types come from a single table, searched by name or
 * by platform.
 */
#include "engine/device.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/guard.h"
#include "engine/log.h"

namespace engine {

namespace {

// The initialisers are the start state. Each new DeviceState reads the environment again, which
// ResetDevice relies on.
struct DeviceState {
    Language language = LanguageFromEnvironment();
    Platform platform = Platform::Linux;
    AppNoticeHandlers notices;
    std::function<void()> backKey;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

struct PlatformRow {
    std::string_view name;
    Platform platform;
    int osType;
};
// A new Platform needs a row here: without one its name is refused by PlatformFromName and its
// update type falls back to 0.
constexpr PlatformRow kPlatforms[] = {
    {"android", Platform::Android, 1},      {"iphone", Platform::IPhone, 2}, {"ipad", Platform::IPad, 2},
    {"wp8", Platform::WP8, 3},              {"winrt", Platform::WinRT, 3},   {"windows", Platform::WindowsDesktop, 0},
    {"linux", Platform::Linux, 0},          {"mac", Platform::Mac, 0},       {"other", Platform::Other, 0},
};

void RunNotice(const std::function<void()>& handler, std::string_view name) {
    if (!handler) return;
    Guarded(name, handler);
}

}  // namespace

Language DeviceLanguage() { return State().language; }
void SetDeviceLanguage(Language language) { State().language = language; }

Language LanguageFromLocale(std::string_view locale) {
    // Only the first two characters count, so "zh_TW" and "zh_CN.UTF-8" are both Chinese. A
    // shorter name such as "C" matches neither prefix.
    if (locale.substr(0, 2) == "zh") return Language::Chinese;
    if (locale.substr(0, 2) == "ko") return Language::Korean;
    return Language::Other;
}

Language LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty is passed over. The first non-empty one decides even
        // when it names another language: LC_ALL=C with LANG=ko_KR gives Other.
        if (v != nullptr && v[0] != '\0') return LanguageFromLocale(v);
    }
    return Language::Other;
}

std::optional<Language> LanguageFromName(std::string_view name) {
    if (name == "zh") return Language::Chinese;
    if (name == "ko") return Language::Korean;
    if (name == "other") return Language::Other;
    return std::nullopt;
}

Platform TargetPlatform() { return State().platform; }
void SetTargetPlatform(Platform platform) { State().platform = platform; }

std::optional<Platform> PlatformFromName(std::string_view name) {
    for (const auto& row : kPlatforms) {
        if (row.name == name) return row.platform;
    }
    return std::nullopt;
}

int UpdateOsType(Platform platform) {
    for (const auto& row : kPlatforms) {
        if (row.platform == platform) return row.osType;
    }
    return 0;
}

void SetAppNoticeHandlers(AppNoticeHandlers handlers) { State().notices = std::move(handlers); }

void ApplicationDidEnterBackground() { RunNotice(State().notices.didEnterBackground, "applicationDidEnterBackground"); }

void ApplicationWillEnterForeground() {
    RunNotice(State().notices.willEnterForeground, "applicationWillEnterForeground");
}

void SetBackKeyHandler(std::function<void()> handler) { State().backKey = std::move(handler); }

void ApplicationBackKeyPressed() {
    // Tested here as well as in RunNotice, which would drop the press without a log line.
    if (!State().backKey) {
        LogInfo("back key pressed");
        return;
    }
    RunNotice(State().backKey, "backKeyPressed");
}

void ShowNativeAlert(std::string_view text, std::string_view title) { LogInfo("alert [{}] {}", title, text); }

void ResetDevice() { State() = DeviceState{}; }

}  // namespace engine

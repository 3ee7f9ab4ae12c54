#pragma once
// What the client knows about the device: its language, the platform the build targets, the
// application's background and foreground notices, and the native alert. All of it is process
// state set at start from the configuration (or by tests) and read by the game.
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class Language { Chinese, Korean, Other };
enum class Platform { Android, IPhone, IPad, WP8, WinRT, WindowsDesktop, Linux, Mac, Other };

Language DeviceLanguage();
void SetDeviceLanguage(Language language);
// From a POSIX locale name ("zh_CN.UTF-8", "ko_KR", "C"): Chinese, Korean or Other.
Language LanguageFromLocale(std::string_view locale);
// The language the environment's locale names (LC_ALL, LC_MESSAGES, LANG, first set wins).
Language LanguageFromEnvironment();
// Configuration names "zh", "ko" and "other"; anything else is nothing.
std::optional<Language> LanguageFromName(std::string_view name);

Platform TargetPlatform();
void SetTargetPlatform(Platform platform);
// Configuration names: "android", "iphone", "ipad", "wp8", "winrt", "windows", "linux", "mac",
// "other"; anything else is nothing.
std::optional<Platform> PlatformFromName(std::string_view name);
// The operating-system type the update service is told: 1 Android, 2 iPhone and iPad,
// 3 WP8 and WinRT, 0 for everything else (desktops included).
int UpdateOsType(Platform platform);

// The game installs these once its start has run; before that a notice has no effect.
struct AppNoticeHandlers {
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
};
void SetAppNoticeHandlers(AppNoticeHandlers handlers);
// Called by the native shell (window minimised / restored) or by tests, on the engine thread.
void ApplicationDidEnterBackground();
void ApplicationWillEnterForeground();
// The device's back key (Escape in the window); without a handler the press is only logged.
void SetBackKeyHandler(std::function<void()> handler);
void ApplicationBackKeyPressed();

// Non-blocking; headless it is a log line.
void ShowNativeAlert(std::string_view text, std::string_view title);

// Back to the start state: language from the environment, Linux, no notice handlers.
void ResetDevice();

}  // namespace engine

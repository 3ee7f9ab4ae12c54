#pragma once
// Stand-ins for neighbours the readers call that are not built yet: the release flag and debug
// assertion of the application frame and the one-button message box of the screen framework. Each
// is a small settable hook in this one place, to be pointed at the real service when it lands.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace table::seams {

// Stand-in for the frame's release flag (release builds print no debug assertion).
bool IsRelease();
void SetRelease(bool release);

// Stand-in for the frame's debug assertion: in a debug build logs "[debug] assert > " and the
// message (a blank when it is empty) with a stack marker; in a release build does nothing. Never
// throws. The caller builds the message in every build.
void AssertStack(std::string_view message);

// Stand-in for the frame's path settings the readers build picture paths from.
struct ResourcePaths {
    std::string cards = "res/cards_res";      // gCardsPath
    std::string props = "res/props";          // gPropsPath
    std::string equips = "res/equips_res";    // gEquipsPath
    std::string layout = "res/layout";        // gRes_CSUIPath
    std::string images = "res/layout/images"; // gImagesPath
    std::string fonts = "res/layout/fonts";   // gFontsPath
};
const ResourcePaths& Paths();
void SetPaths(ResourcePaths paths);

// Stand-in for the data manager's server time (seconds since the epoch); by default the device clock.
using ServerTimeHook = std::function<std::int64_t()>;
std::int64_t ServerTime();
void SetServerTimeHook(ServerTimeHook hook);

// Whole number drawn uniformly from lo to hi, both included; tests may fix the draw.
using RandomHook = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;
std::int64_t RandomInt(std::int64_t lo, std::int64_t hi);
void SetRandomHook(RandomHook hook);

// Stand-in for the screen framework's one-button message box; by default the text is logged.
using MessageBoxHook = std::function<void(const std::string& text)>;
void ShowMessageBox(const std::string& text);
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace table::seams

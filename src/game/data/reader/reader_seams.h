#pragma once
// The neighbours the readers call, in one place: the frame's release flag, debug assertion and
// path settings, the data manager's server time, the random draw, and the one-button message box
// of the screen framework. Tests override them here; the singleton set-up hands in the data
// manager's clock, since the manager stands on the readers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace table::seams {

// The frame's release flag (release builds print no debug assertion).
bool IsRelease();
void SetRelease(bool release);

// The frame's debug assertion: reported in a debug build, silent in a release build, never throws.
void AssertStack(std::string_view message);

// The frame's path settings the readers build picture paths from; before the start has set them,
// the shipped layout's folders. SetPaths overrides them for tests.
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

// The data manager's server time (seconds since the epoch), through the hook its owner sets; the
// device clock while none is set.
using ServerTimeHook = std::function<std::int64_t()>;
std::int64_t ServerTime();
void SetServerTimeHook(ServerTimeHook hook);

// Whole number drawn uniformly from lo to hi, both included; tests may fix the draw.
using RandomHook = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;
std::int64_t RandomInt(std::int64_t lo, std::int64_t hi);
void SetRandomHook(RandomHook hook);

// The screen framework's one-button message box (gMessageBox); a hook set here takes its place,
// and before the message box exists the text is logged.
using MessageBoxHook = std::function<void(const std::string& text)>;
void ShowMessageBox(const std::string& text);
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace table::seams

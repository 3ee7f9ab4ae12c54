/*
 * Gathers what the readers need from the rest of the game: folders, server time, random numbers,
 * the release flag, assertions and message boxes. Replaceable hooks and a path override are held
 * in file-level variables and take precedence over the real source when set.
 */
#include "game/data/reader/reader_seams.h"

#include <optional>
#include <utility>

#include "engine/clock.h"
#include "engine/log.h"
#include "game/ui/ui_ports_frame.h"
#include "game/common/global_cfg.h"
#include "game/common/path_cfg.h"
#include "game/utils/debug_util.h"

namespace table::seams {

namespace {
MessageBoxHook messageBoxHook;
std::optional<ResourcePaths> gPathsOverride;
ServerTimeHook gServerTime;
RandomHook gRandom;

// A path setting of the start, or the shipped layout's folder before the start has set it.
std::string Or(const std::string& set, std::string fallback) { return set.empty() ? std::move(fallback) : set; }
}  // namespace

const ResourcePaths& Paths() {
    // An override is used whole; its empty fields are not filled from the defaults.
    if (gPathsOverride) return *gPathsOverride;
    static ResourcePaths current;
    const ResourcePaths defaults;
    // Rebuilt on each call so that settings made later take effect. The object is static, so
    // references handed out earlier show the new values too.
    current = {Or(gCardsPath, defaults.cards),   Or(gPropsPath, defaults.props),
               Or(gEquipsPath, defaults.equips), Or(gRes_CSUIPath, defaults.layout),
               Or(gImagesPath, defaults.images), Or(gFontsPath, defaults.fonts)};
    return current;
}
void SetPaths(ResourcePaths paths) { gPathsOverride = std::move(paths); }

std::int64_t ServerTime() {
    if (gServerTime) return gServerTime();
    return static_cast<std::int64_t>(engine::Now());
}
void SetServerTimeHook(ServerTimeHook hook) { gServerTime = std::move(hook); }

std::int64_t RandomInt(std::int64_t lo, std::int64_t hi) {
    // A reversed range gives its lower argument without asking the hook or the generator: (5, 3)
    // gives 5.
    if (hi < lo) return lo;
    if (gRandom) return gRandom(lo, hi);
    return engine::Rng().Int(lo, hi);
}
void SetRandomHook(RandomHook hook) { gRandom = std::move(hook); }

bool IsRelease() { return gIsRelease; }
void SetRelease(bool release) { gIsRelease = release; }

void AssertStack(std::string_view message) { Debug::AssertStack(false, message.empty() ? " " : message); }

void ShowMessageBox(const std::string& text) {
    if (messageBoxHook) {
        messageBoxHook(text);
        return;
    }
    // The log is the last resort, for when the frame does not show the text.
    if (MessageBoxFrame().Show(text)) return;
    engine::LogInfo("message box: {}", text);
}
void SetMessageBoxHook(MessageBoxHook hook) { messageBoxHook = std::move(hook); }

}  // namespace table::seams

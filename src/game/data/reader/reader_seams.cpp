#include "game/data/reader/reader_seams.h"

#include <ctime>
#include <random>
#include <utility>

#include "engine/log.h"

namespace table::seams {

namespace {
bool gRelease = false;
MessageBoxHook gMessageBox;
ResourcePaths gPaths;
ServerTimeHook gServerTime;
RandomHook gRandom;
}  // namespace

const ResourcePaths& Paths() { return gPaths; }
void SetPaths(ResourcePaths paths) { gPaths = std::move(paths); }

std::int64_t ServerTime() {
    if (gServerTime) return gServerTime();
    return static_cast<std::int64_t>(std::time(nullptr));
}
void SetServerTimeHook(ServerTimeHook hook) { gServerTime = std::move(hook); }

std::int64_t RandomInt(std::int64_t lo, std::int64_t hi) {
    if (hi < lo) return lo;
    if (gRandom) return gRandom(lo, hi);
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine);
}
void SetRandomHook(RandomHook hook) { gRandom = std::move(hook); }

bool IsRelease() { return gRelease; }
void SetRelease(bool release) { gRelease = release; }

void AssertStack(std::string_view message) {
    if (gRelease) return;
    engine::LogWarn("[debug] assert > {}\nstack traceback: (design-table reader)", message.empty() ? " " : message);
}

void ShowMessageBox(const std::string& text) {
    if (gMessageBox) {
        gMessageBox(text);
        return;
    }
    engine::LogInfo("message box: {}", text);
}
void SetMessageBoxHook(MessageBoxHook hook) { gMessageBox = std::move(hook); }

}  // namespace table::seams

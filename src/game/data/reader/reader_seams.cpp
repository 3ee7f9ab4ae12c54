#include "game/data/reader/reader_seams.h"

#include <utility>

#include "engine/log.h"

namespace table::seams {

namespace {
bool gRelease = false;
MessageBoxHook gMessageBox;
}  // namespace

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

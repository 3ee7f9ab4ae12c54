#include "engine/ui/ui_hooks.h"

namespace engine {

UiHooks& GetUiHooks() {
    static UiHooks hooks;
    return hooks;
}

void ResetUiHooks() { GetUiHooks() = UiHooks{}; }

ImageSource ResolveImagePath(std::string_view path, ImageKind kind, ImageUse use) {
    if (path.empty()) return {};
    return ResolveImage(use, ImageSource{kind, std::string(path)});
}

ImageSource PlainImage(std::string_view path, ImageKind kind) {
    if (path.empty()) return {};
    return ImageSource{kind, std::string(path)};
}

}  // namespace engine

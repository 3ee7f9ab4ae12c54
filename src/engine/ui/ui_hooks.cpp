#include "engine/ui/ui_hooks.h"

namespace engine {

UiHooks& GetUiHooks() {
    static UiHooks hooks;
    return hooks;
}

void ResetUiHooks() { GetUiHooks() = UiHooks{}; }

ImageRef ResolveImage(const ImageRef& asked, ImageUse use) {
    const auto& hook = GetUiHooks().image;
    return hook ? hook(asked, use) : asked;
}

ImageRef ResolveImagePath(std::string_view path, TextureKind kind, ImageUse use) {
    if (path.empty()) return {};
    return ResolveImage(ImageRef{std::string(path), kind}, use);
}

}  // namespace engine

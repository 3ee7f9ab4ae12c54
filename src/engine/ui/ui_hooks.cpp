/*
 * Holds the one set of widget hooks and turns image paths into requests and sizes; an empty path
 * becomes an empty request, which measures as zero.
 */
#include "engine/ui/ui_hooks.h"

#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

UiHooks& GetUiHooks() {
    static UiHooks hooks;
    return hooks;
}

// Assigns into the same object, so references taken earlier from GetUiHooks stay valid and see the
// empty hooks.
void ResetUiHooks() { GetUiHooks() = UiHooks{}; }

ImageSource ResolveImagePath(std::string_view path, ImageKind kind, ImageUse use) {
    if (path.empty()) return {};
    return ResolveImage(use, ImageSource{kind, std::string(path)});
}

ImageSource PlainImage(std::string_view path, ImageKind kind) {
    if (path.empty()) return {};
    return ImageSource{kind, std::string(path)};
}

Size ImageSizeOf(const ImageSource& image) {
    if (image.name.empty()) return {};
    if (image.kind == ImageKind::Frame) {
        return SpriteFrameCache::Get().GetSpriteFrameOrPlaceholder(image.name, image.asked)->GetRect().size;
    }
    return TextureCache::Get().AddImage(image.name)->GetSize();
}

}  // namespace engine

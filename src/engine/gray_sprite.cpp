/*
 * Builds sprites from a file or a frame name and works out the tint they are drawn with.
 */
#include "engine/gray_sprite.h"

namespace engine {

RefPtr<GraySprite> GraySprite::Create(std::string_view file) {
    auto s = MakeRef<GraySprite>();
    s->SetImage(ResolveImage(ImageUse::GraySprite, ImageSource{ImageKind::File, std::string(file)}));
    return s;
}

RefPtr<GraySprite> GraySprite::CreateWithSpriteFrameName(std::string_view name) {
    auto s = MakeRef<GraySprite>();
    // A frame name skips the image-path hook.
    s->SetImage(ImageSource{ImageKind::Frame, std::string(name)});
    return s;
}

Color3 GraySprite::GetDrawnColor() const {
    Color3 c = GetColor();
    if (!gray_) return c;
    // The weights sum to 1000, so the result stays within 0 to 255: pure red gives 76245 / 1000 =
    // 76.
    auto y = static_cast<std::uint8_t>((c.r * 299 + c.g * 587 + c.b * 114) / 1000);
    return {y, y, y};
}

}  // namespace engine

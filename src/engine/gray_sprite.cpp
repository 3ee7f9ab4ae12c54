#include "engine/gray_sprite.h"

namespace engine {

RefPtr<GraySprite> GraySprite::Create(std::string_view file) {
    auto s = MakeRef<GraySprite>();
    s->SetImage(ResolveImage(ImageUse::GraySprite, ImageSource{ImageKind::File, std::string(file)}));
    return s;
}

RefPtr<GraySprite> GraySprite::CreateWithSpriteFrameName(std::string_view name) {
    auto s = MakeRef<GraySprite>();
    s->SetImage(ImageSource{ImageKind::Frame, std::string(name)});
    return s;
}

}  // namespace engine

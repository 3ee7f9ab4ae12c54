/*
 * Builds sprites from files, frame names or textures and keeps the texture, frame and crop in
 * step. File names go through ResolveImage, then SetImage picks the frame cache or the texture
 * cache. All of these end in the SetTexture or SetSpriteFrame overload that takes an object, which
 * sets the crop, and with it the content size, before calling OnImageChanged.
 */
#include "engine/sprite.h"

namespace engine {

Sprite::Sprite() { SetAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::Create(std::string_view file) {
    auto s = MakeRef<Sprite>();
    s->SetImage(ResolveImage(ImageUse::Sprite, {ImageKind::File, std::string(file)}));
    return s;
}

RefPtr<Sprite> Sprite::CreateWithSpriteFrameName(std::string_view name) {
    auto s = MakeRef<Sprite>();
    s->SetSpriteFrame(name);
    return s;
}

RefPtr<Sprite> Sprite::CreateWithTexture(const RefPtr<Texture>& texture) {
    auto s = MakeRef<Sprite>();
    s->SetTexture(texture);
    return s;
}

void Sprite::SetImage(const ImageSource& source) {
    if (source.kind == ImageKind::Frame) {
        // source.asked goes along so a missing frame's placeholder is drawn by the name first
        // asked for, not the resolved one.
        SetSpriteFrame(SpriteFrameCache::Get().GetSpriteFrameOrPlaceholder(source.name, source.asked));
    } else {
        SetTexture(TextureCache::Get().AddImage(source.name));
    }
}

void Sprite::SetTexture(std::string_view file) {
    SetImage(ResolveImage(ImageUse::Sprite, {ImageKind::File, std::string(file)}));
}

void Sprite::SetTexture(const RefPtr<Texture>& texture) {
    texture_ = texture;
    // A frame left here would still answer GetImageName and IsPlaceholder, which look at it before
    // the texture.
    frame_.Reset();
    SetTextureRect(texture ? Rect{{0, 0}, texture->GetSize()} : Rect{});
    OnImageChanged();
}

void Sprite::SetSpriteFrame(std::string_view name) {
    SetSpriteFrame(SpriteFrameCache::Get().GetSpriteFrameOrPlaceholder(name));
}

void Sprite::SetSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    frame_ = frame;
    // A null frame clears the texture too and leaves a zero crop and size.
    texture_ = frame ? frame->GetTexture() : RefPtr<Texture>();
    SetTextureRect(frame ? frame->GetRect() : Rect{});
    OnImageChanged();
}

void Sprite::SetTextureRect(Rect rect) {
    rect_ = rect;
    SetContentSize(rect.size);
}

std::string Sprite::GetImageName() const {
    if (frame_) return frame_->GetName();
    return texture_ ? texture_->GetName() : std::string();
}

bool Sprite::IsPlaceholder() const {
    if (frame_) {
        // A real frame may sit on a texture that is itself a placeholder, so both are checked.
        return frame_->IsPlaceholder() ||
               (frame_->GetTexture() && frame_->GetTexture()->IsPlaceholder());
    }
    return texture_ && texture_->IsPlaceholder();
}

RefPtr<Sprite> Sprite::Copy() const {
    auto s = MakeRef<Sprite>();
    s->texture_ = texture_;
    s->frame_ = frame_;
    s->SetTextureRect(rect_);
    // Must follow SetTextureRect, which resets the size to the crop: a 64x64 crop shown at 100x50
    // would otherwise be copied as 64x64.
    s->SetContentSize(GetContentSize());
    s->SetAnchorPoint(GetAnchorPoint());
    s->SetScale(GetScaleX(), GetScaleY());
    s->SetRotation(GetRotation());
    s->SetColor(GetColor());
    s->SetOpacity(GetOpacity());
    s->SetVisible(IsVisible());
    return s;
}

}  // namespace engine

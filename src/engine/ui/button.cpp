/*
 * Holds the images and state of buttons and check boxes. Paths are resolved once, at load, into
 * image sources; a button then picks among them from its current state whenever it is asked, so a
 * state change needs no reload. Title text and font pass through optional UI hooks first.
 */
#include "engine/ui/button.h"

namespace engine {
void Button::LoadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                          ImageKind kind) {
    LoadTextureNormal(normal, kind);
    LoadTexturePressed(pressed, kind);
    LoadTextureDisabled(disabled, kind);
}

void Button::LoadTextureNormal(std::string_view path, ImageKind kind) {
    normal_ = ResolveImagePath(path, kind, ImageUse::ButtonNormal);
    // Only the normal image sets the size, so loading the other looks does not resize the button.
    // An empty name leaves the size as it was.
    if (!normal_.name.empty()) AdoptImageSize(ImageSizeOf(normal_));
}

void Button::LoadTexturePressed(std::string_view path, ImageKind kind) {
    pressed_ = ResolveImagePath(path, kind, ImageUse::ButtonPressed);
}

void Button::LoadTextureDisabled(std::string_view path, ImageKind kind) {
    disabled_ = ResolveImagePath(path, kind, ImageUse::ButtonDisabled);
}

void Button::SetTitleText(std::string_view text, const Value& mix) {
    const auto& hook = GetUiHooks().text;
    // The stored title is the hook's result; without a hook, mix has no effect.
    title_ = hook ? hook(text, mix) : std::string(text);
}

void Button::SetTitleFontName(std::string_view font) {
    const auto& hook = GetUiHooks().titleFont;
    if (hook) {
        // A hook that sets the font has to call SetTitleFontNameDirect, as SetTitleFontName would
        // enter the hook again.
        hook(*this, font);
    } else {
        SetTitleFontNameDirect(font);
    }
}

ButtonLook Button::GetLook() const {
    // Tested first, so a button that is not bright looks disabled even while pressed or
    // highlighted.
    if (!IsBright()) return ButtonLook::Disabled;
    if (IsPressed() || IsHighlighted()) return ButtonLook::Pressed;
    return ButtonLook::Normal;
}

const ImageSource& Button::GetShownImage() const {
    switch (GetLook()) {
        // A look without its own image falls back to the normal one, which may itself be empty.
        case ButtonLook::Disabled: return disabled_.name.empty() ? normal_ : disabled_;
        case ButtonLook::Pressed: return pressed_.name.empty() ? normal_ : pressed_;
        case ButtonLook::Normal: break;
    }
    return normal_;
}

void Button::CopySpecialProperties(const Widget& from) {
    // The cast is unchecked, so the caller must pass a Button.
    const auto& o = static_cast<const Button&>(from);
    normal_ = o.normal_;
    pressed_ = o.pressed_;
    disabled_ = o.disabled_;
    scale9_ = o.scale9_;
    capInsets_ = o.capInsets_;
    title_ = o.title_;
    titleColor_ = o.titleColor_;
    titleFont_ = o.titleFont_;
    titleSize_ = o.titleSize_;
    SetHighlighted(o.IsHighlighted());
}

void CheckBox::LoadTextures(std::string_view background, std::string_view selected,
                            std::string_view cross, std::string_view disabled, ImageKind kind) {
    background_ = ResolveImagePath(background, kind, ImageUse::CheckBox);
    selectedImage_ = ResolveImagePath(selected, kind, ImageUse::CheckBox);
    cross_ = ResolveImagePath(cross, kind, ImageUse::CheckBox);
    disabled_ = ResolveImagePath(disabled, kind, ImageUse::CheckBox);
    // The background alone gives the check box its size.
    if (!background_.name.empty()) AdoptImageSize(ImageSizeOf(background_));
}

void CheckBox::HandleTouchEnded(const Touch& t) {
    bool inside = HitTest(t.location);
    // Flipped before the base handler, so whatever that runs already sees the new state. The hit
    // result is taken once, so the flip and the event below agree.
    if (inside) selected_ = !selected_;
    Widget::HandleTouchEnded(t);
    if (inside && onChange_) {
        // The copy and the reference keep the callable and the box alive if the callback replaces
        // the handler or drops the box.
        auto fn = onChange_;
        RefPtr<Widget> keep(this);
        fn(this, selected_ ? CheckBoxEvent::Selected : CheckBoxEvent::Unselected);
    }
}

void CheckBox::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const CheckBox&>(from);
    background_ = o.background_;
    selectedImage_ = o.selectedImage_;
    cross_ = o.cross_;
    disabled_ = o.disabled_;
    // Set directly, so copying fires no change event.
    selected_ = o.selected_;
}

}  // namespace engine

/*
 * Keeps the state behind two tappable widgets and hands it out through const getters; nothing here
 * draws. Apart from the one-argument SetTitleText, the inline setters only store a value: they
 * call no listener and change no size. Images come in through the loaders, which take a path and
 * the ImageKind to read it as. For a clone, CreateCloneInstance makes a fresh object of the same
 * class and CopySpecialProperties fills it from the original.
 */
#pragma once
// Button: normal, pressed and disabled images (optionally nine-slice), a title with colour, font
// and size, and the bright flag. Its look: disabled while not bright; pressed while touched or
// highlighted; normal otherwise. CheckBox: a box with a selected state that a tap toggles; its
// listener hears only taps, never SetSelectedState.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/ui_hooks.h"
#include "engine/ui/widget.h"

namespace engine {

// Worked out by GetLook when asked for. Button has no field for it, so there is no stored look to
// keep in step with the touch and enabled state.
enum class ButtonLook { Normal, Pressed, Disabled };

class Button : public Widget {
public:
    // Clones get touch switched on here too, since MakeRef runs this constructor.
    Button() { SetTouchEnabled(true); }
    std::string Description() const override { return "Button"; }

    void LoadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                      ImageKind kind = ImageKind::File);
    void LoadTextureNormal(std::string_view path, ImageKind kind = ImageKind::File);
    void LoadTexturePressed(std::string_view path, ImageKind kind = ImageKind::File);
    void LoadTextureDisabled(std::string_view path, ImageKind kind = ImageKind::File);
    // The image getters return references into the button, so a kept reference sees later loads
    // and must not outlive the button.
    const ImageSource& GetNormalImage() const { return normal_; }
    const ImageSource& GetPressedImage() const { return pressed_; }
    const ImageSource& GetDisabledImage() const { return disabled_; }
    void SetScale9Enabled(bool on) { scale9_ = on; }
    bool IsScale9Enabled() const { return scale9_; }
    // Setting insets does not turn nine-slice on; that flag is separate, and the two may be set in
    // either order.
    void SetCapInsets(Rect r) { capInsets_ = r; }
    Rect GetCapInsets() const { return capInsets_; }

    void SetTitleText(std::string_view text) { SetTitleText(text, Value()); }
    void SetTitleText(std::string_view text, const Value& mix);
    void SetTitleTextDirect(std::string_view text) { title_ = text; }
    const std::string& GetTitleText() const { return title_; }
    void SetTitleColor(Color3 c) { titleColor_ = c; }
    Color3 GetTitleColor() const { return titleColor_; }
    void SetTitleFontName(std::string_view font);
    void SetTitleFontNameDirect(std::string_view font) { titleFont_ = font; }
    const std::string& GetTitleFontName() const { return titleFont_; }
    // The button keeps its size. LocalDrawnTextRect reads this value at each call, so the title's
    // box follows at the next query.
    void SetTitleFontSize(float s) { titleSize_ = s; }
    float GetTitleFontSize() const { return titleSize_; }

    ButtonLook GetLook() const;
    const ImageSource& GetShownImage() const;

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<Button>(); }
    void CopySpecialProperties(const Widget& from) override;

private:
    ImageSource normal_, pressed_, disabled_;
    bool scale9_ = false;
    Rect capInsets_;
    std::string title_;
    Color3 titleColor_;
    std::string titleFont_;
    float titleSize_ = 14;
};

enum class CheckBoxEvent { Selected, Unselected };

class CheckBox : public Widget {
public:
    using Listener = std::function<void(CheckBox*, CheckBoxEvent)>;

    CheckBox() { SetTouchEnabled(true); }
    std::string Description() const override { return "CheckBox"; }

    void LoadTextures(std::string_view background, std::string_view selected, std::string_view cross,
                      std::string_view disabled, ImageKind kind = ImageKind::File);
    void SetSelectedState(bool s) { selected_ = s; }
    bool GetSelectedState() const { return selected_; }
    // Holds one listener at a time: a second call replaces the first.
    void AddEventListener(Listener fn) { onChange_ = std::move(fn); }
    const ImageSource& GetBackgroundImage() const { return background_; }
    const ImageSource& GetCrossImage() const { return cross_; }

    void HandleTouchEnded(const Touch& t) override;

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<CheckBox>(); }
    void CopySpecialProperties(const Widget& from) override;

private:
    ImageSource background_, selectedImage_, cross_, disabled_;
    bool selected_ = false;
    Listener onChange_;
};

}  // namespace engine

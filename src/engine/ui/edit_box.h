#pragma once
// EditBox: the native text input, made in code. It takes touches at its own priority while it
// and its ancestors are visible: a touch inside opens the keyboard (began); typed characters
// arrive one by one (changed, cut at the maximum length counted in characters); a commit or a
// touch outside closes it (ended, then return). A touch it takes is swallowed: the widgets
// beneath never hear it. Password mode masks the shown text only. The background is a
// nine-slice image stretched to the box, with the cap insets given.
#include <functional>
#include <string>
#include <string_view>

#include "engine/touch/touch_dispatcher.h"
#include "engine/ui/ui_hooks.h"
#include "engine/ui/widget.h"

namespace engine {

enum class EditBoxEvent { Began, Ended, Changed, Return };

class EditBox : public Widget {
public:
    using Handler = std::function<void(EditBoxEvent, EditBox*)>;

    EditBox(Size size, std::string_view background, int priority = kNormalPriority, Rect capInsets = {});
    ~EditBox() override;
    std::string Description() const override { return "EditBox"; }

    void SetFontName(std::string_view f) { font_ = f; }
    void SetFontSize(float s) { fontSize_ = s; }
    void SetFontColor(Color3 c) { fontColor_ = c; }
    const std::string& GetFontName() const { return font_; }
    float GetFontSize() const { return fontSize_; }
    Color3 GetFontColor() const { return fontColor_; }
    // Placeholders are shown as given (the game translates them).
    void SetPlaceHolder(std::string_view p) { placeholder_ = p; }
    const std::string& GetPlaceHolder() const { return placeholder_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    int GetMaxLength() const { return maxLength_; }
    void SetPasswordMode(bool on) { password_ = on; }
    bool IsPasswordMode() const { return password_; }
    void SetReturnTypeDone() { returnDone_ = true; }
    void SetTouchPriority(int p);
    int GetTouchPriority() const { return priority_; }
    const ImageSource& GetBackground() const { return background_; }
    void SetBackgroundCapInsets(Rect r) { capInsets_ = r; }
    Rect GetBackgroundCapInsets() const { return capInsets_; }

    void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }
    // What shows: the text, masked in password mode, or the placeholder when empty.
    std::string GetDisplayText() const;
    bool IsEditing() const { return editing_; }

    void RegisterEventHandler(Handler fn) { handler_ = std::move(fn); }

    // The keyboard side (the test driver and the window backend).
    void OpenKeyboard();
    void TypeText(std::string_view text);
    // Removes the last character (a backspace); changed fires when one went.
    void DeleteBackward();
    void CloseKeyboard();

private:
    bool OnTouchBegan(const Touch& t);
    void OnTouchEnded(const Touch& t);
    bool IsShownInTree() const;
    void Fire(EditBoxEvent e);

    std::string font_ = "fzctjs.ttf";
    float fontSize_ = 24;
    Color3 fontColor_{0, 0, 0};
    std::string placeholder_, text_;
    int maxLength_ = -1;
    bool password_ = false;
    bool returnDone_ = false;
    bool editing_ = false;
    int priority_;
    ImageSource background_;
    Rect capInsets_;
    Handler handler_;
};

}  // namespace engine

#pragma once
// Text widgets: Label (TTF text with font, size, colour, alignment, text area and outline),
// BitmapLabel (text in a bitmap font, sized by its text), AtlasLabel (digits from a char map)
// and TextField (an editable text from layouts). Label texts pass through the text hook; the
// Direct setters are the non-translating forms.
//
// TextField input: a tap that ends on the field gives it the keyboard (attach); typed text is
// inserted (cut at the maximum length when that is on); a commit, another field taking the
// keyboard, or the field leaving the screen takes it away (detach). One field holds the
// keyboard at a time.
#include <functional>
#include <string>
#include <string_view>

#include "engine/text_metrics.h"
#include "engine/ui/ui_hooks.h"
#include "engine/ui/widget.h"

namespace engine {

struct Outline {
    bool enabled = false;
    Color4 color{0, 0, 0, 255};
    float width = 0;
};

class Label : public Widget {
public:
    std::string Description() const override { return "Label"; }

    void SetText(std::string_view text) { SetText(text, Value()); }
    void SetText(std::string_view text, const Value& mix);
    void SetTextDirect(std::string_view text);
    const std::string& GetText() const { return text_; }

    void SetFontName(std::string_view font);
    void SetFontNameDirect(std::string_view font) { font_ = font; }
    const std::string& GetFontName() const { return font_; }
    void SetFontSize(float size);
    float GetFontSize() const { return box_.fontSize; }
    void SetTextAreaSize(Size area);
    Size GetTextAreaSize() const { return {box_.areaWidth, box_.areaHeight}; }
    void SetTextHorizontalAlignment(int code);
    void SetTextVerticalAlignment(int code);
    int GetTextHorizontalAlignment() const { return box_.hAlign; }
    int GetTextVerticalAlignment() const { return box_.vAlign; }
    // An outline also spaces wrapped lines apart, so that they do not touch.
    void EnableOutline(Color4 color, float width);
    const Outline& GetOutline() const { return outline_; }

    // The lines as drawn inside the label's box.
    TextLayout Lines() const { return LayoutText(text_, box_); }

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<Label>(); }
    void CopySpecialProperties(const Widget& from) override;

private:
    void Refit();

    std::string text_;
    std::string font_;
    TextBox box_;
    Outline outline_;
};

class BitmapLabel : public Widget {
public:
    // Made in code: the text in the font, sized by the text and centred on its position.
    static RefPtr<BitmapLabel> Create(std::string_view text, std::string_view fnt);
    std::string Description() const override { return "LabelBMFont"; }

    // The .fnt description gives the glyph size: {"size": 24}; a missing one falls back to 24.
    void SetFntFile(std::string_view fnt);
    const std::string& GetFntFile() const { return fnt_; }
    void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }
    float GetGlyphSize() const { return glyphSize_; }

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<BitmapLabel>(); }
    void CopySpecialProperties(const Widget& from) override;

private:
    std::string fnt_;
    std::string text_;
    float glyphSize_ = 24;
};

class AtlasLabel : public Widget {
public:
    std::string Description() const override { return "LabelAtlas"; }

    void SetProperty(std::string_view value, std::string_view charMap, float itemWidth,
                     float itemHeight, std::string_view startChar);
    void SetStringValue(std::string_view value);
    const std::string& GetStringValue() const { return value_; }
    const std::string& GetCharMap() const { return charMap_; }
    const std::string& GetStartChar() const { return startChar_; }
    float GetItemWidth() const { return itemWidth_; }
    float GetItemHeight() const { return itemHeight_; }

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<AtlasLabel>(); }
    void CopySpecialProperties(const Widget& from) override;

private:
    std::string value_;
    std::string charMap_;
    std::string startChar_;
    float itemWidth_ = 0, itemHeight_ = 0;
};

enum class TextFieldEvent { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };

class TextField : public Widget {
public:
    using Listener = std::function<void(TextField*, TextFieldEvent)>;

    TextField() { SetTouchEnabled(true); }
    ~TextField() override;
    std::string Description() const override { return "TextField"; }

    void SetPlaceHolder(std::string_view p) { placeholder_ = p; }
    const std::string& GetPlaceHolder() const { return placeholder_; }
    // Cut to the maximum length (in characters) when that is on.
    void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }
    void SetMaxLengthEnabled(bool on) { maxLengthEnabled_ = on; }
    void SetMaxLength(int n) { maxLength_ = n; }
    int GetMaxLength() const { return maxLength_; }
    bool IsMaxLengthEnabled() const { return maxLengthEnabled_; }
    void SetPasswordEnabled(bool on) { password_ = on; }
    bool IsPasswordEnabled() const { return password_; }
    void SetFontName(std::string_view f) { font_ = f; }
    void SetFontSize(float s) { fontSize_ = s; }
    const std::string& GetFontName() const { return font_; }
    float GetFontSize() const { return fontSize_; }
    // What shows: the text, masked in password mode, or the placeholder when empty.
    std::string GetDisplayText() const;

    void AddEventListener(Listener fn) { imeListener_ = std::move(fn); }

    // The keyboard side (the test driver and the window backend).
    void AttachWithIme();
    void DetachWithIme();
    bool IsAttachedWithIme() const { return Attached() == this; }
    void InsertText(std::string_view text);
    void DeleteBackward();
    // The field holding the keyboard, if any.
    static TextField* Attached();

    void HandleTouchEnded(const Touch& t) override;

protected:
    RefPtr<Widget> CreateCloneInstance() const override { return MakeRef<TextField>(); }
    void CopySpecialProperties(const Widget& from) override;
    void OnExit() override { DetachWithIme(); }

private:
    void Fire(TextFieldEvent e);

    Listener imeListener_;
    std::string placeholder_, text_, font_;
    float fontSize_ = 20;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 10;
    bool password_ = false;
};

// First `max` characters of `text` by the UTF-8 first-byte rule.
std::string CutToCharacters(std::string_view text, int max);

}  // namespace engine

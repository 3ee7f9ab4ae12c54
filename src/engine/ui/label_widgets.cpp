/*
 * Implements the text widgets: each keeps its text and, except for TextField, recomputes its
 * content size whenever something that affects the size changes. Label sends text and font names
 * through the UI hooks when these are set, then measures with LayoutText. TextField shares one
 * file-wide pointer to the field that holds the keyboard; attach, detach and the destructor keep
 * it valid.
 */
#include "engine/ui/label_widgets.h"

#include "engine/log.h"
#include "engine/resource_text.h"

namespace engine {

std::string CutToCharacters(std::string_view text, int max) {
    std::string out;
    int n = 0;
    for (auto ch : SplitUtf8(text)) {
        // Counts characters, not bytes: a limit of 3 turns "héllo" into "hél", which is 4 bytes.
        // Zero or less gives an empty string.
        if (n++ >= max) break;
        out.append(ch);
    }
    return out;
}

void Label::SetText(std::string_view text, const Value& mix) {
    const auto& hook = GetUiHooks().text;
    SetTextDirect(hook ? hook(text, mix) : std::string(text));
}

void Label::SetTextDirect(std::string_view text) {
    text_ = text;
    Refit();
}

void Label::SetFontName(std::string_view font) {
    const auto& hook = GetUiHooks().labelFont;
    if (hook) {
        // The hook must set the font itself, through SetFontNameDirect; calling SetFontName from
        // it would enter the hook again.
        hook(*this, font);
    } else {
        SetFontNameDirect(font);
    }
}

void Label::EnableOutline(Color4 color, float width) {
    outline_ = {true, color, width};
    box_.lineGap = OutlineLineGap(box_.fontSize, width);
    Refit();
}

void Label::SetFontSize(float size) {
    box_.fontSize = size;
    // The gap depends on the font size as well as the outline width, so a new size would leave a
    // stale gap without this.
    if (outline_.enabled) box_.lineGap = OutlineLineGap(size, outline_.width);
    Refit();
}

void Label::SetTextAreaSize(Size area) {
    box_.areaWidth = area.width;
    box_.areaHeight = area.height;
    Refit();
}

// No Refit here: Lines() lays the text out afresh at each call and picks up the new code.
void Label::SetTextHorizontalAlignment(int code) { box_.hAlign = code; }
void Label::SetTextVerticalAlignment(int code) { box_.vAlign = code; }

void Label::Refit() {
    TextLayout l = LayoutText(text_, box_);
    SetContentSize({l.width, l.height});
}

void Label::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const Label&>(from);
    text_ = o.text_;
    font_ = o.font_;
    box_ = o.box_;
    outline_ = o.outline_;
    Refit();
}

RefPtr<BitmapLabel> BitmapLabel::Create(std::string_view text, std::string_view fnt) {
    auto label = MakeRef<BitmapLabel>();
    label->SetFntFile(fnt);
    label->SetText(text);
    return label;
}

void BitmapLabel::SetFntFile(std::string_view fnt) {
    fnt_ = fnt;
    std::string error;
    auto text = ReadResourceText(fnt, &error);
    std::optional<Value> doc;
    if (text) doc = ParseJson(*text, &error);
    auto size = doc ? GetNumber(*doc, "size") : std::nullopt;
    // An unreadable file, bad JSON, and a missing, zero or negative size all end here, so the
    // glyph size stays positive.
    if (!size || *size <= 0) {
        LogWarn("bitmap font {}: {}; a glyph size of 24 is used", fnt, error.empty() ? "no size" : error);
        glyphSize_ = 24;
    } else {
        glyphSize_ = static_cast<float>(*size);
    }
    // Measures the present text again, as its size came from the old glyph size.
    SetText(text_);
}

void BitmapLabel::SetText(std::string_view text) {
    text_ = text;
    SetContentSize({TextWidth(text_, glyphSize_), LineHeight(glyphSize_)});
}

void BitmapLabel::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const BitmapLabel&>(from);
    fnt_ = o.fnt_;
    glyphSize_ = o.glyphSize_;
    // Comes after glyphSize_ is copied, because SetText measures with it. The font file is not
    // read again.
    SetText(o.text_);
}

void AtlasLabel::SetProperty(std::string_view value, std::string_view charMap, float itemWidth,
                             float itemHeight, std::string_view startChar) {
    charMap_ = charMap;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    SetStringValue(value);
}

void AtlasLabel::SetStringValue(std::string_view value) {
    value_ = value;
    // Counts bytes, one item each: "123" with items 20 wide gives 60.
    SetContentSize({itemWidth_ * static_cast<float>(value_.size()), itemHeight_});
}

void AtlasLabel::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const AtlasLabel&>(from);
    SetProperty(o.value_, o.charMap_, o.itemWidth_, o.itemHeight_, o.startChar_);
}

namespace {
TextField* g_attached = nullptr;
}  // namespace

TextField::~TextField() {
    // Clears the pointer without an event, so Attached() never returns a destroyed field.
    if (g_attached == this) g_attached = nullptr;
}

TextField* TextField::Attached() { return g_attached; }

std::string TextField::GetDisplayText() const {
    if (text_.empty()) return placeholder_;
    return FieldShownText(text_, password_, GetFontSize(), GetContentSize().width);
}

void TextField::Fire(TextFieldEvent e) {
    if (!imeListener_) return;
    auto fn = imeListener_;  // the listener may replace itself or remove this field
    RefPtr<Widget> keep(this);
    fn(this, e);
}

void TextField::AttachWithIme() {
    if (g_attached == this) return;
    // The old holder hears its detach before this field hears its attach.
    if (g_attached) g_attached->DetachWithIme();
    g_attached = this;
    Fire(TextFieldEvent::AttachWithIme);
}

void TextField::DetachWithIme() {
    if (g_attached != this) return;
    // Cleared before the event, so the listener already sees the field as detached and a nested
    // call does nothing.
    g_attached = nullptr;
    Fire(TextFieldEvent::DetachWithIme);
}

void TextField::InsertText(std::string_view text) {
    if (g_attached != this) AttachWithIme();
    std::string before = text_;
    SetText(text_ + std::string(text));
    // One event for the whole insertion, and none if the maximum length left the text as it was.
    if (text_ != before) Fire(TextFieldEvent::InsertText);
}

void TextField::DeleteBackward() {
    auto chars = SplitUtf8(text_);
    if (chars.empty()) return;
    text_.resize(text_.size() - chars.back().size());
    Fire(TextFieldEvent::DeleteBackward);
}

void TextField::HandleTouchEnded(const Touch& t) {
    // Tested before the base handler, so nothing that handler does can change the answer.
    // IsRunning is asked afterwards, so a field no longer running by then does not take the
    // keyboard.
    bool inside = HitTest(t.location);
    Widget::HandleTouchEnded(t);
    if (inside && IsRunning()) AttachWithIme();
}

void TextField::SetText(std::string_view text) {
    // The limit applies only here: turning it on later leaves the present text uncut until the
    // next SetText.
    text_ = maxLengthEnabled_ ? CutToCharacters(text, maxLength_) : std::string(text);
}

void TextField::CopySpecialProperties(const Widget& from) {
    const auto& o = static_cast<const TextField&>(from);
    placeholder_ = o.placeholder_;
    font_ = o.font_;
    fontSize_ = o.fontSize_;
    maxLengthEnabled_ = o.maxLengthEnabled_;
    maxLength_ = o.maxLength_;
    password_ = o.password_;
    text_ = o.text_;
}

}  // namespace engine

#include "engine/ui/edit_box.h"

#include "engine/text_metrics.h"
#include "engine/ui/label_widgets.h"

namespace engine {

EditBox::EditBox(Size size, std::string_view background, int priority, Rect capInsets)
    : priority_(priority),
      background_(ResolveImagePath(background, ImageKind::File, ImageUse::NineSlice)),
      capInsets_(capInsets) {
    SetContentSize(size);
    SetTouchPriority(priority);
}

namespace {

// The keyboard types into one box at a time. A tap on another box can be taken by that box
// before the one editing sees it, so opening a keyboard closes the one open before.
EditBox* gEditingBox = nullptr;

}  // namespace

EditBox::~EditBox() {
    if (gEditingBox == this) gEditingBox = nullptr;
    TouchDispatcher::Get().RemoveHandler(this);
}

void EditBox::SetTouchPriority(int p) {
    priority_ = p;
    TouchDispatcher::Get().SetHandler(this, p, true,
                                      TouchCallbacks{[this](const Touch& t) { return OnTouchBegan(t); }, nullptr,
                                                     [this](const Touch& t) { OnTouchEnded(t); }, nullptr});
}

bool EditBox::IsShownInTree() const {
    for (const Node* n = this; n; n = n->GetParent()) {
        if (!n->IsVisible()) return false;
    }
    return true;
}

bool EditBox::OnTouchBegan(const Touch& t) {
    bool inside = IsShownInTree() && HitTest(t.location);
    if (editing_ && !inside) {
        CloseKeyboard();
        return false;
    }
    return inside;
}

void EditBox::OnTouchEnded(const Touch& t) {
    if (HitTest(t.location)) OpenKeyboard();
}

void EditBox::Fire(EditBoxEvent e) {
    if (!handler_) return;
    auto fn = handler_;
    RefPtr<Widget> keep(this);
    fn(e, this);
}

// A text the program puts in is kept whole: the maximum only stops typing, where the player sees
// the box refuse more characters, and never cuts a text silently after the fact.
void EditBox::SetText(std::string_view text) { text_ = std::string(text); }

std::string EditBox::GetDisplayText() const {
    if (text_.empty()) return placeholder_;
    return FieldShownText(text_, password_, fontSize_, GetContentSize().width);
}

void EditBox::OpenKeyboard() {
    if (editing_) return;
    if (gEditingBox != nullptr && gEditingBox != this) {
        RefPtr<EditBox> previous(gEditingBox);
        previous->CloseKeyboard();
    }
    editing_ = true;
    gEditingBox = this;
    Fire(EditBoxEvent::Began);
}

void EditBox::TypeText(std::string_view text) {
    if (!editing_) OpenKeyboard();
    for (auto ch : SplitUtf8(text)) {
        if (maxLength_ >= 0 && static_cast<int>(SplitUtf8(text_).size()) >= maxLength_) break;
        text_.append(ch);
        Fire(EditBoxEvent::Changed);
    }
}

void EditBox::DeleteBackward() {
    if (!editing_ || text_.empty()) return;
    auto chars = SplitUtf8(text_);
    text_.resize(text_.size() - chars.back().size());
    Fire(EditBoxEvent::Changed);
}

void EditBox::CloseKeyboard() {
    if (!editing_) return;
    editing_ = false;
    if (gEditingBox == this) gEditingBox = nullptr;
    Fire(EditBoxEvent::Ended);
    Fire(EditBoxEvent::Return);
}

}  // namespace engine

/*
 * Wraps touch listeners, the shared message box and the scene port in free functions that keep no
 * state of their own. The box helpers go through gMessageBox, and when it is null they show
 * nothing and drop the callback they were given, so a caller's next step must not depend on that
 * callback running. AskSure is built on AskBox, and both ShowErrorBox forms on ShowBox.
 */
#include "game/ui/screen_kit.h"

#include <utility>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/widget.h"
#include "game/data/data_links.h"
#include "game/scene/scene_port.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_manager.h"

namespace screen_kit {

// Nothing here ties fn to its owner's lifetime, so what it captures must stay valid as long as the
// widget can be touched. Callbacks that capture a screen belong with the overloads taking `alive`.
void OnTouchEnded(engine::Widget* w, std::function<void()> fn) {
    if (w == nullptr) return;
    w->AddTouchEventListener([fn = std::move(fn)](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) fn();
    });
}

void OnTouchEnded(engine::Widget* w, std::function<void(engine::Widget*)> fn) {
    if (w == nullptr) return;
    w->AddTouchEventListener([fn = std::move(fn)](engine::Widget* sender, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) fn(sender);
    });
}

void OnTouchEnded(engine::Widget* w, std::weak_ptr<void> alive, std::function<void()> fn) {
    if (w == nullptr) return;
    // The owner is tested at the release, not at registration, so a screen that drops its shared
    // pointer in between gets no call. Holding only a weak pointer keeps the listener from
    // prolonging that lifetime.
    w->AddTouchEventListener([alive = std::move(alive), fn = std::move(fn)](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && !alive.expired()) fn();
    });
}

void OnTouchEnded(engine::Widget* w, std::weak_ptr<void> alive, std::function<void(engine::Widget*)> fn) {
    if (w == nullptr) return;
    w->AddTouchEventListener([alive = std::move(alive), fn = std::move(fn)](engine::Widget* sender, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && !alive.expired()) fn(sender);
    });
}

void PlaySound(SoundMgr::SoundId id) { scene_port::PlaySound(id); }

void ShowBox(const std::string& text) {
    if (gMessageBox != nullptr) gMessageBox->ShowMessageBox(text);
    else engine::LogInfo("[message box] {}", text);
}

void ShowBox(const std::string& text, std::function<void()> onClosed) {
    if (gMessageBox == nullptr) {
        engine::LogInfo("[message box] {}", text);
        return;
    }
    // The answer code is ignored: whichever answer the box reports runs onClosed.
    gMessageBox->ShowMessageBox(text, MessageBox::MESSAGEBOX_TYPE_YES, [onClosed = std::move(onClosed)](int) {
        if (onClosed) onClosed();
    });
}

void ShowTitledBox(const std::string& text, const std::string& title, std::function<void()> onClosed) {
    if (gMessageBox == nullptr) {
        engine::LogInfo("[message box] {}: {}", title, text);
        return;
    }
    MessageBox::Callback answered;
    // Wrapped only when there is something to run; otherwise the box is handed an empty callback.
    if (onClosed) answered = [onClosed = std::move(onClosed)](int) { onClosed(); };
    gMessageBox->ShowMessageBoxWithTitle(text, title, MessageBox::MESSAGEBOX_TYPE_YES, std::move(answered));
}

void ShowHelpBox(std::int64_t helpId, float fontSize) {
    if (gUIMgr == nullptr || gMessageBox == nullptr) return;
    // An id without help text still opens the box, with an empty text.
    gMessageBox->ShowMessageBox(gUIMgr->ShowHelpText(engine::Value(helpId)).value_or(""));
    // left-aligned: help texts run to several lines
    gMessageBox->SetFont(fontSize, 0, 1);
}

void AskBox(const std::string& text, const std::string& yesTitle, const std::string& noTitle, std::function<void(int)> onAnswer) {
    if (gMessageBox == nullptr) {
        engine::LogInfo("[message box] {}", text);
        return;
    }
    gMessageBox->ShowMessageBox(text, MessageBox::MESSAGEBOX_TYPE_YESNO, std::move(onAnswer), yesTitle, noTitle);
}

// "取消" goes in as the yes title and sureTitle as the no title, so the answer codes read the other
// way round here. Exchanging the titles means changing the tested code as well. onSure is called
// untested and must hold a function.
void AskSure(const std::string& text, std::function<void()> onSure, const std::string& sureTitle) {
    AskBox(text, "取消", sureTitle, [onSure = std::move(onSure)](int answer) {
        // the box's no button is the one titled `sureTitle`
        if (answer == MessageBox::MESSAGEBOX_RET_NO) onSure();
    });
}

void ShowErrorBox(std::int64_t code) { ShowBox(data_links::ErrorText(engine::Value(code))); }

void ShowErrorBox(const engine::Value& reply) { ShowBox(data_links::ErrorText(engine::GetOr(reply, "code"))); }

engine::Scheduler& FrameScheduler() { return scene_port::Scheduler(); }

engine::Vec2 SlotCentre(const engine::Node& slot) {
    const engine::Size size = slot.GetContentSize();
    // A slot of 100 by 60 gives the offset (50, 30), which FromCorner converts for the children.
    return slot.FromCorner({size.width / 2, size.height / 2});
}

}  // namespace screen_kit

#pragma once
// Small helpers the competition screens share: touch-end handlers guarded by a screen's alive
// token, sounds, the guide's next step and the one-button box.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/utils/message_box.h"

namespace competition {

// A listener that runs `fn` when a touch on the widget ends, while `alive` lasts.
inline engine::Widget::TouchListener OnEnded(std::weak_ptr<void> alive, std::function<void()> fn) {
    return [alive = std::move(alive), fn = std::move(fn)](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended && !alive.expired()) fn();
    };
}

inline void PlaySound(SoundMgr::SoundId id) {
    if (gSoundMgr != nullptr) gSoundMgr->Play(id);
}

inline void SendGuideNext() {
    if (gEvent != nullptr) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

inline void ShowBox(const std::string& text) {
    if (gMessageBox != nullptr) gMessageBox->ShowMessageBox(text);
}

// The text of a value as the server sent it: texts as they are, numbers written out, nothing
// for anything else.
inline std::string TextOf(const engine::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.dump();
    return {};
}

}  // namespace competition

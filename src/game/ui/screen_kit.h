#pragma once
// The small pieces nearly every screen needs: acting on a finished tap, the click sound, the
// one- and two-button boxes, the error box, the frame scheduler and the centre of a slot.
// Each works when its service is missing (tests run screens without sound or boxes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/scheduler.h"
#include "engine/value.h"
#include "game/media/sound_manager.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace screen_kit {

// Runs `fn` when a touch on `w` ends on it: the release that makes a tap. A null widget gets
// nothing.
void OnTouchEnded(engine::Widget* w, std::function<void()> fn);
void OnTouchEnded(engine::Widget* w, std::function<void(engine::Widget* sender)> fn);
// The same while the owner behind `alive` exists: a closed screen is never called back.
void OnTouchEnded(engine::Widget* w, std::weak_ptr<void> alive, std::function<void()> fn);
void OnTouchEnded(engine::Widget* w, std::weak_ptr<void> alive, std::function<void(engine::Widget* sender)> fn);

// Plays a click, confirm or other short effect.
void PlaySound(SoundMgr::SoundId id);

// A one-button box with `text`; a log line where no box can be shown.
void ShowBox(const std::string& text);
// The same; `onClosed` runs once the box is answered.
void ShowBox(const std::string& text, std::function<void()> onClosed);
// The same under `title`, without the pop-up sound.
void ShowTitledBox(const std::string& text, const std::string& title, std::function<void()> onClosed = {});
// The help table's text of a screen in a one-button box, left-aligned at `fontSize` (0 keeps
// the box's own size).
void ShowHelpBox(std::int64_t helpId, float fontSize);
// A two-button box; `onAnswer` gets the button's answer.
void AskBox(const std::string& text, const std::string& yesTitle, const std::string& noTitle,
            std::function<void(int answer)> onAnswer);
// A box titled "取消" and `sureTitle` whose `sureTitle` runs `onSure` and whose "取消" does nothing.
void AskSure(const std::string& text, std::function<void()> onSure, const std::string& sureTitle = "确定");
// The box for a refused request: the result code's text from the error table.
void ShowErrorBox(std::int64_t code);
// The same for a reply, from its "code".
void ShowErrorBox(const engine::Value& reply);

// The scheduler that runs this frame's and later frames' work.
engine::Scheduler& FrameScheduler();

// Where a child goes to sit at the centre of `slot`, in the space the slot's children sit in.
engine::Vec2 SlotCentre(const engine::Node& slot);

}  // namespace screen_kit

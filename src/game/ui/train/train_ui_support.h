#pragma once
// Small helpers of the training screens: binding a release, finding a widget of a training
// layout by path, and showing or hiding a panel of the shared tips layer with its touches.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/image_widgets.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/screen_kit.h"

namespace train_ui {

// fn runs when a touch on w ends.
void OnEnded(engine::Widget* w, std::function<void()> fn);
// The same only while the owner behind `alive` lives: a token already expired when bound never
// lets fn run.
void OnEnded(engine::Widget* w, std::function<void()> fn, std::weak_ptr<void> alive);
// The name of an upgrade page's offering slot k (from 1) under its "panelJP": "JpPanel01" ...
std::string OfferingSlotName(int k);
// The look-ups of the first `count` offering slots under "panelJP": each slot's panel, its icon
// and its remove mark.
void AddOfferingSlotLookups(LayoutLookups& layout, int count);
// The widget at the path below root, or nothing with one log line naming the layout.
engine::Widget* Find(engine::Widget* root, std::string_view path, std::string_view layout);
template <typename T>
T* Find(engine::Widget* root, std::string_view path, std::string_view layout) {
    return dynamic_cast<T*>(Find(root, path, layout));
}
// A panel of a dialog: shown and touchable, or hidden and out of every touch.
void ShowPanel(engine::Widget* panel, bool shown);
// The quality-and-wake badge over a slot's picture, as its child under `tag` (the card's id, or
// null for equipment, which shows its quality alone).
void AddBadge(engine::Widget& icon, const engine::Value& cardId, std::int64_t quality, int tag);
// The protecting charm's slot: its picture and remove mark when `shown`, nothing otherwise.
void ShowCharm(engine::ImageView* icon, engine::Widget* mark, bool shown, std::int64_t charmId);
// A training dialog's answer as the event of that key, carrying {"enabled": ...} when given.
void SendTipsEvent(int key, std::optional<bool> enabled);

// Destroys a dialog object and frees it on the next frame: it may be closing from inside one of
// its own callbacks.
template <typename Dialog>
void ReleaseDialog(std::unique_ptr<Dialog>& dialog, const char* what) {
    if (!dialog) return;
    dialog->Destroy();
    std::shared_ptr<Dialog> gone(dialog.release());
    screen_kit::FrameScheduler().ScheduleNextFrame([gone] {}, what);
}

}  // namespace train_ui

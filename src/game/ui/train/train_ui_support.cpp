#include "game/ui/train/train_ui_support.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "game/system/event/event_system.h"

namespace train_ui {

void OnEnded(engine::Widget* w, std::function<void()> fn, std::weak_ptr<void> alive) {
    if (w == nullptr) return;
    const bool guarded = !alive.expired();
    w->AddTouchEventListener([fn = std::move(fn), alive, guarded](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        if (guarded && alive.expired()) return;
        fn();
    });
}

engine::Widget* Find(engine::Widget* root, std::string_view path, std::string_view layout) {
    engine::Widget* w = root != nullptr ? root->FindByPath(std::string(path)) : nullptr;
    if (w == nullptr) engine::LogError("{}: widget '{}' is missing", layout, path);
    return w;
}

void ShowPanel(engine::Widget* panel, bool shown) {
    if (panel == nullptr) return;
    panel->SetVisible(shown);
    panel->SetEnabled(shown);
}

void SendTipsEvent(int key, std::optional<bool> enabled) {
    if (gEvent == nullptr) return;
    if (enabled) {
        gEvent->Send(key, engine::Value{{"enabled", *enabled}});
    } else {
        gEvent->Send(key);
    }
}

std::string Number(double value) { return fmt::format("{:.14g}", value); }

}  // namespace train_ui

/*
 * Binds touches, finds widgets by path, toggles panels and sends dialog answers for the training
 * screens. The functions keep no state of their own. Find logs a missing widget, and the helpers
 * that show a panel or a charm accept the resulting null and do nothing, so one absent widget need
 * not stop a page.
 */
#include "game/ui/train/train_ui_support.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/sprite.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"

namespace train_ui {

void OnEnded(engine::Widget* w, std::function<void()> fn) { screen_kit::OnTouchEnded(w, std::move(fn)); }

void OnEnded(engine::Widget* w, std::function<void()> fn, std::weak_ptr<void> alive) {
    screen_kit::OnTouchEnded(w, std::move(alive), std::move(fn));
}

// Padded to two digits: 3 gives JpPanel03 and 12 gives JpPanel12.
std::string OfferingSlotName(int k) { return fmt::format("JpPanel{:02d}", k); }

void AddOfferingSlotLookups(LayoutLookups& layout, int count) {
    for (int k = 1; k <= count; ++k) {
        const std::string slot = "panelJP/" + OfferingSlotName(k);
        layout.widgets.push_back({slot, "Panel"});
        layout.widgets.push_back({slot + "/IconImage", "ImageView"});
        layout.widgets.push_back({slot + "/RemoveBgImage", "ImageView"});
    }
}

engine::Widget* Find(engine::Widget* root, std::string_view path, std::string_view layout) {
    engine::Widget* w = root != nullptr ? root->FindByPath(std::string(path)) : nullptr;
    // A null root ends here as well, so the log line can also mean that the layout itself is
    // absent.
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
    // An absent value sends the bare key, while false still sends a payload, so a listener can
    // tell the two apart.
    if (enabled) {
        gEvent->Send(key, engine::Value{{"enabled", *enabled}});
    } else {
        gEvent->Send(key);
    }
}

void AddBadge(engine::Widget& icon, const engine::Value& cardId, std::int64_t quality, int tag) {
    if (engine::RefPtr<engine::Sprite> badge = DataManager::GetQualityAndWake(cardId, quality)) {
        icon.AddNode(engine::RefPtr<engine::Node>(badge.Get()), 1, tag);
    }
}

void ShowCharm(engine::ImageView* icon, engine::Widget* mark, bool shown, std::int64_t charmId) {
    if (icon == nullptr || mark == nullptr) return;
    icon->SetVisible(shown);
    mark->SetVisible(shown);
    // A hidden charm loads no picture; the icon keeps its old texture.
    if (shown) icon->LoadTexture(fmt::format("{}/{}.png", gPropsPath, charmId));
}

}  // namespace train_ui

/*
 * Runs a menu of tappable images through one touch handler. The handler's callbacks find the item
 * under the finger, hold it in tracked_ from touch to release, and switch its pressed look as the
 * finger leaves and returns. The item's callback runs only if the touch ends on the item where it
 * began.
 */
#include "engine/ui/menu.h"

#include "engine/guard.h"
#include "engine/ui/ui_hooks.h"

namespace engine {

MenuItemImage::MenuItemImage(std::string_view normal, std::string_view pressed, std::function<void()> callback)
    : normal_(ResolveImage(ImageUse::Sprite, {ImageKind::File, std::string(normal)})),
      pressed_(ResolveImage(ImageUse::Sprite, {ImageKind::File, std::string(pressed)})),
      callback_(std::move(callback)) {
    SetAnchorPoint({0.5f, 0.5f});
    // the item is as large as its normal image: its tap area
    SetContentSize(ImageSizeOf(normal_));
}

void MenuItemImage::Activate() {
    if (!callback_) return;
    // The callback may drop this item or the menu around it, so a copy of the function and a
    // reference to the item are held until it returns.
    auto fn = callback_;
    RefPtr<Node> keep(this);
    fn();
}

Menu::Menu(int priority) { SetTouchPriority(priority); }

// The handler's callbacks hold a bare `this`, so they must be gone before the menu is.
Menu::~Menu() { TouchDispatcher::Get().RemoveHandler(this); }

void Menu::AddItem(const RefPtr<MenuItemImage>& item) { AddChild(item); }

bool Menu::IsShownInTree() const {
    for (const Node* n = this; n; n = n->GetParent()) {
        if (!n->IsVisible()) return false;
    }
    return true;
}

// Where items overlap, the first in child order wins. The edges count: a 100 by 40 item is hit at
// (100, 40) but not at (101, 40).
MenuItemImage* Menu::ItemAt(Vec2 world) const {
    for (const auto& c : GetChildren()) {
        auto* item = dynamic_cast<MenuItemImage*>(c.Get());
        if (!item || !item->IsVisible()) continue;  // a hidden item takes no touch
        Vec2 p = item->ConvertToNodeSpace(world);
        Size s = item->GetContentSize();
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) return item;
    }
    return nullptr;
}

void Menu::SetTouchPriority(int priority) {
    TouchCallbacks cb;
    cb.began = [this](const Touch& t) {
        MenuItemImage* item = IsShownInTree() ? ItemAt(t.location) : nullptr;
        if (!item) return false;
        tracked_ = RefPtr<MenuItemImage>(item);
        item->SetPressed(true);
        return true;
    };
    cb.moved = [this](const Touch& t) {
        // Sliding onto another item does not press that one; only the item first touched can light
        // up.
        if (tracked_) tracked_->SetPressed(ItemAt(t.location) == tracked_.Get());
    };
    cb.ended = [this](const Touch& t) {
        // Emptied before Activate runs, so the callback finds the menu tracking nothing.
        RefPtr<MenuItemImage> item = std::move(tracked_);
        if (!item) return;
        item->SetPressed(false);
        if (ItemAt(t.location) == item.Get()) item->Activate();
    };
    cb.cancelled = [this](const Touch&) {
        if (tracked_) tracked_->SetPressed(false);
        tracked_.Reset();
    };
    TouchDispatcher::Get().SetHandler(this, priority, true, std::move(cb));
}

}  // namespace engine

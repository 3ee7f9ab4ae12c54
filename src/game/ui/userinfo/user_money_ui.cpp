/*
 * Loads the gold and diamond bar, fills it from the player record and keeps it current by
 * observing that record. Init writes the first amounts itself; later ones arrive through
 * ObservedKeyChange, which writes to the bar held at that moment. Destroy undoes one Init: it
 * withdraws the observations and takes the bar down. A missing data manager, layout or label skips
 * the step concerned.
 */
#include "game/ui/userinfo/user_money_ui.h"

#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/label_widgets.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/ui/ui_manager.h"

UserMoneyUI& gUserMoneyUI() { return ModuleRegistry::Get<UserMoneyUI>(); }

namespace {

constexpr const char* kLayoutFile = "UserMoneyTool.json";

// Looked up afresh on each call and null without a data manager, so nothing here keeps a pointer
// to the record.
UserInfo* User() { return gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr; }

// An integer is written in digits, so 1200 gives "1200"; a string is taken as it is, and another
// kind of value falls back to its dump.
std::string Amount(const engine::Value& v) {
    if (auto n = engine::AsInt(v)) return std::to_string(*n);
    return v.is_string() ? v.get<std::string>() : v.dump();
}

void Write(engine::Widget* root, const char* name, const std::string& text) {
    if (root == nullptr) return;
    if (auto* label = dynamic_cast<engine::Label*>(root->FindDescendant(name))) label->SetTextDirect(text);
}

}  // namespace

const LayoutLookups& UserMoneyUI::Layout() {
    static const LayoutLookups kLayout{"UserMoneyUI", kLayoutFile, {
        {"lblGold", "Label"},
        {"lblDiamond", "Label"},
        {"btnShop", "Button"},
    }};
    return kLayout;
}

void UserMoneyUI::Init(std::function<void()> funcCallBack) {
    // The previous bar stays in its embedder's panel; only the hold on it goes.
    rootPanel = engine::LoadLayout(kLayoutFile);
    if (!rootPanel) engine::LogError("[gUserMoneyUI] {} does not load; no money bar", kLayoutFile);
    // Runs even when the layout failed, so that the RemoveObserver in Destroy has a matching
    // registration.
    AddObserver();
    if (UserInfo* user = User()) {
        Write(rootPanel.Get(), "lblGold", std::to_string(user->goldCoin));
        Write(rootPanel.Get(), "lblDiamond", std::to_string(user->rechargeCoinValue));
    }
    if (!rootPanel) return;
    if (engine::Widget* shop = rootPanel->FindDescendant("btnShop")) {
        shop->AddTouchEventListener([cb = std::move(funcCallBack)](engine::Widget*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended) return;
            if (cb) cb();
            if (gUIMgr != nullptr) gUIMgr->OpenStoreUI();
        });
    }
}

void UserMoneyUI::ObservedKeyChange(const std::string& sKey, const engine::Value& newValue) {
    if (sKey == "goldCoin") Write(rootPanel.Get(), "lblGold", Amount(newValue));
    if (sKey == "rechargeCoinValue") Write(rootPanel.Get(), "lblDiamond", Amount(newValue));
}

void UserMoneyUI::AddObserver() {
    if (UserInfo* user = User()) {
        user->AddObserverForKey("goldCoin", this);
        user->AddObserverForKey("rechargeCoinValue", this);
    }
}

void UserMoneyUI::RemoveObserver() {
    if (UserInfo* user = User()) {
        user->RemoveObserverForKey("goldCoin", this);
        user->RemoveObserverForKey("rechargeCoinValue", this);
    }
}

void UserMoneyUI::Destroy() {
    // Comes before the test for a bar, so the observations go even when none was loaded.
    RemoveObserver();
    if (!rootPanel) return;
    rootPanel->RemoveFromParent(true);
    rootPanel = nullptr;
}

void UserMoneyUI::GetRootCount() const {
    engine::LogInfo("[gUserMoneyUI] root reference count: {}", rootPanel ? rootPanel->RefCount() : 0);
}

/*
 * Runs the lucky bag pop-up: loads its layout on demand, wires the two buttons and hands closing
 * to the screen manager. GetLayer wraps the root from GetRootl in a touch layer and keeps both
 * until Destroy.
 */
#include "game/ui/luckyBag/luckyBag_ui.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/library/library_ui_kit.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

const LayoutLookups& LuckyBagUi::Layout() {
    static const LayoutLookups kLayout{"LuckyBagUi", kLayoutFile, {{"Button_close", "Button"}, {"Button_buy", "Button"}}};
    return kLayout;
}

// When the layout does not load, nothing is stored and null is returned, so a later call tries
// again.
engine::Node* LuckyBagUi::GetLayer() {
    if (!uiLayer) {
        engine::Widget* root = GetRootl();
        if (root == nullptr) return nullptr;
        uiLayer = engine::MakeRef<engine::TouchGroup>();
        uiLayer->AddWidget(engine::RefPtr<engine::Widget>(root));
    }
    return uiLayer.Get();
}

engine::Widget* LuckyBagUi::GetRootl() {
    if (!rootl) init();
    return rootl.Get();
}

void LuckyBagUi::init() {
    rootl = engine::LoadLayout(kLayoutFile);
    if (!rootl) return;
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*rootl, "Button_close", kLayoutFile), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        GoToMUIAndCloseMe();
    });
    screen_kit::OnTouchEnded(engine::FindWidget<engine::Button>(*rootl, "Button_buy", kLayoutFile), [this] { Buy(); });
}

// The game server has no lucky-bag request: the bag closes and nothing is sent or charged.
void LuckyBagUi::Buy() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    GoToMUIAndCloseMe();
    engine::LogInfo("[gLuckyBagUi] buy: the game server defines no lucky-bag request; nothing is sent");
}

// Both buttons end here. The manager does the closing, and without one the call does nothing.
void LuckyBagUi::GoToMUIAndCloseMe() {
    if (gUIMgr != nullptr) gUIMgr->CloseAllLuckyBagUI();
}

// Root and layer are dropped together, so the next GetLayer loads a fresh layout with newly
// attached handlers.
void LuckyBagUi::Destroy() {
    if (!uiLayer) return;
    uiLayer->RemoveFromParent(true);
    uiLayer.Reset();
    rootl.Reset();
}

void RegisterLuckyBagScreen(UIMgr& mgr) {
    mgr.Catalogue().Register<LuckyBagUIPort>([] { return std::make_unique<LuckyBagUi>(); });
    mgr.DeclareLayout(LuckyBagUi::Layout());
}

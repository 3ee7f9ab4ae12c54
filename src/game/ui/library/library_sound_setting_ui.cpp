/*
 * Wires the settings page's three switches and its logout button. InitControl needs root to hold
 * the loaded layout, since Btn dereferences it for every look-up. Each switch method first paints
 * its button from the stored state, then installs a tap handler that flips the state and paints
 * again. Those handlers keep raw button pointers, which stay good only as long as the layout does.
 */
#include "game/ui/library/library_sound_setting_ui.h"

#include "engine/device.h"
#include "engine/settings_store.h"
#include "game/common/module_registry.h"
#include "game/media/sound_manager.h"
#include "game/ui/library/library_ui_kit.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"
#include "native/sdk_impl_bridge.h"

namespace {


}  // namespace

LibrarySoundSettingUI& librarySoundSettingUI() { return ModuleRegistry::Get<LibrarySoundSettingUI>(); }

const LayoutLookups& LibrarySoundSettingUI::Layout() {
    static const LayoutLookups kLayout{"LibrarySoundSettingUI", kLayoutFile, {
        {"btnMusic", "Button"}, {"btnSoundEffect", "Button"}, {"btnPush", "Button"}, {"btnLogout", "Button"},
    }};
    return kLayout;
}

engine::Button* LibrarySoundSettingUI::Btn(const char* name) const {
    return engine::FindWidget<engine::Button>(*root, name, kLayoutFile);
}

void LibrarySoundSettingUI::InitControl() {
    if (gUtils != nullptr) gUtils->SetLabelFont(root.Get());
    BtnMusic();
    BtnSoundEffect();
    BtnSetPush();
    screen_kit::OnTouchEnded(Btn("btnLogout"), [] {
        if (gUIMgr != nullptr) gUIMgr->ChangeAccount();
    });
}

void LibrarySoundSettingUI::BtnMusic() {
    engine::Button* btn = Btn("btnMusic");
    // Without a sound manager the switch shows on, and a tap returns at once with neither click
    // nor change.
    ShowSwitch(btn, gSoundMgr == nullptr || !gSoundMgr->IsBackgroundMute());
    screen_kit::OnTouchEnded(btn, [btn] {
        if (gSoundMgr == nullptr) return;
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        gSoundMgr->SetBackgroundMusicMute(!gSoundMgr->IsBackgroundMute());
        ShowSwitch(btn, !gSoundMgr->IsBackgroundMute());
    });
}

// Muted first, then the click: switching effects on is heard, switching them off is not.
void LibrarySoundSettingUI::BtnSoundEffect() {
    engine::Button* btn = Btn("btnSoundEffect");
    ShowSwitch(btn, gSoundMgr == nullptr || !gSoundMgr->IsEffectMute());
    screen_kit::OnTouchEnded(btn, [btn] {
        if (gSoundMgr == nullptr) return;
        gSoundMgr->SetEffectMute(!gSoundMgr->IsEffectMute());
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        ShowSwitch(btn, !gSoundMgr->IsEffectMute());
    });
}

void LibrarySoundSettingUI::BtnSetPush() {
    engine::Button* btn = Btn("btnPush");
    const std::int64_t stored = engine::SettingsStore::Shared().GetInt(kPushStateKey, 0);
    // The default 0 stands for a missing key, so 0 and 1 read as on, while 2 or an unexpected 3
    // reads as off.
    state = stored == 0 || stored == kPushOn;
    ShowSwitch(btn, state);
    screen_kit::OnTouchEnded(btn, [this, btn] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        state = !state;
        ShowSwitch(btn, state);
        auto& settings = engine::SettingsStore::Shared();
        settings.SetInt(kPushStateKey, state ? kPushOn : kPushOff);
        // The new value is flushed before doInit, so it is already stored when the Android bridge
        // runs.
        settings.Flush();
        if (engine::TargetPlatform() == engine::Platform::Android) native::SDKImplBridge::sharedInstance()->doInit();
    });
}

void LibrarySoundSettingUI::Destroy() {
    // The page lets go of its layout first; the base class then tears down with root already
    // empty.
    root.Reset();
    LibraryBaseUI::Destroy();
}

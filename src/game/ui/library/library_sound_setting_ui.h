#pragma once
// `librarySoundSettingUI`: tab 5 of the data room: the music, sound-effect and push-notice
// switches and the logout. The sound switches act through the sound manager, which keeps them
// in the settings storage; the push switch keeps "pushState" there itself (1 on, 2 off, never
// stored counts as on). Logout hands over to the screen manager's account change at once.
// Built by the data room on the tab's first showing, destroyed when it closes.
#include "engine/ui/button.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/library/library_base_ui.h"

class LibrarySoundSettingUI : public LibraryBaseUI {
public:
    static constexpr const char* kLayoutFile = "LibrarySoundSetting.json";
    static constexpr const char* kPushStateKey = "pushState";
    static constexpr int kPushOn = 1;
    static constexpr int kPushOff = 2;

    LibrarySoundSettingUI() = default;
    static const LayoutLookups& Layout();

    void InitControl() override;
    void Destroy() override;

    bool PushState() const { return state; }

private:
    void BtnMusic();
    void BtnSoundEffect();
    void BtnSetPush();
    engine::Button* Btn(const char* name) const;
    // The highlighted look shows a switch on.
    static void ShowSwitch(engine::Button* btn, bool on) { btn->SetHighlighted(on); }

    bool state = true;
};

LibrarySoundSettingUI& librarySoundSettingUI();

#pragma once
// PropsCtl: the item bag, the main scene's items module (UI_ID_PROP, the bar's fourth button).
// It is made with the main scene controller and lives for the run, made through the catalogue:
// from its construction it applies every goods push to the player's item list, shown or not, so
// the screens that listen to the push later read counts already updated. Its view (props_ui.h)
// is built at the first GetModuleRoot and kept; Destroy (main-scene teardown) keeps it too, so
// the bag outlives a rebuild of the main scene.
#include <memory>

#include "game/system/event/event_arg.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/props/props_ui.h"
#include "game/ui/ui_ctl_base.h"

class UIMgr;

class PropsCtl : public UICtlBase, public PropModulePort {
public:
    PropsCtl();
    ~PropsCtl() override;
    std::string_view ClassName() const override { return "PropsCtl"; }

    engine::Node* GetModuleRoot() override;
    void WillOpen() override;
    void ResetToOriginal() override;
    void DidHide() override;
    void SafeRemoveRoot() override;
    void Destroy() override;

    // Tab 1 consumables, 2 materials, 3 pieces: shown at once when the view exists, and at
    // every later opening. Another tab is refused with a log line.
    void SetShouldOpenUI(int tab);
    void ShowDefaultUI();
    void HandlePropListUpdate(const EventArg& arg);

    PropsUI* GetPropsUI() const { return oPropsUi.get(); }
    int nDefaultOpenUIId = 0;

private:
    std::unique_ptr<PropsUI> oPropsUi;
};

// Registers the bag as the items module and as the hyperlinks' way to it, and declares its
// layouts.
void RegisterPropsScreens(UIMgr& mgr);

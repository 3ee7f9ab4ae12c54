// The bar modules whose screens are built elsewhere, hosted through their own controllers: the
// dungeon hub and summon. Each host forwards the frame's life-cycle calls to the controller;
// the modules not built yet stay unregistered, and the catalogue's line reports them.
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_hub.h"

namespace {

class CopyModuleHost : public CopyModulePort {
public:
    engine::Node* GetModuleRoot() override { return gCopyCommonUI().GetRoot(); }
    void WillOpen() override { gCopyCommonUI().WillOpen(); }
    void DidHide() override { gCopyCommonUI().DidHide(); }
    void ResetToOriginal() override { gCopyCommonUI().ResetToOriginal(); }
    void SafeRemoveRoot() override { gCopyCommonUI().SafeRemoveRoot(); }
    void RemoveEvents() override { gCopyCommonUI().RemoveEvents(); }
    void Destroy() override { gCopyCommonUI().Destroy(); }
};

class ValhallaModuleHost : public ValhallaModulePort {
public:
    engine::Node* GetModuleRoot() override {
        ValhallaUIPort* ui = Ui();
        return ui != nullptr ? ui->GetModuleRoot() : nullptr;
    }
    void WillOpen() override {
        if (ValhallaUIPort* ui = Ui()) ui->WillOpen();
    }
    void DidHide() override {
        if (ValhallaUIPort* ui = Ui()) ui->DidHide();
    }
    void ResetToOriginal() override {
        if (ValhallaUIPort* ui = Ui()) ui->ResetToOriginal();
    }
    void SafeRemoveRoot() override {
        if (ValhallaUIPort* ui = Ui()) ui->SafeRemoveRoot();
    }
    void RemoveEvents() override {
        if (ValhallaUIPort* ui = Ui()) ui->RemoveEvents();
    }
    // Only a summon screen that was made has anything to tear down.
    void Destroy() override {
        if (ValhallaUIPort* ui = gUIMgr->Catalogue().Find<ValhallaUIPort>()) ui->Destroy();
    }

private:
    static ValhallaUIPort* Ui() { return gUIMgr->Catalogue().Get<ValhallaUIPort>("mainSceneCtl:summon module"); }
};

}  // namespace

void RegisterMainModuleHosts(UIMgr& mgr) {
    mgr.Catalogue().Register<CopyModulePort>([] { return std::make_unique<CopyModuleHost>(); });
    mgr.Catalogue().Register<ValhallaModulePort>([] { return std::make_unique<ValhallaModuleHost>(); });
}

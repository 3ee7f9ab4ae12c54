// The catalogue's open and close operations of the screen manager. Each reaches its screen's
// controller through the catalogue (screen_catalogue.h); an operation whose screen is not
// registered logs that and stops.
#include "engine/log.h"
#include "game/media/sound_manager.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/utils/debug_util.h"

void UIMgr::OpenLoginUI() {
    if (loginCtl_ == nullptr) {
        loginCtl_ = catalogue_.Get<LoginCtlPort>("OpenLoginUI");
        if (loginCtl_ == nullptr) return;
        loginCtl_->Init();
    }
    if (!loginCtl_->isOpenedLoginUI) {
        engine::Node* screen = loginCtl_->GetLoginUI();
        if (screen == nullptr) {
            engine::LogWarn("[gUIMgr] OpenLoginUI: {} gave no login screen", LoginCtlPort::kScreenName);
            return;
        }
        uiCtl_->AddLayer(engine::RefPtr<engine::Node>(screen));
        loginCtl_->isOpenedLoginUI = true;
    } else {
        engine::LogInfo("***** Already Add Login UI !!!\n{}", Debug::StackTrace());
    }
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_LOGIN_BG);
}

void UIMgr::CloseLoginUI() {
    if (loginCtl_ != nullptr && loginCtl_->isOpenedLoginUI) {
        loginCtl_->CloseLoginUI();
        loginCtl_->isOpenedLoginUI = false;
        return;
    }
    engine::LogInfo("***** Already Close Login UI !!!\n{}", Debug::StackTrace());
}

void UIMgr::OpenMainScene(int nUId) {
    if (loginCtl_ != nullptr) loginCtl_->CleanupEvents();
    MainSceneCtlPort* mainScene = catalogue_.Get<MainSceneCtlPort>("OpenMainScene");
    if (mainScene == nullptr) return;
    mainSceneCtl_ = mainScene;
    mainScene->Init(nUId);
    uiCtl_->AddLayer(engine::RefPtr<engine::Node>(mainScene->GetUILayer()));
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_MAIN_BG);
    DidOpenUI(UIDef::UI_ID_MAIN_SCENE, mainScene->GetRoot());
    ApplyRelogin();
}

// After a quiet relogin the guide shows again where it was (unless in module 13).
void UIMgr::ApplyRelogin() {
    if (!uiCtl_->GetIsReLogin()) return;
    if (IsShowNewUserGuide() && GetNowGuideModel() != 13) ShowNewUserGuide();
    uiCtl_->SetIsReLogin(false);
}

void UIMgr::CloseMainScene() {
    if (mainSceneCtl_ == nullptr) return;
    engine::LogInfo("CloseMainScene");
    mainSceneCtl_->Destroy();
}

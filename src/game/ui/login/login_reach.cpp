/*
 * Forwards each step of the login sequence to the screen manager, the login screens or the message
 * boxes. The functions hold no state of their own: they look up gUIMgr at each call, and most do
 * nothing when it is null. Continuations passed in are moved on to the screen that will run them.
 * EndWaiting is the exception that runs its continuation itself when there is no loading screen.
 */
#include "game/ui/login/login_reach.h"

#include "engine/log.h"
#include "game/ui/helpFriend/help_friend_data.h"
#include "game/ui/loading.h"
#include "game/ui/login/login_screens.h"
#include "game/ui/login/server_list.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/ui_ports_hub.h"
#include "game/ui/message_box.h"

namespace login_reach {

ServerList* OpenServerList(std::vector<ServerData>& servers, const engine::Value& recentId,
                           std::function<void()> onClose, LoginCtl* ctl) {
    ServerList* list = login_screens::OpenServerList(servers, recentId, std::move(onClose));
    // Done after opening, so a list that was already open gets the controller as well.
    if (list != nullptr) list->SetLoginCtl(ctl);
    return list;
}

void CloseServerList() { login_screens::CloseServerList(); }

void OpenLoginUI() {
    if (gUIMgr != nullptr) gUIMgr->OpenLoginUI();
}

void CloseLoginUI() {
    if (gUIMgr != nullptr) gUIMgr->CloseLoginUI();
}

void ReleaseUnusedResources() {
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}

void OpenMainPage() {
    if (gUIMgr != nullptr) gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
}

// Without a manager `done` is dropped and does not run, so a sequence waiting on it stops here;
// ShowBeginDialogue treats `end` the same way.
void ShowIntroUI(std::function<void()> done) {
    if (gUIMgr != nullptr) gUIMgr->ShowIntroUI(std::move(done));
}

void ShowBeginDialogue(std::function<void()> end) {
    if (gUIMgr != nullptr) gUIMgr->ShowBeginDialogue(std::move(end));
}

void ShowNewUserGuide() {
    if (gUIMgr != nullptr) gUIMgr->ShowNewUserGuide();
}

void SetupGuideCfg() {
    if (gUIMgr == nullptr) return;
    if (auto* guide = gUIMgr->Catalogue().Get<BeginnerGuidePort>("SetupGuideCfg")) guide->SetupGuideCfg();
}
// Works only on an opening dialogue that the catalogue already has; with no manager or no dialogue
// it logs and returns.
void CloseGetName() {
    OpeningDialoguePort* opening = gUIMgr != nullptr ? gUIMgr->Catalogue().Find<OpeningDialoguePort>() : nullptr;
    if (opening == nullptr) {
        engine::LogInfo("[login] CloseGetName: no opening dialogue is running");
        return;
    }
    opening->CloseGetName();
}
void InitDailyBossHelp() { gHelpFriendData().Init(); }

void StartWaiting() {
    if (gUIMgr == nullptr) return;
    if (Loading* loading = gUIMgr->ShowLoading()) loading->SetDoNothing(true);
}

// Looks the shared screen up instead of showing it, so ending a wait does not bring up a loading
// screen.
void EndWaiting(std::function<void()> then) {
    Loading* loading = gUIMgr != nullptr ? gUIMgr->GetSharedLoading() : nullptr;
    if (loading == nullptr) {
        // Nothing to wait for, so the sequence goes on at once, inside this call. `then` is called
        // unchecked and must not be empty.
        then();
        return;
    }
    loading->SetDoNothing(false, std::move(then));
}

void ShowMessage(const std::string& text, std::function<void()> onClose) {
    screen_kit::ShowBox(text, std::move(onClose));
}

void ShowChoice(const std::string& text, const std::string& yes, const std::string& no, std::function<void()> onYes) {
    screen_kit::AskBox(text, yes, no, [onYes = std::move(onYes)](int answer) {
        // Any answer other than the first button's ends here without a call, and an empty onYes is
        // allowed.
        if (answer == MessageBox::MESSAGEBOX_RET_YES && onYes) onYes();
    });
}

}  // namespace login_reach

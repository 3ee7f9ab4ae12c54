#include "game/ui/login/login_reach.h"

#include "engine/director.h"
#include "engine/log.h"
#include "game/net/net_neighbours.h"

namespace login_reach {

namespace {

void NotBuilt(const char* what) { engine::LogInfo("[login] {} is not built yet", what); }

}  // namespace

ServerList* OpenServerList(std::vector<ServerData>&, const engine::Value&, std::function<void()>, LoginCtl*) {
    NotBuilt("gUIMgr:OpenServerList");
    return nullptr;
}
void CloseServerList() { NotBuilt("gUIMgr:CloseServerList"); }
void OpenLoginUI() { NotBuilt("gUIMgr:OpenLoginUI"); }
void CloseLoginUI() { NotBuilt("gUIMgr:CloseLoginUI"); }
void ReleaseUnusedResources() {}
void OpenMainPage() { NotBuilt("gUIMgr:OpenMainScene"); }
void ShowIntroUI(std::function<void()>) { NotBuilt("gUIMgr:ShowIntroUI"); }
void ShowBeginDialogue(std::function<void()>) { NotBuilt("gUIMgr:ShowBeginDialogue"); }
void ShowNewUserGuide() { NotBuilt("gUIMgr:ShowNewUserGuide"); }
void SetupGuideCfg() { NotBuilt("oBeginnerGuide:SetupGuideCfg"); }
void CloseGetName() { NotBuilt("gOpeningDialogue:CloseGetName"); }
void InitDailyBossHelp() { NotBuilt("gHelpFriendData:Init"); }

void StartWaiting() { NotBuilt("Loading:SetDoNothing"); }
void EndWaiting(std::function<void()> then) {
    engine::Director::Get().GetScheduler().ScheduleNextFrame(std::move(then), "loading screen finished");
}

void ShowMessage(const std::string& text, std::function<void()>) { Neighbours().ShowMessageBox(text); }
void ShowChoice(const std::string& text, const std::string& yes, const std::string& no, std::function<void()> onYes) {
    Neighbours().ShowYesNoBox(text, yes, no, std::move(onYes), nullptr);
}

}  // namespace login_reach

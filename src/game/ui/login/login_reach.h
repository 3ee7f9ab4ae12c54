#pragma once
// The login controller's reaches into the screen framework and the later screens (server list,
// loading screen, message boxes, opening, guide, main scene). Each is one function, called at the
// step of the sequence that makes it; a screen that is not built yet logs one line naming it.
#include <functional>
#include <string>
#include <vector>

#include "engine/value.h"
#include "game/ui/login/login_data.h"

class LoginCtl;
class ServerList;

namespace login_reach {

// Opens the list (or keeps the one open) and hands it the controller.
ServerList* OpenServerList(std::vector<ServerData>& servers, const engine::Value& recentId,
                           std::function<void()> onClose, LoginCtl* ctl);
void CloseServerList();
void OpenLoginUI();
void CloseLoginUI();
void ReleaseUnusedResources();
void OpenMainPage();
void ShowIntroUI(std::function<void()> done);
void ShowBeginDialogue(std::function<void()> end);
void ShowNewUserGuide();
void SetupGuideCfg();
void CloseGetName();
void InitDailyBossHelp();

// The shared loading screen in its waiting mode; `then` runs when it has finished.
void StartWaiting();
void EndWaiting(std::function<void()> then);

// A one-button box; `onClose` runs when it closes.
void ShowMessage(const std::string& text, std::function<void()> onClose = {});
// A two-button box; `onYes` runs for the first button, the second does nothing.
void ShowChoice(const std::string& text, const std::string& yes, const std::string& no, std::function<void()> onYes);

}  // namespace login_reach

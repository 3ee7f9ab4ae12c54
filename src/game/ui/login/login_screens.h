#pragma once
// The screen manager's operations for the login screens that only the login flow opens: the
// server list (one at a time) and the account popup. The server list is held by a module-level
// holder that the tear-down empties.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"
#include "game/ui/login/login_data.h"

class ServerList;
class UIMgr;
namespace engine {
class EditBox;
class Widget;
}  // namespace engine

// Registers the login controller with the screen manager's catalogue and declares the layouts of
// the login screens.
void RegisterLoginScreens(UIMgr& mgr);

namespace login_screens {

// The account popup's callback: account name, password, login type.
using AccountCallback = std::function<void(const std::string&, const std::string&, int)>;

// Creates and opens a list only when none exists; an open one keeps its data and comes to the
// front. Returns the list.
ServerList* OpenServerList(std::vector<ServerData>& servers, const engine::Value& recentId,
                           std::function<void()> closeCallback);
// Removes the open list's layer and drops it.
void CloseServerList();
ServerList* GetServerList();

// The account or password box of the two account screens, 180 x 40 at the centre of `panel` and
// added to it: the fixed font, black text, the placeholder's text from the language table, masked
// for a password, and named "editBoxAccount" or "editBoxPassword".
engine::EditBox* AddAccountBox(engine::Widget& panel, int maxLength, std::string_view placeholder, bool masked,
                               int touchPriority);

void OpenLoginAccount(AccountCallback callback);
void CloseLoginAccount();
void DestroyLoginAccount();

}  // namespace login_screens

#pragma once
// `ServerList`: lies over the login screen after a successful login reply. It lists the game
// servers newest first with a mark for full and new ones, preselects the server the account used
// last, lets the player pick another, and on OK starts the server choice through the login
// controller. The login screens' wrappers of the screen manager (login_screens) make it and keep
// one at a time.
#include <functional>
#include <vector>

#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/login/login_data.h"
#include "game/ui/ui_base.h"

class LoginCtl;

class ServerList : public UIBase {
public:
    static constexpr const char* kFullImage = "enter_sign_full.png";
    static constexpr const char* kNewImage = "enter_sign_new.png";

    ServerList();

    static const LayoutLookups& Layout();
    static const LayoutLookups& CellLayout();

    // `servers` is the login data's own list: it is sorted in place, and the screen keeps its own
    // copy of what it shows, so that a later login reply overwriting the login data does not
    // change the server that OK chooses.
    void Init(engine::RefPtr<engine::Widget> root, std::vector<ServerData>& servers, const engine::Value& recentId,
              std::function<void()> closeCallback);
    void SetLoginCtl(LoginCtl* ctl) { oLoginCtl = ctl; }
    void Close();

    engine::ListView* listServer = nullptr;
    std::function<void()> funcCloseCallback;
    std::vector<ServerData> tServerListData;
    LoginCtl* oLoginCtl = nullptr;
    int recentServer = 0;  // position from 1 in the sorted list; 0 when the list is empty
    bool bHasRecent = false;

private:
    void FillList();
    void OnServerTapped(engine::Widget* sender);
    void OnOk();

    engine::Widget* recentMarker_ = nullptr;
    engine::Label* recentName_ = nullptr;
    int selectedBefore_ = 0;
};

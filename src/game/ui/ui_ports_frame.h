#pragma once
// What the lower layers (network, data, sdk, common, utilities, system, scenes) and the modules'
// data holders reach of the screen framework itself: the screen manager's shared operations, the
// one message box and the loading screens. They include this header, never the framework's own
// headers, so the framework can change without them; the framework implements it
// (ui_frame_port.cpp).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/ui/widget.h"
#include "engine/value.h"

class LoginCtlPort;
class ScreenCatalogue;
struct FightLoadLists;
struct FightLoadResult;

// The screen manager (gUIMgr) and the message box (gMessageBox) as the lower layers see them.
class ScreenFramePort {
public:
    static constexpr std::string_view kScreenName = "gUIMgr (ui/ui_manager)";
    virtual ~ScreenFramePort() = default;

    // The catalogue of the screen controllers' ports.
    virtual ScreenCatalogue& Catalogue() = 0;
    virtual void ShowActivityIndicator() = 0;
    virtual void HideActivityIndicator() = 0;
    // The login controller when the login screen was opened; nothing before.
    virtual LoginCtlPort* GetLoginCtl() = 0;
    virtual void ShowCommonBox(int code) = 0;
    virtual void ChangeAccount() = 0;
    // The rising-goods presentation of these rewards (see UIMgr::RisingGetGoods).
    virtual void RisingGetGoods(const engine::Value& goods) = 0;
    // Closes the online-reward pop-up when it is up.
    virtual void CloseOnlineReward() = 0;
    // The main scene on the home page.
    virtual void OpenMainPage() = 0;
    // A layer onto the UI controller's main layer; false when there is no main layer yet.
    virtual bool AddToMainLayer(const engine::RefPtr<engine::Node>& layer) = 0;
    // Shows the shared loading screen, which loads these one a frame and then, once it has gone,
    // hands what it made to `done`.
    virtual void LoadBehindLoadingScreen(FightLoadLists lists, std::function<void(FightLoadResult&)> done) = 0;
};

// The message box's operations; each returns false (and shows nothing) while there is no box.
class MessageBoxPort {
public:
    static constexpr std::string_view kScreenName = "gMessageBox (ui/message_box)";
    virtual ~MessageBoxPort() = default;

    virtual bool IsShowing() = 0;
    // One OK button; the pop-up sound plays.
    virtual bool Show(const std::string& text) = 0;
    virtual bool ShowWithTitle(const std::string& text, const std::string& title) = 0;
    // OK and No with these titles; the matching callback runs on the answer.
    virtual bool AskYesNo(const std::string& text, const std::string& yes, const std::string& no,
                          std::function<void()> onYes, std::function<void()> onNo) = 0;
};

// The loading screen the update step shows on its own scene (ui/loading), before the screen
// manager exists.
class UpdateLoadingPort {
public:
    static constexpr std::string_view kScreenName = "Loading (ui/loading)";
    virtual ~UpdateLoadingPort() = default;

    // Builds the screen on the layout root.
    virtual void Build(engine::RefPtr<engine::Widget> rootWidget) = 0;
    virtual engine::Node* GetLayer() const = 0;
    // The labels "lblLoading" and "lblDownloadSize".
    virtual void SetLabelText(std::string_view label, std::string_view text) = 0;
    virtual void SetProgress(double nProgressValue) = 0;
    // Stops the portrait rotation and forgets its portraits.
    virtual void StopPortraits() = 0;
};

// The screen manager while it exists, else nothing.
ScreenFramePort* ScreenFrame();
// The message box; it answers false to every operation while gMessageBox does not exist.
MessageBoxPort& MessageBoxFrame();
// A new loading screen for the update step.
std::unique_ptr<UpdateLoadingPort> MakeUpdateLoading();

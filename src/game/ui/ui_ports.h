#pragma once
// What the screen manager calls on controllers that other modules build. Each port is the
// catalogue's view of one controller (see screen_catalogue.h for registering); the module's own
// class derives from it and may offer much more. `kScreenName` names it in log lines.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/node.h"
#include "engine/ui/widget.h"

// The login controller (ui/login/login_ctl), made once per run by the first OpenLoginUI.
class LoginCtlPort {
public:
    static constexpr std::string_view kScreenName = "LoginCtl (ui/login/login_ctl)";
    virtual ~LoginCtlPort() = default;

    // Runs right after the catalogue made it: the login data, the screen and the listeners.
    virtual void Init() = 0;
    // The login screen's layer, built when absent.
    virtual engine::Node* GetLoginUI() = 0;
    // Removes the login screen with clean-up and forgets it.
    virtual void CloseLoginUI() = 0;
    // Login replies, connection events, player information, registration, server information.
    virtual void InitEvents() = 0;
    virtual void CleanupEvents() = 0;
    // false stops the game heartbeat if it runs.
    virtual void SetupBeatLoop(bool enable) = 0;
    // Reconnects to the game server chosen last; once connected runs `cleanup`, then asks for the
    // player's information behind the loading screen.
    virtual void Relogin(std::function<void()> cleanup) = 0;

    // Kept for the screen manager: whether the login screen is in the main layer.
    bool isOpenedLoginUI = false;
};

// The main scene controller (ui/mainscene/mainscene_ctl), made once per run when first fetched.
class MainSceneCtlPort {
public:
    static constexpr std::string_view kScreenName = "mainSceneCtl (ui/mainscene/mainscene_ctl)";
    virtual ~MainSceneCtlPort() = default;

    // Builds the main scene with the bar module `nUId` open.
    virtual void Init(int nUId) = 0;
    virtual engine::Node* GetUILayer() = 0;
    virtual engine::Widget* GetRoot() = 0;
    // Opens that bar module, or resets it when it is the current one.
    virtual void HyperlinkOpenSubUI(int nUId) = 0;
    virtual void AddSecondPanel(const engine::RefPtr<engine::Node>& panel) = 0;
    virtual void RemoveAllSecondPanel() = 0;
    // Destroys every bar module, stops the system notice, forgets root and layer.
    virtual void Destroy() = 0;
    // Judges the bottom bar's red points again.
    virtual void AddRedPointMsg() {}
};

// The beginner guide (guide/beginner_guide), made on first use.
class BeginnerGuidePort {
public:
    static constexpr std::string_view kScreenName = "oBeginnerGuide (guide/beginner_guide)";
    virtual ~BeginnerGuidePort() = default;

    virtual void DidOpenUI(int nUIId, engine::Widget* rootPanel) = 0;
    // Builds the guide's overlay on the top layer and registers its listeners.
    virtual void Init() = 0;
    virtual void ShowModuleGuide(int module) = 0;
    virtual bool IsShowGuideNow() = 0;
    virtual int GetNowStep() = 0;
    // -1 once the whole guide is finished.
    virtual int GetNowModel() = 0;
    // Takes the guide state from the player record; a guide that is not built has none.
    virtual void SetupGuideCfg() {}
    // Hides the overlay; the current row keeps waiting for its action.
    virtual void SetGuideEnable() {}

    bool isRuning = false;
};

// The level-up pop-up of the battle exit: prepares it for a new level unless one is pending.
class LevelUpPort {
public:
    static constexpr std::string_view kScreenName = "level-up pop-up (ui/userinfo/fight_upgrade)";
    virtual ~LevelUpPort() = default;
    virtual void SetUpgrade(std::int64_t level) = 0;
};

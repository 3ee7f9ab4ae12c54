#pragma once
// Stand-ins for the services that later work builds: the controllers the screen manager's
// catalogue reaches before their subsystems land (the login controller). Each
// records what it is asked in the start-up trace or the log, so the start-up order is real and
// tested before the services exist, and each is replaced, with its name, by the work that builds
// the service. The catalogue stand-ins are registered by RegisterStandInScreens; a module that
// lands registers its own controller in their place.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene.h"
#include "engine/ui/touch_group.h"
#include "game/app/startup_trace.h"
#include "game/ui/ui_ports.h"

class UIMgr;

// STAND-IN login controller: an empty login screen layer; every call is traced as
// "LoginCtl:<operation>". Relogin runs its clean-up at once, as after a connection that came up.
class StandInLoginCtl : public LoginCtlPort {
public:
    void Init() override { TraceStartup("LoginCtl:Init"); }
    engine::Node* GetLoginUI() override;
    void CloseLoginUI() override;
    void InitEvents() override { TraceStartup("LoginCtl:InitEvents"); }
    void CleanupEvents() override { TraceStartup("LoginCtl:CleanupEvents"); }
    void SetupBeatLoop(bool enable) override { TraceStartup(enable ? "LoginCtl:SetupBeatLoop(true)" : "LoginCtl:SetupBeatLoop(false)"); }
    void Relogin(std::function<void()> cleanup) override;

private:
    engine::RefPtr<engine::TouchGroup> loginUI_;
};

// Registers the stand-ins with the screen manager's catalogue.
void RegisterStandInScreens(UIMgr& mgr);

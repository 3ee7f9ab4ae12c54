/*
 * Builds the login layer on first request, hands out that same node until it is closed, and
 * registers a factory for the controller with the catalogue.
 */
#include "game/app/standins.h"

#include <memory>

#include "game/ui/ui_manager.h"

engine::Node* StandInLoginCtl::GetLoginUI() {
    TraceStartup("LoginCtl:GetLoginUI");
    if (!loginUI_) {
        loginUI_ = engine::MakeRef<engine::TouchGroup>();
        loginUI_->SetName("login screen (stand-in)");
    }
    return loginUI_.Get();
}

void StandInLoginCtl::CloseLoginUI() {
    TraceStartup("LoginCtl:CloseLoginUI");
    if (loginUI_) loginUI_->RemoveFromParent(true);
    // Dropping the reference makes the next GetLoginUI build a fresh layer.
    loginUI_.Reset();
}

void StandInLoginCtl::Relogin(std::function<void()> cleanup) {
    TraceStartup("LoginCtl:Relogin");
    if (cleanup) cleanup();
}

void RegisterStandInScreens(UIMgr& mgr) {
    ScreenCatalogue& catalogue = mgr.Catalogue();
    catalogue.Register<LoginCtlPort>([] { return std::make_unique<StandInLoginCtl>(); });
}

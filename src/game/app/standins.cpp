#include "game/app/standins.h"

#include <memory>

#include "engine/log.h"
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
    loginUI_.Reset();
}

void StandInLoginCtl::Relogin(std::function<void()> cleanup) {
    TraceStartup("LoginCtl:Relogin");
    if (cleanup) cleanup();
}

void StandInBeginnerGuide::DidOpenUI(int nUIId, engine::Widget*) {
    engine::LogDebug("[guide stand-in] screen {} opened", nUIId);
}

void StandInMainSceneCtl::Init(int nUId) {
    engine::LogInfo("[main scene stand-in] opened on module {}", nUId);
    layer_ = engine::MakeRef<engine::Layer>();
    layer_->SetName("main scene (stand-in)");
}

void StandInMainSceneCtl::HyperlinkOpenSubUI(int nUId) { engine::LogInfo("[main scene stand-in] module {}", nUId); }

void StandInMainSceneCtl::Destroy() {
    engine::LogInfo("[main scene stand-in] destroyed");
    if (layer_) layer_->RemoveFromParent(true);
    layer_.Reset();
}

void RegisterStandInScreens(UIMgr& mgr) {
    ScreenCatalogue& catalogue = mgr.Catalogue();
    catalogue.Register<LoginCtlPort>([] { return std::make_unique<StandInLoginCtl>(); });
    catalogue.Register<BeginnerGuidePort>([] { return std::make_unique<StandInBeginnerGuide>(); });
    catalogue.Register<MainSceneCtlPort>([] { return std::make_unique<StandInMainSceneCtl>(); });
}

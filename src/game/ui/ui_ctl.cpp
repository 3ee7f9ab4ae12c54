/*
 * Builds the one main scene from stacked layers and reacts to events that concern the whole
 * session. Screens are added to and removed from the main layer, while loading, guide, notice, top
 * and touch effect layers sit beside it. Init must come first, as it creates the layers and
 * registers the event handlers. A login success starts watching the player's level, each reported
 * change goes on to the SDK and the screen manager, and a relogin stops the watch before the
 * player data is cleaned up.
 */
#include "game/ui/ui_ctl.h"

#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/touch/keypad.h"
#include "game/common/channel_cfg.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/sdk/sdk_base_interface.h"
#include "game/ui/welfareCenter/welfare_center_data.h"
#include "game/sdk/sdk_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/utils/shown_text.h"
#include "native/sdk_impl_bridge.h"

UICtl* gUICtl = nullptr;

namespace {

constexpr int kBridgeChannel = 1002;
// Alpha out of 255, so the black strip is about 71% opaque (180 / 255).
constexpr std::uint8_t kNoticeOpacity = 180;

engine::RefPtr<engine::Layer> NewLayer() { return engine::MakeRef<engine::Layer>(); }

// Null while there is no data manager or no user info, so callers check it before use.
UserInfo* Player() { return gDataMgr != nullptr && gDataMgr->userInfo ? gDataMgr->userInfo.get() : nullptr; }

}  // namespace

UICtl::~UICtl() {
    // Destroy drops only events and the level observer. The touch and back key handlers outlive it
    // and go here, as the touch callback holds this.
    Destroy();
    if (layerTouchEffect) layerTouchEffect->RemoveTouchHandler();
    if (layerMain) engine::KeypadDispatcher::Get().RemoveHandler(layerMain.Get());
}

void UICtl::Init() {
    // A second call does nothing, so the scene, layers and registrations are made once.
    if (mainScene) return;
    mainScene = engine::MakeRef<engine::Scene>();
    layerMain = NewLayer();
    // The channel is read only here, so gChannelId has to be set before Init for the back key to
    // work.
    if (gChannelId == kBridgeChannel) {
        engine::KeypadDispatcher::Get().SetHandler(layerMain.Get(), [](engine::KeypadKey key) {
            if (key == engine::KeypadKey::Back) native::SDKImplBridge::sharedInstance()->keyBackPressed();
        });
    }
    mainScene->AddChild(layerMain, kLayerMainZ);
    layerLoading = NewLayer();
    mainScene->AddChild(layerLoading, kLayerLoadingZ);
    layerGuide = NewLayer();
    mainScene->AddChild(layerGuide, kLayerGuideZ);
    layerNotice = NewLayer();
    mainScene->AddChild(layerNotice, kLayerNoticeZ);
    layerTop = NewLayer();
    mainScene->AddChild(layerTop, kLayerTopZ);

    // The file has to be registered before the armature can be created by its name "press".
    engine::ArmatureCache::Instance().AddArmatureFileInfo(gEffectPath + "/press/press.ExportJson");
    armaturePress = engine::Armature::Create("press");
    particlePress = engine::ParticleSystem::Create(gEffectPath + "/parti_press/parti_press.plist");
    particlePress->SetPosition(100, 100);

    layerTouchEffect = engine::MakeRef<engine::TouchLayer>();
    SetupTouchEffect();
    mainScene->AddChild(layerTouchEffect, kLayerTouchEffectZ);

    listening_ = true;
    gEvent->Reg(gEventId.E_LOGIN_SUCC, this, &UICtl::HandleLoginSuccess, "HandleLoginSuccess");
    gEvent->Reg(gEventId.E_RELOGIN, this, &UICtl::HandleRelogin, "HandleRelogin");
    gEvent->Reg(gEventId.E_FIGHT_REWARD_PUSH, this, &UICtl::HandleFightReward, "HandleFightReward");
}

void UICtl::Destroy() {
    // The flag lets Destroy be called early and again from the destructor without removing
    // handlers twice.
    if (!listening_) return;
    listening_ = false;
    if (gEvent != nullptr) {
        gEvent->Remove(gEventId.E_LOGIN_SUCC, this, &UICtl::HandleLoginSuccess);
        gEvent->Remove(gEventId.E_RELOGIN, this, &UICtl::HandleRelogin);
        gEvent->Remove(gEventId.E_FIGHT_REWARD_PUSH, this, &UICtl::HandleFightReward);
    }
    StopObservingLevel();
}

void UICtl::RunScene() {
    if (mainScene) engine::Director::Get().ReplaceScene(mainScene);
}

void UICtl::EndScene() { engine::Director::Get().End(); }

void UICtl::SetupTouchEffect() {
    engine::TouchCallbacks callbacks;
    callbacks.began = [this](const engine::Touch& touch) { return OnTouchEffect(touch); };
    layerTouchEffect->SetTouchHandler(UIMgr::TOUCH_EFFECT_TOUCH_PRIORITY, false, std::move(callbacks));
    layerTouchEffect->SetTouchEnabled(true);
}

// Called once per touch, at touch-down, before every other handler; it never claims the touch.
bool UICtl::OnTouchEffect(const engine::Touch& touch) {
    // The same two nodes serve every touch. Each must leave its parent before it is added again,
    // since a node can have only one.
    armaturePress->RemoveFromParent(true);
    particlePress->RemoveFromParent(false);
    particlePress->ResetSystem();
    // Touch locations are in world space, while child positions are relative to the layer.
    const engine::Vec2 at = layerTouchEffect->ConvertToNodeSpace(touch.location);
    armaturePress->SetPosition(at);
    particlePress->SetPosition(at);
    armaturePress->GetAnimation().Play("Animation1", 0);
    layerTouchEffect->AddChild(armaturePress);
    layerTouchEffect->AddChild(particlePress);
    // The counter is raised before the test, so the handler is registered again on touch
    // kTouchesPerRegistration + 1, and counting restarts from 0.
    if (++nTouchCount > kTouchesPerRegistration) {
        nTouchCount = 0;
        engine::LogInfo("reReg touchHandler...");
        SetupTouchEffect();
    }
    return false;
}

void UICtl::AddLayer(const engine::RefPtr<engine::Node>& layer) {
    if (layerMain && layer) layerMain->AddChild(layer, 0);
}

void UICtl::RemoveLayer(engine::Node* layer) {
    // Removal with clean-up is what makes a UIBase screen run ExitEvent and then Destroy.
    if (layerMain && layer) layerMain->RemoveChild(layer, true);
}

engine::ColorLayer* UICtl::GetNoticeLayer() {
    // The strip is made on first use and shared by later calls. Before Init there is no notice
    // layer, and the result is null.
    if (!blackLayer && layerNotice) {
        const engine::Size size = layerNotice->GetContentSize();
        blackLayer = engine::MakeRef<engine::ColorLayer>(engine::Color4{0, 0, 0, kNoticeOpacity},
                                                         engine::Size{size.width, kNoticeStripHeight});
        // Positions count from the bottom left, so this y puts the strip against the layer's top
        // edge.
        blackLayer->SetPosition(0, size.height - kNoticeStripHeight);
        layerNotice->AddChild(blackLayer);
    }
    if (blackLayer) blackLayer->SetVisible(true);
    return blackLayer.Get();
}

void UICtl::RemoveNoticeLayer() {
    if (!blackLayer) return;
    blackLayer->RemoveAllChildren(true);
    blackLayer.Reset();
}

void UICtl::RemoveAllSublayer() {
    // The layers themselves stay in the scene and only their children go. The notice and touch
    // effect layers are left alone.
    for (engine::Layer* layer : {layerTop.Get(), layerGuide.Get(), layerMain.Get(), layerLoading.Get()}) {
        if (layer) layer->RemoveAllChildren(true);
    }
}

void UICtl::StopObservingLevel() {
    if (!observingLevel_) return;
    // Cleared even when no player is left, so the next login success registers again.
    observingLevel_ = false;
    if (UserInfo* player = Player()) player->RemoveObserverForKey("level", this);
}

void UICtl::HandleLoginSuccess(const engine::Value&) {
    UserInfo* player = Player();
    if (player == nullptr) return;
    // a second login success without a relogin between keeps one registration
    if (!observingLevel_) {
        player->AddObserverForKey("level", this);
        observingLevel_ = true;
    }
    if (gChannelId == kBridgeChannel) SubmitRoleReport();
}

void UICtl::SubmitRoleReport() {
    // Dereferences Player() unchecked: call it only where the player is known to exist, as
    // HandleLoginSuccess does.
    const UserInfo& player = *Player();
    const engine::Value report{{"roleId", std::to_string(player.userId)},
                               {"roleName", ShownText(player.userName)},
                               {"roleLevel", std::to_string(player.level)},
                               {"zoneId", player.serverId},
                               {"zoneName", ShownText(player.serverName)}};
    native::SDKImplBridge::sharedInstance()->submitExtendData(report.dump());
}

void UICtl::ObservedKeyChange(const std::string& sKey, const engine::Value& newValue) {
    if (sKey != "level") return;
    if (gSDKMgr != nullptr) {
        if (SDKBaseInterface* sdk = gSDKMgr->ShareInstance()) sdk->GameAnalytics(3);
    }
    // A value that does not read as an integer is passed on as level 0.
    if (gUIMgr != nullptr) gUIMgr->SetUpgrade(engine::AsInt(newValue).value_or(0));
}

void UICtl::HandleRelogin(const engine::Value& msg) {
    // Comes before any CleanupData, while Player() can still give the object the observer was
    // added to.
    StopObservingLevel();
    LoginCtlPort* login = gUIMgr != nullptr ? gUIMgr->GetLoginCtl() : nullptr;
    if (login != nullptr) login->SetupBeatLoop(false);
    // A message without needLogin counts as false and takes the reconnect path below.
    if (engine::GetBool(msg, "needLogin").value_or(false)) {
        if (UserInfo* player = Player()) player->Logout();
        if (gDataMgr != nullptr) gDataMgr->CleanupData();
        ForgetWelfareTabs();  // the next account lists its own welfare tabs
        // the next account's first login of the day shows its login reward
        if (ActiveNoticeUIPort* notice = gUIMgr->Catalogue().Find<ActiveNoticeUIPort>()) {
            notice->ForgetFirstOpen();
        }
        gUIMgr->CloseMainScene();
        gUIMgr->CloseAllUI();
        gUIMgr->OpenLoginUI();
        // The login controller is asked for again, because the pointer above was fetched before
        // OpenLoginUI.
        if (LoginCtlPort* opened = gUIMgr->GetLoginCtl()) opened->InitEvents();
        return;
    }
    if (login == nullptr) {
        ScreenCatalogue::ReportMissing("HandleRelogin", LoginCtlPort::kScreenName);
        return;
    }
    // the clean-up runs once the connection is up, so the main scene stays until then
    login->Relogin([] {
        // Runs later and captures nothing, so the globals are checked afresh at that moment.
        if (UserInfo* player = Player()) player->Logout();
        if (gDataMgr != nullptr) gDataMgr->CleanupData();
        if (gUIMgr == nullptr) return;
        gUIMgr->CloseMainScene();
        gUIMgr->CloseAllUI();
    });
    // Set as soon as Relogin returns, which does not mean that the connection is up. The needLogin
    // path never sets it.
    isReLogin = true;
}

// Keeps only the latest push; a new one replaces whatever was stored before.
void UICtl::HandleFightReward(const engine::Value& msg) { tRewardData = msg; }

/*
 * Puts screens, pop-ups and overlays onto the UI controller's layers and passes guide and level-up
 * calls on to whatever the catalogue provides. The controller exists from construction, but its
 * layers only after OpenUIScene, so code that adds to a layer first checks that it is there. The
 * loading screen and busy indicator are built on first use and kept for later shows. Guide reports
 * and texture releases run later through the frame scheduler and refer back to this object, which
 * is why the destructor cancels them first.
 */
#include "game/ui/ui_manager.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/touch/touch_layer.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_cfg.h"
#include "game/data/data_manager.h"
#include "game/net/net_data.h"
#include "game/net/net_response.h"
#include "game/ui/activity.h"
#include "game/ui/loading.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager_catalogue_state.h"
#include "game/ui/ui_ports.h"

UIMgr* gUIMgr = nullptr;

// Publishes the controller at once, though it has no scene yet; OpenUIScene builds that.
UIMgr::UIMgr() : uiCtl_(std::make_unique<UICtl>()) { gUICtl = uiCtl_.get(); }

UIMgr::~UIMgr() {
    auto& scheduler = screen_kit::FrameScheduler();
    // The pending callbacks capture `this`, so they must be cancelled before any member they use
    // goes away.
    scheduler.Unschedule(releaseFunc_);
    catalogueState_.reset();
    for (auto handle : guideReports_) scheduler.Unschedule(handle);
    // screens made through the catalogue and the shared dialogs go before the controller whose
    // layers they use
    catalogue_.Clear();
    services_.reset();
    sharedActivity_.reset();
    sharedLoadingUI_.reset();
    // Cleared only if it still points at this manager's controller; a newer manager may have
    // published its own. This happens before the reset so that nothing reaches a half-destroyed
    // controller through the global.
    if (gUICtl == uiCtl_.get()) gUICtl = nullptr;
    uiCtl_.reset();
}

void UIMgr::OpenUIScene() {
    if (gUIUsePlist) {
        auto& frames = engine::SpriteFrameCache::Get();
        frames.AddSpriteFramesWithFile("common.plist");
        frames.AddSpriteFramesWithFile("common_2.plist");
        // held for the run, so that releases of unused textures never drop them
        for (const char* name : {"pub_btn_yellow.png", "pub_btn_white_01.png"}) {
            if (auto frame = frames.GetSpriteFrame(name)) keptFrames_.push_back(frame);
        }
    }
    // Init has to come first: it creates the scene that RunScene makes the running one.
    uiCtl_->Init();
    uiCtl_->RunScene();
}

void UIMgr::CloseUIScene() { uiCtl_->EndScene(); }

UICtl* UIMgr::GetUIController() const { return uiCtl_.get(); }

// Only the layer is removed; the screen object stays with whoever owns it.
void UIMgr::CloseUI(UIBase& screen) { uiCtl_->RemoveLayer(screen.GetUILayer()); }

void UIMgr::AddOnLayer(engine::Node* layer, const engine::RefPtr<engine::Node>& node, int priority,
                       std::optional<int> zOrder, std::optional<int> tag) {
    // Before the scene is open the layer is null, and the node is then silently not added.
    if (layer == nullptr || !node) return;
    // Only touch layers carry a priority; other nodes are added as they are.
    if (auto* touch = dynamic_cast<engine::TouchLayer*>(node.Get())) touch->SetTouchPriority(priority);
    if (zOrder && tag) {
        layer->AddChild(node, *zOrder, *tag);
    } else if (zOrder) {
        layer->AddChild(node, *zOrder);
    } else {
        layer->AddChild(node);
    }
}

void UIMgr::AddToTopLayer(const engine::RefPtr<engine::Node>& node, std::optional<int> zOrder, std::optional<int> tag) {
    AddOnLayer(uiCtl_->GetTopLayer(), node, POP_WINDOW_TOUCH_PRIORITY, zOrder, tag);
}

void UIMgr::RemoveFromTopLayer(engine::Node* node) {
    if (node != nullptr) node->RemoveFromParent(true);
}

void UIMgr::AddToSecondTopLayer(const engine::RefPtr<engine::Node>& node, std::optional<int> zOrder,
                                std::optional<int> tag) {
    AddOnLayer(uiCtl_->GetLoadingLayer(), node, UI_NORMAL_TOUCH_PRIORITY - 10, zOrder, tag);
}

void UIMgr::SetCloseAllStep(CloseAllStep step, std::function<void()> fn) {
    // A later call replaces the earlier function, and an empty one clears the step. kCount is the
    // array's size, not a step, and must not be passed.
    closeAllSteps_[static_cast<int>(step)] = std::move(fn);
}

void UIMgr::CloseAllUI() {
    // The layers are emptied first, so the steps and the forgetting below deal with objects whose
    // nodes are already off screen.
    uiCtl_->RemoveAllSublayer();
    // world boss, defeat advice, opening animation, opening dialogue: each owner's own release
    for (const auto& step : closeAllSteps_) {
        if (step) step();
    }
    ForgetShownFightPopups();
    ForgetClearedServices();
}

LoginCtlPort* UIMgr::GetLoginCtl() const { return loginCtl_; }

MainSceneCtlPort* UIMgr::GetMainSceneCtl() const { return mainSceneCtl_; }

void UIMgr::DeclareLayout(const LayoutLookups& lookups) {
    // one screen may declare several layouts (its variants, its cells): each is checked
    for (LayoutLookups& known : layouts_) {
        // Screen and layout file together form the key. Declaring the same pair again replaces the
        // entry in place, so the list holds one entry per pair.
        if (known.screen == lookups.screen && known.layoutFile == lookups.layoutFile) {
            known = lookups;
            return;
        }
    }
    layouts_.push_back(lookups);
}

// --- loading screen and busy indicator --------------------------------------------------------

Loading* UIMgr::ShowLoading() {
    if (!sharedLoadingUI_) {
        sharedLoadingUI_ = std::make_unique<Loading>();
        sharedLoadingUI_->Init(engine::LoadLayout("LoadingUI.json"));
    }
    engine::TouchGroup* layer = sharedLoadingUI_->GetUILayer();
    // The object is returned even when it cannot be shown, so callers can still hand it a load
    // request.
    if (uiCtl_->GetLoadingLayer() == nullptr) {
        engine::LogWarn("ShowLoading: the UI scene is not open; the loading screen is not shown");
        return sharedLoadingUI_.get();
    }
    // a second show while it is up leaves it where it is
    if (layer->GetParent() == nullptr) {
        layer->SetTag(UI_LOADING_TAG);
        uiCtl_->GetLoadingLayer()->AddChild(engine::RefPtr<engine::Node>(layer));
    }
    return sharedLoadingUI_.get();
}

void UIMgr::HideLoading() { engine::LogInfo("HideLoading ==>>>"); }

Activity* UIMgr::ShowActivityIndicator() {
    if (!sharedActivity_) {
        sharedActivity_ = std::make_unique<Activity>();
        sharedActivity_->Init(engine::LoadLayout("Indicator.json"));
        // One action is built and run again on each show.
        delayShowAction_ = engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::DelayTime>(kIndicatorDelay),
                                                             engine::MakeRef<engine::Show>());
    }
    Activity& indicator = *sharedActivity_;
    if (uiCtl_->GetLoadingLayer() == nullptr) {
        engine::LogDebug("ShowActivityIndicator: the UI scene is not open");
        return sharedActivity_.get();
    }
    // Repeated calls while it is up change nothing, so the delay is not restarted.
    if (!indicator.isAdded) {
        engine::RefPtr<engine::Node> layer(indicator.GetUILayer());
        layer->SetTag(UI_ACTIVITY_INDICATOR_TAG);
        if (layer->GetParent() == nullptr) uiCtl_->GetLoadingLayer()->AddChild(layer);
        indicator.EnterEvent();
        layer->RunAction(delayShowAction_);
        // Hidden until the action's final step shows it. Work that ends after 1.5 s never displays
        // the indicator; work that takes 3 s displays it for the last second.
        layer->SetVisible(false);
    }
    return sharedActivity_.get();
}

void UIMgr::HideActivityIndicator() {
    if (!sharedActivity_ || !sharedActivity_->isAdded) return;
    sharedActivity_->ExitEvent();
    // with clean-up: a delayed show still waiting is cancelled
    sharedActivity_->GetUILayer()->RemoveFromParent(true);
}

// --- guide -----------------------------------------------------------------------------------

void UIMgr::DidOpenUI(int nUIId, engine::Widget* rootPanel) {
    auto& scheduler = screen_kit::FrameScheduler();
    // Drops handles of reports already delivered, so the list does not grow with every screen
    // opened.
    std::erase_if(guideReports_, [&](engine::ScheduleHandle h) { return !scheduler.IsScheduled(h); });
    // Holds a reference so that the panel is still alive on the next frame even if its screen
    // closes in between.
    engine::RefPtr<engine::Widget> root(rootPanel);
    guideReports_.push_back(scheduler.ScheduleNextFrame(
        [this, nUIId, root] {
            // The guide is looked up at delivery, not when the screen opened; without one the
            // report is dropped.
            if (auto* guide = catalogue_.Get<BeginnerGuidePort>("DidOpenUI")) guide->DidOpenUI(nUIId, root.Get());
        },
        "gUIMgr DidOpenUI"));
}

void UIMgr::ShowNewUserGuide() {
    auto* guide = catalogue_.Get<BeginnerGuidePort>("ShowNewUserGuide");
    if (guide == nullptr) return;
    guide->Init();
    guide->isRuning = true;
}

void UIMgr::SetNewUserGuideByModel(int module) {
    if (auto* guide = catalogue_.Get<BeginnerGuidePort>("SetNewUserGuideByModel")) guide->ShowModuleGuide(module);
}

bool UIMgr::IsShowNewUserGuide() {
    auto* guide = catalogue_.Get<BeginnerGuidePort>("IsShowNewUserGuide");
    return guide != nullptr && guide->IsShowGuideNow();
}

int UIMgr::GetNowGuideStep() {
    auto* guide = catalogue_.Get<BeginnerGuidePort>("GetNowGuideStep");
    // -1 stands for "no guide"; GetNowGuideModel does the same.
    return guide != nullptr ? guide->GetNowStep() : -1;
}

int UIMgr::GetNowGuideModel() {
    auto* guide = catalogue_.Get<BeginnerGuidePort>("GetNowGuideModel");
    return guide != nullptr ? guide->GetNowModel() : -1;
}

bool UIMgr::IsNewUserGuideIng() {
    auto* guide = catalogue_.Get<BeginnerGuidePort>("IsNewUserGuideIng");
    const bool running = guide != nullptr && guide->isRuning;
    engine::LogInfo("IsNewUserGuideIng {}", running);
    return running;
}

bool UIMgr::IsLimtToCard() {
    auto* guide = catalogue_.Get<BeginnerGuidePort>("IsLimtToCard");
    if (guide == nullptr) return false;
    const int module = guide->GetNowModel();
    if (module == -1) return false;
    // True only while the guide is not running and its module is below 11: module 5 gives true
    // when idle and false when running, and module 11 gives false.
    return !guide->isRuning && module < 11;
}

std::int64_t UIMgr::GetMainCardId(int index) const {
    std::int64_t zone = 0;
    // Without user data or a readable zone id the zone counts as 0, and the result is the index
    // alone.
    if (gDataMgr != nullptr && gDataMgr->userInfo) zone = engine::AsInt(gDataMgr->userInfo->userZoneId).value_or(0);
    // Zone 3 with index 2 gives 300002. The index must stay below 100000, or it runs into the next
    // zone's range: zone 1 with index 100000 equals zone 2 with index 0.
    return 100000 * zone + index;
}

// --- resources and account --------------------------------------------------------------------

void UIMgr::ReleaseUnusedResourcesOnTheNextFrame() {
    auto& scheduler = screen_kit::FrameScheduler();
    // The first request sets the time: calls at 0 s and 0.05 s are both served at 0.1 s.
    if (scheduler.IsScheduled(releaseFunc_)) return;
    releaseFunc_ = scheduler.Schedule(
        [this](float) {
            // Unscheduling itself makes this a one-shot; clearing the handle lets the next request
            // schedule anew.
            screen_kit::FrameScheduler().Unschedule(releaseFunc_);
            releaseFunc_ = engine::kNoSchedule;
            ReleaseUnusedTextures();
        },
        kReleaseDelay, false, "gUIMgr texture release");
}

void UIMgr::ReleaseUnusedTextures() {
    // Other builds return here, so textures stay cached and nothing is logged.
    if (!gIsRelease) return;
    auto& textures = engine::TextureCache::Get();
    engine::LogInfo("texture cache before release:\n{}", textures.Describe());
    const std::size_t removed = textures.RemoveUnusedTextures();
    engine::LogInfo("released {} unused textures", removed);
}

void UIMgr::ChangeAccount() {
    // Both are needed: one supplies the current session id, the other acts on it.
    if (gNetResp == nullptr || gNetData == nullptr) {
        engine::LogWarn("ChangeAccount: the network client is not started");
        return;
    }
    gNetResp->HandleLost(gNetData->nGameSessionId, true);
}

void UIMgr::SetUpgrade(std::int64_t level) {
    // If the catalogue has no level-up pop-up, the rise is ignored and not kept for later.
    if (auto* levelUp = catalogue_.Get<LevelUpPort>("SetUpgrade")) levelUp->SetUpgrade(level);
}

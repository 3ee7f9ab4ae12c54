#pragma once
// `gUIMgr`: the one place through which screens open and close, pop-ups and overlays go onto the
// UI controller's layers, the guide hears that a screen opened, the shared loading screen and busy
// indicator show, and unused textures are dropped after large screens close.
//
// API for screen modules (stable; later work adds, never renames):
//   - layers: AddToTopLayer (pop-ups, priority -512), AddToSecondTopLayer (overlays on the loading
//     layer, priority -10), GetUIController()->AddLayer (screens, main layer), CloseUI(screen);
//   - DidOpenUI(id, root) after a screen is shown (reaches the guide on the next frame);
//   - ShowLoading / ShowActivityIndicator / HideActivityIndicator, ReleaseUnusedResourcesOnTheNextFrame;
//   - Catalogue(): registration of screen controllers by port (screen_catalogue.h, ui_ports.h);
//     DeclareLayout(): a screen's layout lookups (layout_lookups.h), checked by the layout test.
//   - the catalogue's open and close operations (OpenLoginUI, OpenMainScene ...), in
//     ui_manager_catalogue.cpp;
//   - the shared dialogs and marks (item tip, quick-get, rising goods, common boxes, red points,
//     locks, recovery tip, card bag, story, tower sweep, help texts), in ui_manager_services.cpp;
//     the dialogs are reached through their ports (ui_ports_dialogs.h) like any other screen.
//
// Made by the singleton set-up, which publishes it as gUIMgr; it makes and owns the UI controller
// (gUICtl), the loading screen and the busy indicator, and its end drops them all.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/sprite_frame.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/screen_catalogue.h"
#include "game/ui/ui_ports_dialogs.h"
#include "game/ui/ui_ports_fight.h"
#include "game/ui/ui_ports_hub.h"
#include "game/ui/ui_ports_modules.h"

class Activity;
class Loading;
struct UIMgrServices;
class UIBase;
class UICtl;
class LoginCtlPort;
class MainSceneCtlPort;
struct CatalogueState;

// The steps of CloseAllUI after the layers are emptied, in the order they run. The module that
// owns each held screen fills its step; an empty step is skipped.
enum class CloseAllStep { WorldBoss, FailFightPopup, IntroRes, OpeningDialogueRes, kCount };

class UIMgr {
public:
    static constexpr int TOUCH_EFFECT_TOUCH_PRIORITY = -1025;
    static constexpr int POP_WINDOW_TOUCH_PRIORITY = -512;
    static constexpr int BEGINNER_GUIDE_TOUCH_PRIORITY = -256;
    static constexpr int BUTTON_LIST_PRIORITY = -128;
    static constexpr int OVERTOP_CARD_INFO_PRIORITY = -2;
    static constexpr int CARD_INFO_PRIORITY = -1;
    static constexpr int UI_NORMAL_TOUCH_PRIORITY = 0;
    static constexpr int UI_LOADING_TAG = 1001;
    static constexpr int UI_ACTIVITY_INDICATOR_TAG = 1002;
    static constexpr int CARD_ID_OF_SUNSHANGXIANG = 2;
    static constexpr int CARD_ID_OF_QISHI = 5;
    static constexpr int RECOVER_TYPE_AP = 1;
    static constexpr int RECOVER_TYPE_BP = 2;
    static constexpr float kIndicatorDelay = 2.0f;
    static constexpr float kReleaseDelay = 0.1f;

    UIMgr();
    ~UIMgr();
    UIMgr(const UIMgr&) = delete;
    UIMgr& operator=(const UIMgr&) = delete;

    // --- scene and layers ----------------------------------------------------------------------
    void OpenUIScene();
    void CloseUIScene();
    UICtl* GetUIController() const;
    // Removes the screen's layer from the main layer with clean-up.
    void CloseUI(UIBase& screen);
    // Priority -512, onto the top layer: with z and tag, with z alone, or plainly (a tag without
    // a z-order is ignored).
    void AddToTopLayer(const engine::RefPtr<engine::Node>& node, std::optional<int> zOrder = std::nullopt,
                       std::optional<int> tag = std::nullopt);
    void RemoveFromTopLayer(engine::Node* node);
    // The same on the loading layer at priority -10.
    void AddToSecondTopLayer(const engine::RefPtr<engine::Node>& node, std::optional<int> zOrder = std::nullopt,
                             std::optional<int> tag = std::nullopt);
    // Overlays on the loading layer remove themselves.
    void RemoveFromSecondTopLayer() {}
    void CloseAllUI();
    void SetCloseAllStep(CloseAllStep step, std::function<void()> fn);
    LoginCtlPort* GetLoginCtl() const;
    MainSceneCtlPort* GetMainSceneCtl() const;

    // --- guide -----------------------------------------------------------------------------
    // Reaches the guide's DidOpenUI on the next frame; calls are delivered in call order.
    void DidOpenUI(int nUIId, engine::Widget* rootPanel = nullptr);
    void ShowNewUserGuide();
    void SetNewUserGuideByModel(int module);
    bool IsShowNewUserGuide();
    int GetNowGuideStep();
    int GetNowGuideModel();
    bool IsNewUserGuideIng();
    bool IsLimtToCard();
    // 100000 x the player's zone id + index.
    std::int64_t GetMainCardId(int index) const;

    // --- loading screen and busy indicator ---------------------------------------------------
    Loading* ShowLoading();
    // Only logs: the loading screen removes itself.
    void HideLoading();
    Loading* GetSharedLoading() const { return sharedLoadingUI_.get(); }
    Activity* ShowActivityIndicator();
    void HideActivityIndicator();

    // --- resources and account ----------------------------------------------------------------
    // One release of unused textures 0.1 s later; calls meanwhile merge into it. Only a release
    // build removes textures.
    void ReleaseUnusedResourcesOnTheNextFrame();
    void ChangeAccount();
    // Hands a level rise to the level-up pop-up.
    void SetUpgrade(std::int64_t level);

    // --- catalogue ---------------------------------------------------------------------------
    ScreenCatalogue& Catalogue() { return catalogue_; }
    void DeclareLayout(const LayoutLookups& lookups);
    const std::vector<LayoutLookups>& DeclaredLayouts() const { return layouts_; }

    void OpenLoginUI();
    void CloseLoginUI();
    void OpenMainScene(int nUId);
    void CloseMainScene();

    // --- shared dialogs and marks (ui_manager_services.cpp) ------------------------------------
    // The item tip for a reward category and id (or an item id) shown at a world position.
    void ShowDescribe(const engine::Value& type, const engine::Value& id, engine::Vec2 pos);
    void ShowDescribeWithItem(const engine::Value& id, engine::Vec2 pos);
    void QuickGetItemById(const engine::Value& id);
    // A number, a list of item ids or a list of reward entries {category, id[, count]}; the
    // callback runs once the last icon has gone.
    void RisingGetGoods(const engine::Value& goodsTab, std::function<void()> callBackFunc = {});
    // The presentations the manager still owns.
    std::size_t HeldRisingGoods() const;
    void ShowCommonBox(int nCode);
    void ShowCommonBox(int nCode, std::function<void()> callback);
    void ShowCommonBox(int nCode, const engine::Value& tData);
    // nType 0 a halo, 1 (or none) a red dot at the fractions preX, preY of the button.
    void AddRedPointOnBtn(engine::Widget* uBtn, int nBtnId, std::optional<int> nType = std::nullopt,
                          std::optional<float> preX = std::nullopt, std::optional<float> preY = std::nullopt);
    void ReleseRedPoint();
    void AddOpenLockOnBtn(engine::Widget* uBtn, std::optional<std::int64_t> openID);
    bool OpenLock(std::optional<std::int64_t> openID, std::optional<bool> isOpenMsgBox = std::nullopt);
    void OpenRecoverTip(int nTipType);
    void CloseRecoverTip();
    // The tip on screen, or nothing.
    RecoverTipPort* GetRecoverTip() const;
    void OpenAddCardUI();
    void CloseAddCardUI();
    struct StoryArgs {
        int type = 0;
        engine::Value index, sex, canMouId, nCopyId;
        std::function<void()> finishCallback;
        bool isPrepose = false;
        engine::Value guideIndex;
    };
    void ShowStory(const StoryArgs& args);
    void ShowTowerSaoDang(const engine::Value& data);
    std::optional<std::string> ShowHelpText(const engine::Value& uid);
    // A new effect view, owned by the caller until its view goes on screen.
    std::shared_ptr<TrainEffectViewPort> LoadTrainEffects();

#include "game/ui/ui_manager_catalogue.inc"

private:
    struct ServicesDeleter {
        void operator()(UIMgrServices* s) const;
    };
    UIMgrServices& Services();

    void ReleaseUnusedTextures();
    void ApplyRelogin();
    // After the full clear: what the manager holds only while it is on screen is forgotten, so
    // that the next show builds it anew.
    void ForgetShownFightPopups();
    void ForgetClearedServices();
    void AddOnLayer(engine::Node* layer, const engine::RefPtr<engine::Node>& node, int priority,
                    std::optional<int> zOrder, std::optional<int> tag);

    ScreenCatalogue catalogue_;
    std::vector<LayoutLookups> layouts_;
    std::unique_ptr<UICtl> uiCtl_;
    std::unique_ptr<Loading> sharedLoadingUI_;
    std::unique_ptr<Activity> sharedActivity_;
    engine::RefPtr<engine::Action> delayShowAction_;
    engine::ScheduleHandle releaseFunc_ = engine::kNoSchedule;
    std::vector<engine::ScheduleHandle> guideReports_;
    std::function<void()> closeAllSteps_[static_cast<int>(CloseAllStep::kCount)];
    LoginCtlPort* loginCtl_ = nullptr;
    MainSceneCtlPort* mainSceneCtl_ = nullptr;
    std::vector<engine::RefPtr<engine::SpriteFrame>> keptFrames_;
    // Declared last so the dialogs go before the UI controller they sit in.
    std::unique_ptr<UIMgrServices, ServicesDeleter> services_;
};

extern UIMgr* gUIMgr;

// The catalogue's open and close operations for login and onboarding, the main hub, and cards,
// teams and summoning, with the placement helpers every catalogue file shares. Each reaches its
// screen through the catalogue; an operation whose screen is not registered logs that and stops.
#include "engine/log.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_manager_catalogue_state.h"
#include "game/ui/ui_ports.h"

// Each opening here takes a screen's port from catalogue_, prepares it and hangs its node in one
// of three places: the main layer held by uiCtl_, the main scene's second level, or the main
// scene's own layer. The placement helpers report a null node under the operation's name and
// attach nothing. Closings look the port up with Find and leave a screen it does not return alone.
// Shared between calls are mainSceneCtl_, which takes precedence over a catalogue lookup, and the
// CatalogueState made on first use, which remembers the simple card's layer from its opening to
// its closing.
CatalogueState& UIMgr::State() {
    if (!catalogueState_) catalogueState_ = std::make_unique<CatalogueState>();
    return *catalogueState_;
}

// --- placement ----------------------------------------------------------------------------------

MainSceneCtlPort* UIMgr::MainSceneFor(std::string_view operation) {
    // The fallback result is returned but not stored, so mainSceneCtl_ stays null and
    // CloseMainScene still has nothing to destroy after such a lookup.
    if (mainSceneCtl_ != nullptr) return mainSceneCtl_;
    return catalogue_.Get<MainSceneCtlPort>(operation);
}

// False means that no main scene was found. True means only that the request was handed on, as
// HyperlinkOpenSubUI's outcome is not looked at.
bool UIMgr::SwitchMainScene(std::string_view operation, int nUId) {
    MainSceneCtlPort* mainScene = MainSceneFor(operation);
    if (mainScene == nullptr) return false;
    mainScene->HyperlinkOpenSubUI(nUId);
    return true;
}

void UIMgr::AddToSecondLevel(std::string_view operation, const engine::RefPtr<engine::Node>& root) {
    // The root is checked before the main scene is looked up, so a missing root gives one report
    // and the scene is not touched.
    if (!root) {
        ScreenCatalogue::ReportMissing(operation, "its screen's root");
        return;
    }
    if (MainSceneCtlPort* mainScene = MainSceneFor(operation)) mainScene->AddSecondPanel(root);
}

void UIMgr::AddToMainLayer(std::string_view operation, engine::Node* layer) {
    if (layer == nullptr) {
        ScreenCatalogue::ReportMissing(operation, "its screen's layer");
        return;
    }
    uiCtl_->AddLayer(engine::RefPtr<engine::Node>(layer));
}

void UIMgr::AddToMainSceneLayer(std::string_view operation, engine::Node* node) {
    if (node == nullptr) {
        ScreenCatalogue::ReportMissing(operation, "its view");
        return;
    }
    // Node, scene and layer are checked in turn, and AddChild runs only when all three exist.
    MainSceneCtlPort* mainScene = MainSceneFor(operation);
    if (mainScene == nullptr) return;
    engine::Node* layer = mainScene->GetUILayer();
    if (layer == nullptr) {
        ScreenCatalogue::ReportMissing(operation, "the main scene's layer");
        return;
    }
    layer->AddChild(engine::RefPtr<engine::Node>(node));
}

// --- login and onboarding -----------------------------------------------------------------------

ServerListPort* UIMgr::OpenServerList(const engine::Value& tServerListData, const engine::Value& recentServer,
                                      std::function<void()> closeCallback) {
    // Init runs only when Find gives nothing. While a list is still held, a further call returns
    // that same list and uses neither the new server data nor the new closeCallback.
    ServerListPort* list = catalogue_.Find<ServerListPort>();
    if (list == nullptr) {
        list = catalogue_.Get<ServerListPort>("OpenServerList");
        if (list == nullptr) return nullptr;
        list->Init(tServerListData, recentServer, std::move(closeCallback));
    }
    engine::Node* layer = list->GetUILayer();
    // a list still on the main layer stays where it is
    if (layer == nullptr || layer->GetParent() == nullptr) AddToMainLayer("OpenServerList", layer);
    return list;
}

void UIMgr::CloseServerList() {
    ServerListPort* list = catalogue_.Find<ServerListPort>();
    if (list == nullptr) return;
    // The layer is read from the list, so it must come off before Forget drops the entry.
    // Forgetting it lets the next OpenServerList go through Init with fresh data.
    uiCtl_->RemoveLayer(list->GetUILayer());
    catalogue_.Forget<ServerListPort>();
}

void UIMgr::OpenCreateRole(LoginCtlPort*) {}

void UIMgr::CloseCreateRole() {}

void UIMgr::OpenLoginAccount(std::function<void()> fCallback) {
    auto* account = catalogue_.Get<LoginAccountCtlPort>("OpenLoginAccount");
    if (account == nullptr) return;
    account->Enter(std::move(fCallback));
    AddToMainLayer("OpenLoginAccount", account->GetViewNode());
}

void UIMgr::CloseLoginAccount() {
    if (auto* account = catalogue_.Find<LoginAccountCtlPort>()) account->Exit();
}

// Uses Destroy where CloseLoginAccount uses Exit. Neither takes the layer off uiCtl_ here; that is
// left to the controller.
void UIMgr::DestroyLoginAccount() {
    if (auto* account = catalogue_.Find<LoginAccountCtlPort>()) account->Destroy();
}

void UIMgr::ShowIntroUI(std::function<void()> callback) {
    auto* intro = catalogue_.Get<IntroPort>("ShowIntroUI");
    if (intro == nullptr) return;
    intro->Init(std::move(callback));
    AddToMainLayer("ShowIntroUI", intro->getIntroLayer());
}

void UIMgr::ShowBeginDialogue(std::function<void()> callback) {
    auto* dialogue = catalogue_.Get<OpeningDialoguePort>("ShowBeginDialogue");
    if (dialogue == nullptr) return;
    // The layer goes up before the dialogue starts, the reverse of ShowIntroUI, which hands over
    // its callback first. A null layer is only reported, so ShowOpenDialogue still receives the
    // callback.
    AddToMainLayer("ShowBeginDialogue", dialogue->GetUILayer());
    dialogue->ShowOpenDialogue(std::move(callback));
}

void UIMgr::OpenSimpleCard(std::int64_t cardId) {
    auto* valhalla = catalogue_.Get<ValhallaUIPort>("OpenSimpleCard");
    if (valhalla == nullptr) return;
    engine::Node* layer = valhalla->GetSimpleUILayer(cardId);
    // Kept because GetSimpleUILayer needs a card id, which CloseSimpleCard does not have; closing
    // removes exactly the node stored here.
    State().simpleCardLayer = engine::RefPtr<engine::Node>(layer);
    AddToMainLayer("OpenSimpleCard", layer);
}

void UIMgr::CloseSimpleCard() {
    auto* valhalla = catalogue_.Find<ValhallaUIPort>();
    if (valhalla == nullptr) return;
    // Moved out so that the state gives up the node, while this local keeps hold of it until
    // DestroySimpleCard has run.
    engine::RefPtr<engine::Node> layer = std::move(State().simpleCardLayer);
    if (layer) uiCtl_->RemoveLayer(layer.Get());
    valhalla->DestroySimpleCard();
}

// --- main hub -----------------------------------------------------------------------------------

void UIMgr::OpenSpacialHype() {
    // Unlike MainSceneFor, this stores what it finds, so later calls work on the same scene. It
    // neither calls Init nor adds the scene's layer, as OpenMainScene does.
    if (mainSceneCtl_ == nullptr) mainSceneCtl_ = catalogue_.Get<MainSceneCtlPort>("OpenSpacialHype");
    if (mainSceneCtl_ == nullptr) return;
    mainSceneCtl_->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
    DidOpenUI(UIDef::UI_ID_MAIN_SCENE, mainSceneCtl_->GetRoot());
    // A quiet relogin may end here instead of in OpenMainScene, so the guide is restored and the
    // relogin flag cleared on this path too.
    ApplyRelogin();
}

void UIMgr::OpenMainPage() { SwitchMainScene("OpenMainPage", UIDef::UI_ID_MIAN_PAGE); }

// OpenActivityModel also calls this, before it looks up its own screen.
void UIMgr::MainPageWillUnloadView() {
    if (auto* page = catalogue_.Get<MainPageUIPort>("MainPageWillUnloadView")) page->CleanCoverView();
}

void UIMgr::RemoveAllSubView() {
    if (MainSceneCtlPort* mainScene = MainSceneFor("RemoveAllSubView")) mainScene->RemoveAllSecondPanel();
}

void UIMgr::OpenStoreUI(std::optional<int> nIndex) {
    // Init belongs to the first opening only. CloseStoreUI does not forget the store, so reopening
    // skips this block.
    StoreCtlPort* store = catalogue_.Find<StoreCtlPort>();
    if (store == nullptr) {
        store = catalogue_.Get<StoreCtlPort>("OpenStoreUI");
        if (store == nullptr) return;
        store->Init();
    }
    // off its parent first, so that it lies above every other second-level screen
    engine::RefPtr<engine::Node> root = store->GetRoot();
    if (root) root->RemoveFromParent(true);
    AddToSecondLevel("OpenStoreUI", root);
    // Tests whether an index was given, not its value: 0 still calls SelectOpenTab(0), while an
    // empty nIndex leaves the tab as it was.
    if (nIndex) {
        engine::LogInfo("打开啊充值{}", *nIndex);
        store->SelectOpenTab(*nIndex);
    }
    store->WillOpen();
}

void UIMgr::CloseStoreUI() {
    StoreCtlPort* store = catalogue_.Find<StoreCtlPort>();
    if (store == nullptr) {
        engine::LogInfo("gStoreCtl is nil!");
        return;
    }
    // DidHide is meant for a store that is showing, so closing one that is not open stops here.
    if (!store->IsOpen()) return;
    if (engine::RefPtr<engine::Node> root = store->GetRoot()) root->RemoveFromParent(true);
    store->DidHide();
}

void UIMgr::OpenTaskSystem() {
    auto* tasks = catalogue_.Get<TaskCtlPort>("OpenTaskSystem");
    // Init can refuse by returning false, and then no layer is added.
    if (tasks == nullptr || !tasks->Init()) return;
    AddToMainLayer("OpenTaskSystem", tasks->GetViewLayer());
}

void UIMgr::OpenAutoTaskUI() {
    if (auto* autoTask = catalogue_.Get<AutoTaskCtlPort>("OpenAutoTaskUI")) autoTask->ShowTaskView();
}

void UIMgr::OpenActiveLinkUI() {
    if (auto* links = catalogue_.Get<LinkActiveUIPort>("OpenActiveLinkUI")) AddToMainLayer("OpenActiveLinkUI", links->GetLayer());
}

void UIMgr::CloseActiveLinkUI() {
    if (auto* links = catalogue_.Find<LinkActiveUIPort>()) links->Destroy();
}

void UIMgr::OpenAllRankUI() {
    auto* ranking = catalogue_.Get<RankingListUIPort>("OpenAllRankUI");
    if (ranking == nullptr) return;
    ranking->Init();
    AddToMainLayer("OpenAllRankUI", ranking->GetLayer());
}

void UIMgr::CloseAllRankUI() {
    auto* ranking = catalogue_.Find<RankingListUIPort>();
    // Without a layer there is nothing to take down, and Destroy is skipped as well.
    if (ranking == nullptr || ranking->GetLayer() == nullptr) return;
    uiCtl_->RemoveLayer(ranking->GetLayer());
    ranking->Destroy();
}

// --- cards, teams and summoning -----------------------------------------------------------------

void UIMgr::OpenTeamSetUI(const TeamSetArgs& tInputArgList) {
    if (auto* team = catalogue_.Get<TeamCtlPort>("OpenTeamSetUI")) team->EnterTeamSet(tInputArgList);
}

// Closing the team set destroys it, while HideTeamSetUI merely exits it and releases nothing.
void UIMgr::CloseTeamSetUI() {
    auto* team = catalogue_.Find<TeamCtlPort>();
    if (team == nullptr) return;
    team->DestroyTeamSet();
    ReleaseUnusedResourcesOnTheNextFrame();
}

void UIMgr::HideTeamSetUI() {
    if (auto* team = catalogue_.Find<TeamCtlPort>()) team->ExitTeamSet();
}

void UIMgr::OpenCardListUI(std::shared_ptr<CardListTarget> target) {
    if (auto* team = catalogue_.Get<TeamCtlPort>("OpenCardListUI")) team->EnterCardList(std::move(target));
}

// Close here means exit, unlike CloseTeamSetUI; DestroyCardListUI is the call that tears the list
// down.
void UIMgr::CloseCardListUI() {
    if (auto* team = catalogue_.Find<TeamCtlPort>()) team->ExitCardList();
}

void UIMgr::DestroyCardListUI() {
    auto* team = catalogue_.Find<TeamCtlPort>();
    if (team == nullptr) return;
    team->DestroyCardList();
    // Asked for after the destroy, so that what the list was using can count as unused by the next
    // frame.
    ReleaseUnusedResourcesOnTheNextFrame();
}

void UIMgr::SetCardListData(std::shared_ptr<CardListTarget> target) {
    if (auto* team = catalogue_.Get<TeamCtlPort>("SetCardListData")) team->SetCardListData(std::move(target));
}

void UIMgr::OpenCardInfoUI(std::int64_t nUserCardId, std::function<void()> fCallback) {
    // a cell drawn before the card left the bag: the detail would read an empty record
    if (gDataMgr != nullptr && !gDataMgr->GetCardListData().GetCardInfo(engine::Value(nUserCardId))) {
        engine::LogError("OpenCardInfoUI: card {} is not held any more; nothing opens", nUserCardId);
        return;
    }
    // Reached when the card is held, or when gDataMgr is null, since the check above is then
    // skipped.
    auto* info = catalogue_.Get<CardInfoUIPort>("OpenCardInfoUI");
    if (info == nullptr) return;
    info->Init(nUserCardId, std::move(fCallback));
    AddToMainSceneLayer("OpenCardInfoUI", info->GetUILayer());
    DidOpenUI(UIDef::UI_ID_CARD_INFO);
}

void UIMgr::CloseCardInfoUI() {
    if (auto* info = catalogue_.Find<CardInfoUIPort>()) info->DestroyData();
}

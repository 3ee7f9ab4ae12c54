// The catalogue's open and close operations for dungeons and bosses, equipment and player
// pop-ups, training, competition, guild wars, activities, welfare centre and data room.
#include "engine/log.h"
#include "game/data/open_system_cfg.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

// --- dungeons and bosses ------------------------------------------------------------------------

void UIMgr::OpenWorldBossUI() {
    // The gate comes before any lookup, so a locked system creates no controller and changes no
    // music.
    if (!open_system::GetSystemIsOpen(open_system::ID_DEF.WORLD_BOSS)) return;
    // CloseWorldBossUI forgets the controller, so Init runs again on the first opening after each
    // close, but not when the screen is opened twice in a row.
    WorldBossCtlPort* boss = catalogue_.Find<WorldBossCtlPort>();
    if (boss == nullptr) {
        boss = catalogue_.Get<WorldBossCtlPort>("OpenWorldBossUI");
        if (boss == nullptr) return;
        boss->Init();
    }
    engine::Node* layer = boss->GetUILayer();
    // Checked here instead of through AddToMainLayer, which would report the null and return to
    // this method. Stopping now also skips WillOpenUI, the boss music and DidOpenUI.
    if (layer == nullptr) {
        ScreenCatalogue::ReportMissing("OpenWorldBossUI", "world-boss screen of gWorldBossCtl");
        return;
    }
    uiCtl_->AddLayer(engine::RefPtr<engine::Node>(layer));
    boss->WillOpenUI();
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_BATTLE_BOSS);
    DidOpenUI(UIDef::UI_ID_WORLD_BOSS);
}

void UIMgr::CloseWorldBossUI() {
    WorldBossCtlPort* boss = catalogue_.Find<WorldBossCtlPort>();
    if (boss == nullptr) return;
    // Undoes the opening: the layer comes off, the controller is told, and the main music returns.
    // Forget must stay last, because boss is used up to DidCloseUI and should not be relied on
    // once its entry is dropped.
    uiCtl_->RemoveLayer(boss->GetUILayer());
    boss->DidCloseUI();
    if (gSoundMgr != nullptr) gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_MAIN_BG);
    ReleaseUnusedResourcesOnTheNextFrame();
    catalogue_.Forget<WorldBossCtlPort>();
}

void UIMgr::OpenHelpFriend() {
    auto* help = catalogue_.Get<HelpFriendPort>("OpenHelpFriend");
    if (help == nullptr) return;
    help->Init();
    AddToMainLayer("OpenHelpFriend", help->GetLayer());
}

// --- equipment, items and player pop-ups --------------------------------------------------------

void UIMgr::OpenTrainEquip(std::optional<int> uID, std::shared_ptr<CStyleArray> cStyleArray, std::function<void()> fCallback,
                           std::optional<std::int64_t> mainEquipId) {
    auto* equip = catalogue_.Get<TrainEquipCtlPort>("OpenTrainEquip");
    if (equip == nullptr) return;
    // A call without uID enters on UI_ID_TRAIN_EQUIP_UPGRADE. mainEquipId gets no such default and
    // is passed on still optional, so the controller can tell that none was given.
    equip->Enter(uID.value_or(UIDef::UI_ID_TRAIN_EQUIP_UPGRADE), std::move(cStyleArray), std::move(fCallback), mainEquipId);
    AddToSecondLevel("OpenTrainEquip", engine::RefPtr<engine::Node>(equip->GetViewNode()));
}

void UIMgr::CloseTrainEquip() {
    if (auto* equip = catalogue_.Find<TrainEquipCtlPort>()) equip->Exit();
}

// Exit and Destroy are separate operations for this screen, and CloseTrainEquip performs only the
// exit. Neither detaches the view here.
void UIMgr::DestroyTrainEquip() {
    if (auto* equip = catalogue_.Find<TrainEquipCtlPort>()) equip->Destroy();
}

void UIMgr::OpenEquipInfo(std::int64_t userEquipId) {
    auto* info = catalogue_.Get<EquipInfoCtlPort>("OpenEquipInfo");
    if (info == nullptr) return;
    // The equipment pop-ups share this order: Enter receives the data and callback first, and only
    // then is the view node asked for and hung on the main scene's layer. A null view is reported
    // by AddToMainSceneLayer.
    info->Enter(userEquipId);
    AddToMainSceneLayer("OpenEquipInfo", info->GetViewNode());
}

void UIMgr::CloseEquipInfo() {
    if (auto* info = catalogue_.Find<EquipInfoCtlPort>()) info->Exit();
}

void UIMgr::DestroyEquipInfo() {
    if (auto* info = catalogue_.Find<EquipInfoCtlPort>()) info->Destroy();
}

void UIMgr::OpenEquipTips(const std::string& tipsName, std::function<void()> fAction, const engine::Value& info) {
    auto* tips = catalogue_.Get<EquipTipsCtlPort>("OpenEquipTips");
    if (tips == nullptr) return;
    tips->Enter(tipsName, std::move(fAction), info);
    AddToMainSceneLayer("OpenEquipTips", tips->GetViewNode());
}

void UIMgr::CloseEquipTips() {
    if (auto* tips = catalogue_.Find<EquipTipsCtlPort>()) tips->Exit();
}

void UIMgr::DestroyEquipTips() {
    if (auto* tips = catalogue_.Find<EquipTipsCtlPort>()) tips->Destroy();
}

void UIMgr::OpenEquipSelection(std::function<void(const engine::Value&)> fCallback) {
    auto* selection = catalogue_.Get<EquipSelectionCtlPort>("OpenEquipSelection");
    if (selection == nullptr) return;
    selection->Enter(std::move(fCallback));
    AddToMainSceneLayer("OpenEquipSelection", selection->GetViewNode());
}

void UIMgr::CloseEquipSelection() {
    auto* selection = catalogue_.Find<EquipSelectionCtlPort>();
    if (selection == nullptr) return;
    selection->Exit();
    // Gives touch back to the card detail once the selection has exited. Find is used so that
    // nothing happens when the selection was opened without a card detail. DestroyEquipSelection
    // does not do this, so it is no substitute for closing.
    if (auto* info = catalogue_.Find<CardInfoUIPort>()) info->SetTouchEnabled(true);
}

void UIMgr::DestroyEquipSelection() {
    auto* selection = catalogue_.Find<EquipSelectionCtlPort>();
    if (selection == nullptr) return;
    selection->Destroy();
    ReleaseUnusedResourcesOnTheNextFrame();
}

void UIMgr::OpenEquipSort(std::function<void(const engine::Value&)> fCallback) {
    auto* sort = catalogue_.Get<EquipSortCtlPort>("OpenEquipSort");
    if (sort == nullptr) return;
    sort->Enter(std::move(fCallback));
    AddToMainSceneLayer("OpenEquipSort", sort->GetViewNode());
}

void UIMgr::CloseEquipSort() {
    if (auto* sort = catalogue_.Find<EquipSortCtlPort>()) sort->Exit();
}

void UIMgr::DestroyEquipSort() {
    if (auto* sort = catalogue_.Find<EquipSortCtlPort>()) sort->Destroy();
}

void UIMgr::OpenEquipSale(const engine::Value& cStyleArray, std::function<void(bool)> fCallback) {
    auto* sale = catalogue_.Get<EquipSaleCtlPort>("OpenEquipSale");
    if (sale == nullptr) return;
    sale->Enter(cStyleArray, std::move(fCallback));
    AddToMainSceneLayer("OpenEquipSale", sale->GetViewNode());
}

// Closing the sale destroys it at once; unlike the other equipment pop-ups, it has no separate
// exit step.
void UIMgr::CloseEquipSale() {
    if (auto* sale = catalogue_.Find<EquipSaleCtlPort>()) sale->Destroy();
}

void UIMgr::OpenVIPUI() {
    auto* vip = catalogue_.Get<VIPUIPort>("OpenVIPUI");
    if (vip == nullptr) return;
    vip->Init();
    AddToMainLayer("OpenVIPUI", vip->GetLayer());
}

// Only Destroy is called, so taking the layer down is left to the port. CloseTransferUI removes
// its layer itself.
void UIMgr::CloseVIPUI() {
    if (auto* vip = catalogue_.Find<VIPUIPort>()) vip->Destroy();
}

void UIMgr::OpenAllLuckyBagUI() {
    if (auto* bag = catalogue_.Get<LuckyBagUIPort>("OpenAllLuckyBagUI")) AddToMainLayer("OpenAllLuckyBagUI", bag->GetLayer());
}

void UIMgr::CloseAllLuckyBagUI() {
    if (auto* bag = catalogue_.Find<LuckyBagUIPort>()) bag->Destroy();
}

void UIMgr::OpenTransferUI() {
    auto* transfer = catalogue_.Get<TransferCtlPort>("OpenTransferUI");
    if (transfer == nullptr) return;
    transfer->Init();
    AddToMainLayer("OpenTransferUI", transfer->GetLayer());
}

void UIMgr::CloseTransferUI() {
    auto* transfer = catalogue_.Find<TransferCtlPort>();
    if (transfer == nullptr) return;
    // The layer is fetched from the controller, so it has to be removed before Destroy runs.
    uiCtl_->RemoveLayer(transfer->GetLayer());
    transfer->Destroy();
    ReleaseUnusedResourcesOnTheNextFrame();
}

void UIMgr::OpenMainPageUI() { OpenMainPage(); }

// The same call as in OpenCopyActivityUI except for the first argument, 1 here and 2 there. The
// second argument is an empty value in both.
void UIMgr::OpenCopyMainlyUI() { HypeLinkToCopy(engine::Value(1), engine::Value()); }

// The activity tab asks for the dungeon list itself and opens the one it finds.
void UIMgr::OpenCopyActivityUI(const engine::Value&) { HypeLinkToCopy(engine::Value(2), engine::Value()); }

// --- training hall ------------------------------------------------------------------------------

void UIMgr::OpenTrain(int nUId, const engine::Value& optArg) {
    auto* train = catalogue_.Get<TrainMainCtlPort>("OpenTrain");
    if (train == nullptr) return;
    // There is no Find beforehand, so Init runs on every call, and training that is already up
    // receives the new nUId and optArg.
    train->Init(nUId, optArg);
    // off its parent first, so that training lies above the other second-level screens
    engine::RefPtr<engine::Node> root = train->GetRoot();
    if (root) root->RemoveFromParent(true);
    AddToSecondLevel("OpenTrain", root);
}

void UIMgr::CloseTrain() {
    if (auto* train = catalogue_.Find<TrainMainCtlPort>()) train->Destroy();
}

// Two ports work together: Tip takes the data, and the one TrainTipsPanelPort shared by every kind
// of tip supplies the layer. Both are fetched before Init, so if either is missing no tip is
// filled. For the card upgrade tip, the ports are TrainTipsCardUpgradePort and the panel, both
// looked up under "OpenTrainTipsCardUpgradeUI". As the definition sits in this source file,
// callers elsewhere cannot instantiate it implicitly.
template <typename Tip>
void UIMgr::OpenTrainTip(std::string_view operation, const engine::Value& data) {
    auto* tip = catalogue_.Get<Tip>(operation);
    if (tip == nullptr) return;
    auto* panel = catalogue_.Get<TrainTipsPanelPort>(operation);
    if (panel == nullptr) return;
    tip->Init(data);
    engine::Node* layer = panel->GetUILayer();
    if (layer == nullptr) {
        ScreenCatalogue::ReportMissing(operation, TrainTipsPanelPort::kScreenName);
        return;
    }
    // A layer with a parent is already on screen, perhaps from another tip, and adding it again
    // would give the node a second parent. In that case only the tip's data changes.
    if (layer->GetParent() == nullptr) AddToSecondTopLayer(engine::RefPtr<engine::Node>(layer));
}

// Hides the shared panel first and then destroys the tip. Each lookup stands alone, so a missing
// panel does not keep the tip from being destroyed.
template <typename Tip>
void UIMgr::CloseTrainTip() {
    if (auto* panel = catalogue_.Find<TrainTipsPanelPort>()) panel->DidHide();
    if (auto* tip = catalogue_.Find<Tip>()) tip->Destroy();
}

// The five pairs from here on differ only in port type and operation name. The type must match
// within a pair, or closing would destroy a different tip from the one opened; the name is what a
// failed lookup reports.
void UIMgr::OpenTrainTipsCardUpgradeUI(const engine::Value& data) {
    OpenTrainTip<TrainTipsCardUpgradePort>("OpenTrainTipsCardUpgradeUI", data);
}
void UIMgr::CloseTrainTipsCardUpgradeUI() { CloseTrainTip<TrainTipsCardUpgradePort>(); }
void UIMgr::OpenTrainTipsCardImproveUI(const engine::Value& data) {
    OpenTrainTip<TrainTipsCardImprovePort>("OpenTrainTipsCardImproveUI", data);
}
void UIMgr::CloseTrainTipsCardImproveUI() { CloseTrainTip<TrainTipsCardImprovePort>(); }
void UIMgr::OpenTrainTipsSkillInheritUI(const engine::Value& data) {
    OpenTrainTip<TrainTipsSkillInheritPort>("OpenTrainTipsSkillInheritUI", data);
}
void UIMgr::CloseTrainTipsSkillInheritUI() { CloseTrainTip<TrainTipsSkillInheritPort>(); }
void UIMgr::OpenTrainTipsSkillImproveUI(const engine::Value& data) {
    OpenTrainTip<TrainTipsSkillImprovePort>("OpenTrainTipsSkillImproveUI", data);
}
void UIMgr::CloseTrainTipsSkillImproveUI() { CloseTrainTip<TrainTipsSkillImprovePort>(); }
void UIMgr::OpenTrainTipsEquipImproveUI(const engine::Value& data) {
    OpenTrainTip<TrainTipsEquipImprovePort>("OpenTrainTipsEquipImproveUI", data);
}
void UIMgr::CloseTrainTipsEquipImproveUI() { CloseTrainTip<TrainTipsEquipImprovePort>(); }

// --- competition ----------------------------------------------------------------------------------

void UIMgr::CloseExchangeUI() { engine::LogInfo(">> Error, ExchangeUI never open!!!"); }

// --- guild wars -----------------------------------------------------------------------------------

void UIMgr::OpenUnionWars(const engine::Value& type) {
    // Opening takes two steps: this method only asks the server for the status, and
    // OnUnionWarsStatus builds the screen when the reply comes. Until then nothing is shown.
    auto* before = catalogue_.Get<UnionWarsBeforeFightPort>("OpenUnionWars");
    if (before == nullptr) return;
    before->InitStatus();
    // Registered before the request is sent, so that the reply finds its handler. type is captured
    // by value because the caller's reference may be gone by then; this is captured as a plain
    // pointer, so the manager must outlive the callback.
    before->RegNetCallback(ProtoId::NE_UNIONWARS_STATUS_RESP,
                           [this, type](const engine::Value& data) { OnUnionWarsStatus(type, data); });
    if (gNetReq == nullptr) {
        engine::LogWarn("OpenUnionWars: the network client is not started");
        return;
    }
    gNetReq->GetUnionWarsStatusReq();
}

void UIMgr::OnUnionWarsStatus(const engine::Value& type, const engine::Value& data) {
    // A field absent from the reply counts as 0 and refuses entry. Membership is tested before
    // level, so isHavenUnion 0 with isMeetLv 0 shows only the first message, while 1 and 0 shows
    // only the second.
    if (engine::GetInt(data, "isHavenUnion", 0) == 0) {
        screen_kit::ShowBox("你尚未加入公会，无法参加工会战");
        return;
    }
    if (engine::GetInt(data, "isMeetLv", 0) == 0) {
        screen_kit::ShowBox("公会等级尚未满足");
        return;
    }
    auto* before = catalogue_.Get<UnionWarsBeforeFightPort>("OpenUnionWars");
    auto* record = catalogue_.Get<UnionWarsFightRecordPort>("OpenUnionWars");
    auto* wars = catalogue_.Get<UnionWarsUIPort>("OpenUnionWars");
    // All three ports must exist before any Init runs, so a missing one cannot leave the others
    // half prepared.
    if (before == nullptr || record == nullptr || wars == nullptr) return;
    before->Init();
    record->Init();
    // The wars screen is initialised after its two companions, and its layer is read last.
    wars->Init(type);
    AddToMainLayer("OpenUnionWars", wars->GetLayer());
}

void UIMgr::CloseUnionWars() {
    auto* wars = catalogue_.Find<UnionWarsUIPort>();
    // When Find gives no wars screen, the whole close is skipped, including the resets and the
    // return to the main page.
    if (wars == nullptr) return;
    wars->Destroy();
    // The companions are reset, not destroyed, and either may be absent without stopping the
    // close.
    if (auto* before = catalogue_.Find<UnionWarsBeforeFightPort>()) before->Reset();
    if (auto* record = catalogue_.Find<UnionWarsFightRecordPort>()) record->Reset();
    SwitchMainScene("CloseUnionWars", UIDef::UI_ID_MIAN_PAGE);
}

void UIMgr::exitFormCurrentWars() {
    if (auto* wars = catalogue_.Find<UnionWarsUIPort>()) wars->FleshUiAfterExitCurrentWars();
}

// --- activities, welfare centre, data room ---------------------------------------------------------

void UIMgr::OpenActivityModel(int tBtnType, const engine::Value& extArg) {
    // The main page's cover view is cleaned first, even if the activity screen then turns out not
    // to be registered.
    MainPageWillUnloadView();
    auto* activity = catalogue_.Get<ActivityCtlPort>("OpenActivityModel");
    if (activity == nullptr) return;
    activity->Init(tBtnType, extArg);
    // a tab without a page has said so and opens nothing
    if (engine::RefPtr<engine::Node> root = activity->GetRoot()) AddToSecondLevel("OpenActivityModel", root);
}

void UIMgr::CloseActivityModel() {
    if (auto* activity = catalogue_.Find<ActivityCtlPort>()) activity->Destroy();
}

void UIMgr::OpenActiveNotice(std::function<void()> uFuncCall) {
    auto* notice = catalogue_.Get<ActiveNoticeUIPort>("OpenActiveNotice");
    if (notice == nullptr) return;
    notice->Init(std::move(uFuncCall));
    AddToMainLayer("OpenActiveNotice", notice->GetLayer());
}

void UIMgr::CloseActiveNotice() {
    auto* notice = catalogue_.Find<ActiveNoticeUIPort>();
    // A notice without a layer counts as not shown, so neither the removal nor Destroy runs. The
    // login and online reward closings follow the same rule.
    if (notice == nullptr || notice->GetLayer() == nullptr) return;
    uiCtl_->RemoveLayer(notice->GetLayer());
    notice->Destroy();
}

void UIMgr::OpenLoginReward(bool bFirstLoad, std::function<void()> uFuncCall) {
    auto* reward = catalogue_.Get<LoginRewardUIPort>("OpenLoginReward");
    if (reward == nullptr) return;
    // Init takes the callback and the first-load flag before the layer is asked for, so the screen
    // has both when it is attached.
    reward->Init(bFirstLoad, std::move(uFuncCall));
    AddToMainLayer("OpenLoginReward", reward->GetLayer());
}

void UIMgr::CloseLoginReward() {
    auto* reward = catalogue_.Find<LoginRewardUIPort>();
    if (reward == nullptr || reward->GetLayer() == nullptr) return;
    uiCtl_->RemoveLayer(reward->GetLayer());
    reward->Destroy();
    // The login reward asks for a resource release after closing; the active notice and the online
    // reward do not.
    ReleaseUnusedResourcesOnTheNextFrame();
}

void UIMgr::OpenOnlineReward() {
    auto* online = catalogue_.Get<OnlineRewardUIPort>("OpenOnlineReward");
    if (online == nullptr) return;
    online->InitOlRewardUI();
    AddToMainLayer("OpenOnlineReward", online->GetOlRewardUILayer());
}

void UIMgr::CloseOnlineReward() {
    auto* online = catalogue_.Find<OnlineRewardUIPort>();
    if (online == nullptr || online->GetOlRewardUILayer() == nullptr) return;
    uiCtl_->RemoveLayer(online->GetOlRewardUILayer());
    online->DestroyOlRewardUI();
}

void UIMgr::OpenRandomBuyUi() {
    // Init is the whole opening: no node is attached here, so any display is up to the port.
    if (auto* buy = catalogue_.Get<RandomBuyUIPort>("OpenRandomBuyUi")) buy->Init();
}

void UIMgr::DestoryRandomBuyUi() {
    if (auto* buy = catalogue_.Find<RandomBuyUIPort>()) buy->Destroy();
}

void UIMgr::OpenWelfareCenter() {
    if (auto* welfare = catalogue_.Get<WelfareCenterCtlPort>("OpenWelfareCenter")) {
        // No Init is called, so GetLayer alone has to provide a usable layer; a null one is
        // reported and nothing opens.
        AddToMainLayer("OpenWelfareCenter", welfare->GetLayer());
    }
}

void UIMgr::CloseWelfareCenter() {
    if (auto* welfare = catalogue_.Find<WelfareCenterCtlPort>()) welfare->Destroy();
}

void UIMgr::OpenLibraryPartialUI(int nBtnTypeFlag) {
    if (auto* library = catalogue_.Get<LibraryUICtlPort>("OpenLibraryPartialUI")) {
        // The flag goes to GetRoot, which returns the root to show for it. A null root is reported
        // by AddToSecondLevel, whereas OpenActivityModel passes over one in silence.
        AddToSecondLevel("OpenLibraryPartialUI", library->GetRoot(nBtnTypeFlag));
    }
}

void UIMgr::CloseLibraryPartialUI() {
    // The library is told it was hidden, but it is neither destroyed nor forgotten here.
    if (auto* library = catalogue_.Find<LibraryUICtlPort>()) library->DidHide();
}

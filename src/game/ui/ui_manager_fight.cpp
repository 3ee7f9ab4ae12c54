// The battle entry and exit of the screen manager and the pop-ups around a battle: defeat
// advice, ranking, ranked-fight ready screen, reward tables, level-up and class reward. Every
// one of them is new for each use and is reached through its maker (screen_maker.h).
#include "engine/log.h"
#include "engine/ui/touch_group.h"
#include "game/data/prop_list_data.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_manager_catalogue_state.h"

namespace {

constexpr const char* kFightFailLayout = "FightFailTips.json";
constexpr const char* kFightRankLayout = "WorldBossRank.json";
constexpr const char* kRankFightReadyLayout = "RankFightReady.json";
constexpr const char* kRankRewardLayout = "WorldBossRewardInfo.json";
constexpr const char* kUpgradeLayout = "Upgrade.json";
constexpr const char* kFightRewardLayout = "FightClassReward.json";
// Opacity is held in one byte, so 128 of 255 lets roughly half of what lies behind the blackened
// panel show through.
constexpr std::uint8_t kRewardShadeOpacity = 128;

}  // namespace

// --- entering and leaving a battle ------------------------------------------------------------------

void UIMgr::EnterFightScene(const FightData& oFightData, FightFinishCallback finishCallback,
                            std::shared_ptr<FightDelegate> oDelegate, std::optional<std::string> bgImageId,
                            std::optional<int> nSkipCode) {
    std::shared_ptr<FightScenePort> scene;
    // The scene is chosen by numeric order: every fight type below PVE_FIGHT gets the PvP scene,
    // PVE_FIGHT and anything above it the PvE one. A new type's value therefore decides its scene.
    if (oFightData.fightType < FightData::PVE_FIGHT) {
        scene = NewScreen<PvPFightScenePort>(catalogue_, "EnterFightScene");
    } else {
        scene = NewScreen<PvEFightScenePort>(catalogue_, "EnterFightScene");
    }
    if (!scene) return;
    // Held before Init, so that code run by Init already finds this scene through
    // GetCurrentFightScene.
    State().oFightScene = scene;
    scene->Init(oFightData, std::move(finishCallback), std::move(oDelegate), nSkipCode.value_or(0));
    scene->SetBackgroud(std::move(bgImageId));
    engine::Node* root = scene->GetRootNode();
    if (root == nullptr) {
        ScreenCatalogue::ReportMissing("EnterFightScene", "the battle scene's root node");
        return;
    }
    uiCtl_->AddLayer(engine::RefPtr<engine::Node>(root));
    if (gSoundMgr != nullptr) {
        // a battle started while nothing played restores nothing
        const std::string& current = gSoundMgr->GetCurrentBgMusicId();
        // Read before the battle track is started, because afterwards the current id may be that
        // of the battle music. ExitFightScene plays this id again.
        State().preBgMusicId = current.empty() ? std::nullopt : std::optional<std::string>(current);
        gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_BATTLE_BG);
    }
}

void UIMgr::ExitFightScene() {
    CatalogueState& state = State();
    if (gSoundMgr != nullptr) {
        gSoundMgr->StopBackgroundMusic();
        if (state.preBgMusicId) gSoundMgr->PlayBackgroundMusic(*state.preBgMusicId);
    }
    // Cleared even when there is no sound manager. If the id stayed, a second exit without a
    // battle in between would start the old track again.
    state.preBgMusicId.reset();
    // the scene stays known, so that the defeat advice can still ask whether it was PvP
    if (state.oFightScene) {
        if (engine::Node* root = state.oFightScene->GetRootNode()) root->RemoveFromParent(true);
    }
    ReleaseUnusedResourcesOnTheNextFrame();
}

// Reads the state pointer directly, as it may still be null in this const method. The scene is
// still returned after ExitFightScene, which only takes its root off the screen; OpenFightFailUI
// is what lets it go.
FightScenePort* UIMgr::GetCurrentFightScene() const {
    return catalogueState_ ? catalogueState_->oFightScene.get() : nullptr;
}

// Runs after ExitFightScene and ends the manager's hold on the scene in every case, also when no
// screen is asked for (no id, or -1). The local pointer keeps the scene alive just long enough to
// ask IsPvP, while the screens opened below already find no current battle.
void UIMgr::OpenFightFailUI(std::optional<int> nWithOpenUIId) {
    std::shared_ptr<FightScenePort> scene = std::move(State().oFightScene);
    State().oFightScene.reset();
    if (!nWithOpenUIId || *nWithOpenUIId == -1) return;
    switch (*nWithOpenUIId) {
        case UIDef::UI_ID_TEAM_SET: {
            const bool pvp = scene && scene->IsPvP();
            // After a PvP battle the attack team opens. After a PvE battle, or when no scene was
            // held, it is the explore team.
            OpenTeamSetUI({[this] { CloseTeamSetUI(); }, pvp ? TeamListData::TEAM_TYPE_ATTACK : TeamListData::TEAM_TYPE_EXPLORE});
            break;
        }
        case UIDef::UI_ID_TRAIN_CARD_UPGRADE:
        case UIDef::UI_ID_TRAIN_SKILL_UPGRADE:
            // The id is passed on unchanged; OpenTrainCardUpgradeView turns it into a tab, 1 for
            // the card and 5 for the skill.
            OpenTrainCardUpgradeView(*nWithOpenUIId);
            break;
        case UIDef::UI_ID_VALHALLA:
            OpenValhallaUI();
            break;
        default:
            break;
    }
}

// --- defeat advice ------------------------------------------------------------------------------------

void UIMgr::OpenFightFailTips(FightScenePort* oFightSceneRef) {
    engine::LogInfo("open fight fail tips!");
    CatalogueState& state = State();
    // One pop-up is built and then reused on each opening until ReleaseFightFailTips drops it. The
    // layout is therefore loaded through Init once, while the steps below the block run on every
    // call.
    if (!state.fightFail) {
        state.fightFail = NewScreen<FightFailTipsPort>(catalogue_, "OpenFightFailTips");
        if (!state.fightFail) return;
        state.fightFail->Init(kFightFailLayout);
    }
    // Renewed on every opening: a reused pop-up would otherwise go on pointing to the scene of an
    // earlier battle.
    state.fightFail->SetFightSceneRef(oFightSceneRef);
    state.fightFail->InitEvents();
    engine::Node* layer = state.fightFail->GetUILayer();
    if (layer == nullptr) {
        ScreenCatalogue::ReportMissing("OpenFightFailTips", FightFailTipsPort::kScreenName);
        return;
    }
    // A layer that already has a parent is on screen, so a repeated call refreshes the pop-up
    // without adding its layer twice.
    if (layer->GetParent() == nullptr) AddToSecondTopLayer(engine::RefPtr<engine::Node>(layer));
    ShowGuideTalkFailFight();
}

// Only takes the layer off the screen. The pop-up object stays in the state for the next
// OpenFightFailTips, and a second close finds no parent and just logs.
void UIMgr::CloseFightFailTips() {
    engine::LogInfo("close fight fail tips");
    CatalogueState& state = State();
    engine::Node* layer = state.fightFail ? state.fightFail->GetUILayer() : nullptr;
    if (layer != nullptr && layer->GetParent() != nullptr) {
        layer->RemoveFromParent(true);
        return;
    }
    engine::LogInfo("Fight Fail Tips Already close !");
}

// The pop-up leaves the state first, so from here on GetFightFailRootPanel gives null and the next
// opening builds a new one. The local pointer keeps the object alive until its layer is detached
// and Release has run.
void UIMgr::ReleaseFightFailTips() {
    std::shared_ptr<FightFailTipsPort> fail = std::move(State().fightFail);
    State().fightFail.reset();
    if (!fail) return;
    if (engine::Node* layer = fail->GetUILayer()) layer->RemoveFromParent(true);
    fail->Release();
}

engine::Widget* UIMgr::GetFightFailRootPanel() const {
    if (!catalogueState_ || !catalogueState_->fightFail) return nullptr;
    return catalogueState_->fightFail->GetRootPanel();
}

void UIMgr::ShowGuideTalkFailFight() {
    if (IsShowNewUserGuide() && gEvent != nullptr) {
        gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
    }
}

// --- ranking, ready screen and reward tables ---------------------------------------------------------------

void UIMgr::ShowFightRank(int nRankType) {
    CatalogueState& state = State();
    // The held pointer is the mark for "already shown". Until CloseFightRank or
    // ForgetShownFightPopups clears it, further calls do nothing, even with another nRankType.
    if (state.rankCtl) return;
    std::shared_ptr<FightRankPort> rank = NewScreen<FightRankPort>(catalogue_, "ShowFightRank");
    if (!rank) return;
    rank->Init(kFightRankLayout, nRankType);
    state.rankCtl = rank;
    AddToTopLayer(engine::RefPtr<engine::Node>(rank->GetUILayer()));
}

void UIMgr::CloseFightRank() {
    std::shared_ptr<FightRankPort> rank = std::move(State().rankCtl);
    State().rankCtl.reset();
    if (!rank) return;
    if (engine::Node* layer = rank->GetUILayer()) layer->RemoveFromParent(true);
}

void UIMgr::ShowRankFightReady() {
    CatalogueState& state = State();
    if (state.fightReadyUi) return;
    std::shared_ptr<RankFightReadyPort> ready = NewScreen<RankFightReadyPort>(catalogue_, "ShowRankFightReady");
    if (!ready) return;
    ready->Init(kRankFightReadyLayout);
    state.fightReadyUi = ready;
    AddToMainLayer("ShowRankFightReady", ready->GetUILayer());
}

void UIMgr::CloseFightReady() {
    std::shared_ptr<RankFightReadyPort> ready = std::move(State().fightReadyUi);
    State().fightReadyUi.reset();
    if (!ready) return;
    // ShowRankFightReady put this layer on the main layer, so it goes back through the UI
    // controller and not by RemoveFromParent as the top-layer pop-ups do.
    if (engine::Node* layer = ready->GetUILayer()) uiCtl_->RemoveLayer(layer);
}

void UIMgr::ForgetShownFightPopups() {
    if (!catalogueState_) return;
    CatalogueState& state = *catalogueState_;
    // their layers went with the clear; holding them on would refuse every later show
    state.rankCtl.reset();
    state.fightReadyUi.reset();
    state.oFightReward.reset();
    // Dropping the tables does not run their close steps, so no closeCallback is called from here.
    // The defeat advice and a prepared level-up are left alone, and HaveNewLevel answers as
    // before.
    state.rankRewardInfos.clear();
}

// Has no "already shown" check, unlike the ranking: each call adds another table with its own
// group and close step, so several can be open at once.
void UIMgr::ShowRankRewardInfo(int nType, std::function<void()> closeCallback) {
    std::shared_ptr<RankRewardInfoPort> info = NewScreen<RankRewardInfoPort>(catalogue_, "ShowRankRewardInfo");
    if (!info) return;
    info->Init(kRankRewardLayout, nType);
    engine::RefPtr<engine::Widget> root = info->GetRootPanel();
    if (!root) {
        ScreenCatalogue::ReportMissing("ShowRankRewardInfo", RankRewardInfoPort::kScreenName);
        return;
    }
    auto group = engine::MakeRef<engine::TouchGroup>(POP_WINDOW_TOUCH_PRIORITY);
    group->AddWidget(root);
    root->SetColor({0, 0, 0});
    root->SetOpacity(kRewardShadeOpacity);
    // A bare pointer used only to find the entry in the list. Capturing the shared pointer would
    // make the pop-up own itself through its close step, and it would never be destroyed.
    RankRewardInfoPort* key = info.get();
    // the pop-up lives until its own close step has run
    info->SetCloseStep([this, key, shade = engine::RefPtr<engine::TouchGroup>(group),
                        closeCallback = std::move(closeCallback)]() mutable {
        std::shared_ptr<RankRewardInfoPort> closing;
        auto& shown = State().rankRewardInfos;
        for (auto it = shown.begin(); it != shown.end(); ++it) {
            if (it->get() == key) {
                closing = std::move(*it);
                shown.erase(it);
                break;
            }
        }
        // Group and callback are moved out of the step into locals. If the step runs a second time
        // it finds no list entry, no group and no callback, so the caller is told once.
        engine::RefPtr<engine::TouchGroup> ownGroup = std::move(shade);
        if (ownGroup) ownGroup->RemoveFromParent(true);
        std::function<void()> done = std::move(closeCallback);
        // this step belongs to the pop-up: the pop-up goes on the next frame, not inside its step
        if (closing) {
            // The lambda is empty on purpose: its capture is what keeps the pop-up alive until the
            // next frame.
            screen_kit::FrameScheduler().ScheduleNextFrame([closing] {}, "gUIMgr reward table release");
        }
        // Comes last, when the list and the screen no longer hold this table, so the callback may
        // itself open another one.
        if (done) done();
    });
    State().rankRewardInfos.push_back(std::move(info));
    AddToTopLayer(group);
}

// --- level-up pop-up --------------------------------------------------------------------------------

void UIMgr::PrepareUpgradeUI(std::int64_t newLevel) {
    CatalogueState& state = State();
    // a second rise before the pop-up shows keeps the level of the first
    if (state.oUpgradeUi) return;
    std::shared_ptr<UpgradeUIPort> upgrade = NewScreen<UpgradeUIPort>(catalogue_, "SetUpgrade");
    if (!upgrade) return;
    upgrade->Init(kUpgradeLayout, newLevel);
    // Built but not yet on screen. OpenUpgradeUI shows it later, and CloseUpgradeUI must run
    // before another level can be prepared.
    state.oUpgradeUi = std::move(upgrade);
}

// True from PrepareUpgradeUI until CloseUpgradeUI, so also while the pop-up is on screen.
bool UIMgr::HaveNewLevel() const { return catalogueState_ && catalogueState_->oUpgradeUi; }

void UIMgr::OpenUpgradeUI() {
    CatalogueState& state = State();
    if (!state.oUpgradeUi) return;
    engine::Node* layer = state.oUpgradeUi->GetUILayer();
    if (layer == nullptr) {
        ScreenCatalogue::ReportMissing("OpenUpgradeUI", UpgradeUIPort::kScreenName);
        return;
    }
    if (layer->GetParent() == nullptr) uiCtl_->GetTopLayer()->AddChild(engine::RefPtr<engine::Node>(layer));
}

void UIMgr::CloseUpgradeUI() {
    std::shared_ptr<UpgradeUIPort> upgrade = std::move(State().oUpgradeUi);
    State().oUpgradeUi.reset();
    if (!upgrade) {
        engine::LogInfo("oUpgradeUi already close !");
        return;
    }
    if (engine::Node* layer = upgrade->GetUILayer()) layer->RemoveFromParent(true);
}

// --- class reward -----------------------------------------------------------------------------------

bool UIMgr::HaveFightReward() const { return uiCtl_->GetFightRewardData().has_value(); }

// Returns true only when the pop-up has gone onto the top layer. On each false return
// closeCallback is not called from here, and the reward data is left with the controller.
bool UIMgr::ShowFightReward(std::function<void()> closeCallback) {
    const std::optional<engine::Value>& held = uiCtl_->GetFightRewardData();
    if (!held) return false;
    CatalogueState& state = State();
    if (state.oFightReward) {
        engine::LogInfo("Error, Fight Class Reward Already Opened!");
        return false;
    }
    std::shared_ptr<FightClassRewardPort> reward = NewScreen<FightClassRewardPort>(catalogue_, "ShowFightReward");
    if (!reward) return false;
    reward->Init(kFightRewardLayout, *held, std::move(closeCallback));
    engine::Node* layer = reward->GetUILayer();
    if (layer == nullptr) {
        ScreenCatalogue::ReportMissing("ShowFightReward", FightClassRewardPort::kScreenName);
        return false;
    }
    state.oFightReward = std::move(reward);
    uiCtl_->GetTopLayer()->AddChild(engine::RefPtr<engine::Node>(layer));
    // Must stay after Init, because held refers to the controller's own data. Coming after the
    // layer check, it also leaves the data in place when there is no layer, and HaveFightReward
    // stays true for another try.
    uiCtl_->RemoveRewardData();
    return true;
}

// Detaches and drops the pop-up without calling the closeCallback, which was handed to the reward
// screen in Init.
void UIMgr::CloseFightReward() {
    std::shared_ptr<FightClassRewardPort> reward = std::move(State().oFightReward);
    State().oFightReward.reset();
    if (!reward) return;
    if (engine::Node* layer = reward->GetUILayer()) layer->RemoveFromParent(true);
}

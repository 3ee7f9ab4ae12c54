/*
 * Builds the three-tab screen on demand and runs a battle from its start event to the follow-up
 * after it. CompetitionCtl owns CompetitionUI and shares its root widget; GetModuleRoot creates
 * both, and Destroy drops both. A tab choice made beforehand waits in nDefaultOpenUIId until the
 * screen exists. A battle starts in PVPFightStart, which hands OnFightFinished to the fight scene
 * as a callback, and that ends in the defeat advice, the reward or ShowGuideIfNeed. The start
 * event is heard only between WillOpen and DidHide, while the end callback depends on the alive_
 * token alone.
 */
#include "game/ui/competition/competition_ctl.h"

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/open_system_cfg.h"
#include "game/net/net_request.h"
#include "game/scene/fight/fight_layer.h"
#include "game/ui/competition/competition_support.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/competition/rank_fight_ready.h"
#include "game/ui/rankingList/rankingList_ui.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ports_modules.h"

namespace {

constexpr const char* kFile = "Competition.json";
constexpr int kArenaGuideModule = 13;
// The module that opens the arena: its first fight comes back to a row on the module bar.
constexpr int kArenaOpenGuideModule = 11;

// The battle's delegate: the result panel lists the tower's pass rewards first.
class CompetitionFightDelegate : public FightDelegate {
public:
    explicit CompetitionFightDelegate(std::vector<RewardItem> rows) : rows_(std::move(rows)) {}
    std::vector<RewardItem> FightRewardData() override { return rows_; }

private:
    std::vector<RewardItem> rows_;
};

// Throws rather than returning null, so the Init calls below can dereference the layout without a
// check.
engine::RefPtr<engine::Widget> Load(const char* file) {
    engine::RefPtr<engine::Widget> w = engine::LoadLayout(file);
    if (!w) throw engine::ScriptError(std::string("CompetitionUI: ") + file + " did not load");
    return w;
}

}  // namespace

// --- tab panel ------------------------------------------------------------------------------------

const LayoutLookups& CompetitionUI::Layout() {
    // Holds the same four names and types that Init looks up; a widget renamed in one place has to
    // be renamed in the other.
    static const LayoutLookups kLayout{"CompetitionUI", kFile, {
        {"panelContainer", "Panel"}, {"btnArenaTab", "Button"}, {"btnTowerTab", "Button"}, {"btnRankTab", "Button"},
    }};
    return kLayout;
}

// The controller calls Destroy itself before it drops this object, so this is often a second run,
// which finds the panels and tab objects already empty.
CompetitionUI::~CompetitionUI() { Destroy(); }

// The raw pointers found here point into rootPanel's tree and are valid only while it lives. The
// locks and touch handlers need the buttons, so the lookups come first. The arena highlight is
// just a starting look; ShowTab sets it again for the tab really chosen.
void CompetitionUI::Init(engine::RefPtr<engine::Widget> layout) {
    rootPanel = std::move(layout);
    panelContainer = engine::FindWidget<engine::Widget>(*rootPanel, "panelContainer", kFile);
    btnArenaTab = engine::FindWidget<engine::Button>(*rootPanel, "btnArenaTab", kFile);
    btnTowerTab = engine::FindWidget<engine::Button>(*rootPanel, "btnTowerTab", kFile);
    btnRankTab = engine::FindWidget<engine::Button>(*rootPanel, "btnRankTab", kFile);
    UpdateLocks();
    InitEvents();
    btnArenaTab->SetHighlighted(true);
}

void CompetitionUI::UpdateLocks() {
    if (gUIMgr == nullptr) return;
    gUIMgr->AddOpenLockOnBtn(btnTowerTab, open_system::ID_DEF.TOWER);
    gUIMgr->AddOpenLockOnBtn(btnRankTab, open_system::ID_DEF.RANK);
}

void CompetitionUI::InitEvents() {
    std::weak_ptr<void> alive = alive_;
    auto wire = [&](engine::Button* button, int tab) {
        // ShowTab goes first because it builds the panel: on a first tap ReportTabToGuide would
        // otherwise pass a null panel to the guide.
        screen_kit::OnTouchEnded(button, alive, [this, tab] {
            screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
            ShowTab(tab);
            ReportTabToGuide(tab);
        });
    };
    wire(btnArenaTab, TAB_ARENA);
    wire(btnTowerTab, TAB_TOWER);
    wire(btnRankTab, TAB_RANK);
}

// Returns the member itself, not a copy, so that Destroy can reset it through the reference. Any
// value other than TAB_ARENA and TAB_TOWER lands on panelRank.
engine::RefPtr<engine::Widget>& CompetitionUI::PanelOf(int tab) {
    return tab == TAB_ARENA ? panelArena : tab == TAB_TOWER ? panelTower : panelRank;
}

// ShowTab calls this only while the tab's panel is empty. The arena and tower objects are owned
// here, but the ranked one is a shared module object, so only its panel is held.
void CompetitionUI::BuildPanel(int tab) {
    if (tab == TAB_ARENA) {
        oArenaUI = std::make_unique<ArenaUI>();
        oArenaUI->Init(Load("Arena.json"));
        panelArena = oArenaUI->rootPanel;
    } else if (tab == TAB_TOWER) {
        oTowerUI = std::make_unique<TrainTower>();
        oTowerUI->Init(Load("TrainTower.json"));
        panelTower = oTowerUI->rootPanel;
    } else {
        gRankFightUI().Init(Load("RankFight.json"));
        panelRank = gRankFightUI().rootPanel;
    }
}

void CompetitionUI::ShowTab(int tab) {
    // The highlights are set before the early return, so tapping the tab that is already open
    // still puts all three buttons right.
    btnArenaTab->SetHighlighted(tab == TAB_ARENA);
    btnTowerTab->SetHighlighted(tab == TAB_TOWER);
    btnRankTab->SetHighlighted(tab == TAB_RANK);
    if (tab == nCurrentTab) return;
    nCurrentTab = tab;
    if (!PanelOf(tab)) BuildPanel(tab);
    for (int other : {TAB_ARENA, TAB_TOWER, TAB_RANK}) {
        // The other panels are detached, not released: the RefPtr members keep them alive, and a
        // later return to the tab finds its panel built. Going from tab 1 to tab 2 detaches
        // panelArena and leaves panelRank alone if it was never built.
        engine::Widget* panel = PanelOf(other).Get();
        if (other != tab && panel != nullptr && panel->GetParent() == panelContainer) panel->RemoveFromParent(false);
    }
    engine::RefPtr<engine::Widget> chosen = PanelOf(tab);
    // Means "has to be attached now" and must be read before AddChild, which changes the parent.
    // It limits the tower's DidOpenUI and the arena's report to the manager to a real attachment;
    // the arena's and the ranked tab's own DidOpenUI run regardless.
    const bool attached = chosen->GetParent() != panelContainer;
    if (attached) panelContainer->AddChild(chosen);
    if (tab == TAB_ARENA) {
        if (attached && gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_ARENA, panelArena.Get());
        oArenaUI->DidOpenUI();
    } else if (tab == TAB_TOWER) {
        if (attached) oTowerUI->DidOpenUI();
    } else {
        gRankFightUI().DidOpenUI();
    }
}

// The beginner guide leads through the tab buttons: a guided tap moves it on, and the tab then
// shown is reported for its next step.
void CompetitionUI::ReportTabToGuide(int tab) {
    // Outside the guide a tap reports nothing. The ranked tab moves the guide on like the others
    // but has no opened report of its own.
    if (gUIMgr == nullptr || !gUIMgr->IsShowNewUserGuide()) return;
    competition::SendGuideNext();
    if (tab == TAB_ARENA) gUIMgr->DidOpenUI(UIDef::UI_ID_ARENA, panelArena.Get());
    if (tab == TAB_TOWER) gUIMgr->DidOpenUI(UIDef::UI_ID_TOWER, panelTower.Get());
}

void CompetitionUI::WillOpen() {
    InitEvents();
    // The tabs' level locks follow the player's level: a tower that opened since the screen was
    // built takes its tab again.
    UpdateLocks();
    // Null until the arena tab has been shown once, for instance when the screen was opened
    // straight on the tower.
    if (oArenaUI) oArenaUI->SetupTeam();
    // ShowTab returns early for the tab already current, so a ranked tab left open gets its
    // DidOpenUI from here when the module comes back.
    if (nCurrentTab == TAB_RANK && panelRank) gRankFightUI().DidOpenUI();
}

// The panels leave the tree before the objects behind them are destroyed. Setting nCurrentTab to
// 0, which is no tab's number, keeps a later ShowTab from taking its early return.
void CompetitionUI::Destroy() {
    for (int tab : {TAB_ARENA, TAB_TOWER, TAB_RANK}) {
        engine::RefPtr<engine::Widget>& panel = PanelOf(tab);
        if (panel) panel->RemoveFromParent(true);
        panel.Reset();
    }
    // The ranked tab object outlives the screen; at the client's end it may be gone already.
    if (RankFightUI* rank = ModuleRegistry::Find<RankFightUI>()) rank->Destroy();
    if (oArenaUI) oArenaUI->Destroy();
    if (oTowerUI) oTowerUI->Destroy();
    oArenaUI.reset();
    oTowerUI.reset();
    nCurrentTab = 0;
}

// --- module -------------------------------------------------------------------------------------

CompetitionCtl::CompetitionCtl() : nDefaultOpenUIId(UIDef::UI_ID_ARENA) {}

// Both conditions matter: DidHide may have removed the handler already, and the event system may
// be gone before this controller.
CompetitionCtl::~CompetitionCtl() {
    if (listening_ && gEvent != nullptr) gEvent->Remove(gEventId.FIGHT_START_PVP, this, &CompetitionCtl::PVPFightStart);
}

// Builds once and returns the same root until Destroy resets it. ShowDefaultUI runs inside the
// build, so the first tab is in place before the caller gets the root.
engine::Node* CompetitionCtl::GetModuleRoot() {
    if (!root) {
        oCompetitionUI = std::make_unique<CompetitionUI>();
        oCompetitionUI->Init(Load(kFile));
        root = oCompetitionUI->rootPanel;
        ShowDefaultUI();
    }
    return root.Get();
}

void CompetitionCtl::WillOpen() {
    if (oCompetitionUI) oCompetitionUI->WillOpen();
    // After the arena's own report: the guide's competition rows name the tab buttons.
    if (gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_COMPETITION, root.Get() != nullptr ? oCompetitionUI->rootPanel.Get() : nullptr);
    // The flag keeps a repeated opening without a DidHide in between from registering the handler
    // twice, which would start a battle twice for one event.
    if (!listening_) {
        gEvent->Reg(gEventId.FIGHT_START_PVP, this, &CompetitionCtl::PVPFightStart);
        listening_ = true;
    }
    // isBack is set by DidHide, so the very first opening skips this request and later ones ask
    // for the enemy list again.
    if (isBack && gNetReq != nullptr) gNetReq->ReqEnemyList({{"isRefresh", false}});
}

void CompetitionCtl::ResetToOriginal() {
    if (gUIMgr != nullptr) gUIMgr->CloseTeamSetUI();
}

void CompetitionCtl::DidHide() {
    if (listening_ && gEvent != nullptr) gEvent->Remove(gEventId.FIGHT_START_PVP, this, &CompetitionCtl::PVPFightStart);
    listening_ = false;
    if (gUIMgr != nullptr) {
        gUIMgr->CloseTeamSetUI();
        gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
    }
    isBack = true;
}

// Detached without clean-up: the tabs' actions and handlers stay for the next opening.
void CompetitionCtl::SafeRemoveRoot() {
    if (root) root->RemoveFromParent(false);
}

// Hiding comes first so that the event handler is off before the tabs go. root still holds the
// widget tree after oCompetitionUI is reset, and is released last.
void CompetitionCtl::Destroy() {
    DidHide();
    if (oCompetitionUI) oCompetitionUI->Destroy();
    oCompetitionUI.reset();
    if (root) root->RemoveFromParent(true);
    root.Reset();
}

// With the screen built, the tab changes at once; otherwise the id is kept for GetModuleRoot.
void CompetitionCtl::SetShouldOpenUI(int nUIId) {
    nDefaultOpenUIId = nUIId;
    if (root && oCompetitionUI) ShowDefaultUI();
}

// The choice is used once: after a request for the tower has been shown, the id is back on the
// arena, and a screen rebuilt after Destroy opens there. An id that is none of the three changes
// no tab but is reset too.
void CompetitionCtl::ShowDefaultUI() {
    if (nDefaultOpenUIId == UIDef::UI_ID_ARENA) oCompetitionUI->ShowArenaUI();
    else if (nDefaultOpenUIId == UIDef::UI_ID_TOWER) oCompetitionUI->ShowTowerUI();
    else if (nDefaultOpenUIId == UIDef::UI_ID_RANK_FIGHT) oCompetitionUI->ShowRankUI();
    nDefaultOpenUIId = UIDef::UI_ID_ARENA;
}

void CompetitionCtl::PVPFightStart(const EventArg& arg) {
    const FightData* started = arg.Get<FightData>();
    if (started == nullptr || gUIMgr == nullptr || !oCompetitionUI) return;
    // Works on a copy because the event's record is const and the opponent's name and level are
    // filled in below.
    FightData record = *started;
    CompetitionUI& tabs = *oCompetitionUI;
    if (record.fightType == FightData::ARENA_FIGHT && tabs.oArenaUI) {
        record.enemyName = tabs.oArenaUI->currentDefenseName;
        record.enemyLevel = tabs.oArenaUI->currentDefenseLevel;
    } else if (record.fightType == FightData::ARENA_REPLAY) {
        // A replay carries its opponent in the record itself; the other branches take the one last
        // noted by the tab that asked.
        record.enemyName = record.tEnemyInfo.userName;
        record.enemyLevel = record.tEnemyInfo.level;
    } else if (tabs.oTowerUI) {
        record.enemyName = tabs.oTowerUI->currentDefenseName;
        record.enemyLevel = tabs.oTowerUI->currentDefenseLevel;
    }
    bgMusicId = gSoundMgr != nullptr ? gSoundMgr->GetCurrentBgMusicId() : std::string();
    const int fightType = record.fightType;
    // The battle can outlast this controller, so the callback checks the token before it touches
    // this. The fight type is copied, as the record is local.
    std::weak_ptr<void> alive = alive_;
    auto finished = [this, alive, fightType](bool won, std::int64_t, int advice) {
        if (!alive.expired()) OnFightFinished(fightType, won, advice);
    };
    auto delegate = std::make_shared<CompetitionFightDelegate>(record.towerRewardData.value_or(std::vector<RewardItem>{}));
    gUIMgr->EnterFightScene(record, finished, delegate);
}

// The fight scene is left before any tab is refreshed or panel opened. A win refreshes only the
// tab the fight type belongs to, and tabs may be null if the screen was destroyed during the
// battle.
void CompetitionCtl::OnFightFinished(int fightType, bool won, int advice) {
    if (gSoundMgr != nullptr && !bgMusicId.empty()) gSoundMgr->PlayBackgroundMusic(bgMusicId);
    if (gUIMgr == nullptr) return;
    gUIMgr->ExitFightScene();
    // A defence replay's swapped report words end with the replay.
    if (fightType == FightData::ARENA_REPLAY && gDataMgr != nullptr) gDataMgr->GetUserinfo().ResetDefenseReplay(false);
    CompetitionUI* tabs = oCompetitionUI.get();
    if (won && tabs != nullptr) {
        if (fightType == FightData::ARENA_FIGHT && tabs->oArenaUI) tabs->oArenaUI->RequestAddNewEnemy();
        if (fightType == FightData::TOWER_FIGHT && tabs->oTowerUI) tabs->oTowerUI->RefreshUI();
    }
    // An advice of -1 stands for none: a defeat with -1 goes on to the reward and the guide, while
    // a defeat with any other value opens the advice and stops here.
    if (!won && advice != -1) {
        gUIMgr->OpenFightFailUI(advice);
        return;
    }
    std::weak_ptr<void> alive = alive_;
    if (gUIMgr->HaveFightReward()) {
        // The guide step is handed to the reward display instead of being run beside it, and the
        // token is checked again since the controller may be gone by then.
        gUIMgr->ShowFightReward([this, alive, fightType] {
            if (!alive.expired()) ShowGuideIfNeed(fightType);
        });
        return;
    }
    ShowGuideIfNeed(fightType);
}

void CompetitionCtl::ShowGuideIfNeed(int fightType) {
    if (fightType != FightData::ARENA_FIGHT || gUIMgr == nullptr) return;
    // The arena's opening module leads home over the module bar after its first fight: the main
    // scene is told it is back, or that row would wait for a report that never comes.
    if (gUIMgr->IsShowNewUserGuide() && gUIMgr->GetNowGuideModel() == kArenaOpenGuideModule) {
        MainSceneCtlPort* scene = gUIMgr->GetMainSceneCtl();
        gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, scene != nullptr ? scene->GetRoot() : nullptr);
        return;
    }
    // Past this line only guide module 13 is left. The guide is shown and set to that module
    // before the arena is reported open, so the report reaches the module it is meant for.
    if (!gUIMgr->IsShowNewUserGuide() || gUIMgr->GetNowGuideModel() != kArenaGuideModule) return;
    gUIMgr->ShowNewUserGuide();
    gUIMgr->SetNewUserGuideByModel(kArenaGuideModule);
    gUIMgr->DidOpenUI(UIDef::UI_ID_ARENA, oCompetitionUI ? oCompetitionUI->panelArena.Get() : nullptr);
}

// --- registration ---------------------------------------------------------------------------------

namespace {

// The openers' view of the module: the tab to show next.
class CompetitionOpener : public CompetitionUIPort {
public:
    void SetShouldOpenUI(int nUId) override {
        // SetShouldOpenUI is called on the concrete controller, hence the cast from the port; if
        // the catalogue yields another type or null, the request is dropped.
        auto* module = dynamic_cast<CompetitionCtl*>(gUIMgr->Catalogue().Get<CompetitionModulePort>("SetShouldOpenUI"));
        if (module != nullptr) module->SetShouldOpenUI(nUId);
    }
};

}  // namespace

// Screens opened from within the tabs, such as the fight record, and the list cells declare their
// layouts here as well, so a new one belongs in this list.
void RegisterCompetitionScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<CompetitionModulePort>([] { return std::make_unique<CompetitionCtl>(); });
    mgr.Catalogue().Register<CompetitionUIPort>([] { return std::make_unique<CompetitionOpener>(); });
    mgr.DeclareLayout(CompetitionUI::Layout());
    mgr.DeclareLayout(ArenaUI::Layout());
    mgr.DeclareLayout(ArenaUI::CellLayout());
    mgr.DeclareLayout(FightRecord::Layout());
    mgr.DeclareLayout(FightRecord::CellLayout());
    mgr.DeclareLayout(TrainTower::Layout());
    mgr.DeclareLayout(TrainTower::CellLayout());
    mgr.DeclareLayout(RankFightUI::Layout());
    RegisterNewScreen<RankFightReadyPort>(mgr.Catalogue(), [] { return std::make_shared<RankFightReady>(); });
    mgr.DeclareLayout(RankFightReady::Layout());
    RegisterRankingListScreen(mgr);
}

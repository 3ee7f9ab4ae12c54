#pragma once
// The competition module of the main scene (UI_ID_COMPETITION, the bar's fifth button): a tab
// panel with the score arena, the trial tower and the ranked fight, each tab's panel built the
// first time it shows and kept. While the module is open it also starts and finishes the
// player-versus-player battles its screens ask for (FIGHT_START_PVP): it names the opponent,
// enters the battle as its delegate and, when the player leaves it, refreshes the tab that asked,
// opens the defeat advice or shows the pushed reward and continues the guide's arena module.
// One controller for the client's life, made through the catalogue; Destroy (main-scene
// teardown) releases the tab panel and its tab objects, and the next GetRoot builds anew.
#include <memory>

#include "engine/ui/button.h"
#include "game/system/event/event_arg.h"
#include "game/ui/arena/arena_ui.h"
#include "game/ui/competition/rank_fight_ui.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/mainscene/main_modules.h"
#include "game/ui/train_tower/train_tower.h"
#include "game/ui/ui_ctl_base.h"

class FightData;
class UIMgr;

// The tab panel of "Competition.json".
class CompetitionUI {
public:
    static constexpr int TAB_ARENA = 1, TAB_TOWER = 2, TAB_RANK = 3;

    ~CompetitionUI();
    static const LayoutLookups& Layout();

    void Init(engine::RefPtr<engine::Widget> layout);
    void InitEvents();
    // Puts the tower's and the ranked fight's level locks on their tabs, or takes them off.
    void UpdateLocks();
    void ShowArenaUI() { ShowTab(TAB_ARENA); }
    void ShowTowerUI() { ShowTab(TAB_TOWER); }
    void ShowRankUI() { ShowTab(TAB_RANK); }
    void WillOpen();
    // Releases the tab panels and destroys the arena and tower tab objects.
    void Destroy();

    engine::RefPtr<engine::Widget> rootPanel;
    engine::Widget* panelContainer = nullptr;
    engine::Button *btnArenaTab = nullptr, *btnTowerTab = nullptr, *btnRankTab = nullptr;
    engine::RefPtr<engine::Widget> panelArena, panelTower, panelRank;
    std::unique_ptr<ArenaUI> oArenaUI;
    std::unique_ptr<TrainTower> oTowerUI;
    int nCurrentTab = 0;

private:
    void ShowTab(int tab);
    void ReportTabToGuide(int tab);
    engine::RefPtr<engine::Widget>& PanelOf(int tab);
    void BuildPanel(int tab);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class CompetitionCtl : public UICtlBase, public CompetitionModulePort {
public:
    CompetitionCtl();
    ~CompetitionCtl() override;
    std::string_view ClassName() const override { return "CompetitionCtl"; }

    engine::Node* GetModuleRoot() override;
    void WillOpen() override;
    void DidHide() override;
    void ResetToOriginal() override;
    void SafeRemoveRoot() override;
    void Destroy() override;

    void SetShouldOpenUI(int nUIId);
    void ShowDefaultUI();
    void PVPFightStart(const EventArg& arg);
    void ShowGuideIfNeed(int fightType);

    CompetitionUI* GetCompetitionUI() const { return oCompetitionUI.get(); }
    int nDefaultOpenUIId;
    bool isBack = false;
    std::string bgMusicId;

private:
    void OnFightFinished(int fightType, bool won, int advice);
    std::unique_ptr<CompetitionUI> oCompetitionUI;
    bool listening_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Registers the competition module, its opener's port, the ranked ready screen's maker and the
// ranking lists, and declares their layouts.
void RegisterCompetitionScreens(UIMgr& mgr);

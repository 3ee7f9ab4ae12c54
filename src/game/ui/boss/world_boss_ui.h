#pragma once
// The world boss screen: the boss of all players of a server, its hit points, the damage ranking,
// the MVP, the player's score and next target, the report log and the event's countdown; the
// attack choice, the ranking, the reward table and the help text. A full screen on the main
// layer over the main scene, built at every opening by the controller and destroyed when the
// screen manager removes its touch group. The information is asked for once, as it is built.
#include <cstdint>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/data/user_info.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_ports_modules.h"

class EventArg;
class WorldBossData;

class WorldBossUI : public UIBase, public KeyObserver {
public:
    static const LayoutLookups& Layout();

    WorldBossUI();
    ~WorldBossUI() override;
    void Init(engine::RefPtr<engine::Widget> root, WorldBossData& data);
    void Destroy() override;
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;

private:
    void InitUI() override;
    void BindButtons();
    void ShowFightPanel(bool show);
    void HandleWorldBossInfo(const EventArg& arg);
    void HandleWorldBossFight(const EventArg& arg);
    void FillMvp(const engine::Value& mvp);
    void ShowTime();
    void ShowPoints();
    void Attack(int attackType);

    WorldBossData* data_ = nullptr;
    engine::RefPtr<engine::Widget> panelFight;
    engine::ScheduleHandle timeScheduleId = engine::kNoSchedule;
    engine::Label* lblRestTime = nullptr;
    engine::ListView* listReport = nullptr;
    engine::Label* lblAp = nullptr;
    engine::Label* lblBp = nullptr;
    bool registered_ = false;
};

// gWorldBossCtl: the controller the screen manager holds from an opening to its close.
class WorldBossCtl : public WorldBossCtlPort {
public:
    void Init() override;
    engine::Node* GetUILayer() override;
    void WillOpenUI() override {}
    void DidCloseUI() override;
    static void ShowReward();
    WorldBossUI* UI() const { return ui_.get(); }

private:
    std::unique_ptr<WorldBossUI> ui_;
    WorldBossData* data_ = nullptr;
};

// The data object, made at the first opening and kept for the run.
WorldBossData& gWorldBossData();

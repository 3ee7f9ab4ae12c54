#pragma once
// UpgradeUI: the level-up pop-up. Made by the screen manager's SetUpgrade when the player's
// level rises (a new object each time, at most one pending), with the values of the five rows
// read at that moment; shown later by OpenUpgradeUI on the top layer at touch priority -1. Its
// burst plays first; at its "aniFinish" the rows reveal one every 0.2 s, a tap closes it and it
// closes itself 3 s later. CloseUpgradeUI takes it off with clean-up, which ends both timers.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scheduler.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_ports_fight.h"

class UIMgr;

class UpgradeUI : public UIBase, public UpgradeUIPort {
public:
    static constexpr const char* kLayoutFile = "Upgrade.json";
    static constexpr int kTouchPriority = -1;
    static constexpr int kRows = 5;
    static constexpr float kRevealStep = 0.2f;
    static constexpr float kAutoClose = 3.0f;
    static constexpr const char* kBurst = "levelup_0903";
    static constexpr const char* kArrow = "arrowgreen1201";

    struct Row {
        std::int64_t preLevel = 0;
        std::int64_t curLevel = 0;
    };

    UpgradeUI();
    ~UpgradeUI() override;
    static const LayoutLookups& Layout();

    void Init(const std::string& layout, std::int64_t newLevel) override;
    engine::Node* GetUILayer() override { return UIBase::GetUILayer(); }
    void EnterEvent() override;
    void InitEvents() override;
    void OrdinalShowPanel();
    void SetAutoClose(float seconds);
    void Destroy() override;

    const std::array<Row, kRows>& Rows() const { return upgradeCfg; }

private:
    void ComputeRows(std::int64_t newLevel);
    void FillRows();
    void OnBurstFinished();
    void StopTimers();

    std::array<Row, kRows> upgradeCfg{};
    engine::ScheduleHandle timerForShowCellPanel = engine::kNoSchedule;
    engine::ScheduleHandle timerForCloseUpgreadUI = engine::kNoSchedule;
    int ticks_ = 0;
    bool filesLoaded_ = false;
};

// Registers the pop-up's maker and layout with the screen manager.
void RegisterUpgradeScreen(UIMgr& mgr);

#pragma once
// The online reward's popup (`gActivityOLRewardUI`), "OLRewardUI.json": the waiting tier's
// countdown and its three rewards, "btnWaiting" to come back later and "btnGetReward" once the
// countdown has run out. Built anew at every opening; every operation is given the holder. One
// object for the process; the screen manager's way to it (ui/activity/home_popups) destroys it.
#include "engine/scheduler.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"

class ActivityOLRewardData;

class ActivityOLRewardUI {
public:
    static constexpr const char* kLayoutFile = "OLRewardUI.json";
    enum BTNS_STATUS { Waiting = 1, Finish = 2 };
    static const LayoutLookups& Layout();

    ~ActivityOLRewardUI();

    void Init(ActivityOLRewardData& data);
    // Shows the time left and (re)starts the one 0.05 s countdown.
    void RefreshClock(ActivityOLRewardData& data);
    void LoadRewardMsg(ActivityOLRewardData& data);
    void TouchEvent(ActivityOLRewardData& data);
    BTNS_STATUS GetBtnStatus() const { return btnStatus_; }
    void SetBtnStatus(BTNS_STATUS btnStatus);
    engine::Widget* GetRoot() const { return rootPanel.Get(); }
    engine::TouchGroup* GetUILayer() const { return uiLayer.Get(); }
    void Destroy(ActivityOLRewardData& data);

private:
    // The popup's own closing paths: the layer leaves the UI controller, then Destroy.
    void Close(ActivityOLRewardData& data);
    void StopClock();
    engine::Widget& Find(const char* path) const;

    engine::RefPtr<engine::Widget> rootPanel;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::ScheduleHandle clock_ = engine::kNoSchedule;
    engine::ScheduleHandle drawIcons_ = engine::kNoSchedule;
    BTNS_STATUS btnStatus_ = Waiting;
};

ActivityOLRewardUI& gActivityOLRewardUI();

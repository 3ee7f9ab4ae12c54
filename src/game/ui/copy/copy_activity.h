#pragma once
// The activity tab of the dungeon screen: the activity dungeons in a list (open ones first),
// the selected one's remaining time, title, description, progress, AP per step and rewards, the
// enter button that lays the exploration screen over the list and the explore team's button.
// One instance, gCopyActivityUI(); its root lives from GetRoot to Destroy, inside the dungeon
// screen's page area.
#include <cstdint>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ctl_base.h"

class CopyCommonUI;

class CopyActivityUI : public UICtlBase {
public:
    static const LayoutLookups& Layout();
    std::string_view ClassName() const override { return "CopyActivityUI"; }
    ~CopyActivityUI() override;

    engine::Node* GetRoot();
    // The root when built, without building it.
    engine::Node* Root() const { return root.Get(); }
    // 0 from the tab, 1 from a hyperlink; fubenId 1 selects the first row, another value the
    // dungeon of that id.
    void SetIndexOfFormMain(int isFormMainUi, std::int64_t fubenId);
    void Init(const engine::Value& activityResp, CopyCommonUI* copyCommonUI);
    void DidHide() override;
    void Destroy() override;
    void OpenCopyExplore();
    int ListViewIndex() const { return listViewIndex; }

private:
    void Build();
    void FillRows();
    void MarkRow(int index);
    void Select();
    void RefreshInfo();
    void Tick();
    void StopTimer();

    int listViewIndex = -1;
    int isFormMainUi = 0;
    std::int64_t fuBenId = 0;
    bool inited_ = false;
    engine::ScheduleHandle timer_ = engine::kNoSchedule;
    engine::RefPtr<engine::Widget> rowModel_, rewardModel_;
    engine::Widget* tree_ = nullptr;
    engine::ListView* list_ = nullptr;
    engine::ListView* rewardList_ = nullptr;
    engine::Widget* timePanel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::Button* enter_ = nullptr;
};

CopyActivityUI& gCopyActivityUI();

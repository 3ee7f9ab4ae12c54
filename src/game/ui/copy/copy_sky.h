#pragma once
// The expedition page, the dungeon screen's third tab: the areas in a horizontal list of pictures,
// the selected area's name, description, requirements with their ticks and possible drops, and
// one of three button panels (choose a duration and start; the countdown and finishing at once
// for diamonds; collecting). The game server keeps the expedition; the page asks for its state at
// every build and sends the player's choices through request 1609. One instance, gCopySkyUI(),
// whose widget tree exists from GetRoot to DidHide.
#include <cstdint>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/common/base_class.h"
#include "game/ui/layout_lookups.h"

class EventArg;

class CopySkyUI : public BaseClass {
public:
    enum BTNS_STATUS { Normal = 1, Searching = 2, Finish = 3, NormalChooseT = 4 };
    static constexpr int kNoPanels = 0;  // another area than the explored one is selected

    static const LayoutLookups& Layout();
    static const LayoutLookups& ChooseTimeLayout();
    static const LayoutLookups& QuickComLayout();
    static const LayoutLookups& ShowRewardLayout();

    CopySkyUI() = default;
    ~CopySkyUI() override;
    std::string_view ClassName() const override { return "CopySky"; }

    engine::Widget* GetRoot();
    void DidHide();
    void Destroy();
    bool IsBuilt() const { return static_cast<bool>(root); }
    int Status() const { return status; }
    int SelectedIndex() const;

private:
    template <typename T = engine::Widget>
    T* W(const std::string& path) const;
    void Build();
    void BindControls();
    void SendOper(int oper, const engine::Value& args = engine::Value::object());
    void HandleSkyInfo(const EventArg& arg);
    void HandleOccupyCities(const EventArg& arg);
    void OnState(const engine::Value& r);
    void OnStart(const engine::Value& r);
    void OnCollect(const engine::Value& r);
    void OnPrice(const engine::Value& r);
    void BuildAreaListNextFrame(int position);
    void BuildAreaList(int position);
    void SetDataBySelectedID(int i);
    void ShowRequirements();
    void SetExploreArea(int fbType, int index);
    void SetBtnsStatus(int state);
    void ShowPanelsOfStatus();
    void ClockStart(std::int64_t seconds);
    void StopClock();
    void Move(int step);
    void OpenChooser();
    void ChooseTime(int i);
    void CloseChooser();
    void OpenQuickCom(std::int64_t price);
    void CloseQuickCom();
    void ShowRewards(const engine::Value& list);
    void GetReward();
    void CloseRewards();
    void OnBlank();
    void ShowBlank(bool show);
    void ShowDialog(engine::Widget* dialog, bool show);

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::Widget> chooseTimeUI, quickComUI, showRewardUI;
    engine::RefPtr<engine::Widget> areaModel_, rewardRowModel_;
    engine::ListView* listArea_ = nullptr;
    int status = Normal;
    engine::ScheduleHandle clock_ = engine::kNoSchedule;
    engine::ScheduleHandle listFrame_ = engine::kNoSchedule;
    engine::ScheduleHandle sliderFrame_ = engine::kNoSchedule;
    bool registered_ = false;
};

CopySkyUI& gCopySkyUI();

#pragma once
// The activity notice popup (`gActivityActiveNoticeUI`), "ActivityNotice.json": the notices the
// notice holder parsed, one run of cells each, cloned from the layout's templates. Opened after
// each login with a callback that goes on with the home page's start-up (through the login
// reward on the first login of the day), or from the home page's button without one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/sdk/channel_login.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class ActivityActiveNoticeUI : public ActiveNoticeUIPort {
public:
    static constexpr const char* kLayoutFile = "ActivityNotice.json";
    static constexpr std::size_t kShortContentBytes = 250;
    static constexpr int kMaxRewards = 5;
    enum CellKind { MainTitle = 1, PartTitle, EventTitle, EventTime, Separator, EventContent, EventReward };
    static const LayoutLookups& Layout();

    ~ActivityActiveNoticeUI() override;

    void Init(std::function<void()> uFuncCall) override;
    engine::Node* GetLayer() override { return uiLayer.Get(); }
    engine::Widget* GetRoot() const { return rootPanel.Get(); }
    void Destroy() override;
    void ForgetFirstOpen() override { bFirstOpen = false; }
    void RefreshUI();
    bool JudgeFirstLogin() const;
    engine::ListView* List() const { return lstvNoticeList; }

    bool bFirstOpen = false;

private:
    struct Cell {
        std::vector<engine::RefPtr<engine::Widget>> templates;
        std::function<void(engine::Widget&, const ActiveNoticeEntry&)> filler;
    };
    void SetCellPanelObj();
    void ManagerPanelCount(bool isRetain);
    engine::Widget& GetChildPanel(const engine::Widget& uPanel);
    void TouchEvent();
    void InitUI();
    void Confirm();
    void finishCallback();
    void StartChannelLogin();

    engine::RefPtr<engine::Widget> rootPanel;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::ListView* lstvNoticeList = nullptr;
    engine::Widget* smallPanel = nullptr;
    std::map<int, Cell> tCellPanelObj;
    std::function<void()> closeCallBackFunc;
    engine::ScheduleHandle retry_ = engine::kNoSchedule;
    engine::ScheduleHandle bindSlider_ = engine::kNoSchedule;
    std::unique_ptr<ChannelLoginRelay> relay_;
};

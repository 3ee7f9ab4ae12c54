#pragma once
// `mainSceneCtl`: the root screen of the signed-in game. Its layer holds the root frame
// ("RootFrameUI.json"): background, title, the first-level container with the current bar module,
// the second-level container for a module's own pages, and the bottom bar of module buttons. It
// also scrolls the system notices across the notice band (mainscene_notice.cpp). One object for
// the run; OpenMainScene sets it up, CloseMainScene tears it down.
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "engine/value.h"
#include "game/system/event/event_arg.h"
#include "game/ui/activity/activity_data.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports.h"

class MainModule;
class UIMgr;

class MainSceneCtl : public MainSceneCtlPort {
public:
    static constexpr int MAX_CLICK_COUNT = 10;
    static constexpr float SHOW_LABLE_TIME = 40.0f;
    static constexpr float LOOP_TIME = 50.0f;
    static constexpr const char* kLayoutFile = "RootFrameUI.json";

    MainSceneCtl();
    ~MainSceneCtl() override;
    static const LayoutLookups& Layout();

    void Init(int nUId) override;
    engine::Node* GetUILayer() override { return uiLayer.Get(); }
    engine::Widget* GetRoot() override { return constRoot.Get(); }
    void HyperlinkOpenSubUI(int nUId) override;
    void AddSecondPanel(const engine::RefPtr<engine::Node>& panel) override;
    void RemoveAllSecondPanel() override;
    void AddSecondNode(const engine::RefPtr<engine::Node>& node) { AddSecondPanel(node); }
    void Destroy() override;

    MainModule* GetUICtlById(std::optional<int> nUId = std::nullopt);
    engine::Button* GetUICtlBtnById(int nUId) const;
    // Any widget of the root frame by name; none when it has no such widget.
    engine::Widget* GetMenuBtnByName(std::string_view name) const;
    engine::Panel* GetPanelContainer() const { return rootContainer; }
    engine::Panel* GetSecondContainer() const { return secContainer; }
    void AddPanel(const engine::RefPtr<engine::Node>& panel);
    void RemovePanel(engine::Node* panel);
    void CleanupSubviews() { RemoveAllSecondPanel(); }
    void SetTitleVisible(bool visible = false);
    void SetTitleInfo(int nUId);
    void AddRedPointMsg() override;
    bool IsHitTrainBtn(engine::Vec2 worldPoint) const;
    bool IsAccessToCompetition(int nUId) const;
    void UpdateModule(int nUId);
    int CurrentModule() const { return nCurrentUId; }
    int PreviousModule() const { return nPreviousUId; }
    int ClickCount() const { return nClickCount; }

    // The marquee.
    void ShowSystemNotice();
    void CloseSystemNotice();
    bool IsNoticeRunning() const { return handleFunc != engine::kNoSchedule; }
    // The queue is the notice holder's, which outlives the scene.
    SystemNoticeQueue& Notices() { return activeNoticeData().Queue(); }

private:
    struct Entry {
        std::string name;
        engine::Button* btn = nullptr;
    };
    void BindBar();
    void OnBarPress(engine::Widget* sender);
    void HandleTrainModule();
    void ChangeModule(int nUId);
    void ResetModule(int nUId);
    void SetBackground();
    void RunNoticePass();
    void RegNoticeMonitor();
    void RemoveNoticeMonitor();
    void OnTrainClose(const EventArg& arg);

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> constRoot;
    engine::ImageView* imgvBackGround = nullptr;
    engine::Panel* rootContainer = nullptr;
    engine::Panel* secContainer = nullptr;
    engine::Panel* panelTitle = nullptr;
    engine::Label* lblTitle1 = nullptr;
    engine::Label* lblTitle2 = nullptr;
    float nCDTime = 1.0f;
    int nClickCount = 0;
    int nCurrentUId = 0;
    int nPreviousUId = 0;
    std::map<int, Entry> tUIObjList;
    // the running notice
    engine::ScheduleHandle handleFunc = engine::kNoSchedule;
    engine::RefPtr<engine::Label> noticeLabel;
    std::int64_t passCount = 0;
    std::int64_t showTimes = 0;
    bool noticeHeard = false;  // from the set-up to the tear-down: only then a notice starts the marquee
};

void RegisterMainSceneScreens(UIMgr& mgr);
// The hosts of the bar modules built elsewhere (dungeons, summon).
void RegisterMainModuleHosts(UIMgr& mgr);

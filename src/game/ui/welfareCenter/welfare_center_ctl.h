#pragma once
// The welfare centre frame (`gWelfareCenterCtl`): a layer over the home page with the list of
// listed tabs beside the page area. It is built at each opening on the first listed tab, with the
// red dots of that moment, and closes through its return button or the screen manager.
#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

class WelfareCenterCtl : public WelfareCenterCtlPort {
public:
    static constexpr const char* kLayoutFile = "welfareCenterBase.json";
    static const LayoutLookups& Layout();

    WelfareCenterCtl() = default;
    ~WelfareCenterCtl() override;

    void Init(int uId = 1);
    engine::Widget* GetRoot();
    engine::Node* GetLayer() override;
    void Destroy() override;
    int CurrentPage() const { return currentPage; }
    bool IsOpen() const { return static_cast<bool>(root); }
    engine::ListView* TabList() const { return btnListView; }

    static void SetBtnEnabled(engine::Button* button, bool enabled);
    static void ShouldAddNotice(engine::Button* button, int tabId);

private:
    void InitConstRoot();
    void InitConstUI();
    void InitConstEvent();
    void AddPage();
    void RemovePage();
    void OnTab(engine::Button* pressed);
    engine::Button* ButtonAt(int position) const;

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::Widget* panelLayout = nullptr;
    engine::ListView* btnListView = nullptr;
    int currentPage = 1;
    engine::ScheduleHandle sliderHandle_ = engine::kNoSchedule;
};

void RegisterWelfareScreens(UIMgr& mgr);

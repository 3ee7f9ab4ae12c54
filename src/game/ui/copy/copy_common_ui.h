#pragma once
// The dungeon screen, the main scene's dungeon module: three tabs (main story, activity
// dungeons, expedition) over one page area, the page state the pages write, the entry from
// hyperlinks and the activity-list request. One instance, gCopyCommonUI(); the catalogue reaches
// it through its port.
#include <array>
#include <cstdint>

#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ctl_base.h"
#include "game/ui/ui_ports.h"

class EventArg;
class UIMgr;

class CopyCommonUI : public UICtlBase {
public:
    enum PageType { T_COPY_MAINLY = 1, T_COPY_ACTIVITY = 2, T_COPY_SKY = 3 };
    enum FromMainUi { FROM_MAINLY = 0, FROM_ACTIVITY = 1, FROM_COPYSKY = 2 };
    enum UiState { MAINLY = 1, ACTIVITY = 2, MAINLY_CHAPTER = 3, ACTIVITY_EXPLORE = 4 };

    static const LayoutLookups& Layout();
    std::string_view ClassName() const override { return "CopyCommonUI"; }

    // Builds from "CopyCommon.json" when there is no root (a fresh build).
    engine::Node* GetRoot();
    void WillOpen() override;
    void ResetToOriginal() override;
    void DidHide() override;
    void Destroy() override;

    void SetFormMainUi(int origin, std::int64_t fubenId = 0);
    void Init();
    void ReqDailyCopyInfo();
    void SetOpenMainByIndex(std::int64_t part, std::int64_t chapter, std::int64_t section);
    void Refresh();
    void ClearAll();
    void OpenCopyMainly();
    void OpenActivityMainly();
    void OpenSkyCopy();
    void CloseCopyMainly();
    void CloseCopyActivity();
    void CloseSkyCopy();
    // A page's root into the page area.
    void AddPage(engine::Node* page);

    int PageType() const { return pageType_; }
    int State() const { return state_; }
    void SetState(int state) { state_ = state; }
    int Origin() const { return isFormMainUi_; }
    engine::Widget* MainPanel() const { return mainPanel_; }

private:
    void OnTab(int pageType, engine::TouchEventType type);
    void HandleActivityInfo(const EventArg& arg);
    void RegActivityListener();
    void RemoveActivityListener();

    int pageType_ = -1;
    int isFormMainUi_ = FROM_MAINLY;
    std::int64_t fubenId_ = 0;
    int state_ = MAINLY;
    engine::Widget* mainPanel_ = nullptr;
    std::array<engine::Widget*, 3> tabs_{};
};

CopyCommonUI& gCopyCommonUI();

// The catalogue's registration of the dungeon screens and the declaration of their layouts.
void RegisterCopyScreens(UIMgr& mgr);

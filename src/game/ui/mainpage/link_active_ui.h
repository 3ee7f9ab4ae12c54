#pragma once
// The linked-activities list (`gLinkActiveUI`, "LinkActive.json"): one item per row of the
// linked-activity table, each with its picture, description, opening times and a go button that
// hides the list and follows the row's hyperlink. The catalogue makes it on the first
// OpenActiveLinkUI; it is built at the first GetLayer after its making or its Destroy, hidden
// without a rebuild by its cancel and go buttons, and torn down by CloseActiveLinkUI.
#include "engine/scheduler.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_hub.h"

class UIMgr;

class LinkActiveUI : public LinkActiveUIPort {
public:
    static constexpr const char* kLayoutFile = "LinkActive.json";
    static constexpr engine::Color3 kGoTitleColor{67, 37, 28};
    static const LayoutLookups& Layout();

    LinkActiveUI() = default;
    ~LinkActiveUI() override;
    LinkActiveUI(const LinkActiveUI&) = delete;
    LinkActiveUI& operator=(const LinkActiveUI&) = delete;

    engine::Node* GetLayer() override;
    void Destroy() override;
    // Takes the list off screen and keeps it built.
    void DidHide();

    bool IsBuilt() const { return uiLayer.Get() != nullptr; }
    engine::Widget* GetRootWidget() const { return root.Get(); }
    engine::ListView* GetList() const { return lstvActiveList; }

private:
    void Init();
    void InitConstRoot();
    void refreshData();
    void OnGoTo(int rowId);

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::ListView* lstvActiveList = nullptr;
    engine::RefPtr<engine::Widget> cellModel_;
    engine::ScheduleHandle sliderTie_ = engine::kNoSchedule;
};

void RegisterLinkActiveScreens(UIMgr& mgr);

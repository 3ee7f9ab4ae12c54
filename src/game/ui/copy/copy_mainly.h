#pragma once
// The main story's part map: five regions, shown and tappable up to the part of the newest stage,
// a title naming that part, and a tap that opens the part's chapter view in the dungeon screen's
// page area one frame later. One instance, gCopyMainlyUI().
#include <array>

#include "engine/scheduler.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ctl_base.h"

class CopyCommonUI;

class CopyMainlyUI : public UICtlBase {
public:
    static constexpr int kParts = 5;
    static const LayoutLookups& Layout();
    std::string_view ClassName() const override { return "CopyMainlyUI"; }

    // Builds the map from "CopyMainPart.json" when there is none (initialised without a host).
    engine::Node* GetRoot();
    void Init(CopyCommonUI* host);
    // Replaces the map with the chapter view of the selected part.
    void OpenChapter();
    void DidHide() override;
    void Destroy() override;

    engine::Widget* PartRegion(int part) const { return regions_[part - 1]; }
    engine::Widget* LockMark(int part) const { return locks_[part - 1]; }
    engine::Label* Title() const { return title_; }

private:
    void OnPartTapped(engine::Widget* sender, engine::TouchEventType type);

    CopyCommonUI* host_ = nullptr;
    std::array<engine::Widget*, kParts> regions_{};
    std::array<engine::Widget*, kParts> locks_{};
    engine::Label* title_ = nullptr;
    engine::ScheduleHandle funcWillOpenNextFrame_ = engine::kNoSchedule;
};

CopyMainlyUI& gCopyMainlyUI();

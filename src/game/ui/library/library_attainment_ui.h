#pragma once
// `libraryAttainmentUI`: tab 2 of the data room, one row per achievement type with its next
// goal, reward and progress; a tap on a claimable row asks the server for the reward (1810).
// The rows are built with the page and rebuilt only after a claim, once its reward has risen.
// Built by the data room on the tab's first showing, destroyed when it closes.
#include <cstddef>

#include "engine/scheduler.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/library/library_base_ui.h"

class LibraryAttainmentUI : public LibraryBaseUI {
public:
    static constexpr const char* kLayoutFile = "LibraryAttainment.json";

    LibraryAttainmentUI() = default;
    static const LayoutLookups& Layout();

    void InitControl() override;
    void Destroy() override;
    void LstvAttainmentList();
    void netAttainmentCallBack(const engine::Value& reply);

    engine::ListView* GetList() const { return list_; }

private:
    void FillRow(engine::Widget& row, std::size_t position);
    void OnRowTapped(std::size_t position);
    void Listen(bool on);

    engine::ListView* list_ = nullptr;
    engine::RefPtr<engine::Widget> rowModel_;
    engine::Value claimedReward_;
    engine::ScheduleHandle sliderTie_ = engine::kNoSchedule;
    bool listening_ = false;
};

LibraryAttainmentUI& libraryAttainmentUI();

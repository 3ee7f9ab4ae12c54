#pragma once
// The ranking lists screen, opened from the home page: kind buttons on the left, up to three
// sub-list buttons, the rows of the selected list and the player's own rank. Each list is asked
// for once when first shown and kept until the screen closes. One object for the client's life
// (the catalogue's RankingListUIPort); its widgets, cache and listener live from Init to Destroy.
#include <array>
#include <memory>

#include "engine/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_group.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_hub.h"

class RankingListUI : public RankingListUIPort {
public:
    static constexpr float kRebuildDelay = 0.01f;

    ~RankingListUI() override;
    static const LayoutLookups& Layout();

    void Init() override;
    engine::Node* GetLayer() override { return uiLayer.Get(); }
    void Destroy() override;
    void CloseUIBySelf();
    engine::Widget* GetRoot() const { return root.Get(); }
    // Rebuilds done since Init (each pending ask replaced by the next).
    int RebuildCount() const { return rebuilds_; }

private:
    void LeftBtnsTouchEvent(int kind);
    void RightBtnsTouchEvent(int sub);
    void SetSubButtons(int sub);
    void ShowListOrGetListFromServer();
    void HandleFightRankResp(const EventArg& arg);
    void SetRankList();
    void Rebuild();
    void SetMyRank(const engine::Value& own);
    void AddRow(const engine::Value& entry);
    void CancelTimers();

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::ListView *listLeft = nullptr, *listRight = nullptr;
    std::array<engine::Button*, 4> subButtons_{};
    engine::Label *lblMyRank = nullptr, *lblCurScore = nullptr;
    engine::ScheduleHandle rebuildTimer_ = engine::kNoSchedule;
    engine::ScheduleHandle sliderTimer_ = engine::kNoSchedule;
    bool listening_ = false;
    int rebuilds_ = 0;
    std::shared_ptr<int> alive_;
};

// Registers the ranking lists and declares their layout.
class UIMgr;
void RegisterRankingListScreen(UIMgr& mgr);

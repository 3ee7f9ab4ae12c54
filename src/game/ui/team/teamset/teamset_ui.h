#pragma once
// The team set screen, `teamSetUI` ("TeamSet.json"): one of the three teams at a time in its
// five positions. Position p lives in the container "panelCardPos_" + (6 - p). Tabs switch the
// team type, a tap on a position opens the card list picker for it, a drag swaps two positions
// or removes a card, the auto-form button opens the automatic formation, the totals show the
// shown team's attack and defence with equipment.
//
// Every change goes at once into the stored teams; the changed team is sent (1401) only on a
// tab switch, after an automatic formation, on hiding and on closing, and again after a failed
// reply (at most five sends in a row). The team controller owns the one object; its fields
// outlive a close, and the reply route keeps retrying after the screen is gone.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/team/team_base.h"
#include "game/ui/team/team_ctl.h"

class UIMgr;

class TeamSetUI : public TeamBaseUI, public TeamSetScreen {
public:
    static constexpr int REQ_MAX_RETRY_TIMES = 5;
    static constexpr const char* kGeneralNeeded = "大将位置不可为空";

    TeamSetUI();
    ~TeamSetUI() override;
    std::string_view ClassName() const override { return "TeamSetUI"; }
    static const LayoutLookups& Layout();

    // --- what the team controller calls ------------------------------------------------------
    TeamBaseUI& Base() override { return *this; }
    void InitUI() override;
    void InitData(const TeamSetArgs& args) override;
    // Sends a pending update, then takes the root off the display (it stays built).
    void DestroyData() override;
    // Releases the automatic formation pop-up and the root.
    void Destroy() override;
    void WillUnloadView() override { TeamUpdateReq(); }

    // Sends the shown (or given) team when a change waits for the server, another changed team
    // first.
    void TeamUpdateReq(std::optional<int> teamType = std::nullopt);
    void RefreshTeamRelativeData();
    // The screen's own hyperlink: nothing to do.
    void HypeLinkToTeam() {}

    int ShownTeamType() const { return tCurrentTeamInfo.teamType; }
    bool IsNeedReq() const { return bIsNeedReq; }
    int RetryCount() const { return nReqRetryTime; }
    bool DisplayStyle() const { return bDisplayStyle; }
    bool LimitLevel() const { return bLimitLevel; }
    engine::Widget* Container(int position) const { return tTeamPosList[position]; }
    engine::Widget* Cell(int position) const { return tCells[position]; }
    engine::Button* Tab(int teamType) const { return tTeamType[teamType]; }

private:
    struct CurrentTeamInfo {
        int teamType = 1;
        int position = 0;
    };
    struct Drag {
        bool active = false;
        bool moved = false;
        engine::Vec2 start;
    };

    void FindWidgets();
    void BuildPositions();
    void WireControls();
    void OnTab(int teamType);
    void OnCellTouch(int position, engine::Widget* cell, engine::TouchEventType type);
    void StartDrag(int position);
    void ReturnCell(int position);
    void GuidedDragDone();
    void Release(int position, engine::Vec2 world);
    void SwapCard(int from, int to);
    void RemoveCard(int from);
    void ClickedGesture(int position);
    void OnCardInfo(int position);
    void OnDisplay();
    void OnAutoForm();
    void OnAutoFormed(bool needReq);
    void OnConfirm();
    void OnHelp();
    void OnTeamUpdateResp(const engine::Value& msg);
    void SendTeam(int teamType);
    // Draws one position's cell; adds a filled position's attack and defence to the running sums.
    void DrawPosition(int position);
    void ShowTotals(std::int64_t attack, std::int64_t defence);
    void SetTabLooks();
    std::optional<std::int64_t> CardAt(int position) const;

    std::array<engine::Widget*, 6> tTeamPosList{};
    std::array<engine::Widget*, 6> tCells{};
    std::array<engine::Button*, 4> tTeamType{};
    engine::Label *lblTotalAttack_ = nullptr, *lblTotalDefence_ = nullptr;
    CurrentTeamInfo tCurrentTeamInfo;
    bool bDisplayStyle = false;
    std::int64_t nTotalAttack = 0, nTotalDefence = 0;
    // The totals the labels show.
    std::int64_t shownAttack_ = 0, shownDefence_ = 0;
    bool bIsNeedReq = false;
    bool bLimitLevel = false;
    int nReqRetryTime = 0;
    Drag drag_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The team set screen of the registered team controller, when one was made.
TeamSetUI* FindTeamSetUI();

// Registers the team controller with its team set screen and declares the screens' layouts.
void RegisterTeamSetScreen(UIMgr& mgr);

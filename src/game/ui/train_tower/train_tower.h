#pragma once
// The trial tower tab of the competition screen: the current floor of the tower table with its
// rewards and five defenders, tickets, reset cost and resets left, a strip of boxes one every
// fifth floor, and the challenge, reset, sweep and team buttons. Made once by the competition tab
// panel, which keeps it; its listeners and observers last as long.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/data/user_info.h"
#include "game/system/event/event_arg.h"
#include "game/ui/layout_lookups.h"

class TrainTower : public KeyObserver {
public:
    static constexpr std::int64_t kTicketItem = 91007;
    static constexpr std::int64_t kFirstBoxItem = 60029;  // box i describes item 60029 + i
    static constexpr const char* kClearedTitle = "您真厉害，试炼之塔已通关！";
    static constexpr const char* kClearedText = "（重置试炼之塔可从第一层开始重新挑战，每天0点系统将自动重置试炼之塔）";
    static constexpr const char* kResetAsk = "花费 50星钻 重置试练塔？";

    TrainTower();
    ~TrainTower() override;
    static const LayoutLookups& Layout();
    static const LayoutLookups& CellLayout();

    TrainTower* Init(engine::RefPtr<engine::Widget> layout);
    void DidOpenUI();
    void RefreshUI();
    void Destroy();
    void ObservedKeyChange(const std::string& key, const engine::Value& value) override;
    // The diamonds of the next reset by the resets used today.
    static std::int64_t ResetCost(std::int64_t resetsUsed);

    engine::Widget* GetRootPanel() const { return rootPanel.Get(); }

    engine::RefPtr<engine::Widget> rootPanel;
    std::vector<engine::Value> tTowerListData;
    std::int64_t nLastTowerId = 0;
    std::size_t nLastTowerCfgIndex = 1;
    engine::ListView* listTowers = nullptr;
    engine::Label *lblRestTicket = nullptr, *lblCostGem = nullptr;
    engine::Button* saoDangButton = nullptr;
    engine::Value currentDefenseName = "";
    engine::Value currentDefenseLevel = 0;

private:
    void InitUI();
    void InitEvents();
    void InitRewardBox();
    void SetupTowerList();
    void UpdateDefenceTeam();
    void SetBtnLabel();
    void SetResetTowerCost();
    void ShowTickets();
    void SetSweepButton();
    void OnChallenge();
    void OnReset();
    void ShowCleared();
    std::int64_t FloorIdOf(std::int64_t lastTowerId) const;
    std::int64_t LastFloorId() const;
    void HandleResetTowerResp(const EventArg& arg);
    void HandleTowerSaoDangResp(const EventArg& arg);
    void HandlePropListUpdate(const EventArg& arg);

    bool registered_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

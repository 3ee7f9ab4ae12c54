#pragma once
// The card advancement page (kind 16, "TrainImprove.json"): a subject at the level cap of its
// quality below 6 takes one offering and, if the player adds one, a protection charm; the page
// shows the gold and the success rate, confirms, sends the request and plays the outcome in the
// advancement dialogs. A refusal is shown as a failed roll; a success hands over to the picker.
#include <optional>

#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_base_ui.h"

class EventArg;
class TrainTipsCardImproveUI;

class TrainCardImprove : public TrainBaseUI {
public:
    static constexpr std::string_view kLayoutFile = "TrainImprove.json";
    static constexpr std::int64_t kCharmId = 91024;
    static const LayoutLookups& Layout();

    TrainCardImprove();
    ~TrainCardImprove() override;
    std::string_view ClassName() const override { return "TrainCardImprove"; }

    void Init() override;
    void Refresh() override;
    void DidHide() override;
    void Destroy() override;
    bool IsProtected() const { return protected_; }
    std::int64_t Offering() const { return selectUsrCardIds.empty() ? -1 : selectUsrCardIds.front(); }
    // The gold of the chosen offering's row, discounted; 0 without one.
    double GoldCost() const;
    TrainPageDelegate* GetDelegate() const { return delegate.get(); }

private:
    void InitTouchEvent();
    bool SlotsOpen() const;
    void RefreshJp();
    void RefreshProp();
    void RefershConsumAndRatePanel();
    void RefershCardImproveBtn(bool enable);
    TrainTipsCardImproveUI* GetTrainTipsUI();
    void OnProtect();
    void AddProtectStone(const EventArg& arg);
    void OnImprove();
    void ReqCardImprove(const EventArg& arg);
    void HandleCardImproveResp(const EventArg& arg);
    void ShowCardImproveResult(const EventArg& arg);
    void WaitResultConfirm();
    void ConfirmCardImproveResult(const EventArg& arg);
    void ResetPage();
    void RemoveProto();

    bool protected_ = false;
    std::optional<engine::Value> cardImproveResp;
    std::shared_ptr<TrainPageDelegate> delegate;
};

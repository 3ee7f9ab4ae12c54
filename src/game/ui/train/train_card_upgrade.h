#pragma once
// The card strengthening page (kind 15, "TrainUpgrade.json"): up to 12 offerings, the gold cost
// and the level and experience share they bring, and the strengthen request. The server decides
// the outcome; the page then plays the strengthening effect and shows the result through its
// dialog, and at the level cap hands over to the picker for a new subject.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_base_ui.h"
#include "game/ui/train/train_tips/train_tips_card_upgrade.h"

class TrainTipsCardUpgradeUI;
class EventArg;

class TrainCardUpgrade : public TrainBaseUI {
public:
    static constexpr int kMaxOfferings = 12;
    static constexpr std::string_view kLayoutFile = "TrainUpgrade.json";
    static const LayoutLookups& Layout();

    TrainCardUpgrade();
    ~TrainCardUpgrade() override;
    std::string_view ClassName() const override { return "TrainCardUpgrade"; }

    void Destroy() override;
    void Init() override;
    void Refresh() override;
    void ClearSelectUsrCardIds() override { selectUsrCardIds.clear(); }
    void OneKeyAddJPCard(TrainDelegate& targetDelegate, int count) override;
    double GetConsumTotal() const;
    const std::vector<JipingData>& GetJipingArr() const { return jipingArr; }
    TrainPageDelegate* GetDelegate() const { return delegate.get(); }

private:
    void InitUI();
    void InitTouchEvent();
    void ResetJpPanel();
    void RefreshJpPanel();
    void UpdateJPArr();
    void RefreshCardInfo();
    void ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips);
    void ShowCardUpgradeEffect();
    void ShowCardUpgradeResult(const EventArg& arg);
    void ClearAllInfo(const EventArg& arg);
    TrainTipsCardUpgradeUI* GetTrainTipsUI();
    void RefreshUpgradeBtn();
    void RegProto();
    void RemoveProto();
    void OnUpgradeButton();
    void ReqCardUpgrade();
    void HandleCardUpgradeResp(const EventArg& arg);

    std::vector<JipingData> jipingArr;
    std::vector<JipingData> consumed;
    std::optional<engine::Value> upgradeResp;
    std::shared_ptr<TrainPageDelegate> delegate;
    bool registered_ = false;
};

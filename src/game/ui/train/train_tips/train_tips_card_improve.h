#pragma once
// The card advancement dialogs on the shared tips layer: the protection charm panel, its
// purchase, the confirmation, the advancement effect (the "advanced" ring over a white flash),
// the success, failure and error panels. Each answer closes the dialog first and then sends its
// training tips event, so the page may open the next step at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ui/widget.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/ui_ports_modules.h"

struct TrainCardInfo;

class TrainTipsCardImproveUI : public TrainTipsDialog {
public:
    static constexpr std::int64_t kCharmId = 91024;

    void Init();
    ~TrainTipsCardImproveUI();
    void Destroy();
    void ShowCardImproveProtectPanel();
    void ShowBuyTipsPanel();
    void ShowCardImproveConfirmPanel();
    void ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips);
    void ShowCardImproveEffect();
    void ShowCardImproveSuccessPanel();
    void ShowCardImproveFailPanel();
    // The nodes the effect still shows.
    std::size_t EffectNodes() const { return RmNodeArr.size(); }

private:
    void InitTouchCallback();
    void ShowStars(engine::Widget* side, std::int64_t quality) const;
    void ShowSides(engine::Widget* from, engine::Widget* to, const TrainCardInfo& card) const;

    std::vector<engine::RefPtr<engine::Node>> RmNodeArr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class TrainTipsCardImproveCtl : public TrainTipsCardImprovePort {
public:
    void Init(const engine::Value& data) override;
    void Destroy() override;
    TrainTipsCardImproveUI* GetUI() const { return tipsUI.get(); }
    void OpenUI() {}

private:
    std::unique_ptr<TrainTipsCardImproveUI> tipsUI;
};

TrainTipsCardImproveCtl* GetTrainTipsCardImproveCtl();

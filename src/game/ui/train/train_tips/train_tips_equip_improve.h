#pragma once
// The equipment advancement dialog: an error panel, a go-recharge panel and a take-off
// confirmation whose answer goes out as E_TRAIN_EQUIP_IMPROVE_TAKEOFF_CONFIRM after the dialog
// has closed. It draws on the shared tips layer, so the panels show whenever the screen manager
// opens it; a new dialog object for every opening.
#include <memory>
#include <string>

#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/ui_ports_modules.h"

class TrainTipsEquipImproveUI : public TrainTipsDialog {
public:
    static const LayoutLookups& Layout();

    void Init(const engine::Value& data);
    void Destroy();
    void ShowErrorTipsPanel(const std::string& errInfo);
    void ShowRechargePanel();
    void ShowConfirmTakeoffPanel();

private:
    void InitTouchCallback();
    void Show(const char* panel);

    engine::Value data;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class TrainTipsEquipImproveCtl : public TrainTipsEquipImprovePort {
public:
    void Init(const engine::Value& data) override;
    void Destroy() override;
    TrainTipsEquipImproveUI* GetUI() const { return tipsUI.get(); }
    void OpenUI() {}

private:
    std::unique_ptr<TrainTipsEquipImproveUI> tipsUI;
};

TrainTipsEquipImproveCtl* GetTrainTipsEquipImproveCtl();

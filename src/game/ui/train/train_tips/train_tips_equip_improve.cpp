/*
 * Shows the equipment advancement messages on the shared tips layer and turns the take-off answer
 * into an event. The controller replaces any earlier dialog, and Init stores the data, opens the
 * layer and binds the buttons by their full path from the layer's root. A Show method then reveals
 * one panel, and the buttons that answer close the dialog before anything is sent.
 */
#include "game/ui/train/train_tips/train_tips_equip_improve.h"

#include "engine/ui/label_widgets.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr std::string_view kFile = TrainTipsCtl::kLayoutFile;

void Close() {
    if (gUIMgr != nullptr) gUIMgr->CloseTrainTipsEquipImproveUI();
}

// Carries the answer as the event's flag: true from the OK button, false from the cancel button.
void SendTakeoff(bool enabled) {
    train_ui::SendTipsEvent(EventId::E_TRAIN_EQUIP_IMPROVE_TAKEOFF_CONFIRM, enabled);
}

}  // namespace

// Declares the six widgets this dialog looks up by path. A path changed here has to change in
// InitTouchCallback or ShowErrorTipsPanel as well, since those spell it out again.
const LayoutLookups& TrainTipsEquipImproveUI::Layout() {
    static const LayoutLookups kLayout{"TrainTipsEquipImproveUI", std::string(kFile), {
        {"PanelErrorTips/Panel/LblTitle", "Label"}, {"PanelErrorTips/Panel/BtnOk", "Button"},
        {"PanelRechargeTips/PanelTips/BtnRecharge", "Button"}, {"PanelRechargeTips/PanelTips/BtnCancel", "Button"},
        {"PanelEquipImproveConfirmTakeoff/Panel/BtnOK", "Button"}, {"PanelEquipImproveConfirmTakeoff/Panel/BtnCancel", "Button"},
    }};
    return kLayout;
}

void TrainTipsEquipImproveUI::Init(const engine::Value& d) {
    data = d;
    // the take-off panel is not in the panel list: it keeps the state the layout gives it
    if (OpenTipsLayer()) InitTouchCallback();
}

void TrainTipsEquipImproveUI::Destroy() {
    // Expires the weak pointer that was handed over with each button handler, marking them as
    // belonging to a closed dialog.
    alive_.reset();
    tips_ = nullptr;
    data = engine::Value();
}

void TrainTipsEquipImproveUI::InitTouchCallback() {
    engine::Widget* root = GetUILayer();
    // The handlers themselves capture nothing from the dialog, so they can go on to SendTakeoff
    // after Close has released it; only this weak pointer ties them to its lifetime.
    std::weak_ptr<void> alive = alive_;
    train_ui::OnEnded(train_ui::Find(root, "PanelErrorTips/Panel/BtnOk", kFile), [] { Close(); }, alive);
    // where a recharge should lead is open: the button stays without an action
    train_ui::OnEnded(train_ui::Find(root, "PanelRechargeTips/PanelTips/BtnRecharge", kFile), [] {}, alive);
    train_ui::OnEnded(train_ui::Find(root, "PanelRechargeTips/PanelTips/BtnCancel", kFile), [] { Close(); }, alive);
    train_ui::OnEnded(train_ui::Find(root, "PanelEquipImproveConfirmTakeoff/Panel/BtnOK", kFile), [] {
        Close();
        SendTakeoff(true);
    }, alive);
    train_ui::OnEnded(train_ui::Find(root, "PanelEquipImproveConfirmTakeoff/Panel/BtnCancel", kFile), [] {
        Close();
        SendTakeoff(false);
    }, alive);
}

// Does nothing when the layer did not open, so a caller may ask for a panel without checking
// IsOpen first.
void TrainTipsEquipImproveUI::Show(const char* panel) {
    if (tips_ != nullptr) train_ui::ShowPanel(tips_->GetPanel(panel), true);
}

void TrainTipsEquipImproveUI::ShowErrorTipsPanel(const std::string& errInfo) {
    Show("PanelErrorTips");
    if (auto* title = train_ui::Find<engine::Label>(GetUILayer(), "PanelErrorTips/Panel/LblTitle", kFile)) title->SetText(errInfo);
}

void TrainTipsEquipImproveUI::ShowRechargePanel() { Show("PanelRechargeTips"); }
void TrainTipsEquipImproveUI::ShowConfirmTakeoffPanel() { Show("PanelEquipImproveConfirmTakeoff"); }

void TrainTipsEquipImproveCtl::Init(const engine::Value& data) {
    // The old dialog goes through Destroy before its successor binds handlers to the same buttons
    // of the shared layer.
    if (tipsUI) Destroy();
    tipsUI = std::make_unique<TrainTipsEquipImproveUI>();
    tipsUI->Init(data);
}

void TrainTipsEquipImproveCtl::Destroy() { train_ui::ReleaseDialog(tipsUI, "equipment advancement dialog release"); }

TrainTipsEquipImproveCtl* GetTrainTipsEquipImproveCtl() {
    if (gUIMgr == nullptr) return nullptr;
    return dynamic_cast<TrainTipsEquipImproveCtl*>(gUIMgr->Catalogue().Get<TrainTipsEquipImprovePort>("gTrainTipsEquipImproveCtl"));
}

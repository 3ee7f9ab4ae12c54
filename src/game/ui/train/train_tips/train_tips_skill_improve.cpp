/*
 * Runs the skill strengthening dialogs: the glow effect, the failure and success panels and the
 * error panel, all on the shared tips layer. Init must open the layer before a panel can show;
 * without it the Show methods return at once. The effect ends by itself through FinishEffect or
 * early by a touch, and both ways close the dialog and send the same event. The code that runs
 * after Close touches no members, because the dialog may be gone by then.
 */
#include "game/ui/train/train_tips/train_tips_skill_improve.h"

#include <algorithm>

#include "engine/ui/image_widgets.h"
#include "game/common/path_cfg.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/ui_manager.h"

namespace {

void Close() {
    if (gUIMgr != nullptr) gUIMgr->CloseTrainTipsSkillImproveUI();
}

}  // namespace

TrainTipsSkillImproveUI::~TrainTipsSkillImproveUI() { Destroy(); }

void TrainTipsSkillImproveUI::Init() {
    if (OpenTipsLayer()) InitTouchCallback();
}

void TrainTipsSkillImproveUI::Destroy() {
    // The effect is stopped before anything else because its end callback captures this; a
    // callback left pending would reach a dead dialog.
    effect_.Stop();
    tips_ = nullptr;
}

void TrainTipsSkillImproveUI::InitTouchCallback() {
    // Both buttons send the same confirmation with true, so the event does not tell the page
    // whether the attempt failed or succeeded.
    for (const char* path : {"PanelSkillImproveFail/BtnFail", "PanelSkillImproveSuccess/BtnSuccess"}) {
        train_ui::OnEnded(tips_->GetPanel(path), [] {
            Close();
            train_ui::SendTipsEvent(EventId::E_TRAIN_SKILL_IMPROVE_RESULT_CONFIRM, true);
        });
    }
    // Touching the panel cuts the effect short. The event carries no flag here, matching
    // FinishEffect.
    train_ui::OnEnded(tips_->GetPanel("PanelSkillImproveEffect"), [] {
        Close();
        train_ui::SendTipsEvent(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, std::nullopt);
    });
    train_ui::OnEnded(tips_->GetPanel("PanelErrorTips/BtnOk"), [] { Close(); });
}

void TrainTipsSkillImproveUI::ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips) {
    if (tips_ != nullptr) tips_->ShowErrorTips(title, tips);
}

void TrainTipsSkillImproveUI::ShowSkillImproveEffectPanel(const std::vector<SkillImproveJpCardInfo>& offerings) {
    if (tips_ == nullptr) return;
    ShowSkillImproveEffect(offerings);
}

void TrainTipsSkillImproveUI::ShowSkillImproveEffect(const std::vector<SkillImproveJpCardInfo>& offerings) {
    screen_kit::PlaySound(SoundMgr::EFFECT_STRENGTHEN_PROCESS);
    engine::Widget* panel = tips_->GetPanel("PanelSkillImproveEffect");
    train_ui::ShowPanel(panel, true);
    std::vector<std::string> images;
    for (const auto& offering : offerings) images.push_back(offering.smallImg);
    // The limit of kMaxOfferings goes to the effect along with the full image list; the list is
    // not cut here. Capturing this relies on Destroy stopping the effect.
    effect_.Start(GetUILayer(), panel, images, kMaxOfferings, [this] { FinishEffect(); });
}

void TrainTipsSkillImproveUI::FinishEffect() {
    Close();  // destroys this dialog
    train_ui::SendTipsEvent(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, std::nullopt);
}

void TrainTipsSkillImproveUI::ShowSkillImproveFailPanel() {
    if (tips_ != nullptr) train_ui::ShowPanel(tips_->GetPanel("PanelSkillImproveFail"), true);
}

void TrainTipsSkillImproveUI::ShowSkillImproveSuccessPanel() {
    if (tips_ != nullptr) train_ui::ShowPanel(tips_->GetPanel("PanelSkillImproveSuccess"), true);
}

void TrainTipsSkillImproveCtl::Init(const engine::Value&) {
    // Releases the previous dialog first, so two dialogs never hold effects on the shared layer at
    // once.
    if (tipsUI) Destroy();
    tipsUI = std::make_unique<TrainTipsSkillImproveUI>();
    tipsUI->Init();
}

void TrainTipsSkillImproveCtl::Destroy() { train_ui::ReleaseDialog(tipsUI, "skill strengthening dialog release"); }

TrainTipsSkillImproveCtl* GetTrainTipsSkillImproveCtl() {
    if (gUIMgr == nullptr) return nullptr;
    // Gives null as well when the registered object is of another type, so callers have to check
    // the result.
    return dynamic_cast<TrainTipsSkillImproveCtl*>(gUIMgr->Catalogue().Get<TrainTipsSkillImprovePort>("gTrainTipsSkillImproveCtl"));
}

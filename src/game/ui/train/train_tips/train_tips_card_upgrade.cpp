/*
 * Runs one step of card strengthening on the shared tips layer: an error message, the glow effect
 * or the result. The controller makes a new dialog for each opening, and Init takes the layer and
 * binds the touches before a Show method is called. The offerings' small images go to the
 * StrengthenEffect, whose end leads to FinishEffect. Leaving the effect or the result goes through
 * Close and then sends a training tips event, so the code after Close uses globals and no dialog
 * members.
 */
#include "game/ui/train/train_tips/train_tips_card_upgrade.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "game/common/path_cfg.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/screen_kit.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {


std::string TrainCommonImage(const char* file) { return gImagesPath + "/train_common/" + file; }

void Close() {
    if (gUIMgr != nullptr) gUIMgr->CloseTrainTipsCardUpgradeUI();
}

}  // namespace

TrainTipsCardUpgradeUI::~TrainTipsCardUpgradeUI() { Destroy(); }

// Handlers are bound only after a successful open, because InitTouchCallback uses tips_ without a
// null check. Otherwise tips_ stays null and the Show methods do nothing.
void TrainTipsCardUpgradeUI::Init() {
    if (OpenTipsLayer()) InitTouchCallback();
}

void TrainTipsCardUpgradeUI::Destroy() {
    // Stopping comes first because the effect's end callback holds a raw this. The destructor
    // calls Destroy again after an explicit call, so each step here must bear repeating.
    effect_.Stop();
    tips_ = nullptr;
}

void TrainTipsCardUpgradeUI::InitTouchCallback() {
    // A touch on the effect panel skips the rest of the animation: it sends the same event and
    // value as FinishEffect, so the page goes on the same way.
    train_ui::OnEnded(tips_->GetPanel("PanelCardUpgradeEffect"), [] {
        Close();
        train_ui::SendTipsEvent(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT, true);
    });
    train_ui::OnEnded(tips_->GetPanel("PanelCardUpgradeResult/beginerOkButton"), [] {
        Close();
        train_ui::SendTipsEvent(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT_END, true);
        if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
        if (gUIMgr != nullptr && gUIMgr->GetMainSceneCtl() != nullptr) {
            gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, gUIMgr->GetMainSceneCtl()->GetRoot());
        }
    });
    train_ui::OnEnded(tips_->GetPanel("PanelErrorTips/BtnOk"), [] { Close(); });
}

void TrainTipsCardUpgradeUI::ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips) {
    if (tips_ != nullptr) tips_->ShowErrorTips(title, tips);
}

void TrainTipsCardUpgradeUI::ShowCardUpgradeEffectPanel(const std::vector<JipingData>& offerings) {
    if (tips_ == nullptr) return;
    ShowCardUpgradeEffect(offerings);
}

void TrainTipsCardUpgradeUI::ShowCardUpgradeEffect(const std::vector<JipingData>& offerings) {
    screen_kit::PlaySound(SoundMgr::EFFECT_STRENGTHEN_PROCESS);
    engine::Widget* panel = tips_->GetPanel("PanelCardUpgradeEffect");
    train_ui::ShowPanel(panel, true);
    std::vector<std::string> images;
    for (const auto& offering : offerings) images.push_back(offering.smallImg);
    effect_.Start(GetUILayer(), panel, images, 12, [this] { FinishEffect(); });
}

void TrainTipsCardUpgradeUI::FinishEffect() {
    Close();  // destroys this dialog
    train_ui::SendTipsEvent(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT, true);
}

void TrainTipsCardUpgradeUI::ShowCardUpgradeResultPanel(const engine::Value& reply) {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelCardUpgradeResult");
    train_ui::ShowPanel(panel, true);
    if (gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_TRAIN_TIPS, tips_->GetRoot());
    // A reply without upgradeType counts as 1, and a value such as 5 passes both branches too,
    // keeping EFFECT_SUCCESS1 and the plain success picture chosen below.
    const auto type = engine::GetInt(reply, "upgradeType").value_or(1);
    SoundMgr::SoundId sound = SoundMgr::EFFECT_SUCCESS1;
    const char* image = "breed_word_intensify_success.png";
    if (type == 2) {
        sound = SoundMgr::EFFECT_SUCCESS2;
        image = "breed_word_intensify_bigger_suc.png";
    } else if (type == 3) {
        sound = SoundMgr::EFFECT_SUCCESS3;
        image = "breed_word_intensify_biggest_suc.png";
    }
    screen_kit::PlaySound(sound);
    if (auto* img = train_ui::Find<engine::ImageView>(panel, "ResultImage", TrainTipsCtl::kLayoutFile)) {
        img->LoadTexture(TrainCommonImage(image));
    }
}

void TrainTipsCardUpgradeCtl::Init(const engine::Value&) {
    // A dialog left from an earlier opening is released first, so its effect is stopped before the
    // new one hides the panels and binds its own handlers.
    if (tipsUI) Destroy();
    tipsUI = std::make_unique<TrainTipsCardUpgradeUI>();
    tipsUI->Init();
}

void TrainTipsCardUpgradeCtl::Destroy() { train_ui::ReleaseDialog(tipsUI, "card strengthening dialog release"); }

TrainTipsCardUpgradeCtl* GetTrainTipsCardUpgradeCtl() {
    if (gUIMgr == nullptr) return nullptr;
    return dynamic_cast<TrainTipsCardUpgradeCtl*>(gUIMgr->Catalogue().Get<TrainTipsCardUpgradePort>("gTrainTipsCardUpgradeCtl"));
}

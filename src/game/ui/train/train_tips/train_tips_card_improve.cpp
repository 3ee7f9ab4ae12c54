/*
 * Shows the panels of a card advancement on the shared tips layer: stone protection, confirmation,
 * the effect, and success, failure or error. The panels only display and ask; each bound button
 * closes the dialog and sends an event that carries the answer, and the running effect ends in the
 * same way. What they show of the card is read from the main card in gTrainData at the time a
 * panel opens. The controller at the end owns the dialog and replaces it on every Init.
 */
#include "game/ui/train/train_tips/train_tips_card_improve.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/train/train_const_def.h"
#include "game/ui/train/train_data.h"
#include "game/ui/train/train_tips/train_effect_view_ctl.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kEffect = "advanced";
constexpr std::string_view kFile = TrainTipsCtl::kLayoutFile;

// Goes through the UI manager and needs no dialog pointer, so callbacks can close the dialog
// without holding it.
void Close() {
    if (gUIMgr != nullptr) gUIMgr->CloseTrainTipsCardImproveUI();
}

std::int64_t StoneCount() {
    return gDataMgr != nullptr ? gDataMgr->GetPropListdata().GetPropCountById(TrainTipsCardImproveUI::kCharmId) : 0;
}

void SetText(engine::Widget* root, std::string_view path, const std::string& text) {
    if (auto* l = train_ui::Find<engine::Label>(root, path, kFile)) l->SetText(text);
}

}  // namespace

TrainTipsCardImproveUI::~TrainTipsCardImproveUI() { Destroy(); }

void TrainTipsCardImproveUI::Init() {
    // The buttons are bound only if the layer opened, because InitTouchCallback uses tips_ without
    // a check.
    if (OpenTipsLayer()) InitTouchCallback();
}

void TrainTipsCardImproveUI::Destroy() {
    // The token goes first, so a property reply or an animation callback that comes later finds it
    // expired and leaves the dialog alone.
    alive_.reset();
    // The list may still hold nodes that have already left the layer, such as the flash or the
    // first picture; its references keep them valid here. Their actions are stopped before removal
    // so that no sequence runs on to its end callback.
    for (auto& node : RmNodeArr) {
        node->StopAllActions();
        node->RemoveFromParent(true);
    }
    RmNodeArr.clear();
    // tips_ doubles as the mark of an open dialog: a second Destroy, such as the one from the
    // destructor, finds it null and does not remove the armature file again.
    if (tips_ != nullptr) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(TrainEffectViewCtl::EffectFile(kEffect));
    tips_ = nullptr;
}

void TrainTipsCardImproveUI::InitTouchCallback() {
    auto bind = [this](std::string_view path, std::optional<SoundMgr::SoundId> sound, int key, std::optional<bool> enabled,
                       bool guideStep = false) {
        // The handler copies its values and does not capture this, because the dialog is closed
        // before the event goes out. Closing first also means that a dialog which a receiver opens
        // in answer is not the one closed here.
        train_ui::OnEnded(tips_->GetPanel(path), [sound, key, enabled, guideStep] {
            if (sound) screen_kit::PlaySound(*sound);
            Close();
            train_ui::SendTipsEvent(key, enabled);
            // the guide moves on only for a step that says so
            if (guideStep && gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
        });
    };
    // Buttons of one question share an event key and differ in the flag: adding the stone sends
    // true, cancelling sends false. The confirmation below works the same way.
    bind("PanelCardImproveProtect/BtnAddStone", std::nullopt, EventId::E_TRAIN_CARD_IMPROVE_ADD_STONE, true);
    bind("PanelCardImproveProtect/BtnCancel", std::nullopt, EventId::E_TRAIN_CARD_IMPROVE_ADD_STONE, false);
    bind("PanelCardImproveConfirm/BtnCancel", std::nullopt, EventId::E_TRAIN_CARD_IMPROVE_CONFIRM, false);
    bind("PanelCardImproveConfirm/BtnOK", SoundMgr::EFFECT_CONFIRM, EventId::E_TRAIN_CARD_IMPROVE_CONFIRM, true, true);
    // A touch on the effect panel skips the rest of the effect: it closes the dialog and sends the
    // same event, without a flag, that the animation sends at its end.
    bind("PanelCardImproveEffect", std::nullopt, EventId::E_TRAIN_CARD_IMPROVE_SHOW_RESULT, std::nullopt);
    bind("PanelCardImproveFail/BtnFail", std::nullopt, EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, true);
    bind("PanelCardImproveSuccess/BtnSuccess", SoundMgr::EFFECT_BTN_CLICK, EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, true);
    bind("PanelErrorTips/BtnOk", SoundMgr::EFFECT_BTN_CLICK, EventId::E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM, false);
}

void TrainTipsCardImproveUI::ShowCardImproveProtectPanel() {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelCardImproveProtect");
    train_ui::ShowPanel(panel, true);
    if (auto* icon = train_ui::Find<engine::ImageView>(panel, "ImgIcon", kFile)) icon->LoadTexture(fmt::format("{}/{}.png", gPropsPath, kCharmId));
    SetText(panel, "LblCount", std::to_string(StoneCount()));
}

void TrainTipsCardImproveUI::ShowBuyTipsPanel() {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelBuyTips");
    train_ui::ShowPanel(panel, true);
    TrainTipsCtl* tips = tips_;
    std::weak_ptr<int> alive = alive_;
    // The reply can come after the dialog is gone, so the token is checked before this or tips is
    // used. The protection panel is then filled anew, which reads the stone count again.
    train_utils::ReqPropInfo(panel, kCharmId, [this, tips, alive] {
        if (alive.expired()) return;
        tips->HideAllPanel();
        ShowCardImproveProtectPanel();
    });
}

void TrainTipsCardImproveUI::ShowStars(engine::Widget* side, std::int64_t quality) const {
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main == nullptr || gDataMgr == nullptr) return;
    auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(main->userCardId));
    if (!card) return;
    // The quality is replaced before the stars are drawn, so the card can be shown with the stars
    // of a quality it has not reached yet.
    card->quality = quality;
    team_utils::SetQualityAndWake(train_ui::Find(side, "PanelStar", kFile), *card);
}

// Both sides of an advancement: the card's name, its stars now and after, and its level cap now
// (its level, since only capped cards advance) and after, which the advancement raises.
void TrainTipsCardImproveUI::ShowSides(engine::Widget* from, engine::Widget* to, const TrainCardInfo& card) const {
    SetText(from, "LblName", card.name);
    SetText(to, "LblName", card.name);
    SetText(from, "lblLevel", fmt::format("Lv{}", card.level));
    // Takes the level cap of the next quality; without one, the cap of the present quality, and
    // failing that the card's own level. A card of quality 3 at level 40, with a cap of 50 for
    // quality 4, reads Lv40 on the left and Lv50 on the right.
    const std::int64_t cap = gTrainData.GetMaxLevel(card.quality + 1).value_or(gTrainData.GetMaxLevel(card.quality).value_or(card.level));
    SetText(to, "lblLevel", fmt::format("Lv{}", cap));
    ShowStars(from, card.quality);
    ShowStars(to, card.quality + 1);
}

void TrainTipsCardImproveUI::ShowCardImproveConfirmPanel() {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelCardImproveConfirm");
    engine::Widget* confirm = train_ui::Find(panel, "PanelConfirm", kFile);
    if (gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_TRAIN_CARD_IMPROVE_SURE, confirm);
    train_ui::ShowPanel(panel, true);
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main == nullptr || confirm == nullptr) return;
    // The search starts from this panel because the success panel has children named PanelFrom and
    // PanelTo as well.
    engine::Widget* from = confirm->FindDescendant("PanelFrom");
    engine::Widget* to = confirm->FindDescendant("PanelTo");
    ShowSides(from, to, *main);
}

void TrainTipsCardImproveUI::ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips) {
    if (tips_ != nullptr) tips_->ShowErrorTips(title, tips);
}

void TrainTipsCardImproveUI::ShowCardImproveEffect() {
    if (tips_ == nullptr) return;
    screen_kit::PlaySound(SoundMgr::EFFECT_UPGRADE_PROCESS);
    engine::Widget* panel = tips_->GetPanel("PanelCardImproveEffect");
    train_ui::ShowPanel(panel, true);
    engine::Widget* layer = tips_->GetRoot();
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (layer == nullptr || main == nullptr) return;
    // A copy, because the second picture is made only when the ring has finished, and by then the
    // main card in gTrainData may have changed or be gone.
    const TrainCardInfo subject = *main;
    // Adds a picture of the card at the centre, at order 100 below the flash at 101 and the ring
    // at 102, and records it for Destroy. It uses this, so a delayed caller has to check the alive
    // token first.
    auto picture = [this, layer, subject] {
        auto holder = engine::MakeRef<engine::ImageView>();
        holder->SetPosition({480, 320});
        train_utils::SetMainCardImage(holder.Get(), subject);
        layer->AddNode(engine::RefPtr<engine::Node>(holder.Get()), 100);
        RmNodeArr.push_back(engine::RefPtr<engine::Node>(holder.Get()));
        return engine::RefPtr<engine::Node>(holder.Get());
    };
    engine::RefPtr<engine::Node> first = picture();
    engine::ArmatureCache::Instance().AddArmatureFileInfo(TrainEffectViewCtl::EffectFile(kEffect));
    engine::RefPtr<engine::Armature> ring = engine::Armature::Create(kEffect);
    ring->SetPosition({480, 320});
    layer->AddNode(engine::RefPtr<engine::Node>(ring.Get()), 102);
    RmNodeArr.push_back(engine::RefPtr<engine::Node>(ring.Get()));
    engine::RefPtr<engine::Node> flash = train_utils::CreateWhiteLayer();
    // Works out to 397.5 and 103.5, so an area of 165 by 433 that starts there is centred on the
    // picture at 480, 320.
    flash->SetPosition({480 - 165 / 2.0f, 320 - 433 / 2.0f});
    flash->SetOpacity(0);
    layer->AddNode(flash, 101);
    RmNodeArr.push_back(flash);
    engine::Node* rawFlash = flash.Get();
    // The flash brightens for 0.6 seconds, fades for 0.8, waits 0.5 and leaves after 1.9 in all.
    // Its end callback needs no alive check: Destroy stops the actions first, and RmNodeArr keeps
    // the node valid until then.
    flash->RunAction(engine::MakeRef<engine::Sequence>(
        engine::MakeRef<engine::FadeIn>(0.6f), engine::MakeRef<engine::FadeOut>(0.8f), engine::MakeRef<engine::DelayTime>(0.5f),
        engine::MakeRef<engine::CallFunc>([rawFlash] { rawFlash->RemoveFromParent(true); }, "advancement flash end")));
    engine::Armature* rawRing = ring.Get();
    engine::Node* rawFirst = first.Get();
    std::weak_ptr<int> alive = alive_;
    ring->GetAnimation().SetFrameEventCallFunc([alive, rawRing, rawFirst, picture](const std::string& ev, int) {
        if (ev != "aniFinish" || alive.expired()) return;
        // The ring is removed from within its own frame event, so both nodes are held until the
        // callback returns.
        engine::RefPtr<engine::Node> keepRing(rawRing), keepFirst(rawFirst);
        rawRing->RemoveFromParent(true);
        rawFirst->RemoveFromParent(true);
        engine::RefPtr<engine::Node> second = picture();
        engine::Node* rawSecond = second.Get();
        // The second picture stands alone for 0.7 seconds before the result is asked for. The end
        // callback captures only the token and the node, so nothing of the dialog is used once
        // Close has run.
        second->RunAction(engine::MakeRef<engine::Sequence>(
            engine::MakeRef<engine::DelayTime>(0.7f), engine::MakeRef<engine::CallFunc>(
                                                          [alive, rawSecond] {
                                                              if (alive.expired()) return;
                                                              rawSecond->RemoveFromParent(true);
                                                              Close();
                                                              train_ui::SendTipsEvent(EventId::E_TRAIN_CARD_IMPROVE_SHOW_RESULT, std::nullopt);
                                                          },
                                                          "advancement effect end")));
    });
    ring->GetAnimation().Play("Animation1");
}

void TrainTipsCardImproveUI::ShowCardImproveSuccessPanel() {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelCardImproveSuccess");
    train_ui::ShowPanel(panel, true);
    const TrainCardInfo* main = gTrainData.GetMainCardInfo();
    if (main == nullptr) return;
    // Both sides count from the main card's quality as the one before the advancement, so this
    // panel has to open before gTrainData takes over the new quality; otherwise it would show one
    // step too many.
    ShowSides(panel->FindDescendant("PanelFrom"), panel->FindDescendant("PanelTo"), *main);
    const int before = train_const_def::MaxSkillActivates(main->quality).value_or(0);
    // Without an entry for the next quality the number stays as before, and the skill row is
    // hidden. Going from 1 to 2 counts as a newly opened skill, and the entry with key 2 is the
    // one named.
    const int after = train_const_def::MaxSkillActivates(main->quality + 1).value_or(before);
    engine::Widget* row = train_ui::Find(panel, "PanelSkillImprove", kFile);
    auto* name = train_ui::Find<engine::Label>(panel, "LblSkillName", kFile);
    const bool opened = after > before;
    if (row != nullptr) row->SetVisible(opened);
    if (name != nullptr) {
        name->SetVisible(opened);
        if (opened) {
            auto it = main->skillArr.find(after);
            // A card without a skill under that key gets an empty entry, so the label is set from
            // default values and no missing entry is read.
            const SkillInfo skill = it != main->skillArr.end() ? it->second : SkillInfo{};
            name->SetText(skill.name);
            name->SetColor(TrainData::GetSkillColorByRarity(skill.rarity));
        }
    }
    // the new skill's level stands beside its name, and goes with it
    SetText(panel, "lblSkillLevel", "Lv 1");
    if (engine::Widget* level = train_ui::Find(panel, "lblSkillLevel", kFile)) level->SetVisible(opened);
}

void TrainTipsCardImproveUI::ShowCardImproveFailPanel() {
    if (tips_ != nullptr) train_ui::ShowPanel(tips_->GetPanel("PanelCardImproveFail"), true);
}

void TrainTipsCardImproveCtl::Init(const engine::Value&) {
    // A dialog left from an earlier Init goes through the same release as a normal close before
    // the new one takes its place.
    if (tipsUI) Destroy();
    tipsUI = std::make_unique<TrainTipsCardImproveUI>();
    tipsUI->Init();
}

void TrainTipsCardImproveCtl::Destroy() { train_ui::ReleaseDialog(tipsUI, "card advancement dialog release"); }

TrainTipsCardImproveCtl* GetTrainTipsCardImproveCtl() {
    if (gUIMgr == nullptr) return nullptr;
    // The result is null when there is no UI manager or when the registered port is of another
    // type, so callers have to check it.
    return dynamic_cast<TrainTipsCardImproveCtl*>(gUIMgr->Catalogue().Get<TrainTipsCardImprovePort>("gTrainTipsCardImproveCtl"));
}

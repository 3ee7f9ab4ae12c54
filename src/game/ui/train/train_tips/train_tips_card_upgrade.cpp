#include "game/ui/train/train_tips/train_tips_card_upgrade.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/train/train_data.h"
#include "game/ui/train/train_tips/train_effect_view_ctl.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"

namespace {

constexpr const char* kEffect = "strengthen";
constexpr float kFlyDelay = 2.0f / 3;
constexpr float kFlyTime = 2.0f / 3;
constexpr float kParticleTime = 1.5f;

engine::Scheduler& Timers() { return engine::Director::Get().GetScheduler(); }

std::string TrainCommonImage(const char* file) { return gImagesPath + "/train_common/" + file; }

void SendEnabled(int key) {
    if (gEvent != nullptr) gEvent->Send(key, engine::Value{{"enabled", true}});
}

void Close() {
    if (gUIMgr != nullptr) gUIMgr->CloseTrainTipsCardUpgradeUI();
}

}  // namespace

TrainTipsCardUpgradeUI::~TrainTipsCardUpgradeUI() { Destroy(); }

void TrainTipsCardUpgradeUI::Init() {
    tips_ = GetTrainTipsCtl();
    if (tips_ == nullptr || tips_->GetUILayer() == nullptr) {
        tips_ = nullptr;
        return;
    }
    HideAllPanel();
    InitTouchCallback();
}

engine::Widget* TrainTipsCardUpgradeUI::GetUILayer() const { return tips_ != nullptr ? tips_->GetRoot() : nullptr; }

void TrainTipsCardUpgradeUI::StopScheduler() {
    if (schedulerId_ != engine::kNoSchedule) Timers().Unschedule(schedulerId_);
    if (particleTimer_ != engine::kNoSchedule) Timers().Unschedule(particleTimer_);
    schedulerId_ = particleTimer_ = engine::kNoSchedule;
}

void TrainTipsCardUpgradeUI::Destroy() {
    StopScheduler();
    alive_.reset();
    if (mainPicture_) mainPicture_->RemoveFromParent(true);
    if (armature_) armature_->RemoveFromParent(true);
    if (particles_) particles_->RemoveFromParent(true);
    for (auto& glow : glows_) glow->RemoveFromParent(true);
    mainPicture_.Reset();
    armature_.Reset();
    particles_.Reset();
    glows_.clear();
    if (tips_ != nullptr) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(TrainEffectViewCtl::EffectFile(kEffect));
    tips_ = nullptr;
}

void TrainTipsCardUpgradeUI::HideAllPanel() const { tips_->HideAllPanel(); }

void TrainTipsCardUpgradeUI::InitTouchCallback() {
    train_ui::OnEnded(tips_->GetPanel("PanelCardUpgradeEffect"), [] {
        Close();
        SendEnabled(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT);
    });
    train_ui::OnEnded(tips_->GetPanel("PanelCardUpgradeResult/beginerOkButton"), [] {
        Close();
        SendEnabled(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT_END);
        if (gEvent != nullptr) gEvent->Send(EventId::E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
        if (gUIMgr != nullptr && gUIMgr->GetMainSceneCtl() != nullptr) {
            gUIMgr->DidOpenUI(UIDef::UI_ID_MAIN_SCENE, gUIMgr->GetMainSceneCtl()->GetRoot());
        }
    });
    train_ui::OnEnded(tips_->GetPanel("PanelErrorTips/BtnOk"), [] { Close(); });
}

void TrainTipsCardUpgradeUI::ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips) {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelErrorTips");
    train_ui::ShowPanel(panel, true);
    if (auto* lbl = train_ui::Find<engine::Label>(panel, "LblTitle", TrainTipsCtl::kLayoutFile)) lbl->SetText(title);
    if (auto* lbl = train_ui::Find<engine::Label>(panel, "lblTips", TrainTipsCtl::kLayoutFile)) {
        lbl->SetVisible(tips.has_value());
        if (tips) lbl->SetText(*tips);
    }
}

void TrainTipsCardUpgradeUI::ShowCardUpgradeEffectPanel(const std::vector<JipingData>& offerings) {
    if (tips_ == nullptr) return;
    ShowCardUpgradeEffect(offerings);
}

void TrainTipsCardUpgradeUI::ShowCardUpgradeEffect(const std::vector<JipingData>& offerings) {
    if (gSoundMgr != nullptr) gSoundMgr->Play(SoundMgr::EFFECT_STRENGTHEN_PROCESS);
    engine::Widget* panel = tips_->GetPanel("PanelCardUpgradeEffect");
    train_ui::ShowPanel(panel, true);
    panelEffect_ = train_ui::Find(panel, "PanelEffect", TrainTipsCtl::kLayoutFile);
    panelMainCard_ = train_ui::Find(panel, "panelMainCard", TrainTipsCtl::kLayoutFile);
    if (panelEffect_ == nullptr || panelMainCard_ == nullptr) return;
    if (const TrainCardInfo* main = gTrainData.GetMainCardInfo()) {
        const std::size_t before = panelMainCard_->GetNodes().size();
        train_utils::SetMainCardImage(panelMainCard_, *main);
        const auto nodes = panelMainCard_->GetNodes();
        if (nodes.size() > before) mainPicture_ = engine::RefPtr<engine::Node>(nodes.back());
    }
    offeringCount_ = static_cast<int>(std::min<std::size_t>(offerings.size(), 12));
    for (int k = 1; k <= 12; ++k) {
        auto* img = train_ui::Find<engine::ImageView>(panel, "ImgCard" + std::to_string(k), TrainTipsCtl::kLayoutFile);
        if (img == nullptr) continue;
        img->SetVisible(k <= offeringCount_);
        if (k <= offeringCount_) img->LoadTexture(offerings[static_cast<std::size_t>(k - 1)].smallImg);
    }
    engine::ArmatureCache::Instance().AddArmatureFileInfo(TrainEffectViewCtl::EffectFile(kEffect));
    ShowAnimation("Animation1", 0);
    std::weak_ptr<int> alive = alive_;
    schedulerId_ = Timers().ScheduleOnce(
        [this, alive] {
            if (alive.expired()) return;
            schedulerId_ = engine::kNoSchedule;
            CardsFlyToCenter();
        },
        kFlyDelay, "card strengthening glows");
}

void TrainTipsCardUpgradeUI::ShowAnimation(const char* movement, int zOrder) {
    engine::RefPtr<engine::Armature> armature = engine::Armature::Create(kEffect);
    armature->SetPosition({480, 320});
    panelEffect_->AddNode(armature, zOrder);
    armature_ = armature;
    engine::Armature* raw = armature.Get();
    std::weak_ptr<int> alive = alive_;
    const bool first = std::string_view(movement) == "Animation1";
    armature->GetAnimation().SetFrameEventCallFunc([this, alive, raw, first](const std::string& ev, int) {
        if (ev != "aniFinish" || alive.expired()) return;
        engine::RefPtr<engine::Node> keep(raw);
        raw->RemoveFromParent(true);
        if (armature_.Get() == raw) armature_.Reset();
        if (first) {
            ShowAnimation("Animation2", 99);
        } else {
            ShowParticle();
        }
    });
    armature->GetAnimation().Play(movement);
}

void TrainTipsCardUpgradeUI::ShowParticle() {
    particles_ = engine::ParticleSystem::Create(gEffectPath + "/parti_strengthen/parti_strengthen.plist");
    particles_->SetPosition({480, 80});
    panelEffect_->AddNode(engine::RefPtr<engine::Node>(particles_.Get()), 99);
    std::weak_ptr<int> alive = alive_;
    particleTimer_ = Timers().ScheduleOnce(
        [this, alive] {
            if (alive.expired()) return;
            particleTimer_ = engine::kNoSchedule;
            if (particles_) particles_->RemoveFromParent(true);
            particles_.Reset();
            FinishEffect();
        },
        kParticleTime, "card strengthening particles");
}

void TrainTipsCardUpgradeUI::FinishEffect() {
    Close();  // destroys this dialog
    SendEnabled(EventId::E_TRAIN_CARD_UPGRADE_SHOW_RESULT);
}

void TrainTipsCardUpgradeUI::CardsFlyToCenter() {
    engine::Widget* layerRoot = GetUILayer();
    if (layerRoot == nullptr || panelMainCard_ == nullptr) return;
    const engine::Vec2 target = panelMainCard_->WorldAnchorPosition();
    engine::Widget* panel = tips_->GetPanel("PanelCardUpgradeEffect");
    for (int k = 1; k <= offeringCount_; ++k) {
        auto* img = train_ui::Find(panel, "ImgCard" + std::to_string(k), TrainTipsCtl::kLayoutFile);
        if (img == nullptr) continue;
        img->SetVisible(false);
        engine::RefPtr<engine::Sprite> glow = engine::Sprite::Create(TrainCommonImage("strengthen_glow.png"));
        glow->SetPosition(img->WorldAnchorPosition());
        layerRoot->AddNode(glow, 100);
        glows_.push_back(engine::RefPtr<engine::Node>(glow.Get()));
        engine::Node* raw = glow.Get();
        std::weak_ptr<int> alive = alive_;
        glow->RunAction(engine::MakeRef<engine::Sequence>(
            engine::MakeRef<engine::MoveTo>(kFlyTime, target),
            engine::MakeRef<engine::CallFunc>(
                [this, alive, raw] {
                    if (alive.expired()) return;
                    engine::RefPtr<engine::Node> keep(raw);
                    raw->RemoveFromParent(true);
                    std::erase_if(glows_, [raw](const engine::RefPtr<engine::Node>& g) { return g.Get() == raw; });
                },
                "glow landed")));
    }
}

void TrainTipsCardUpgradeUI::ShowCardUpgradeResultPanel(const engine::Value& reply) {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelCardUpgradeResult");
    train_ui::ShowPanel(panel, true);
    if (gUIMgr != nullptr) gUIMgr->DidOpenUI(UIDef::UI_ID_TRAIN_TIPS, tips_->GetRoot());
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
    if (gSoundMgr != nullptr) gSoundMgr->Play(sound);
    if (auto* img = train_ui::Find<engine::ImageView>(panel, "ResultImage", TrainTipsCtl::kLayoutFile)) {
        img->LoadTexture(TrainCommonImage(image));
    }
}

void TrainTipsCardUpgradeCtl::Init(const engine::Value&) {
    if (tipsUI) Destroy();
    tipsUI = std::make_unique<TrainTipsCardUpgradeUI>();
    tipsUI->Init();
}

void TrainTipsCardUpgradeCtl::Destroy() { train_ui::ReleaseDialog(tipsUI, "card strengthening dialog release"); }

TrainTipsCardUpgradeCtl* GetTrainTipsCardUpgradeCtl() {
    if (gUIMgr == nullptr) return nullptr;
    return dynamic_cast<TrainTipsCardUpgradeCtl*>(gUIMgr->Catalogue().Get<TrainTipsCardUpgradePort>("gTrainTipsCardUpgradeCtl"));
}

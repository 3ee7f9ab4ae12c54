#include "game/ui/train/train_tips/train_tips_skill_improve.h"

#include <algorithm>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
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
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kEffect = "strengthen";
constexpr float kFlyDelay = 2.0f / 3;
constexpr float kFlyTime = 2.0f / 3;
constexpr float kParticleTime = 1.5f;
constexpr std::string_view kFile = TrainTipsCtl::kLayoutFile;

engine::Scheduler& Timers() { return engine::Director::Get().GetScheduler(); }

void Close() {
    if (gUIMgr != nullptr) gUIMgr->CloseTrainTipsSkillImproveUI();
}

void Send(int key, bool withEnabled) {
    if (gEvent == nullptr) return;
    if (withEnabled) {
        gEvent->Send(key, engine::Value{{"enabled", true}});
    } else {
        gEvent->Send(key);
    }
}

}  // namespace

TrainTipsSkillImproveUI::~TrainTipsSkillImproveUI() { Destroy(); }

void TrainTipsSkillImproveUI::Init() {
    tips_ = GetTrainTipsCtl();
    if (tips_ == nullptr || tips_->GetUILayer() == nullptr) {
        tips_ = nullptr;
        return;
    }
    HideAllPanel();
    InitTouchCallback();
}

engine::Widget* TrainTipsSkillImproveUI::GetUILayer() const { return tips_ != nullptr ? tips_->GetRoot() : nullptr; }

void TrainTipsSkillImproveUI::StopScheduler() {
    if (schedulerId_ != engine::kNoSchedule) Timers().Unschedule(schedulerId_);
    if (particleTimer_ != engine::kNoSchedule) Timers().Unschedule(particleTimer_);
    schedulerId_ = particleTimer_ = engine::kNoSchedule;
}

void TrainTipsSkillImproveUI::Destroy() {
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

void TrainTipsSkillImproveUI::HideAllPanel() const { tips_->HideAllPanel(); }

void TrainTipsSkillImproveUI::InitTouchCallback() {
    for (const char* path : {"PanelSkillImproveFail/BtnFail", "PanelSkillImproveSuccess/BtnSuccess"}) {
        train_ui::OnEnded(tips_->GetPanel(path), [] {
            Close();
            Send(EventId::E_TRAIN_SKILL_IMPROVE_RESULT_CONFIRM, true);
        });
    }
    train_ui::OnEnded(tips_->GetPanel("PanelSkillImproveEffect"), [] {
        Close();
        Send(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, false);
    });
    train_ui::OnEnded(tips_->GetPanel("PanelErrorTips/BtnOk"), [] { Close(); });
}

void TrainTipsSkillImproveUI::ShowErrorTipsPanel(const std::string& title, const std::optional<std::string>& tips) {
    if (tips_ == nullptr) return;
    engine::Widget* panel = tips_->GetPanel("PanelErrorTips");
    train_ui::ShowPanel(panel, true);
    if (auto* lbl = train_ui::Find<engine::Label>(panel, "LblTitle", kFile)) lbl->SetText(title);
    if (auto* lbl = train_ui::Find<engine::Label>(panel, "lblTips", kFile)) {
        lbl->SetVisible(tips.has_value());
        if (tips) lbl->SetText(*tips);
    }
}

void TrainTipsSkillImproveUI::ShowSkillImproveEffectPanel(const std::vector<SkillImproveJpCardInfo>& offerings) {
    if (tips_ == nullptr) return;
    ShowSkillImproveEffect(offerings);
}

void TrainTipsSkillImproveUI::ShowSkillImproveEffect(const std::vector<SkillImproveJpCardInfo>& offerings) {
    if (gSoundMgr != nullptr) gSoundMgr->Play(SoundMgr::EFFECT_STRENGTHEN_PROCESS);
    engine::Widget* panel = tips_->GetPanel("PanelSkillImproveEffect");
    train_ui::ShowPanel(panel, true);
    panelEffect_ = train_ui::Find(panel, "PanelEffect", kFile);
    panelMainCard_ = train_ui::Find(panel, "panelMainCard", kFile);
    if (panelEffect_ == nullptr || panelMainCard_ == nullptr) return;
    if (const TrainCardInfo* main = gTrainData.GetMainCardInfo()) {
        const std::size_t before = panelMainCard_->GetNodes().size();
        train_utils::SetMainCardImage(panelMainCard_, *main);
        const auto nodes = panelMainCard_->GetNodes();
        if (nodes.size() > before) mainPicture_ = engine::RefPtr<engine::Node>(nodes.back());
    }
    offeringCount_ = static_cast<int>(std::min<std::size_t>(offerings.size(), kMaxOfferings));
    for (int k = 1; k <= kMaxOfferings; ++k) {
        auto* img = train_ui::Find<engine::ImageView>(panel, "ImgCard" + std::to_string(k), kFile);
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
        kFlyDelay, "skill strengthening glows");
}

void TrainTipsSkillImproveUI::ShowAnimation(const char* movement, int zOrder) {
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

void TrainTipsSkillImproveUI::ShowParticle() {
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
        kParticleTime, "skill strengthening particles");
}

void TrainTipsSkillImproveUI::FinishEffect() {
    Close();  // destroys this dialog
    Send(EventId::E_TRAIN_SKILL_IMPROVE_SHOW_RESULT, false);
}

void TrainTipsSkillImproveUI::CardsFlyToCenter() {
    engine::Widget* layerRoot = GetUILayer();
    if (layerRoot == nullptr || panelMainCard_ == nullptr) return;
    const engine::Vec2 target = panelMainCard_->WorldAnchorPosition();
    engine::Widget* panel = tips_->GetPanel("PanelSkillImproveEffect");
    for (int k = 1; k <= offeringCount_; ++k) {
        auto* img = train_ui::Find(panel, "ImgCard" + std::to_string(k), kFile);
        if (img == nullptr) continue;
        img->SetVisible(false);
        engine::RefPtr<engine::Sprite> glow = engine::Sprite::Create(gImagesPath + "/train_common/strengthen_glow.png");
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
                "skill glow landed")));
    }
}

void TrainTipsSkillImproveUI::ShowSkillImproveFailPanel() {
    if (tips_ != nullptr) train_ui::ShowPanel(tips_->GetPanel("PanelSkillImproveFail"), true);
}

void TrainTipsSkillImproveUI::ShowSkillImproveSuccessPanel() {
    if (tips_ != nullptr) train_ui::ShowPanel(tips_->GetPanel("PanelSkillImproveSuccess"), true);
}

void TrainTipsSkillImproveCtl::Init(const engine::Value&) {
    if (tipsUI) Destroy();
    tipsUI = std::make_unique<TrainTipsSkillImproveUI>();
    tipsUI->Init();
}

void TrainTipsSkillImproveCtl::Destroy() { train_ui::ReleaseDialog(tipsUI, "skill strengthening dialog release"); }

TrainTipsSkillImproveCtl* GetTrainTipsSkillImproveCtl() {
    if (gUIMgr == nullptr) return nullptr;
    return dynamic_cast<TrainTipsSkillImproveCtl*>(gUIMgr->Catalogue().Get<TrainTipsSkillImprovePort>("gTrainTipsSkillImproveCtl"));
}

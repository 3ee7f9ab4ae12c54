/*
 * Plays the strengthening timeline on the tips layer as a chain of callbacks. Start fills in the
 * card pictures and then sets off two tracks: the armature's Animation1, Animation2 and the
 * particles, which end in the done callback, and a timer that sends one glow per offering into the
 * main card. The timer, frame and action callbacks each hold a weak reference to alive_, which
 * Stop resets, so one left over from an earlier run does nothing. Start and the destructor both go
 * through Stop.
 */
#include "game/ui/train/train_tips/strengthen_effect.h"

#include <algorithm>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "game/common/path_cfg.h"
#include "game/ui/screen_kit.h"
#include "game/ui/train/train_data.h"
#include "game/ui/train/train_tips/train_effect_view_ctl.h"
#include "game/ui/train/train_tips/train_tips_ctl.h"
#include "game/ui/train/train_ui_support.h"
#include "game/ui/train/train_utils.h"

namespace {

constexpr const char* kEffect = "strengthen";
// The glows leave 2/3 second after Start and fly for another 2/3, so they land about 4/3 seconds
// in, however long the armature's animations take.
constexpr float kFlyDelay = 2.0f / 3;
constexpr float kFlyTime = 2.0f / 3;
constexpr float kParticleTime = 1.5f;
constexpr std::string_view kFile = TrainTipsCtl::kLayoutFile;

}  // namespace

StrengthenEffect::~StrengthenEffect() { Stop(); }

void StrengthenEffect::Start(engine::Widget* layer, engine::Widget* panel, const std::vector<std::string>& offeringImages, int slots,
                             std::function<void()> done) {
    // Ends a run that is still going, whose nodes and timers would otherwise mix with the new
    // ones. It also clears layer_, which then stays null if the lookups below fail.
    Stop();
    panelEffect_ = train_ui::Find(panel, "PanelEffect", kFile);
    panelMainCard_ = train_ui::Find(panel, "panelMainCard", kFile);
    if (layer == nullptr || panelEffect_ == nullptr || panelMainCard_ == nullptr) return;
    layer_ = layer;
    panel_ = panel;
    done_ = std::move(done);
    alive_ = std::make_shared<int>(0);
    if (const TrainCardInfo* main = gTrainData.GetMainCardInfo()) {
        // The picture that SetMainCardImage adds is found by comparing node counts: its node is
        // kept for Stop only if the list has grown, so a node that was there before is not taken
        // for it.
        const std::size_t before = panelMainCard_->GetNodes().size();
        train_utils::SetMainCardImage(panelMainCard_, *main);
        const auto nodes = panelMainCard_->GetNodes();
        if (nodes.size() > before) mainPicture_ = engine::RefPtr<engine::Node>(nodes.back());
    }
    // With three pictures and five slots the count is 3: ImgCard1 to ImgCard3 show pictures 0 to
    // 2, and ImgCard4 and ImgCard5 are hidden. Pictures beyond the slots are dropped.
    offeringCount_ = std::min(static_cast<int>(offeringImages.size()), slots);
    for (int k = 1; k <= slots; ++k) {
        auto* img = train_ui::Find<engine::ImageView>(panel, "ImgCard" + std::to_string(k), kFile);
        if (img == nullptr) continue;
        img->SetVisible(k <= offeringCount_);
        if (k <= offeringCount_) img->LoadTexture(offeringImages[static_cast<std::size_t>(k - 1)]);
    }
    engine::ArmatureCache::Instance().AddArmatureFileInfo(TrainEffectViewCtl::EffectFile(kEffect));
    ShowAnimation("Animation1", 0);
    std::weak_ptr<int> alive = alive_;
    flyTimer_ = screen_kit::FrameScheduler().ScheduleOnce(
        [this, alive] {
            if (alive.expired()) return;
            flyTimer_ = engine::kNoSchedule;
            CardsFlyToCenter();
        },
        kFlyDelay, "strengthening glows");
}

void StrengthenEffect::Stop() {
    if (flyTimer_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(flyTimer_);
    if (particleTimer_ != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(particleTimer_);
    flyTimer_ = particleTimer_ = engine::kNoSchedule;
    alive_.reset();
    done_ = nullptr;
    if (mainPicture_) mainPicture_->RemoveFromParent(true);
    if (armature_) armature_->RemoveFromParent(true);
    if (particles_) particles_->RemoveFromParent(true);
    for (auto& glow : glows_) glow->RemoveFromParent(true);
    mainPicture_.Reset();
    armature_.Reset();
    particles_.Reset();
    glows_.clear();
    // layer_ is set only once Start is past its checks, and Start then goes on to add the armature
    // file, so this removal has an add to match.
    if (layer_ != nullptr) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(TrainEffectViewCtl::EffectFile(kEffect));
    layer_ = panel_ = panelEffect_ = panelMainCard_ = nullptr;
}

void StrengthenEffect::ShowAnimation(const char* movement, int zOrder) {
    engine::RefPtr<engine::Armature> armature = engine::Armature::Create(kEffect);
    armature->SetPosition({480, 320});
    panelEffect_->AddNode(armature, zOrder);
    armature_ = armature;
    engine::Armature* raw = armature.Get();
    std::weak_ptr<int> alive = alive_;
    const bool first = std::string_view(movement) == "Animation1";
    armature->GetAnimation().SetFrameEventCallFunc([this, alive, raw, first](const std::string& ev, int) {
        if (ev != "aniFinish" || alive.expired()) return;
        // This runs from inside the armature's own animation. The extra reference keeps the node
        // until the callback returns, since removing it and resetting armature_ could drop the
        // last one.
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

void StrengthenEffect::ShowParticle() {
    particles_ = engine::ParticleSystem::Create(gEffectPath + "/parti_strengthen/parti_strengthen.plist");
    particles_->SetPosition({480, 80});
    panelEffect_->AddNode(engine::RefPtr<engine::Node>(particles_.Get()), 99);
    std::weak_ptr<int> alive = alive_;
    particleTimer_ = screen_kit::FrameScheduler().ScheduleOnce(
        [this, alive] {
            if (alive.expired()) return;
            // The timer has fired, so its handle is forgotten before done can lead to Stop, which
            // would otherwise unschedule it.
            particleTimer_ = engine::kNoSchedule;
            if (particles_) particles_->RemoveFromParent(true);
            particles_.Reset();
            // the owner usually closes its dialog here, which stops this effect
            std::function<void()> done = std::move(done_);
            // The function runs from a local because Stop clears done_, which would destroy it in
            // the middle of its own call. No member is touched after the call.
            done_ = nullptr;
            if (done) done();
        },
        kParticleTime, "strengthening particles");
}

void StrengthenEffect::CardsFlyToCenter() {
    if (layer_ == nullptr || panelMainCard_ == nullptr) return;
    const engine::Vec2 target = panelMainCard_->WorldAnchorPosition();
    for (int k = 1; k <= offeringCount_; ++k) {
        auto* img = train_ui::Find(panel_, "ImgCard" + std::to_string(k), kFile);
        if (img == nullptr) continue;
        img->SetVisible(false);
        engine::RefPtr<engine::Sprite> glow = engine::Sprite::Create(gImagesPath + "/train_common/strengthen_glow.png");
        glow->SetPosition(img->WorldAnchorPosition());
        layer_->AddNode(glow, 100);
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
                    // Drops just this glow, matched by pointer; others may still be in flight and
                    // must stay in glows_ for Stop to remove.
                    std::erase_if(glows_, [raw](const engine::RefPtr<engine::Node>& g) { return g.Get() == raw; });
                },
                "glow landed")));
    }
}

/*
 * Builds the prologue's layer, plays its animation and takes both down again. Init makes the layer
 * with the clipped armature and the skip label; from then on the armature's frame events shake the
 * scene, flash white or end the show. The closures act only while layer_ is still the layer they
 * were made for, and both ways of ending move layer_ out before anything else. CloseUI reports the
 * end through the callback, while DesToryAllRes drops the callback uncalled.
 */
#include "game/ui/intro/intro.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/ui/label_widgets.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"

namespace {

std::string ArmatureFile() { return fmt::format("{}/{}/{}.ExportJson", gEffectPath, Intor::kArmature, Intor::kArmature); }

}  // namespace

Intor::~Intor() {
    if (layer_) layer_->RemoveFromParent(true);
}

// Only builds the layer; putting it on screen is left to the caller, who gets it from
// getIntroLayer().
void Intor::Init(std::function<void()> callback) {
    // a later Init builds everything afresh
    if (layer_) layer_->RemoveFromParent(true);
    callback_ = std::move(callback);
    layer_ = engine::MakeRef<engine::TouchGroup>();
    flash_.Reset();
    const engine::Size screen = gDeviceLogicResolutionSize;
    const engine::Size design = gUIDesignResolutionSize;

    // The stencil is the design area centred on the screen: with a screen 1000 wide and a design
    // 960 wide it spans x 20 to 980.
    auto stencil = engine::MakeRef<engine::Node>();
    stencil->SetContentSize(design);
    stencil->SetAnchorPoint({0.5f, 0.5f});
    stencil->SetPosition({screen.width / 2, screen.height / 2});
    clipping_ = engine::MakeRef<engine::ClippingNode>(stencil);
    clipping_->SetContentSize(screen);
    layer_->AddChild(clipping_, 1);

    armatureLoaded_ = engine::ArmatureCache::Instance().AddArmatureFileInfo(ArmatureFile());
    engine::RefPtr<engine::Armature> armature = engine::Armature::Create(kArmature);
    armature->SetName(kArmature);
    armature->SetPosition({screen.width / 2, screen.height / 2});
    // Kept only to compare with layer_, never dereferenced, so it may outlive the layer it names.
    engine::TouchGroup* owner = layer_.Get();
    armature->GetAnimation().SetFrameEventCallFunc([this, owner](const std::string& event, int) {
        // events of an animation whose layer has gone reach nobody
        if (layer_.Get() != owner) return;
        if (event == "aniFinish") {
            CloseUI();
        } else if (event == "rockBegin") {
            ZhenPingEff();
        } else if (event == "flash") {
            ShanPingEff();
        }
    });
    armature->GetAnimation().Play("Animation1", 0);
    clipping_->AddChild(armature);

    auto skipGroup = engine::MakeRef<engine::TouchGroup>();
    auto skip = engine::MakeRef<engine::Label>();
    skip->SetName("lblSkip");
    skip->SetFontSize(24);
    skip->SetText("跳过");
    skip->SetAnchorPoint({1, 1});
    skip->SetPosition({screen.width - kSkipInset, screen.height - kSkipInset});
    skip->SetTouchEnabled(true);
    skip->AddTouchEventListener([this, owner](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended && layer_.Get() == owner) CloseUI();
    });
    skipGroup->AddWidget(skip);
    layer_->AddChild(skipGroup, 2);
}

void Intor::DesToryAllRes() {
    if (!layer_) return;
    engine::RefPtr<engine::TouchGroup> layer = std::move(layer_);
    layer->RemoveFromParent(true);
    clipping_.Reset();
    flash_.Reset();
    callback_ = nullptr;
    // Unloads only what Init reported as loaded; clearing the flag afterwards keeps the two calls
    // paired.
    if (armatureLoaded_) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(ArmatureFile());
    armatureLoaded_ = false;
}

void Intor::CloseUI() {
    // the layer is the proof of a running animation: a second end finds none
    if (!layer_) return;
    // The frame event or tap that led here comes from inside this layer, so the local reference
    // holds the tree until the function ends.
    engine::RefPtr<engine::TouchGroup> layer = std::move(layer_);
    layer->RemoveFromParent(true);
    clipping_.Reset();
    flash_.Reset();
    if (armatureLoaded_) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(ArmatureFile());
    armatureLoaded_ = false;
    // Taken out before the call, with all other state already cleared, so a callback that calls
    // Init again does not have its new callback wiped.
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
}

// Moves the whole running scene, not just the prologue's layer. The four steps add up to zero (-20
// and +20 across, +20 and -20 up), so the scene ends where it began after 4 * 0.05 = 0.2 s; a
// changed step needs its opposite.
void Intor::ZhenPingEff() {
    engine::Scene* scene = engine::Director::Get().GetRunningScene();
    if (scene == nullptr) return;
    const float d = kShakeDistance;
    scene->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::MoveBy>(kShakeStep, engine::Vec2{-d, 0}),
        engine::MakeRef<engine::MoveBy>(kShakeStep, engine::Vec2{d, 0}),
        engine::MakeRef<engine::MoveBy>(kShakeStep, engine::Vec2{0, d}),
        engine::MakeRef<engine::MoveBy>(kShakeStep, engine::Vec2{0, -d})}));
}

void Intor::ShanPingEff() {
    if (!layer_) return;
    // A flash cued while the last one is still fading in replaces it.
    if (flash_) flash_->RemoveFromParent(true);
    flash_ = engine::MakeRef<engine::ColorLayer>(engine::Color4{255, 255, 255, 255}, gDeviceLogicResolutionSize);
    flash_->SetOpacity(0);
    engine::ColorLayer* flash = flash_.Get();
    layer_->AddChild(flash_, 3);
    flash_->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::FadeIn>(kFlashTime), engine::MakeRef<engine::CallFunc>([this, flash] {
            flash->StopAllActions();
            // The action runs on the flash itself, so a reference must be held before the parent
            // lets go of it.
            engine::RefPtr<engine::ColorLayer> keep(flash);
            flash->RemoveFromParent(true);
            // Leaves flash_ alone if it already names a newer flash.
            if (flash_.Get() == flash) flash_.Reset();
        })}));
}

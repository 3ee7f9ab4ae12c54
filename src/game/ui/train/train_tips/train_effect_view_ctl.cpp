/*
 * Runs one armature effect on a touch layer and takes the layer away afterwards. Entering the
 * scene takes a strong reference to itself in self and starts the effect; the effect's end
 * schedules a close, and the close removes the view, lets go of self and calls the unload
 * callback. Exit and cleanup can also release self, for a view that goes away before its close.
 */
#include "game/ui/train/train_tips/train_effect_view_ctl.h"

#include "engine/anim/armature.h"
#include "engine/anim/armature_data.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/touch/touch_dispatcher.h"
#include "game/common/path_cfg.h"
#include "game/ui/screen_kit.h"

std::string TrainEffectViewCtl::EffectFile(const std::string& name) {
    return gEffectPath + "/" + name + "/" + name + ".ExportJson";
}

// Gives an empty reference unless a shared_ptr owns the object; the node events and timers would
// then do nothing, so the controller has to be created as shared.
std::weak_ptr<TrainEffectViewCtl> TrainEffectViewCtl::WeakSelf() {
    return std::static_pointer_cast<TrainEffectViewCtl>(weak_from_this().lock());
}

TrainEffectViewCtl::~TrainEffectViewCtl() {
    if (schedulerId != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(schedulerId);
}

engine::RefPtr<engine::Node> TrainEffectViewCtl::loadView() {
    if (!view) willLoadView();
    return engine::RefPtr<engine::Node>(view.Get());
}

void TrainEffectViewCtl::willLoadView() {
    view = engine::MakeRef<engine::TouchLayer>();
    view->SetContentSize(engine::Director::Get().DesignSize());
    // every touch that begins while the effect shows is taken and dropped
    view->SetTouchHandler(-1, true, {[](const engine::Touch&) { return true; }, {}, {}, {}});
    // The view belongs to this controller, so handlers that held it strongly would form a cycle
    // that keeps both alive.
    std::weak_ptr<TrainEffectViewCtl> weak = WeakSelf();
    view->SetEventHandler(engine::NodeEvent::Enter, [weak] {
        if (auto me = weak.lock()) me->onEnter();
    });
    view->SetEventHandler(engine::NodeEvent::Exit, [weak] {
        if (auto me = weak.lock()) me->onExit();
    });
    view->SetEventHandler(engine::NodeEvent::Cleanup, [weak] {
        if (auto me = weak.lock()) me->cleanUp();
    });
}

void TrainEffectViewCtl::onEnter() {
    self = shared_from_this();
    if (playOverride) {
        // A play function set from outside replaces playEffect and its aniFinish hook, so it has
        // to see to closeWithDelay itself.
        playOverride(*this);
    } else {
        playEffect();
    }
}

void TrainEffectViewCtl::playEffect() {
    engine::ArmatureCache::Instance().AddArmatureFileInfo(EffectFile(effectName));
    engine::RefPtr<engine::Armature> armature = engine::Armature::Create(effectName);
    const engine::Size size = view->GetContentSize();
    armature->SetPosition({size.width / 2, size.height / 2});
    view->AddChild(armature);
    std::weak_ptr<TrainEffectViewCtl> weak = WeakSelf();
    armature->GetAnimation().SetFrameEventCallFunc([weak](const std::string& ev, int) {
        if (ev != "aniFinish") return;
        if (auto me = weak.lock()) me->closeWithDelay(1);
    });
    armature->GetAnimation().Play("Animation1");
}

void TrainEffectViewCtl::closeWithDelay(float seconds) {
    // The first request wins: while a close is pending, a later call with another delay changes
    // nothing.
    if (schedulerId != engine::kNoSchedule) return;
    std::weak_ptr<TrainEffectViewCtl> weak = WeakSelf();
    schedulerId = screen_kit::FrameScheduler().ScheduleOnce(
        [weak] {
            auto me = weak.lock();
            if (!me) return;
            me->schedulerId = engine::kNoSchedule;
            me->willUnloadView();
        },
        seconds, "train effect close");
}

void TrainEffectViewCtl::willUnloadView() {
    // Removing the view can run onExit and cleanUp, which both let go of self; this copy keeps the
    // object alive to the end of the method.
    std::shared_ptr<TrainEffectViewPort> keep = self;
    if (view) view->RemoveFromParent(true);
    view.Reset();
    // The callback is taken out and run last, when view and self are already cleared, so it finds
    // this effect fully gone.
    std::function<void()> callback = std::move(unloadDelegate);
    unloadDelegate = nullptr;
    self.reset();
    if (callback) callback();
}

// The view is cleaned up with what holds it (its scene torn down while the effect plays): nobody
// shows it again, so it holds itself no longer.
void TrainEffectViewCtl::cleanUp() {
    if (schedulerId != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(schedulerId);
    schedulerId = engine::kNoSchedule;
    std::shared_ptr<TrainEffectViewPort> keep = std::move(self);
}

void TrainEffectViewCtl::onExit() {
    engine::ArmatureCache::Instance().RemoveArmatureFileInfo(EffectFile(effectName));
    // a view taken away with its scene holds nobody any more
    if (schedulerId == engine::kNoSchedule && self && view && view->GetParent() != nullptr) return;
    if (schedulerId != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(schedulerId);
    schedulerId = engine::kNoSchedule;
    std::shared_ptr<TrainEffectViewPort> keep = std::move(self);
}

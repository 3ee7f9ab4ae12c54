#pragma once
// TrainEffectViewCtl: a full-screen layer that swallows every touch, plays one armature effect
// once, removes itself one second after the effect's "aniFinish" frame event (or on the next
// frame for a delay of 0) and then runs its unload callback. A new one for every use, made by
// gUIMgr->LoadTrainEffects(); it keeps itself alive while its view is on screen.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scheduler.h"
#include "engine/touch/touch_layer.h"

class TrainEffectViewCtl : public std::enable_shared_from_this<TrainEffectViewCtl> {
public:
    static constexpr std::string_view kScreenName = "TrainEffectViewCtl (ui/train/train_tips/train_effect_view_ctl)";
    // The armature's data file: <effects folder>/<name>/<name>.ExportJson.
    static std::string EffectFile(const std::string& name);

    virtual ~TrainEffectViewCtl();

    engine::RefPtr<engine::Node> loadView();
    void setEffectName(std::string name) { effectName = std::move(name); }
    void setUnloadDelegate(std::function<void()> callback) { unloadDelegate = std::move(callback); }
    // Replaces the effect this instance plays, before its view goes on screen.
    void setPlayEffect(std::function<void(TrainEffectViewCtl&)> play) { playOverride = std::move(play); }
    // A one-shot close after that delay (0: the next frame); a pending close starts no other.
    void closeWithDelay(float seconds);
    engine::Node* GetView() const { return view.Get(); }
    const std::string& GetEffectName() const { return effectName; }
    bool IsClosing() const { return schedulerId != engine::kNoSchedule; }

protected:
    void willLoadView();
    void onEnter();
    void onExit();
    void cleanUp() {}
    void willUnloadView();
    virtual void playEffect();

private:
    engine::RefPtr<engine::TouchLayer> view;
    engine::ScheduleHandle schedulerId = engine::kNoSchedule;
    std::string effectName;
    std::function<void()> unloadDelegate;
    std::function<void(TrainEffectViewCtl&)> playOverride;
    // Held while the view is on screen, so the timers and frame events have someone to call.
    std::shared_ptr<TrainEffectViewCtl> self;
};

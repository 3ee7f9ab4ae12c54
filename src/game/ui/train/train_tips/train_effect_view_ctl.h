#pragma once
// TrainEffectViewCtl: a full-screen layer that swallows every touch, plays one armature effect
// once, removes itself one second after the effect's "aniFinish" frame event (or on the next
// frame for a delay of 0) and then runs its unload callback. A new one for every use, made by
// gUIMgr->LoadTrainEffects() through the catalogue's maker that RegisterTrainScreens sets; it
// keeps itself alive while its view is on screen.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scheduler.h"
#include "engine/touch/touch_layer.h"
#include "game/ui/ui_ports_dialogs.h"

class TrainEffectViewCtl : public TrainEffectViewPort {
public:
    // The armature's data file: <effects folder>/<name>/<name>.ExportJson.
    static std::string EffectFile(const std::string& name);

    ~TrainEffectViewCtl() override;

    engine::RefPtr<engine::Node> loadView() override;
    void setEffectName(std::string name) override { effectName = std::move(name); }
    void setUnloadDelegate(std::function<void()> callback) override { unloadDelegate = std::move(callback); }
    void setPlayEffect(std::function<void(TrainEffectViewPort&)> play) override { playOverride = std::move(play); }
    void closeWithDelay(float seconds) override;
    engine::Node* GetView() const override { return view.Get(); }
    const std::string& GetEffectName() const override { return effectName; }
    bool IsClosing() const override { return schedulerId != engine::kNoSchedule; }

protected:
    void willLoadView();
    void onEnter();
    void onExit();
    void cleanUp();
    void willUnloadView();
    virtual void playEffect();

private:
    // A weak reference of this view's own type for its timers and node events.
    std::weak_ptr<TrainEffectViewCtl> WeakSelf();

    engine::RefPtr<engine::TouchLayer> view;
    engine::ScheduleHandle schedulerId = engine::kNoSchedule;
    std::string effectName;
    std::function<void()> unloadDelegate;
    std::function<void(TrainEffectViewPort&)> playOverride;
    // Held while the view is on screen, so the timers and frame events have someone to call.
    std::shared_ptr<TrainEffectViewPort> self;
};

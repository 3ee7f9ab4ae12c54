#pragma once
// The fourteen-day login reward (`gActivityLoginRewardUI`), "ActivityLoginReward.json": each
// day's reward from `loginReward_config` and a stamp on every day up to the login-day count;
// on the first login of the day today's stamp is played. It only shows: nothing is requested.
#include <functional>
#include <utility>

#include "engine/anim/armature.h"
#include "engine/scheduler.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class ActivityLoginRewardUI : public LoginRewardUIPort {
public:
    static constexpr const char* kLayoutFile = "ActivityLoginReward.json";
    static constexpr int kDays = 14;
    static constexpr const char* kStampName = "loginRewardStamp";
    static constexpr const char* kStampEffect = "effect1106_award";
    static const LayoutLookups& Layout();

    ~ActivityLoginRewardUI() override;

    void Init(bool bFirstLoad, std::function<void()> uFuncCall) override;
    std::function<void()> TakeCloseCallback() override { return std::exchange(closeCallBackFunc, nullptr); }
    engine::Node* GetLayer() override { return uiLayer.Get(); }
    engine::Widget* GetRoot() const { return root.Get(); }
    void Destroy() override;
    // Today's stamp animation while it plays, or nothing.
    engine::Armature* Playing() const { return particle_.Get(); }

private:
    void RefreshUI(bool bFirstLoad);
    void TouchEvent();
    void AddParticle(engine::Widget* panel);
    void StopParticle();

    engine::RefPtr<engine::Widget> root;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::Widget* rootPanel = nullptr;
    std::function<void()> closeCallBackFunc;
    engine::RefPtr<engine::Armature> particle_;
    engine::ScheduleHandle nextFrame_ = engine::kNoSchedule;
};

#pragma once
// The busy indicator: while the client waits for the game server it takes every touch at
// priority -1 (ordinary screens at 0 get none; pop-ups, guide masks, button lists and overlays
// still do) and shows its spinning animation only once the wait has lasted 2.0 s. One shared
// instance, built by the screen manager's first ShowActivityIndicator and kept for the run; the
// manager drives EnterEvent and ExitEvent, not the touch group's own scene events.
#include "engine/anim/armature.h"
#include "engine/scheduler.h"
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"

class Activity {
public:
    static constexpr int kTouchPriority = -1;

    Activity() = default;
    ~Activity();
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    static const LayoutLookups& Layout();

    Activity* Init(engine::RefPtr<engine::Widget> rootPanel);
    engine::TouchGroup* GetUILayer() const { return uiLayer.Get(); }
    // Adds the animation to "centerPanel" and plays it with its own looping.
    void ShowIndicator();
    void EnterEvent();
    // Takes the animation off without clean-up, so it can be added again.
    void ExitEvent();
    // The indicator is never torn down.
    void Destroy() {}

    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> rootPanel;
    engine::Widget* panelCenter = nullptr;
    engine::RefPtr<engine::Armature> oArmature;
    bool isAdded = false;

private:
    engine::ScheduleHandle placeHandle_ = engine::kNoSchedule;
};

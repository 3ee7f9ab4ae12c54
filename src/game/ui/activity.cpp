/*
 * Builds the busy indicator's touch layer, panel and animation once, then only adds and removes
 * the animation as waits begin and end. Init must run first, since the enter and exit paths use
 * oArmature without a test. If the layout is missing, the layer still takes touches but the
 * animation is never attached.
 */
#include "game/ui/activity.h"

#include "engine/anim/armature_data.h"
#include "engine/log.h"
#include "game/common/path_cfg.h"
#include "game/ui/screen_kit.h"

const LayoutLookups& Activity::Layout() {
    static const LayoutLookups kLayout{"Activity", "Indicator.json", {{"centerPanel", "Panel"}}};
    return kLayout;
}

Activity::~Activity() {
    // The pending placement captures this, so it must not outlive the object.
    screen_kit::FrameScheduler().Unschedule(placeHandle_);
    if (uiLayer) uiLayer->RemoveTouchHandler();
}

Activity* Activity::Init(engine::RefPtr<engine::Widget> root) {
    uiLayer = engine::MakeRef<engine::TouchGroup>(kTouchPriority);
    // claims every touch wherever it lands, so only handlers before -1 still see touches
    engine::TouchCallbacks swallowAll;
    swallowAll.began = [](const engine::Touch&) { return true; };
    uiLayer->SetTouchHandler(kTouchPriority, true, std::move(swallowAll));
    rootPanel = std::move(root);
    if (rootPanel) {
        uiLayer->AddWidget(rootPanel);
        panelCenter = engine::FindWidget<engine::Widget>(*rootPanel, "centerPanel", "Indicator.json");
    } else {
        engine::LogError("Activity: Indicator.json gave no layout");
    }
    // The animation file has to be registered before Create can find load0909 by name.
    engine::ArmatureCache::Instance().AddArmatureFileInfo(gEffectPath + "/load0909/load0909.ExportJson");
    oArmature = engine::Armature::Create("load0909");
    // the panel has its final size once its layer is laid out: place the animation a frame later
    placeHandle_ = screen_kit::FrameScheduler().ScheduleNextFrame(
        [this] {
            placeHandle_ = engine::kNoSchedule;
            if (panelCenter == nullptr) return;
            oArmature->SetPosition(screen_kit::SlotCentre(*panelCenter));
        },
        "Activity place animation");
    return this;
}

void Activity::ShowIndicator() {
    // The parent test keeps a repeated show from adding the node twice; the animation restarts
    // either way.
    if (panelCenter != nullptr && oArmature->GetParent() == nullptr) panelCenter->AddNode(oArmature);
    oArmature->GetAnimation().Play("Animation1");
}

void Activity::EnterEvent() {
    ShowIndicator();
    isAdded = true;
}

void Activity::ExitEvent() {
    isAdded = false;
    // An exit without an earlier enter finds no parent and changes nothing.
    if (oArmature->GetParent() != nullptr) {
        if (panelCenter != nullptr && panelCenter->IsAttachedNode(oArmature.Get())) {
            panelCenter->RemoveNode(oArmature.Get(), false);
        } else {
            oArmature->RemoveFromParent(false);
        }
    }
}

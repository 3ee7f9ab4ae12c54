/*
 * Ties a screen object to engine nodes so that entering, leaving and clean-up of the node call the
 * screen's own virtual methods. UIBase hooks a touch group it creates around the panel, while
 * BasicUI hooks the panel itself. Both unhook the old node before taking a new one and again on
 * destruction.
 */
#include "game/ui/ui_base.h"

#include "engine/log.h"
#include "game/ui/ui_manager.h"

UIBase::UIBase(std::string screenName) : screenName_(std::move(screenName)) {}

namespace {

void Unhook(engine::Node& node) {
    node.SetEventHandler(engine::NodeEvent::Enter, nullptr);
    node.SetEventHandler(engine::NodeEvent::Exit, nullptr);
    node.SetEventHandler(engine::NodeEvent::Cleanup, nullptr);
}

}  // namespace

// the touch group may outlive this object (a layer still holds it): unhook it
UIBase::~UIBase() {
    if (uiLayer) Unhook(*uiLayer);
}

void UIBase::RouteNodeEvents(engine::Node& node) {
    // Once Destroy has dropped uiLayer, the destructor cannot reach the group to unhook it, so the
    // handlers check this token too.
    std::weak_ptr<void> alive = alive_;
    node.SetEventHandler(engine::NodeEvent::Enter, [this, alive] {
        if (!alive.expired()) EnterEvent();
    });
    node.SetEventHandler(engine::NodeEvent::Exit, [this, alive] {
        if (!alive.expired()) ExitEvent();
    });
    node.SetEventHandler(engine::NodeEvent::Cleanup, [this, alive] {
        if (!alive.expired()) Destroy();
    });
}

UIBase* UIBase::Init(engine::RefPtr<engine::Widget> rootWidget) {
    // a rebuilt screen: the old touch group no longer speaks for it
    if (uiLayer) Unhook(*uiLayer);
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    RouteNodeEvents(*uiLayer);
    rootPanel = std::move(rootWidget);
    if (rootPanel) {
        uiLayer->AddWidget(rootPanel);
    } else {
        engine::LogError("{}: no layout root to show", screenName_);
    }
    return this;
}

// Only the group is let go; rootPanel stays held until the next Init or destruction.
void UIBase::Destroy() {
    engine::LogInfo("Base Destroy");
    uiLayer.Reset();
}

void UIBase::InitEvents() {
    engine::Widget* btnClose = rootPanel ? rootPanel->FindChild("btnClose") : nullptr;
    if (btnClose == nullptr) return;
    std::weak_ptr<void> alive = alive_;
    btnClose->AddTouchEventListener([this, alive](engine::Widget*, engine::TouchEventType type) {
        if (alive.expired() || type != engine::TouchEventType::Ended) return;
        if (gUIMgr != nullptr) gUIMgr->CloseUI(*this);
    });
}

BasicUI::~BasicUI() {
    // The handlers hold a bare this with no token, so this unhooking is what keeps them from
    // reaching a dead object.
    if (rootPanel) Unhook(*rootPanel);
}

BasicUI* BasicUI::Init(engine::RefPtr<engine::Widget> panel) {
    if (rootPanel) Unhook(*rootPanel);
    rootPanel = std::move(panel);
    if (!rootPanel) return this;
    rootPanel->SetEventHandler(engine::NodeEvent::Enter, [this] { EnterEvent(); });
    rootPanel->SetEventHandler(engine::NodeEvent::Exit, [this] { ExitEvent(); });
    rootPanel->SetEventHandler(engine::NodeEvent::Cleanup, [this] { Destroy(); });
    return this;
}

engine::RefPtr<engine::TouchGroup> BasicUI::GetUILayer() {
    auto group = engine::MakeRef<engine::TouchGroup>();
    if (rootPanel) {
        engine::RefPtr<engine::Widget> keep = rootPanel;
        // Leaving without clean-up matters: clean-up would run Destroy on a panel that is only
        // moving.
        keep->RemoveFromParent(false);
        group->AddWidget(keep);
    }
    return group;
}

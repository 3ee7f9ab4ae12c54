#pragma once
// The two screen bases whose root is a layout panel.
//
// UIBase: a screen whose root is a touch group holding its layout panel (login, battle, result
// pop-ups, the message box ...). The derived class builds the panel from its layout file, calls
// Init(panel), then its own InitUI (find every widget once into typed members with Find<T>)
// and InitEvents. It is shown by adding GetUILayer() to a layer of the UI controller and closed
// by removing that touch group with clean-up, which runs ExitEvent and then Destroy; Destroy drops
// the screen's hold on its touch group, so a closed screen is built again before it shows again
// (a derived Destroy may keep it, as the message box does). The object is owned by whoever made
// it (a module instance or the screen manager); destroying the object unhooks it from its touch
// group, so nothing calls a dead screen.
//
// BasicUI: a panel screen placed into another screen's widget tree; its panel's own node events
// reach EnterEvent, ExitEvent and Destroy.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/common/base_class.h"

class UIBase {
public:
    // `screenName` names the screen (and its layout) in error messages.
    explicit UIBase(std::string screenName = "UIBase");
    virtual ~UIBase();
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;

    // Creates the touch group, routes its node events (enter: EnterEvent, exit: ExitEvent,
    // clean-up: Destroy), holds it and adds `rootWidget` to it as rootPanel.
    UIBase* Init(engine::RefPtr<engine::Widget> rootWidget);
    // Prints "Base Destroy" and drops the touch group.
    virtual void Destroy();
    virtual void InitUI() {}
    // The root panel's child "btnClose" closes the screen through the screen manager's CloseUI
    // when a touch on it ends. Screens with other controls override it.
    virtual void InitEvents();
    virtual void EnterEvent() {}
    virtual void ExitEvent() {}

    engine::TouchGroup* GetUILayer() const { return uiLayer.Get(); }
    engine::Widget* GetRootPanel() const { return rootPanel.Get(); }
    const std::string& GetScreenName() const { return screenName_; }

    int uid = -1;
    engine::RefPtr<engine::TouchGroup> uiLayer;
    engine::RefPtr<engine::Widget> rootPanel;

protected:
    // `path` below the root panel as a T; a missing or wrongly typed widget throws ScriptError
    // naming the screen and the path.
    template <typename T>
    T* Find(std::string_view path) const {
        if (!rootPanel) throw engine::ScriptError(screenName_ + ": no root panel to find '" + std::string(path) + "' in");
        return engine::FindWidget<T>(*rootPanel, path, screenName_);
    }
    // Listeners on widgets capture this token and do nothing once the screen object is gone.
    std::weak_ptr<void> AliveToken() const { return alive_; }

private:
    void RouteNodeEvents(engine::Node& node);

    std::string screenName_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class BasicUI : public BaseClass {
public:
    BasicUI() = default;
    ~BasicUI() override;
    std::string_view ClassName() const override { return "BasicUI"; }

    // Keeps the panel and routes its own node events to EnterEvent, ExitEvent and Destroy.
    BasicUI* Init(engine::RefPtr<engine::Widget> panel);
    engine::Widget* GetRootPanel() const { return rootPanel.Get(); }
    // A new touch group holding the panel on every call (the panel leaves any earlier one).
    engine::RefPtr<engine::TouchGroup> GetUILayer();
    virtual void Destroy() {}
    virtual void EnterEvent() {}
    virtual void ExitEvent() {}

    engine::RefPtr<engine::Widget> rootPanel;
};

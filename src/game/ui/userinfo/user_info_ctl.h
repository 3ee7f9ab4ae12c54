#pragma once
// `gUserInfoCtl`: the player's info strip that the transfer room embeds ("UserInfoPanel.json":
// name, level and VIP badge). It offers only what the room asks of it: its view's RefreshUI,
// which writes the player record's values, and GetRootPanel, built on first use and held for
// the run; the room adds the panel on open and takes it off on close.
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"

class UIMgr;

class UserInfoCtl {
public:
    static constexpr const char* kLayoutFile = "UserInfoPanel.json";
    static const LayoutLookups& Layout();

    class View {
    public:
        explicit View(UserInfoCtl& owner) : owner_(owner) {}
        void RefreshUI();

    private:
        UserInfoCtl& owner_;
    };

    engine::Widget* GetRootPanel();

    View ui{*this};

private:
    engine::RefPtr<engine::Widget> rootPanel;
};

UserInfoCtl& gUserInfoCtl();

void RegisterUserInfoPanel(UIMgr& mgr);

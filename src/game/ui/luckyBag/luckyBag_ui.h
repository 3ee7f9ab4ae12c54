#pragma once
// `gLuckyBagUi`: the lucky bag, a pop-up with a close and a buy button that nothing in the game
// opens (the screen manager's OpenAllLuckyBagUI can). The game server defines no lucky-bag
// request, so buying closes the bag and only logs. Its root and touch layer are built on the
// first GetLayer after an opening and dropped by Destroy; the object lives for the run.
#include "engine/ui/touch_group.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_lookups.h"
#include "game/ui/ui_ports_modules.h"

class UIMgr;

class LuckyBagUi : public LuckyBagUIPort {
public:
    static constexpr const char* kLayoutFile = "luckyBag.json";
    static const LayoutLookups& Layout();

    engine::Node* GetLayer() override;
    engine::Widget* GetRootl();
    void Destroy() override;
    void GoToMUIAndCloseMe();

private:
    void init();
    void Buy();

    engine::RefPtr<engine::Widget> rootl;
    engine::RefPtr<engine::TouchGroup> uiLayer;
};

// Registers the lucky bag with the screen manager.
void RegisterLuckyBagScreen(UIMgr& mgr);

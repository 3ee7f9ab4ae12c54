/*
 * Makes the guides available to the UI manager and hands the battle code its way to start the
 * fight tutorial.
 */
#include <memory>

#include "game/guide/beginner_guide.h"
#include "game/guide/fight_guide.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/ui_manager.h"

void RegisterGuideScreens(UIMgr& mgr) {
    mgr.Catalogue().Register<BeginnerGuidePort>([] { return std::make_unique<BeginnerGuide>(); });
    mgr.DeclareLayout(BeginnerGuide::SelectLayout());
    mgr.DeclareLayout(FightGuide::Layout());
    // Only this function is registered, with no catalogue factory: `FightGuide` lives in a
    // `shared_ptr` it holds to itself.
    SetFightGuideStarter(&StartFightGuide);
}

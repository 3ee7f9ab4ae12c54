#include "game/ui/activity/little_game_screens.h"

#include "game/ui/activity/activity_qanda_ui.h"
#include "game/ui/activity/activity_rem_card_ui.h"
#include "game/ui/ui_manager.h"

void RegisterLittleGames(UIMgr& mgr) {
    mgr.DeclareLayout(ActivityQAndAUI::Layout());
    mgr.DeclareLayout(ActivityQAndAUI::CheckLayout());
    mgr.DeclareLayout(ActivityQAndAUI::GetLayout());
    mgr.DeclareLayout(ActivityRemCardUI::Layout());
    mgr.DeclareLayout(ActivityRemCardUI::CheckLayout());
    mgr.DeclareLayout(ActivityRemCardUI::GetLayout());
    mgr.DeclareLayout(ActivityRemCardUI::RuleLayout());
}

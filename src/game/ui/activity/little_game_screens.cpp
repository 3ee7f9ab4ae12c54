/*
 * Ties each mini-game's view constant to a maker that builds a new page when called, then declares
 * the seven layouts those pages use to the UI manager.
 */
#include "game/ui/activity/little_game_screens.h"

#include "game/ui/activity/activity_const_define.h"
#include "game/ui/activity/activity_daily_life_ui.h"
#include "game/ui/activity/activity_qanda_ui.h"
#include "game/ui/activity/activity_rem_card_ui.h"
#include "game/ui/ui_manager.h"

void RegisterLittleGames(UIMgr& mgr) {
    // The reference matters: the makers go into the daily events' own table, and registering again
    // only replaces them.
    auto& pages = ActivityDailyLifeUI::PageMakers();
    pages[activity::SHOW_REMCARD_VIEW] = [] { return std::make_unique<ActivityRemCardUI>(); };
    pages[activity::SHOW_QANDA_VIEW] = [] { return std::make_unique<ActivityQAndAUI>(); };
    mgr.DeclareLayout(ActivityQAndAUI::Layout());
    mgr.DeclareLayout(ActivityQAndAUI::CheckLayout());
    mgr.DeclareLayout(ActivityQAndAUI::GetLayout());
    mgr.DeclareLayout(ActivityRemCardUI::Layout());
    mgr.DeclareLayout(ActivityRemCardUI::CheckLayout());
    mgr.DeclareLayout(ActivityRemCardUI::GetLayout());
    mgr.DeclareLayout(ActivityRemCardUI::RuleLayout());
}

/*
 * Hands the boss screens' factories and layouts to the screen manager; the reward popup and the
 * world boss controller are built only when a factory is called.
 */
#include "game/ui/boss/boss_screens.h"

#include "game/ui/boss/world_boss_reward_info.h"
#include "game/ui/boss/world_boss_ui.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_manager.h"

void RegisterBossScreens(UIMgr& mgr) {
    RegisterNewScreen<RankRewardInfoPort>(mgr.Catalogue(), [] { return std::make_shared<RankRewardInfoEntry>(); });
    mgr.DeclareLayout(WorldBossRewardInfo::Layout());
    mgr.Catalogue().Register<WorldBossCtlPort>([] { return std::make_unique<WorldBossCtl>(); });
    mgr.DeclareLayout(WorldBossUI::Layout());
}

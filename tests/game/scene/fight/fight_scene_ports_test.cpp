// The shipped set-up makes the monster battle reachable from the battle entry.
#include <gtest/gtest.h>

#include "game/ui/screen_maker.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_fight.h"
#include "support/fresh_client.h"

namespace {

TEST(FightScenePorts, TheMonsterBattleHasAMaker) {
    test_support::FreshClient client;
    ASSERT_NE(gUIMgr, nullptr);
    std::shared_ptr<PvEFightScenePort> first = NewScreen<PvEFightScenePort>(gUIMgr->Catalogue(), "test");
    std::shared_ptr<PvEFightScenePort> second = NewScreen<PvEFightScenePort>(gUIMgr->Catalogue(), "test");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "a new scene for each battle";
    EXPECT_FALSE(first->IsPvP());
}

}  // namespace

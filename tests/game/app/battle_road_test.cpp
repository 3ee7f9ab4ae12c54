// The battle road as the client registers it: the fight entry reaches the real battle scenes for
// shipped records, the defeat advice over a battle is the real pop-up whose links end that battle,
// and the ranking entry opens the real ranking pop-up, again after its own OK.
#include "game/scene/fight/fight_harness.h"
#include "game/scene/fight/fight_scene_entry.h"
#include "game/ui/ui_def.h"
#include "support/screen_driver.h"

namespace fight_test {
namespace {

// Sends a record through gUIMgr and lets the tests look at both ends: the port that comes back and
// the entry a finished battle adds to exits.
class BattleRoadTest : public FightHarness {
protected:
    // The fight entry of the screen manager; the finish callback leaves as the starting screens do.
    FightScenePort* EnterThroughManager(const FightData& record) {
        // The result is stored before the manager leaves the scene, so a test can read it once the
        // battle is gone. The id is the screen to open next: -1 after ExitFight(-1), or the one an
        // advice link names.
        gUIMgr->EnterFightScene(record, [this](bool won, std::int64_t hp, int id) {
            exits.push_back({won, hp, id});
            gUIMgr->ExitFightScene();
        }, nullptr, std::nullopt, std::nullopt);
        FightScenePort* port = gUIMgr->GetCurrentFightScene();
        scene = engine::RefPtr<FightScene>(FightSceneOf(port));
        return port;
    }
    static FightData Versus() {
        FightData record;
        record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), "versus"), true, FightData::ARENA_FIGHT);
        return record;
    }
    static bool OnMainLayer(const engine::Node* node) {
        return node != nullptr && node->GetParent() == gUIMgr->GetUIController()->layerMain.Get();
    }
};

TEST_F(BattleRoadTest, AMonsterRecordReachesTheMonsterSceneAndItsLayer) {
    FightScenePort* port = EnterThroughManager(MainStoryRecord());
    ASSERT_NE(port, nullptr);
    auto* entry = dynamic_cast<PveFightSceneEntry*>(port);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(port->IsPvP());
    EXPECT_TRUE(OnMainLayer(port->GetRootNode()));
    EXPECT_EQ(port->GetRootNode(), entry->GetScene().GetRootNode());
    // The layers are counted after loading has finished; a load that overruns the limit fails here
    // and not as a puzzling count of 0.
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 10));
    EXPECT_EQ(layer->Count("Layer:pve"), 1u);
    EXPECT_EQ(layer->Count("Layer:pvp"), 0u);
}

TEST_F(BattleRoadTest, AVersusRecordReachesTheVersusSceneAndItsLayer) {
    FightScenePort* port = EnterThroughManager(Versus());
    ASSERT_NE(dynamic_cast<PvpFightSceneEntry*>(port), nullptr);
    EXPECT_TRUE(port->IsPvP());
    EXPECT_TRUE(OnMainLayer(port->GetRootNode()));
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 10));
    EXPECT_EQ(layer->Count("Layer:pvp"), 1u);
}

TEST_F(BattleRoadTest, TheSceneIsStillAskedAfterItsBattleIsLeft) {
    FightScenePort* port = EnterThroughManager(Versus());
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 10));
    // Leaving takes the root off its layer; this reference keeps the node alive so that its parent
    // can still be read afterwards.
    engine::RefPtr<engine::Node> root(port->GetRootNode());
    port->ExitFight(-1);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].openUIId, -1);
    EXPECT_EQ(root->GetParent(), nullptr);
    // The manager keeps the port after the exit, so late callers can still ask what kind of battle
    // it was.
    EXPECT_EQ(gUIMgr->GetCurrentFightScene(), port);
    EXPECT_TRUE(port->IsPvP());
}

TEST_F(BattleRoadTest, DefeatAdviceIsTheRealPopupAndItsLinkEndsTheBattleWithTheAdvisedScreen) {
    FightScenePort* port = EnterThroughManager(MainStoryRecord());
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }, 10));
    gUIMgr->OpenFightFailTips(port);
    engine::Widget* root = gUIMgr->GetFightFailRootPanel();
    ASSERT_NE(root, nullptr);
    // The manager hands out the panel inside the pop-up, so the node that is attached and removed
    // is one level up.
    engine::Node* popup = root->GetParent();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParent(), gUIMgr->GetUIController()->GetLoadingLayer());

    engine::RefPtr<engine::Node> battleRoot(port->GetRootNode());
    // The tap runs the whole exit with no frames in between: the link's screen id passes through
    // the finish callback into exits, and the callback has the manager take the battle off its
    // layer.
    testing_support::ScreenDriver(popup).Tap("btnTip1");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].openUIId, UIDef::UI_ID_TEAM_SET);
    EXPECT_EQ(popup->GetParent(), nullptr);
    EXPECT_EQ(battleRoot->GetParent(), nullptr);
}

TEST_F(BattleRoadTest, DefeatAdviceOkOnlyClosesThePopup) {
    FightScenePort* port = EnterThroughManager(MainStoryRecord());
    ASSERT_NE(port, nullptr);
    gUIMgr->OpenFightFailTips(port);
    engine::Node* popup = gUIMgr->GetFightFailRootPanel()->GetParent();
    testing_support::ScreenDriver(popup).Tap("btnOk");
    EXPECT_EQ(popup->GetParent(), nullptr);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(OnMainLayer(port->GetRootNode()));
}

TEST_F(BattleRoadTest, RankingEntryOpensTheRealPopupAndOpensItAgainAfterItsOk) {
    engine::Layer* top = gUIMgr->GetUIController()->GetTopLayer();
    // Later counts are compared with this one, because the top layer may already hold other
    // children.
    const std::size_t before = top->GetChildrenCount();
    gUIMgr->ShowFightRank(3);
    ASSERT_EQ(top->GetChildrenCount(), before + 1);
    engine::Node* popup = top->GetChildren().back().Get();
    testing_support::ScreenDriver driver(popup);
    ASSERT_NE(driver.Find("mainPanel/listRank"), nullptr);
    driver.Tap("mainPanel/btnOk");
    EXPECT_EQ(top->GetChildrenCount(), before);

    // The OK button must leave the manager ready to open the ranking again, or the count would
    // stay at its start value. This second pop-up is closed through the manager, the other way
    // out.
    gUIMgr->ShowFightRank(1);
    EXPECT_EQ(top->GetChildrenCount(), before + 1);
    gUIMgr->CloseFightRank();
    EXPECT_EQ(top->GetChildrenCount(), before);
}

}  // namespace
}  // namespace fight_test

// The competition module: the tab shown first, the tab panels in their container, the list asked
// for on every return, and the road of the battles it starts and finishes.
#include "game/ui/competition/competition_ctl.h"

#include "competition_fixture.h"
#include "game/data/open_system_cfg.h"
#include "game/net/proto_id.h"
#include "game/ui/ui_ctl.h"

namespace competition_test {
namespace {

// Shows nothing and hands the close callback to the test. The callback is moved into a reference
// to the fixture's rewardClosed, so a filled rewardClosed proves that the reward was shown, and
// calling it plays the player closing it.
class ClassReward : public FightClassRewardPort {
public:
    explicit ClassReward(std::function<void()>& close) : close_(close) {}
    void Init(const std::string&, const engine::Value&, std::function<void()> close) override {
        close_ = std::move(close);
        layer_ = engine::MakeRef<engine::TouchGroup>();
    }
    engine::Node* GetUILayer() override { return layer_.Get(); }

private:
    std::function<void()>& close_;
    engine::RefPtr<engine::TouchGroup> layer_;
};

class CompetitionModuleTest : public CompetitionTest {
protected:
    // A battle of that kind announced as the network client does after its reply.
    void Announce(int fightType) {
        // Sends the event directly, without a server reply, and the tests read battles right after
        // it. The opponent written here is used for a replay; for an arena fight the module shows
        // the challenged row instead, so 回放对手 must not appear there.
        FightData record;
        record.fightType = fightType;
        record.isPvP = true;
        record.tEnemyInfo.userName = "回放对手";
        record.tEnemyInfo.level = 33;
        if (fightType == FightData::TOWER_FIGHT) record.towerRewardData = std::vector<RewardItem>{{91007, 2}};
        gEvent->Send(gEventId.FIGHT_START_PVP, EventArg::Of(record));
    }
    std::size_t ContainerPanels() { return Tabs().panelContainer->GetChildren().size(); }
    // A pushed fight reward is held and the guide shows its arena module; the reward pop-up's
    // close lands in rewardClosed.
    void HoldRewardInGuideModule13() {
        // Has to run before the battle ends, since the pop-up is made from the catalogue at that
        // moment. The reward value itself is not looked at by ClassReward.
        RegisterNewScreen<FightClassRewardPort>(gUIMgr->Catalogue(),
                                                [this] { return std::make_shared<ClassReward>(rewardClosed); });
        gUIMgr->GetUIController()->SetFightRewardData(engine::Value{{"reward", 1}});
        guide->showing = true;
        guide->model = 13;
    }
    std::function<void()> rewardClosed;
};

// The choice made from outside is used up by the first opening: nDefaultOpenUIId falls back to the
// arena. The second opening still shows the tower, so the current tab wins over that default.
TEST_F(CompetitionModuleTest, TowerChosenBeforeTheFirstOpeningShowsFirstThenTheDefaultIsTheArenaAgain) {
    Module()->SetShouldOpenUI(UIDef::UI_ID_TOWER);
    Open();
    EXPECT_EQ(Tabs().nCurrentTab, CompetitionUI::TAB_TOWER);
    EXPECT_EQ(Module()->nDefaultOpenUIId, UIDef::UI_ID_ARENA);
    Leave();
    Open();
    EXPECT_EQ(Tabs().nCurrentTab, CompetitionUI::TAB_TOWER) << "the tab last shown survives a return";
}

// Level 1 keeps the tab locked for a tap, yet SetShouldOpenUI switches at once while the module is
// open, and the ranked info is requested.
TEST_F(CompetitionModuleTest, RankedFightChosenFromOutsidePassesItsLock) {
    gDataMgr->GetUserinfo().level = 1;
    Open();
    EXPECT_FALSE(Tabs().btnRankTab->GetChildren().empty()) << "the ranked tab carries its lock overlay";
    Module()->SetShouldOpenUI(UIDef::UI_ID_RANK_FIGHT);
    EXPECT_EQ(Tabs().nCurrentTab, CompetitionUI::TAB_RANK);
    EXPECT_TRUE(WaitSent(1313, 1));
}

// The locks follow the player's level each time the module opens: a tower that opened at level 15
// since the screen was built answers its tab at once, without a new login.
TEST_F(CompetitionModuleTest, ATabLockComesOffWhenTheModuleOpensAgainAtTheOpenLevel) {
    // SetUp leaves the level at 40, which would open the tabs, so it is lowered before the first
    // Open.
    gDataMgr->GetUserinfo().level = 10;
    Open();
    ASSERT_NE(Tabs().btnTowerTab->GetChildByTag(open_system::kLockOverlayTag), nullptr) << "the tower opens at 15";
    driver.Tap("btnTowerTab");
    Frames(1);
    EXPECT_EQ(Tabs().nCurrentTab, CompetitionUI::TAB_ARENA) << "the lock takes the tap";
    EXPECT_EQ(BoxText(), "等级不足，试炼之塔15级开放！");
    CloseBox();
    Leave();
    // Changed while the module is hidden, because the locks are looked at when it opens. At 15 the
    // tower's lock goes and the ranked tab keeps its own.
    gDataMgr->GetUserinfo().level = 15;
    Open();
    EXPECT_EQ(Tabs().btnTowerTab->GetChildByTag(open_system::kLockOverlayTag), nullptr);
    EXPECT_NE(Tabs().btnRankTab->GetChildByTag(open_system::kLockOverlayTag), nullptr) << "the ranked fight opens at 32";
    driver.Tap("btnTowerTab");
    Frames(1);
    EXPECT_EQ(Tabs().nCurrentTab, CompetitionUI::TAB_TOWER);
}

TEST_F(CompetitionModuleTest, EverySwitchLeavesOnePanelInTheContainer) {
    Open();
    EXPECT_EQ(ContainerPanels(), 1u);
    // The tower comes twice in this list, so putting back a panel that was shown before is covered
    // as well as the first showing of each tab.
    for (const char* tab : {"btnRankTab", "btnTowerTab", "btnArenaTab", "btnTowerTab"}) {
        SCOPED_TRACE(tab);
        driver.Tap(tab);
        Frames(1);
        EXPECT_EQ(ContainerPanels(), 1u);
    }
    EXPECT_EQ(Tabs().nCurrentTab, CompetitionUI::TAB_TOWER);
}

TEST_F(CompetitionModuleTest, PressingTheCurrentTabAsksForNothingAgain) {
    Open();
    ASSERT_TRUE(WaitSent(1305, 1));
    driver.Tap("btnArenaTab");
    // The result is ignored on purpose: no second request is expected, and the wait gives a wrong
    // one time to arrive before the count is checked.
    WaitSent(1305, 2);
    EXPECT_EQ(Sent(1305), 1u);
}

// The module comes back on the tower tab and still asks for the arena list, once and with
// refresh_type 1.
TEST_F(CompetitionModuleTest, EachReturnSendsOneNormalListRequestWhateverTheTab) {
    Open();
    ASSERT_TRUE(WaitSent(1305, 1));
    driver.Tap("btnTowerTab");
    Leave();
    Open();
    ASSERT_TRUE(WaitSent(1305, 2));
    EXPECT_EQ(Sent(1305), 2u);
    EXPECT_EQ(LastSent(1305)["refresh_type"], 1);
}

// The second half is the control: the same announcement starts a battle once the module is open
// again, so the empty vector before it comes from being hidden.
TEST_F(CompetitionModuleTest, ABattleAnnouncedWhileHiddenStartsNothing) {
    Open();
    Leave();
    Announce(FightData::ARENA_FIGHT);
    EXPECT_TRUE(battles.empty());
    Open();
    Announce(FightData::ARENA_FIGHT);
    EXPECT_EQ(battles.size(), 1u);
}

TEST_F(CompetitionModuleTest, TheBattleShowsTheOpponentOfItsKindAndTheTowerRewardsFirst) {
    Open();
    ASSERT_TRUE(WaitSent(1305, 1));
    Announce(FightData::ARENA_FIGHT);
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0]->record.enemyName, "对手甲");
    EXPECT_EQ(battles[0]->record.enemyLevel, 15);
    EXPECT_EQ(battles[0]->skipCode, 0) << "no skip code: the default rule";
    // The last argument is the id of a screen to open as advice, and -1 means none. Each battle is
    // finished before the next is announced.
    battles[0]->finish(true, 0, -1);
    Announce(FightData::ARENA_REPLAY);
    EXPECT_EQ(battles[1]->record.enemyName, "回放对手");
    EXPECT_EQ(battles[1]->record.enemyLevel, 33);
    battles[1]->finish(true, 0, -1);
    driver.Tap("btnTowerTab");
    Announce(FightData::TOWER_FIGHT);
    EXPECT_EQ(battles[2]->record.enemyName, "背水一战") << "the floor's name defends it";
    EXPECT_EQ(battles[2]->record.enemyLevel, 20) << "the level of the last defender";
    ASSERT_EQ(battles[2]->delegate->FightRewardData().size(), 1u);
    EXPECT_EQ(battles[2]->delegate->FightRewardData()[0].rewardId, 91007);
}

// The replay comes first, so the total of 1305 requests is still 1 when the fight's refresh has to
// raise it to 2.
TEST_F(CompetitionModuleTest, AfterAWinTheTabThatAskedIsRefreshedAndAReplayRefreshesNothing) {
    Open();
    ASSERT_TRUE(WaitSent(1305, 1));
    Announce(FightData::ARENA_REPLAY);
    battles.back()->finish(true, 0, -1);
    WaitSent(1305, 2);
    EXPECT_EQ(Sent(1305), 1u) << "a won replay refreshes nothing";
    Announce(FightData::ARENA_FIGHT);
    battles.back()->finish(true, 0, -1);
    ASSERT_TRUE(WaitSent(1305, 2));
    EXPECT_EQ(LastSent(1305)["refresh_type"], 1);
    driver.Tap("btnTowerTab");
    // The new floor is in place before finish is called, since the redraw caused by the win reads
    // it: 106 gives 第6层.
    gDataMgr->GetUserinfo().lastTowerId = 106;
    gDataMgr->GetUserinfo().CheckObservedKey("lastTowerId");
    Announce(FightData::TOWER_FIGHT);
    battles.back()->finish(true, 0, -1);
    EXPECT_EQ(Text("listTrainProgress/lblLayerNumber"), "第6层") << "the tower tab is redrawn on the new floor";
}

// Uses a held reward and a running guide step, so both would have a reason to appear after the
// battle. The advice screen has to suppress them, which the empty rewardClosed and the empty trace
// show.
TEST_F(CompetitionModuleTest, ALossWithAdviceOpensTheAdviceOnlyAndALeftReplayClearsTheDefenceFlag) {
    HoldRewardInGuideModule13();
    Open();
    Announce(FightData::ARENA_FIGHT);
    battles.back()->finish(false, 0, UIDef::UI_ID_TEAM_SET);
    EXPECT_EQ(team->teamTypes, std::vector<int>{TeamListData::TEAM_TYPE_ATTACK});
    EXPECT_FALSE(rewardClosed) << "no reward after advice";
    EXPECT_TRUE(guide->trace.empty()) << "no guide step after advice";

    // Sets the flag by hand, since the replay is announced here without going through the history.
    // Finishing with false is how a replay is left before its end.
    gDataMgr->GetUserinfo().ResetDefenseReplay(true);
    Announce(FightData::ARENA_REPLAY);
    battles.back()->finish(false, 0, -1);
    EXPECT_FALSE(gDataMgr->GetUserinfo().isDefenseReplay);
}

TEST_F(CompetitionModuleTest, AHeldRewardShowsFirstAndTheArenaGuideStepFollowsItsClose) {
    HoldRewardInGuideModule13();
    Open();
    Frames(2);
    // Opening the module has reported screens to the guide already; without this the check below
    // could be met by those old entries.
    guide->opened.clear();
    Announce(FightData::ARENA_FIGHT);
    battles.back()->finish(true, 0, -1);
    ASSERT_TRUE(rewardClosed) << "the held reward shows";
    EXPECT_TRUE(guide->trace.empty()) << "the guide waits for the reward";
    // Plays the player closing the reward. The empty trace above and the filled one below together
    // prove the order: first the reward, then the guide.
    rewardClosed();
    Frames(2);
    EXPECT_EQ(guide->trace, (std::vector<std::string>{"init", "module 13"}));
    ASSERT_FALSE(guide->opened.empty());
    EXPECT_EQ(guide->opened.back(), UIDef::UI_ID_ARENA);
    EXPECT_EQ(guide->roots.back(), Tabs().panelArena.Get());
}

// Destroy has to take the tower's listener off with the tab. If the old one stayed, the rebuilt
// screen would answer the same event a second time and shown would be 2.
TEST_F(CompetitionModuleTest, TeardownDestroysTheTabsSoARebuiltScreenOpensOneSweepPopup) {
    Open();
    driver.Tap("btnTowerTab");
    Leave();
    Module()->Destroy();
    Open();
    driver.Tap("btnTowerTab");
    // The counter is registered after the rebuild and just before the event, so pop-ups from
    // anything earlier are not counted.
    int shown = 0;
    CountSweepPopups(shown);
    gEvent->Send(ProtoId::NE_TOWER_SWEEP_RESP, engine::Value{{"result", true}, {"code", 1000}, {"data", engine::Value::array()}});
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace competition_test

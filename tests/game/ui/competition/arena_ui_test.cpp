// The score arena tab: refresh count, win rates and the next reward threshold, the opponent list
// and its selection with the defence team's reveal, the challenge and its refusals.
#include "game/ui/arena/arena_ui.h"

#include "competition_fixture.h"
#include "engine/progress_timer.h"
#include "support/world_box.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_links.h"

namespace competition_test {
namespace {

TEST(ArenaData, WinRateIsTheWholePercentWithTwoDigitsAndNoFightsReadZero) {
    struct Case { std::int64_t wins, fights; const char* shown; };
    // The percentage is cut, not rounded: 7 of 9 is 77.7 and reads 77. One digit gets a leading
    // zero, 100 keeps its three, and no fights at all must not lead to a division by zero.
    const Case cases[] = {{7, 9, "77%"}, {1, 20, "05%"}, {0, 0, "00%"}, {20, 20, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(arena::WinRateText(c.wins, c.fights), c.shown);
    }
}

TEST(ArenaData, RefreshCountIsShownOfFivePlusTheVipExtra) {
    test_support::FreshClient client;
    // The first argument is the VIP extra, the second the refreshes already used: 5 + 2 = 7 in
    // all, 7 - 3 = 4 left.
    EXPECT_EQ(arena::RefreshCountText(2, 3), "剩余刷新次数: 4/7");
    EXPECT_EQ(arena::RefreshCountText(0, 0), "剩余刷新次数: 5/5");
}

class ArenaUITest : public CompetitionTest {
protected:
    ArenaUI& Arena() { return *Tabs().oArenaUI; }
    engine::Widget* ListRow(int i) {
        auto* list = dynamic_cast<engine::ListView*>(Arena().GetRootPanel()->FindDescendant("listPlayer"));
        return list != nullptr ? list->GetItem(i) : nullptr;
    }
    int RowCount() {
        auto* list = dynamic_cast<engine::ListView*>(Arena().GetRootPanel()->FindDescendant("listPlayer"));
        // A missing list gives -1 and an empty one 0, so a test expecting no rows cannot pass just
        // because the list was not found.
        return list != nullptr ? list->GetItemCount() : -1;
    }
    // A row is dimmed by its imgBlack overlay, so Dark means not selected. The row must exist, as
    // ListRow can return null.
    bool Dark(int i) { return ListRow(i)->FindDescendant("imgBlack")->IsVisible(); }
    engine::ImageView* EnemyAvatar(int pos) {
        return driver.Get<engine::ImageView>("panelDefenceTeam/panelLAvatar0" + std::to_string(pos) + "/imgAvatar");
    }
    void OpenWithList() {
        Open();
        // The request and the rows are awaited separately, because the list is filled only when
        // the reply is handled. The three rows are those of the usual 1305 reply.
        ASSERT_TRUE(WaitSent(1305, 1));
        ASSERT_TRUE(StepUntil([&] { return RowCount() == 3; }));
    }
};

TEST_F(ArenaUITest, StatisticsShowRatesWinPointsAndTheNextThreshold) {
    // The extra is set before opening so that the first text is already drawn with it.
    // Leave_Refresh_Times counts the refreshes used, in spite of its name: 7 - 4 = 3 left.
    gAdditionMgr->VipPrivilege.extraPVPRefreshCount = 2;
    OpenWithList();
    EXPECT_EQ(Text("lblRestRefreshCount"), "剩余刷新次数: 3/7") << "Leave_Refresh_Times 4 of 7";
    EXPECT_EQ(Text("lblAttackWinProb"), "77%");
    EXPECT_EQ(Text("lblAttackFailCount"), "2");
    EXPECT_EQ(Text("lblDefenceWinProb"), "05%");
    EXPECT_EQ(Text("lblCurWinPoints"), "250");
    EXPECT_EQ(Text("lblOwnTeamCurWinPoints"), "250");
    EXPECT_EQ(Text("lblNextWinPoints"), "300");
    // The search is for a threshold strictly above the score: 250 leads to 300, but 300 leads to
    // 600. Beyond the last row it starts again at the first, 100.
    EXPECT_EQ(*gArenaData().GetNextRewardScore(300), 600) << "a score equal to a threshold takes the next";
    EXPECT_EQ(*gArenaData().GetNextRewardScore(2500), 100) << "past the last, the first row's";
    gDataMgr->GetUserinfo().fightCount = {{0, 0}, {0, 0}};
    // The field was written directly, so the change is announced by hand to have the labels
    // redrawn.
    gDataMgr->GetUserinfo().CheckObservedKey("fightCount");
    EXPECT_EQ(Text("lblAttackWinProb"), "00%");
}

TEST_F(ArenaUITest, TheFirstRowIsSelectedAndATapMovesTheSelectionAndRevealsTheTeam) {
    OpenWithList();
    EXPECT_EQ(dynamic_cast<engine::Label*>(ListRow(0)->FindDescendant("lblName"))->GetText(), "对手甲");
    EXPECT_EQ(dynamic_cast<engine::Label*>(ListRow(2)->FindDescendant("lblWinPoint"))->GetText(), "18");
    EXPECT_FALSE(Dark(0));
    EXPECT_TRUE(Dark(2));
    EXPECT_EQ(Text("lblEnemyTeamCurWinPoints"), "120");
    // Without this wait the first team's reveal could still be running and be mistaken for the one
    // started by the tap.
    Frames(40);  // the first team's reveal ends
    driver.Tap(*ListRow(2));
    EXPECT_TRUE(Dark(0)) << "the row that lost the selection is dimmed again";
    EXPECT_FALSE(Dark(2));
    EXPECT_EQ(Arena().nCurSelIdx, 2);
    EXPECT_EQ(Text("lblEnemyTeamCurWinPoints"), "340");
    EXPECT_EQ(Arena().currentDefenseName, "对手戊");
    // The reveal is a child node laid over the avatar. With no children the pointer becomes null
    // and the ASSERT below reports it, instead of an access to an empty list.
    auto* timer = dynamic_cast<engine::ProgressTimer*>(EnemyAvatar(1)->GetNodes().empty() ? nullptr : EnemyAvatar(1)->GetNodes()[0]);
    ASSERT_NE(timer, nullptr) << "position 1 reveals";
    // while it uncovers, the portrait sits in its slot as the plain image will
    const testing_support::WorldBox slot = testing_support::BoxOf(*EnemyAvatar(1)), shown = testing_support::BoxOf(*timer);
    EXPECT_NEAR(shown.Centre().x, slot.Centre().x, 0.5f) << shown << " in " << slot;
    EXPECT_NEAR(shown.Centre().y, slot.Centre().y, 0.5f) << shown << " in " << slot;
    EXPECT_EQ(EnemyAvatar(2)->GetImage().name, "") << "positions without a card are cleared";
    // After 15 frames the reveal must be under way but not finished; 20 more must end it. The
    // timer has left the avatar by then, so its pointer is not used after the second wait.
    Frames(15);
    EXPECT_GT(timer->GetPercentage(), 1.0f);
    EXPECT_LT(timer->GetPercentage(), 100.0f);
    Frames(20);
    EXPECT_TRUE(EnemyAvatar(1)->GetNodes().empty()) << "the plain portrait takes the reveal's place";
    EXPECT_NE(EnemyAvatar(1)->GetImage().name, "");
    EXPECT_NE(EnemyAvatar(5)->GetImage().name, "");
}

TEST_F(ArenaUITest, ChallengeNamesTheSelectedOpponent) {
    OpenWithList();
    driver.Tap(*ListRow(1));
    // Taken before the tap, so that the check counts only the guide step made by the challenge.
    const int before = guideNext;
    driver.Tap("btnChallenge");
    ASSERT_TRUE(WaitSent(1301, 1));
    // The same row is checked twice: its id in the request and its name in the battle that
    // follows.
    EXPECT_EQ(LastSent(1301)["enemy_User_Zone_Id"], 20005);
    EXPECT_EQ(guideNext, before + 1);
    ASSERT_TRUE(StepUntil([&] { return !battles.empty(); }));
    EXPECT_EQ(battles[0]->record.enemyName, "对手丁");
}

// The server pushes the fight's new counts and win points before the battle; however the keys
// of a push are applied, the statistics show the new points once the counts redraw them.
TEST_F(ArenaUITest, AWonChallengeShowsTheNewWinPointsWithTheNewCounts) {
    UserInfo& user = gDataMgr->GetUserinfo();
    // This has to precede the challenge, or the push would not reach the record. It is undone at
    // the end of the test.
    data_links::RegisterUserInfoUpdate(&user);  // as the game's start does: the record takes the pushes
    OpenWithList();
    const std::string before = Text("lblCurWinPoints");
    const std::string wins = Text("lblAttackWinCount");
    driver.Tap(*ListRow(1));  // 对手丁
    driver.Tap("btnChallenge");
    ASSERT_TRUE(StepUntil([&] { return !battles.empty(); }));
    ASSERT_FALSE(user.fightCount.empty());
    EXPECT_EQ(Text("lblAttackWinCount"), std::to_string(user.fightCount[0].vectorFight)) << "the counts redrawn";
    // Comparing the label with the record would also hold if neither had changed; the comparison
    // with the old text shows that the push arrived.
    EXPECT_NE(Text("lblAttackWinCount"), wins);
    // Entry 4 is the one the win points label is drawn from. It is checked with count first, since
    // at throws for a missing key.
    ASSERT_TRUE(user.fightSuccPoint.count(4));
    EXPECT_NE(std::to_string(user.fightSuccPoint.at(4)), before) << "the win brought points";
    EXPECT_EQ(Text("lblCurWinPoints"), std::to_string(user.fightSuccPoint.at(4))) << "shown with the counts";
    data_links::UnregisterUserInfoUpdate(&user);
}

TEST_F(ArenaUITest, AnEmptyGeneralStopsTheChallengeWithTheAlert) {
    OpenWithList();
    SetGeneral(false);
    driver.Tap("btnChallenge");
    EXPECT_EQ(BoxText(), "提示|Can not empty the Captain Position, 无大将，不能参与战斗！");
    // The result is ignored on purpose: the call only gives a wrong request time to arrive before
    // the count is checked.
    WaitSent(1301, 1);
    EXPECT_EQ(Sent(1301), 0u);
}

TEST_F(ArenaUITest, AnEmptyListKeepsTheTeamAndTheChallengeSendsNothing) {
    // The empty reply must be bound before Open, which sends 1305. OpenWithList would not do here,
    // as it insists on three rows.
    Bind(1305, "1305_empty");
    Open();
    ASSERT_TRUE(WaitSent(1305, 1));
    EXPECT_EQ(RowCount(), 0);
    driver.Tap("btnChallenge");
    WaitSent(1301, 1);
    EXPECT_EQ(Sent(1301), 0u);
    EXPECT_EQ(Text("lblRestRefreshCount"), "剩余刷新次数: 3/5") << "the count still updates";
}

TEST_F(ArenaUITest, ARefreshAsksForANewListAndAWonFightToo) {
    OpenWithList();
    driver.Tap("btnRefresh");
    ASSERT_TRUE(WaitSent(1305, 2));
    // Type 2 marks a refresh asked for by the player; the list fetched after a won fight carries
    // type 1.
    EXPECT_EQ(LastSent(1305)["refresh_type"], 2);
    ASSERT_TRUE(StepUntil([&] { return RowCount() == 1; }));
    // The new list has one row, and its first opponent is selected again without a tap.
    EXPECT_EQ(Arena().currentDefenseName, "对手甲");
    EXPECT_EQ(Text("lblRestRefreshCount"), "剩余刷新次数: 1/5");

    struct Case { bool won; std::size_t asked; };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        // Cleared in each round, so that battles[0] is the fight started by this tap.
        battles.clear();
        driver.Tap("btnChallenge");
        ASSERT_TRUE(StepUntil([&] { return !battles.empty(); }));
        const std::size_t lists = Sent(1305);
        battles[0]->finish(c.won, 0, -1);
        // After a lost fight this wait runs out without a request, which is expected. The ASSERT
        // on the exact count decides, and it also catches a second request after a win.
        WaitSent(1305, lists + 1);
        ASSERT_EQ(Sent(1305), lists + c.asked);
        if (c.asked > 0) {
            EXPECT_EQ(LastSent(1305)["refresh_type"], 1) << "a normal list, not a refresh";
        }
    }
}

TEST_F(ArenaUITest, TheTeamButtonOpensTheAttackTeamAndItsCloseReportsTheArena) {
    OpenWithList();
    // Opening the arena may already have been reported, so the record is emptied to leave only
    // what closing the team brings.
    guide->opened.clear();
    driver.Tap("panelTeamInfo/btnTeamSet");
    // Comparing the whole vector checks the type and also that the team was opened just once.
    ASSERT_EQ(team->teamTypes, std::vector<int>{TeamListData::TEAM_TYPE_ATTACK});
    team->close();
    Frames(2);
    ASSERT_FALSE(guide->opened.empty());
    EXPECT_EQ(guide->opened.back(), UIDef::UI_ID_ARENA);
}

TEST_F(ArenaUITest, TheHistoryButtonShowsOneHistoryOverThePanel) {
    OpenWithList();
    driver.Tap("btnFightRecord");
    driver.TapBeside("btnFightRecord");  // the history lies over it
    ASSERT_NE(Arena().GetFightRecord(), nullptr);
    int layers = 0;
    // The history's layer is counted by identity among the panel's children; a total of 1 shows
    // that it is attached and that the second tap did not add it again.
    for (const auto& child : Arena().GetRootPanel()->GetChildren()) layers += child.Get() == Arena().GetFightRecord()->GetUILayer() ? 1 : 0;
    EXPECT_EQ(layers, 1);
}

}  // namespace
}  // namespace competition_test

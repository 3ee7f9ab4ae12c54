// The ranked fight tab and its ready screen: tiers, the fight button's refusals, purchases that
// count only their own reply, yesterday's box, the top three and reports; then the ready screen's
// matches, fight and close.
#include "game/ui/competition/rank_fight_ui.h"

#include "competition_fixture.h"
#include "engine/anim/armature.h"
#include "support/drawn_text.h"
#include "game/net/net_request.h"

namespace competition_test {
namespace {

// The cases sit on both sides of a tier's edge: 50 is the last rank of the first tier and 51 the
// first of the next. Ranks 1501 to 99999 still find a row, the one named "无", so a null result is
// kept for ranks outside the table, such as 0 and 100000.
TEST(RankTiers, EachRankFindsItsTierAndPastTheTableNone) {
    test_support::FreshClient client;
    struct Case { std::int64_t rank; const char* name; };
    const Case cases[] = {{1, "黄金Ⅰ"}, {50, "黄金Ⅰ"}, {51, "黄金Ⅱ"}, {1500, "黑铁Ⅱ"}, {1501, "无"}, {99999, "无"}};
    for (const Case& c : cases) {
        const engine::Value* tier = RankFightUI::TierOf(c.rank);
        // A missing tier ends the test here, because the next line dereferences the pointer.
        ASSERT_NE(tier, nullptr) << c.rank;
        EXPECT_EQ(tier->at("rankName"), c.name) << c.rank;
    }
    EXPECT_EQ(RankFightUI::TierOf(100000), nullptr);
    EXPECT_EQ(RankFightUI::TierOf(0), nullptr);
}

class RankFightTest : public CompetitionTest {
protected:
    // Opens the tab with the named 1313 fixture as its reply. The reply is bound before Open(),
    // since opening is what makes the tab ask for it. The helper returns void because ASSERT_TRUE
    // leaves a function with a plain return.
    void OpenRank(const std::string& info = "1313") {
        Bind(1313, info);
        Module()->SetShouldOpenUI(UIDef::UI_ID_RANK_FIGHT);
        Open();
        // The request may or may not have arrived by the time Open() returns. With 0 counted this
        // waits for the first one, with 1 or more it is satisfied at once.
        const std::size_t sent = Sent(1313);
        ASSERT_TRUE(WaitSent(1313, std::max<std::size_t>(sent, 1)));
        // A counted request does not mean its reply has been handled, so the tests go on only when
        // the own info holds the rank.
        ASSERT_TRUE(StepUntil([] { return gRankFightUI().getOwnInfo().contains("Ranking"); }));
    }
    RankFightUI& Rank() { return gRankFightUI(); }
};

TEST_F(RankFightTest, TheInfoFillsRankTierBoxTopThreeAndReports) {
    OpenRank();
    EXPECT_EQ(Text("lblMyRank"), "51");
    EXPECT_EQ(Text("lblMedalName"), "黄金Ⅱ");
    EXPECT_EQ(Text("lblRestCount"), "3");
    EXPECT_EQ(Text("Label_42"), "1500");
    // 1500 is the last rank before the "无" row, so the box can still be claimed. The fixture with
    // yesterday's rank 1501 is the counterpart just past that edge.
    EXPECT_TRUE(Rank().havenReward) << "flag 1 and yesterday's rank 1500";
    EXPECT_TRUE(driver.Get<engine::Widget>("Panel_46")->IsTouchEnabled());
    EXPECT_FALSE(Visible("Panel_46/Image_47"));
    {
        // without art the claimable box stands in as a figure that fits its panel
        engine::Widget* panel = driver.Get<engine::Widget>("Panel_46");
        const engine::Armature* box = nullptr;
        for (engine::Node* n : panel->GetNodes()) {
            // Hidden armatures are passed over, so the figure measured below belongs to something
            // the player can see.
            if (auto* a = dynamic_cast<const engine::Armature*>(n); a != nullptr && a->IsVisible()) box = a;
        }
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->GetStandInFigure().has_value());
        EXPECT_GT(box->GetStandInFigure()->height, 0.0f);
        EXPECT_LE(box->GetStandInFigure()->height, panel->GetContentSize().height);
        EXPECT_FALSE(box->GetStandInFigure()->name.empty());
    }
    EXPECT_TRUE(Visible("listTopmost/cell3"));
    EXPECT_EQ(Text("listTopmost/cell1/lblAtkWinPercent"), "4000");
    // The size is asserted first, because the next lines and the row loop index into the texts.
    ASSERT_EQ(Rank().ReportTexts().size(), 2u);
    EXPECT_EQ(Rank().ReportTexts()[0], "12-28 20:15 您击败了对手丙。你的排名上升至第51名。");
    EXPECT_EQ(Rank().ReportTexts()[1], "12-28 19:02 对手壬击败了您。你的排名下降至第60名。");
    auto* reports = driver.Get<engine::ListView>("panelDown/listFightReport");
    ASSERT_EQ(reports->GetItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const engine::Widget& cell = *reports->GetItem(row);
        // The row's text may be drawn in several pieces. Each must lie inside the row, and joined
        // in order they must give the whole report, so a character lost or moved in wrapping fails
        // the comparison.
        const auto drawn = testing_support::DrawnTextBelow(cell);
        std::string text;
        for (const auto& d : drawn) {
            text += d.text;
            EXPECT_TRUE(testing_support::Inside(d.world, testing_support::WorldBox(cell))) << d.text << " drawn outside its row";
        }
        EXPECT_EQ(text, Rank().ReportTexts()[row]) << "every character is drawn";
    }
}

// A player ranked first has nobody above to challenge: the ready button answers with a box and
// asks for no match.
TEST_F(RankFightTest, RankOneRefusesTheReadyScreenAndOneTopEntryHidesTheOtherCells) {
    OpenRank("1313_first");
    EXPECT_FALSE(Rank().havenReward) << "yesterday's rank 1501";
    EXPECT_FALSE(Visible("listTopmost/cell2"));
    EXPECT_FALSE(Visible("listTopmost/cell3"));
    driver.Tap("btnReadyFight");
    EXPECT_EQ(BoxText(), RankFightUI::kFirstText);
    // The result is ignored on purpose. The wait gives a wrongly sent request time to arrive, so
    // the zero on the next line means something.
    WaitSent(1315, 1);
    EXPECT_EQ(Sent(1315), 0u);
}

// Without a tier the caption itself carries "（无）" and the medal's name is hidden. The same fixture
// has no challenges left, which the ready button reports in a box.
TEST_F(RankFightTest, NoRankBeyondTheTableAndNoChallengesLeft) {
    OpenRank("1313_none");
    EXPECT_EQ(Text("Label_51"), "当前段位（无）");
    EXPECT_FALSE(Visible("lblMedalName"));
    EXPECT_FALSE(Rank().havenReward);
    driver.Tap("btnReadyFight");
    EXPECT_EQ(BoxText(), RankFightUI::kNoChallengeText);
}

// Starts from the changed caption and then feeds a ranked reply to the tab while it stays open, so
// a caption that is only ever set for the none case would show here.
TEST_F(RankFightTest, ATierFoundAfterNoneBringsTheCaptionBack) {
    OpenRank("1313_none");
    ASSERT_EQ(Text("Label_51"), "当前段位（无）");
    Bind(1313, "1313");
    // Counted before the new request, so that sent + 1 can only be met by the one made on the next
    // line.
    const std::size_t sent = Sent(1313);
    gNetReq->ReqRankFightInfo();
    ASSERT_TRUE(WaitSent(1313, sent + 1));
    ASSERT_TRUE(StepUntil([&] { return Text("lblMedalName") == "黄金Ⅱ"; }));
    EXPECT_EQ(Text("Label_51"), "当前段位") << "the layout's caption";
    EXPECT_TRUE(Visible("lblMedalName"));
}

// The count starts at 3 and the price at 10. Two purchases bring the count to 5 and the price to
// 30.
TEST_F(RankFightTest, PurchasesRaiseThePriceAndCountOnlyTheirOwnReply) {
    Bind(1505, "1505");
    OpenRank();
    ASSERT_TRUE(driver.Tap("btnAddCount"));
    EXPECT_EQ(Text("PanelTips/Label_41"), "是否消耗10星钻购买一次挑战机会？");
    // n serves as both the total of 1505 requests and the challenges gained: after the first pass
    // the count is 3 + 1 = 4, after the second 3 + 2 = 5.
    for (std::size_t n = 1; n <= 2; ++n) {
        // the tips cover the button while they are open
        if (!Visible("PanelTips")) {
            ASSERT_TRUE(driver.Tap("btnAddCount"));
        }
        ASSERT_TRUE(driver.Tap("PanelTips/ButtonBuy"));
        ASSERT_TRUE(WaitSent(1505, n));
        ASSERT_TRUE(StepUntil([&] { return Rank().nowChangeCount == static_cast<std::int64_t>(3 + n); }));
        EXPECT_FALSE(Visible("PanelTips"));
    }
    EXPECT_EQ(Text("lblRestCount"), "5");
    ASSERT_TRUE(driver.Tap("btnAddCount"));
    EXPECT_EQ(Text("PanelTips/Label_41"), "是否消耗30星钻购买一次挑战机会？");
    // This purchase bypasses the tab but uses the same message, 1505, and so gets the same kind of
    // reply. It is sent while the tips are open, when the tab could most easily take that reply
    // for its own; the count must stay 5 and the tips must stay up.
    gNetReq->XingZuanBuyReq({{"recharge_type", 2}, {"Order_Count", 1}});
    ASSERT_TRUE(WaitSent(1505, 3));
    EXPECT_EQ(Rank().nowChangeCount, 5) << "the growth plan's purchase is not this tab's";
    EXPECT_TRUE(Visible("PanelTips"));
}

// The refusal shows a box and leaves the count at its starting 3.
TEST_F(RankFightTest, ARefusedPurchaseKeepsTheCounters) {
    Bind(1505, "1505_failed");
    OpenRank();
    driver.Tap("btnAddCount");
    driver.Tap("PanelTips/ButtonBuy");
    ASSERT_TRUE(WaitSent(1505, 1));
    EXPECT_EQ(Rank().nowChangeCount, 3);
    EXPECT_NE(BoxText(), "");
}

TEST_F(RankFightTest, TheTeamButtonOpensTheExploreTeam) {
    OpenRank();
    driver.Tap("Button_8");
    EXPECT_EQ(team->teamTypes, std::vector<int>{TeamListData::TEAM_TYPE_EXPLORE});
}

class RankFightReadyTest : public RankFightTest {
protected:
    // Waits only for the match request, not for a rival, so that the test with a failed match can
    // use it too. Tests that need the rival wait for the name on the right.
    void OpenReady() {
        OpenRank();
        driver.Tap("btnReadyFight");
        ASSERT_TRUE(WaitSent(1315, 1));
    }
};

// The first match is asked for with request_type 0 and a refresh with 1.
TEST_F(RankFightReadyTest, OpeningMatchesARivalAndARefreshAsksAgain) {
    OpenReady();
    EXPECT_EQ(LastSent(1315)["request_type"], 0);
    ASSERT_TRUE(StepUntil([&] { return Text("panelRightFighter/lblName") == "对手丙"; }));
    EXPECT_EQ(Text("panelLeftFighter/lblRank"), "No.51");
    EXPECT_EQ(Text("panelLeftFighter/lblName"), "测试玩家");
    EXPECT_EQ(Text("panelRightFighter/lblRank"), "No.50");
    auto* refresh = driver.Get<engine::Button>("btnRefreshMatch");
    EXPECT_EQ(refresh->GetTitleText(), "刷新对手(3)");
    EXPECT_TRUE(refresh->IsTouchEnabled());
    // Bound only after the first rival is on screen, so the opening match has already had its own
    // reply.
    Bind(1315, "1315_again");  // a rival with no refreshes left
    driver.Tap("btnRefreshMatch");
    ASSERT_TRUE(WaitSent(1315, 2));
    EXPECT_EQ(LastSent(1315)["request_type"], 1);
    ASSERT_TRUE(StepUntil([&] { return Text("panelRightFighter/lblName") == "对手子"; }));
    EXPECT_EQ(refresh->GetTitleText(), "刷新对手(0)");
    EXPECT_FALSE(refresh->IsTouchEnabled());
    EXPECT_FALSE(refresh->IsBright());
    // The fight must carry the id of the rival now shown, not of the one the screen opened with.
    driver.Tap("btnFight");
    ASSERT_TRUE(WaitSent(1314, 1));
    EXPECT_EQ(LastSent(1314)["enemy_User_Zone_Id"], 20012) << "the new rival";
}

TEST_F(RankFightReadyTest, TheFightHasNoSkipAndItsEndClosesTheScreenAndRefreshesTheTab) {
    OpenReady();
    ASSERT_TRUE(StepUntil([&] { return Text("panelRightFighter/lblName") == "对手丙"; }));
    driver.Tap("btnFight");
    ASSERT_TRUE(StepUntil([&] { return !battles.empty(); }));
    EXPECT_EQ(battles[0]->record.fightType, FightData::ARENA_FIGHT);
    EXPECT_EQ(battles[0]->skipCode, 1);
    EXPECT_TRUE(battles[0]->delegate->FightRewardData().empty());
    const std::size_t infos = Sent(1313);
    // Ends the battle as lost, with the team screen as the place to go next. That opens the attack
    // team, whereas the tab's own team button opens the explore team.
    battles[0]->finish(false, 0, UIDef::UI_ID_TEAM_SET);
    EXPECT_EQ(driver.Find("btnRefreshMatch"), nullptr) << "the ready screen is closed";
    ASSERT_TRUE(WaitSent(1313, infos + 1));
    EXPECT_EQ(team->teamTypes, std::vector<int>{TeamListData::TEAM_TYPE_ATTACK});
}

// With the match refused there is no rival to name in a fight request, so none may be sent.
// Leaving by the back button still makes the tab ask for its info again.
TEST_F(RankFightReadyTest, BackClosesAndRefreshesAndFightBeforeAnyRivalSendsNothing) {
    Bind(1315, "1315_failed");
    OpenReady();
    CloseBox();  // the failed match's, over the screen
    driver.Tap("btnFight");
    WaitSent(1314, 1);
    EXPECT_EQ(Sent(1314), 0u);
    CloseBox();
    const std::size_t infos = Sent(1313);
    driver.Tap("btnBack");
    EXPECT_EQ(driver.Find("btnRefreshMatch"), nullptr);
    EXPECT_TRUE(WaitSent(1313, infos + 1));
}

}  // namespace
}  // namespace competition_test

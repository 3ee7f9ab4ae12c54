// The quiz page on the test clock: its cost display, the question clock and its scoring bands, the
// time-outs, the claim of the score's tier and the result dialog with the server's rewards, and
// the forfeit when the page is hidden during a game or while its result shows.
#include "game/ui/activity/little_game_fixture.h"

#include "game/data/reader/error_code_reader.h"
#include "game/net/net_request.h"
#include "game/ui/activity/little_game_ui.h"

namespace activity_test {
namespace {

using engine::Value;

constexpr const char* kAnswers = "panelQAndABG/panelQA/panelA/";

// Helpers look the page up on each call and read widgets by path, so a test sees what the player
// would see. Time passes in whole seconds through StepSeconds, and the claims sent to the server
// are compared as a list of reward types in which -1 is a forfeit.
class QuizPageTest : public LittleGameTest {
protected:
    ActivityQAndAUI& Page() {
        ActivityQAndAUI* shown = gActivityQAndAUI();
        // An exception fails the one test with a message, where using a null page would end the
        // whole run.
        if (shown == nullptr) throw std::runtime_error("no page yet");
        return *shown;
    }
    engine::Widget* Root() { return Page().GetRoot(); }
    std::string Text(const std::string& path) { return TextIn(Root(), path); }
    bool Shows(const std::string& path) { return In(Root(), path).IsVisible(); }

    void Open() {
        ShowPage(activity::SHOW_QANDA_VIEW);
        StepSeconds(1);  // the cost display's refresh
    }
    void Start() {
        TapIn(Root(), "panelQAndABG/panelWait/btnStartGame");
        ASSERT_EQ(Page().Status(), ActivityQAndAUI::Playing);
    }
    // Choices count from 1, like the button names; a row without the column gives 0, which names
    // no button. It reads the question now open, so call it before the tap, while a game runs.
    int RightChoice() { return static_cast<int>(engine::GetInt(*gGameQAndAData().GetCurQustion(), "CorrectAnswer", 0)); }
    std::string Button(int choice) { return std::string(kAnswers) + "btnA_" + std::to_string(choice); }
    std::string Mark(int choice) { return std::string(kAnswers) + "imgResult_" + std::to_string(choice); }
    void TapChoice(int choice) { TapIn(Root(), Button(choice)); }
    std::string Points() { return Text("panelQAndABG/panelMsg/lblMyPoints"); }
    std::string Clock() { return Text("panelLeftTime/lblLeftTime"); }
    // Right answers at once, each followed by the two-second pause.
    void AnswerRight(int questions) {
        for (int i = 0; i < questions; ++i) {
            TapChoice(RightChoice());
            StepSeconds(2);
        }
    }
    // The dialog does not exist before the first result and is merely hidden after closing; both
    // count as not showing.
    bool ResultShows() { return Page().GetRewardRoot() != nullptr && Page().GetRewardRoot()->IsVisible(); }
    static bool SlotHoldsIcon(engine::Widget* dialog, const std::string& slot) {
        return In(dialog, slot).GetChildByName("littleGameRewardIcon") != nullptr;
    }
};

TEST_F(QuizPageTest, CostDisplayShowsTheFreeGameOrTheCoinsAgainstTheCost) {
    struct Case {
        const char* name;
        std::int64_t played, coins;
        const char* numOfTime;
        const char* costCoin;
        bool free, starts;
    };
    // The cost in coins equals the games already played, and the label reads coins owned over
    // cost. The first game is free, two played with one coin is one short, and two coins are just
    // enough.
    const Case cases[] = {
        {"nothing played, no coins", 0, 0, "当前可以挑战1次", "0/0", true, true},
        {"two played, one coin", 2, 1, "当前可以挑战0次", "1/2", false, false},
        {"two played, two coins", 2, 2, "当前可以挑战0次", "2/2", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Count and coins must be set before Open, because the display takes them up in the
        // refresh that Open waits for.
        User().AnswersCount = c.played;
        SetCoins(c.coins);
        Open();
        const std::string cost = "panelQAndABG/panelWait/panelLeftTimeBg/";
        EXPECT_EQ(Text(cost + "lblNumOfTime"), c.numOfTime);
        EXPECT_EQ(Text(cost + "lblCostCoin"), c.costCoin);
        EXPECT_EQ(Shows(cost + "lblNumOfTime"), c.free);
        EXPECT_EQ(Shows(cost + "lblCostCoin"), !c.free);
        EXPECT_EQ(Shows(cost + "imgMyStery"), !c.free);
        TapIn(Root(), "panelQAndABG/panelWait/btnStartGame");
        EXPECT_EQ(Page().Status(), c.starts ? ActivityQAndAUI::Playing : ActivityQAndAUI::Waiting);
        EXPECT_EQ(BoxShows("神秘币不足，无法开始挑战！"), !c.starts) << "the text of code 1510";
        CloseBox();
        // Hiding forfeits a game that was started, so the first and third case send a -1 each, and
        // the page is back in waiting for the next case.
        HidePage();
        Settle();
    }
    EXPECT_EQ(Claims("Answers"), (std::vector<Value>{-1, -1})) << "only the two games started were forfeited";
}

TEST_F(QuizPageTest, ARightAnswerEarnsByTheClockAndARightTapAtZeroEarnsNothing) {
    Open();
    Start();
    EXPECT_EQ(Clock(), "00:20");
    EXPECT_EQ(Text("panelQAndABG/panelMsg/lblLeftCount"), "20");
    const struct {
        int wait;
        int points;
    } taps[] = {{0, 100}, {7, 100}, {8, 80}, {11, 80}, {12, 60}, {15, 60}, {16, 40}, {19, 40}, {20, 0}};
    // Each band is tapped at its first and last second: up to 7 seconds earn 100, 8 to 11 earn 80,
    // 12 to 15 earn 60, 16 to 19 earn 40. The nine answers add up to 560.
    int total = 0;
    int question = 1;
    for (const auto& t : taps) {
        SCOPED_TRACE("tapped after " + std::to_string(t.wait) + " s");
        // rfind with position 0 tests the prefix: the question's text begins with its number and a
        // dot.
        EXPECT_EQ(Text("panelQAndABG/panelQA/panelQ/lblQ").rfind(std::to_string(question) + ".", 0), 0u);
        StepSeconds(t.wait);
        EXPECT_EQ(Clock(), little_game::ClockText(20 - t.wait));
        const int right = RightChoice();
        TapChoice(right);
        total += t.points;
        EXPECT_EQ(Points(), std::to_string(total));
        // The tap at 20 seconds adds no points but still counts as a right answer, so this number
        // follows the questions, not the score.
        EXPECT_EQ(Text("panelQAndABG/panelMsg/lblRightCount"), std::to_string(question));
        EXPECT_TRUE(Shows(Mark(right)));
        EXPECT_EQ(dynamic_cast<engine::ImageView&>(In(Root(), Mark(right))).GetImage().name.find("icon_o.png") != std::string::npos, true);
        EXPECT_TRUE(In(Root(), Button(right)).IsHighlighted());
        for (int i = 1; i <= 4; ++i) EXPECT_FALSE(In(Root(), Button(i)).IsTouchEnabled()) << "no second answer";
        StepSeconds(1);
        EXPECT_EQ(gGameQAndAData().GetCurIndex(), question + 1) << "the index moves at the answer";
        EXPECT_TRUE(Shows(Mark(right))) << "the pause lasts two seconds";
        // The second second ends the pause: marks go, buttons take touches again and the next
        // question starts with a full clock.
        StepSeconds(1);
        ++question;
        EXPECT_FALSE(Shows(Mark(right)));
        EXPECT_TRUE(In(Root(), Button(right)).IsTouchEnabled());
        EXPECT_EQ(Clock(), "00:20");
    }
}

TEST_F(QuizPageTest, TwentyQuickRightAnswersClaimTheTopTierAndShowTheServersRewards) {
    User().AnswersCount = 0;
    Open();
    Start();
    AnswerRight(20);
    ASSERT_TRUE(StepUntil([&] { return ResultShows(); })) << "the server's rewards";
    // Twenty answers at 100 points make 2000, which falls in the band from 1500 to 2000, the one
    // claimed as 50001.
    EXPECT_EQ(Claims("Answers"), (std::vector<Value>{50001}));
    engine::Widget* result = Page().GetRewardRoot();
    ExpectDimsThePage(result);
    EXPECT_EQ(TextIn(result, "panelDlgBG/lblResult"), "恭喜您！您此次答题共答对20题！共获得2000文采！这是您的文采奖励！");
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(SlotHoldsIcon(result, "panelDlgBG/panelR_" + std::to_string(i))) << i;
    EXPECT_EQ(*gGameQAndAData().rewardFromNet,
              Value::parse("[[1,2,10],[4,91028,1],[4,91027,1],[1,1,3000]]"));
    EXPECT_EQ(Page().Status(), ActivityQAndAUI::Playing) << "until the dialog closes";
    // The record was set to 0 above, so the 2 can come just from the server's push. It then sets
    // the price of the next game, two coins with none owned.
    ASSERT_TRUE(StepUntil([&] { return User().AnswersCount == 2; })) << "the server's count";
    StepSeconds(1);
    EXPECT_EQ(Text("panelQAndABG/panelWait/panelLeftTimeBg/lblCostCoin"), "0/2") << "refreshed a second after the reply";
    // Closing the dialog is what raises the goods and resets the page; until then the game counts
    // as unfinished, and hiding the page would still forfeit it.
    TapIn(result, "panelDlgBG/btnGet");
    EXPECT_EQ(gUIMgr->HeldRisingGoods(), 1u);
    EXPECT_FALSE(ResultShows());
    EXPECT_EQ(Page().Status(), ActivityQAndAUI::Waiting);
    EXPECT_FALSE(gGameQAndAData().IsPlayingWithoutFinish());
    EXPECT_EQ(Points(), "0");
    EXPECT_EQ(Clock(), "00:00");
}

TEST_F(QuizPageTest, WithoutAnswersEveryQuestionTimesOutAfterTwentyOneSecondsWithoutMarks) {
    Open();
    Start();
    for (int q = 1; q <= 20; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        // The clock reaches 00:00 at 20 seconds but the question stays open for one more, in which
        // a tap is still taken. With the two-second pause a question left alone takes 23 seconds.
        StepSeconds(20);
        EXPECT_EQ(Clock(), "00:00");
        EXPECT_EQ(Text("panelQAndABG/panelMsg/lblLeftCount"), std::to_string(21 - q)) << "still open at 20 s";
        StepSeconds(1);
        EXPECT_EQ(Text("panelQAndABG/panelMsg/lblLeftCount"), std::to_string(20 - q));
        for (int i = 1; i <= 4; ++i) {
            EXPECT_FALSE(Shows(Mark(i)));
            EXPECT_FALSE(In(Root(), Button(i)).IsHighlighted());
        }
        StepSeconds(2);
    }
    // Lets the claim reach the server before the list is read.
    Settle();
    EXPECT_EQ(Points(), "0");
    EXPECT_EQ(Claims("Answers"), (std::vector<Value>{50004})) << "a game of 0 points claims the first tier";
}

TEST_F(QuizPageTest, AWrongTapWhileTheClockShowsZeroCountsWrongWithItsMark) {
    Open();
    Start();
    StepSeconds(20);
    // The choice after the right one, wrapping round: 2 gives 3 and 4 gives 1, so it is wrong
    // whatever the bank row says.
    const int wrong = RightChoice() % 4 + 1;
    TapChoice(wrong);
    EXPECT_TRUE(Shows(Mark(wrong)));
    EXPECT_NE(dynamic_cast<engine::ImageView&>(In(Root(), Mark(wrong))).GetImage().name.find("icon_x.png"), std::string::npos);
    EXPECT_EQ(Text("panelQAndABG/panelMsg/lblRightCount"), "0");
    EXPECT_EQ(Text("panelQAndABG/panelMsg/lblLeftCount"), "19");
    // This is the second in which an open question would time out. The left count staying at 19
    // shows that the tap stopped the clock.
    StepSeconds(1);
    EXPECT_EQ(Text("panelQAndABG/panelMsg/lblLeftCount"), "19") << "no time-out after an answer";
}

TEST_F(QuizPageTest, HidingTheQuizAtQuestionSevenForfeitsAtOnceAndReturnsToWaiting) {
    Open();
    Start();
    AnswerRight(6);
    // Five seconds into question seven, so the page is hidden with a clock running and points on
    // show.
    StepSeconds(5);
    ASSERT_EQ(gGameQAndAData().GetCurIndex(), 7);
    HidePage();
    ASSERT_TRUE(WaitSent(2007, 1));
    EXPECT_EQ(Claims("Answers"), (std::vector<Value>{-1}));
    // The reset must have happened on hiding, since all of the state is checked right after the
    // page returns.
    ShowPage(activity::SHOW_QANDA_VIEW);
    EXPECT_EQ(Page().Status(), ActivityQAndAUI::Waiting);
    EXPECT_TRUE(Shows("panelQAndABG/panelWait"));
    EXPECT_FALSE(Shows("panelQAndABG/panelQA"));
    EXPECT_EQ(Clock(), "00:00");
    EXPECT_EQ(Points(), "0");
    EXPECT_EQ(Text("panelQAndABG/panelMsg/lblRightCount"), "0");
    EXPECT_EQ(Text("panelQAndABG/panelMsg/lblLeftCount"), "0");
    // Longer than the 21 seconds a question lives, so a clock left running would show itself, and
    // a second claim would be counted below.
    StepSeconds(30);
    Settle();
    EXPECT_EQ(Clock(), "00:00") << "no clock runs on";
    EXPECT_EQ(Claims("Answers").size(), 1u);
}

TEST_F(QuizPageTest, HidingWhileTheResultShowsForfeitsAndClosingItThenRaisesNothing) {
    Open();
    Start();
    AnswerRight(20);
    ASSERT_TRUE(StepUntil([&] { return ResultShows(); }));
    HidePage();
    // The first 2007 is the claim of the finished game, the second the forfeit sent by hiding.
    ASSERT_TRUE(WaitSent(2007, 2));
    EXPECT_EQ(Claims("Answers"), (std::vector<Value>{50001, -1}));
    EXPECT_FALSE(gGameQAndAData().rewardFromNet);
    ShowPage(activity::SHOW_QANDA_VIEW);
    Settle();
    // The dialog comes back with the page although its rewards are gone from the data. Its button
    // then finds nothing to raise and just returns the page to waiting.
    ASSERT_TRUE(ResultShows());
    TapIn(Page().GetRewardRoot(), "panelDlgBG/btnGet");
    EXPECT_EQ(gUIMgr->HeldRisingGoods(), 0u);
    EXPECT_EQ(Page().Status(), ActivityQAndAUI::Waiting);
}

TEST_F(QuizPageTest, TheTiersDialogListsTheBandsWhileTheQuestionClockRunsOn) {
    Open();
    Start();
    TapIn(Root(), "btnCheckReward");
    // The dialog is hidden on closing, not destroyed, so this pointer and the list taken from it
    // stay usable through the reopening further down.
    engine::Widget* tiers = Page().CheckRewardRoot();
    ASSERT_NE(tiers, nullptr);
    EXPECT_TRUE(tiers->IsVisible());
    ExpectDimsThePage(tiers);
    auto& list = dynamic_cast<engine::ListView&>(In(tiers, "panelDlgBG/panelForList/listViewR"));
    ASSERT_EQ(list.GetItemCount(), 4);
    const char* titles[] = {"0-499文采值奖励", "500-999文采值奖励", "1000-1499文采值奖励", "1500-2000文采值奖励"};
    for (int row = 0; row < 4; ++row) {
        engine::Widget* item = list.GetItem(row);
        EXPECT_EQ(TextIn(item, "panelTitle/lblTitle"), titles[row]);
        for (int slot = 1; slot <= 4; ++slot) {
            // Rows go from the lowest band up and each has one reward more than the row before:
            // row 0 fills slot 1, row 3 fills all four.
            EXPECT_EQ(SlotHoldsIcon(item, "panelR_" + std::to_string(slot)), slot <= row + 1) << row << "/" << slot;
        }
    }
    StepSeconds(3);
    EXPECT_EQ(Clock(), "00:17") << "behind the dialog";
    TapIn(tiers, "panelDlgBG/btnOK");
    EXPECT_FALSE(tiers->IsVisible());
    EXPECT_FALSE(In(tiers, "panelDlgBG/panelForList/listViewR").IsTouchEnabled()) << "a hidden dialog takes no touch";
    TapIn(Root(), "btnCheckReward");
    EXPECT_TRUE(tiers->IsVisible());
    // The second way to close. The dialog has to be opened again for it, as the button has already
    // hidden it.
    TapBeside(tiers);
    EXPECT_FALSE(tiers->IsVisible()) << "a tap beside it closes it";
    EXPECT_EQ(list.GetItemCount(), 4) << "built once";
}

TEST_F(QuizPageTest, OnlyTheGamesOwnClaimReachesItAndARefusalKeepsTheGameUntilHidden) {
    Open();
    const int welfareTab = 0;
    // Both requests travel as 2007. The address of a local goes along as the asker's mark, one
    // that the quiz does not recognise as its own.
    gNetReq->WelfareGetRewardReq(Value{{"key", "DailyRecharge"}, {"rewardType", 190001}}, &welfareTab);
    Settle();
    EXPECT_EQ(Page().GetRewardRoot(), nullptr) << "a welfare tab's reward is not the quiz's";
    EXPECT_FALSE(gMessageBox->isShown);

    Start();
    // Set after the welfare reply has been taken and before the game ends, so it answers the
    // quiz's claim and later its forfeit as well.
    servers->game.OnReply(2007, Value{{"result", false}, {"code", 1001}, {"message", ""}});
    AnswerRight(20);
    ASSERT_TRUE(StepUntil([] { return gMessageBox->isShown; })) << "the refusal's text";
    EXPECT_EQ(BoxText(), gErrCodeReader->GetErrInfo(1001));
    CloseBox();
    EXPECT_EQ(Page().Status(), ActivityQAndAUI::Playing) << "the finished game stays";
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(In(Root(), Button(i)).IsTouchEnabled());
    EXPECT_EQ(Page().GetRewardRoot(), nullptr);
    HidePage();
    // Three in all: the welfare request, the refused claim and the forfeit. The list under Answers
    // holds just the last two.
    ASSERT_TRUE(WaitSent(2007, 3));
    EXPECT_EQ(Claims("Answers"), (std::vector<Value>{50001, -1}));
    ASSERT_TRUE(StepUntil([] { return gMessageBox->isShown; })) << "the forfeit is refused too";
    CloseBox();
    ShowPage(activity::SHOW_QANDA_VIEW);
    // The page resets on hiding without waiting for the server's consent: the refused forfeit does
    // not bring the old game back.
    EXPECT_EQ(Page().Status(), ActivityQAndAUI::Waiting);
}

}  // namespace
}  // namespace activity_test

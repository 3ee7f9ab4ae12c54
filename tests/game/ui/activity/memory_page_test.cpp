// The memory-card page on the test clock: its cost display, the preview and the play time, turning
// pairs, the win with its claim, effect and result dialog, the loss that sends nothing, and the
// forfeit when the page is hidden while a game is dealt.
#include "game/ui/activity/little_game_fixture.h"

#include <map>

namespace activity_test {
namespace {

using engine::Value;

// Time moves only when a test steps it, so the seconds stepped add up exactly: 8 of preview, then
// 60 of play. Places on the table count from 1 to 20, while the dealt cards are stored from index
// 0.
class MemoryPageTest : public LittleGameTest {
protected:
    ActivityRemCardUI& Page() {
        ActivityRemCardUI* shown = gActivityRemCardUI();
        if (shown == nullptr) throw std::runtime_error("no page yet");
        return *shown;
    }
    engine::Widget* Root() { return Page().GetRoot(); }
    // Hides the fixture's Text of the same name: paths here start at the memory page's root, not
    // at the panel's.
    std::string Text(const std::string& path) { return TextIn(Root(), path); }
    bool Shows(const std::string& path) { return In(Root(), path).IsVisible(); }
    // Joins the caption and the time, so one comparison checks both which phase is running and how
    // much of it is left.
    std::string Counter() { return Text("panelLeftTime/lblLeftTimeDes") + Text("panelLeftTime/lblLeftTime"); }
    static std::string Card(int place) { return "panelCardsBG/panelCard_" + std::to_string(place); }

    void Open() {
        ShowPage(activity::SHOW_REMCARD_VIEW);
        StepSeconds(1);  // the cost display's refresh
    }
    void Start() { TapIn(Root(), "btnTiaozhan"); }
    // Ends on the exact second the preview does, with the cards face down and open to touch and
    // the full minute still to run.
    void StartAndPreview() {
        Start();
        ASSERT_TRUE(gRemCardData().IsPlayingWithoutFinish());
        StepSeconds(8);
    }
    // A turn takes 0.7 seconds in two halves, and each half gets its own step. Tests that need a
    // card caught in mid-turn use TapIn instead.
    void TapCard(int place) {
        TapIn(Root(), Card(place));
        Step(0.35f);
        Step(0.35f);  // both halves of the turn
    }
    bool FaceUp(int place) {
        return Page().FaceAt(place) != nullptr && Page().FaceAt(place)->IsVisible() && !Page().BackAt(place)->IsVisible();
    }
    // Not the plain opposite of FaceUp: in mid-turn neither need hold. A face that does not exist
    // yet counts as down.
    bool FaceDown(int place) { return Page().BackAt(place)->IsVisible() && (Page().FaceAt(place) == nullptr || !Page().FaceAt(place)->IsVisible()); }
    // The places of each card id in the deal.
    std::map<std::int64_t, std::vector<int>> Pairs() {
        std::map<std::int64_t, std::vector<int>> pairs;
        for (int p = 1; p <= 20; ++p) pairs[(*gRemCardData().cards)[static_cast<std::size_t>(p - 1)].id].push_back(p);
        return pairs;
    }
    bool ButtonsOn() {
        auto& start = In(Root(), "btnTiaozhan");
        auto& reward = In(Root(), "btnCheckReward");
        return start.IsTouchEnabled() && start.IsBright() && reward.IsTouchEnabled() && reward.IsBright();
    }
    // Asks for all four flags off, so a button that is dimmed but still takes touches satisfies
    // neither this nor ButtonsOn.
    bool ButtonsOff() {
        auto& start = In(Root(), "btnTiaozhan");
        auto& reward = In(Root(), "btnCheckReward");
        return !start.IsTouchEnabled() && !start.IsBright() && !reward.IsTouchEnabled() && !reward.IsBright();
    }
    bool ResultShows() { return Page().GetRewardRoot() != nullptr && Page().GetRewardRoot()->IsVisible(); }
    static bool SlotHoldsIcon(engine::Widget* dialog, const std::string& slot) {
        return In(dialog, slot).GetChildByName("littleGameRewardIcon") != nullptr;
    }
};

TEST_F(MemoryPageTest, CostDisplayShowsTheFreeGameOrTheCoinsAgainstTheCost) {
    struct Case {
        const char* name;
        std::int64_t played, coins;
        const char* costCoin;
        bool free, starts;
    };
    const Case cases[] = {
        {"nothing played, no coins", 0, 0, "0/0", true, true},
        {"three played, two coins", 3, 2, "2/3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count and the coins are set before the page opens, because its refresh reads them.
        // The display is coins against cost: no game played costs 0 and is free, three played cost
        // 3, so two coins give 2/3 and the start is refused.
        User().MemoryCardCount = c.played;
        SetCoins(c.coins);
        Open();
        EXPECT_EQ(Text("panelNumOfTime/lblCostCoin"), c.costCoin);
        EXPECT_EQ(Text("panelNumOfTime/lblNumOfTime"), c.free ? "当前可以挑战1次" : "当前可以挑战0次");
        EXPECT_EQ(Shows("panelNumOfTime/lblNumOfTime"), c.free);
        EXPECT_EQ(Shows("panelNumOfTime/lblCostCoin"), !c.free);
        EXPECT_EQ(Shows("panelNumOfTime/imgMystery"), !c.free);
        Start();
        EXPECT_EQ(gRemCardData().IsPlayingWithoutFinish(), c.starts);
        EXPECT_EQ(BoxShows("神秘币不足，无法开始挑战！"), !c.starts) << "the text of code 1510";
        CloseBox();
        // Hiding the page in the first case gives up the game just dealt and sends the single -1
        // checked at the end. The second case never started one and adds nothing.
        HidePage();
        Settle();
    }
    EXPECT_EQ(Claims("MemoryCard"), (std::vector<Value>{-1})) << "the game dealt is forfeited";
}

TEST_F(MemoryPageTest, ThePreviewCountsEightSecondsDownThenTheFacesTurnForAMinute) {
    Open();
    Start();
    EXPECT_TRUE(ButtonsOff());
    EXPECT_EQ(Counter(), "开始倒计时:00:08");
    for (int p = 1; p <= 20; ++p) EXPECT_TRUE(Page().FaceAt(p) && Page().FaceAt(p)->IsVisible()) << "face up " << p;
    driver.TapBeside(In(Root(), Card(1)));  // the cards take no touch during the preview
    Step(0);
    EXPECT_FALSE(gRemCardData().lastIndex) << "no card turns during the preview";
    StepSeconds(7);
    EXPECT_EQ(Counter(), "开始倒计时:00:01");
    EXPECT_FALSE(In(Root(), Card(1)).IsTouchEnabled());
    // The eighth second does not show 00:00: the counter passes straight to the minute of play.
    StepSeconds(1);
    EXPECT_EQ(Counter(), "剩余时间:01:00");
    for (int p = 1; p <= 20; ++p) {
        EXPECT_TRUE(FaceDown(p)) << p;
        EXPECT_TRUE(In(Root(), Card(p)).IsTouchEnabled()) << p;
    }
    StepSeconds(1);
    EXPECT_EQ(Counter(), "剩余时间:00:59");
    EXPECT_TRUE(ButtonsOff());
}

TEST_F(MemoryPageTest, AFailedPairTurnsTheFirstDownAndTheSecondStartsTheNextPair) {
    Open();
    StartAndPreview();
    auto pairs = Pairs();
    auto it = pairs.begin();
    const int a = it->second[0];
    // The second declarator runs after the first, so b and c are the two places of the second id,
    // and a belongs to another. Thus a and b fail as a pair, b stays open as the first half of the
    // next one, and c completes it.
    const int b = (++it)->second[0], c = it->second[1];
    TapCard(a);
    EXPECT_TRUE(FaceUp(a));
    EXPECT_FALSE(In(Root(), Card(a)).IsTouchEnabled());
    TapCard(b);
    EXPECT_TRUE(FaceDown(a)) << "A goes down";
    EXPECT_TRUE(In(Root(), Card(a)).IsTouchEnabled());
    EXPECT_TRUE(FaceUp(b)) << "B stays up";
    TapCard(c);
    EXPECT_TRUE(FaceUp(b));
    EXPECT_TRUE(FaceUp(c));
    EXPECT_FALSE(In(Root(), Card(b)).IsTouchEnabled());
    EXPECT_FALSE(In(Root(), Card(c)).IsTouchEnabled());
    EXPECT_TRUE((*gRemCardData().cards)[static_cast<std::size_t>(b - 1)].matched);
    EXPECT_TRUE((*gRemCardData().cards)[static_cast<std::size_t>(c - 1)].matched);
    // a card tapped again while it turns down turns up from where it is
    const int d = (++it)->second[0];
    TapCard(a);
    // TapIn does not wait for the turn. Card d fails against a, which starts down, and the next
    // tap catches a on its way; now d is the one that fails and goes down.
    TapIn(Root(), Card(d));
    TapIn(Root(), Card(a));
    Step(0.7f);
    EXPECT_TRUE(FaceUp(a));
    EXPECT_TRUE(FaceDown(d));
}

TEST_F(MemoryPageTest, MatchingAllTwentyClaimsTheWinAndShowsAtMostThreeOfTheRewards) {
    User().MemoryCardCount = 0;
    Open();
    StartAndPreview();
    for (const auto& [id, places] : Pairs()) {
        TapCard(places[0]);
        TapCard(places[1]);
    }
    EXPECT_TRUE(EffectPlays("sucess1011"));
    EXPECT_TRUE(ButtonsOn());
    ASSERT_TRUE(StepUntil([&] { return ResultShows(); }));
    EXPECT_EQ(Claims("MemoryCard"), (std::vector<Value>{40001}));
    engine::Widget* result = Page().GetRewardRoot();
    ExpectDimsThePage(result);
    // The dialog has three slots although the server granted four goods; the full grant is checked
    // in the data below.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(SlotHoldsIcon(result, "panelDlgBG/panelR_" + std::to_string(i))) << i;
    EXPECT_EQ(*gRemCardData().rewardFromNet, Value::parse("[[2,1,5],[4,91001,1],[4,91027,1],[1,2,10]]"))
        << "all four granted, as numbers";
    // Longer than the whole minute of play, so a clock still running would have brought the loss
    // by now.
    StepSeconds(61);
    EXPECT_FALSE(EffectPlays("failed1011")) << "the clock stopped at the win";
    ASSERT_TRUE(StepUntil([&] { return User().MemoryCardCount == 1; }));
    TapIn(result, "panelDlgBG/btnGet");
    EXPECT_EQ(gUIMgr->HeldRisingGoods(), 1u);
    EXPECT_FALSE(ResultShows());
    EXPECT_EQ(Counter(), "开始倒计时:00:00");
    EXPECT_FALSE(gRemCardData().IsPlayingWithoutFinish());
    // No coins against a cost of 1, since the finished game has been counted and the next is no
    // longer free.
    EXPECT_EQ(Text("panelNumOfTime/lblCostCoin"), "0/1") << "refreshed half a second after the reply";
    HidePage();
    Settle();
    EXPECT_EQ(Claims("MemoryCard").size(), 1u) << "nothing to forfeit";
}

TEST_F(MemoryPageTest, ALostGameSendsNothingAndIsForfeitedOnlyWhenThePageIsHidden) {
    User().MemoryCardCount = 0;
    Open();
    StartAndPreview();
    StepSeconds(59);
    EXPECT_FALSE(EffectPlays("failed1011"));
    StepSeconds(1);
    EXPECT_TRUE(EffectPlays("failed1011"));
    EXPECT_EQ(Counter(), "开始倒计时:00:00");
    EXPECT_TRUE(ButtonsOn());
    for (int p = 1; p <= 20; ++p) EXPECT_FALSE(In(Root(), Card(p)).IsTouchEnabled()) << p;
    EXPECT_TRUE(gRemCardData().IsPlayingWithoutFinish()) << "the lost game stays dealt";
    StepSeconds(3);
    Settle();
    EXPECT_TRUE(Claims("MemoryCard").empty());
    Start();
    EXPECT_EQ(Counter(), "开始倒计时:00:08") << "a new start deals afresh";
    Settle();
    EXPECT_TRUE(Claims("MemoryCard").empty()) << "the lost game is not reported";
    // The 8 seconds of preview plus the 60 of play, to the second on which the game is lost.
    StepSeconds(68);
    EXPECT_TRUE(EffectPlays("failed1011")) << "the second game is lost too";
    StepSeconds(3);  // the effect takes every touch while it shows
    HidePage();
    ASSERT_TRUE(WaitSent(2007, 1));
    // Two games were lost but only one -1 is sent: starting again replaced the first without a
    // report, and hiding the page gives up the one still dealt.
    EXPECT_EQ(Claims("MemoryCard"), (std::vector<Value>{-1}));
}

TEST_F(MemoryPageTest, HidingDuringThePreviewForfeitsAndTheReturnShowsOnlyBacks) {
    Open();
    Start();
    StepSeconds(3);
    HidePage();
    ASSERT_TRUE(WaitSent(2007, 1));
    EXPECT_EQ(Claims("MemoryCard"), (std::vector<Value>{-1}));
    ShowPage(activity::SHOW_REMCARD_VIEW);
    for (int p = 1; p <= 20; ++p) EXPECT_TRUE(FaceDown(p)) << p;
    EXPECT_TRUE(ButtonsOn());
    EXPECT_EQ(Counter(), "开始倒计时:00:00");
    // Five seconds of the preview were left when the page was hidden, so ten would show a clock
    // that had survived it.
    StepSeconds(10);
    EXPECT_EQ(Counter(), "开始倒计时:00:00") << "no clock runs on";
}

TEST_F(MemoryPageTest, TheRulesAndPossibleRewardsDimThePageAndCloseByButtonOrBeside) {
    Open();
    TapIn(Root(), "btnCheckReward");
    engine::Widget* rewards = Page().CheckRewardRoot();
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(rewards->IsVisible());
    ExpectDimsThePage(rewards);
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(SlotHoldsIcon(rewards, "panelDlgBG/panelReward_" + std::to_string(i))) << i;
    TapIn(rewards, "panelDlgBG/btnOK");
    EXPECT_FALSE(rewards->IsVisible());
    // The icons' slots must give up their touch along with the dialog, not just vanish with it.
    EXPECT_FALSE(In(rewards, "panelDlgBG/panelReward_1").IsTouchEnabled());

    Start();
    StepSeconds(2);
    TapIn(Root(), "btnQuestion");
    engine::Widget* rules = Page().RuleDesRoot();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->IsVisible());
    ExpectDimsThePage(rules);
    EXPECT_FALSE(TextIn(rules, "panelDlgBG/lblRuleDes").empty());
    // Two seconds passed before the rules opened and three pass behind them, so 8 - 5 leaves
    // 00:03.
    StepSeconds(3);
    EXPECT_EQ(Counter(), "开始倒计时:00:03") << "the clock runs behind the rules";
    TapBeside(rules);
    EXPECT_FALSE(rules->IsVisible());
}

}  // namespace
}  // namespace activity_test

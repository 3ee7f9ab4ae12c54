// The achievements tab: the rows' order and marks, integer progress, claims over loopback with
// the card-bag check, the sounds of the reply's type, a refusal, and the rows rebuilt only once
// the reward has risen.
#include "game/data/data_links.h"
#include "game/ui/common/show_common_box.h"
#include "game/ui/library/library_attainment_ui.h"
#include "game/ui/library/library_fixture.h"
#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_library.h"

namespace library_test {
namespace {

// Swaps the achievementRow lookup for a generated one and fills the user's achievement record, so
// that the order, marks and percentages of the rows follow from the numbers set here. Each test
// opens the room, then addresses rows by a number from 1 or finds them by their description, kind
// and target joined as in 成就17-100, since a row's place changes once it can be claimed. Claims are
// followed by counting the 1810 requests that reached the loopback server, and the displayed rows
// are compared with the record before and after the reward has risen. TearDown must put the saved
// lookup back.
class LibraryAttainmentTest : public LibraryTest {
protected:
    void BeforeHome() override {
        saved_ = data_links::GetNeighbours().achievementRow;
        // one design row per goal: the test's goals need not be the shipped table's
        data_links::GetNeighbours().achievementRow = [](std::int64_t kind, std::int64_t target) {
            // Kind 3 alone pays a card, so 成就3-5 can run into the card-bag check while 成就17-100
            // pays gold and passes it.
            const Value reward = kind == 3 ? Value::array({3, 30001, 1}) : Value::array({1, 1, 1000});
            return Value{{"description", fmt::format("成就{}-{}", kind, target)}, {"rewardValue", reward}};
        };
        UserInfo& u = gDataMgr->GetUserinfo();
        u.level = 20;
        UserAchievement& a = u.achievement;
        a.levelAchieveValue = 10;  // 20 of 10: claimable
        a.goldCoinAchieveValue = 100;
        a.goldCoinAccumulationValue = 100;  // exactly reached: claimable
        a.pvpAchieveValue = 4;
        a.pvpAccumulationValue = 3;  // 75%
        // A target of 0 means finished whatever has accumulated: 7 against 0 still reads 100% and
        // lands in the last row, 成就9-0.
        a.cardInheritAchieveValue = 0;  // finished
        a.cardInheritAccumulationValue = 7;
        // With the loops below and the recharge target this makes 2 + 5 + 2 + 2 + 1 = 12 rows in
        // progress; level, gold, pvp and card inheritance bring the list to the 16 rows the first
        // test expects.
        for (std::int64_t k : {2, 3}) a.cardRarityAchieveValue[k] = 5;
        for (std::int64_t k : {2, 3, 4, 5, 6}) a.cardQualityAchieveValue[k] = 5;
        for (std::int64_t k : {1, 2}) a.killBossCountAchieveValue[k] = 5;
        for (std::int64_t k : {1, 2}) a.usedRecoverCountAchieveValue[k] = 5;
        a.rechargeCoinAchieveValue = 5;
    }
    void TearDown() override {
        // The lookup sits behind a shared accessor and outlives this fixture, so leaving the
        // generated one in place would feed its rows to later tests.
        data_links::GetNeighbours().achievementRow = saved_;
        LibraryTest::TearDown();
    }
    engine::ListView& List() { return *libraryAttainmentUI().GetList(); }
    // Rows count from 1 and GetItem from 0. A miss from RowOf would ask for item -1, so check it
    // for 0 first where the row may be absent.
    engine::Widget& Row(int i) { return *List().GetItem(i - 1); }
    std::string RowText(int i, const char* name) { return Text(*engine::FindWidget<engine::Widget>(Row(i), name, "row")); }
    bool RowShows(int i, const char* name) { return engine::FindWidget<engine::Widget>(Row(i), name, "row")->IsVisible(); }
    float RowBar(int i) {
        // Casting to a reference makes a widget of another type throw std::bad_cast instead of
        // giving a null pointer to read through.
        return dynamic_cast<engine::LoadingBar&>(*engine::FindWidget<engine::Widget>(Row(i), "loadingBar", "row")).GetPercent();
    }
    // Returns the first row whose description matches, or 0 when none does; the tests also use
    // that 0 as proof that a row is gone.
    int RowOf(const std::string& description) {
        for (int i = 1; i <= List().GetItemCount(); ++i)
            if (RowText(i, "lblAchieveName") == description) return i;
        return 0;
    }
    // A row takes the tap while its reward waits; the others take none.
    void TapRow(int i, std::source_location at = std::source_location::current()) {
        driver.Tap(Row(i), at);
        Step(0);
    }
    // Goes through TapBeside because such a row has no touch to take; the caller then shows by the
    // 1810 count that nothing was sent.
    void TapIgnoringRow(int i) {
        driver.TapBeside(Row(i));
        Step(0);
    }
    // Waits for the reply and lets the rising reward run to its end.
    void LetTheRewardRise() {
        Settle();
        // Forty steps of 0.1 add up to 4 of play time. They come after Settle because the reward
        // starts to rise only with the reply.
        for (int i = 0; i < 40; ++i) Step(0.1f);
    }
    std::function<engine::Value(std::int64_t, std::int64_t)> saved_;
};

TEST_F(LibraryAttainmentTest, ClaimableRowsHeadTheListLaterTypeFirstThenProgressThenFinished) {
    OpenRoom(library::BTN_ATTAINMENT);
    ASSERT_EQ(List().GetItemCount(), 16);
    EXPECT_EQ(RowText(1, "lblAchieveName"), "成就17-100");
    EXPECT_EQ(RowText(2, "lblAchieveName"), "成就1-10");
    EXPECT_EQ(RowText(3, "lblAchieveName"), "成就2-5") << "then the rows in progress, in the fixed order";
    EXPECT_EQ(RowText(16, "lblAchieveName"), "成就9-0") << "the finished type last";
    for (int i : {1, 2}) {
        EXPECT_TRUE(RowShows(i, "imgvNotice")) << i;
        EXPECT_FALSE(RowShows(i, "imgvCompleted")) << i;
        // The level row stands at 20 of 10, which would be 200% without a limit, so this also pins
        // the cap at 100.
        EXPECT_EQ(RowText(i, "lblAchieveRate"), "完成度:100%");
    }
    EXPECT_FALSE(RowShows(3, "lblRewardNum"));
    const int pvp = RowOf("成就14-4");
    // RowOf gives 0 on a miss, so this one check proves both that the row exists and that it
    // stands behind the two claimable ones.
    ASSERT_GT(pvp, 2);
    EXPECT_EQ(RowText(pvp, "lblAchieveRate"), "完成度:75%");
    EXPECT_FLOAT_EQ(RowBar(pvp), 75);
    EXPECT_FALSE(RowShows(pvp, "imgvNotice"));
    EXPECT_EQ(RowText(16, "lblAchieveRate"), "完成度:100%");
    EXPECT_FLOAT_EQ(RowBar(16), 100);
    EXPECT_TRUE(RowShows(16, "imgvCompleted"));
    // Finished and claimable rows both read 100%; only the two marks tell them apart.
    EXPECT_FALSE(RowShows(16, "imgvNotice"));
}

TEST_F(LibraryAttainmentTest, RowsInProgressAndFinishedIgnoreATap) {
    OpenRoom(library::BTN_ATTAINMENT);
    TapIgnoringRow(RowOf("成就14-4"));
    TapIgnoringRow(16);
    // Gives a wrongly sent request time to reach the server; without the wait the count of 0 would
    // prove little.
    Settle();
    EXPECT_EQ(Got(1810), 0u);
}

TEST_F(LibraryAttainmentTest, AClaimSendsItsTypeAndTheRowsAreRebuiltOnlyAfterTheRewardRose) {
    // the goals here are the test's own rows, not the shipped table's that the server claims by:
    // the friend fixture's plain success answers in its place
    servers->game.OnReply(1810, testserver::LoadFixture(testserver::DefaultFixtureDir(), "friend/replies")["1810"]);
    OpenRoom(library::BTN_ATTAINMENT);
    EXPECT_TRUE(HasRedPoint(Room("btnAchieve")));
    // the server's next goals, as its pushes bring them before the reply
    UserAchievement& a = gDataMgr->GetUserinfo().achievement;
    // Against the new goals the record holds 100 of 1000 gold and level 20 of 30, so nothing is
    // claimable any more: the red point must go out and the rebuilt list falls back to the fixed
    // order.
    a.goldCoinAchieveValue = 1000;
    a.levelAchieveValue = 30;
    // Drops the sounds gathered while the room opened, so the counts below belong to the claim
    // alone.
    TakeSounds();
    TapRow(1);
    ASSERT_TRUE(StepUntil([&] { return Got(1810) == 1; }));
    EXPECT_EQ(LastSent(1810)["Action_Type"], 17);
    Settle();
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(Count(sounds, "confirmation_click"), 1);
    EXPECT_EQ(Count(sounds, "get_coin"), 1) << "the friend fixture's reply has type 1";
    EXPECT_EQ(RowText(1, "lblAchieveName"), "成就17-100") << "not yet rebuilt while the reward rises";
    EXPECT_FALSE(HasRedPoint(Room("btnAchieve"))) << "judged again from the record of the reply";
    LetTheRewardRise();
    EXPECT_EQ(RowOf("成就17-100"), 0);
    EXPECT_GT(RowOf("成就17-1000"), 0);
    EXPECT_EQ(RowText(1, "lblAchieveName"), "成就1-30") << "nothing claimable: the fixed order";
}

TEST_F(LibraryAttainmentTest, AnotherRewardTypePlaysTheItemSoundAndARefusalChangesNothing) {
    testserver::UseLibraryReply(servers->game, testserver::DefaultFixtureDir(), "1810_item");
    OpenRoom(library::BTN_ATTAINMENT);
    TakeSounds();
    TapRow(2);
    ASSERT_TRUE(StepUntil([&] { return Got(1810) == 1; }));
    EXPECT_EQ(LastSent(1810)["Action_Type"], 1);
    Settle();
    EXPECT_EQ(Count(TakeSounds(), "get_item"), 1);
    // The goals are not moved on in this test, so after the rebuild row 1 is 成就17-100 again and
    // can be claimed a second time.
    LetTheRewardRise();

    testserver::UseLibraryReply(servers->game, testserver::DefaultFixtureDir(), "1810_refused");
    TapRow(1);
    ASSERT_TRUE(StepUntil([&] { return Got(1810) == 2; }));
    Settle();
    EXPECT_TRUE(BoxShows());
    // The first check ties the box to the lookup for code 1001, the second pins the words
    // themselves, so a lookup that merely echoed the code would still fail.
    EXPECT_EQ(BoxText(), data_links::ErrorText(Value(1001)));
    EXPECT_EQ(BoxText(), "数据异常，请重新连接！") << "the refusal reads as words";
    EXPECT_EQ(RowText(1, "lblAchieveName"), "成就17-100");
}

TEST_F(LibraryAttainmentTest, ACardRewardWithAFullBagOpensTheBoxAndAGoldRewardStillGoesOut) {
    UserInfo& u = gDataMgr->GetUserinfo();
    u.achievement.cardRarityAccumulationValue[3] = 5;  // a card reward to claim
    // Room for two cards and two cards added below: the bag is exactly full, with no card over the
    // limit.
    u.cardPackageSize = 2;
    AddCard(501, 10011, 1, 1);
    AddCard(502, 10021, 1, 1);
    OpenRoom(library::BTN_ATTAINMENT);
    const int card = RowOf("成就3-5");
    ASSERT_GT(card, 0);
    EXPECT_TRUE(RowShows(card, "imgvNotice"));
    TapRow(card);
    Settle();
    EXPECT_EQ(Got(1810), 0u);
    ASSERT_NE(gCommonBoxUI().root.Get(), nullptr) << "the card bag is full";
    EXPECT_NE(gCommonBoxUI().root->GetParent(), nullptr);
    // The box is still attached to the screen, as the check above shows, so it is taken down
    // before the next tap goes to a row.
    gCommonBoxUI().Destroy();
    TapRow(RowOf("成就17-100"));
    EXPECT_TRUE(StepUntil([&] { return Got(1810) == 1; }));
}

TEST_F(LibraryAttainmentTest, LeavingAndComingBackShowsTheRowsAsTheyWere) {
    OpenRoom(library::BTN_ATTAINMENT);
    // Moves the record from 3 of 4 to 4 of 4 behind the open page. Switching tabs keeps the built
    // rows at 75%; only closing and reopening the library reads the new value.
    gDataMgr->GetUserinfo().achievement.pvpAccumulationValue = 4;
    TapTab("btnInfo");
    TapTab("btnAchieve");
    EXPECT_EQ(RowText(RowOf("成就14-4"), "lblAchieveRate"), "完成度:75%");
    gUIMgr->CloseLibraryPartialUI();
    OpenRoom(library::BTN_ATTAINMENT);
    EXPECT_EQ(RowText(RowOf("成就14-4"), "lblAchieveRate"), "完成度:100%") << "a new build reads the record";
}

}  // namespace
}  // namespace library_test

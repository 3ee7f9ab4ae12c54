// One player's round of the activity tab over loopback: an exploration dungeon walked to its
// end with the game server's scripted steps, the pass reward and a fresh list; a lost daily-boss
// fight with a call for help; then a friend's request pushed to the home page and rescued.
#include <gtest/gtest.h>

#include <set>

#include "explore_fixture.h"
#include "game/ui/helpFriend/help_friend.h"
#include "game/ui/helpFriend/help_friend_data.h"

namespace {

using engine::Value;
using explore_test::ExploreTest;

class ActivityWalkTest : public ExploreTest {
protected:
    void SetUp() override {
        ExploreTest::SetUp();
        ModuleRegistry::Release<HelpFriend>();
        ModuleRegistry::Release<HelpFriendData>();
        gHelpFriendData().Init();
    }
    void TearDown() override {
        if (ModuleRegistry::Find<HelpFriend>() != nullptr) gHelpFriend().CloseUi();
        ExploreTest::TearDown();
    }
    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    void WaitFight() { ASSERT_TRUE(StepUntil([this] { return fight != nullptr && fight->finish; })); }
    void Finish(bool won, std::int64_t hp) {
        auto done = fight->finish;
        fight = nullptr;
        done(won, hp, -1);
        Step(0.1f);
    }
    // Takes one step and plays out what it found; the kinds of the steps it took.
    std::vector<std::string> TakeStep() {
        const std::size_t before = Sent(1602);
        StepSeconds(2);
        screen.Tap("Explore_Button");
        if (!StepUntil([&] { return Sent(1602) > before; })) return {"no request"};
        StepUntil([] { return false; }, 30);
        return PlayOut();
    }
    std::vector<std::string> PlayOut() {
        if (Shown("EncounterMonster_Panel")) {
            screen.Tap("Fight_Panel/EnterFight_Button");
            WaitFight();
            Finish(true, 0);
            return {"monster"};
        }
        if (Shown("EncounterFriend_Panel")) {
            // going on without befriending asks for the next step at once
            const std::size_t before = Sent(1602);
            screen.Tap("Infor_Panel/false_Button");
            StepUntil([&] { return Sent(1602) > before; });
            StepUntil([] { return false; }, 30);
            std::vector<std::string> kinds = PlayOut();
            kinds.insert(kinds.begin(), "friend");
            return kinds;
        }
        if (Shown("BaoXiangPanel")) {
            if (Usable("BaoXiangPanel/WorldImage")) screen.Tap("BaoXiangPanel/WorldImage");
            Steps(3.0f);
            RiseDone();
            return {"goods"};
        }
        return {"nothing"};
    }
};

TEST_F(ActivityWalkTest, ExploreToTheEndLoseToTheBossAskForHelpAndRescueAFriend) {
    OpenList();
    Enter();
    std::set<std::string> met;
    for (int i = 0; i < 20 && !Shown("OverRewardPanel"); ++i) {
        for (const std::string& kind : TakeStep()) met.insert(kind);
        Steps(0.5f);
    }
    ASSERT_TRUE(Shown("OverRewardPanel"));
    EXPECT_EQ(gCopyExploreUI().Step(), 15);
    EXPECT_TRUE(met.count("goods") && met.count("monster") && met.count("friend"));
    EXPECT_TRUE(Shown("blackImage/Reward3"));
    const std::size_t lists = Sent(1601);
    screen.Tap("OverRewardPanel/EnsureButton");
    RiseDone();
    EXPECT_FALSE(gCopyExploreUI().IsOpen());
    ASSERT_TRUE(StepUntil([&] { return Sent(1601) > lists; }));
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::ACTIVITY);

    // the daily boss waits; a lost fight, a call for help, back on its panel
    list = testing_support::ScreenDriver(gCopyActivityUI().Root());
    ChooseRow(2);
    Enter();
    ASSERT_TRUE(Shown("Boss_Panel"));
    screen.Tap("Boss_Panel/Fight_Button");
    screen.Tap("CostBpPanel/PuTongButton");
    WaitFight();
    fight->delegate->OnAskForHelp();
    Finish(false, 12000);
    ASSERT_TRUE(StepUntil([] { return BoxText() != ""; }));
    EXPECT_EQ(BoxText(), "已向好友发送求援信息，请等待好友的救援");
    CloseBox();
    EXPECT_TRUE(Shown("Boss_Panel"));
    screen.Tap("Exit_Button");

    // home: a friend's request lights the rescue button, a won help fight puts it out
    scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
    Step(0.2f);
    EXPECT_FALSE(Home("btnFriendHelp").IsVisible());
    const Value pushed = Explore()["helpPush"];
    GameSession()->Send(1312, pushed, servers->game.NextPushWaterId());
    ASSERT_TRUE(StepUntil([] { return gHelpFriendData().GetCountOfHelpData() == 1; }));
    Step(0.2f);
    EXPECT_TRUE(Home("btnFriendHelp").IsVisible());
    servers->game.OnReply(1307, Value{{"result", true}, {"code", 1000}, {"data", Value::array({pushed["data"]})}});
    Tap(Home("btnFriendHelp"));
    ASSERT_NE(gHelpFriend().GetLayer(), nullptr);
    testing_support::ScreenDriver help(gHelpFriend().GetLayer());
    ASSERT_TRUE(StepUntil([] { return gHelpFriend().Rows() == 1; }));
    help.Tap("FightButton");
    help.Tap("CostBpPanel/BlackImage/PuTongButton");
    WaitFight();
    Finish(true, 0);
    EXPECT_EQ(gHelpFriend().Rows(), 0u);
    EXPECT_EQ(gHelpFriendData().GetCountOfHelpData(), 0);
    help.Tap("ReturnButton");
    Step(0.2f);
    EXPECT_FALSE(Home("btnFriendHelp").IsVisible());
}

}  // namespace

// The exploration screen over loopback: the opening, the step guard and its AP check, refused
// steps, the found goods and their timing, the monster fight, the player met, the end of the
// dungeon with its pass rewards, and a step the tables cannot show.
#include <gtest/gtest.h>

#include "engine/anim/armature.h"
#include "game/ui/common/show_common_box.h"
#include "explore_fixture.h"

namespace {

using engine::Value;
using explore_test::ExploreTest;

// Starts each test on the open exploration screen: SetUp shows the activity list and enters the
// dungeon, so a test body begins at step 2 of 15. The base fixture records outside effects
// (recovers, risen, fight) in place of the real windows and battle, and a test completes them by
// hand through RiseDone and Finish.
class CopyExploreTest : public ExploreTest {
protected:
    void SetUp() override {
        ExploreTest::SetUp();
        OpenList();
        Enter();
    }
    std::string Text(const std::string& path) const { return screen.TextOf(path); }
    // Looks only at direct children and adds 1 for each match, so a test can tell one effect from
    // a second copy under the same parent.
    int Effects(engine::Node& parent, const std::string& name) const {
        int n = 0;
        for (const auto& child : parent.GetChildren()) n += child->GetName() == name;
        return n;
    }
    // A running total for the whole test, which is why requests that may already have gone out are
    // compared with a count taken earlier, not with a fixed number.
    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    // Waits for the nth request, then idles so its reply can reach the screen: the predicate that
    // stays false makes StepUntil use up its limit of 30. A failed ASSERT leaves only this helper,
    // and the test body goes on.
    void WaitSent(std::uint32_t id, std::size_t n) {
        ASSERT_TRUE(StepUntil([&] { return Sent(id) >= n; }));
        StepUntil([] { return false; }, 30);
    }
    // The banner, then the pass-reward window.
    void ToPassWindow() {
        Steps(0.5f);
        ASSERT_TRUE(Shown("OverRewardPanel"));
    }
};

TEST_F(CopyExploreTest, OpensOnTheDungeonWithTheStepBeforeTheServers) {
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::ACTIVITY_EXPLORE);
    EXPECT_EQ(gCopyExploreUI().Step(), 2);
    EXPECT_EQ(Text("ExploreInfoPanel/ProgressLabel"), "2/15");
    EXPECT_EQ(Text("ExploreInfoPanel/TitleLabel"), "混沌经验日");
    EXPECT_EQ(screen.Get<engine::AtlasLabel>("Explore_Button/ApAtlasLabel")->GetStringValue(), "3");
    EXPECT_EQ(Text("Attack_Label"), "1200");
    EXPECT_TRUE(Shown("Teams_Panel/Head_Image5"));
    EXPECT_FALSE(Shown("Teams_Panel/Head_Image1"));
    for (const char* b : {"RankButton", "RewardButton", "btn_help"}) EXPECT_FALSE(Usable(b)) << b;
    EXPECT_FALSE(Shown("Boss_Panel"));
    EXPECT_EQ(Text("ResourcePanel/ApLabel"), "100/100");
    // The label is read again without a step in between, so the setter has to refresh the panel at
    // once.
    gDataMgr->GetUserinfo().SetEnergyPoint(97);
    EXPECT_EQ(Text("ResourcePanel/ApLabel"), "97/100");
}

// The guard keeps a second tap from sending a second step; the first tap on a screen just
// opened takes its step at once, however soon it comes.
TEST_F(CopyExploreTest, TheFirstTapOnTheOpenedScreenTakesAStep) {
    // The reply has to be registered before the tap, since the loopback server answers as soon as
    // the request arrives.
    servers->game.OnReply(1602, testserver::ExploreStep(Dir(), "nothing", 3));
    ASSERT_TRUE(screen.Tap("Explore_Button"));
    WaitSent(1602, 1);
    EXPECT_EQ(gCopyExploreUI().Step(), 3);
}

TEST_F(CopyExploreTest, TwoTapsInOneGuardSendOneStep) {
    servers->game.OnReply(1602, testserver::ExploreStep(Dir(), "nothing", 3));
    // Two seconds outlast the guard, so the first and third taps count. Only the middle tap, made
    // right after the reply, falls inside it.
    StepSeconds(2);
    screen.Tap("Explore_Button");
    WaitSent(1602, 1);
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1602)[0].json, "Fuben_Id"), 80004);
    ASSERT_TRUE(Usable("Explore_Button")) << "an empty step frees the button";
    screen.Tap("Explore_Button");
    // Proving that nothing was sent needs time for a wrong request to arrive, so the test idles
    // before it counts.
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(Sent(1602), 1u) << "the second tap came inside the guard";
    StepSeconds(2);
    screen.Tap("Explore_Button");
    WaitSent(1602, 2);
}

TEST_F(CopyExploreTest, TooLittleApOpensTheTipAndSendsNothing) {
    // Writes the field directly: 2 points against the 3 shown on the button, one short of a step.
    gDataMgr->GetUserinfo().energyPoint = 2;
    StepSeconds(2);
    screen.Tap("Explore_Button");
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(recovers, std::vector<int>{1});
    EXPECT_EQ(Sent(1602), 0u);
}

TEST_F(CopyExploreTest, AFullCardBagOffersTrainingWhichLeavesAndAsksForTheList) {
    StepWith("bagFull", 0);
    ASSERT_TRUE(gCommonBoxUI().IsShowing());
    EXPECT_TRUE(Usable("Explore_Button"));
    // Counted before the press, because opening the list in SetUp may already have sent this
    // request.
    const std::size_t lists = Sent(1601);
    // The message box has a root of its own, so the exploration screen's driver is not used for
    // its buttons.
    testing_support::ScreenDriver box(gCommonBoxUI().root.Get());
    box.Tap("btnGoTo");
    EXPECT_FALSE(gCopyExploreUI().IsOpen());
    WaitSent(1601, lists + 1);
}

TEST_F(CopyExploreTest, AnotherRefusalShowsItsText) {
    StepWith("refused", 0);
    EXPECT_NE(BoxText(), "");
    EXPECT_TRUE(Usable("Explore_Button"));
    EXPECT_TRUE(gCopyExploreUI().IsOpen());
}

TEST_F(CopyExploreTest, AChestOpensAfterItsAnimationAndTheGoodsRise) {
    StepWith("coin", 3);
    EXPECT_EQ(Text("ExploreInfoPanel/ProgressLabel"), "3/15");
    EXPECT_EQ(gCopyActivityData().GetActivityData()->step, 3);
    ASSERT_TRUE(Shown("BaoXiangPanel"));
    EXPECT_FALSE(Shown("BaoXiangPanel/GetThings_Panel"));
    EXPECT_FALSE(Usable("Explore_Button"));
    EXPECT_FALSE(Usable("Exit_Button"));
    EXPECT_EQ(Effects(*gCopyExploreUI().GetRootPanel(), "treasure0930"), 1);
    // The goods must appear between 1.4 s and 1.4 + 0.15 = 1.55 s after the step, which brackets
    // the end of the chest animation.
    Steps(1.4f);
    EXPECT_FALSE(Shown("BaoXiangPanel/GetThings_Panel"));
    Steps(0.15f);
    ASSERT_TRUE(Shown("BaoXiangPanel/GetThings_Panel"));
    EXPECT_EQ(Text("GetThings_Panel/Title_Label"), "获得金币");
    EXPECT_EQ(Text("GetThings_Panel/Name_Label"), "金币");
    EXPECT_EQ(Text("GetThings_Panel/Count_Label"), "X300");
    Steps(1.2f);
    EXPECT_TRUE(risen.empty()) << "0.5 s of growth and 0.8 s of showing";
    // 1.2 + 0.2 = 1.4 s passes the 1.3 s of growth and showing, so the rise starts within this
    // stretch.
    Steps(0.2f);
    ASSERT_EQ(risen.size(), 1u);
    // The outer array is the list of goods and the inner pair is the coin entry; the 300 on the
    // label is not passed along.
    EXPECT_EQ(risen[0], (Value::array({Value::array({1, 1})})));
    EXPECT_FALSE(Shown("BaoXiangPanel"));
    EXPECT_FALSE(Usable("Explore_Button")) << "until the goods have risen";
    // The rise ends only when the test says so, which lets the lines above check that the buttons
    // stay locked meanwhile.
    RiseDone();
    EXPECT_TRUE(Usable("Explore_Button"));
    EXPECT_TRUE(Usable("Exit_Button"));

    StepWith("item", 4);
    // Three seconds cover the whole sequence measured above, at most 1.55 + 1.4 = 2.95 s.
    Steps(3.0f);
    ASSERT_EQ(risen.size(), 2u);
    EXPECT_EQ(risen[1], Value::parse("[91001]")) << "an item rises by its id alone";
    EXPECT_EQ(Text("GetThings_Panel/Title_Label"), "获得道具");
}

TEST_F(CopyExploreTest, AHeroCardSpeaksAndItsArrowIsAddedOncePerVisit) {
    // Fetched once and used again after both cards, which holds because the screen is not rebuilt
    // within a visit.
    auto* bubble = screen.Find("BaoXiangPanel/WorldImage");
    for (int step : {3, 4}) {
        StepWith("hero", step);
        ASSERT_TRUE(Shown("BaoXiangPanel/BodyImage"));
        ASSERT_TRUE(Usable("BaoXiangPanel/WorldImage"));
        EXPECT_FALSE(Shown("BaoXiangPanel/GetThings_Panel"));
        // With a hero card the goods wait for this tap and not for a timer.
        screen.Tap("BaoXiangPanel/WorldImage");
        EXPECT_FALSE(Shown("BaoXiangPanel/BodyImage"));
        EXPECT_TRUE(Shown("BaoXiangPanel/GetThings_Panel"));
        EXPECT_EQ(Text("GetThings_Panel/Name_Label"), "亚瑟");
        // Counted from the tap, 1.4 s again passes the growth and showing, so a rise is pending
        // when RiseDone ends it.
        Steps(1.4f);
        RiseDone();
    }
    // Two cards were shown in this visit; an arrow added for each would give 2.
    EXPECT_EQ(Effects(*bubble, "arrow_0905"), 1);
}

TEST_F(CopyExploreTest, AMonsterIsFoughtAndALostFightKeepsThePlayerOnTheScreen) {
    StepWith("monster", 3);
    ASSERT_TRUE(Shown("EncounterMonster_Panel"));
    EXPECT_TRUE(Shown("EncounterMonster_Panel/Title_Image"));
    EXPECT_EQ(Text("Fight_Panel/MonsterName_Label"), "混沌斥候");
    EXPECT_EQ(screen.Get<engine::Button>("Fight_Panel/AvoidFight_Button")->GetTitleText(), "回避");
    EXPECT_FALSE(Usable("Explore_Button"));
    screen.Tap("Fight_Panel/EnterFight_Button");
    EXPECT_FALSE(Shown("EncounterMonster_Panel")) << "hidden without waiting for the reply";
    WaitSent(1303, 1);
    const Value sent = servers->game.ReceivedWith(1303)[0].json;
    // The fight request carries step 3, the one the last reply set, and not the step 2 on which
    // the screen opened.
    EXPECT_EQ(engine::GetInt(sent, "Step"), 3);
    EXPECT_EQ(engine::GetInt(sent, "Fuben_Id"), 80004);
    EXPECT_EQ(engine::GetInt(sent, "attack_type"), 0);
    // The fight begins only once the reply is in; its finish callback must be set before Finish
    // can report a result.
    ASSERT_TRUE(StepUntil([this] { return fight != nullptr && fight->finish; }));
    EXPECT_EQ(fight->background, "fight_battlefield");
    Finish(false);
    EXPECT_TRUE(gCopyExploreUI().IsOpen());
    EXPECT_TRUE(Usable("Explore_Button"));
    EXPECT_FALSE(Shown("OverRewardPanel"));
}

TEST_F(CopyExploreTest, ALostFightWithAdviceLeavesForTheAdvice) {
    StepWith("monster", 3);
    screen.Tap("Fight_Panel/EnterFight_Button");
    ASSERT_TRUE(StepUntil([this] { return fight != nullptr && fight->finish; }));
    const std::size_t lists = Sent(1601);
    // The third argument names the screen the advice leads to. It makes this defeat close the
    // exploration, while the defeat without it in the test above keeps the screen open.
    Finish(false, 0, UIDef::UI_ID_VALHALLA);
    EXPECT_FALSE(gCopyExploreUI().IsOpen());
    WaitSent(1601, lists + 1);
}

// Runs step 15 through each kind of step, with finishStep doing whatever that kind needs before
// the dungeon can end. All cases share one test, so state left by one has to be cleared for the
// next.
TEST_F(CopyExploreTest, TheLastStepEndsTheDungeonForEachKindOfStep) {
    const struct {
        const char* name;
        std::function<void()> finishStep;
    } cases[] = {
        {"last", [] {}},
        {"coin", [this] {
             Steps(2.8f);
             RiseDone();
         }},
        {"monster", [this] {
             screen.Tap("Fight_Panel/EnterFight_Button");
             // Inside a lambda a failed ASSERT returns from the lambda only, so the loop would
             // still go on to Finish's later checks in the test body.
             ASSERT_TRUE(StepUntil([this] { return fight != nullptr && fight->finish; }));
             Finish(false);
         }},
        {"friend", [this] { screen.Tap("Infor_Panel/Add_Button"); }},
        {"friend", [this] { screen.Tap("Infor_Panel/false_Button"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the visit from SetUp; the later ones enter again because confirming
        // the rewards closed the screen.
        if (!gCopyExploreUI().IsOpen()) {
            OpenList();
            Enter();
        }
        // The server keeps counting across cases, so each case measures from its own start.
        // StepWith accounts for the one step request expected below.
        const std::size_t friends = Sent(1803), steps = Sent(1602);
        StepWith(c.name, 15);
        c.finishStep();
        ToPassWindow();
        EXPECT_EQ(Sent(1803), friends) << "no friend request on the last step";
        StepUntil([] { return false; }, 20);
        EXPECT_EQ(Sent(1602), steps + 1) << "no further step";
        screen.Tap("OverRewardPanel/EnsureButton");
        // The exit waits for a rise if the confirm button started one, and there is nothing to
        // complete otherwise.
        if (riseDone) RiseDone();
        EXPECT_FALSE(gCopyExploreUI().IsOpen());
        // Recorded goods and stored pass rewards would otherwise carry over into the next case.
        risen.clear();
        gCopyActivityData().SetNetRewardData(std::vector<ExploreReward>{});
    }
}

TEST_F(CopyExploreTest, ThePassRewardsFillTheWindowRiseAndLeaveForAFreshList) {
    StepWith("last", 15);
    EXPECT_EQ(gCopyActivityData().NetRewardData().size(), 3u);
    Steps(0.2f);
    EXPECT_TRUE(screen.Find("exploreOver") != nullptr) << "the banner shows first";
    EXPECT_FALSE(Shown("OverRewardPanel"));
    ToPassWindow();
    // Three rewards fill slots 1 to 3 of the ten; the remaining seven must be hidden.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Shown("blackImage/Reward" + std::to_string(i)), i <= 3) << i;
    EXPECT_FALSE(Usable("Explore_Button"));
    const std::size_t lists = Sent(1601);
    screen.Tap("OverRewardPanel/EnsureButton");
    ASSERT_EQ(risen.size(), 1u);
    // All rewards rise together in one call, here with their counts as the third number, unlike
    // the goods of a chest.
    EXPECT_EQ(risen[0], Value::parse("[[1,1,3000],[2,1,300],[4,20002,1]]"));
    EXPECT_TRUE(gCopyExploreUI().IsOpen()) << "the screen stays until the goods have risen";
    RiseDone();
    EXPECT_FALSE(gCopyExploreUI().IsOpen());
    WaitSent(1601, lists + 1);
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::ACTIVITY) << "the reply built the list again";
}

TEST_F(CopyExploreTest, WithoutPassRewardsTheWindowLeavesAsAfterTheGoods) {
    // The lambda is called on the spot: it takes the usual last-step reply and empties only
    // pass_reward, so any difference in behaviour comes from the missing rewards.
    servers->game.OnReply(1602, [] {
        Value body = testserver::ExploreStep(Dir(), "last", 15);
        body["data"]["pass_reward"] = Value::array();
        return body;
    }());
    StepSeconds(2);
    screen.Tap("Explore_Button");
    WaitSent(1602, 1);
    ToPassWindow();
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(Shown("blackImage/Reward" + std::to_string(i)));
    screen.Tap("OverRewardPanel/EnsureButton");
    EXPECT_TRUE(risen.empty()) << "nothing to rise";
    EXPECT_FALSE(gCopyExploreUI().IsOpen());
}

TEST_F(CopyExploreTest, APlayerMetCanBeAskedToBeAFriend) {
    StepWith("friend", 3);
    ASSERT_TRUE(Shown("EncounterFriend_Panel"));
    EXPECT_EQ(Text("Infor_Panel/FriendName_Label"), "路人甲");
    EXPECT_EQ(Text("Infor_Panel/LvLabel"), "25");
    EXPECT_FALSE(Usable("Exit_Button"));
    screen.Tap("Infor_Panel/Add_Button");
    WaitSent(1803, 1);
    EXPECT_EQ(servers->game.ReceivedWith(1803)[0].json["User_Name"], "路人甲");
    ASSERT_TRUE(StepUntil([this] { return !Shown("EncounterFriend_Panel"); }));
    EXPECT_EQ(BoxText(), "已发送好友申请，请等待对方确认");
    CloseBox();
    // The single request is the one StepWith sent for the meeting itself.
    EXPECT_EQ(Sent(1602), 1u) << "no step follows by itself";

    StepWith("friend", 4);
    // Taken after the meeting's own step, so the extra request can only come from declining, which
    // goes straight on to the next step while asking for friendship does not.
    const std::size_t steps = Sent(1602);
    screen.Tap("Infor_Panel/false_Button");
    WaitSent(1602, steps + 1);
}

TEST_F(CopyExploreTest, AStepMeetingAnUnknownMonsterIsCountedAndThePlayerIsTold) {
    StepWith("unknownMonster", 3);
    EXPECT_TRUE(log.Contains("999999"));
    EXPECT_EQ(BoxText(), "遭遇的怪物数据缺失，本步已记录");
    EXPECT_EQ(gCopyExploreUI().Step(), 3) << "the server took the step";
    // rfind with start 0 is a prefix test: it returns 0 only if the label begins with "3/".
    EXPECT_EQ(Text("ExploreInfoPanel/ProgressLabel").rfind("3/", 0), 0u) << Text("ExploreInfoPanel/ProgressLabel");
    EXPECT_FALSE(Shown("EncounterMonster_Panel"));
    CloseBox();
    EXPECT_TRUE(Usable("Explore_Button"));
}

TEST_F(CopyExploreTest, TheExitButtonLeavesAndAsksForTheList) {
    const std::size_t lists = Sent(1601);
    screen.Tap("Exit_Button");
    EXPECT_FALSE(gCopyExploreUI().IsOpen());
    WaitSent(1601, lists + 1);
    EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::ACTIVITY);
}

}  // namespace

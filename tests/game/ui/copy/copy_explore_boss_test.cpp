// The daily boss on the exploration screen over loopback: a waiting boss, the score and its next
// target, the BP limits of the two attacks, the encounter's timing, the countdown after lost
// fights, a won fight, and asking friends for help from the result panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/node_walk.h"
#include "engine/ui/image_widgets.h"
#include "explore_fixture.h"
#include "support/bp_limits.h"
#include "support/world_box.h"

namespace {

using engine::Value;
using explore_test::ExploreTest;

// Enters the daily boss dungeon, the list's second row, and follows the boss from its panel or a
// sudden meeting through the attack choice to the result. Fights do not play: a test waits for the
// battle, then ends it with Finish, giving the outcome and the boss's remaining hit points. Labels
// and bars are read from the screen, while requests are counted at the loopback server, 1303 for
// an attack and 1306 for a call for help. Replies that differ from the fixture's must be set
// before EnterBoss, since entering asks for the list.
class CopyExploreBossTest : public ExploreTest {
protected:
    // The daily boss dungeon, with the list's waiting boss or without one.
    void EnterBoss(bool waiting = true) {
        if (!waiting) {
            Value reply = testserver::LoadFixture(Dir(), "dungeon/replies")["1601"];
            // An empty monster object means that no boss is waiting. Entry 1 of the list is the
            // one behind row 2.
            reply["data"]["userFubenList"][1]["monster"] = Value::object();
            servers->game.OnReply(1601, reply);
        }
        OpenList();
        ChooseRow(2);
        // With waiting left true no reply is replaced here, so a test may script its own list
        // first.
        Enter();
    }
    std::string Text(const std::string& path) const { return screen.TextOf(path); }
    float Bar() const { return screen.Get<engine::LoadingBar>("BossInfo_Panel/ProgressBar")->GetPercent(); }
    // Counts every request of that id since the start; tests compare it before and after an
    // action.
    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    void AttackNormally() {
        screen.Tap("Boss_Panel/Fight_Button");
        screen.Tap("CostBpPanel/PuTongButton");
        WaitFight();
    }
    int Named(engine::Node& parent, const std::string& name) const {
        int n = 0;
        // Looks at direct children only; each match adds 1.
        for (const auto& child : parent.GetChildren()) n += child->GetName() == name;
        return n;
    }
};

TEST_F(CopyExploreBossTest, AWaitingBossOpensItsPanelWithTheListsHitPointsAndTime) {
    EnterBoss();
    ASSERT_TRUE(Shown("Boss_Panel"));
    EXPECT_FALSE(Shown("Explore_Button"));
    EXPECT_FALSE(Shown("ExploreInfoPanel"));
    EXPECT_TRUE(Usable("Exit_Button"));
    for (const char* b : {"RankButton", "RewardButton", "btn_help"}) EXPECT_TRUE(Usable(b)) << b;
    EXPECT_FLOAT_EQ(Bar(), 40.0f);
    EXPECT_EQ(Reads("BossInfo_Panel/Name_Label"), "骸骨巨龙");
    EXPECT_EQ(Reads("BossInfo_Panel/Level_Label"), "Lv.30");
    // The time is written without padding: 1800 seconds is 0:30:0, and two seconds later it is
    // 0:29:58.
    EXPECT_EQ(Reads("Boss_Panel/timerLabel"), "0:30:0");
    StepSeconds(2);
    EXPECT_EQ(Reads("Boss_Panel/timerLabel"), "0:29:58");
    // no boss score in the record: the message, and the first target
    EXPECT_EQ(Reads("RewardsImage/CurScore_Label"), "后端未发送当前积分");
    EXPECT_EQ(Reads("RewardsImage/NextScore_Label"), "50");
    EXPECT_FALSE(Shown("RewardsImage/OverPanel"));
    // The first target, 50 points, has two rewards, so slots 3 to 8 stay hidden.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Shown("RewardsImage/Reward" + std::to_string(i)), i <= 2) << i;
    EXPECT_EQ(Reads("RewardsImage/Reward1/Count_Label"), "X2000");
    EXPECT_EQ(Reads("RewardsImage/Reward2/Count_Label"), "X500");
}

// The values stay readable beside the fight button, and the eight target slots sit side by side
// inside the reward panel, each holding its icon and count.
TEST_F(CopyExploreBossTest, TheBossPanelsValuesAndTargetSlotsAreNotCovered) {
    using testing_support::BoxOf;
    EnterBoss();
    ASSERT_TRUE(Shown("Boss_Panel"));
    const auto fight = BoxOf(*screen.Find("Boss_Panel/Fight_Button"));
    for (const char* value : {"RewardsImage/CurScore_Label", "RewardsImage/NextScore_Label", "Boss_Panel/timerLabel",
                              "BossInfo_Panel/Level_Label"}) {
        EXPECT_FALSE(fight.Overlaps(BoxOf(*screen.Find(value)))) << value << " " << BoxOf(*screen.Find(value))
                                                                 << " under the fight button " << fight;
    }
    const auto panel = BoxOf(*screen.Find("Boss_Panel/RewardsImage"));
    for (int i = 1; i <= 8; ++i) {
        const std::string slot = "RewardsImage/Reward" + std::to_string(i);
        const auto box = BoxOf(*screen.Find(slot));
        EXPECT_TRUE(box.Inside(panel)) << slot << " " << box << " outside " << panel;
        EXPECT_TRUE(BoxOf(*screen.Find(slot + "/Count_Label")).Inside(box)) << slot;
        // Starting at i + 1 compares each pair of slots once and never a slot with itself.
        for (int j = i + 1; j <= 8; ++j) {
            EXPECT_FALSE(box.Overlaps(BoxOf(*screen.Find("RewardsImage/Reward" + std::to_string(j))))) << i << " and " << j;
        }
        // Hidden slots are still measured above, but only a shown one must hold an icon.
        if (!Shown(slot)) continue;
        engine::Node* icon = screen.Find(slot)->GetChildByName("rewardIcon");
        ASSERT_NE(icon, nullptr) << slot;
        EXPECT_TRUE(BoxOf(*icon).Inside(box)) << slot << " icon " << BoxOf(*icon) << " outside " << box;
        // The reward's picture is drawn as a tile of the slot's size, not as nothing.
        EXPECT_GE(BoxOf(*icon).Width(), box.Width() * 0.6f) << slot << " icon " << BoxOf(*icon);
        EXPECT_GE(BoxOf(*icon).Height(), box.Height() * 0.6f) << slot << " icon " << BoxOf(*icon);
        EXPECT_FALSE(dynamic_cast<engine::ImageView*>(icon)->GetImage().name.empty()) << slot;
        // and drawn over the slot's own picture, beneath its count
        std::vector<std::string> order;
        // Collects the names in the order of drawing, so a later entry is painted over an earlier
        // one. The icon is recognised by its pointer and given a fixed name.
        for (const auto& n : engine::NodesInDrawOrder(screen.Find(slot), engine::HiddenNodes::Skip)) {
            order.push_back(n.Get() == icon ? "icon" : n->GetName());
        }
        // A name that is not found gives the list's length, so an icon that is not drawn fails the
        // comparison with the count below.
        const auto at = [&order](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
        EXPECT_LT(at("Reward" + std::to_string(i)), at("icon")) << slot << ": the slot's picture paints over its reward";
        EXPECT_LT(at("icon"), at("Count_Label")) << slot;
    }
}

TEST_F(CopyExploreBossTest, EveryTargetReachedShowsDashesAndTheOverPanel) {
    // The score is put into the record before entering, because the panel reads it from there.
    // 4000 lies past the last target, so there is no next score and no reward to show.
    gDataMgr->GetUserinfo().fightSuccPoint[2] = 4000;
    gDataMgr->GetUserinfo().fightSuccPoint[4] = 1;
    EnterBoss();
    EXPECT_EQ(Reads("RewardsImage/CurScore_Label"), "4000");
    EXPECT_EQ(Reads("RewardsImage/NextScore_Label"), "----");
    EXPECT_TRUE(Shown("RewardsImage/OverPanel"));
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(Shown("RewardsImage/Reward" + std::to_string(i)));
}

TEST_F(CopyExploreBossTest, EachAttackNeedsItsBpAndSetsTheAllOutFlag) {
    const auto cases = test_support::BpLimitCases("CostBpPanel/");
    EnterBoss();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.bp));
        recovers.clear();
        // The points are set before the choice opens, as its label shows them from the start.
        gDataMgr->GetUserinfo().physicalPoint = c.bp;
        // Requests of earlier cases are still counted, so each case compares with its own starting
        // number.
        const std::size_t before = Sent(1303);
        screen.Tap("Boss_Panel/Fight_Button");
        ASSERT_TRUE(Usable("CostBpPanel"));
        EXPECT_EQ(Reads("CostBpPanel/BPNumberLabel"), std::to_string(c.bp));
        EXPECT_EQ(Reads("CostBpPanel/CostBoNumber1Labe2"), "消耗100点能量");
        screen.Tap(c.button);
        if (!c.sends) {
            // Too few points open the recover tip of type 2, and the attack is not sent.
            EXPECT_EQ(recovers, std::vector<int>{2});
            EXPECT_TRUE(Usable("CostBpPanel")) << "the choice stays open";
            // The condition never holds, so the wait runs to its limit and a late request would
            // still be noticed.
            StepUntil([] { return false; }, 20);
            EXPECT_EQ(Sent(1303), before);
            screen.TapAt({20, 20});  // beside the buttons: closes
            EXPECT_FALSE(Shown("CostBpPanel"));
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return Sent(1303) > before; }));
        EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1303).back().json, "attack_type"), c.attackType);
        // The flag must be set for attack type 2 and cleared again for the other, since it stays
        // in shared fight data between cases.
        EXPECT_EQ(gFightOtherData().isFifthFight, c.attackType == 2);
        WaitFight();
        // Each fight is lost with hit points left, so the boss is still there for the next case.
        Finish(false, 10000);
    }
}

TEST_F(CopyExploreBossTest, ABossMetByAStepStrikesThenCountsFromTwoHoursAfterTheFirstLoss) {
    EnterBoss(false);
    ASSERT_FALSE(Shown("Boss_Panel"));
    StepWith("boss", 12);
    // The reply already says 12, but the screen holds the step at 11 until the boss falls.
    EXPECT_EQ(gCopyExploreUI().Step(), 11) << "the boss's step counts once it is beaten";
    auto& meet = *screen.Find("MeetBossPanel");
    ASSERT_TRUE(meet.IsVisible());
    EXPECT_EQ(meet.GetLocalZOrder(), 15);
    // The effect is sampled at running totals: nothing at 0.45 seconds, four flashes at 0.55, the
    // big one with the boss's body at 0.85, no panel yet at 2.25, and the encounter panel at 2.4.
    Steps(0.45f);
    EXPECT_EQ(Named(meet, "lightning_02"), 0);
    Steps(0.1f);
    EXPECT_EQ(Named(meet, "lightning_02"), 4);
    EXPECT_EQ(Named(meet, "lightning_01"), 0);
    Steps(0.3f);
    EXPECT_EQ(Named(meet, "lightning_01"), 1);
    EXPECT_TRUE(Shown("MeetBossPanel/BodyImage"));
    Steps(1.4f);
    EXPECT_FALSE(Shown("EncounterMonster_Panel"));
    Steps(0.15f);
    EXPECT_FALSE(meet.IsVisible());
    ASSERT_TRUE(Shown("EncounterMonster_Panel"));
    EXPECT_FALSE(Shown("EncounterMonster_Panel/Title_Image"));
    EXPECT_EQ(Reads("Fight_Panel/MonsterName_Label"), "LV 30 骸骨巨龙");
    EXPECT_EQ(screen.Get<engine::Button>("Fight_Panel/AvoidFight_Button")->GetTitleText(), "退出");

    screen.Tap("Fight_Panel/EnterFight_Button");
    ASSERT_TRUE(Usable("CostBpPanel")) << "the boss is fought through the attack choice";
    screen.Tap("CostBpPanel/PuTongButton");
    WaitFight();
    // The attack is sent with the step being fought for, 11, not with the 12 of the reply.
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1303).back().json, "Step"), 11);
    Finish(false, 31250);
    ASSERT_TRUE(Shown("Boss_Panel"));
    // 31250 hit points give 62.5 percent, so the full bar stands for 50000.
    EXPECT_FLOAT_EQ(Bar(), 62.5f);
    // The first loss starts the countdown at 7200 seconds.
    EXPECT_EQ(Reads("Boss_Panel/timerLabel"), "2:0:0");
    // Five seconds pass before the next attack, so a restarted countdown would show 2:0:0 again
    // instead of 1:59:55.
    StepSeconds(5);
    AttackNormally();
    Finish(false, 30000);
    EXPECT_EQ(Reads("Boss_Panel/timerLabel"), "1:59:55") << "a later loss keeps counting";
    EXPECT_FLOAT_EQ(Bar(), 60.0f);

    AttackNormally();
    Finish(true, 0);
    // Only the win releases the step held back since the meeting, and exploring becomes possible
    // again.
    EXPECT_EQ(gCopyExploreUI().Step(), 12);
    EXPECT_FALSE(Shown("Boss_Panel"));
    EXPECT_TRUE(Usable("Explore_Button"));
}

TEST_F(CopyExploreBossTest, TheCountdownStopsShowingOneSecond) {
    Value reply = testserver::LoadFixture(Dir(), "dungeon/replies")["1601"];
    // Two seconds make the end of the countdown reachable within the test.
    reply["data"]["userFubenList"][1]["monster"]["cutdowntime"] = 2;
    servers->game.OnReply(1601, reply);
    EnterBoss();
    StepSeconds(1);
    EXPECT_EQ(Reads("Boss_Panel/timerLabel"), "0:0:1");
    // Four seconds have passed in all, twice the time given, and the label still holds at one
    // second; zero is not shown.
    StepSeconds(3);
    EXPECT_EQ(Reads("Boss_Panel/timerLabel"), "0:0:1");
}

TEST_F(CopyExploreBossTest, DecliningTheBossLeavesForAFreshList) {
    EnterBoss(false);
    StepWith("boss", 12);
    // 2.4 seconds is enough for the meeting effect to finish and the encounter panel to open.
    Steps(2.4f);
    ASSERT_TRUE(Shown("EncounterMonster_Panel"));
    // Counted before leaving, because entering has already asked for the list; the wait below
    // needs one request more.
    const std::size_t lists = Sent(1601);
    screen.Tap("Fight_Panel/AvoidFight_Button");
    EXPECT_FALSE(gCopyExploreUI().IsOpen());
    ASSERT_TRUE(StepUntil([&] { return Sent(1601) > lists; }));
}

TEST_F(CopyExploreBossTest, AskingForHelpReturnsToTheBossPanel) {
    EnterBoss();
    AttackNormally();
    ASSERT_TRUE(fight->delegate && fight->delegate->HasAskForHelp());
    // Help is asked from the result while the battle is still open; the request is then looked for
    // after Finish.
    fight->delegate->OnAskForHelp();
    Finish(false, 15000);
    ASSERT_TRUE(StepUntil([this] { return Sent(1306) == 1; }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1306)[0].json, "Fuben_Id"), 90001);
    ASSERT_TRUE(StepUntil([] { return BoxText() != ""; }));
    EXPECT_EQ(BoxText(), "已向好友发送求援信息，请等待好友的救援");
    EXPECT_TRUE(Shown("Boss_Panel"));
    // The box is closed so that its text is empty again and the later wait cannot end on the old
    // message.
    CloseBox();

    // From now on the server refuses. The request still goes out a second time, but the box must
    // show something other than the success text.
    servers->game.OnReply(1306, Value{{"result", false}, {"code", 1002}});
    fight = nullptr;
    AttackNormally();
    fight->delegate->OnAskForHelp();
    Finish(false, 15000);
    ASSERT_TRUE(StepUntil([this] { return Sent(1306) == 2; }));
    ASSERT_TRUE(StepUntil([] { return BoxText() != ""; }));
    EXPECT_NE(BoxText(), "已向好友发送求援信息，请等待好友的救援");
}

}  // namespace

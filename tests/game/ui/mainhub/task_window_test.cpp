/*
 * Drives the task window and the automatic task popup in a client connected to a test server, from
 * a pushed task list to the claim and the message box that follows. PushTasks gives the tasks to
 * the server and, by a 2101 push, to the client's shared gTaskNetData. The tests then open a
 * window, tap its widgets through driver and read back labels, 2102 claim requests and the list.
 * Server answers and animations take time, so the client is stepped before their results are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/task/task_ctl.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/message_box.h"

#include <map>

namespace mainhub_test {
namespace {

using engine::Value;

Value Task(std::int64_t id, int state) { return Value{{"Task_SerialId", id}, {"state", state}}; }

// Serves both windows. W, Text and Title search the task window's own layout and so need it built;
// the popup's widgets are searched from popup.Root() in the tests instead.
class TaskWindowTest : public MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        gTaskNetData().Init();
    }
    // The server pushes 2101 with these tasks, and the client applies it.
    void PushTasks(const std::vector<Value>& tasks) {
        Value body{{"result", true}, {"code", 1000}};
        Value data = Value::object();
        for (std::size_t i = 0; i < tasks.size(); ++i) data["t" + std::to_string(i)] = tasks[i];
        body["data"] = data;
        // The wait ends when the last task is the one last applied. So tasks must not be empty,
        // and its final id must be one the client lists: an unknown id is not remembered and the
        // wait would run out. An id that was already the last one applied ends the wait at once.
        const std::int64_t wanted = tasks.back().at("Task_SerialId").get<std::int64_t>();
        // The server gets the same tasks before the push, so both sides start from the same list.
        servers->Tasks().Put(tasks);
        servers->game.Push(2101, body);
        ASSERT_TRUE(StepUntil([&] {
            const auto& last = gTaskNetData().getLastPushTaskData();
            return last && last->taskId == wanted;
        })) << "the push is applied";
    }
    // The catalogue is asked for the port type; the cast reaches the concrete class, whose
    // ShownTasks and CurTaskId the tests read.
    TaskCtl& Window() { return *dynamic_cast<TaskCtl*>(gUIMgr->Catalogue().Get<TaskCtlPort>("test")); }
    engine::Widget& W(const std::string& path) {
        return *engine::FindWidget<engine::Widget>(*Window().Root(), path, "Task.json");
    }
    std::string Text(const std::string& path) { return dynamic_cast<engine::Label&>(W(path)).GetText(); }
    std::string Title(const std::string& path) { return dynamic_cast<engine::Button&>(W(path)).GetTitleText(); }
    static bool Box(const std::string& text) {
        // The pointer is tested first because there may be no box object yet.
        return gMessageBox != nullptr && gMessageBox->isShown && gMessageBox->lblContent->GetText() == text;
    }
};

TEST_F(TaskWindowTest, EmptyListTellsThePlayerAndBuildsNothing) {
    Open();
    gUIMgr->OpenTaskSystem();
    EXPECT_TRUE(Box("任务列表为空，任务已全部完成!"));
    EXPECT_FALSE(Window().IsOpen());
}

TEST_F(TaskWindowTest, RestrictedTasksHaveNoRowAndTheFirstShownIsSelected) {
    Open();
    // State 3 is restricted, 1 not done and 2 done. Rows are numbered by what is shown, so with
    // 119001 left out btnTask_0 is 211001 and btnTask_1 is 441001.
    PushTasks({Task(119001, 3), Task(211001, 1), Task(441001, 2)});
    gUIMgr->OpenTaskSystem();
    ASSERT_TRUE(Window().IsOpen());
    EXPECT_EQ(Window().ShownTasks().size(), 2u);
    EXPECT_EQ(Window().CurTaskId(), 211001);
    EXPECT_EQ(Title("btnReward"), "前往");
    EXPECT_EQ(Text("lblFinish"), "未完成");
    EXPECT_EQ(Text("lblTarget"), "探索活动副本3次");
    // imgvNew shows on the unfinished task, imgvMark on the finished one.
    EXPECT_TRUE(W("btnTask_0/imgvNew").IsVisible());
    EXPECT_FALSE(W("btnTask_0/imgvMark").IsVisible());
    EXPECT_TRUE(W("btnTask_1/imgvMark").IsVisible());
    EXPECT_EQ(Text("btnTask_1/lblTask"), "竞技挑战");
    driver.Tap(W("btnTask_1"));
    EXPECT_EQ(Window().CurTaskId(), 441001);
    EXPECT_EQ(Title("btnReward"), "领取奖励");
    EXPECT_EQ(Text("lblFinish"), "已完成");
    EXPECT_EQ(Text("imgvReward_1/lblCount"), "X2");
}

TEST_F(TaskWindowTest, CardBagTestBlocksOnlyAboveTheBagSize) {
    Open();
    PushTasks({Task(441002, 2)});  // one card among its rewards
    const auto owned = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount());
    // The size equals the cards owned, so the one card of the reward goes above it and blocks the
    // claim. With 10 cards and size 10, 11 is too many; with size 11 the same sum just fits.
    gDataMgr->GetUserinfo().cardPackageSize = owned;
    gUIMgr->OpenTaskSystem();
    driver.Tap(W("btnReward"));
    // Gives a request the chance to reach the server before the zero is read.
    Step(0);
    EXPECT_EQ(servers->game.ReceivedWith(2102).size(), 0u) << "a full bag sends nothing";
    EXPECT_TRUE(TaskCtl::isUpToCardLimit(441002));
    gDataMgr->GetUserinfo().cardPackageSize = owned + 1;
    EXPECT_FALSE(TaskCtl::isUpToCardLimit(441002)) << "exactly reaching the size is allowed";
}

TEST_F(TaskWindowTest, ClaimingTheLastTaskCongratulatesClosesAndHidesTheTaskButton) {
    Open();
    // A roomy bag keeps the card limit from stopping the claim.
    gDataMgr->GetUserinfo().cardPackageSize = 1000;
    PushTasks({Task(119005, 2)});
    // The button is made visible first, so that its being hidden later is a change made by the
    // claim.
    page->ShouldAddRedPoint();
    EXPECT_TRUE(Home("btnTest").IsVisible());
    gUIMgr->OpenTaskSystem();
    driver.Tap(W("btnReward"));
    ASSERT_TRUE(StepUntil([] { return gMessageBox != nullptr && gMessageBox->isShown; }));
    EXPECT_TRUE(Box("恭喜你所有任务已完成！"));
    EXPECT_EQ(servers->game.ReceivedWith(2102).at(0).json["Task_SerialId"], 119005);
    EXPECT_TRUE(gTaskNetData().isTaskListEmpty());
    EXPECT_FALSE(Home("btnTest").IsVisible());
    // The window stays open while the effect runs; the loop grants it up to 60 steps of 0.1 s, six
    // seconds, and stops as soon as it has closed.
    for (int i = 0; i < 60 && Window().IsOpen(); ++i) Step(0.1f);
    EXPECT_FALSE(Window().IsOpen()) << "closed when the rising effect ends";
}

TEST_F(TaskWindowTest, AutoTaskOffersNothingBelowLevelElevenAndConvertsRewards) {
    Open();
    PushTasks({Task(114002, 2)});
    // The same done task waits at both levels, so the level alone decides between no popup at 10
    // and an open one at 11.
    gDataMgr->GetUserinfo().level = 10;
    auto& popup = *dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Get<AutoTaskCtlPort>("test"));
    popup.ShowTaskView();
    EXPECT_FALSE(popup.IsOpen());
    gDataMgr->GetUserinfo().level = 11;
    popup.ShowTaskView();
    ASSERT_TRUE(popup.IsOpen());
    ASSERT_TRUE(popup.Shown().has_value());
    // The state in an offer is its own kind, not the task's state: a done task (state 2) is
    // offered as 1, a claim, and an unfinished follow-on (state 1) as 2, an acknowledgement.
    EXPECT_EQ(popup.Shown()->state, 1);
    EXPECT_EQ(popup.Shown()->taskName, "玩家升级");
    // Offers carry rewards as rows of three. The 106 and 200 of the second row agree with
    // RewardItemId, which gives 106 for a reward [8, 200].
    EXPECT_EQ(popup.Shown()->reward, Value::parse("[[1, 2, 100], [4, 106, 200]]"));
}

TEST_F(TaskWindowTest, AutoTaskOffersAFollowOnOnceAndShowsAnErrorOnARefusal) {
    Open();
    gDataMgr->GetUserinfo().level = 20;
    PushTasks({Task(119001, 2), Task(331001, 2)});
    auto& popup = *dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Get<AutoTaskCtlPort>("test"));
    // Showing the popup makes 119001 the offered task, on which the follow-on below depends.
    popup.ShowTaskView();
    ASSERT_TRUE(popup.Shown().has_value());
    EXPECT_EQ(popup.Shown()->taskId, 119001);
    // the server gives the follow-on of the offered task, not done yet
    PushTasks({Task(114001, 1)});
    auto& tasks = *dynamic_cast<TaskCtl*>(gUIMgr->Catalogue().Get<TaskCtlPort>("test"));
    // Calling GetAutoTaskData uses up a follow-on: the first call returns it, and the second
    // passes it over for the done task. A call made merely to look would lose that offer.
    auto offer = tasks.GetAutoTaskData();
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->taskId, 114001) << "the follow-on comes before the done task of group 3";
    EXPECT_EQ(offer->state, 2);
    offer = tasks.GetAutoTaskData();
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->taskId, 331001) << "a new task is offered once";
    EXPECT_EQ(offer->state, 1);
    // The code is 1000 as in the successful replies, so result alone marks the refusal. With an
    // empty message the box falls back to a general error text.
    servers->game.OnReply(2102, Value{{"result", false}, {"code", 1000}, {"message", ""}});
    popup.ShowTaskView();
    Step(0.2f);
    auto* sure = engine::FindWidget<engine::Button>(*popup.Root(), "btnSure", "AutoTask.json");
    driver.Tap(*sure);
    ASSERT_TRUE(StepUntil([] { return gMessageBox != nullptr && gMessageBox->isShown; }));
    EXPECT_TRUE(Box("错误"));
    EXPECT_TRUE(popup.IsOpen());
}

TEST_F(TaskWindowTest, RewardSlotsCarryOneIconEachAndTheThumbStartsAtTheTop) {
    Open();
    PushTasks({Task(119001, 2), Task(331001, 1)});
    gUIMgr->OpenTaskSystem();
    ASSERT_TRUE(Window().IsOpen());
    // Counts children by name, because a slot holds other widgets too, such as lblCount. The
    // comparison adds 1 or 0 to n.
    auto icons = [&](int slot) {
        std::size_t n = 0;
        for (const auto& child : W("imgvReward_" + std::to_string(slot)).GetChildren()) n += child->GetName() == "rewardIcon";
        return n;
    };
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(icons(k), 1u) << k;  // gold and two cards
        engine::Widget& slot = W("imgvReward_" + std::to_string(k));
        EXPECT_EQ(slot.GetChildByName("rewardIcon")->WorldAnchorPosition(), driver.CentreOf(slot)) << "centred on slot " << k;
    }
    EXPECT_FALSE(W("imgvReward_3").IsVisible());
    // 331001 has two rewards where 119001 has three, so slots 0 and 1 must swap their icons and
    // slot 2 must disappear.
    driver.Tap(W("btnTask_1"));
    EXPECT_EQ(icons(0), 1u) << "replaced, not added";
    EXPECT_EQ(icons(1), 1u);
    EXPECT_FALSE(W("imgvReward_2").IsVisible());
    EXPECT_EQ(Text("imgvReward_1/lblCount"), "X100");
    Step(0.05f);
    auto& ball = W("imgvBall");
    // The thumb is placed by its centre, so at the top it lies half its own height below the
    // track's upper edge. In a track 300 high a thumb of 40 would stand at 280.
    const float top = ball.GetParent()->GetContentSize().height - ball.GetContentSize().height / 2;
    EXPECT_FLOAT_EQ(ball.GetPosition().y, top);
}

// Claims of groups 1 and 3, each followed by a task the server pushes right after the claim:
// claim, the follow-on as new, claim, the follow-on as new, then nothing and the popup closes.
TEST_F(TaskWindowTest, AutoTaskWalksClaimsAndTheirFollowOnsThenCloses) {
    Open();
    gDataMgr->GetUserinfo().level = 20;
    PushTasks({Task(119001, 2), Task(331001, 2)});
    // A follow-on shares its group with the claimed task: 119001 and 114001 start with 1, 331001
    // and 331002 with 3. The follow-ons are not keys themselves, so the chain ends with them.
    const std::map<std::int64_t, std::int64_t> followOn = {{119001, 114001}, {331001, 331002}};
    // The handler refers to followOn, so the map has to live as long as claims can arrive. It
    // replies before it pushes, so the claim is answered before its follow-on is sent.
    servers->game.On(2102, [&](testserver::Session& s, const testserver::Message& m) {
        servers->game.Reply(s, m, Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", Value::array()}});
        // A request without an id reads as 0, which is no key in followOn, so it gets a reply but
        // no push.
        const std::int64_t claimed = m.json.value("Task_SerialId", std::int64_t{0});
        if (auto it = followOn.find(claimed); it != followOn.end()) {
            servers->game.Push(2101, Value{{"result", true}, {"code", 1000}, {"data", Value{{"1", Task(it->second, 1)}}}});
        }
    });
    auto& popup = *dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Get<AutoTaskCtlPort>("test"));
    popup.ShowTaskView();
    auto sure = [&]() -> engine::Button& { return *engine::FindWidget<engine::Button>(*popup.Root(), "btnSure", "AutoTask.json"); };
    auto offered = [&](std::int64_t id, int kind) {
        return StepTimeUntil([&] { return popup.IsOpen() && popup.Shown() && popup.Shown()->taskId == id && popup.Shown()->state == kind; });
    };
    // The button title follows the kind. Kind 1 goes to the server and kind 2 does not, so these
    // four taps make the two requests counted at the end.
    const struct {
        std::int64_t id;
        int kind;
        const char* title;
    } steps[] = {{119001, 1, "领取奖励"}, {114001, 2, "确认"}, {331001, 1, "领取奖励"}, {331002, 2, "确认"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        ASSERT_TRUE(offered(step.id, step.kind));
        EXPECT_EQ(sure().GetTitleText(), step.title);
        Step(0.1f);
        driver.Tap(sure());
    }
    EXPECT_TRUE(StepTimeUntil([&] { return !popup.IsOpen(); })) << "nothing left to offer";
    EXPECT_EQ(servers->game.ReceivedWith(2102).size(), 2u) << "the card rewards of 119001 pass without a bag test";
}

// The bundled server's own answer to a claim (its reward, then the pushed follow-on): once the
// player has claimed the done task and acknowledged its follow-on, coming back to the home page,
// by the module bar or by the home button, offers nothing more.
TEST_F(TaskWindowTest, AClaimedTaskIsNotOfferedAgainWhenThePlayerComesHome) {
    Open();
    gDataMgr->GetUserinfo().level = 20;
    PushTasks({Task(211001, 2)});
    auto& popup = *dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Get<AutoTaskCtlPort>("test"));
    gUIMgr->OpenAutoTaskUI();
    auto sure = [&]() -> engine::Button& { return *engine::FindWidget<engine::Button>(*popup.Root(), "btnSure", "AutoTask.json"); };
    auto offered = [&](std::int64_t id, int kind) {
        return StepTimeUntil([&] { return popup.IsOpen() && popup.Shown() && popup.Shown()->taskId == id && popup.Shown()->state == kind; });
    };
    ASSERT_TRUE(offered(211001, 1));
    Step(0.1f);
    driver.Tap(sure());
    ASSERT_TRUE(offered(211002, 2)) << "the follow-on the server pushed";
    Step(0.1f);
    driver.Tap(sure());
    ASSERT_TRUE(StepTimeUntil([&] { return !popup.IsOpen(); }));
    const auto& tasks = gTaskNetData().getTaskList();
    // 211002 is in group 2 like the claimed task, so one entry is left. It is unfinished and
    // already acknowledged, which leaves the visits below nothing to offer.
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].taskId, 211002) << "the claimed task left the list";
    // Visits 0 and 2 go through the home link and visit 1 through the module bar, so the link is
    // tried again after the bar.
    for (int home = 0; home < 3; ++home) {
        SCOPED_TRACE(home);
        if (home % 2 == 0) {
            scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        } else {
            Step(1.0f);  // the bar's button is locked for a second after a switch
            Tap(Frame("btnModule_1"));
        }
        // Leaves time for an offer to open before the popup is checked.
        Step(0.2f);
        EXPECT_FALSE(popup.IsOpen()) << "nothing is offered again";
    }
    // The one request is the claim of 211001; neither the acknowledgement nor the visits sent
    // another.
    EXPECT_EQ(servers->game.ReceivedWith(2102).size(), 1u);
}

// Clearing every layer (a relogin) closes the window and the popup without telling them: a later
// confirmation finds them closed and leaves the list alone.
TEST_F(TaskWindowTest, ClearedLayersCountAsClosed) {
    Open();
    gDataMgr->GetUserinfo().level = 20;
    // 119005 is done, so the popup has something to offer and a confirmation would have something
    // to remove.
    PushTasks({Task(119005, 2), Task(211002, 1)});
    gUIMgr->OpenTaskSystem();
    auto& popup = *dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Get<AutoTaskCtlPort>("test"));
    popup.ShowTaskView();
    ASSERT_TRUE(Window().IsOpen());
    ASSERT_TRUE(popup.IsOpen());
    gUIMgr->CloseAllUI();
    // Sent straight through gEvent, so no server answer is needed. The listener count is read
    // after it, so the test leaves open whether the clear or this event removed the listeners.
    gEvent->Send(gEventId.E_TASK_FINISH_CONFIRM, Value(true));
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(gTaskNetData().getTaskList().size(), 2u) << "nothing removed for a closed window";
    EXPECT_EQ(gEvent->ListenerCount(gEventId.E_TASK_FINISH_CONFIRM), 0u) << "both listeners gone";
    popup.ShowTaskView();
    EXPECT_TRUE(popup.IsOpen()) << "the next offer builds it anew";
    // A parent shows that the new root hangs in a layer, which a root left over from before the
    // clear would not.
    EXPECT_NE(popup.Root()->GetParent(), nullptr);
}

}  // namespace
}  // namespace mainhub_test

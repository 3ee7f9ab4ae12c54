/*
 * Feeds hand-built task pushes to a TaskNetData and checks the list it keeps, then checks the
 * task_helper functions for the scroll thumb and the reward ids. A task enters through
 * netTaskListUpdate as an object inside a push and is read back from getTaskList and
 * getLastPushTaskData. The list holds one task per group in ascending group order, while the last
 * pushed task is kept apart from it. The finish reply takes another path: once RegNetEvent has
 * run, gEvent brings a network reply in and carries a confirmation out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/value.h"
#include "game/ui/framework_fixture.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/task/task_net_data.h"

namespace {

using engine::Value;

Value Task(std::int64_t id, int state) { return Value{{"Task_SerialId", id}, {"state", state}}; }
Value Task(std::int64_t id, int state, int c, int n) {
    Value t = Task(id, state);
    t["target"] = Value{{"c", c}, {"n", n}};
    return t;
}
// Keys run t0, t1 and so on beside the numeric protoId, so the receiver has to tell tasks from
// other entries by their being objects.
Value Push(std::vector<Value> tasks) {
    Value p{{"protoId", 2101}};
    for (std::size_t i = 0; i < tasks.size(); ++i) p["t" + std::to_string(i)] = tasks[i];
    return p;
}
std::vector<std::int64_t> Groups(const TaskNetData& d) {
    std::vector<std::int64_t> out;
    for (const auto& t : d.getTaskList()) out.push_back(t.group);
    return out;
}

class TaskNetDataTest : public framework_test::FrameworkTest {
protected:
    TaskNetData data;
};

TEST_F(TaskNetDataTest, PushOrdersByGroupAndReplacesAGroupInPlace) {
    // Pushed in the order 3, 1 to show that the list sorts. The first digit of these ids matches
    // the group, so 331001 lands behind 119001.
    data.netTaskListUpdate(Push({Task(331001, 1), Task(119001, 2)}));
    EXPECT_EQ(Groups(data), (std::vector<std::int64_t>{1, 3}));
    data.netTaskListUpdate(Push({Task(551001, 1)}));
    // 551002 belongs to group 5 like 551001 before it, so the list stays at three entries and
    // index 2 now holds the new id.
    data.netTaskListUpdate(Push({Task(551002, 2, 1, 5)}));
    ASSERT_EQ(Groups(data), (std::vector<std::int64_t>{1, 3, 5}));
    EXPECT_EQ(data.getTaskList()[2].taskId, 551002);
    EXPECT_EQ(data.getTaskList()[2].curValue, 1);
    EXPECT_EQ(data.getTaskList()[2].totalValue, 5);
    data.netTaskListUpdate(Push({Task(211001, 1)}));
    EXPECT_EQ(Groups(data), (std::vector<std::int64_t>{1, 2, 3, 5}));
    ASSERT_TRUE(data.getLastPushTaskData().has_value());
    EXPECT_EQ(data.getLastPushTaskData()->taskId, 211001);
}

TEST_F(TaskNetDataTest, TaskWithoutTargetKeepsMinusOneAndPushWithoutObjectsChangesNothing) {
    data.netTaskListUpdate(Push({Task(119001, 1)}));
    EXPECT_EQ(data.getTaskList()[0].curValue, -1);
    EXPECT_EQ(data.getTaskList()[0].totalValue, -1);
    // Both values are plain numbers, so neither becomes a task.
    data.netTaskListUpdate(Value{{"protoId", 2101}, {"x", 3}});
    EXPECT_EQ(data.getTaskList().size(), 1u);
    EXPECT_EQ(data.getLastPushTaskData()->taskId, 119001);
}

TEST_F(TaskNetDataTest, UnknownTaskIsNotListed) {
    data.netTaskListUpdate(Push({Task(999999, 2)}));
    EXPECT_TRUE(data.isTaskListEmpty());
    EXPECT_FALSE(data.getLastPushTaskData().has_value());
}

TEST_F(TaskNetDataTest, EmptinessAndFinishStateDiffer) {
    EXPECT_TRUE(data.isTaskListEmpty());
    // States 3 and 1 leave the finish state false; one task in state 2 beside them is enough to
    // turn it true.
    data.netTaskListUpdate(Push({Task(119001, 3), Task(211001, 1)}));
    EXPECT_FALSE(data.isTaskListEmpty());
    EXPECT_FALSE(data.getTaskFinishState());
    data.netTaskListUpdate(Push({Task(441001, 2)}));
    EXPECT_TRUE(data.getTaskFinishState());
}

TEST_F(TaskNetDataTest, DeleteRemovesFirstMatchAndIgnoresUnknownIds) {
    data.netTaskListUpdate(Push({Task(119001, 2), Task(211001, 1), Task(331001, 1)}));
    data.deleteTaskInfoById(424242);
    EXPECT_EQ(data.getTaskList().size(), 3u);
    data.deleteTaskInfoById(211001);
    EXPECT_EQ(Groups(data), (std::vector<std::int64_t>{1, 3}));
    data.Destroy();
    EXPECT_TRUE(data.isTaskListEmpty());
    // 331001 was the last entry of the push, which is why it is the id remembered here.
    EXPECT_EQ(data.getLastPushTaskData()->taskId, 331001) << "the last pushed task outlives the clean-up";
}

TEST_F(TaskNetDataTest, FinishReplyBecomesConfirmationWithItsResult) {
    std::vector<bool> heard;
    gEvent->Reg(gEventId.E_TASK_FINISH_CONFIRM, this, "heard",
                [&](const EventArg& arg) { heard.push_back(arg.Data().get<bool>()); });
    data.RegNetEvent();
    gEvent->Send(ProtoId::NE_FINISH_TASK_RESP, Value{{"result", true}});
    gEvent->Send(ProtoId::NE_FINISH_TASK_RESP, Value{{"result", false}});
    // A reply with no result field is confirmed as false, which gives the third entry in heard.
    gEvent->Send(ProtoId::NE_FINISH_TASK_RESP, Value::object());
    data.RemoveNetEvent();
    // A fourth entry in heard would mean that the listener is still registered.
    gEvent->Send(ProtoId::NE_FINISH_TASK_RESP, Value{{"result", true}});
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
    gEvent->Remove(gEventId.E_TASK_FINISH_CONFIRM, this, "heard");
}

struct ThumbCase {
    float t, b, h, offset;
    int rows;
    float scale, pos;
};

TEST(TaskScrollThumb, HeightAndPosition) {
    // With six rows the expected scale is 300 / 6 = 50; with ten it would be 30 and is raised to
    // 80. The end positions lie (300 - 40) / 2 = 130 to either side of the middle.
    const ThumbCase cases[] = {
        {0, 300, 40, 0, 3, 300, 0},          // nothing to scroll
        {200, 300, 40, -200, 6, 50, 130},    // list at its top: thumb at the top, inside the track
        {200, 300, 40, 0, 6, 50, -130},      // list at its bottom: thumb at the bottom
        {200, 300, 40, -100, 2, 150, 0},     // half way
        {200, 300, 80, -100, 10, 80, 0},     // never thinner than the thumb
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_FLOAT_EQ(task_helper::calcProgressScale(c.t, c.b, c.h, c.rows), c.scale);
        EXPECT_FLOAT_EQ(task_helper::calcProgressPos(c.t, c.b, c.h, c.offset), c.pos);
    }
}

TEST(TaskRewardIds, TypesMapToTheirItems) {
    EXPECT_EQ(task_helper::RewardItemId(Value::parse("[1, 1000]")), 101);
    EXPECT_EQ(task_helper::RewardItemId(Value::parse("[8, 200]")), 106);
    // Types 4 and 3 carry the item id as their third element; for types 1, 8 and 6 the id follows
    // from the type and is not in the reward.
    EXPECT_EQ(task_helper::RewardItemId(Value::parse("[4, 1, 20003]")), 20003);
    EXPECT_EQ(task_helper::RewardItemId(Value::parse("[3, 2, 91007]")), 91007);
    EXPECT_EQ(task_helper::RewardItemId(Value::parse("[6, 100]")), 104);
}

}  // namespace

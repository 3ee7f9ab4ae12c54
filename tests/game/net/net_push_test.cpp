// Every push turns into its event of the push module, through a real connection.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/net.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "support/net_client.h"

namespace {

// Has the test server's game session send pushes over a loopback connection and compares them with
// the events that come out. A test connects, registers its listeners, sends, and then steps the
// client until heard, or a holder's own list, has filled. The bodies cover three treatments: an
// object passes through with its protocol id added, a list is turned into numbered keys, and a
// fight reward is rewritten into reward rows.
class NetPushTest : public testsupport::NetClientTest {};

// What the equipment and task modules hand the data manager: a holder that listens for its push.
class PushHolder : public DataHolder {
public:
    explicit PushHolder(int event) : event_(event) {}
    ~PushHolder() override {
        // Removes the listener under the same event, owner and key it was registered with, since
        // its lambda captures this and must not run after the holder is gone. The check covers a
        // holder that outlives the event system.
        if (gEvent) gEvent->Remove(event_, this, "holder");
    }
    void Init() override {
        gEvent->Reg(event_, this, "holder", [this](const EventArg& arg) { heard.push_back(arg.Data()); });
    }
    std::vector<engine::Value> heard;

private:
    int event_;
};

TEST_F(NetPushTest, EquipmentAndTaskPushesReachTheirHolders) {
    gDataMgr->Init();
    PushHolder equip(gEventId.E_EQUIP_PUSH), task(gEventId.E_TASK_LIST_PUSH);
    // Nothing in the test calls the holder's Init() directly, so a push it hears also shows that
    // the listener was registered on its behalf.
    gDataMgr->SetHolder(HolderSlot::EquipNetMgr, &equip);
    gDataMgr->SetHolder(HolderSlot::TaskNetData, &task);
    ConnectGame();
    GameSession()->Send(2209, {{"data", engine::Value::array({{{"Flag", 3}, {"User_Arms_Id", 5}}})}}, 1);
    GameSession()->Send(2101, {{"1", {{"Task_SerialId", 7}, {"state", 1}}}}, 2);
    // The two pushes are separate messages and may arrive in different steps, so the wait is for
    // both.
    ASSERT_TRUE(StepUntil([&] { return !equip.heard.empty() && !task.heard.empty(); }));
    EXPECT_EQ(equip.heard[0]["data"][0]["User_Arms_Id"], 5);
    EXPECT_EQ(task.heard[0]["1"]["Task_SerialId"], 7);
    // The holders are locals of this test; the slots are emptied before they go out of scope, or
    // the data manager would keep pointers to dead objects.
    gDataMgr->SetHolder(HolderSlot::EquipNetMgr, nullptr);
    gDataMgr->SetHolder(HolderSlot::TaskNetData, nullptr);
}

struct PushCase {
    int protoId;
    int event;
};

TEST_F(NetPushTest, EachPushIsSentUnchangedAsItsEvent) {
    ConnectGame();
    const PushCase cases[] = {
        {1106, gEventId.E_USER_INFO_UPDATE},  {1208, gEventId.E_CARD_LIST_CHANGE},
        {1704, gEventId.E_USER_GOODS_UPDATE}, {1815, gEventId.E_MAIL_PUSH},
        {1216, gEventId.E_CARD_APPRECIATION_PUSH}, {1816, gEventId.E_FRIEND_UPDATE_PUSH},
        {1818, gEventId.E_CHAT_UPDATE_PUSH},  {1991, gEventId.E_SYSTEM_NOTICE_PUSH},
        {2101, gEventId.E_TASK_LIST_PUSH},    {2209, gEventId.E_EQUIP_PUSH},
    };
    // All listeners are in place before the first send, with the protocol id as label, so heard[i]
    // can be compared with cases[i]: the events must come in the order of sending.
    for (const auto& c : cases) Listen(c.event, std::to_string(c.protoId));
    for (const auto& c : cases) GameSession()->Send(c.protoId, {{"data", {{"n", c.protoId}}}}, 1);
    ASSERT_TRUE(StepUntil([&] { return heard.size() == std::size(cases); }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].protoId);
        EXPECT_EQ(heard[i].label, std::to_string(cases[i].protoId));
        // For 1106 the body {"data":{"n":1106}} has to arrive as
        // {"data":{"n":1106},"protoId":1106}, with nothing else added or lost.
        EXPECT_EQ(heard[i].arg, (engine::Value{{"data", {{"n", cases[i].protoId}}}, {"protoId", cases[i].protoId}}));
    }
}

TEST_F(NetPushTest, ListBodyKeepsItsEntriesBesideTheProtocolId) {
    ConnectGame();
    Listen(gEventId.E_SYSTEM_NOTICE_PUSH, "notice");
    // Sent as raw text because the body is a bare list. A list has no place for a protoId key, so
    // its entries move to the string keys "1" and "2", counted from one, and protoId stands beside
    // them.
    GameSession()->SendText(1991, R"([{"Notice_Type":2},{"Notice_Type":1}])", 1);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].arg, (engine::Value{{"1", {{"Notice_Type", 2}}}, {"2", {{"Notice_Type", 1}}}, {"protoId", 1991}}));
}

// rows is compared only when sends is true; the cases that send nothing leave it null.
struct RewardCase {
    const char* name;
    engine::Value push;
    bool sends;
    engine::Value rows;
};

TEST_F(NetPushTest, FightRewardsBecomeRewardRows) {
    ConnectGame();
    Listen(gEventId.E_FIGHT_REWARD_PUSH, "reward");
    Listen(gEventId.E_USER_INFO_UPDATE, "marker");
    // A missing or empty data gives no event, while data whose only entry has a type without a
    // rule (5) still gives one, with an empty row list. In EveryRule the same id 1 becomes 101,
    // 103 and 107 for result types 1, 2 and 7, whereas types 3, 4 and 8 keep their own id, so 3001
    // stays 3001.
    const RewardCase cases[] = {
        {"EmptyList", {{"Reward_Type", 1}, {"data", engine::Value::array()}}, false, nullptr},
        {"EmptyTable", {{"Reward_Type", 1}, {"data", engine::Value::object()}}, false, nullptr},
        {"NoData", {{"Reward_Type", 1}}, false, nullptr},
        {"OtherTypesOnly", {{"Reward_Type", 2}, {"data", {{{"result_type", 5}, {"id", 1}, {"count", 1}}}}}, true,
         engine::Value::array()},
        {"EveryRule",
         {{"Reward_Type", 3},
          {"data",
           {{{"result_type", 1}, {"id", 1}, {"count", 5}},
            {{"result_type", 2}, {"id", 1}, {"count", 6}},
            {{"result_type", 7}, {"id", 1}, {"count", 7}},
            {{"result_type", 3}, {"id", 3001}, {"count", 1}},
            {{"result_type", 4}, {"id", 4001}, {"count", 2}},
            {{"result_type", 8}, {"id", 8001}, {"count", 3}}}}},
         true,
         {{{"rewardId", 101}, {"rewardCount", 5}},
          {{"rewardId", 103}, {"rewardCount", 6}},
          {{"rewardId", 107}, {"rewardCount", 7}},
          {{"rewardId", 3001}, {"rewardCount", 1}},
          {{"rewardId", 4001}, {"rewardCount", 2}},
          {{"rewardId", 8001}, {"rewardCount", 3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Without this, the "No reward data!" line of an earlier case would satisfy the check of a
        // later one.
        log.Clear();
        GameSession()->Send(1110, c.push, 1);
        GameSession()->Send(1106, engine::Value::object(), 2);  // arrives after the reward was handled
        // The marker bounds the wait: once it is heard, a reward event that is still absent will
        // not come, so the cases that send nothing need no time-out.
        ASSERT_TRUE(StepUntil([&] { return HeardCount("marker") == 1; }));
        if (!c.sends) {
            EXPECT_EQ(HeardLabels(), std::vector<std::string>{"marker"});
            EXPECT_TRUE(log.Contains("No reward data!"));
            continue;
        }
        ASSERT_EQ(HeardLabels(), (std::vector<std::string>{"reward", "marker"}));
        EXPECT_EQ(heard[0].arg, (engine::Value{{"rewardType", c.push["Reward_Type"]}, {"data", c.rows}}));
    }
}

}  // namespace

/*
 * Exercises DataManager directly: server time and serial id, conversion of reward records, start
 * order of the module holders, chat room ids and cleanup. Rewards come in two forms, records with
 * named fields and bare triples of type, id and count, and the two treat texts differently. The
 * remaining tests work on the fixture's dataMgr_ and watch it through traces, stores and message
 * boxes.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"

namespace {

using engine::Value;

using testdata::DataModelTest;

TEST_F(DataModelTest, BeforeLoginServerTimeIsTheDeviceClockAndSerialIsZero) {
    EXPECT_EQ(dataMgr_.GetServerTime(), 1'700'000'000);
    EXPECT_EQ(dataMgr_.GetSerialId(), 0);
    dataMgr_.SetSerialId(55);
    // A null id is ignored, so the 55 set before it stays.
    dataMgr_.SetSerialId(Value());
    EXPECT_EQ(dataMgr_.GetSerialId(), 55);
    // Once a Server_Time is parsed it replaces the device clock, here 60 seconds ahead of the
    // fixed time.
    User().ParseUserInfo({{"Server_Time", 1'700'000'060}});
    EXPECT_EQ(dataMgr_.GetServerTime(), 1'700'000'060);
}

// Type 1 adds 100 to the id, so id 2 becomes 102, while type 8 passes its id through. Type 5 and
// the text "1" match no category and are dropped without a placeholder, which leaves two results
// from four records.
TEST_F(DataModelTest, RewardRecordsMapByCategory) {
    auto out = DataManager::ParseReward(Value::array({
        {{"result_type", 1}, {"id", 2}, {"count", 50}},
        {{"result_type", 5}, {"id", 2}, {"count", 1}},
        {{"result_type", "1"}, {"id", 2}, {"count", 1}},
        {{"result_type", 8}, {"id", 111001}, {"count", 1}},
    }));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].rewardId, 102);
    EXPECT_EQ(out[0].rewardCount, 50);
    EXPECT_EQ(out[1].rewardId, 111001);
    EXPECT_TRUE(DataManager::ParseReward(Value::array()).empty());
}

// Type 1 has to calculate, so the text id "2" becomes 102 although its count stays the text "50".
// Types 3, 4 and 8 pass even fractions and texts that are not numbers. The type 7 record is
// dropped because "two" gives no number to add to, hence four results from five records.
TEST_F(DataModelTest, RewardRecordsPassIdsOfCardsItemsAndEquipmentAndEveryCountUnchanged) {
    auto out = DataManager::ParseReward(Value::array({
        {{"result_type", 3}, {"id", "10011"}, {"count", "2"}},
        {{"result_type", 4}, {"id", 91001.5}, {"count", 1.5}},
        {{"result_type", 8}, {"id", "x111001"}},
        {{"result_type", 1}, {"id", "2"}, {"count", "50"}},
        {{"result_type", 7}, {"id", "two"}, {"count", 1}},
    }));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].rewardId, "10011");
    EXPECT_EQ(out[0].rewardCount, "2");
    EXPECT_EQ(out[1].rewardId, 91001.5);
    EXPECT_EQ(out[1].rewardCount, 1.5);
    EXPECT_EQ(out[2].rewardId, "x111001");
    EXPECT_TRUE(out[2].rewardCount.is_null());
    EXPECT_EQ(out[3].rewardId, 102) << "the offset is added to the id's number";
    EXPECT_EQ(out[3].rewardCount, "50");
}

// Here a text type is accepted and numeric texts become numbers, unlike in ParseReward. Type 2
// adds 102 (3 becomes 105) and type 7 adds 106 (1 becomes 107). Type 6 gives an empty result, and
// a missing count stays null instead of becoming zero.
TEST_F(DataModelTest, TriplesConvertTextsAndMayLackACount) {
    auto a = DataManager::ChargeRewardType(Value::array({"2", "3", "10"}));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->rewardId, 105);
    EXPECT_EQ(a->rewardCount, 10);
    auto b = DataManager::ChargeRewardType(Value::array({7, 1}));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rewardId, 107);
    EXPECT_TRUE(b->rewardCount.is_null());
    EXPECT_FALSE(DataManager::ChargeRewardType(Value::array({6, 1, 1})));
    auto c = DataManager::ChargeRewardTypeAndParse({{"result_type", "4"}, {"id", "91007"}, {"count", 2}});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rewardId, 91007);
}

// A holder that writes when it is started into a shared trace.
class TracedHolder : public DataHolder {
public:
    TracedHolder(std::string name, std::vector<std::string>& trace) : name_(std::move(name)), trace_(trace) {}
    void Init() override { trace_.push_back(name_); }

private:
    std::string name_;
    // A reference, so the vector must outlive the holder; the test declares it first.
    std::vector<std::string>& trace_;
};

// The holders are handed over as task, equip, rank but start as rank, equip, task: Init follows
// its own slot order and skips the empty team slot.
TEST_F(DataModelTest, InitStartsTheHandedOverHoldersInOrderAndLaterOnesAtOnce) {
    std::vector<std::string> trace;
    TracedHolder rank("rank", trace), team("team", trace), equip("equip", trace), task("task", trace);
    EXPECT_EQ(dataMgr_.GetRankData(), nullptr) << "none until the ranking module hands it over";
    dataMgr_.SetHolder(HolderSlot::TaskNetData, &task);
    dataMgr_.SetHolder(HolderSlot::EquipNetMgr, &equip);
    dataMgr_.SetHolder(HolderSlot::RankData, &rank);
    EXPECT_TRUE(trace.empty()) << "started by Init, not before";
    dataMgr_.Init();
    EXPECT_EQ(trace, (std::vector<std::string>{"rank", "equip", "task"}));
    dataMgr_.SetHolder(HolderSlot::TeamSetNetData, &team);
    EXPECT_EQ(trace.back(), "team") << "a holder handed over after Init starts at once";
    EXPECT_EQ(dataMgr_.GetRankData(), &rank);
    EXPECT_EQ(dataMgr_.GetHolder(HolderSlot::TeamSetNetData), &team);
    // Handing over null empties the slot again.
    dataMgr_.SetHolder(HolderSlot::RankData, nullptr);
    EXPECT_EQ(dataMgr_.GetRankData(), nullptr);
}

// The parts are joined as text without separators: "2001", server 5 and user 777 give 20015777,
// and "1002", 5 and 88 give 1002588. A user id that is itself a text is refused with an empty
// result and one message box.
TEST_F(DataModelTest, ChatRoomIdsJoinPrefixServerAndId) {
    User().serverId = 5;
    User().myUnionId = 88;
    EXPECT_EQ(dataMgr_.GetRoomIdByUserId(777), "20015777");
    EXPECT_EQ(dataMgr_.GetUnionRoomId(), "1002588");
    EXPECT_FALSE(dataMgr_.GetRoomIdByUserId("777"));
    EXPECT_EQ(boxes, (std::vector<std::string>{"GetRoomIdByUserId 's parm error"}));
}

// Each of the first two hooks records a store's size at the moment it runs, which exposes the
// order. "equip:1" means the card was still there during the equipment reset, and "lists:0" means
// the props were already gone when the client lists were cleaned.
TEST_F(DataModelTest, CleanupRunsInOrderAndKeepsTeamsAndRecord) {
    std::vector<std::string> trace;
    dataMgr_.cleanupHooks.equipmentReset = [&] { trace.push_back("equip:" + std::to_string(cardlistData().GetCardCount())); };
    dataMgr_.cleanupHooks.clientListsClean = [&] { trace.push_back("lists:" + std::to_string(proplistData().GetTotalPropCount())); };
    dataMgr_.cleanupHooks.taskDataDestroy = [&] { trace.push_back("task"); };
    dataMgr_.cleanupHooks.helpFriendRemove = [&] { trace.push_back("help"); };
    cardlistData().InsertCardData(CardInfoListResp{});
    proplistData().InsertPropData(5, 1);
    teamlistData().SetUserCardId(1, 1, 3);
    User().goldCoin = 9;
    dataMgr_.CleanupData();
    EXPECT_EQ(trace, (std::vector<std::string>{"equip:1", "lists:0", "task", "help"}));
    EXPECT_EQ(teamlistData().GetUserCardId(1, 1), 3);
    EXPECT_EQ(User().goldCoin, 9);
}

}  // namespace

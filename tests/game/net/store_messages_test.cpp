// Store, activity and task messages: the bodies the server receives, the analytics the requests
// send, what the replies announce and the boxes they show, over the loopback game server.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/request_owners.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "support/net_client.h"
#include "testserver/lib/handlers_daily.h"

namespace {

using engine::Value;

constexpr int kIds[] = {1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 2001,
                        2002, 2004, 2005, 2006, 2007, 2008, 2102};

struct RequestCase {
    const char* name;
    std::function<void()> send;
    std::uint32_t protoId;
    Value body;
    std::vector<int> analytics;  // custom event ids, in order
    Value announced;             // what the reply's event carries; null: the reply itself
};

class StoreMessagesTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        gDataMgr->nSerialId = 880001;
        gDataMgr->GetUserinfo().userZoneId = 20001;
        Neighbours().ShowMessageBoxWithTitle = [this](const std::string& text, const std::string& title) {
            titled.push_back({title, text});
        };
        Neighbours().ShowCommonBox = [this](int code) { commonBoxes.push_back(code); };
        Listen(gEventId.E_ANALYSE_CUSTOM_EVENT, "custom");
        Listen(gEventId.E_USER_INFO_UPDATE, "marker");
        for (int id : kIds) Listen(id, std::to_string(id));
    }

    const Heard* Find(const std::string& label) const {
        for (const auto& h : heard)
            if (h.label == label) return &h;
        return nullptr;
    }

    // Sends a reply from the server, then a player-information push as the end marker.
    const Heard* Answer(std::uint32_t protoId, const Value& reply) {
        heard.clear();
        GameSession()->Send(protoId, reply, 1);
        GameSession()->Send(1106, Value::object(), 2);
        EXPECT_TRUE(StepUntil([&] { return Find("marker") != nullptr; }));
        return Find(std::to_string(protoId));
    }

    // Sends each request, checks the body the server received and the analytics at once, then
    // waits for the fixture reply and checks what its event carried.
    void RunCases(const std::vector<RequestCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            heard.clear();
            servers->game.ClearReceived();
            c.send();
            std::vector<int> analytics;
            for (const auto& h : heard)
                if (h.label == "custom") analytics.push_back(static_cast<int>(engine::GetInt(h.arg, "eventId", 0)));
            EXPECT_EQ(analytics, c.analytics);
            const std::string label = std::to_string(c.protoId);
            ASSERT_TRUE(StepUntil([&] { return Find(label) != nullptr; })) << "the reply is announced";
            ASSERT_EQ(servers->game.Received().size(), 1u);
            EXPECT_EQ(servers->game.Received()[0].protoId, c.protoId);
            EXPECT_EQ(servers->game.Received()[0].body, c.body.dump());
            const Value& arg = Find(label)->arg;
            if (c.announced.is_null()) {
                EXPECT_EQ(engine::GetInt(arg, "protoId", 0), c.protoId) << "the reply itself";
                EXPECT_EQ(arg["result"], true);
            } else {
                EXPECT_EQ(arg, c.announced);
            }
        }
        EXPECT_TRUE(boxes.empty());
    }

    std::vector<std::pair<std::string, std::string>> titled;
    std::vector<int> commonBoxes;
};

Value Goods(int id, int money, int count, int discount, int coin, int remain) {
    return {{"goodsId", id}, {"money", money}, {"count", count}, {"disCount", discount}, {"coinType", coin},
            {"remainCount", remain}};
}

TEST_F(StoreMessagesTest, StoreRequestsCarryTheirFieldsAndRepliesAreAnnounced) {
    ConnectGame();
    const Value serial = 880001;
    const Value order = {{"status", 1}, {"orderId", "1001,1001,1,10001,3,1767225600"}, {"amount", 6.5},
                         {"extra", Value::array({1, "a", true})}};
    RunCases({
        {"StoreList", [] { gNetReq->ReqStoreList(); }, 1501, {{"serial_id", serial}}, {}, nullptr},
        {"GoodsDetails", [] { gNetReq->StorePorpReq(91001); }, 1502, {{"serial_id", serial}, {"Goods_Id", 91001}}, {},
         {{"Goods_Id", 91001}, {"Rmb", 20}, {"Coin_Type", 2}, {"Buy_Count", 3}}},
        {"BuyPotion",
         [] {
             gNetReq->ReqBuyGoods({{"id", 91004}, {"count", 2}, {"storeType", 1},
                                   {"orderSerialId", "8800011767225600"}, {"price", 20}});
         },
         1503,
         {{"serial_id", serial}, {"Goods_SerialId", 91004}, {"Order_Count", 2}, {"Sale_Channel", 1},
          {"Order_SerialNumber", "8800011767225600"}},
         {10093}, nullptr},
        {"BuyOtherGoods",
         [] { gNetReq->ReqBuyGoods({{"id", 30001}, {"count", 1}, {"storeType", 2}, {"orderSerialId", "88000117"}}); },
         1503,
         {{"serial_id", serial}, {"Goods_SerialId", 30001}, {"Order_Count", 1}, {"Sale_Channel", 2},
          {"Order_SerialNumber", "88000117"}},
         {}, nullptr},
        {"RefreshMerchant", [] { gNetReq->RefreshBlackShopReq(); }, 1504, {{"serial_id", serial}}, {10051},
         Value::array({Goods(91002, 160, 5, 8, 1, 1), Goods(91025, 30, 1, 10, 2, 2)})},
        {"MoreChallenges", [] { gNetReq->XingZuanBuyReq({{"recharge_type", 1}, {"Order_Count", 1}}); }, 1505,
         {{"serial_id", serial}, {"recharge_type", 1}, {"Order_Count", 1}}, {10047}, nullptr},
        {"GrowthPlan", [] { gNetReq->XingZuanBuyReq({{"recharge_type", 2}, {"Order_Count", 1}}); }, 1505,
         {{"serial_id", serial}, {"recharge_type", 2}, {"Order_Count", 1}}, {10121}, nullptr},
        {"RechargeList", [] { gNetReq->RechangeListReq(); }, 1506, {{"serial_id", serial}}, {}, nullptr},
        {"RechargeConfirm", [order] { gNetReq->RechargeFinshReq(order); }, 1507, {{"serial_id", serial}, {"data", order}},
         {}, nullptr},
        {"RandomGift", [] { gNetReq->RandomBuyRefreshReq(3); }, 1508, {{"serial_id", serial}, {"gift_id", 3}}, {},
         nullptr},
    });
}

TEST_F(StoreMessagesTest, ActivityRequestsCarryTheirFieldsAndRepliesAreAnnounced) {
    ConnectGame();
    const Value serial = 880001;
    const Value zone = 20001;
    // the server grants a tier it finds unclaimed in the player's record
    servers->Accounts().SetPlayerKeys(Value{{"Active_Count", "45/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"}});
    // the plate's slot is drawn by its rates; this case pins it to check what is announced
    testserver::DailyAnswers rules;
    rules.plateSlot = 5;
    testserver::SetDailyAnswers(servers->game, servers->Accounts(), rules);
    RunCases({
        {"Blessing", [] { gNetReq->GodWishReq(); }, 2001, {{"serial_id", serial}, {"User_Zone_Id", zone}}, {}, nullptr},
        {"VipPlate", [] { gNetReq->LuckPlateReq(2); }, 2002,
         {{"serial_id", serial}, {"User_Zone_Id", zone}, {"Trun_Type", 2}}, {}, Value(5)},  // the won slot alone
        {"Merchant", [] { gNetReq->BlackMarketerReq(); }, 2004, {{"serial_id", serial}}, {},
         Value::array({Goods(91003, 90, 2, 9, 1, 1), Goods(91006, 40, 5, 8, 2, 5), Goods(91024, 300, 1, 10, 2, 0)})},
        {"ActivityPoints", [] { gNetReq->HuoyueRewardReq(9002); }, 2005,
         {{"serial_id", serial}, {"Rank_Reward_SerialId", 9002}}, {}, nullptr},
        {"GiftCode", [] { gNetReq->CDKEYRewardReq("ABCD-1234"); }, 2006, {{"serial_id", serial}, {"cdkey", "ABCD-1234"}},
         {}, nullptr},
        {"Welfare", [] { gNetReq->WelfareGetRewardReq({{"key", "DailyRecharge"}, {"rewardType", 190001}}); }, 2007,
         {{"serial_id", serial}, {"User_Zone_Id", zone}, {"Key", "DailyRecharge"}, {"Reward_SerialId", 190001}}, {},
         nullptr},
        {"OnlineReward", [] { gNetReq->OlRewardReq(0); }, 2008,
         {{"serial_id", serial}, {"User_Zone_Id", zone}, {"olRewardID", 0}}, {}, nullptr},
    });
}

TEST_F(StoreMessagesTest, TaskRequestCarriesItsFieldAndItsReplyIsAnnounced) {
    ConnectGame();
    servers->Tasks().Put({Value{{"Task_SerialId", 3001}, {"state", 2}}});  // done, so the server rewards it
    const Value serial = 880001;
    RunCases({
        {"FinishTask", [] { gNetReq->TaskFinishReq(3001); }, 2102, {{"serial_id", serial}, {"Task_SerialId", 3001}}, {},
         nullptr},
    });
}

TEST_F(StoreMessagesTest, PurchaseCountOfZeroOrLessIsRefusedBeforeSending) {
    ConnectGame();
    for (const Value& count : {Value(0), Value(-1), Value("0"), Value(-0.5)}) {
        SCOPED_TRACE(count.dump());
        heard.clear();
        boxes.clear();
        gNetReq->ReqBuyGoods({{"id", 91004}, {"count", count}, {"storeType", 1}, {"orderSerialId", "1"}});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "购买数量不能为负数");
        EXPECT_EQ(HeardCount("custom"), 0) << "no analytics either";
    }
    boxes.clear();
    gNetReq->ReqBuyGoods({{"id", 91004}, {"storeType", 1}});
    EXPECT_TRUE(boxes.empty()) << "a purchase without a count is only logged";
    EXPECT_TRUE(log.Contains("ReqBuyGoods without a count"));
    gNetReq->GodWishReq();
    ASSERT_TRUE(StepUntil([&] { return !servers->game.Received().empty(); }));
    ASSERT_EQ(servers->game.Received().size(), 1u);
    EXPECT_EQ(servers->game.Received()[0].protoId, 2001u) << "no purchase reached the server";
}

TEST_F(StoreMessagesTest, RepliesThatShowTheirOwnBoxesAnnounceNothing) {
    ConnectGame();
    EXPECT_EQ(Answer(2002, {{"result", false}, {"code", 1006}}), nullptr);
    EXPECT_EQ(commonBoxes, std::vector<int>{1001}) << "not enough diamonds";
    EXPECT_EQ(Answer(2002, {{"result", false}, {"code", 1012}}), nullptr);
    EXPECT_EQ(Answer(2002, {{"result", false}, {"code", 7777}}), nullptr);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"当前次数已用完！", "（幸运转盘转动次数会在明天重置，勋章用户每天可得更多的转动次数）"}, {"", "7777"}};
    EXPECT_EQ(titled, expected);

    EXPECT_EQ(Answer(1502, {{"result", false}, {"code", 1501}}), nullptr);
    EXPECT_EQ(Answer(1504, {{"result", false}, {"code", 1502}}), nullptr);
    EXPECT_EQ(Answer(2004, {{"result", false}, {"code", 1004}}), nullptr);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "商品不存在！");
    EXPECT_EQ(boxes[1].text, "今日购买次数已用完！");
    EXPECT_EQ(boxes[2].text, "金币不足！");
    EXPECT_EQ(commonBoxes.size(), 1u);
}

TEST_F(StoreMessagesTest, EmptyGoodsAndWelfareClaimsThatGrantNothing) {
    ConnectGame();
    const Heard* h = Answer(2004, {{"result", true}, {"code", 1000}, {"data", Value::array()}});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->arg, Value::array()) << "an empty merchant is announced as an empty list";
    h = Answer(1504, {{"result", true}, {"data", Value::array({{{"Goods_SerialId", 5}}})}});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->arg, Value::array({Goods(5, 0, 0, 0, 0, 0)})) << "missing fields keep their defaults";

    EXPECT_EQ(Answer(2007, {{"result", true}, {"code", 1000}, {"data", Value::array()}}), nullptr);
    EXPECT_EQ(Answer(2007, {{"result", true}, {"code", 1000}}), nullptr);
    h = Answer(2007, {{"result", false}, {"code", 1011}, {"data", Value::array()}});
    ASSERT_NE(h, nullptr) << "a failed claim is announced";
    EXPECT_EQ(h->arg["code"], 1011);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StoreMessagesTest, ASharedReplyTellsEachScreenWhetherItAnswersItsOwnRequest) {
    ConnectGame();
    const int merchant = 0, store = 0, ranked = 0;
    std::vector<std::string> trace;
    auto watch = [&](int id, const void* screen, const char* who) {
        gEvent->Reg(id, screen, who, [&trace, id, screen, who](const EventArg&) {
            trace.push_back(std::string(who) + (gRequestOwners().IsOwnReply(id, screen) ? ":own" : ":other"));
        });
    };
    watch(1503, &merchant, "merchant");
    watch(1503, &store, "store");
    watch(1505, &ranked, "ranked");

    gNetReq->ReqBuyGoods({{"id", 91002}, {"count", 1}, {"storeType", 2}, {"orderSerialId", "1"}}, &merchant);
    ASSERT_TRUE(StepUntil([&] { return trace.size() == 2; }));
    gNetReq->ReqBuyGoods({{"id", 91002}, {"count", 1}, {"storeType", 1}, {"orderSerialId", "2"}});
    ASSERT_TRUE(StepUntil([&] { return trace.size() == 4; }));
    gNetReq->XingZuanBuyReq({{"recharge_type", 1}, {"Order_Count", 1}}, &ranked);
    ASSERT_TRUE(StepUntil([&] { return trace.size() == 5; }));
    const std::vector<std::string> expected = {"merchant:own", "store:other", "merchant:other", "store:other",
                                               "ranked:own"};
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(gRequestOwners().IsOwnReply(1505, &ranked)) << "forgotten once the reply is out";

    servers->game.HoldReplies(true);
    gNetReq->WelfareGetRewardReq({{"key", "Answers"}, {"rewardType", 1}}, &ranked);
    ASSERT_TRUE(StepUntil([&] { return !servers->game.ReceivedWith(2007).empty(); }));
    EXPECT_TRUE(gRequestOwners().IsOwnReply(2007, &ranked)) << "outstanding while unanswered";
    // A request that never left owns nothing.
    gNetData->isConnected = false;
    boxShowing = true;
    gNetReq->WelfareGetRewardReq({{"key", "Answers"}, {"rewardType", 1}}, &ranked);
    EXPECT_FALSE(gRequestOwners().IsOwnReply(2007, &ranked));
}

}  // namespace

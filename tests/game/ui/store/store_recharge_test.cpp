/*
 * Tests the store's recharge tab from the product grid through payment to the server's
 * confirmation. RechargeTest opens tab 2 and pays through the SDK bridge; AccountPayTest switches
 * to channel 1005, whose payment returns an order that the store holds. After a return to the
 * foreground, with the store shown, a held order goes out in a 1507 message, and the reply decides
 * whether it is released or kept for a later return. Most of these tests are about time, so the
 * lengths passed to Run are chosen around the 0.1 s heartbeat and the one second wait that follows
 * it.
 */
#include "game/ui/store/store_fixture.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/notification_center.h"
#include "game/common/channel_cfg.h"
#include "game/data/reader/error_code_reader.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/system/event/event_id.h"

namespace store_test {
namespace {

using engine::Value;

class RechargeTest : public StoreTest {
protected:
    // The server and zone ids are set before any purchase because they become part of the custom
    // payment parameter, as 3 and 30001. The tests tap cells straight away, so the grid must be
    // filled before this returns.
    void SetUp() override {
        StoreTest::SetUp();
        UserInfo& player = gDataMgr->GetUserinfo();
        player.serverId = 3;
        player.userZoneId = 30001;
        OpenStore(2);
        ASSERT_TRUE(StepUntil([&] { return List("listGoods_0").GetItemCount() == 3; })) << "the recharge grid";
    }
    // Taps the product at entry index k (1 to 7) and the tips' confirm button.
    void Buy(int k) {
        // Turns a 1-based entry into a row and cell of the three-column grid by integer division:
        // 3 gives row 1, cell 3; 4 gives row 2, cell 1; 7 gives row 3, cell 1.
        TapCell("listGoods_0", (k + 2) / 3, k % 3 == 0 ? 3 : k % 3);
        TapPath("panelTipMain/btnOkRecharge");
    }
    static std::vector<native::BridgeCall> Recharges() {
        std::vector<native::BridgeCall> out;
        // The bridge records other calls as well, so the list is filtered by name; callers can
        // then compare its size with the number of payments started.
        for (const auto& c : native::SDKImplBridge::sharedInstance()->Calls())
            if (c.name == "reCharge") out.push_back(c);
        return out;
    }
};

TEST_F(RechargeTest, ThirteenEntriesShowTheFirstSevenInThreeRows) {
    gUIMgr->CloseStoreUI();
    // Set between closing and opening, since the opening with tab 2 is what requests 1506. The
    // reply has thirteen entries, yet the grid must end at tag 7.
    servers->game.OnReply(1506, testserver::StoreReply(Fixtures(), "recharge_thirteen"));
    OpenStore(2);
    ASSERT_EQ(List("listGoods_0").GetItemCount(), 3);
    for (int cell = 1; cell <= 3; ++cell) EXPECT_TRUE(Cell("listGoods_0", 2, cell).IsVisible());
    EXPECT_TRUE(Cell("listGoods_0", 3, 1).IsVisible());
    EXPECT_FALSE(Cell("listGoods_0", 3, 2).IsVisible()) << "entry 8 is not shown";
    EXPECT_FALSE(Cell("listGoods_0", 3, 3).IsVisible());
    EXPECT_EQ(Cell("listGoods_0", 3, 1).GetTag(), 7);
}

TEST_F(RechargeTest, CellsShowTheirProductAndTheBadgeOfTheirBonusState) {
    struct Case {
        const char* name;
        int row, cell;
        const char* product;
        bool firstCharge, rebate;
        engine::Vec2 nameAt, priceAt, costAt;
    };
    // every cell's name and price at one height, whatever badge it shows
    const engine::Vec2 kName{36, 27}, kPrice{35, -18}, kCost{18, -18};
    const Case kCases[] = {
        {"FirstChargeWithBonus", 1, 1, "100星钻", true, false, kName, kPrice, kCost},
        {"Rebate", 1, 2, "300星钻", false, true, kName, kPrice, kCost},
        {"NoBonus", 1, 3, "980星钻", false, false, kName, kPrice, kCost},
        {"StateAbsentKeepsTheModel", 2, 3, "6480星钻", false, false, kName, kPrice, kCost},
        {"MonthCardHasNoBadge", 3, 1, "月卡", false, false, kName, kPrice, kCost},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellText("listGoods_0", c.row, c.cell, "lblItemName"), c.product);
        EXPECT_EQ(CellPart("listGoods_0", c.row, c.cell, "Image_17").IsVisible(), c.firstCharge);
        EXPECT_EQ(CellPart("listGoods_0", c.row, c.cell, "Image_22").IsVisible(), c.rebate);
        EXPECT_EQ(CellPart("listGoods_0", c.row, c.cell, "lblItemName").GetPosition(), c.nameAt);
        EXPECT_EQ(CellPart("listGoods_0", c.row, c.cell, "lblItemPrice").GetPosition(), c.priceAt);
        EXPECT_EQ(CellPart("listGoods_0", c.row, c.cell, "imgCostType").GetPosition(), c.costAt);
    }
    EXPECT_EQ(CellText("listGoods_0", 1, 1, "Label_21"), "100");
    EXPECT_EQ(CellText("listGoods_0", 1, 2, "Label_24"), "30");
    EXPECT_EQ(CellText("listGoods_0", 1, 3, "lblItemPrice"), "98");
}

TEST_F(RechargeTest, TipsShowTheProductAndTheTintedBonusBadge) {
    struct Case {
        const char* name;
        int row, cell;
        bool badge;
        engine::Color3 tint;
        const char* count;
    };
    const Case kCases[] = {
        {"FirstCharge", 1, 1, true, {201, 12, 132}, "100"},
        {"Rebate", 1, 2, true, {255, 222, 0}, "30"},
        {"NoBonus", 1, 3, false, {}, ""},
        {"MonthCard", 3, 1, false, {}, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TapCell("listGoods_0", c.row, c.cell);
        ASSERT_TRUE(W("panelTipRecharge").IsVisible());
        EXPECT_FALSE(W("panelTipBg").IsVisible());
        EXPECT_FALSE(Cell("listGoods_0", c.row, c.cell).IsBright()) << "the tapped cell looks selected";
        EXPECT_EQ(W("panelTipRecharge/ImageBlack").IsVisible(), c.badge);
        // Tint and count mean something only for a case with a badge; the others leave them empty
        // and check just that the badge is hidden.
        if (c.badge) {
            EXPECT_EQ(W("panelTipRecharge/ImageBlack").GetColor(), c.tint);
            EXPECT_EQ(Text("ImageBlack/Label_46"), c.count);
        }
        TapPath("panelTipMain/btnCancelRechage");
        EXPECT_FALSE(W("panelTipMain").IsVisible());
        EXPECT_TRUE(Cell("listGoods_0", c.row, c.cell).IsBright()) << "cancel clears the selection";
    }
    TapCell("listGoods_0", 3, 1);
    EXPECT_EQ(Text("panelTipRecharge/LabelName"), "月卡");
    EXPECT_EQ(Text("panelTipRecharge/Label_153"), "30");
    EXPECT_EQ(Text("panelTipRecharge/lblPropDesc"), "购买月卡立即获得300星钻，之后30天内每天登录游戏，还可通过邮件领取30星钻。");
}

TEST_F(RechargeTest, MonthCardRenewsOnlyOnItsLastDay) {
    struct Case {
        const char* name;
        std::int64_t remain;
        bool pays;
    };
    // 2 and 1 lie on either side of the renewal limit, and 0 stands for a player without a card,
    // who must be able to buy.
    const Case kCases[] = {{"TwoDaysLeft", 2, false}, {"LastDay", 1, true}, {"NoCard", 0, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // LastDay and NoCard each expect exactly one call, so the service is set up anew for each
        // case and a payment from the case before is not counted.
        native::SDKImplBridge::sharedInstance()->UseLocalService({});
        gDataMgr->GetUserinfo().monthCardRemainDay = c.remain;
        Buy(7);
        EXPECT_EQ(Recharges().size(), c.pays ? 1u : 0u);
        EXPECT_EQ(BoxShows("您已购买月卡,最后一天才能续费哦~"), !c.pays);
        EXPECT_EQ(W("panelTipMain").IsVisible(), !c.pays) << "the refusal keeps the tips";
        CloseBox();
        // the tips kept by a refusal are put away before the tab starts the next case afresh
        if (W("panelTipMain").IsVisible()) {
            ASSERT_TRUE(driver.Tap(W("panelTipMain/btnCancelRechage")));
            Settle();
        }
        ASSERT_TRUE(driver.Tap(W("panelMenu/btnTabRecharge")));
        Settle();
    }
}

TEST_F(RechargeTest, PaymentCarriesTheCustomParameterAndReportsTheChargeStart) {
    Listen(gEventId.E_ANALYSE_CHARGE_START, "chargeStart");
    Buy(3);
    const auto calls = Recharges();
    ASSERT_EQ(calls.size(), 1u);
    // Built after the purchase, so it matches only while engine::Now() still gives the second used
    // for the order. The 3 before the time equals the iapId checked below.
    const std::string custom = "1001,1001,3,30001,3," + std::to_string(engine::Now());
    EXPECT_EQ(UI().tdOrderId, custom);
    const std::string text = calls[0].args.dump();
    // The surrounding quotes make this match a whole JSON string, so the parameter may not be
    // embedded in a longer one.
    EXPECT_NE(text.find('"' + custom + '"'), std::string::npos) << text;
    EXPECT_NE(text.find("980星钻"), std::string::npos) << text;
    ASSERT_EQ(HeardCount("chargeStart"), 1);
    const Value& start = heard.back().arg;
    EXPECT_EQ(start["orderId"], custom);
    EXPECT_EQ(start["iapId"], 3);
    EXPECT_EQ(start["currencyAmount"], 98);
    EXPECT_EQ(start["currencyType"], "CNY");
    EXPECT_EQ(start["virtualCurrencyAmount"], 0);
    EXPECT_EQ(start["paymentType"], 1001);
    EXPECT_FALSE(W("panelTipMain").IsVisible());
    EXPECT_TRUE(Cell("listGoods_0", 1, 3).IsBright()) << "the selection is cleared";
}

TEST_F(RechargeTest, ChannelSuccessShowsThePaymentHalfASecondLaterAndConfirmsNothing) {
    // The payment stays pending until FinishPendingRecharges is called, which lets the test clear
    // the message log and choose the moment the success arrives.
    native::SDKImplBridge::sharedInstance()->UseLocalService({.loginText = std::nullopt, .answerOnChannelThread = false, .rechargeSucceeds = true});
    Buy(1);
    gDataMgr->GetUserinfo().rechargeCoinValue = 156;
    servers->game.ClearReceived();
    ASSERT_EQ(native::SDKImplBridge::sharedInstance()->FinishPendingRecharges(), 1);
    Step(0);  // the notice reaches the store
    // 0.3 s is short of the half second, and the 0.4 s that follow bring the total to 0.7 s, past
    // it.
    Run(0.3f);
    EXPECT_FALSE(BoxShows("支付成功!")) << "not before half a second";
    Run(0.4f);
    EXPECT_TRUE(BoxShows("支付成功!"));
    EXPECT_EQ(Text("lblMoneyDiamond"), "156");
    EXPECT_EQ(Sent(1506), 1u) << "the recharge list again";
    // A held order would be confirmed about 1.1 s after this return, so 2 s without a 1507 shows
    // that none was held.
    BackgroundAndForeground();
    Run(2.0f);
    EXPECT_EQ(Sent(1507), 0u) << "the channel confirmed it itself";
    EXPECT_TRUE(UI().HeldOrders().empty());
}

TEST_F(RechargeTest, ChannelWithoutPaymentSdkStartsNoPayment) {
    gChannelId = 1004;
    Buy(2);
    EXPECT_TRUE(Recharges().empty());
    EXPECT_FALSE(W("panelTipMain").IsVisible()) << "the tips close all the same";
    // The channel is a global that outlives the test body. The checks above are EXPECTs, which do
    // not leave the function on failure, so this line is still reached.
    gChannelId = 1001;
}

// Channel 1005 pays through the account bridge, which hands back the channel's order as JSON.
class AccountPayTest : public RechargeTest {
protected:
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions options;
        options.config = {{"channelId", 1005}};
        return options;
    }
    // The base opens the store first, so the store's own listener is registered before
    // confirmReply. Once HeardCount has risen, the store has handled the reply too, and tests may
    // check HeldOrders at once.
    void SetUp() override {
        RechargeTest::SetUp();
        Listen(gEventId.E_ANALYSE_CHARGE_SUCCESS, "chargeSuccess");
        Listen(ProtoId::NE_RECHANGE_FINSH_RESP, "confirmReply");  // heard after the store's listener
    }
    void PayWith(const std::string& answer, int k = 2) {
        // The answer has to be in place before the tap, because the payment started by Buy is what
        // hands it back.
        native::AccountSystem::sharedInstance()->UseLocalService({.payAnswer = answer});
        Buy(k);
        const auto calls = native::AccountSystem::sharedInstance()->Calls();
        ASSERT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.name == "InPay"; }))
            << "the payment started";
    }
    // Background, foreground and the confirmation's second; waits for `replies` more answers.
    void ComeBack(int replies = 1) {
        // Counted before the return, so replies from earlier confirmations do not satisfy the
        // wait. The 1.3 s below cover the heartbeat at 0.1 s and the second after it.
        const int before = HeardCount("confirmReply");
        BackgroundAndForeground();
        Run(1.3f);
        ASSERT_TRUE(StepUntil([&] { return HeardCount("confirmReply") >= before + replies; })) << "the confirmation's reply";
    }
    // The same, when nothing is to be confirmed.
    void ComeBackToNothing() {
        // Runs as long as ComeBack but waits for no reply, so it also suits a confirmation that is
        // sent and left unanswered.
        BackgroundAndForeground();
        Run(1.3f);
    }
    std::vector<Value> Confirmations() const {
        std::vector<Value> out;
        // Keeps the order of arrival and includes confirmations sent for other screens. A message
        // without data gives a null value, so it still counts.
        for (const auto& m : servers->game.ReceivedWith(1507)) out.push_back(m.json.value("data", Value()));
        return out;
    }
    const Value kOrder = {{"status", 1}, {"orderNo", "A-1"}, {"amount", 30}};
};

TEST_F(AccountPayTest, OrderIsHeldUntilTheForegroundAndConfirmedExactlyOnce) {
    servers->game.ClearReceived();
    PayWith(kOrder.dump());
    // Much longer than the 1.1 s a confirmation takes after a return, so an empty list here means
    // that time alone does not send the order.
    Run(3.0f);
    EXPECT_TRUE(Confirmations().empty()) << "nothing before a return to the foreground";
    EXPECT_FALSE(gMessageBox->isShown);
    ASSERT_EQ(UI().HeldOrders().size(), 1u);
    EXPECT_EQ(Sent(1994), 1u) << "the extended ping goes first";

    BackgroundAndForeground();
    Run(1.0f);
    EXPECT_TRUE(Confirmations().empty()) << "heartbeat after 0.1 s, confirmation a second later";
    Run(0.3f);
    ASSERT_TRUE(StepUntil([&] { return !Confirmations().empty(); }));
    ASSERT_EQ(Confirmations(), (std::vector<Value>{kOrder})) << "the order exactly as decoded";
    ASSERT_TRUE(StepUntil([] { return BoxShows("支付成功!"); }));
    EXPECT_EQ(HeardCount("chargeSuccess"), 1);
    // The confirmation reply is recorded in heard as well, so the last entry need not be the
    // charge event and it is looked up by label.
    const auto success = std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.label == "chargeSuccess"; });
    ASSERT_NE(success, heard.end());
    EXPECT_EQ(success->arg["orderId"], UI().tdOrderId);
    EXPECT_TRUE(UI().HeldOrders().empty());
    CloseBox();

    ComeBackToNothing();
    ComeBackToNothing();
    EXPECT_EQ(Confirmations().size(), 1u) << "a confirmed order is never sent again";
}

TEST_F(AccountPayTest, QuickForegroundReturnsSendOneConfirmation) {
    PayWith(kOrder.dump());
    servers->game.ClearReceived();
    BackgroundAndForeground();
    Run(0.6f);
    BackgroundAndForeground();  // replaces the waiting confirmation
    // Now 1.2 s after the first return, when its confirmation would have gone out, but only 0.6 s
    // after the second. The next 0.8 s bring that to 1.4 s, past the 1.1 s needed.
    Run(0.6f);
    EXPECT_TRUE(Confirmations().empty());
    Run(0.8f);
    ASSERT_TRUE(StepUntil([&] { return HeardCount("confirmReply") == 1; }));
    EXPECT_EQ(Confirmations().size(), 1u);
}

TEST_F(AccountPayTest, ConfirmationWaitsWhileTheStoreIsNotShown) {
    PayWith(kOrder.dump());
    gUIMgr->CloseStoreUI();
    servers->game.ClearReceived();
    // Two returns are made while closed so that, if each queued its own confirmation, the opening
    // below would send two instead of one.
    ComeBackToNothing();
    ComeBackToNothing();
    Run(3.0f);
    EXPECT_TRUE(Confirmations().empty()) << "counted only while the store shows";
    OpenStore();
    Run(1.2f);
    ASSERT_TRUE(StepUntil([&] { return HeardCount("confirmReply") == 1; }));
    EXPECT_EQ(Confirmations().size(), 1u) << "once, however many returns came before";
    EXPECT_TRUE(UI().HeldOrders().empty());
}

TEST_F(AccountPayTest, ConfirmationReplyDecidesWhatTheHeldOrderBecomes) {
    struct Case {
        const char* name;
        Value order;
        bool failedReply;
        const char* box;  // nullptr: none
        std::size_t heldAfter;
    };
    // The failing case comes last: the first two orders are released by their replies, so C-3 is
    // the one order left for the check after the loop.
    const Case kCases[] = {
        {"PaidStatus", kOrder, false, "支付成功!", 0},
        {"OtherStatus", {{"status", 0}, {"orderNo", "B-2"}}, false, "支付失败!", 0},
        {"FailedConfirmationKeepsIt", {{"status", 1}, {"orderNo", "C-3"}}, true, nullptr, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.failedReply) servers->game.OnReply(1507, testserver::StoreReply(Fixtures(), "confirm_failed"));
        PayWith(c.order.dump());
        servers->game.ClearReceived();
        ComeBack();
        ASSERT_EQ(Confirmations(), (std::vector<Value>{c.order}));
        // The && keeps a null box text away from BoxShows.
        EXPECT_EQ(c.box != nullptr && BoxShows(c.box), c.box != nullptr);
        Settle();  // the recharge list after a success
        EXPECT_EQ(UI().HeldOrders().size(), c.heldAfter);
        CloseBox();
    }
    // the kept order goes again at the next return, and only that one
    servers->game.OnReply(1507, {{"result", true}, {"code", 1000}, {"data", Value::object()}});
    servers->game.ClearReceived();
    ComeBack();
    EXPECT_EQ(Confirmations(), (std::vector<Value>{{{"status", 1}, {"orderNo", "C-3"}}}));
    EXPECT_TRUE(UI().HeldOrders().empty());
}

TEST_F(AccountPayTest, AResultThatIsNoJsonObjectHoldsNothingAndShowsNothing) {
    // "[1,2]" is valid JSON but an array, so being parseable is not enough for a result to be held
    // as an order.
    for (const char* answer : {"not json", "[1,2]", ""}) {
        SCOPED_TRACE(answer);
        PayWith(answer);
        EXPECT_TRUE(UI().HeldOrders().empty());
    }
    servers->game.ClearReceived();
    ComeBackToNothing();
    EXPECT_TRUE(Confirmations().empty());
    EXPECT_FALSE(gMessageBox->isShown);
}

TEST_F(AccountPayTest, AnUnconfirmedOrderSurvivesTheNextPayment) {
    servers->game.OnReply(1507, testserver::StoreReply(Fixtures(), "confirm_failed"));
    PayWith(kOrder.dump());
    ComeBack();  // refused: held on
    const Value second = {{"status", 1}, {"orderNo", "D-4"}};
    PayWith(second.dump(), 4);
    // Handing back an equal order must not add another entry: A-1 and one D-4 make the 2 held
    // orders expected next.
    PayWith(second.dump(), 4);  // the same order handed back twice
    ASSERT_EQ(UI().HeldOrders().size(), 2u);
    servers->game.OnReply(1507, {{"result", true}, {"code", 1000}, {"data", Value::object()}});
    servers->game.ClearReceived();
    // Two held orders mean two confirmations, so both replies are waited for before the order of
    // sending is compared.
    ComeBack(2);
    EXPECT_EQ(Confirmations(), (std::vector<Value>{kOrder, second})) << "oldest first, each once";
    EXPECT_TRUE(UI().HeldOrders().empty());
}

TEST_F(AccountPayTest, AnotherScreensConfirmationDoesNotTouchTheHeldOrder) {
    PayWith(kOrder.dump());
    const int otherScreen = 0;
    // The address of the local serves as the identity of another requester. The reply still
    // reaches the confirmReply listener, but the store must not take it as the answer to its own
    // order.
    gNetReq->RechargeFinshReq(Value{{"gift", 3}}, &otherScreen);
    ASSERT_TRUE(StepUntil([&] { return HeardCount("confirmReply") == 1; }));
    EXPECT_EQ(UI().HeldOrders().size(), 1u) << "the reply answers the other screen";
    EXPECT_FALSE(gMessageBox->isShown);
    servers->game.ClearReceived();
    ComeBack();
    EXPECT_EQ(Confirmations(), (std::vector<Value>{kOrder}));
    EXPECT_TRUE(UI().HeldOrders().empty());
}

// A confirmation that gets no answer on a live connection must not block the held order for the
// rest of the run (it would be lost at exit), and an answer to another screen's confirmation must
// not let the same order go twice.
TEST_F(AccountPayTest, AnUnansweredConfirmationIsSentAgainAndOnlyItsOwnAnswerReleasesIt) {
    struct Case {
        const char* name;
        bool otherScreenAnswered;  // another screen's 1507 is answered meanwhile
    };
    for (const Case c : {Case{"ClientTimeOut", false}, Case{"AnotherRequestTookTheCountOver", true}}) {
        SCOPED_TRACE(c.name);
        // the store's confirmations go unanswered, other screens' are answered
        servers->game.On(1507, [this](testserver::Session& s, const testserver::Message& m) {
            // The "gift" key, which the held orders do not have, tells the other screen's
            // confirmation from the store's. A message that falls through gets no answer at all.
            if (m.json.value("data", Value()).contains("gift")) servers->game.Reply(s, m, {{"result", true}, {"code", 1000}});
        });
        PayWith(kOrder.dump());
        servers->game.ClearReceived();
        ComeBackToNothing();
        ASSERT_EQ(Confirmations().size(), 1u);
        if (c.otherScreenAnswered) {
            const int otherScreen = 0;
            const int before = HeardCount("confirmReply");
            gNetReq->RechargeFinshReq(Value{{"gift", 3}}, &otherScreen);
            ASSERT_TRUE(StepUntil([&] { return HeardCount("confirmReply") == before + 1; }));
        }
        const auto mine = [this] {
            std::vector<Value> out = Confirmations();
            // Confirmations also lists the other screen's message, which would spoil the exact
            // counts of the second case.
            std::erase_if(out, [](const Value& v) { return v.contains("gift"); });
            return out;
        };
        ComeBackToNothing();
        EXPECT_EQ(mine().size(), 1u) << "still on its way: not sent twice";
        Run(17.0f);  // past the request time-out
        CloseBox();
        // The first return sends the overdue order again; the second must add nothing, since the
        // new confirmation is itself waiting. That makes two sends in total.
        ComeBackToNothing();
        ComeBackToNothing();
        EXPECT_EQ(mine(), (std::vector<Value>{kOrder, kOrder})) << "sent again once the answer is overdue, then waits again";
        EXPECT_EQ(UI().HeldOrders().size(), 1u);
        // the next answer settles it
        servers->game.OnReply(1507, {{"result", true}, {"code", 1000}, {"data", Value::object()}});
        // The second confirmation was sent without an answer and has to become overdue as well.
        // Only then does the return below send a third, which gets the reply just set and leaves
        // nothing held for the next case.
        Run(17.0f);
        CloseBox();
        ComeBack();
        EXPECT_TRUE(UI().HeldOrders().empty());
        CloseBox();
    }
}

}  // namespace
}  // namespace store_test

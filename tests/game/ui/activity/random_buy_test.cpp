#include "game/ui/activity/activity_fixture.h"

#include <algorithm>

#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "game/common/path_cfg.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/sdk/sdk_manager.h"
#include "game/ui/activity/random_buy.h"
#include "native/account_system.h"
#include "native/sdk_impl_bridge.h"
#include "testserver/lib/handlers_store.h"

namespace activity_test {
namespace {

using engine::Value;

// The offer over the home page, for a level-20 player.
class RandomBuyTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        native::SDKImplBridge::sharedInstance()->UseLocalService({});
        // Records the event so that a test can count the payments reported as successful and look
        // at their argument.
        Listen(gEventId.E_ANALYSE_CHARGE_SUCCESS, "chargeSuccess");
    }
    // The pack is read from the player's record at opening, so it is written first. An id of 0
    // stands for no pack today.
    void OpenWith(std::int64_t pack) {
        gDataMgr->GetUserinfo().randomBuyTab.goodsId = pack;
        gUIMgr->OpenRandomBuyUi();
        Step(0);
    }
    // Works on a closed offer as well: its fields can still be read after the popup is gone,
    // unlike the widgets reached through In.
    RandomBuyUI& Offer() const {
        auto* offer = dynamic_cast<RandomBuyUI*>(gUIMgr->Catalogue().Find<RandomBuyUIPort>());
        if (offer == nullptr) throw std::runtime_error("no random gift offer yet");
        return *offer;
    }
    bool Shown() const {
        auto* offer = dynamic_cast<RandomBuyUI*>(gUIMgr->Catalogue().Find<RandomBuyUIPort>());
        return offer != nullptr && offer->IsOpen();
    }
    engine::Widget& In(const std::string& path) const {
        // Throws so that a closed offer fails the test at hand and does not lead to a layer that
        // is gone.
        if (!Shown()) throw std::runtime_error("the offer is not showing");
        return *engine::FindWidget<engine::Widget>(*Offer().Layer()->GetRoots().front(), path, "RandomBuy.json");
    }
    std::string Label(const std::string& path) const { return dynamic_cast<engine::Label&>(In(path)).GetText(); }
    engine::Widget& Cell(int row, int column) const {
        return In("panelReward_" + std::to_string(row) + "/child_" + std::to_string(column));
    }
    // Any child makes a cell count as filled, over the three rows of three.
    int Icons() const {
        int n = 0;
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= 3; ++column) n += Cell(row, column).GetChildrenCount() > 0 ? 1 : 0;
        }
        return n;
    }
    // Taps a button of the offer and answers the box it asks with the button of that title.
    void TapAndAnswer(const std::string& button, const char* answer) {
        Tap(In(button));
        Step(0);
        ASSERT_TRUE(gMessageBox->isShown);
        Step(0.2f);
        // Chosen by title, with btnNo as the fallback. The assertion after it fails when neither
        // button carries the wanted text, so a wrong button is not tapped.
        engine::Button* btn = gMessageBox->btnOk2->GetTitleText() == answer ? gMessageBox->btnOk2 : gMessageBox->btnNo;
        ASSERT_EQ(btn->GetTitleText(), answer);
        Tap(*btn);
        Step(0);
    }
    // A refresh answered "确定" and its reply.
    void Refresh() {
        // Counted before the tap, so the wait is for this refresh's request and not for an earlier
        // one.
        const std::size_t before = Sent(1508);
        TapAndAnswer("btnRefresh", "确定");
        ASSERT_TRUE(WaitSent(1508, before + 1));
        Settle();
    }
    static std::string Fixtures() { return testserver::DefaultFixtureDir(); }
};

TEST_F(RandomBuyTest, NoPackTodayExplainsByLevelAndBuildsNothing) {
    const struct {
        std::int64_t level;
        const char* text;
    } cases[] = {{9, "用户等级不满10级"}, {10, "每天只有一次机会哦！"}, {35, "每天只有一次机会哦！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        gDataMgr->GetUserinfo().level = c.level;
        OpenWith(0);
        EXPECT_TRUE(BoxShows(c.text));
        EXPECT_FALSE(Shown());
        CloseBox();
    }
}

TEST_F(RandomBuyTest, EachRefreshCostsTwiceTheOneBeforeUpTo1600AndReopeningStartsAt100) {
    OpenWith(8);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Label("lblRefreshCost"), "100");
    std::int64_t pack = 8;
    // These are the prices after each refresh. The first costs 100, the fifth 1600, and the price
    // then stays there.
    for (const char* cost : {"200", "400", "800", "1600", "1600"}) {
        SCOPED_TRACE(cost);
        // Read before the tap, because the box must name the price shown now, not the doubled one
        // that follows the reply.
        const std::string asked = "你确认要花费" + Label("lblRefreshCost") + "星钻吗?";
        Tap(In("btnRefresh"));
        Step(0);
        EXPECT_EQ(BoxText(), asked);
        // Closing the box sends nothing; Refresh taps the button again and confirms.
        CloseBox();
        Refresh();
        EXPECT_EQ(LastSent(1508)["gift_id"], pack) << "the pack now on offer";
        // Raised between the two checks: the request names the pack being replaced, 8 at first,
        // and the reply brings the one after it, 9.
        ++pack;
        EXPECT_EQ(Offer().tgoods, pack) << "the reply's pack is on offer";
        EXPECT_EQ(Label("lblRefreshCost"), cost);
    }
    EXPECT_EQ(gDataMgr->GetUserinfo().randomBuyTab.goodsId, 8) << "the player's record keeps its pack";
    gUIMgr->DestoryRandomBuyUi();
    EXPECT_FALSE(Shown());
    // Opening takes the pack from the record, still 8, so neither the refreshed pack nor its price
    // is carried over.
    OpenWith(8);
    EXPECT_EQ(Label("lblRefreshCost"), "100");
    EXPECT_EQ(Offer().tgoods, 8);
}

TEST_F(RandomBuyTest, OnlyTheSecondButtonOfTheBoxesActs) {
    OpenWith(9);
    // Both boxes are declined first. Nothing may be sent and the offer must stay, which the checks
    // after Settle confirm for the two together.
    TapAndAnswer("btnRefresh", "取消");
    TapAndAnswer("btnQuit", "取消");
    Settle();
    EXPECT_EQ(Sent(1508), 0u);
    EXPECT_TRUE(Shown());
    Tap(In("btnQuit"));
    Step(0);
    EXPECT_EQ(BoxText(), "放弃本次操作，3日内将无法再次购买，确定放弃吗？");
    CloseBox();
    TapAndAnswer("btnQuit", "确定");
    EXPECT_FALSE(Shown()) << "given up";
    Settle();
    EXPECT_EQ(Sent(1508), 0u);
    EXPECT_EQ(Sent(1507), 0u) << "giving up tells the server nothing";
}

TEST_F(RandomBuyTest, ARefusedRefreshShowsItsTextAndKeepsPackAndCost) {
    OpenWith(10);
    // Scripted before the tap so that it answers this very refresh. A refusal moves neither the
    // pack nor the doubling.
    servers->game.OnReply(1508, testserver::StoreReply(Fixtures(), "restock_failed"));
    Refresh();
    EXPECT_TRUE(BoxShows("星钻不足，请前往充值！"));
    EXPECT_EQ(Offer().tgoods, 10);
    EXPECT_EQ(Label("lblRefreshCost"), "100");
}

TEST_F(RandomBuyTest, TheRefreshHolderListensFromTheModulesLoadingBeforeAnyOpening) {
    EXPECT_FALSE(Shown()) << "never opened";
    // Exactly one listener: none would lose the refusal below, and two would handle each reply
    // twice.
    EXPECT_EQ(gEvent->ListenerCount(1508), 1u);
    servers->game.OnReply(1508, testserver::StoreReply(Fixtures(), "restock_failed"));
    // Sent past the popup, which was not built, so the box can come just from the listener.
    gNetReq->RandomBuyRefreshReq(Value(10));
    ASSERT_TRUE(WaitSent(1508, 1));
    EXPECT_TRUE(StepUntil([&] { return BoxShows("星钻不足，请前往充值！"); })) << "the holder shows the refusal";
    EXPECT_FALSE(Shown());
}

TEST_F(RandomBuyTest, PacksShowTheirArtAndTheirRewardsInRowsOfThree) {
    const struct {
        std::int64_t pack;
        bool cardPanel;
        int icons;
        std::string art;
        const char* price;
    } cases[] = {
        {8, true, 0, gCardsPath + "/large_photo/percival_3_l.png", "100000"},
        {11, false, 8, "", "50000"},
        {15, false, -1, gEquipsPath + "/large_photo/sword12_l.png", "30000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        OpenWith(c.pack);
        EXPECT_EQ(In("panelCard").IsVisible(), c.cardPanel);
        EXPECT_EQ(In("panelOther").IsVisible(), !c.cardPanel);
        EXPECT_EQ(Label("lblmoney"), c.price);
        if (c.icons >= 0) {
            EXPECT_EQ(Icons(), c.icons);
        }
        if (!c.art.empty()) {
            const auto& art = In("imgvHero").GetChildren();
            // One child and no more: art left over from an earlier opening would show up here.
            ASSERT_EQ(art.size(), 1u);
            auto* sprite = dynamic_cast<engine::Sprite*>(art.front().Get());
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->GetImageName(), c.art);
        }
        if (c.pack == 11) {
            // Cells fill row by row, so reward 7 is row 3, column 1 and reward 8 is column 2. With
            // eight rewards the ninth cell stays empty.
            EXPECT_GT(Cell(3, 1).GetChildrenCount(), 0u) << "the seventh reward";
            EXPECT_GT(Cell(3, 2).GetChildrenCount(), 0u) << "the eighth reward";
            EXPECT_EQ(Cell(3, 3).GetChildrenCount(), 0u);
        }
        gUIMgr->DestoryRandomBuyUi();
    }
}

TEST_F(RandomBuyTest, AChannelPaymentAnsweredWith1004HoldsNoOrder) {
    native::SDKImplBridge::sharedInstance()->UseLocalService(
        {.loginText = std::nullopt, .answerOnChannelThread = false, .rechargeSucceeds = true});
    // an earlier payment's callback: the offer's payment replaces it
    int earlier = 0;
    // This payment is left pending, so two are open at once when the offer starts its own.
    auto order = gSDKMgr->ShareInstance()->CreateOrderInfo();
    gSDKMgr->ShareInstance()->Pay(order.get(), [&](const std::string&) { ++earlier; });
    OpenWith(12);
    Tap(In("btnBuy"));
    Step(0);
    const auto calls = native::SDKImplBridge::sharedInstance()->Calls();
    ASSERT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.name == "reCharge"; }), 2);
    const std::string text = calls.back().args.dump();
    EXPECT_NE(text.find("双英灵礼包"), std::string::npos) << text;
    EXPECT_NE(text.find(Offer().tdOrderId), std::string::npos) << "the custom parameter";
    const std::string& custom = Offer().tdOrderId;
    EXPECT_EQ(custom.rfind("1001,1001,", 0), 0u) << custom;
    // The order id ends in the pack and the current second, for pack 12 ",12," and the time. It
    // can be compared exactly as long as the clock stands still between the tap and this line.
    const std::string tail = ",12," + std::to_string(engine::Now());
    // Without this a shorter id would make the subtraction below wrap round and substr throw.
    ASSERT_GT(custom.size(), tail.size());
    EXPECT_EQ(custom.substr(custom.size() - tail.size()), tail) << "the pack as the product";
    // Both payments finish here, yet the earlier callback is not called, because the later payment
    // took its place as observer.
    EXPECT_EQ(native::SDKImplBridge::sharedInstance()->FinishPendingRecharges(), 2);
    Step(0);
    EXPECT_EQ(earlier, 0) << "one observer: the latest payment's";
    EXPECT_FALSE(Offer().orderInfo.has_value());
    EXPECT_TRUE(Shown());
}

// Channel 1005 pays through the account bridge, which hands the channel's order back as JSON.
class RandomBuyOrderTest : public RandomBuyTest {
protected:
    test_support::FreshClientOptions ClientOptions() const override {
        test_support::FreshClientOptions options;
        // The channel id decides which payment path the client takes, so it belongs to the options
        // and not to a single test.
        options.config = {{"channelId", 1005}};
        return options;
    }
    void PayWith(const std::string& answer) {
        // The answer must be in place before the tap, which is what asks for it.
        native::AccountSystem::sharedInstance()->UseLocalService({.payAnswer = answer});
        Tap(In("btnBuy"));
        Step(0);
        Settle();
    }
    // The offer's confirmation a second later and its reply.
    void Confirm() {
        const std::size_t before = Sent(1507);
        Offer().ConnectSucced();
        // Half a second is too early and 1.1 seconds in total is past the mark, which pins the
        // delay from both sides.
        Step(0.5f);
        EXPECT_EQ(Sent(1507), before) << "not before a second";
        Step(0.6f);
        ASSERT_TRUE(WaitSent(1507, before + 1));
        Settle();
    }
    const Value kOrder = {{"status", 1}, {"orderNo", "R-1"}, {"amount", 500}};
};

TEST_F(RandomBuyOrderTest, AHeldOrderConfirmedWithStatus1ClosesTheOfferAsPaid) {
    OpenWith(13);
    PayWith(kOrder.dump());
    ASSERT_TRUE(Offer().orderInfo.has_value());
    EXPECT_EQ(*Offer().orderInfo, kOrder);
    Confirm();
    // The whole decoded object goes back to the server, fields the offer itself has no use for
    // included.
    EXPECT_EQ(LastSent(1507)["data"], kOrder) << "the order as decoded";
    EXPECT_TRUE(BoxShows("支付成功!"));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Offer().orderInfo.has_value());
    ASSERT_EQ(HeardCount("chargeSuccess"), 1);
    const auto success = std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.label == "chargeSuccess"; });
    ASSERT_NE(success, heard.end());
    // The event carries the id the offer made itself, not the channel's orderNo.
    EXPECT_EQ(success->arg["orderId"], Offer().tdOrderId);
}

TEST_F(RandomBuyOrderTest, AnOrderNotPaidShowsTheFailureAndKeepsTheOfferOpen) {
    OpenWith(13);
    // An answer with status 0 is still a held order and is sent for confirmation; the reply, not
    // the channel's answer, decides the outcome.
    PayWith(Value{{"status", 0}, {"orderNo", "R-2"}}.dump());
    Confirm();
    EXPECT_TRUE(BoxShows("支付失败!"));
    EXPECT_TRUE(Shown());
    // The order is dropped although the offer stays open, so the player can start a fresh payment.
    EXPECT_FALSE(Offer().orderInfo.has_value());
    EXPECT_EQ(HeardCount("chargeSuccess"), 0);
}

TEST_F(RandomBuyOrderTest, AResultThatIsNoJsonHoldsNoOrderAndSendsNothing) {
    OpenWith(13);
    PayWith("not json {");
    EXPECT_FALSE(Offer().orderInfo.has_value());
    EXPECT_TRUE(log.Contains("no JSON"));
    Offer().ConnectSucced();
    // Longer than the one-second delay, so a confirmation would have gone out by now.
    Step(1.2f);
    Settle();
    EXPECT_EQ(Sent(1507), 0u) << "nothing held, nothing confirmed";
    EXPECT_TRUE(Shown());
}

TEST_F(RandomBuyOrderTest, OnlyTheAnswerToItsOwnConfirmationCounts) {
    OpenWith(13);
    const int store = 0;
    // The order's content is the same throughout; the address of a local marks another asker.
    // Replies to it must be ignored both with no order held and with one held.
    gNetReq->RechargeFinshReq(kOrder, &store);  // before any order is held here
    ASSERT_TRUE(WaitSent(1507, 1));
    Settle();
    PayWith(kOrder.dump());
    gNetReq->RechargeFinshReq(kOrder, &store);  // another screen's, while ours is held
    ASSERT_TRUE(WaitSent(1507, 2));
    Settle();
    EXPECT_FALSE(gMessageBox->isShown);
    EXPECT_TRUE(Shown());
    ASSERT_TRUE(Offer().orderInfo.has_value()) << "still held";

    // From here 1507 is answered with a refusal, so Confirm, the third request, is the first one
    // that belongs to the offer itself.
    servers->game.OnReply(1507, testserver::StoreReply(Fixtures(), "confirm_failed"));
    Confirm();
    EXPECT_FALSE(gMessageBox->isShown) << "a refused confirmation shows nothing";
    EXPECT_TRUE(Offer().orderInfo.has_value()) << "and keeps the order";
    EXPECT_TRUE(Shown());
}

// The offer lives on past its popup: a late refresh reply changes nothing that shows.
TEST_F(RandomBuyTest, ARefreshReplyAfterClosingReachesNoPopup) {
    OpenWith(9);
    TapAndAnswer("btnRefresh", "确定");
    // Closed before the reply is handled; Settle then lets it arrive with no popup to show it.
    gUIMgr->DestoryRandomBuyUi();
    Settle();
    EXPECT_FALSE(Shown());
    OpenWith(9);
    EXPECT_EQ(Label("lblRefreshCost"), "100");
    // The reply would have put another pack on offer at 200, so 9 at 100 shows that the new
    // opening starts from the record.
    EXPECT_EQ(Offer().tgoods, 9);
}

}  // namespace
}  // namespace activity_test

/*
 * Drives the store's goods page by tapping widgets against a test server, then checks the widgets,
 * the messages sent and the controller's state. The usual path is an opening that sends 1501, a
 * reply that fills listGoods three goods to a row, a tap on a cell that raises the tips, and a
 * confirmation that sends 1503. A special reply has to be set before the step that triggers its
 * request. Where messages are counted exactly, the received log is cleared shortly before the step
 * under test.
 */
#include "game/ui/store/store_fixture.h"

#include "engine/clock.h"
#include "game/data/reader/error_code_reader.h"
#include "game/net/net_request.h"

namespace store_test {
namespace {

using engine::Value;

TEST_F(StoreTest, HomeStoreButtonOpensTheStoreWithSevenGoodsInThreeRows) {
    // Taken as a baseline because the wait below looks for an increase, so a 1501 sent earlier
    // cannot end it.
    const std::size_t before = Sent(1501);
    Tap(Home("btnShop"));
    ASSERT_TRUE(StepUntil([&] { return Sent(1501) > before; })) << "the home page's store button opens the store";
    // The request being out does not mean its reply is in, so the rows are waited for separately.
    // Seven goods at three a row leave one in row 3, which is why cells 2 and 3 there must be
    // hidden.
    ASSERT_TRUE(StepUntil([&] { return List("listGoods").GetItemCount() == 3; }));
    EXPECT_EQ(scene->GetSecondContainer()->GetChildren().back().Get(), UI().GetRootPanel()) << "on top of the second level";
    EXPECT_TRUE(Ctl().IsOpen());
    EXPECT_TRUE(W("panelGoods").IsVisible());
    EXPECT_FALSE(W("PanelRecharge").IsVisible());
    EXPECT_EQ(Text("lblMoneyGold"), "1234");
    EXPECT_EQ(Text("lblMoneyDiamond"), "56");
    EXPECT_EQ(CellText("listGoods", 1, 1, "lblItemName"), "能量试剂Ⅲ");
    EXPECT_EQ(CellText("listGoods", 1, 1, "lblItemPrice"), "50");
    EXPECT_EQ(CellText("listGoods", 1, 1, "lblItemDisPrice"), "40");
    EXPECT_EQ(CellText("listGoods", 3, 1, "lblItemName"), "能量试剂Ⅰ");
    EXPECT_TRUE(Cell("listGoods", 3, 1).IsVisible());
    EXPECT_FALSE(Cell("listGoods", 3, 2).IsVisible());
    EXPECT_FALSE(Cell("listGoods", 3, 3).IsVisible());
    EXPECT_EQ(Sent(1506), 0u) << "no recharge list without tab 2";
}

TEST_F(StoreTest, EveryOpeningRequestsTheGoodsAndTabTwoAlsoTheRechargeList) {
    struct Case {
        const char* name;
        std::optional<int> tab;
        std::size_t recharge;
        bool rechargeShown;
    };
    const Case kCases[] = {
        {"NoTab", std::nullopt, 0, false},
        {"TabOneIsLikeNoTab", 1, 0, false},
        {"TabTwo", 2, 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The first pass may find no store controller yet. Later passes tap the goods tab before
        // closing, so the tab chosen by one case does not carry into the next.
        if (gUIMgr->Catalogue().Find<StoreCtlPort>() != nullptr) {
            TapPath("panelMenu/btnTabStore");
            gUIMgr->CloseStoreUI();
        }
        servers->game.ClearReceived();
        OpenStore(c.tab);
        EXPECT_EQ(Sent(1501), 1u);
        EXPECT_EQ(Sent(1506), c.recharge);
        EXPECT_EQ(W("PanelRecharge").IsVisible(), c.rechargeShown);
        EXPECT_EQ(W("panelGoods").IsVisible(), !c.rechargeShown);
        EXPECT_EQ(W("panelMenu/btnTabRecharge").IsHighlighted(), c.rechargeShown);
    }
}

TEST_F(StoreTest, CountStaysBetweenOneAndTenAndThePriceIsUnitTimesCount) {
    OpenStore();
    TapCell("listGoods", 1, 1);
    ASSERT_TRUE(W("panelTipMain").IsVisible());
    EXPECT_TRUE(W("panelTipBg").IsVisible());
    EXPECT_FALSE(W("panelTipRecharge").IsVisible());
    EXPECT_EQ(Text("panelTipBg/lblPropName"), "能量试剂Ⅲ");
    EXPECT_EQ(Text("panelTipBg/lblPropDesc"), "使用后立即恢复大量能量点。");
    EXPECT_EQ(Text("lblBuyCount"), "1");
    EXPECT_EQ(Text("lblPrice"), "50");
    TapPath("panelTipMain/btnMinus");
    EXPECT_EQ(Text("lblBuyCount"), "1") << "not below 1";
    EXPECT_EQ(Text("lblPrice"), "50");
    TapPath("panelTipMain/btnPlus");
    TapPath("panelTipMain/btnPlus");
    EXPECT_EQ(Text("lblBuyCount"), "3");
    EXPECT_EQ(Text("lblPrice"), "150");
    // Nine more taps on 3 would make 12. The count stops at 10 and the price follows the stopped
    // count: 10 x 50 = 500.
    for (int i = 0; i < 9; ++i) TapPath("panelTipMain/btnPlus");
    EXPECT_EQ(Text("lblBuyCount"), "10") << "not above 10";
    EXPECT_EQ(Text("lblPrice"), "500");
    TapPath("panelTipMain/btnCancel");
    EXPECT_FALSE(W("panelTipMain").IsVisible());
    TapCell("listGoods", 1, 2);
    EXPECT_EQ(Text("lblBuyCount"), "1") << "a new tips starts at 1";
}

TEST_F(StoreTest, VipSevenSeesTheDiscountAndBothBuyTheSameWay) {
    struct Case {
        const char* name;
        std::int64_t vip;
        bool label73;
        const char* price;
        float image42y;
        bool struckPrice;  // the strike line lies over the list price
    };
    // Levels 6 and 7 lie on either side of the limit, so the unit price in the tips goes from 50
    // to 40 and the strike line moves from y -30 to 0, onto the list price.
    const Case kCases[] = {{"VipSix", 6, false, "50", -30, false}, {"VipSeven", 7, true, "40", 0, true}};
    // Whether two widgets' world boxes share any area.
    const auto overlap = [](const engine::Widget& a, const engine::Widget& b) {
        const auto lo = [](const engine::Widget& w) { return w.ConvertToWorldSpace({0, 0}); };
        const auto hi = [](const engine::Widget& w) {
            return w.ConvertToWorldSpace({w.GetContentSize().width, w.GetContentSize().height});
        };
        // The comparisons are strict, so boxes that merely touch at an edge do not count as
        // overlapping.
        return lo(a).x < hi(b).x && lo(b).x < hi(a).x && lo(a).y < hi(b).y && lo(b).y < hi(a).y;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        gDataMgr->GetUserinfo().vip = c.vip;
        // The level is set before the store is reopened, so the cells and the tips are both built
        // for it.
        gUIMgr->CloseStoreUI();
        OpenStore();
        EXPECT_EQ(CellPart("listGoods", 1, 1, "Image_42").GetPosition(), (engine::Vec2{45, c.image42y}));
        const engine::Widget& line = CellPart("listGoods", 1, 1, "Image_42");
        EXPECT_EQ(overlap(line, CellPart("listGoods", 1, 1, "lblItemPrice")), c.struckPrice);
        EXPECT_FALSE(overlap(line, CellPart("listGoods", 1, 1, "lblItemDisPrice"))) << "the discount price is never struck";
        TapCell("listGoods", 1, 1);
        EXPECT_EQ(W("panelTipBg/Label_73").IsVisible(), c.label73);
        EXPECT_EQ(Text("lblPrice"), c.price);
        TapPath("panelTipMain/btnPlus");
        // Cleared here so that the wait for exactly one 1503, and index 0 after it, refer to this
        // case's purchase and not to the one before.
        servers->game.ClearReceived();
        TapPath("panelTipMain/btnOk");
        ASSERT_TRUE(StepUntil([&] { return Sent(1503) == 1; }));
        const Value body = servers->game.ReceivedWith(1503)[0].json;
        EXPECT_EQ(body["Goods_SerialId"], 91003);
        EXPECT_EQ(body["Order_Count"], 2);
        EXPECT_EQ(body["Sale_Channel"], 1);
        // The equality needs engine::Now() to give the same second here as when the order was
        // built. With id 12 and second 1700 the text would be "121700".
        const std::string serial = std::to_string(gDataMgr->GetSerialId()) + std::to_string(engine::Now());
        EXPECT_EQ(body["Order_SerialNumber"], serial) << "serial id text and device seconds, no separator";
        EXPECT_EQ(Ctl().strOrderSerialId, serial);
        EXPECT_EQ(body.find("price"), body.end()) << "no price is sent";
        ASSERT_TRUE(StepUntil([] { return BoxShows("购买成功"); }));
        EXPECT_FALSE(W("panelTipMain").IsVisible()) << "a success closes the tips";
        CloseBox();
    }
}

TEST_F(StoreTest, FailedPurchaseShowsTheCodeTextAndKeepsTheTips) {
    OpenStore();
    servers->game.OnReply(1503, testserver::StoreReply(Fixtures(), "buy_failed"));
    TapCell("listGoods", 2, 1);
    TapPath("panelTipMain/btnPlus");
    TapPath("panelTipMain/btnOk");
    const std::string text = gErrCodeReader->GetErrInfo(1002);
    // Without a text for 1002 the wait below would say nothing about the failure, so the test
    // stops here.
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(StepUntil([&] { return BoxShows(text); }));
    EXPECT_TRUE(W("panelTipMain").IsVisible());
    EXPECT_EQ(Text("lblBuyCount"), "2") << "the count stays";
}

TEST_F(StoreTest, EmptyOrFailedGoodsListKeepsTheEarlierGridToBuyFrom) {
    OpenStore();
    ASSERT_EQ(List("listGoods").GetItemCount(), 3);
    // The order matters: each pass closes the box first, so the box checked after the loop is the
    // one raised by goods_failed, the last reply.
    for (const char* reply : {"goods_empty", "goods_failed"}) {
        SCOPED_TRACE(reply);
        CloseBox();
        gUIMgr->CloseStoreUI();
        servers->game.OnReply(1501, testserver::StoreReply(Fixtures(), reply));
        OpenStore();
        EXPECT_EQ(List("listGoods").GetItemCount(), 3);
        EXPECT_EQ(CellText("listGoods", 1, 1, "lblItemName"), "能量试剂Ⅲ");
    }
    EXPECT_TRUE(BoxShows(gErrCodeReader->GetErrInfo(1002))) << "the failed list tells the player";
    CloseBox();
    servers->game.ClearReceived();
    // Row 3, cell 1 is the seventh good. Its own id in the 1503 body shows that the kept grid
    // still leads to the right goods, beyond looking right.
    TapCell("listGoods", 3, 1);
    TapPath("panelTipMain/btnOk");
    ASSERT_TRUE(StepUntil([&] { return Sent(1503) == 1; }));
    EXPECT_EQ(servers->game.ReceivedWith(1503)[0].json["Goods_SerialId"], 91001);
}

TEST_F(StoreTest, BalancesAreObservedOnceHoweverOftenTheStoreOpens) {
    OpenStore();
    // A second opening without a closing could register the balance observers twice. One close
    // would then leave a set behind, and the gold label would change to 5 below instead of staying
    // at 999.
    OpenStore();  // again while open
    UserInfo& player = gDataMgr->GetUserinfo();
    player.SetGoldCoin(999);
    EXPECT_EQ(Text("lblMoneyGold"), "999");
    player.SetRechargeCoin(77);
    EXPECT_EQ(Text("lblMoneyDiamond"), "77");
    gUIMgr->CloseStoreUI();
    player.SetGoldCoin(5);
    player.SetRechargeCoin(6);
    EXPECT_EQ(Text("lblMoneyGold"), "999") << "one closing ends the observing";
    EXPECT_EQ(Text("lblMoneyDiamond"), "77");
    OpenStore();
    EXPECT_EQ(Text("lblMoneyGold"), "5") << "each opening shows the balances";
}

TEST_F(StoreTest, GoodsTabRebuildsTheGridWithoutARequest) {
    OpenStore(2);
    // Opening with tab 2 has already requested the goods, so the grid can be built from data at
    // hand. After the clearing, a message of any kind fails the last check.
    servers->game.ClearReceived();
    TapPath("panelMenu/btnTabStore");
    Settle();
    EXPECT_TRUE(W("panelGoods").IsVisible());
    EXPECT_FALSE(W("PanelRecharge").IsVisible());
    EXPECT_TRUE(W("panelMenu/btnTabStore").IsHighlighted());
    EXPECT_FALSE(W("panelMenu/btnTabRecharge").IsHighlighted());
    EXPECT_EQ(List("listGoods").GetItemCount(), 3);
    EXPECT_TRUE(servers->game.Received().empty());
}

TEST_F(StoreTest, ClosingTakesTheStoreOffAndStopsItsListeners) {
    OpenStore();
    TapCell("listGoods", 1, 1);
    gUIMgr->CloseStoreUI();
    EXPECT_FALSE(Ctl().IsOpen());
    EXPECT_EQ(UI().GetRootPanel()->GetParent(), nullptr);
    EXPECT_FALSE(W("panelTipMain").IsVisible());
    // This reply raises a box while the store is open, so the absence of a box shows that the
    // listener is gone. The request is made directly through gNetReq because the closed store
    // sends none.
    servers->game.OnReply(1501, testserver::StoreReply(Fixtures(), "goods_failed"));
    gNetReq->ReqStoreList();
    Settle();
    EXPECT_FALSE(gMessageBox != nullptr && gMessageBox->isShown) << "a closed store hears no goods list";
}

}  // namespace
}  // namespace store_test

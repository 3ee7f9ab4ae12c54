/*
 * Plays the black market page against the loopback server: opening, buying, restocking, the
 * countdown and closing. OpenMarket taps the home page button and waits until the goods list has
 * brought up the panel; Page, Slot and InBox then read the page, its slots and its dialogs.
 * Replies a test scripts with OnReply must be in place before the action that asks for them: 2004
 * is the goods list, 1503 a purchase and 1504 a restock. Settle lets late messages arrive before
 * checks that nothing was sent or changed.
 */
#include "game/ui/activity/activity_fixture.h"

#include <algorithm>

#include "engine/clock.h"
#include "game/data/addition/addition_mgr.h"
#include "game/net/net_request.h"
#include "game/ui/activity/activity_black_marketer_ui.h"
#include "game/ui/activity/activity_const_define.h"
#include "support/geometry_check.h"
#include "testserver/lib/handlers_store.h"

namespace activity_test {
namespace {

using engine::Value;

// In seconds. The tests add multiples of it to kNow, which is midnight in the time zone set below,
// to pick a time of day.
constexpr std::int64_t kHour = 3600;

// The merchant after a sign-in at level 35: one free restock granted and none used, the server
// counting restocks from none too; the device's time zone is UTC.
class BlackMarketTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        gDataMgr->GetUserinfo().Init();  // as the data manager's start does: the server's updates reach the record
        engine::SetTimeZoneOffset(0);
        UserInfo& u = gDataMgr->GetUserinfo();
        // The fields are set after Init so that these values stand whatever Init writes.
        u.level = 35;
        u.freeRefreshBlackShop = 0;
        u.distanceTimeWithServer = 0;
        // One granted less none used gives the 1 in the restock button's title; after one restock
        // the title carries no number and the next one costs diamonds.
        gAdditionMgr->VipPrivilege.blackShopRefreshCount = 1;
        servers->Accounts().SetPlayerKeys(Value{{"BlackSaler", 0}});
    }
    // The home page's merchant button, and the panel on tab 6 once the goods came.
    void OpenMarket() {
        Tap(Home("btnHeiShi"));
        ASSERT_TRUE(StepUntil([this] { return MarketOpen(); })) << "the goods list opens the merchant";
    }
    // Callable before any panel exists, unlike Ctl, which throws then. The root is part of the
    // test because a closed panel keeps its controller but has a null root.
    bool MarketOpen() const {
        auto* ctl = dynamic_cast<ActivityCtl*>(gUIMgr->Catalogue().Find<ActivityCtlPort>());
        return ctl != nullptr && ctl->root && ctl->CurrentType() == activity::BTN_BLACK_SHOP;
    }
    // Works after closing too: the controller still hands out the page object then, with a null
    // root.
    ActivityBlackMarketerUI& Page() const {
        auto* p = dynamic_cast<ActivityBlackMarketerUI*>(Ctl().PageOf(activity::BTN_BLACK_SHOP));
        if (p == nullptr) throw std::runtime_error("no black market page");
        return *p;
    }
    // Slots count from 1, the goods list from 0: slot 2 shows entry 1 of tPorpList.
    std::string Slot(int n, const std::string& name) const { return Text("panel_" + std::to_string(n) + "/" + name); }
    std::string RefreshTitle() const { return dynamic_cast<engine::Button&>(W("btnRefresh")).GetTitleText(); }
    // Takes a pointer because the page returns null for a dialog that is not open; that ends the
    // test with a readable message instead of a null access.
    engine::Widget& InBox(engine::TouchGroup* box, const std::string& name) const {
        if (box == nullptr) throw std::runtime_error("the dialog is not showing");
        engine::Widget* w = box->GetWidgetByName(name);
        if (w == nullptr) throw std::runtime_error("no " + name + " in the dialog");
        return *w;
    }
    std::string BoxLabel(engine::TouchGroup* box, const std::string& name) const {
        return dynamic_cast<engine::Label&>(InBox(box, name)).GetText();
    }
    // Looks the dialog up anew for each tap. btnOk and btnCancel close it, so another TapBuy after
    // them throws until a slot is tapped again.
    void TapBuy(const std::string& name) {
        Tap(InBox(Page().BuyBox(), name));
        Step(0);
    }
    // The network client's own boxes (its refusals of goods lists and restocks) go to the fixture.
    bool NetBoxShown(const std::string& text) const {
        // Searches the boxes recorded so far, so a match does not mean that the box is still on
        // show.
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.text == text; });
    }
    std::size_t Restocks() const { return Sent(1504); }
    bool HomeAttached() const { return page->GetModuleRoot()->GetParent() == scene->GetPanelContainer(); }
    static std::string Fixtures() { return testserver::DefaultFixtureDir(); }
};

TEST_F(BlackMarketTest, ALevel35PlayerBuysAtTheMerchantAndTheCountDrops) {
    OpenMarket();
    EXPECT_FALSE(HomeAttached()) << "the merchant takes the home page's place";
    EXPECT_EQ(Slot(1, "lblGoodsName"), "大能量药水");
    EXPECT_EQ(Slot(1, "lblGoodsCount"), "X1");
    EXPECT_EQ(Slot(1, "lblDiamondCount"), "90");
    EXPECT_EQ(Slot(2, "lblGoodsName"), "大体力药水");
    EXPECT_EQ(Slot(2, "lblGoodsCount"), "X5");
    // Nothing is left of the third goods, yet the slot stays: a slot hides when the list has no
    // entry for it, not when the count is 0.
    EXPECT_EQ(Slot(3, "lblGoodsCount"), "X0");
    for (int n = 1; n <= 3; ++n) {
        // the count lies on its tile, clear of the tile's rim
        SCOPED_TRACE(n);
        const engine::Rect tile = testing_support::WorldRect(W("panel_" + std::to_string(n) + "/imgvGoodsPic"));
        const auto count = testing_support::TextRect(W("panel_" + std::to_string(n) + "/lblGoodsCount"));
        ASSERT_TRUE(count.has_value());
        const float rim = 4;
        // The tile shrinks by the rim on each side, so the origin moves by 4 and the width and
        // height lose 8.
        EXPECT_TRUE(testing_support::Inside(*count, {{tile.origin.x + rim, tile.origin.y + rim},
                                                     {tile.size.width - 2 * rim, tile.size.height - 2 * rim}}, 0))
            << testing_support::FormatRect(*count) << " on " << testing_support::FormatRect(tile);
    }
    for (int n = 4; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(W("panel_" + std::to_string(n)).IsVisible()) << "three goods: the other slots hide";
        EXPECT_FALSE(W("panel_" + std::to_string(n)).IsTouchEnabled());
    }
    EXPECT_EQ(Text("lblLeftTime"), "8:00:00") << "opened at midnight";

    Tap(W("panel_2"));
    Step(0);
    ASSERT_NE(Page().BuyBox(), nullptr);
    EXPECT_EQ(BoxLabel(Page().BuyBox(), "lblPropCount"), "5") << "starts at the whole remaining count";
    // Three taps take the count from 5 to 2, and at 40 apiece the price becomes 80.
    TapBuy("btnMinus");
    TapBuy("btnMinus");
    TapBuy("btnMinus");
    EXPECT_EQ(BoxLabel(Page().BuyBox(), "lblPrice"), "80");
    // Forgets the traffic so far, so the count and the last message read below belong to this
    // purchase.
    servers->game.ClearReceived();
    TapBuy("btnOk");
    EXPECT_EQ(Page().BuyBox(), nullptr) << "closed at once, before the reply";
    ASSERT_TRUE(WaitSent(1503, 1));
    const Value sent = LastSent(1503);
    EXPECT_EQ(sent["Goods_SerialId"], 91006);
    EXPECT_EQ(sent["Order_Count"], 2);
    EXPECT_EQ(sent["Sale_Channel"], 2);
    // The two numbers are joined as text, not added. They are read again after the sending, so the
    // check relies on neither having changed since.
    EXPECT_EQ(sent["Order_SerialNumber"],
              std::to_string(gDataMgr->GetSerialId()) + std::to_string(gDataMgr->GetServerTime()));
    EXPECT_FALSE(sent.contains("price")) << "the price is not sent";
    ASSERT_TRUE(StepUntil([] { return BoxShows("购买成功"); }));
    // 5 less the 2 bought. The label and the stored list are checked separately, since both have
    // to follow the purchase.
    EXPECT_EQ(Slot(2, "lblGoodsCount"), "X3");
    EXPECT_EQ(activityBlackShopData().tPorpList[1]["remainCount"], 3);
}

// Goods the item table has no row for keep their slot under a stand-in name; buying all that is
// left of some shows none left until the next list.
TEST_F(BlackMarketTest, UnknownGoodsAreNamedByIdAndAWholePurchaseLeavesNone) {
    // Scripted before the market opens, because opening it is what asks for the list. 99999 is the
    // id without an item row; 91006 is a known one.
    servers->game.OnReply(2004, Value{{"result", true}, {"code", 1000}, {"message", ""},
                                      {"data", Value::array({{{"Goods_SerialId", 99999}, {"Rmb", 12}, {"Coin_Type", 1},
                                                              {"Surplus_Count", 3}},
                                                             {{"Goods_SerialId", 91006}, {"Rmb", 40}, {"Coin_Type", 2},
                                                              {"Surplus_Count", 2}}})}});
    OpenMarket();
    EXPECT_EQ(Slot(1, "lblGoodsName"), "配置表缺少id:99999");
    EXPECT_EQ(Slot(1, "lblGoodsCount"), "X3");
    EXPECT_EQ(Slot(1, "lblDiamondCount"), "12");
    EXPECT_TRUE(W("panel_1").IsTouchEnabled());
    EXPECT_FALSE(W("panel_3").IsVisible());
    Tap(W("panel_1"));
    Step(0);
    ASSERT_NE(Page().BuyBox(), nullptr) << "it can still be bought";
    EXPECT_EQ(BoxLabel(Page().BuyBox(), "lblPropName"), "配置表缺少id:99999");
    // The dialog starts at all 3 that remain, at 12 each, so the total is 36 even without an item
    // row.
    EXPECT_EQ(BoxLabel(Page().BuyBox(), "lblPrice"), "36");
    TapBuy("btnCancel");

    Tap(W("panel_2"));
    Step(0);
    // No minus tap comes first, so the order takes the whole remaining count of 2.
    TapBuy("btnOk");
    ASSERT_TRUE(StepUntil([] { return BoxShows("购买成功"); }));
    EXPECT_EQ(LastSent(1503)["Order_Count"], 2);
    EXPECT_EQ(Slot(2, "lblGoodsCount"), "X0");
    // The success box and the refusal expected next are both read from gMessageBox, so the first
    // is closed before the slot is tapped again.
    CloseBox();
    Tap(W("panel_2"));
    Step(0);
    EXPECT_TRUE(BoxShows("剩余数量为0，无法购买"));
    EXPECT_EQ(Page().BuyBox(), nullptr);
}

TEST_F(BlackMarketTest, TheHyperlinkOpensTheMerchantThroughTheGoodsListToo) {
    servers->game.ClearReceived();
    page->HypeLinkToActive(3, Value());
    ASSERT_TRUE(StepUntil([this] { return MarketOpen(); }));
    // The list is asked for exactly once, since the count was cleared just before the hyperlink.
    EXPECT_EQ(Sent(2004), 1u);
    EXPECT_EQ(Slot(2, "lblGoodsName"), "大体力药水");
}

TEST_F(BlackMarketTest, TheBuyDialogCountsBetweenOneAndWhatIsLeft) {
    OpenMarket();
    Tap(W("panel_2"));
    Step(0);
    // Reads count and total as one text, such as 5/200 for five at 40 each, so a tap that moves
    // only one of them is caught.
    const auto shown = [this] {
        return BoxLabel(Page().BuyBox(), "lblPropCount") + "/" + BoxLabel(Page().BuyBox(), "lblPrice");
    };
    EXPECT_EQ(shown(), "5/200");
    TapBuy("btnPlus");
    EXPECT_EQ(shown(), "5/200") << "not above the remaining count";
    // The last value repeats on purpose: a minus tap at 1 leaves both the count and the price
    // alone.
    for (const char* expected : {"4/160", "3/120", "2/80", "1/40", "1/40"}) {
        TapBuy("btnMinus");
        EXPECT_EQ(shown(), expected);
    }
    TapBuy("btnCancel");
    EXPECT_EQ(Page().BuyBox(), nullptr);
    // Without this wait the check for no purchase could pass while a request was still on its way.
    Settle();
    EXPECT_EQ(Sent(1503), 0u) << "cancelled: nothing bought";
}

TEST_F(BlackMarketTest, GoodsWithNothingLeftAnswerWithABoxAndNoDialog) {
    OpenMarket();
    Tap(W("panel_3"));
    Step(0);
    EXPECT_TRUE(BoxShows("剩余数量为0，无法购买"));
    EXPECT_EQ(Page().BuyBox(), nullptr);
}

TEST_F(BlackMarketTest, RefusedPurchasesShowTheirBoxesAndLeaveTheCount) {
    OpenMarket();
    const struct {
        const char* name;
        const char* reply;
        // An empty title has two uses: with an empty message it goes with the diamond case, and
        // with a message it means a plain box whose title is not checked.
        std::string title, message;  // a titled box; none for the common diamond box
    } cases[] = {
        {"LackGold", "buy_lack_gold", "金币不足！", "（通关主线副本、每周日开启的金币副本可以获得大量的金币）"},
        {"LackDiamond", "buy_lack_diamond", "", ""},
        {"Other", "buy_failed", "", "数据异常，请重新连接！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servers->game.OnReply(1503, testserver::StoreReply(Fixtures(), c.reply));
        Tap(W("panel_2"));
        Step(0);
        TapBuy("btnOk");
        // The std::string makes this compare the text; two const char pointers would compare
        // addresses.
        if (std::string(c.reply) == "buy_lack_diamond") {
            ASSERT_TRUE(StepUntil([] { return gCommonBoxUI().IsShowing(); }));
            EXPECT_TRUE(CommonBoxHas("btnGoTo")) << "the common box of too few diamonds";
            // Each case clears its own box, because the next one taps slot 2 again and waits for a
            // new box.
            gCommonBoxUI().Destroy();
        } else {
            ASSERT_TRUE(StepUntil([] { return gMessageBox->isShown; }));
            if (!c.title.empty()) {
                EXPECT_EQ(gMessageBox->lblTitle->GetText(), c.title);
            }
            // A titled box carries its text in lblMsg, a plain one in lblContent, which BoxText
            // reads.
            const std::string text = c.title.empty() ? BoxText() : gMessageBox->lblMsg->GetText();
            EXPECT_EQ(text, c.message);
            CloseBox();
        }
        // A refusal takes nothing off, so the next case again orders from a slot with 5 left.
        EXPECT_EQ(Slot(2, "lblGoodsCount"), "X5");
    }
}

TEST_F(BlackMarketTest, AnotherScreensPurchaseReplyIsNotTheMerchants) {
    OpenMarket();
    const int store = 0;
    // The address of the local store stands for another screen, as no part of the merchant lives
    // there. The goods are those of slot 2, so a reply taken by the merchant by mistake would show
    // as X4.
    gNetReq->ReqBuyGoods(Value{{"id", 91006}, {"count", 1}, {"storeType", 1}, {"orderSerialId", "1"}}, &store);
    ASSERT_TRUE(WaitSent(1503, 1));
    Settle();
    EXPECT_FALSE(BoxShows("购买成功"));
    EXPECT_EQ(Slot(2, "lblGoodsCount"), "X5");
}

TEST_F(BlackMarketTest, AFreeRestockGoesAtOnceAndThenTheConfirmationAsksItsPrice) {
    OpenMarket();
    EXPECT_EQ(RefreshTitle(), "免费刷新(1)");
    Tap(W("btnRefresh"));
    Step(0);
    EXPECT_EQ(Page().RefreshBox(), nullptr) << "no confirmation for a free restock";
    ASSERT_TRUE(WaitSent(1504, 1));
    // The goods change only with the reply, so the test waits for the new name before it reads the
    // other slots and the used count.
    ASSERT_TRUE(StepUntil([this] { return Slot(1, "lblGoodsName") == "中能量药水"; })) << "the restocked goods";
    EXPECT_FALSE(W("panel_3").IsVisible());
    EXPECT_EQ(gDataMgr->GetUserinfo().freeRefreshBlackShop, 1) << "the server counted the restock";
    EXPECT_EQ(RefreshTitle(), "刷新");

    Tap(W("btnRefresh"));
    Step(0);
    ASSERT_NE(Page().RefreshBox(), nullptr);
    EXPECT_EQ(BoxLabel(Page().RefreshBox(), "lblPDiamondCount"), "10");
    Tap(InBox(Page().RefreshBox(), "btnPCancel"));
    Step(0);
    EXPECT_EQ(Page().RefreshBox(), nullptr);
    Settle();
    // Counted from the start of the test, so the 1 is the free restock; the confirmed one further
    // down makes it 2.
    EXPECT_EQ(Restocks(), 1u) << "cancelled: no restock";
    Tap(W("btnRefresh"));
    Step(0);
    Tap(InBox(Page().RefreshBox(), "btnPOK"));
    Step(0);
    EXPECT_EQ(Page().RefreshBox(), nullptr);
    EXPECT_TRUE(WaitSent(1504, 2));
}

TEST_F(BlackMarketTest, APaidRestockCostsTenDiamondsAPieceUpTo200) {
    OpenMarket();
    // With one free restock granted, the price is ten times the used count, capped at 200: 2 used
    // cost 20, 20 cost 200, and 25 would be 250 but stay at 200.
    const struct {
        std::int64_t used;
        const char* price;
    } cases[] = {{1, "10"}, {2, "20"}, {20, "200"}, {25, "200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        gDataMgr->GetUserinfo().freeRefreshBlackShop = c.used;
        // The record is changed directly here, so the page is told to redraw before its title is
        // read.
        Page().RefreshUI();
        EXPECT_EQ(RefreshTitle(), "刷新");
        Tap(W("btnRefresh"));
        Step(0);
        EXPECT_EQ(BoxLabel(Page().RefreshBox(), "lblPDiamondCount"), c.price);
        // Closing the dialog lets the next case open a new one with its own price.
        Tap(InBox(Page().RefreshBox(), "btnPCancel"));
        Step(0);
    }
}

TEST_F(BlackMarketTest, ARefusedRestockShowsItsTextAndKeepsTheGoods) {
    OpenMarket();
    servers->game.OnReply(1504, testserver::StoreReply(Fixtures(), "restock_failed"));
    // The free restock is still unused, so this tap sends the request without a confirmation and
    // the refusal comes from the server.
    Tap(W("btnRefresh"));
    ASSERT_TRUE(StepUntil([this] { return NetBoxShown("星钻不足，请前往充值！"); })) << "the network client shows the refusal";
    EXPECT_EQ(Slot(1, "lblGoodsName"), "大能量药水");
    EXPECT_EQ(Slot(2, "lblGoodsCount"), "X5");
}

TEST_F(BlackMarketTest, TheCountdownShowsTheTimeToTheNextRestock) {
    // Restocks fall at 8:00, 16:00 and midnight. At 15:59:30 there are 30 seconds left, and at
    // exactly 16:00 the label shows the full eight hours to the next one, not zero.
    const struct {
        std::int64_t at;
        const char* shown;
    } cases[] = {{15 * kHour + 59 * 60 + 30, "0:00:30"}, {16 * kHour, "8:00:00"}, {7 * kHour, "1:00:00"},
                 {23 * kHour + 59 * 60 + 59, "0:00:01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The clock is set before the market opens, since the label is read straight after opening
        // without any time passing.
        engine::SetFixedNow(kNow + c.at);
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);  // back home: the panel closes
        OpenMarket();
        EXPECT_EQ(Text("lblLeftTime"), c.shown);
    }
}

TEST_F(BlackMarketTest, AfterZeroTheCountdownAsksForTheGoodsAndGoesOnFrom7_59_59) {
    const struct {
        const char* name;
        bool fails;
    } cases[] = {{"NewGoods", false}, {"Refused", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two seconds before the 16:00 restock: the label reaches 0:00:00 after two seconds, and
        // the third brings the request and 7:59:59.
        engine::SetFixedNow(kNow + 15 * kHour + 59 * 60 + 58);
        scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
        servers->game.OnReply(2004, Value{{"result", true}, {"code", 1000}, {"message", ""},
                                          {"data", Value::array({{{"Goods_SerialId", 91001}, {"Rmb", 7},
                                                                  {"Coin_Type", 1}, {"Surplus_Count", 9}}})}});
        OpenMarket();
        ASSERT_EQ(Slot(1, "lblGoodsName"), "小能量药水");
        // Replaced only after the first list has been shown, so this answer goes to the request
        // that the countdown sends.
        servers->game.OnReply(2004, c.fails ? testserver::StoreReply(Fixtures(), "goods_failed")
                                            : Value{{"result", true}, {"code", 1000}, {"message", ""},
                                                    {"data", Value::array({{{"Goods_SerialId", 91004}, {"Rmb", 8},
                                                                            {"Coin_Type", 2}, {"Surplus_Count", 2}}})}});
        servers->game.ClearReceived();
        StepSeconds(2);
        EXPECT_EQ(Text("lblLeftTime"), "0:00:00");
        // Reaching zero asks for nothing yet; the request goes out with the next second.
        EXPECT_EQ(Sent(2004), 0u);
        StepSeconds(1);
        EXPECT_EQ(Text("lblLeftTime"), "7:59:59");
        ASSERT_TRUE(WaitSent(2004, 1));
        Settle();
        if (c.fails) {
            EXPECT_TRUE(NetBoxShown("数据异常，请重新连接！")) << "the network client shows the refusal";
            EXPECT_EQ(Slot(1, "lblGoodsName"), "小能量药水") << "the old goods stay";
        } else {
            EXPECT_EQ(Slot(1, "lblGoodsName"), "小体力药水");
        }
        EXPECT_TRUE(MarketOpen()) << "the page stays";
        // One second takes the label from 7:59:59 to 7:59:58, also after a refusal: the countdown
        // does not depend on the new goods arriving.
        StepSeconds(1);
        EXPECT_EQ(Text("lblLeftTime"), "7:59:58");
    }
}

// Six goods fill both rows; the page sits between the module bar (the lowest 84 points) and the
// page's title line, every control and text clear of the bar.
TEST_F(BlackMarketTest, SixGoodsAndTheRestockRowSitAboveTheModuleBar) {
    Value goods = Value::array();
    for (int i = 0; i < 6; ++i) {
        goods.push_back(Value{{"Goods_SerialId", 91006}, {"Rmb", 40 + i}, {"Coin_Type", 2}, {"Surplus_Count", 2}});
    }
    servers->game.OnReply(2004, Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", goods}});
    OpenMarket();
    Settle();
    using testing_support::FormatRect;
    using testing_support::WorldRect;
    // Each text gives the left and bottom edge, then width and height. Columns are 200 apart and
    // rows 190, which leaves gaps of 10 and 5 between slots. The lowest edge is the big picture's
    // 90, above the bar's 84.
    const std::pair<const char*, const char*> rects[] = {
        {"imgvBigPic", "(35.0,90.0 270.0x468.0)"},       {"panel_1", "(345.0,340.0 190.0x185.0)"},
        {"panel_2", "(545.0,340.0 190.0x185.0)"},        {"panel_3", "(745.0,340.0 190.0x185.0)"},
        {"panel_4", "(345.0,150.0 190.0x185.0)"},        {"panel_5", "(545.0,150.0 190.0x185.0)"},
        {"panel_6", "(745.0,150.0 190.0x185.0)"},        {"btnRefresh", "(730.0,92.0 180.0x52.0)"},
    };
    for (const auto& [name, rect] : rects) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(W(name).IsVisible());
        EXPECT_EQ(FormatRect(WorldRect(W(name))), rect);
    }
    for (const char* name : {"lblLeftTimeTitle", "lblLeftTime"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WorldRect(W(name)).origin.y, 108.0f) << "on the restock button's line, clear of the bar";
    }
    testing_support::GeometryCheck check("black market");
    check.Check("six goods");
    for (const auto& f : check.Findings()) {
        // Findings elsewhere in the scene are passed over; only those whose path holds
        // panelSecContainer fail the test.
        EXPECT_EQ(f.path.find("panelSecContainer"), std::string::npos) << f.Describe();
    }
}

// The holder outlives the page: a reply or a tick after closing reaches nothing of it.
TEST_F(BlackMarketTest, AfterClosingNoTickOrReplyReachesThePage) {
    OpenMarket();
    Tap(W("btnRefresh"));  // a free restock on its way
    Step(0);
    // Closes with the restock still unanswered, so its reply arrives when the page has no root any
    // more.
    gUIMgr->CloseActivityModel();
    EXPECT_EQ(Page().GetRoot(), nullptr);
    Settle();
    StepSeconds(3);
    EXPECT_EQ(Page().GetRoot(), nullptr);
    // Taken as a base because opening the market already asked for a list; the direct request
    // below must add one.
    const std::size_t lists = Sent(2004);
    gNetReq->BlackMarketerReq();
    ASSERT_TRUE(WaitSent(2004, lists + 1));
    Settle();
    // A list opens the merchant after the home button or the hyperlink, but not after a bare
    // request like this one.
    EXPECT_FALSE(MarketOpen()) << "nobody waits for the list any more";
}

}  // namespace
}  // namespace activity_test

/*
 * Drives the recovery potion dialog by tapping its widgets and checks the requests that reach the
 * test game server. Confirming a choice takes one of two paths: a potion that is held goes out as
 * request 1702, while one with count zero asks for its offer with 1502, and the reply opens a
 * purchase box that sends 1503. Replies travel through the network fixture, so the tests step
 * until a request or a box appears instead of checking at once. Potion counts live in the global
 * data manager and are set up through it before the dialog shows them.
 */
#include "game/ui/common/recover_tip_ui.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/net/net_request.h"
#include "game/system/event/event_system.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using engine::Value;

class RecoverTipTest : public DialogNetTest {
protected:
    void SetUp() override {
        DialogNetTest::SetUp();
        // A fixed id makes the order number predictable, because the purchase test expects it as
        // the leading digits of the order serial.
        gDataMgr->nSerialId = 880001;
    }
    // Gives null once the tip is closed, which the tests use as their check. The lookup is
    // repeated on each call, so a reopened tip is found without keeping a pointer.
    RecoverTipUI* Tip() const { return dynamic_cast<RecoverTipUI*>(gUIMgr->GetRecoverTip()); }
    // Dereferences the tip, so it may only be called while one is open.
    testing_support::ScreenDriver InTip() const { return testing_support::ScreenDriver(Tip()->GetUILayer()); }
    // Needs the purchase layer to exist. Callers first step until GetBuyLayer() is not null, since
    // the box only appears after the offer reply.
    testing_support::ScreenDriver InBuyBox() const { return testing_support::ScreenDriver(Tip()->GetBuyLayer()); }
    void Hold(std::int64_t item, std::int64_t count) { gDataMgr->GetPropListdata().InsertPropData(item, count); }
    void Choose(int i) { InTip().Tap("panelItem" + std::to_string(i)); }
    void Confirm() { InTip().Tap("btnOk"); }
    // Steps until the box shows exactly this text, as the result of a request arrives some frames
    // after the tap.
    bool BoxSays(const std::string& text) {
        return StepUntil([&] { return BoxText() == text; });
    }
};

TEST_F(RecoverTipTest, EachKindOffersItsThreePotionsUnderItsTitle) {
    struct Case {
        int kind;
        const char* title;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {UIMgr::RECOVER_TYPE_AP, "体力点不足，是否使用道具恢复？", {"小体力药水", "中体力药水", "大体力药水"}},
        {UIMgr::RECOVER_TYPE_BP, "能量点不足，是否使用道具恢复？", {"小能量药水", "中能量药水", "大能量药水"}},
    };
    // Both ids belong to the middle potion, one for each kind. The differing counts, 3 and 1, show
    // that panelItem2 reads the potion of the kind that was opened.
    Hold(91005, 3);
    Hold(91002, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        gUIMgr->OpenRecoverTip(c.kind);
        ASSERT_NE(Tip(), nullptr);
        EXPECT_EQ(Tip()->GetUILayer()->GetParent(), gUICtl->layerMain.Get());
        EXPECT_EQ(InTip().TextOf("lblTitle"), c.title);
        for (int i = 1; i <= 3; ++i) {
            // Panels count from 1 and the names from 0, so panelItem2 is compared with names[1].
            const std::string panel = "panelItem" + std::to_string(i);
            EXPECT_EQ(InTip().TextOf(panel + "/lblItemName"), c.names[static_cast<std::size_t>(i - 1)]);
            // Before any choice one node is attached here. The selection frame is attached to this
            // same widget later, so it would show up as a second node.
            EXPECT_EQ(InTip().Get<engine::ImageView>(panel + "/imgItemBg")->GetNodes().size(), 1u);
        }
        EXPECT_EQ(InTip().TextOf("panelItem2/lblCount"), c.kind == UIMgr::RECOVER_TYPE_AP ? "3" : "1");
        EXPECT_EQ(InTip().TextOf("panelItem1/lblCount"), "0");
        gUIMgr->CloseRecoverTip();
        EXPECT_EQ(Tip(), nullptr);
    }
    // One sound for each of the two openings in the loop.
    EXPECT_EQ(CountAudio("playEffect res/sounds/confirmation_window.mp3 once"), 2);
}

TEST_F(RecoverTipTest, ConfirmWithoutAChoiceAsksForOneAndSendsNothing) {
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Confirm();
    EXPECT_EQ(BoxText(), "请先选择要使用的道具");
    // Gives a request sent by mistake time to arrive, without which the empty lists below would
    // prove little.
    StepSeconds(1);
    EXPECT_TRUE(servers->game.ReceivedWith(1702).empty());
    EXPECT_TRUE(servers->game.ReceivedWith(1502).empty());
}

TEST_F(RecoverTipTest, TheFrameFollowsTheChoiceAndConfirmUsesTheLastChosen) {
    // Both potions are held, so confirming takes the use path, and their different ids tell which
    // choice was sent.
    Hold(91005, 1);
    Hold(91006, 2);
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(2);
    // Looks for the tip's single selection sprite among the nodes of one panel, so the frame has
    // to leave panel 2 when it reaches panel 3.
    auto frameOn = [this](int i) {
        auto nodes = InTip().Get<engine::ImageView>("panelItem" + std::to_string(i) + "/imgItemBg")->GetNodes();
        return std::find(nodes.begin(), nodes.end(), Tip()->oSpriteForSelected.Get()) != nodes.end();
    };
    EXPECT_TRUE(frameOn(2));
    Choose(3);
    EXPECT_FALSE(frameOn(2));
    EXPECT_TRUE(frameOn(3));
    EXPECT_EQ(Tip()->nCurrentSelectIndex, 3);
    Confirm();
    ASSERT_TRUE(Received(1702));
    EXPECT_EQ(engine::GetInt(LastOf(1702), "Item_Id", 0), 91006);
    // Two are held, yet one confirm uses just one.
    EXPECT_EQ(engine::GetInt(LastOf(1702), "Item_Count", 0), 1);
}

TEST_F(RecoverTipTest, ASuccessfulUseClosesTheTipAndSaysSo) {
    Hold(91004, 1);
    UseReply("1702");
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(1);
    Confirm();
    ASSERT_TRUE(BoxSays("道具使用成功"));
    EXPECT_EQ(Tip(), nullptr);
    // The manager forgetting the tip is not enough: its widgets must also have left the main
    // layer.
    EXPECT_EQ(GroupWith(gUICtl->layerMain.Get(), "panelItem1"), nullptr);
}

TEST_F(RecoverTipTest, ARefusedUseClosesTheTipAndShowsTheCodeAndItsText) {
    Hold(91004, 1);
    UseReply("1702_refused");
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(1);
    Confirm();
    // The comparison is exact, so the space at the end is part of the expected text.
    ASSERT_TRUE(BoxSays("Error Code = 1001, 数据异常，请重新连接！ "));
    EXPECT_EQ(Tip(), nullptr);
}

// Nothing is put in the bag here, so the count of 91004 is zero and confirm turns to the offer
// request.
TEST_F(RecoverTipTest, APotionHeldNoTimesAsksForItsOfferInsteadOfUsingIt) {
    UseReply("1502");
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(1);
    Confirm();
    ASSERT_TRUE(Received(1502));
    EXPECT_EQ(engine::GetInt(LastOf(1502), "Goods_Id", 0), 91004);
    ASSERT_TRUE(StepUntil([this] { return Tip()->GetBuyLayer() != nullptr; }));
    EXPECT_TRUE(servers->game.ReceivedWith(1702).empty());
    EXPECT_EQ(InBuyBox().TextOf("lblPropName"), "小体力药水");
    EXPECT_FALSE(InBuyBox().TextOf("lblPropDesc").empty());
    EXPECT_EQ(InBuyBox().Get<engine::ImageView>("imgIcon")->GetNodes().size(), 1u);
}

TEST_F(RecoverTipTest, ThePriceIsTheDiscountFromVipSeven) {
    UseReply("1502");
    // The two levels sit on either side of the threshold: level 6 pays 20, and level 7 pays 16,
    // four fifths of that.
    for (auto [vip, price] : {std::pair{6, "20"}, {7, "16"}}) {
        SCOPED_TRACE(vip);
        gDataMgr->GetUserinfo().vip = vip;
        gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
        Choose(1);
        Confirm();
        ASSERT_TRUE(StepUntil([this] { return Tip()->GetBuyLayer() != nullptr; }));
        EXPECT_EQ(InBuyBox().TextOf("lblPrice"), price);
        // Cancel removes only the purchase box. The tip stays open and is closed separately before
        // the next round.
        InBuyBox().Tap("btnCancel");
        EXPECT_EQ(Tip()->GetBuyLayer(), nullptr);
        gUIMgr->CloseRecoverTip();
    }
}

TEST_F(RecoverTipTest, APurchaseCarriesTheOrderSerialAndFreshCountsFollowItsSuccess) {
    UseReply("1502");
    // The order serial is the id from SetUp followed by this time: 880001 and 1767225600 give
    // 8800011767225600.
    engine::SetFixedNow(1767225600);
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(1);
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return Tip()->GetBuyLayer() != nullptr; }));
    // Holding the reply opens a gap in which the box can be seen to close on the tap alone, and in
    // which the new count can be stored.
    servers->game.HoldReplies(true);
    InBuyBox().Tap("btnOk");
    EXPECT_EQ(Tip()->GetBuyLayer(), nullptr);  // gone at once, before the reply
    ASSERT_TRUE(Received(1503));
    const Value order = LastOf(1503);
    EXPECT_EQ(order["Order_SerialNumber"], "8800011767225600");
    EXPECT_EQ(engine::GetInt(order, "Goods_SerialId", 0), 91004);
    EXPECT_EQ(engine::GetInt(order, "Order_Count", 0), 1);
    EXPECT_EQ(engine::GetInt(order, "Sale_Channel", 0), 1);
    Hold(91004, 1);  // what the server's goods push would bring
    servers->game.ReleaseHeld();
    ASSERT_TRUE(BoxSays("购买成功"));
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(InTip().TextOf("panelItem1/lblCount"), "1");
    engine::ResetClock();
}

TEST_F(RecoverTipTest, ARefusedPurchaseShowsTheErrorAndKeepsTheTip) {
    UseReply("1502");
    // The offer must still succeed, otherwise no purchase box would open and there would be
    // nothing to refuse.
    UseReply("1503_refused");
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(1);
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return Tip()->GetBuyLayer() != nullptr; }));
    InBuyBox().Tap("btnOk");
    ASSERT_TRUE(BoxSays("星钻不足，请前往充值！"));
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(InTip().TextOf("panelItem1/lblCount"), "0");
}

TEST_F(RecoverTipTest, ARefusedOfferOpensNoPurchaseBox) {
    UseReply("1502_refused");
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(1);
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return !boxes.empty(); }));
    EXPECT_EQ(boxes.back().text, "商品不存在！");
    EXPECT_EQ(Tip()->GetBuyLayer(), nullptr);
}

TEST_F(RecoverTipTest, APurchaseOfAnotherScreenDoesNotReachTheTip) {
    UseReply("1502");
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(1);
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return Tip()->GetBuyLayer() != nullptr; }));
    // The address of this local serves as the identity of a different requester. The tip's box
    // staying open without a message shows that the reply is not taken for its own.
    int other = 0;
    gNetReq->ReqBuyGoods({{"id", 30001}, {"count", 1}, {"storeType", 2}, {"orderSerialId", "1"}}, &other);
    ASSERT_TRUE(Received(1503));
    StepSeconds(1);
    EXPECT_EQ(BoxText(), "");
    EXPECT_NE(Tip()->GetBuyLayer(), nullptr);
}

TEST_F(RecoverTipTest, APurchaseReplyAfterTheTipClosedReachesNothing) {
    UseReply("1502");
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    Choose(1);
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return Tip()->GetBuyLayer() != nullptr; }));
    // The reply is held so that the tip closes between the request and its answer. Releasing it
    // afterwards must neither show a box nor bring the tip back.
    servers->game.HoldReplies(true);
    InBuyBox().Tap("btnOk");
    ASSERT_TRUE(Received(1503));
    gUIMgr->CloseRecoverTip();
    servers->game.ReleaseHeld();
    StepSeconds(1);
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(Tip(), nullptr);
}

TEST_F(RecoverTipTest, ClosingTwiceIsReportedAndANewOpeningBuildsANewTip) {
    engine::LogCapture captured;
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_AP);
    RecoverTipUI* first = Tip();
    gUIMgr->CloseRecoverTip();
    gUIMgr->CloseRecoverTip();
    EXPECT_TRUE(captured.Contains("重复关闭同一窗口 RecoverTipUI")) << captured.Joined();
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_BP);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_NE(Tip(), first);
    EXPECT_EQ(Tip()->nRecoverType, UIMgr::RECOVER_TYPE_BP);
    // A single group means the first tip's widgets are gone and not merely covered by the second.
    EXPECT_EQ(GroupsOn(gUICtl->layerMain.Get()).size(), 1u);
}

TEST_F(RecoverTipTest, TheCancelButtonClosesTheTip) {
    gUIMgr->OpenRecoverTip(UIMgr::RECOVER_TYPE_BP);
    InTip().Tap("btnCancel");
    EXPECT_EQ(Tip(), nullptr);
    EXPECT_TRUE(GroupsOn(gUICtl->layerMain.Get()).empty());
}

}  // namespace
}  // namespace dialog_test

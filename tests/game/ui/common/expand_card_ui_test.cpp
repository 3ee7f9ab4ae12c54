/*
 * Runs the card bag expansion dialog through the screen manager against a test server, from the
 * tap on a button to the message box that follows the reply. A test first sets the held card count
 * and the prepared reply, then opens the dialog, because the count is read at opening. Paying with
 * diamonds sends request 1705 and using a card sends 1702. Success closes the dialog before its
 * message is checked, while a refusal leaves it open.
 */
#include "game/ui/common/expand_card_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/net/net_request.h"
#include "game/ui/common/expand_card_data.h"
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

class ExpandCardTest : public DialogNetTest {
protected:
    // Finds the dialog by a label it contains and gives null when it is not on the main layer, so
    // the same call serves for checking both open and closed.
    engine::TouchGroup* Dialog() const { return GroupWith(gUICtl->layerMain.Get(), "lblGoodsCount"); }
    testing_support::ScreenDriver InDialog() const { return testing_support::ScreenDriver(Dialog()); }
    // Replies arrive over later frames, so the box text is awaited step by step instead of being
    // read once after the tap.
    bool BoxSays(const std::string& text) {
        return StepUntil([&] { return BoxText() == text; });
    }
};

TEST_F(ExpandCardTest, APlayerWithoutExpansionCardsSeesZeroInRedAndCannotUseOne) {
    gUIMgr->OpenAddCardUI();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(InDialog().TextOf("lblPDiamondCount"), "20");
    EXPECT_EQ(InDialog().TextOf("lblGoodsCount"), "0");
    EXPECT_EQ(InDialog().Get<engine::Label>("lblGoodsCount")->GetColor(), (engine::Color3{255, 0, 0}));
    auto* prop = InDialog().Get<engine::Button>("btnProp");
    EXPECT_FALSE(prop->IsTouchEnabled());
    EXPECT_EQ(prop->GetColor(), (engine::Color3{94, 86, 86}));
    EXPECT_NE(InDialog().ImageOf("imgvGoods").find("91008.png"), std::string::npos);
    InDialog().TapBeside("btnProp");  // it takes no touch
    // Gives a wrongly sent request time to reach the server, since the empty list checked next
    // would otherwise prove little.
    StepSeconds(1);
    EXPECT_TRUE(servers->game.ReceivedWith(1702).empty());
    EXPECT_TRUE(InDialog().Get<engine::Button>("btnOK")->IsTouchEnabled());
}

TEST_F(ExpandCardTest, AHeldCardShowsItsCountAndTheButtonIsUsable) {
    // Must come before the opening, because the labels are filled from the player's data at that
    // moment.
    gDataMgr->GetPropListdata().InsertPropData(ExpandCardLimitUI::kExpansionCard, 2);
    gUIMgr->OpenAddCardUI();
    EXPECT_EQ(InDialog().TextOf("lblGoodsCount"), "2");
    EXPECT_EQ(InDialog().Get<engine::Label>("lblGoodsCount")->GetColor(), (engine::Color3{65, 80, 141}));
    auto* prop = InDialog().Get<engine::Button>("btnProp");
    EXPECT_TRUE(prop->IsTouchEnabled());
    EXPECT_EQ(prop->GetColor(), (engine::Color3{255, 255, 255}));
}

TEST_F(ExpandCardTest, ADiamondExpansionClosesTheDialogAndSaysBought) {
    UseReply("1705");
    gUIMgr->OpenAddCardUI();
    InDialog().Tap("btnOK");
    ASSERT_TRUE(Received(1705));
    EXPECT_EQ(engine::GetInt(LastOf(1705), "Add_Type", 0), 1);
    ASSERT_TRUE(BoxSays("购买成功"));
    EXPECT_EQ(Dialog(), nullptr);
    // One tap gives the click sound once, even though the dialog closes itself as a result of it.
    EXPECT_EQ(CountAudio("playEffect res/sounds/tab_click.mp3 once"), 1);
}

TEST_F(ExpandCardTest, UsingAnExpansionCardClosesTheDialogAndSaysUsed) {
    gDataMgr->GetPropListdata().InsertPropData(ExpandCardLimitUI::kExpansionCard, 1);
    UseReply("1702");
    gUIMgr->OpenAddCardUI();
    InDialog().Tap("btnProp");
    ASSERT_TRUE(Received(1702));
    EXPECT_EQ(engine::GetInt(LastOf(1702), "Item_Id", 0), 91008);
    EXPECT_EQ(engine::GetInt(LastOf(1702), "Item_Count", 0), 1);
    ASSERT_TRUE(BoxSays("使用成功"));
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(ExpandCardTest, ARefusalShowsTheErrorTextAndKeepsTheDialogOpen) {
    // This prepared reply refuses the purchase. The box then shows the error text, and the player
    // can still cancel or try again.
    UseReply("1705_refused");
    gUIMgr->OpenAddCardUI();
    InDialog().Tap("btnOK");
    ASSERT_TRUE(BoxSays("星钻不足，请前往充值！"));
    EXPECT_NE(Dialog(), nullptr);
}

TEST_F(ExpandCardTest, CancelClosesAndTheNextOpeningReadsTheCountAgain) {
    gUIMgr->OpenAddCardUI();
    InDialog().Tap("btnCancel");
    EXPECT_EQ(Dialog(), nullptr);
    // The count changes while the dialog is closed. Seeing 3 instead of the earlier 0 shows that
    // the new opening does not reuse old label text.
    gDataMgr->GetPropListdata().InsertPropData(ExpandCardLimitUI::kExpansionCard, 3);
    gUIMgr->OpenAddCardUI();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(InDialog().TextOf("lblGoodsCount"), "3");
    EXPECT_EQ(GroupsOn(gUICtl->layerMain.Get()).size(), 1u);
}

TEST_F(ExpandCardTest, AReplyThisOpeningDidNotAskForDoesNothing) {
    UseReply("1705");
    gUIMgr->OpenAddCardUI();
    InDialog().Tap("btnOK");
    ASSERT_TRUE(BoxSays("购买成功"));
    // The box from the first purchase is closed so that an empty BoxText later means no new
    // message came.
    CloseBox();
    gUIMgr->OpenAddCardUI();
    gNetReq->AddCardLimitReq(1);  // another screen's request
    // Waits for the second 1705, because the first one belongs to the purchase above. The extra
    // second then leaves time for its reply, which must neither close the dialog nor open a box.
    ASSERT_TRUE(Received(1705, 2));
    StepSeconds(1);
    EXPECT_EQ(BoxText(), "");
    EXPECT_NE(Dialog(), nullptr);
}

TEST_F(ExpandCardTest, AClosedDialogHearsNoReply) {
    // A refusal would put up an error text if the closed dialog were still listening, which makes
    // the silence checked below meaningful.
    UseReply("1705_refused");
    gUIMgr->OpenAddCardUI();
    gUIMgr->CloseAddCardUI();
    gNetReq->AddCardLimitReq(1);
    ASSERT_TRUE(Received(1705));
    StepSeconds(1);
    EXPECT_EQ(BoxText(), "");
}

}  // namespace
}  // namespace dialog_test

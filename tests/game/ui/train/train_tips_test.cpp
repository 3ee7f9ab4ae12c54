// The shared parts of the training dialogs: the charm price query and purchase on the tips
// layer's purchase panel, and the effect view that plays one armature and removes itself.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "game/data/reader/error_code_reader.h"
#include "engine/ui/button.h"
#include "game/ui/train/train_tips/train_effect_view_ctl.h"
#include "game/ui/train/train_utils.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

// The discount here is the factor that is paid, unlike the training gold discount, which is the
// share taken off. 13 x 0.8 = 10.4 becomes 11 and 388 x 0.8 = 310.4 becomes 311, while an exact 20
// stays 20.
TEST(TrainCharmPrice, IsTheUnitPriceTimesTheShopDiscountRoundedUp) {
    EXPECT_EQ(train_utils::CharmPriceText(25, 0.8), "20");
    EXPECT_EQ(train_utils::CharmPriceText(13, 0.8), "11");
    EXPECT_EQ(train_utils::CharmPriceText(13, 1), "13");
    EXPECT_EQ(train_utils::CharmPriceText(388, 0.8), "311");
}

class TrainTipsTest : public TrainHallTest {
protected:
    // Brings up the purchase panel by hand: the layer is prepared, all panels are hidden, and this
    // one is shown before the price is requested for it. The callback writes through the pointer,
    // so the caller's counter must outlive the panel's use; a counter rather than a flag exposes a
    // second call.
    engine::Widget* OpenBuyPanel(std::int64_t charm, int* closed) {
        Tips()->GetUILayer();
        Tips()->WillOpen();
        Tips()->HideAllPanel();
        engine::Widget* panel = Tips()->GetPanel("PanelBuyTips");
        train_ui_show(panel);
        train_utils::ReqPropInfo(panel, charm, [closed] { ++*closed; });
        return panel;
    }
    static void train_ui_show(engine::Widget* panel) {
        panel->SetVisible(true);
        panel->SetEnabled(true);
    }
    engine::Button* Ok() const { return dynamic_cast<engine::Button*>(TipsScreen().Find("PanelBuyTips/btnOk")); }
};

// Follows a purchase through its two requests: 1502 asks for the price and enables the button,
// 1503 places the order and leads to the callback.
TEST_F(TrainTipsTest, TheCharmPanelWaitsForItsPriceAndABoughtCharmLeadsBack) {
    gUIMgr->Catalogue().Get<TrainTipsPanelPort>("test");
    gAdditionMgr->VipPrivilege.shopDiscount = 0.8;
    int closed = 0;
    OpenBuyPanel(91024, &closed);
    // Read before any frame has run, while the price reply cannot have been handled yet.
    EXPECT_FALSE(Ok()->IsTouchEnabled()) << "no purchase before the price";
    EXPECT_FALSE(Ok()->IsBright());
    ASSERT_TRUE(Until([&] { return Ok()->IsTouchEnabled(); }));
    EXPECT_EQ(servers->game.ReceivedWith(1502).back().json["Goods_Id"], 91024);
    EXPECT_EQ(TipsScreen().TextOf("PanelBuyTips/lblPrice"), "20");
    EXPECT_EQ(TipsScreen().TextOf("PanelBuyTips/lblPropName"), "进阶保护符");
    EXPECT_NE(TipsScreen().ImageOf("PanelBuyTips/imgIcon").find("91024.png"), std::string::npos);
    TipsScreen().Tap("PanelBuyTips/btnOk");
    ASSERT_TRUE(Until([&] { return closed == 1; }));
    const engine::Value order = servers->game.ReceivedWith(1503).back().json;
    EXPECT_EQ(order["Goods_SerialId"], 91024);
    EXPECT_EQ(order["Order_Count"], 1);
    EXPECT_EQ(order["Sale_Channel"], 1);
    // The two numbers are joined as text, the user's serial id followed by the time; they are not
    // added.
    EXPECT_EQ(order["Order_SerialNumber"], std::to_string(gDataMgr->GetSerialId()) + std::to_string(kNow));
    EXPECT_EQ(BoxText(), "购买成功");
}

TEST_F(TrainTipsTest, AFailedPurchaseKeepsThePanelAndCancelLeadsBack) {
    gUIMgr->Catalogue().Get<TrainTipsPanelPort>("test");
    int closed = 0;
    OpenBuyPanel(91025, &closed);
    ASSERT_TRUE(Until([&] { return Ok()->IsTouchEnabled(); }));
    EXPECT_EQ(TipsScreen().TextOf("PanelBuyTips/lblPrice"), "13");
    // Prepared after the price has arrived and before the tap, so the order is what gets refused.
    servers->game.OnReply(1503, engine::Value{{"result", false}, {"code", 1006}, {"message", ""}, {"data", engine::Value::object()}});
    TipsScreen().Tap("PanelBuyTips/btnOk");
    ASSERT_TRUE(Until([&] { return !BoxText().empty(); }));
    EXPECT_EQ(BoxText(), gErrCodeReader->GetErrInfo(engine::Value(1006)));
    // The callback belongs to leaving the panel; an error leaves the player on it and the count at
    // 0.
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(PanelShown("PanelBuyTips"));
    gMessageBox->Close();
    TipsScreen().Tap("PanelBuyTips/btnCancel");
    EXPECT_EQ(closed, 1);
}

TEST_F(TrainTipsTest, TheEffectViewSwallowsTouchesAndGoesOneSecondAfterItsEndBeforeTheCallback) {
    bool gone = false;
    bool viewGoneFirst = false;
    // Only a weak pointer outlives the block below, so the later checks show whether the view
    // itself keeps the controller alive.
    std::weak_ptr<TrainEffectViewPort> made;
    {
        std::shared_ptr<TrainEffectViewPort> effect = gUIMgr->LoadTrainEffects();
        ASSERT_NE(effect, nullptr);
        made = effect;
        effect->setEffectName("sucess1011");
        // The delegate is stored in the effect, so capturing a shared pointer would make the
        // effect own itself and it would never expire.
        std::weak_ptr<TrainEffectViewPort> self = effect;
        effect->setUnloadDelegate([&gone, &viewGoneFirst, self] {
            gone = true;
            viewGoneFirst = !self.expired() && self.lock()->GetView() == nullptr;
        });
        // The name and the delegate are set before the view is loaded.
        gUIMgr->AddToTopLayer(effect->loadView());
    }
    ASSERT_FALSE(made.expired()) << "the view on screen keeps its controller";
    int homeTaps = 0;
    Frame("btnModule_2").AddTouchEventListener([&homeTaps](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) ++homeTaps;
    });
    driver.TapBeside(Frame("btnModule_2"));
    EXPECT_EQ(homeTaps, 0) << "the effect swallows the touch";
    // Just past 60 / 60 = 1 s, where the animation ends and the one second delay before closing
    // begins.
    Step(1.05f);  // "aniFinish" at frame 60 of 60 per second
    ASSERT_FALSE(made.expired());
    EXPECT_TRUE(made.lock()->IsClosing());
    // If this call were obeyed, the effect would be gone after the next step.
    made.lock()->closeWithDelay(0);  // a pending close starts no other
    Step(0.5f);
    EXPECT_FALSE(gone);
    // 0.5 + 0.6 = 1.1 s since the closing began, past its delay of one second.
    Step(0.6f);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(viewGoneFirst);
    Step(0);
    EXPECT_TRUE(made.expired());
}

TEST_F(TrainTipsTest, AnEffectClosedWithDelayZeroGoesOnTheNextFrame) {
    bool gone = false;
    std::shared_ptr<TrainEffectViewPort> effect = gUIMgr->LoadTrainEffects();
    effect->setEffectName("effect1125_change");
    // Replaces the playing of the armature with an immediate close. Even with no delay the view is
    // still there after it is added and goes only in the following frame.
    effect->setPlayEffect([](TrainEffectViewPort& me) { me.closeWithDelay(0); });
    effect->setUnloadDelegate([&gone] { gone = true; });
    gUIMgr->AddToTopLayer(effect->loadView());
    EXPECT_FALSE(gone);
    Step(0);
    EXPECT_TRUE(gone);
    // The test's shared pointer keeps the controller alive here, so it can still be asked for its
    // view.
    EXPECT_EQ(effect->GetView(), nullptr);
}

}  // namespace
}  // namespace train_test

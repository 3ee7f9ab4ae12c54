// The VIP popup over loopback: the three tiers' prices and rewards, the cells chosen by the number
// of first rewards, and the buy button, which asks the game server for the tier (after a
// confirmation when the player holds a tier already) and starts no payment.
#include <gtest/gtest.h>

#include "engine/ui/label_widgets.h"
#include "game/data/data_manager.h"
#include "game/data/reader/error_code_reader.h"
#include "game/data/reader/vip_reader.h"
#include "game/net/net.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/userinfo/VIP_ui.h"
#include "game/ui/message_box.h"

namespace {

using testing_support::ScreenDriver;

// Opens the VIP popup for a player of a chosen tier and checks what it shows and what a purchase
// sends. OpenVip writes the tier into the player record before opening, since the buy button's
// visibility and the confirmation depend on it. The tab and buy helpers then press the popup's
// buttons, and the 1111 requests recorded by the test server tell whether a purchase went out.
// Replies arrive over the network, so tests step until the request or box appears before they look
// at its content.
class VipUiTest : public mainhub_test::MainHubTest {
protected:
    void SetUp() override {
        MainHubTest::SetUp();
        gDataMgr->GetUserinfo().Init();  // as the game start does: the player pushes reach the record
    }
    void TearDown() override {
        // The box is reached through a global and a test may end with it showing, so it is closed
        // before the base fixture is torn down.
        if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
        MainHubTest::TearDown();
    }
    // Gives null when the catalogue holds no popup, which is why OpenVip asserts on it before any
    // other helper uses it.
    static VIPUI* Vip() { return dynamic_cast<VIPUI*>(gUIMgr->Catalogue().Find<VIPUIPort>()); }
    void OpenVip(std::int64_t vip) {
        gDataMgr->GetUserinfo().vip = vip;
        gUIMgr->OpenVIPUI();
        Step(0);
        ASSERT_NE(Vip(), nullptr);
        ASSERT_NE(Vip()->GetRoot(), nullptr);
    }
    // Builds a new driver from the current root at each call, so no driver outlives a popup that
    // was closed and built again. The popup must be open.
    ScreenDriver Popup() const { return ScreenDriver(Vip()->GetRoot()); }
    void Tab(const char* button) {
        Popup().Tap(button);
        Step(0);
    }
    engine::ListView* Cells() const { return Popup().Get<engine::ListView>("ListView"); }
    bool Shows(const std::string& path) const { return Popup().IsVisible(path); }
    static bool BoxShown() { return gMessageBox != nullptr && gMessageBox->isShown; }
    // Counts the requests the server received, not the purchases it granted.
    std::size_t Bought() const { return servers->game.ReceivedWith(1111).size(); }
    void TapBuy() {
        Popup().Tap("btnBuy");
        Step(0.2f);
    }
};

TEST_F(VipUiTest, OpensOnGoldWithThePricesOfAllThreeTiers) {
    OpenVip(0);
    EXPECT_EQ(Popup().TextOf("lblCostGold"), "￥1000");
    EXPECT_EQ(Popup().TextOf("lblCostSilver"), "￥500");
    EXPECT_EQ(Popup().TextOf("lblCostIron"), "￥100");
    auto* gold = Popup().Get<engine::Button>("btnGold");
    EXPECT_TRUE(gold->IsHighlighted());
    EXPECT_FALSE(gold->IsTouchEnabled()) << "the tab shown cannot be chosen again";
    EXPECT_EQ(Popup().TextOf("lblFirstReward"), "激活获得价值500星钻黑铁礼包");
    EXPECT_EQ(Popup().TextOf("lblNotice"), "(黑铁礼包)");
    // The expected image comes from the VIP table for tier 0, so the check follows the table
    // instead of repeating a file name.
    EXPECT_EQ(Popup().ImageOf("imgvMyLevel"), *VIPReader::GetPathById(engine::Value(0)));
    Tab("btnIron");
    EXPECT_TRUE(gold->IsTouchEnabled());
    auto* privileges = Popup().Get<engine::ListView>("lstvLabelList");
    ASSERT_EQ(privileges->GetItemCount(), 3);
    EXPECT_EQ(ScreenDriver(privileges->GetItem(0)).TextOf("lblLeft"), "1、缤纷幸运轮盘次数+");
    EXPECT_EQ(ScreenDriver(privileges->GetItem(0)).TextOf("lblRight"), " 1");
    EXPECT_EQ(ScreenDriver(privileges->GetItem(2)).TextOf("lblLeft"), "3、开启战斗");
    EXPECT_EQ(Popup().TextOf("lblDailyReward"), "每日可以领取价值10星钻的黑铁每日礼包");
}

// Up to five first rewards share the one-panel cell and six need the two-panel cell. The tabs go
// through 5, 2 and 3 rewards, then gold is raised to 6 to cross that border.
TEST_F(VipUiTest, TheFirstRewardCountChoosesTheCells) {
    OpenVip(0);
    // gold: five first rewards in the one-panel cell
    ASSERT_EQ(Cells()->GetItemCount(), 2);
    // The pointer is kept to prove later that the cell itself was reused, not replaced by another
    // of the same name.
    engine::Widget* onePanel = Cells()->GetItem(0);
    EXPECT_EQ(onePanel->GetName(), "panelCell_1");
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(Shows("panelFirstReward/child_" + std::to_string(k))) << k;
    // iron: two, in the same cell, the empty slots hidden and untouchable
    Tab("btnIron");
    EXPECT_EQ(Cells()->GetItem(0), onePanel) << "same band: the cell is kept and refilled";
    EXPECT_TRUE(Shows("panelFirstReward/child_2"));
    EXPECT_FALSE(Shows("panelFirstReward/child_3"));
    // Visibility and touch are separate settings, so a hidden slot is checked for both.
    EXPECT_FALSE(Popup().Find("panelFirstReward/child_3")->IsTouchEnabled());
    Tab("btnSilver");
    EXPECT_TRUE(Shows("panelFirstReward/child_3"));
    EXPECT_FALSE(Shows("panelFirstReward/child_4"));
    // six: the two-panel cell, the sixth reward first in the second panel
    engine::Value& gold = Vip()->data.at(VIPUI::kGold);
    // Changes the popup's own data while the silver tab is shown. The cells follow when the gold
    // tab is tapped next.
    gold["firstReward"].push_back(engine::Value::array({1, 1, 777}));
    Tab("btnGold");
    ASSERT_EQ(Cells()->GetItemCount(), 2);
    EXPECT_EQ(Cells()->GetItem(0)->GetName(), "panelCell_2");
    EXPECT_TRUE(Shows("panelFirstReward_1/child_5"));
    EXPECT_TRUE(Shows("panelFirstReward_2/child_1"));
    EXPECT_FALSE(Shows("panelFirstReward_2/child_2"));
    // The tag counts across both panels: five slots in the first, then the first slot of the
    // second is reward 6.
    EXPECT_EQ(Popup().Find("panelFirstReward_2/child_1")->GetTag(), 6);
    EXPECT_TRUE(Shows("panelDailyReward/child_2"));
    EXPECT_FALSE(Shows("panelDailyReward/child_3"));
}

TEST_F(VipUiTest, APlayerWithoutVipBuysAnyTierWithoutBeingAsked) {
    OpenVip(0);
    // The loop ends on gold, so the purchase below asks for title 3.
    for (const char* tab : {"btnIron", "btnSilver", "btnGold"}) {
        Tab(tab);
        EXPECT_TRUE(Shows("btnBuy")) << tab;
    }
    TapBuy();
    // BoxShown comes first because the panel may be read only when a box exists.
    EXPECT_FALSE(BoxShown() && gMessageBox->panel2->IsVisible()) << "no confirmation";
    ASSERT_TRUE(StepUntil([&] { return Bought() == 1; }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1111)[0].json, "Vip_Title"), 3);
    ASSERT_TRUE(StepUntil([] { return BoxShown(); }));
    EXPECT_EQ(gMessageBox->lblContent->GetText(), "购买成功，快去邮件领礼包去吧~");
    EXPECT_NE(Vip()->GetRoot(), nullptr) << "the popup stays open";
    EXPECT_FALSE(Shows("btnBuy")) << "the player's new tier came with the push";
}

TEST_F(VipUiTest, ASilverPlayerBuysGoldOnlyAfterConfirming) {
    OpenVip(2);
    EXPECT_TRUE(Shows("btnBuy")) << "gold is above silver";
    EXPECT_EQ(Popup().ImageOf("imgvMyLevel"), *VIPReader::GetPathById(engine::Value(2)));
    Tab("btnSilver");
    EXPECT_FALSE(Shows("btnBuy"));
    EXPECT_FALSE(Popup().Find("btnBuy")->IsTouchEnabled());
    Tab("btnIron");
    EXPECT_FALSE(Shows("btnBuy"));
    Tab("btnGold");
    TapBuy();
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(gMessageBox->lblContent->GetText(), "当前已购买VIP,继续操作将会覆盖当前VIP，是否继续操作？");
    // The roles go by the titles, not the member names: btnOk2 cancels and btnNo confirms.
    EXPECT_EQ(gMessageBox->btnOk2->GetTitleText(), "取消");
    EXPECT_EQ(gMessageBox->btnNo->GetTitleText(), "确定");
    Tap(*gMessageBox->btnOk2);
    // Leaves a second for a request to reach the server, so the zero count below means something.
    StepSeconds(1);
    EXPECT_EQ(Bought(), 0u) << "取消 sends nothing";
    TapBuy();
    Tap(*gMessageBox->btnNo);
    ASSERT_TRUE(StepUntil([&] { return Bought() == 1; }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1111)[0].json, "Vip_Title"), 3);
}

TEST_F(VipUiTest, ARefusalIsAnsweredByTheNetworkAloneAndTheCancelButtonCloses) {
    servers->Items().RefuseVip(true);
    OpenVip(0);
    TapBuy();
    // Waits for either kind of box, so a wrong success box ends the wait and is caught by the next
    // check.
    ASSERT_TRUE(StepUntil([this] { return !boxes.empty() || BoxShown(); }));
    ASSERT_FALSE(BoxShown()) << "no success box";
    EXPECT_EQ(boxes.back().text, gErrCodeReader->GetErrInfo(engine::Value(1006)));
    // Holding a reference keeps the closed layer alive. Its parent can still be read, and its
    // address cannot be reused by the new layer, which the last comparison relies on.
    engine::RefPtr<engine::Node> layer(Vip()->GetLayer());
    Popup().Tap("btnCancel");
    Step(0);
    EXPECT_EQ(layer->GetParent(), nullptr);
    EXPECT_EQ(Vip()->GetRoot(), nullptr);
    gUIMgr->CloseVIPUI();  // closing a closed popup does nothing
    OpenVip(0);
    EXPECT_NE(Vip()->GetLayer(), layer.Get()) << "built anew";
}

}  // namespace

// A player signs in, finds the fixture's pieces in a card's equipment slots, receives pushes that
// strengthen a worn piece and remove an unworn one, sees the card's attack follow, then watches
// the home page's money bar follow a gold change and opens the store from it.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/data/reader/equip_reader.h"
#include "game/ui/equip/equip_entity_mgr.h"
#include "game/ui/login/login_fixture.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "game/ui/task/task_ctl.h"
#include "game/ui/team/cardinfo/cardinfo_ui.h"
#include "game/ui/ui_def.h"
#include "game/ui/userinfo/user_money_ui.h"

namespace {

using testing_support::ScreenDriver;

class EquipWalkTest : public login_test::LoginCtlTest {
protected:
    void SetUp() override {
        LoginCtlTest::SetUp();
        gDataMgr->Init();  // as the game start does
    }
    void TearDown() override {
        gTaskNetData().Destroy();
        LoginCtlTest::TearDown();
    }
    static CardInfoUI* Detail() { return dynamic_cast<CardInfoUI*>(gUIMgr->Catalogue().Find<CardInfoUIPort>()); }
    static std::int64_t Attack(std::int64_t userCardId) {
        return gDataMgr->GetCardListData().GetCardInfo(engine::Value(userCardId))->attack;
    }
    // The card's detail as the player opens it, and what its attack label and first slot show.
    std::pair<std::string, std::string> LookAtCard(std::int64_t userCardId) {
        gUIMgr->OpenCardInfoUI(userCardId, [] { gUIMgr->CloseCardInfoUI(); });
        Step(0);
        EXPECT_NE(Detail(), nullptr);
        if (Detail() == nullptr) return {};
        ScreenDriver screen(Detail()->GetRoot());
        auto seen = std::pair{screen.TextOf("lblATK"), screen.ImageOf("panelEquip/btn_1/imgv")};
        screen.Tap("btnBack");
        Step(0.5f);
        return seen;
    }
};

TEST_F(EquipWalkTest, PiecesFollowTheirPushesIntoTheCardAndTheMoneyBarOpensTheStore) {
    gTaskNetData().Init();
    LogIn();
    ChooseServer(3);
    ASSERT_TRUE(LoggedInAfter(1));
    EquipEntityMgr& model = gDataMgr->GetEquipEntityMgr();
    ASSERT_TRUE(StepTimeUntil([&] { return model.GetEquipCount() == 10; }));
    // Card 300005 wears piece 500005, a gold sword of quality 5 with attack 60.
    EXPECT_EQ(Attack(300005), 920 + 60);
    const auto before = LookAtCard(300005);
    EXPECT_EQ(before.first, "980");
    EXPECT_EQ(before.second, *EquipReader::GetEquipPath(engine::Value(113001), "smallImageId"));

    engine::Value strengthened = *servers->Equips().Find(500005);
    strengthened["Attack"] = 160;
    servers->Equips().PushItems(engine::Value::array({strengthened}), 1);
    servers->Equips().PushPieces({500009}, 3);
    ASSERT_TRUE(StepUntil([&] { return model.GetEquipCount() == 9; }));
    EXPECT_EQ(model.GetEntityFromId(500005)->attack, 160);
    EXPECT_EQ(Attack(300005), 920 + 160);
    EXPECT_EQ(LookAtCard(300005).first, "1080");

    // The home page's bar follows a gold change.
    auto* scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
    ASSERT_NE(scene, nullptr);
    scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
    Step(1.1f);
    // The home page offers a done task at once: the player closes the offer first.
    if (auto* popup = dynamic_cast<AutoTaskCtl*>(gUIMgr->Catalogue().Find<AutoTaskCtlPort>()); popup != nullptr && popup->IsOpen()) {
        driver.Tap(*engine::FindWidget<engine::Widget>(*popup->Root(), "btnReturn", "AutoTask.json"));
        Step(0);
    }
    if (BoxShown()) AnswerBox();
    engine::Widget* bar = gUserMoneyUI().GetRoot();
    ASSERT_NE(bar, nullptr);
    ScreenDriver home(scene->GetRoot());
    ASSERT_NE(home.Find("panelMoney/lblGold"), nullptr) << "the bar sits in the home page's panelMoney";
    EXPECT_EQ(home.TextOf("panelMoney/lblGold"), "125000");
    servers->Equips().PushMoney(130500, 700);
    ASSERT_TRUE(StepUntil([&] { return home.TextOf("panelMoney/lblGold") == "130500"; }));
    EXPECT_EQ(home.TextOf("panelMoney/lblDiamond"), "700");
    // Its shop button empties the carousel and opens the store.
    home.Tap("panelMoney/btnShop");
    Step(0);
    const auto* store = gUIMgr->Catalogue().Find<StoreCtlPort>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsOpen());
    ASSERT_NE(home.Find("panelBigActivity"), nullptr);
    EXPECT_TRUE(home.Find("panelBigActivity")->GetChildren().empty());
}

}  // namespace

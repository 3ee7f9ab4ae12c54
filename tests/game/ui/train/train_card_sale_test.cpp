// The frame's card sale tab over loopback: a fresh selection of 12 over the cards in no team, and
// the box when every card stands in a team.
#include <gtest/gtest.h>

#include <set>

#include "game/data/prop_list_data.h"
#include "game/ui/team/cardlist/delegate/card_sale.h"
#include "game/ui/train/train_card_sale.h"
#include "train_hall_fixture.h"

namespace train_test {
namespace {

class TrainCardSaleTest : public TrainHallTest {
protected:
    // The teams live in the shared data manager, so they are emptied here lest the next test find
    // its cards still in a team.
    void TearDown() override {
        gDataMgr->GetTeamListData().SetTeamListData({});
        TrainHallTest::TearDown();
    }
    // Fills the first of three teams, with positions counted from 1, and leaves the other two
    // empty.
    void InTeam(std::vector<std::int64_t> ids) {
        TeamListData::Team team;
        int pos = 1;
        for (std::int64_t id : ids) team.positions[pos++] = id;
        gDataMgr->GetTeamListData().SetTeamListData({team, {}, {}});
    }
    // The tab button sits on the hall's frame, so the tap goes through the hall's root and not
    // through a page.
    void TapSaleTab() {
        ScreenDriver(Hall()->GetRoot().Get()).Tap("btn_4");
        Step(0);
    }
};

TEST_F(TrainCardSaleTest, TheTabOpensTheSalePickerOnAFreshSelectionOfTwelveOverCardsInNoTeam) {
    Card(5001);
    Card(5002);
    Card(5003);
    InTeam({5001});
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5002));
    ASSERT_TRUE(HallShown());
    cardSaleInstance()->setAlreadySelectedCard(TrainCardSale::kCapacity);
    // Without this leftover, an empty selection after the tap would not prove that the tab makes a
    // new one.
    cardSaleInstance()->getAlreadySelectedCard()->insert(5002);  // a choice left from an earlier sale
    TapSaleTab();
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(cardListData().GetTargetDelegate(), cardSaleInstance().get());
    ASSERT_NE(cardSaleInstance()->getAlreadySelectedCard(), nullptr);
    EXPECT_EQ(cardSaleInstance()->getAlreadySelectedCard()->capacity(), 12);
    EXPECT_TRUE(cardSaleInstance()->getAlreadySelectedCard()->isEmpty()) << "a fresh selection";
    const auto listed = Listed();
    // Compared as sets, because the picker's sort order is no concern here. 5001 is missing for
    // its team; 5002 is listed although it is the page's subject.
    EXPECT_EQ(std::set<std::int64_t>(listed.begin(), listed.end()), (std::set<std::int64_t>{5002, 5003}));
    EXPECT_FALSE(Upgrade()->IsShown()) << "the tab has no page";
}

TEST_F(TrainCardSaleTest, WithEveryCardInATeamABoxSaysSoAndNothingOpens) {
    Card(5001);
    Card(5002);
    InTeam({5001, 5002});
    gUIMgr->OpenTrain(UIDef::UI_ID_TRAIN_CARD_UPGRADE, engine::Value(5001));
    ASSERT_TRUE(HallShown());
    TapSaleTab();
    EXPECT_EQ(BoxText(), "没有符合条件的卡牌");
    EXPECT_FALSE(PickerOpen());
}

}  // namespace
}  // namespace train_test

// One account, three card counts: the summon page and the data room's info page count every
// card the player owns, the team set's list the hero cards a team slot may take, and the
// training list (card strengthening, the training's first tab) the hero cards not yet at their
// level cap. The shared test player's 64 cards read 64/100, 57/100 and 55/100.
#include <gtest/gtest.h>

#include "cardlist_fixture.h"
#include "game/data/reader/card_reader.h"
#include "game/data/prop_list_data.h"
#include "game/ui/team/cardlist/delegate/teamset_delegate.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "support/screen_driver.h"
#include "testserver/lib/game_servers.h"

namespace cards_test {
namespace {

class CardCountsTest : public CardListTest {
protected:
    void SetUp() override {
        CardListTest::SetUp();
        // The shared player's cards and teams, as the login's enclosed replies bring them.
        const engine::Value player = testserver::LoadFixture(testserver::DefaultFixtureDir(), "player")["data"];
        CardStore& store = gDataMgr->GetCardListData();
        store.clean();
        for (const engine::Value& card : player["1201"]["data"]) store.InsertCardData(CardInfoListResp::FromWire(card));
        for (const engine::Value& team : player["1403"]["data"]) {
            for (const engine::Value& slot : team["data"]) {
                gDataMgr->GetTeamListData().SetUserCardId(team["Team_Type"].get<int>(), slot["Position"].get<int>(),
                                                          slot["User_Card_Id"].get<std::int64_t>());
            }
        }
        gDataMgr->GetUserinfo().cardPackageSize = engine::GetInt(player["1104"]["data"], "Card_Package_Size", 0);
    }
    // The picker's count for the list a filter left in the picker's source list.
    std::string PickerCount() {
        const std::vector<std::int64_t> ids = Data().GetSourceCardList();
        Open(ids);
        return testing_support::ScreenDriver(PickerRoot()).TextOf("lblTab");
    }
    static std::int64_t Kind(const CardInfoListResp& card) {
        return engine::GetInt(*CardReader::Get(engine::Value(card.cardId)), "cardType", 0);
    }
};

TEST_F(CardCountsTest, EachScreenCountsWhatItsOwnFilterKeeps) {
    const CardStore& store = gDataMgr->GetCardListData();
    ASSERT_EQ(store.GetCardCount(), 64u) << "the summon and info pages show 64/100";
    EXPECT_EQ(gDataMgr->GetUserinfo().cardPackageSize, 100);
    // What the filters leave out, counted from the cards themselves.
    int materials = 0, capped = 0;
    const int caps[] = {0, 25, 40, 50, 60, 70, 80};
    for (std::int64_t id : store.GetCardListArray()) {
        const CardInfoListResp& card = store.GetCardList().at(id);
        const std::int64_t kind = Kind(card);
        if (kind != 1 && kind != 5) {
            ++materials;  // experience, advancement and inheritance material and the rest
        } else if (card.quality >= 1 && card.quality <= 6 && card.level == caps[card.quality]) {
            ++capped;
        }
    }
    EXPECT_EQ(materials, 7);
    EXPECT_EQ(capped, 5);

    // A team slot takes hero cards only (the generals stay: the player is past the arena's level).
    teamSetDelegate()->FilterCard();
    EXPECT_EQ(Data().GetSourceCardList().size(), 64u - materials);
    EXPECT_EQ(PickerCount(), "可选卡牌: 57/100");

    // Strengthening takes hero cards below their level cap.
    auto train = std::make_shared<TrainDelegate>(UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    train->FilterSubjectCard(UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    EXPECT_EQ(Data().GetSourceCardList().size(), 64u - materials - capped);
    EXPECT_EQ(PickerCount(), "可选卡牌: 52/100");
}

}  // namespace
}  // namespace cards_test

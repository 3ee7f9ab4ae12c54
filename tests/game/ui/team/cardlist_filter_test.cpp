// Module and category filters, the card orderings and the filter-and-sort step.
#include <algorithm>

#include <gtest/gtest.h>

#include "cardlist_fixture.h"
#include "game/ui/team/cardlist/cardlist_filter.h"
#include "game/ui/team/cardlist/cardlist_utils.h"
#include "game/data/reader/card_reader.h"
#include "game/ui/team/team_const_def.h"

namespace cards_test {
namespace {

using namespace cardlist_const_def;
using cardlist_filter::IdList;

class CardFilterTest : public CardListTest {
protected:
    // Ids in these tests stay outside 1001..1060, so each card is added beside the fixture's 60
    // and replaces none of them.
    static void Put(std::int64_t userCardId, const CardSpec& spec) {
        gDataMgr->GetCardListData().InsertCardData(MakeCard(userCardId, spec));
    }
    static IdList Main(int uiId, const IdList& list) { return cardlist_filter::tFilterList().at(uiId).main(list); }
    static bool Has(const IdList& list, std::int64_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }
    // Works out to 300002. The 3 matches the userZoneId that the fixture's SetUp assigns, so the
    // two have to change together.
    static std::int64_t StarterA() { return 100000 * 3 + 2; }
};

// All three share one design, so quality and level alone decide. Quality 2 at level 40 and quality
// 6 at level 80 are both at their cap; level 79 still has room to upgrade.
TEST_F(CardFilterTest, AQualityTwoCardAtLevelFortyIsAnAdvancementMainCardOnly) {
    Put(1, {10051, 2, 40, 1, 1});
    // At the top quality and its cap this card appears in neither list: nothing is left to upgrade
    // or to advance.
    Put(2, {10051, 6, 80, 1, 1});
    Put(3, {10051, 6, 79, 1, 1});
    const IdList list{1, 2, 3};
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_CARD_UPGRADE, list), (IdList{3}));
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_CARD_IMPROVE, list), (IdList{1}));
}

// The generals are the cards in position 5 of the attack and defence teams. Card 3 has the same
// design as card 1 but no team position, which shows that the position removes a card and not its
// design.
TEST_F(CardFilterTest, BelowTheArenaLevelBothGeneralsLeaveTheStrengtheningAwakeningAndTeamLists) {
    Put(1, {10011, 1, 3, 1, 1});
    Put(2, {10012, 1, 3, 1, 1});
    Put(3, {10011, 1, 3, 1, 1});
    gDataMgr->GetTeamListData().SetUserCardId(team_const_def::ATTACK_TEAM, 5, 1);
    gDataMgr->GetTeamListData().SetUserCardId(team_const_def::DEFENCE_TEAM, 5, 2);
    const IdList list{1, 2, 3};
    gDataMgr->GetUserinfo().level = 5;  // the arena opens at 10
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_CARD_UPGRADE, list), (IdList{3}));
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_CARD_WAKE, list), (IdList{3}));
    // teamSetFliter takes no list and picks its own candidates, so the check is for absence and
    // not for an exact result.
    EXPECT_FALSE(Has(cardlist_filter::teamSetFliter(), 1));
    EXPECT_FALSE(Has(cardlist_filter::teamSetFliter(), 2));
    gDataMgr->GetUserinfo().level = 10;
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_CARD_UPGRADE, list), list);
    // Back under the arena level, so that the next change comes from the emptied position alone.
    // With one general missing the restriction lifts for the other as well, and card 1 returns.
    gDataMgr->GetUserinfo().level = 5;
    gDataMgr->GetTeamListData().SetUserCardId(team_const_def::DEFENCE_TEAM, 5, std::nullopt);
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_CARD_UPGRADE, list), list);
}

// Both cards share design, quality and level, leaving the id as the one thing that can tell the
// starter from card 7.
TEST_F(CardFilterTest, WhileTheGuideRunsTheMainListsHoldTheStarterCardAlone) {
    Put(StarterA(), {10011, 2, 3, 1, 1});
    Put(7, {10011, 2, 3, 1, 1});
    const IdList list{7, StarterA()};
    Guide().isRuning = true;
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_CARD_UPGRADE, list), (IdList{StarterA()}));
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_SKILL_INHERIT, list), (IdList{StarterA()}));
    EXPECT_TRUE(Main(UIDef::UI_ID_TRAIN_CARD_IMPROVE, list).empty());  // A is not at its cap
    Guide().isRuning = false;
    // A limited guide reverses the upgrade case: the starter is held back and card 7 is offered,
    // while skill inheritance takes both again.
    Guide().module = 5;  // limited
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_CARD_UPGRADE, list), (IdList{7}));
    EXPECT_EQ(Main(UIDef::UI_ID_TRAIN_SKILL_INHERIT, list), list);
}

// Card 1 is the main card and may not be offered to itself. Cards 2 and 4 pass, 3 fails on its
// hero and 5 on its kind of material.
TEST_F(CardFilterTest, AdvancementOfferingsAreTheSameHeroOrAdvancementMaterial) {
    Put(1, {10011, 2, 40, 1, 1});  // main
    Put(2, {10012, 1, 1, 1, 1});   // same hero, other stage
    Put(3, {10021, 1, 1, 1, 1});   // other hero
    Put(4, {30001, 1, 1, 1, 1});   // advancement material
    Put(5, {20001, 1, 1, 1, 1});   // experience material
    Put(6, {30002, 1, 1, 1, 1});   // material in a team
    // The fields are card id, team and position. Card 6 would pass as advancement material, so its
    // place in this list is what removes it.
    const std::vector<TeamSlot> team{{6, 1, 1}};
    EXPECT_EQ(cardlist_filter::tFilterList().at(UIDef::UI_ID_TRAIN_CARD_IMPROVE).offer({1, 2, 3, 4, 5, 6}, team, 1), (IdList{2, 4}));
}

// The fixture puts three cards into teams: 1001, 1007 and 1010. A difference of exactly 3 also
// shows that locked and equipped cards outside the teams stay in the sale list.
TEST_F(CardFilterTest, TheSaleListNeverHoldsATeamMember) {
    const IdList all = gDataMgr->GetCardListData().GetCardListArray();
    const IdList sale = Main(UIDef::UI_ID_TRAIN_CARD_SALE, all);
    EXPECT_EQ(sale.size(), all.size() - 3);
    EXPECT_FALSE(Has(sale, kFirstCard + 6));
}

TEST_F(CardFilterTest, CategoryFilters) {
    const IdList all = FirstCards(kCardCount);
    EXPECT_EQ(cardlist_filter::ApplyCardFilter(F_ALL_CARD, all), all);
    for (std::int64_t id : cardlist_filter::ApplyCardFilter(F_OTHER_CARD, all)) {
        const auto kind = engine::GetInt(*CardReader::Get(engine::Value(gDataMgr->GetCardListData().GetCardList().at(id).cardId)), "cardType", 0);
        EXPECT_TRUE(kind >= 2 && kind <= 4) << id;
    }
    // Five of the fixture's fifteen designs are materials, and 60 cards run through the designs
    // four times: 5 * 4 = 20.
    EXPECT_EQ(cardlist_filter::ApplyCardFilter(F_OTHER_CARD, all).size(), 20u);
    // This category checks the lock as well as the rarity, so a locked iron or silver card is left
    // out.
    const IdList ironSilver = cardlist_filter::ApplyCardFilter(F_IRON_SILVER_CARD, all);
    ASSERT_FALSE(ironSilver.empty());
    for (std::int64_t id : ironSilver) {
        const CardInfoListResp& card = gDataMgr->GetCardListData().GetCardList().at(id);
        EXPECT_FALSE(card.bLock) << id;
        EXPECT_NE(engine::GetInt(*CardReader::Get(engine::Value(card.cardId)), "rarity", 0), 3) << id;
    }
    const IdList gold = cardlist_filter::ApplyCardFilter(F_GOLD_CARD, all);
    // Index 14 is design 40017 and, since 14 % 5 == 4, a locked card. The gold category therefore
    // keeps locked cards, unlike the iron and silver one.
    EXPECT_TRUE(Has(gold, kFirstCard + 14));  // gold inheritance material counts as gold
}

// --- orderings -------------------------------------------------------------------------------

TEST_F(CardFilterTest, TheOrderings) {
    // Attack, defence and level differ in all four rows, so those three orderings have no ties to
    // settle. They run from high to low, as the default does by id, while names run from A to Z.
    Put(1, {10011, 1, 9, 300, 50});               // Arthur, iron
    Put(2, {10051, 1, 3, 100, 70});               // Jeanne, silver
    Put(3, {10111, 1, 5, 200, 60, false, true});  // Sunwukong, gold, equipped
    Put(4, {10021, 1, 2, 250, 90});               // Lancelot, iron
    struct Case { int key; IdList expected; };
    const Case kCases[] = {
        {SORT_BY_DEFAULT, {4, 3, 2, 1}},
        {SORT_BY_ATTACK, {1, 4, 3, 2}},
        {SORT_BY_DEFENCE, {4, 2, 3, 1}},
        {SORT_BY_LEVEL, {1, 3, 2, 4}},
        {SORT_BY_NAME, {1, 2, 4, 3}},
        {SORT_BY_ONEKEY, {4, 1, 2, 3}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        // This start matches none of the expected orders, so a comparison that moved nothing would
        // fail in every case.
        IdList ids{2, 4, 1, 3};
        std::sort(ids.begin(), ids.end(), cardlist_utils::tCardSortList(c.key));
        EXPECT_EQ(ids, c.expected);
    }
}

TEST_F(CardFilterTest, TheTeamSlotListFollowsTheTeamsInOrder) {
    const std::vector<TeamSlot> expected{{kFirstCard + 0, 1, 1}, {kFirstCard + 6, 2, 2}, {kFirstCard + 9, 3, 1}};
    EXPECT_EQ(cardlist_utils::fliterTeamCard(), expected);
    // Three default-made teams hold no cards, and empty positions add no entries to the slot list.
    gDataMgr->GetTeamListData().SetTeamListData(std::vector<TeamListData::Team>(3));
    EXPECT_TRUE(cardlist_utils::fliterTeamCard().empty());
}

TEST_F(CardFilterTest, DoFilterAndSortResetsTheChoicesWhileTheGuideRuns) {
    Data().SetSourceCardList(FirstCards(20));
    Data().nFilterType = F_GOLD_CARD;
    Data().nSortType = SORT_BY_ATTACK;
    // Filters and sorts the source list into the local one. The source stays whole, which is why
    // the second run below can bring back all 20 cards after the gold filter.
    cardlist_utils::DoFilterAndSort();
    for (std::int64_t id : Data().GetLocalCardList().GetCardListArray()) {
        EXPECT_EQ(engine::GetInt(*CardReader::Get(engine::Value(gDataMgr->GetCardListData().GetCardList().at(id).cardId)), "rarity", 0), 3);
    }
    Guide().isRuning = true;
    cardlist_utils::DoFilterAndSort();
    // The guide overwrites the stored choices themselves, so they do not come back once it ends.
    EXPECT_EQ(Data().nFilterType, F_ALL_CARD);
    EXPECT_EQ(Data().nSortType, SORT_BY_DEFAULT);
    EXPECT_EQ(Data().GetLocalCardList().GetCardCount(), 20u);
    // The default order puts the highest id first: 1001 + 19 = 1020.
    EXPECT_EQ(Data().GetLocalCardList().GetCardListArray().front(), kFirstCard + 19);
}

}  // namespace
}  // namespace cards_test

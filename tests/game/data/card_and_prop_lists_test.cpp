/*
 * Exercises the card store, the team totals and the prop list as the server's replies and pushes
 * change them. Cards enter either directly from a wire record or through the change event, which
 * works only between Init and clean. Card reads return copies with equipment values added, and
 * team totals build on those. The prop tests check that the counts and the list of shown items
 * stay in step.
 */
#include <limits>

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "game/system/event/event_id.h"

namespace {

using engine::Value;
using testdata::DataModelTest;

// Builds a card as the server sends it; the default arms of two zeros mean that nothing is
// equipped.
Value Wire(std::int64_t userCardId, std::int64_t atk, std::int64_t def, Value arms = Value::array({0, 0})) {
    return {{"User_Card_Id", userCardId}, {"Card_SerialId", 10011}, {"Quality", 3}, {"Level", 5},
            {"Skill_Ids", {{"skill1", 1}, {"skill2", 2}, {"skill3", 0}}}, {"Experience", 9},
            {"IsLock", 1}, {"Arms", std::move(arms)}, {"Attack", atk}, {"Defence", def}};
}

class CardListTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        store().Init();
        // These ids are above 4294967295, so an id cut to 32 bits anywhere on the way would fail
        // the tests.
        for (std::int64_t id : {900000000001LL, 900000000002LL, 900000000003LL}) {
            store().InsertCardData(CardInfoListResp::FromWire(Wire(id, 100, 50)));
        }
        pieces_[7001] = {50, 30};
        // Reads pieces_ at each call, so a test can add a piece after SetUp. An unknown id gives
        // no piece.
        additions_.EquipAddtionMgr.lookup = [this](std::int64_t id) -> std::optional<EquipAdditions::Piece> {
            auto it = pieces_.find(id);
            if (it == pieces_.end()) return std::nullopt;
            return it->second;
        };
    }
    CardStore& store() { return cardlistData(); }
    // Goes through the event system, so it has no effect on a store that is not listening.
    void PushChange(Value entries) { gEvent->Send(gEventId.E_CARD_LIST_CHANGE, Value{{"data", std::move(entries)}}); }

    std::map<std::int64_t, EquipAdditions::Piece> pieces_;
};

TEST_F(CardListTest, FullListKeepsReplyOrder) {
    EXPECT_EQ(store().GetCardCount(), 3u);
    EXPECT_EQ(store().GetCardListArray(),
              (std::vector<std::int64_t>{900000000001LL, 900000000002LL, 900000000003LL}));
    auto card = store().GetCardInfo(900000000002LL);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->bLock);
    EXPECT_EQ(card->skillIds.skill2, 2);
}

TEST_F(CardListTest, PushStatesInsertAlterAndRemove) {
    // The states used here: 1 alters, 4 inserts, 3 removes, and 7 is not known and must be
    // ignored.
    Value altered = Wire(900000000001LL, 999, 50);
    altered["State"] = 1;
    Value inserted = Wire(900000000004LL, 10, 10);
    inserted["State"] = 4;
    Value removed = {{"User_Card_Id", 900000000002LL}, {"State", 3}};
    Value unknown = Wire(900000000005LL, 1, 1);
    unknown["State"] = 7;
    PushChange(Value::array({altered, inserted, removed, unknown}));
    // Card 2 leaves its place, the others keep their order and the inserted card goes to the end.
    EXPECT_EQ(store().GetCardListArray(),
              (std::vector<std::int64_t>{900000000001LL, 900000000003LL, 900000000004LL}));
    EXPECT_EQ(store().GetCardInfo(900000000001LL)->attack, 999);
    EXPECT_FALSE(store().ExistCardInfo(900000000005LL));
}

TEST_F(CardListTest, RepeatedInsertListsTheCardOnce) {
    Value again = Wire(900000000003LL, 1, 1);
    again["State"] = 4;
    PushChange(Value::array({again}));
    EXPECT_EQ(store().GetCardCount(), 3u);
    // The count stays at 3, yet the values of the repeated insert replace the old ones: attack
    // falls from 100 to 1.
    EXPECT_EQ(store().GetCardInfo(900000000003LL)->attack, 1);
}

TEST_F(CardListTest, RemovalAndLookupAcceptTheIdAsText) {
    store().RemoveCardData("900000000001");
    EXPECT_EQ(store().GetCardCount(), 2u);
    EXPECT_TRUE(store().GetCardInfo("900000000002"));
}

TEST_F(CardListTest, ReadsAreCopiesWithEquipmentIncluded) {
    store().InsertCardData(CardInfoListResp::FromWire(Wire(77, 100, 50, Value::array({7001, 0}))));
    auto card = store().GetCardInfo(77);
    ASSERT_TRUE(card);
    // Piece 7001 adds 50 attack and 30 defence, so 100 and 50 are read as 150 and 80.
    EXPECT_EQ(card->attack, 150);
    EXPECT_EQ(card->defence, 80);
    card->attack = 1;
    // The stored record keeps its bare attack of 100; neither the equipment nor the write to the
    // copy reaches it.
    EXPECT_EQ(store().GetCardList().at(77).attack, 100);
    EXPECT_EQ(store().GetCardInfo(900000000001LL)->attack, 100);
}

TEST_F(CardListTest, UnknownIdShowsTheBoxAndGivesNothing) {
    EXPECT_FALSE(store().GetCardInfo(12345));
    EXPECT_EQ(boxes, (std::vector<std::string>{"not Found nUserCardId = 12345"}));
    // Text in place of the list of entries is answered with a message box.
    gEvent->Send(gEventId.E_CARD_LIST_CHANGE, Value{{"data", "broken"}});
    EXPECT_EQ(boxes.back(), "数据格式错误,卡牌更新失败");
}

TEST_F(CardListTest, CleanEmptiesTheOrderAndStopsListening) {
    store().clean();
    EXPECT_EQ(store().GetCardCount(), 0u);
    Value inserted = Wire(5, 1, 1);
    inserted["State"] = 4;
    // After clean the store no longer listens, so the pushed card must not appear.
    PushChange(Value::array({inserted}));
    EXPECT_EQ(store().GetCardCount(), 0u);
    store().Init();
    // This id was listed before the clean, so the insert also shows that a card held earlier can
    // enter the emptied order again.
    store().InsertCardData(CardInfoListResp::FromWire(Wire(900000000001LL, 1, 1)));
    EXPECT_EQ(store().GetCardCount(), 1u);
}

TEST_F(CardListTest, TeamTotalsReadCardsWithEquipment) {
    store().InsertCardData(CardInfoListResp::FromWire(Wire(77, 100, 50, Value::array({7001}))));
    auto& teams = teamlistData();
    teams.SetUserCardId(2, 1, 77);
    teams.SetUserCardId(2, 5, 900000000001LL);
    // Slot 1 gives 150 and 80 with equipment, slot 5 gives 100 and 50, together 250 and 130. The
    // type may be text or a number, and a team without cards totals 0.
    EXPECT_EQ(teams.GetTeamATKAndDEFByType("2"), (std::pair<std::int64_t, std::int64_t>{250, 130}));
    EXPECT_EQ(teams.GetTeamATKAndDEFByType(1), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    // Setting no card empties slot 5 and leaves slot 1 alone.
    teams.SetUserCardId(2, 5, std::nullopt);
    EXPECT_FALSE(teams.GetUserCardId(2, 5));
    EXPECT_EQ(teams.GetUserCardId(2, 1), 77);
}

TEST_F(CardListTest, HugeServerValuesStopAtTheTopInsteadOfWrapping) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    pieces_[7002] = {kMax, kMax};
    // Attack passes the top with the first piece: kMax - 10 + 50. Defence is 10 + 30 = 40 and
    // passes it with the second.
    store().InsertCardData(CardInfoListResp::FromWire(Wire(78, kMax - 10, 10, Value::array({7001, 7002}))));
    auto card = store().GetCardInfo(78);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->attack, kMax) << "card, piece and piece";
    EXPECT_EQ(card->defence, kMax);
    auto& teams = teamlistData();
    teams.SetUserCardId(2, 1, 78);
    teams.SetUserCardId(2, 2, 900000000001LL);
    // The cap must hold in the team sum as well, where another 100 and 50 are added to values
    // already at the top.
    EXPECT_EQ(teams.GetTeamATKAndDEFByType(2), (std::pair<std::int64_t, std::int64_t>{kMax, kMax}));
}

class PropListTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        // Item 1 may be shown and item 2 may not; any other id has no row.
        items[1] = {{"whetherShow", 1}, {"itemCategory", 1}};
        items[2] = {{"whetherShow", 0}, {"itemCategory", 2}};
    }
    PropListData& props() { return proplistData(); }
};

TEST_F(PropListTest, AbsoluteCountsInsertReplaceAndRemove) {
    props().UpdateListData(1, 5);
    EXPECT_EQ(props().GetPropCountById(1), 5);
    // The given count replaces the old one: 5 and then 3 leaves 3, not 8.
    props().UpdateListData(1, 3);
    EXPECT_EQ(props().GetPropCountById(1), 3);
    props().UpdateListData(1, 3);
    EXPECT_EQ(props().GetPropCountById(1), 3);
    // A count of 0 takes the item out of both the counts and the shown list.
    props().UpdateListData(1, 0);
    EXPECT_EQ(props().GetPropCountById(1), 0);
    EXPECT_EQ(props().GetTotalPropCount(), 0u);
    EXPECT_TRUE(props().tPropListArray.empty());
}

TEST_F(PropListTest, ShownListTakesOnlyShownItemsOnce) {
    props().InsertPropData(2, 4);
    props().InsertPropData(1, 1);
    props().InsertPropData(1, 1);
    props().InsertPropData(99, 1);  // no table row: counted, never shown
    EXPECT_EQ(props().tPropListArray, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(props().GetPropCountById(99), 1);
    EXPECT_EQ(props().GetPropsByType(2), (PropListData::Counts{{2, 4}}));
    // Item 1 was inserted twice, so taking one away leaves it listed. Taking 5, more than remain,
    // removes it instead of leaving a negative count.
    props().RemovePropData(1, 1);
    EXPECT_EQ(props().tPropListArray, (std::vector<std::int64_t>{1}));
    props().RemovePropData(1, 5);
    EXPECT_TRUE(props().tPropListArray.empty());
}

TEST_F(PropListTest, GoodsPushAppliesEveryEntry) {
    props().SetPropListUpdate({{"data", Value::array({{{"Item_Id", 1}, {"Item_Count", 7}}, {{"Item_Id", 2}, {"Item_Count", 2}}})}});
    EXPECT_EQ(props().GetPropCountById(1), 7);
    // Item 2 is never shown but is still counted.
    EXPECT_EQ(props().GetPropCountById(2), 2);
}

TEST_F(PropListTest, PieceIconPaths) {
    EXPECT_EQ(props().GetPieceIconPathById(2), data_links::PropsPath() + "/shalusuipian.png");
    // An id without a piece picture gives the bare folder path.
    EXPECT_EQ(props().GetPieceIconPathById(4), data_links::PropsPath());
    EXPECT_EQ(props().GetPropIconPath(31), data_links::PropsPath() + "/31.png");
}

}  // namespace

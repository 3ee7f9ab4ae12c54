// The card list picker through the screen driver on the player's 60 cards.
#include <gtest/gtest.h>

#include "cardlist_fixture.h"
#include "engine/ui/image_widgets.h"
#include "game/data/reader/card_reader.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/cardlist/cardlist_sort.h"
#include "support/screen_driver.h"
#include "support/world_box.h"

namespace cards_test {
namespace {

using namespace cardlist_const_def;
using testing_support::ScreenDriver;

class PickerTest : public CardListTest {
protected:
    ScreenDriver Screen() const { return ScreenDriver(PickerRoot()); }
    // The dialog's layer outlives its closing, so its parent, not the layer itself, tells whether
    // it is showing.
    ScreenDriver SortDialog() const { return ScreenDriver(cardListSort().uiLayer.Get()); }
    std::int64_t Rarity(std::int64_t id) const {
        const auto& card = gDataMgr->GetCardListData().GetCardList().at(id);
        return engine::GetInt(*CardReader::Get(engine::Value(card.cardId)), "rarity", 0);
    }
    // Null when the table has no cell at that index, so a card scrolled out of reach has to be
    // brought into view first.
    engine::Widget* CellNode(int idx) const {
        engine::TableViewCell* cell = Picker()->GetTable()->CellAtIndex(idx);
        return cell ? dynamic_cast<engine::Widget*>(cell->GetChildByTag(CELL_TAG)) : nullptr;
    }
    // A point of the cell's card away from its info button.
    engine::Vec2 CardPoint(int idx) const { return CellNode(idx)->ConvertToWorldSpace({60, 40}); }
    // Opens the dialog from the title button, picks one filter and one sort, then closes it with
    // the given button. ASSERT_TRUE needs a void function, and a failure leaves this helper but
    // not the calling test.
    void ChooseInDialog(const char* filter, const char* sort, const char* close) {
        Screen().Tap("btn_sort_2");
        ASSERT_TRUE(cardListSort().uiLayer && cardListSort().uiLayer->GetParent());
        SortDialog().Tap(filter);
        SortDialog().Tap(sort);
        SortDialog().Tap(close);
    }
};

TEST_F(PickerTest, TheCountShowsTheListAndTheBag) {
    Open(FirstCards(kCardCount));
    // The first number counts the cards in the list, the second is the bag size of 200 set in the
    // fixture, not the number of cards owned.
    EXPECT_EQ(Screen().TextOf("lblTab"), "可选卡牌: 60/200");
    EXPECT_EQ(Screen().TextOf("btn_sort_2"), "全部/入手");
}

TEST_F(PickerTest, PagesFollowTheCountAndAnEmptyListShowsTheTitledBox) {
    // Set before opening, because the picker builds just the view it starts in. That is why the
    // details view is expected to be unbuilt below.
    Data().nTblvStyle = ICON_VIEW;
    Open(FirstCards(29));
    // A page holds 4 rows of 7 icons, 28 cards, so the 29th needs a second page.
    EXPECT_EQ(Data().nTotalPage, 2);
    EXPECT_FALSE(Picker()->IsViewBuilt(DETAILS_VIEW));
    EXPECT_FALSE(Screen().IsVisible("btn_sort_1"));
    engine::PageView* pages = Picker()->GetPageView();
    ASSERT_EQ(pages->GetPageCount(), 3);
    engine::Widget* second = pages->GetPage(0);  // [2, 1, 2]
    ASSERT_EQ(second->GetTag(), 2);
    // Page 2 holds card 29 alone: its first icon shows and the next one is hidden, while page 1 is
    // filled to its last icon.
    EXPECT_TRUE(second->FindByPath("panelRow_1/panelIcon_1")->IsVisible());
    EXPECT_FALSE(second->FindByPath("panelRow_1/panelIcon_2")->IsVisible());
    EXPECT_TRUE(pages->GetPage(1)->FindByPath("panelRow_4/panelIcon_7")->IsVisible());
    // Exactly 28 is the edge where the second page disappears. The page view fetched earlier is
    // still valid, since reopening reuses the picker and its views.
    Open(FirstCards(28));
    EXPECT_EQ(Data().nTotalPage, 1);
    EXPECT_EQ(pages->GetPageCount(), 1);
    EXPECT_FALSE(gMessageBox->isShown);
    // An empty list still opens the picker, with no pages, and the box takes its title and text
    // from the delegate's getErrorInfo.
    Open({});
    EXPECT_EQ(Data().nTotalPage, 0);
    EXPECT_EQ(pages->GetPageCount(), 0);
    EXPECT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(gMessageBox->lblTitle->GetText(), "提示");
    EXPECT_EQ(gMessageBox->lblMsg->GetText(), "没有可选的卡牌");
    EXPECT_EQ(Screen().TextOf("lblTab"), "可选卡牌: 0/200");
}

TEST_F(PickerTest, TheChosenFilterAndSortPersistAcrossOpenings) {
    Open(FirstCards(kCardCount));
    ChooseInDialog("panelFilter/btn_2", "panelSort/btn_2", "btnConfirm");
    EXPECT_EQ(Screen().TextOf("btn_sort_2"), "金卡/攻击");
    const auto& shown = Data().GetLocalCardList().GetCardListArray();
    ASSERT_FALSE(shown.empty());
    const auto& store = gDataMgr->GetCardListData().GetCardList();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(Rarity(shown[i]), 3);
        if (i > 0) {
            // Equal attacks are allowed to stand next to each other, so the check is for not
            // rising.
            EXPECT_GE(store.at(shown[i - 1]).attack, store.at(shown[i]).attack);
        }
    }
    gUIMgr->CloseCardListUI();
    // A different delegate opens the picker this time. The choice lives in the shared card list
    // data and not in the delegate, so it carries over.
    Open(FirstCards(kCardCount), "other");
    EXPECT_EQ(Screen().TextOf("btn_sort_2"), "金卡/攻击");
    EXPECT_EQ(Data().GetLocalCardList().GetCardCount(), shown.size());
    gUIMgr->CloseCardListUI();
    // The guide has to be running before the picker opens, as opening is when the choices go back
    // to their defaults.
    Guide().isRuning = true;
    Open(FirstCards(kCardCount), "guide");
    EXPECT_EQ(Screen().TextOf("btn_sort_2"), "全部/入手");
    EXPECT_EQ(Data().nFilterType, F_ALL_CARD);
    EXPECT_EQ(Data().nSortType, SORT_BY_DEFAULT);
}

TEST_F(PickerTest, CancelInTheSortDialogKeepsTheListAndTheTitle) {
    Open(FirstCards(kCardCount));
    // A copy and not a reference, so that it keeps the old order even if the local list is
    // rebuilt.
    const auto before = Data().GetLocalCardList().GetCardListArray();
    ChooseInDialog("panelFilter/btn_2", "panelSort/btn_3", "btnCancel");
    // Cancelling detaches the dialog's layer from the screen and keeps the layer for the next
    // time.
    EXPECT_EQ(cardListSort().uiLayer->GetParent(), nullptr);
    EXPECT_EQ(Screen().TextOf("btn_sort_2"), "全部/入手");
    EXPECT_EQ(Data().GetLocalCardList().GetCardListArray(), before);
    EXPECT_EQ(Data().nFilterType, F_GOLD_CARD);  // stored at once, applied at the next refresh
}

// Module 5 limits the guide without running it. The button's state is checked after a fresh
// opening each time, hence the close before the module goes back to -1.
TEST_F(PickerTest, TheViewStyleButtonHidesWhileTheGuideIsLimited) {
    Guide().module = 5;
    Open(FirstCards(10));
    EXPECT_FALSE(Screen().IsVisible("btn_sort_3"));
    gUIMgr->CloseCardListUI();
    Guide().module = -1;
    Open(FirstCards(10));
    EXPECT_TRUE(Screen().IsVisible("btn_sort_3"));
}

TEST_F(PickerTest, SwitchingTheViewKeepsTheListAndStartsAtPageOne) {
    Open(FirstCards(kCardCount));
    const auto before = Data().GetLocalCardList().GetCardListArray();
    Screen().Tap("btn_sort_3");
    EXPECT_EQ(Data().nTblvStyle, ICON_VIEW);
    // The pager counts from 1, so this is the first page.
    EXPECT_EQ(Picker()->GetPager().GetPageIndex(), 1);
    EXPECT_FALSE(Screen().IsVisible("btn_sort_1"));
    EXPECT_FALSE(Picker()->GetTable()->IsVisible());
    EXPECT_EQ(Data().GetLocalCardList().GetCardListArray(), before);
    Screen().Tap("btn_sort_3");
    // The two views leave in different ways: the table stays attached and is made invisible,
    // whereas the page view is taken off its parent.
    EXPECT_EQ(Picker()->GetPageView()->GetParent(), nullptr);
    EXPECT_TRUE(Screen().IsVisible("btn_sort_1"));
}

TEST_F(PickerTest, ScrollToCardLocationScrollsOnlyToTheEndOfTheContent) {
    Open(FirstCards(kCardCount));
    engine::TableView* table = Picker()->GetTable();
    const std::int64_t last = Data().GetLocalCardList().GetCardListArray().back();
    auto point = Picker()->ScrollToCardLocation(last);
    ASSERT_TRUE(point.has_value());
    // Cells are 170 wide, so the content is 60 * 170 = 10200 and the offset stops where its end
    // meets the end of the view. The last card therefore does not reach the left edge.
    EXPECT_FLOAT_EQ(table->GetContentOffset().x, -(kCardCount * 170.0f - table->GetViewSize().width));
    engine::TableViewCell* cell = table->CellAtIndex(kCardCount - 1);
    ASSERT_NE(cell, nullptr);
    // The returned point is the cell's own corner in world space after the scroll, ready for
    // something to be placed over it.
    EXPECT_EQ(*point, cell->ConvertToWorldSpace({0, 0}));
    // An id that is not in the list gives an empty result and not a point at some other card.
    EXPECT_FALSE(Picker()->ScrollToCardLocation(999999).has_value());
}

// The list starts inside the screen with room for the guide's ring (drawn 6 points around what it
// marks) on its first card, and ends before the side bar.
TEST_F(PickerTest, TheFirstCardAndItsGuideRingLieOnTheScreen) {
    Open(FirstCards(kCardCount));
    const testing_support::WorldBox first = testing_support::BoxOf(*CellNode(0));
    EXPECT_GE(first.x0, 6.0f) << first;
    EXPECT_TRUE(first.Inside(testing_support::kDesignBox)) << first;
    // Both boxes are in world space, so they compare directly whatever nodes the table and the bar
    // hang under.
    const testing_support::WorldBox bar = testing_support::BoxOf(*PickerRoot()->FindDescendant("imgvSidebar"));
    auto* table = PickerRoot()->FindDescendant("panelPgev")->GetChildByName("tblvCard");
    ASSERT_NE(table, nullptr);
    EXPECT_LE(testing_support::BoxOf(*table).x1, bar.x0) << testing_support::BoxOf(*table) << " against the side bar " << bar;
}

TEST_F(PickerTest, TheTouchLayerRecordsWhereEveryTouchBegan) {
    Open(FirstCards(10));
    Screen().TapAt({31, 600});
    // The position is an optional, empty until a touch has begun, so it is checked before it is
    // read. It holds the touch point unconverted.
    ASSERT_TRUE(Data().oStartPos.has_value());
    EXPECT_EQ(*Data().oStartPos, (engine::Vec2{31, 600}));
}

// The delegate is asked first about a touched cell and records a selection when it did not use the
// touch itself. A tap on the info button is used up by opening the detail, so no selection
// follows.
TEST_F(PickerTest, ATapOnACellSelectsAndATapOnItsInfoButtonOpensTheDetail) {
    Open(FirstCards(kCardCount));
    ScreenDriver screen = Screen();
    screen.TapAt(CardPoint(0));
    EXPECT_EQ(ports.trace.back(), "d:select(0)");
    // Read from the local list, because the stored filter and sort decide which card comes first.
    const std::int64_t first = Data().GetLocalCardList().GetCardListArray().front();
    screen.Tap(*CellNode(0)->FindDescendant("btnCardInfo"));
    EXPECT_EQ(ports.trace.back(), "cardInfo:Init(" + std::to_string(first) + ")");
    // For a newcomer the info button opens nothing and the same tap counts as a selection of the
    // cell.
    gDataMgr->GetUserinfo().isNewerFlag = true;
    screen.Tap(*CellNode(0)->FindDescendant("btnCardInfo"));
    EXPECT_EQ(ports.trace.back(), "d:select(0)");
}

TEST_F(PickerTest, ADragThatScrollsTheTableNeverTaps) {
    Open(FirstCards(kCardCount));
    // Opening the picker makes the delegate record calls of its own, which would hide the result
    // looked for here.
    ports.trace.clear();
    const engine::Vec2 from = CardPoint(1);
    ScreenDriver screen = Screen();
    screen.Drag(from, from - engine::Vec2{300, 0});
    const std::int64_t afterFirst = Data().GetLocalCardList().GetCardListArray().front();
    // The second drag starts on an info button, the spot most likely to turn a scroll into an
    // unwanted tap. Its centre is looked up after the first drag, when the cells have moved.
    screen.Drag(screen.CentreOf(*CellNode(2)->FindDescendant("btnCardInfo")), from - engine::Vec2{500, 0});
    // Proves that the drags really scrolled; without it an empty trace could also mean that no
    // touch arrived.
    EXPECT_LT(Picker()->GetTable()->GetContentOffset().x, -100);
    EXPECT_TRUE(ports.trace.empty()) << ports.trace.front();
    EXPECT_EQ(afterFirst, Data().GetLocalCardList().GetCardListArray().front());
}

// Closing keeps the picker and its event registration, so a card locked on another screen still
// updates it. Destroying it ends the registration.
TEST_F(PickerTest, TheLockEventReachesAClosedButKeptPicker) {
    Open(FirstCards(kCardCount));
    auto d = delegates_.back();
    // Makes the delegate ask for a redraw, which must leave the table at the offset of -400 set
    // next.
    d->redrawOnLock = true;
    Picker()->GetTable()->SetContentOffset({-400, 0});
    gUIMgr->CloseCardListUI();
    ports.trace.clear();
    gEvent->Send(EventId::E_CARD_LOCK, engine::Value(kFirstCard + 4));
    EXPECT_EQ(ports.trace.front(), "d:CardLockCallback(" + std::to_string(kFirstCard + 4) + ")");
    EXPECT_FLOAT_EQ(Picker()->GetTable()->GetContentOffset().x, -400);
    gUIMgr->DestroyCardListUI();
    ports.trace.clear();
    gEvent->Send(EventId::E_CARD_LOCK, engine::Value(kFirstCard + 4));
    EXPECT_TRUE(ports.trace.empty());
}

TEST_F(PickerTest, TheBackButtonAdvancesAShowingGuideBeforeTheDelegateActs) {
    Open(FirstCards(10));
    Guide().showNow = true;
    // Its address merely serves as the key under which the handler is registered and later
    // removed.
    int owner = 0;
    gEvent->Reg(EventId::E_NEWER_GUIDE_NEXT_STEP, &owner, "guideStep",
                [this](const EventArg&) { ports.trace.push_back("guide:next"); });
    ports.trace.clear();
    Screen().Tap("panelConfirm/btnBack");
    // Stops here if calls are missing, since the next checks index into the trace.
    ASSERT_GE(ports.trace.size(), 2u);
    EXPECT_EQ(ports.trace[0], "guide:next");
    EXPECT_EQ(ports.trace[1], "d:BtnConfirmDelegate");
    EXPECT_EQ(PickerRoot()->GetParent(), nullptr);
    // The handler captures this fixture, so it must be gone before the fixture is.
    gEvent->Remove(EventId::E_NEWER_GUIDE_NEXT_STEP, &owner, "guideStep");
}

TEST_F(PickerTest, TeamMembersWearTheirTeamShade) {
    // The higher id comes first, as in the default order, so cell 0 is the team member 1007 and
    // cell 1 is 1002, which is in no team.
    Open({kFirstCard + 6, kFirstCard + 1});
    engine::Widget* member = CellNode(0);  // 1007, attack team position 2
    EXPECT_TRUE(member->FindDescendant("panelShade")->IsVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(member->FindDescendant("lblTeamType"))->GetText(), "进攻部队");
    EXPECT_EQ(dynamic_cast<engine::Label*>(member->FindDescendant("lblTeamPos"))->GetText(), "次锋");
    EXPECT_FALSE(CellNode(1)->FindDescendant("panelShade")->IsVisible());
}

}  // namespace
}  // namespace cards_test

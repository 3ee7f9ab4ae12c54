// The training behaviour object, its selection array and the training side bar, through the
// picker on the player's 60 cards (every fifth, 1005, 1010 ..., locked).
#include <gtest/gtest.h>

#include "cardlist_fixture.h"
#include "game/data/open_system_cfg.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/cardlist/delegate/card_sale.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/train/train_const_def.h"
#include "support/screen_driver.h"

namespace cards_test {
namespace {

using testing_support::ScreenDriver;

// The selection array has a fixed number of slots: chosen ids stand at the front without gaps and
// free slots hold 0. The picker's count, its limit and its marks rest on these rules.
TEST(StandardArrayTest, DeleteShiftsDownAndKeepsTheCapacity) {
    StandardArray a;
    a.init(3);
    for (std::int64_t id : {10, 20, 30}) a.insert(id);
    EXPECT_TRUE(a.isFull());
    a.remove(20);
    // Removing 20 from {10, 20, 30} moves 30 down to index 1 and puts 0 in the freed last slot;
    // length drops to 2 while capacity stays 3.
    EXPECT_EQ(a.dataArray(), (std::vector<std::int64_t>{10, 30, 0}));
    EXPECT_EQ(a.length(), 2);
    EXPECT_EQ(a.capacity(), 3);
    // A slot does hold 0 now, yet it must not be found: the search covers the ids chosen, not the
    // free slots.
    EXPECT_FALSE(a.find(0));
    EXPECT_FALSE(a.find(20));
    EXPECT_TRUE(a.find(30));
    // Removing an id that is not there must leave the length alone, or the count would drift from
    // the contents.
    a.remove(99);
    EXPECT_EQ(a.length(), 2);
    EXPECT_FALSE(a.isFull());
    a.init(0);  // refused: unchanged
    EXPECT_EQ(a.capacity(), 3);
    EXPECT_EQ(a.chosen(), (std::vector<std::int64_t>{10, 30}));
    // Unlike removing the ids one by one, clear gives up the slots as well, so the capacity falls
    // to 0.
    a.clear();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.capacity(), 0);
}

// Takes the place of the training page and writes its opening and its link to the card list into
// the shared trace. It keeps a reference to that trace, so the trace must outlive it; the root is
// an empty panel that gives the UI manager a node to show.
class RecordingTrain : public TrainMainCtlPort {
public:
    explicit RecordingTrain(Trace& trace) : trace_(trace) { root_ = engine::MakeRef<engine::Panel>(); }
    void Init(int nUId, const engine::Value& optArg) override {
        // The argument is written as its JSON text, so opening kind 15 with card 1005 reads
        // "OpenTrain(15,1005)".
        trace_.push_back("OpenTrain(" + std::to_string(nUId) + "," + optArg.dump() + ")");
    }
    engine::RefPtr<engine::Node> GetRoot() override { return engine::RefPtr<engine::Node>(root_.Get()); }
    void Destroy() override {}
    void HypeLinkToCardList(int tab) override { trace_.push_back("HypeLinkToCardList(" + std::to_string(tab) + ")"); }

private:
    Trace& trace_;
    engine::RefPtr<engine::Panel> root_;
};

class TrainTest : public CardListTest {
protected:
    void SetUp() override {
        CardListTest::SetUp();
        // From here on, asking for the training page builds a RecordingTrain, so a test can tell
        // from the trace which page was opened and with which card.
        gUIMgr->Catalogue().Register<TrainMainCtlPort>([this] { return std::make_unique<RecordingTrain>(ports.trace); });
    }
    // Built anew for each use, so it works on the picker's present root even after a test has
    // opened the picker again.
    ScreenDriver Screen() const { return ScreenDriver(PickerRoot()); }
    // An offering list of these cards with a selection of that capacity.
    std::shared_ptr<TrainDelegate> OpenOffer(int kind, int capacity, const std::vector<std::int64_t>& ids) {
        auto d = std::make_shared<TrainDelegate>(kind);
        // The capacity decides the kind of list: above 0 it holds offerings to select, while 0
        // leaves the delegate without a selection, which makes it a list of main cards.
        d->setAlreadySelectedCard(capacity);
        // Source and local list get the same ids before opening, so the picker shows just these
        // cards instead of filtering the player's 60.
        Data().SetSourceCardList(ids);
        Data().SetLocalCardListData(ids);
        gUIMgr->OpenCardListUI(d);
        d->SetOfferPanelLayout(kind);
        Step();
        // Forgets what opening caused, so a test can compare the whole trace with the result of
        // its own taps.
        ports.trace.clear();
        return d;
    }
    std::shared_ptr<TrainDelegate> OpenMain(int kind) {
        auto d = std::make_shared<TrainDelegate>(kind);
        // The cards are filtered for the kind before the picker opens, whereas the layout is set
        // afterwards, when there is a picker to lay out. No capacity is set: the delegate lists
        // main cards.
        d->FilterSubjectCard(kind);
        gUIMgr->OpenCardListUI(d);
        d->SetSubjectPanelLayout(kind);
        Step();
        ports.trace.clear();
        return d;
    }
    void TapCard(std::int64_t userCardId) {
        auto at = Picker()->ScrollToCardLocation(userCardId);
        ASSERT_TRUE(at) << userCardId;
        ScreenDriver(PickerRoot()).TapAt({at->x + 60, at->y + 40});
    }
    bool Marked(std::int64_t userCardId) {
        auto at = Picker()->ScrollToCardLocation(userCardId);
        auto idx = Data().GetLocalCardList().GetIndexByUserCardId(userCardId);
        // GetIndexByUserCardId counts from 1 and the table's cells from 0, hence the - 1. A card
        // that is not listed, or has no cell, counts as unmarked.
        engine::TableViewCell* cell = at && idx ? Picker()->GetTable()->CellAtIndex(static_cast<int>(*idx) - 1) : nullptr;
        auto* node = cell ? dynamic_cast<engine::Widget*>(cell->GetChildByTag(cardlist_const_def::CELL_TAG)) : nullptr;
        engine::Widget* shade = node ? node->FindDescendant("panelShade") : nullptr;
        return shade && shade->IsVisible() && shade->FindDescendant("imgvMark")->IsVisible();
    }
    static std::vector<std::int64_t> Unlocked(int n) {
        std::vector<std::int64_t> ids;
        for (int i = 0; static_cast<int>(ids.size()) < n; ++i) {
            // The fixture locks every fifth card, the offsets 4, 9 and so on. Unlocked(5)
            // therefore gives 1001, 1002, 1003, 1004 and 1006.
            if (i % 5 != 4) ids.push_back(kFirstCard + i);
        }
        return ids;
    }
    // An empty string means that the count label is hidden, which is how the tests tell no
    // selection from one such as "1/12".
    std::string Count() const { return Screen().IsVisible("panelConfirm/lblCount") ? Screen().TextOf("panelConfirm/lblCount") : ""; }
    std::string Back() const { return Screen().TextOf("panelConfirm/btnBack"); }
};

TEST_F(TrainTest, MultipleChoiceStopsAtItsCapacity) {
    const auto ids = Unlocked(13);
    auto d = OpenOffer(UIDef::UI_ID_TRAIN_CARD_UPGRADE, 12, ids);
    EXPECT_EQ(Count(), "");
    EXPECT_EQ(Back(), "取消");
    for (int i = 0; i < 12; ++i) TapCard(ids[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Count(), "12/12");
    EXPECT_EQ(Back(), "确认");
    // The thirteenth card meets a full selection: a box appears, and neither the array nor the
    // card's mark may change.
    TapCard(ids[12]);
    EXPECT_TRUE(BoxShows("选择卡牌已达到上限"));
    EXPECT_EQ(d->getAlreadySelectedCard()->length(), 12);
    EXPECT_FALSE(Marked(ids[12]));
    gMessageBox->Close();
    TapCard(ids[3]);
    EXPECT_EQ(Count(), "11/12");
    EXPECT_FALSE(Marked(ids[3]));
    TapCard(ids[12]);
    EXPECT_EQ(Count(), "12/12");
    EXPECT_TRUE(Marked(ids[12]));
    // Giving up the fourth card moved the later ones down and freed the last of the 12 slots, so
    // the new card ends up there.
    EXPECT_EQ(d->getAlreadySelectedCard()->dataArray().back(), ids[12]);
}

TEST_F(TrainTest, ReplaceChoiceMovesTheMark) {
    const std::int64_t a = kFirstCard + 1, b = kFirstCard + 2;
    auto d = OpenOffer(UIDef::UI_ID_TRAIN_CARD_IMPROVE, 1, {a, b, kFirstCard + 3});
    TapCard(a);
    EXPECT_EQ(Count(), "1/1");
    EXPECT_EQ(Back(), "确认");
    // A second tap on the chosen card takes it back: the count goes and the button reads cancel
    // again.
    TapCard(a);
    EXPECT_EQ(Count(), "");
    EXPECT_EQ(Back(), "取消");
    EXPECT_FALSE(Screen().IsVisible("panelConfirm/lblMark"));
    TapCard(a);
    // With a capacity of 1 a tap on another card replaces the choice instead of reporting a full
    // selection, so the count stays at 1/1 while the mark moves.
    TapCard(b);
    EXPECT_EQ(d->getAlreadySelectedCard()->chosen(), std::vector<std::int64_t>{b});
    EXPECT_TRUE(Marked(b));
    EXPECT_FALSE(Marked(a));
    EXPECT_EQ(Count(), "1/1");
}

TEST_F(TrainTest, ReplaceInTheIconViewAcrossPagesTakesNoOtherMark) {
    Data().nTblvStyle = cardlist_const_def::ICON_VIEW;
    auto d = OpenOffer(UIDef::UI_ID_TRAIN_CARD_IMPROVE, 1, Unlocked(40));
    // The default order is by id, highest first; the chosen card stands on page 1.
    const std::int64_t onFirst = *Data().GetLocalCardList().GetUserCardIdByIndex(0);
    // Put straight into the selection, without a tap, so the test starts with a choice whose icon
    // is on another page than the one tapped.
    d->getAlreadySelectedCard()->insert(onFirst);
    engine::PageView* pages = Picker()->GetPageView();
    pages->ScrollToPage(2);
    pages->Update(1);
    engine::Widget* page2 = nullptr;
    // Pages are told apart by their tag rather than by their place in the container.
    for (const auto& p : pages->GetPages()) {
        if (p->GetTag() == 2) page2 = p.Get();
    }
    ASSERT_TRUE(page2);
    engine::Widget* icon = page2->FindByPath("panelRow_1/panelIcon_3");
    ScreenDriver(PickerRoot()).TapAt(icon->ConvertToWorldSpace({35, 42}));
    const std::int64_t tapped = *Data().GetLocalCardList().GetUserCardIdByIndex(30);
    EXPECT_EQ(d->getAlreadySelectedCard()->chosen(), std::vector<std::int64_t>{tapped});
    EXPECT_TRUE(icon->FindDescendant("imgvMark")->IsVisible());
    // The replaced card stands on page 1. Taking its mark away must not reach an icon of this
    // page, and the neighbour in the tapped row must not have gained one.
    EXPECT_FALSE(page2->FindByPath("panelRow_1/panelIcon_1")->FindDescendant("imgvMark")->IsVisible());
}

TEST_F(TrainTest, ALockedCardIsAMainCardButNoOffering) {
    // 1001 + 4 = 1005, the first locked card of the fixture; the assertion that follows keeps the
    // test from passing on an unlocked one.
    const std::int64_t locked = kFirstCard + 4;
    ASSERT_TRUE(gDataMgr->GetCardListData().GetCardList().at(locked).bLock);
    auto offer = OpenOffer(UIDef::UI_ID_TRAIN_CARD_UPGRADE, 12, {locked, kFirstCard + 1});
    TapCard(locked);
    EXPECT_TRUE(offer->getAlreadySelectedCard()->isEmpty());
    EXPECT_FALSE(gMessageBox->isShown);

    // The same two cards again, but capacity 0 makes it a list of main cards, where the lock is no
    // obstacle and a tap opens the training page at once.
    auto main = OpenOffer(UIDef::UI_ID_TRAIN_CARD_UPGRADE, 0, {locked, kFirstCard + 1});
    ASSERT_EQ(main->getAlreadySelectedCard(), nullptr);
    // Gives the side bar its current kind before the tap, since that kind decides which page a
    // main card opens: 15 in the trace below.
    cardListSideBar().GetPanelButton(nullptr, UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    TapCard(locked);
    EXPECT_EQ(ports.trace, std::vector<std::string>{"OpenTrain(15," + std::to_string(locked) + ")"});
    EXPECT_EQ(PickerRoot()->GetParent(), nullptr);
}

TEST_F(TrainTest, EmptyListsShowTheirKindsTexts) {
    for (int kind : {15, 16, 19, 20, 21, 22}) {
        const auto info = TrainDelegate(kind).getErrorInfo();
        EXPECT_EQ(info.title, "没有符合条件的卡牌！") << kind;
        // Kind 16, advancement, is the one with a tip; the others leave the second line empty.
        EXPECT_EQ(info.tips, kind == 16 ? "(提示：将任意英灵卡强化至满级则可以进行进阶！)" : "") << kind;
    }
    // An empty list reports itself while the picker opens, without any tap, and fills the title
    // and the tip of the box separately.
    OpenOffer(UIDef::UI_ID_TRAIN_CARD_IMPROVE, 0, {});
    EXPECT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(gMessageBox->lblTitle->GetText(), "没有符合条件的卡牌！");
    EXPECT_EQ(gMessageBox->lblMsg->GetText(), "(提示：将任意英灵卡强化至满级则可以进行进阶！)");
}

TEST_F(TrainTest, ALockChangeDropsTheCardFromTheChoice) {
    auto d = OpenOffer(UIDef::UI_ID_TRAIN_CARD_UPGRADE, 12, Unlocked(5));
    TapCard(kFirstCard + 1);
    TapCard(kFirstCard + 2);
    EXPECT_EQ(Count(), "2/12");
    // The event carries nothing but the card's id. The delegate must drop the card from its
    // selection, since a locked card is no offering, and the count and the mark must follow.
    gEvent->Send(gEventId.E_CARD_LOCK, engine::Value(kFirstCard + 1));
    EXPECT_EQ(d->getAlreadySelectedCard()->chosen(), std::vector<std::int64_t>{kFirstCard + 2});
    EXPECT_EQ(Count(), "1/12");
    EXPECT_FALSE(Marked(kFirstCard + 1));
}

TEST_F(TrainTest, TheSideBarSwitchesKinds) {
    OpenMain(UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    ASSERT_TRUE(Screen().Find("panelContainer/panelCardButton"));
    // The button of the kind being shown takes no touch, so the current list cannot be chosen
    // again; switching moves this state to the new button.
    auto* current = Screen().Get<engine::Button>("panelCardButton/btn_1");
    EXPECT_FALSE(current->IsTouchEnabled());
    EXPECT_FALSE(Screen().IsVisible("panelConfirm"));

    Screen().Tap("panelCardButton/btn_2");
    // No card of the fixture is at its level cap: the advancement list is empty.
    EXPECT_TRUE(gMessageBox->isShown);
    gMessageBox->Close();
    // The cast yields null if the switch left a delegate of another type, so it is checked before
    // its kind is read.
    auto* now = dynamic_cast<TrainDelegate*>(Data().GetTargetDelegate());
    ASSERT_TRUE(now);
    EXPECT_EQ(now->nUId, UIDef::UI_ID_TRAIN_CARD_IMPROVE);
    EXPECT_EQ(cardListSideBar().GetCurrentUId(), UIDef::UI_ID_TRAIN_CARD_IMPROVE);
    EXPECT_TRUE(current->IsTouchEnabled());
    EXPECT_FALSE(Screen().Get<engine::Button>("panelCardButton/btn_2")->IsTouchEnabled());

    Screen().Tap("panelCardButton/btn_4");
    // The fourth button leaves the training kinds: the picker now works with the shared sale
    // delegate, which brings its own selection of 12 and lists no card that stands in a team.
    ASSERT_EQ(Data().GetTargetDelegate(), cardSaleInstance().get());
    EXPECT_EQ(cardSaleInstance()->getAlreadySelectedCard()->capacity(), 12);
    for (std::int64_t id : Data().GetLocalCardList().GetCardListArray()) EXPECT_FALSE(Data().FindTeamSlot(id)) << id;

    // A main card picked after the switch opens the page of the kind last chosen.
    Screen().Tap("panelCardButton/btn_1");
    // The list is read after the switch, because each kind filters the player's cards anew and an
    // earlier first card might no longer be in it.
    const std::int64_t first = *Data().GetLocalCardList().GetUserCardIdByIndex(0);
    TapCard(first);
    EXPECT_EQ(ports.trace, std::vector<std::string>{"OpenTrain(15," + std::to_string(first) + ")"});
}

// The skill side bar names each kind as the page it opens titles itself.
TEST_F(TrainTest, TheSkillSideBarNamesItsKindsAsTheirPagesDo) {
    OpenMain(UIDef::UI_ID_TRAIN_SKILL_UPGRADE);
    const std::pair<const char*, int> buttons[] = {{"panelSkillButton/btn_5", UIDef::UI_ID_TRAIN_SKILL_UPGRADE},
                                                  {"panelSkillButton/btn_6", UIDef::UI_ID_TRAIN_SKILL_INHERIT}};
    for (const auto& [path, kind] : buttons) {
        SCOPED_TRACE(path);
        // The expected text comes from the table of training kinds, so a title changed there
        // without its button, or the reverse, fails here.
        const train_const_def::TrainKind* page = train_const_def::FindKind(kind);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Screen().TextOf(path), page->title1);
    }
}

TEST_F(TrainTest, AwakeningStaysLockedBelowItsLevel) {
    gDataMgr->GetUserinfo().level = 1;
    OpenMain(UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    engine::Widget* wake = Screen().Find("panelCardButton/btn_3");
    // The button stays in the side bar below its level, with a lock laid over it as a child under
    // a fixed tag.
    ASSERT_TRUE(wake->GetChildByTag(open_system::kLockOverlayTag));
    ScreenDriver(PickerRoot()).TapAt(wake->ConvertToWorldSpace({wake->GetSize().width / 2, wake->GetSize().height / 2}));
    EXPECT_TRUE(gMessageBox->isShown);
    // The refused tap must leave both holders of the current kind alone, the side bar and the
    // delegate; if one changed without the other, a card would open the page of a kind that is not
    // listed.
    EXPECT_EQ(cardListSideBar().GetCurrentUId(), UIDef::UI_ID_TRAIN_CARD_UPGRADE);
    EXPECT_EQ(dynamic_cast<TrainDelegate*>(Data().GetTargetDelegate())->nUId, UIDef::UI_ID_TRAIN_CARD_UPGRADE);
}

}  // namespace
}  // namespace cards_test

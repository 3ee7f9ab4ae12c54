// The picker's base behaviour object and the team-slot object, through the picker on the
// player's 60 cards.
#include <gtest/gtest.h>

#include "cardlist_fixture.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/panel.h"
#include "game/ui/team/cardlist/delegate/base_delegate.h"
#include "game/ui/team/cardlist/delegate/teamset_delegate.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/card_reader.h"
#include "game/ui/team/team_const_def.h"
#include "support/screen_driver.h"

namespace cards_test {
namespace {

using namespace cardlist_const_def;
using testing_support::ScreenDriver;

// Positions count from 1 across rows of 7. The cases 7, 14 and 28 are full rows, where a plain
// division would move on to the next row too early.
TEST(DelegateIndex, RowAndColumnInvertThePagePosition) {
    struct Case {
        int n, row, column;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{7, 1, 7}, Case{8, 2, 1}, Case{28, 4, 7}, Case{15, 3, 1}, Case{14, 2, 7}}) {
        EXPECT_EQ(BaseDelegate::GetRowAndColumn(c.n, 7), std::make_pair(c.row, c.column)) << c.n;
        // GetArrayIndex takes a row from 0 but a column from 1: position 8 is row 1, column 1, so
        // 1 x 7 + 1.
        EXPECT_EQ(BaseDelegate::GetArrayIndex(c.row - 1, c.column, 7), c.n) << c.n;
    }
    // A page holds 4 x 7 = 28 icons, so place 1 on page 2 is 28 + 1 = 29.
    EXPECT_EQ(BaseDelegate::IndexConvert(1, 2), 29);
    // Row 3 and column 7 give 28, the last place on a page. On page 3 that is 2 x 28 + 28 = 84.
    EXPECT_EQ(BaseDelegate::IndexConvert(BaseDelegate::GetArrayIndex(3, 7, 7), 3), 84);
}

// Records the icon taps it is told of.
class RecordingBase : public BaseDelegate {
public:
    void handlePageCellTouch(engine::Widget* sender, int pageNumber) override {
        auto idx = IconListIndex(sender, pageNumber);
        // IconListIndex gives a position from 0, or nothing when no card belongs to the icon,
        // which is recorded as -1.
        taps.push_back(idx ? static_cast<int>(*idx) : -1);
    }
    std::vector<int> taps;
};

// Replaces the team screen behind the real TeamCtl. It writes its InitData calls to the shared
// trace, so tests can see how the picker returned to it.
class FakeTeamSet : public TeamSetScreen {
public:
    explicit FakeTeamSet(Trace& trace) : trace_(trace) {}
    TeamBaseUI& Base() override { return base_; }
    void InitUI() override {
        base_.root = engine::MakeRef<engine::Panel>();
        base_.root->SetName("teamSetRoot");
    }
    void InitData(const TeamSetArgs& args) override {
        // The text shows only whether a callback was given: "(0,callback)" after a card was
        // placed, "(0)" after cancel.
        trace_.push_back("teamSet:InitData(" + std::to_string(args.teamType) + (args.closeCallback ? ",callback)" : ")"));
    }

private:
    Trace& trace_;
    TeamBaseUI base_;
};

// Supplies the slot being filled and records what the delegate reports about the other team. The
// reports stay until a test resets them.
class FakeSlotRecord : public TeamSetSlotRecord {
public:
    TeamInfo GetTeamInfo() const override { return slot; }
    void SetNonCurTmUpdated(bool updated) override { otherUpdated = updated; }
    void SetNonCurTeamType(int teamType) override { otherTeam = teamType; }
    TeamInfo slot;
    bool otherUpdated = false;
    int otherTeam = 0;
};

class DelegateTest : public CardListTest {
protected:
    void SetUp() override {
        CardListTest::SetUp();
        gUIMgr->Catalogue().Register<TeamCtlPort>(
            [this] { return std::make_unique<TeamCtl>(std::make_unique<FakeTeamSet>(ports.trace)); });
    }
    ScreenDriver Screen() const { return ScreenDriver(PickerRoot()); }
    // The source list and the shown list get the same ids, so the picker shows just these cards.
    // Set the view style before this call.
    void OpenWith(std::shared_ptr<CardListDelegate> d, const std::vector<std::int64_t>& ids) {
        Data().SetSourceCardList(ids);
        Data().SetLocalCardListData(ids);
        gUIMgr->OpenCardListUI(std::move(d));
        Step();
    }
    // Looks a page up by its tag, which counts from 1, and returns null if there is no such page.
    engine::Widget* PageOf(int number) const {
        for (const auto& page : Picker()->GetPageView()->GetPages()) {
            if (page->GetTag() == number) return page.Get();
        }
        return nullptr;
    }
    static engine::Widget* Icon(engine::Widget* page, int row, int column) {
        return page->FindByPath("panelRow_" + std::to_string(row) + "/panelIcon_" + std::to_string(column));
    }
    static std::string Background(engine::Widget* icon) {
        return dynamic_cast<engine::Panel*>(icon)->GetBackGroundImage().name;
    }
    void TapIcon(engine::Widget* icon) { ScreenDriver(PickerRoot()).TapAt(icon->ConvertToWorldSpace({35, 42})); }
    // Taps the card's cell in the details view, away from its info button.
    void TapCard(std::int64_t userCardId) {
        auto at = Picker()->ScrollToCardLocation(userCardId);
        ASSERT_TRUE(at) << userCardId;
        ScreenDriver(PickerRoot()).TapAt({at->x + 60, at->y + 40});
    }
    // An empty slot reads as 0, so tests can compare it directly.
    std::int64_t Slot(int team, int pos) const {
        return gDataMgr->GetTeamListData().GetUserCardId(team, pos).value_or(0);
    }
};

TEST_F(DelegateTest, IconPagesFillToTheListsEnd) {
    auto d = std::make_shared<RecordingBase>();
    Data().nTblvStyle = ICON_VIEW;
    std::vector<std::int64_t> ids = FirstCards(30);
    // Leaves 29 cards: 28 fill page 1 and one lands on page 2. Cards are listed by id from the
    // highest, so dropping 1001 makes 1002 the last.
    ids.erase(ids.begin());  // the last listed, 1002, has 2 stars
    OpenWith(d, ids);
    engine::Widget* first = PageOf(1);
    engine::Widget* second = PageOf(2);
    ASSERT_TRUE(first && second);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 7; ++c) EXPECT_TRUE(Icon(first, r, c)->IsTouchEnabled()) << r << "," << c;
    }
    EXPECT_TRUE(Icon(second, 1, 1)->IsTouchEnabled());
    EXPECT_FALSE(Icon(second, 1, 2)->IsTouchEnabled());
    EXPECT_FALSE(Icon(second, 2, 1)->IsTouchEnabled());
    EXPECT_EQ(Background(Icon(second, 1, 2)), gRes_CSUIPath + std::string(team_const_def::TRANSPARENT_ICON_PATH))
        << "under the layout folder";
    EXPECT_FALSE(Icon(second, 1, 2)->FindDescendant("panelStar")->IsVisible());
    // Every icon shows the quality-1 picture, whatever the card's quality.
    const auto card = Data().GetLocalCardList().GetCardInfoByIndex(28);
    ASSERT_TRUE(card);
    // Guards the next check: with a card of quality 1, the fixed picture and the card's own would
    // be the same.
    EXPECT_NE(card->quality, 1);
    EXPECT_EQ(Background(Icon(second, 1, 1)),
              DataManager::GetCardPath(engine::Value(card->cardId), engine::Value(1), "smallImageId"));

    Data().nTblvStyle = ICON_VIEW;
    // 56 cards are exactly two full pages, so the last icon of page 2 must be filled too.
    OpenWith(d, FirstCards(56));
    for (int page : {1, 2}) EXPECT_TRUE(Icon(PageOf(page), 4, 7)->IsTouchEnabled()) << page;
}

TEST_F(DelegateTest, IconMarksShowTheFirstTeamAndAnyWornPiece) {
    // 1007 stands in the attack team at 2 and the explore team at 3: explore comes first.
    gDataMgr->GetTeamListData().SetUserCardId(1, 3, kFirstCard + 6);
    CardStore& store = gDataMgr->GetCardListData();
    // Works on a copy of card 1002 and stores it back under the same id. Its list has two entries,
    // both 0, which must count as wearing nothing.
    CardInfoListResp zeros = store.GetCardList().at(kFirstCard + 1);
    zeros.equipList = engine::Value::array({0, 0});
    store.InsertCardData(zeros);
    auto d = std::make_shared<RecordingBase>();
    Data().nTblvStyle = ICON_VIEW;
    // The default order is by id, highest first: positions 1..7 hold 1007..1001.
    OpenWith(d, FirstCards(7));
    engine::Widget* page = PageOf(1);
    engine::Widget* twoTeams = Icon(page, 1, 1);
    ASSERT_EQ(Data().GetLocalCardList().GetUserCardIdByIndex(0), kFirstCard + 6);
    EXPECT_TRUE(twoTeams->FindDescendant("panelTeamType")->IsVisible());
    // Index 3 is the place in the explore team. The attack team's place 2 would give another
    // picture.
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(twoTeams->FindDescendant("imgvTeamPos"))->GetImage().name,
              gImagesPath + std::string(team_const_def::tTeamPos[3].image));
    EXPECT_TRUE(twoTeams->FindDescendant("panelStar")->IsVisible());
    // the stars the card's quality gives: star 0 always, star i while i is below the quality
    const std::int64_t quality = store.GetCardList().at(kFirstCard + 6).quality;
    int starsShown = 0;
    for (int i = 0; i <= 5; ++i) {
        engine::Widget* star = twoTeams->FindDescendant("panelStar")->FindDescendant("imgvStar_" + std::to_string(i));
        ASSERT_NE(star, nullptr) << "star " << i;
        starsShown += star->IsVisible() ? 1 : 0;
    }
    // Star 0 is on for every card, so the count never falls below 1. Quality 2 shows stars 0 and
    // 1, which makes 2.
    EXPECT_EQ(starsShown, std::max<std::int64_t>(1, quality));
    // 1004 wears a piece in its second slot; 1002 wears none.
    EXPECT_TRUE(Icon(page, 1, 4)->FindDescendant("imgvEquip")->IsVisible());
    EXPECT_FALSE(Icon(page, 1, 6)->FindDescendant("imgvEquip")->IsVisible());
    EXPECT_FALSE(Icon(page, 1, 2)->FindDescendant("panelTeamType")->IsVisible());
}

TEST_F(DelegateTest, ATapOnAFilledIconClicksThenReachesTheDelegate) {
    auto d = std::make_shared<RecordingBase>();
    Data().nTblvStyle = ICON_VIEW;
    OpenWith(d, FirstCards(9));
    engine::Widget* page = PageOf(1);
    TapIcon(Icon(page, 2, 2));
    // Row 2, column 2 is the 9th and last card, so its index is 8.
    EXPECT_EQ(d->taps, std::vector<int>{8});
    EXPECT_EQ(CountAudio("playEffect res/sounds/card_click.mp3 once"), 1);
    TapIcon(Icon(page, 2, 3));
    // Row 2, column 3 would be the 10th card. An empty icon must neither reach the delegate nor
    // play the click.
    EXPECT_EQ(d->taps, std::vector<int>{8});
    EXPECT_EQ(CountAudio("playEffect res/sounds/card_click.mp3 once"), 1);
}

// Runs the shared team-slot object against a record owned by the fixture.
class TeamSetDelegateTest : public DelegateTest {
protected:
    void SetUp() override {
        DelegateTest::SetUp();
        teamSetDelegate()->SetTeamSetData(&record);
    }
    void TearDown() override {
        // The shared object holds a plain pointer to record, so it is cleared before the fixture
        // that owns the record goes away.
        teamSetDelegate()->SetTeamSetData(nullptr);
        DelegateTest::TearDown();
    }
    // The slot is set before the filter and the opening. The trace is cleared last, so that it
    // holds only what the following taps cause.
    void OpenForSlot(int team, int pos) {
        record.slot = {team, pos};
        teamSetDelegate()->FilterCard();
        gUIMgr->OpenCardListUI(teamSetDelegate());
        Step();
        ports.trace.clear();
    }
    bool PickerShown() const { return PickerRoot() != nullptr && PickerRoot()->GetParent() != nullptr; }

    FakeSlotRecord record;
};

TEST_F(TeamSetDelegateTest, TheListHoldsFightingCardsAndOffersCancel) {
    OpenForSlot(1, 4);
    const auto& shown = Data().GetLocalCardList().GetCardListArray();
    ASSERT_FALSE(shown.empty());
    for (std::int64_t id : shown) {
        const auto cardId = gDataMgr->GetCardListData().GetCardList().at(id).cardId;
        const auto type = engine::GetInt(*CardReader::Get(engine::Value(cardId)), "cardType", 0);
        EXPECT_TRUE(type == 1 || type == 5) << id;
    }
    EXPECT_TRUE(Screen().IsVisible("panelConfirm"));
    EXPECT_EQ(Screen().TextOf("panelConfirm/btnBack"), "取消");
    EXPECT_FALSE(Screen().IsVisible("panelConfirm/lblCount"));
    EXPECT_FALSE(Screen().IsVisible("panelConfirm/lblMark"));
    // The auto makes a copy, so this snapshot stays as it was while the live data may change.
    const auto before = gDataMgr->GetTeamListData().GetTeamListData();
    Screen().Tap("panelConfirm/btnBack");
    EXPECT_FALSE(PickerShown());
    // Cancel goes back to the team screen without a callback, and no team changes.
    EXPECT_EQ(ports.trace, std::vector<std::string>{"teamSet:InitData(0)"});
    for (int t = 0; t < 3; ++t) EXPECT_EQ(gDataMgr->GetTeamListData().GetTeamListData()[t].positions, before[t].positions);
    EXPECT_FALSE(record.otherUpdated);
}

TEST_F(TeamSetDelegateTest, TheSameHeroTwiceIsRefusedButTheSameSlotReplaces) {
    // 1001 (hero 1001) stands at explore 1; 1002 is another card of that hero.
    OpenForSlot(1, 4);
    TapCard(kFirstCard + 1);
    EXPECT_TRUE(BoxShows("不能同时出战"));
    EXPECT_EQ(Slot(1, 4), 0);
    EXPECT_TRUE(PickerShown());
    gMessageBox->Close();

    // Explore 1 is where 1001 itself stands. It leaves as 1002 comes in, so the hero is never
    // there twice.
    OpenForSlot(1, 1);
    TapCard(kFirstCard + 1);
    EXPECT_FALSE(gMessageBox->isShown);
    EXPECT_EQ(Slot(1, 1), kFirstCard + 1);
    EXPECT_FALSE(record.otherUpdated);
    EXPECT_FALSE(PickerShown());
    EXPECT_EQ(ports.trace, std::vector<std::string>{"teamSet:InitData(0,callback)"});
}

TEST_F(TeamSetDelegateTest, AGeneralLeavesOnlyForAnOccupiedSlot) {
    // Puts card 1020 in place 5 of team 2, the general's place, which may not become empty.
    gDataMgr->GetTeamListData().SetUserCardId(2, 5, kFirstCard + 19);
    OpenForSlot(1, 3);
    TapCard(kFirstCard + 19);
    EXPECT_TRUE(BoxShows("大将位置不可为空"));
    EXPECT_EQ(Slot(2, 5), kFirstCard + 19);
    EXPECT_EQ(Slot(1, 3), 0);
    gMessageBox->Close();

    // This time the slot holds 1001, which moves to the general's place in exchange, so that place
    // stays filled.
    OpenForSlot(1, 1);
    TapCard(kFirstCard + 19);
    EXPECT_FALSE(gMessageBox->isShown);
    EXPECT_EQ(Slot(1, 1), kFirstCard + 19);
    EXPECT_EQ(Slot(2, 5), kFirstCard + 0);
    EXPECT_TRUE(record.otherUpdated);
    EXPECT_EQ(record.otherTeam, 2);
}

TEST_F(TeamSetDelegateTest, SwapsFollowTheOutcomeTable) {
    TeamListData& teams = gDataMgr->GetTeamListData();
    // A card from another team into an empty slot leaves its old place empty.
    OpenForSlot(1, 4);
    TapCard(kFirstCard + 6);
    EXPECT_EQ(Slot(1, 4), kFirstCard + 6);
    EXPECT_EQ(Slot(2, 2), 0);
    EXPECT_TRUE(record.otherUpdated);
    EXPECT_EQ(record.otherTeam, 2);

    // Within one team the two cards change places.
    record.otherUpdated = false;
    OpenForSlot(1, 1);
    TapCard(kFirstCard + 6);
    EXPECT_EQ(Slot(1, 1), kFirstCard + 6);
    EXPECT_EQ(Slot(1, 4), kFirstCard + 0);
    // The swap stayed inside team 1, so the team reported is the slot's own.
    EXPECT_EQ(record.otherTeam, 1);

    // The card already in the tapped slot: nothing moves, the mark is still set for the team.
    const auto before = teams.GetTeamListData();
    record.otherUpdated = false;
    OpenForSlot(1, 1);
    TapCard(kFirstCard + 6);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(teams.GetTeamListData()[t].positions, before[t].positions);
    EXPECT_TRUE(record.otherUpdated);
    EXPECT_EQ(record.otherTeam, 1);
}

TEST_F(TeamSetDelegateTest, TheLeavingCardMayNotMeetItsHeroInTheOtherTeam) {
    // Explore 1 holds 1001 (hero 1001); the attack team holds 1007 at 2 and 1003 (hero 1001) at 3.
    gDataMgr->GetTeamListData().SetUserCardId(2, 3, kFirstCard + 2);
    OpenForSlot(1, 1);
    TapCard(kFirstCard + 6);
    EXPECT_TRUE(BoxShows("不能同时出战"));
    EXPECT_EQ(Slot(1, 1), kFirstCard + 0);
    EXPECT_EQ(Slot(2, 2), kFirstCard + 6);
    EXPECT_FALSE(record.otherUpdated);
}

TEST_F(TeamSetDelegateTest, AnEmptyListShowsItsTitledBox) {
    // Asks the delegate for its box text directly, without opening the picker on an empty list.
    EXPECT_EQ(teamSetDelegate()->getErrorInfo().title, "没有符合条件的卡牌！");
    EXPECT_EQ(teamSetDelegate()->getErrorInfo().tips, "");
}

}  // namespace
}  // namespace cards_test

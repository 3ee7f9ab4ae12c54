// The team set screen as a player uses it, over loopback: the five positions and the totals,
// the tabs and the level limit, the drag rules, the team updates the server receives and when,
// the retries after refusals, the picker's return, the card details and the display switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/label_widgets.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/team/cardlist/cardlist_data.h"
#include "game/ui/team/cardlist/cardlist_ui.h"
#include "game/ui/team/teamset/team_auto_form.h"
#include "game/ui/team/teamset/teamset_data.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "teamset_fixture.h"

namespace teamset_test {
namespace {

// A team is checked in three places: the widgets (Text, CellShown), the local data (At, TeamOf)
// and the requests that reached the server (Sent). The helpers here cover the widgets and the
// picker; the rest comes from the base fixture.
class TeamSetUITest : public TeamSetTest {
protected:
    std::string Text(const std::string& path) const { return driver.TextOf(path); }
    void TapTab(int type) { driver.Tap(*Screen()->Tab(type)); }
    bool CellShown(int position) const { return Screen()->Cell(position)->IsVisible(); }
    // Being shown needs both a root and a parent for it, because a screen may be taken out of the
    // scene while its object still exists. FindCardListUI may also return null, which counts as
    // not shown.
    static bool PickerShown() {
        CardListUI* picker = FindCardListUI();
        return picker != nullptr && picker->root && picker->root->GetParent() != nullptr;
    }
    // Taps the card's cell in the picker's details view, away from its info button.
    void TapCard(std::int64_t userCardId) {
        // The location is asked for after scrolling, so the tap lands where the card now stands. A
        // failed assertion leaves this helper alone; the calling test runs on and fails at its
        // next check.
        auto at = FindCardListUI()->ScrollToCardLocation(userCardId);
        ASSERT_TRUE(at) << userCardId;
        driver.TapAt({at->x + 60, at->y + 40});
        Frames(1);
    }
};

TEST_F(TeamSetUITest, FivePositionsFromTheGeneralDownWithTheirLabelsCardsAndTotals) {
    Open(1);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(Root()->GetParent(), mainScene->container.Get()) << "hosted in the second-level container";
    // Index 0 is filler, so that labels[p] can be read with the positions 1 to 5.
    const char* labels[] = {"", "前锋", "次锋", "中坚", "副将", "大将"};
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        ASSERT_NE(Screen()->Container(p), nullptr);
        // The panel names count the other way round: position 1 is panelCardPos_5 and position 5,
        // the general, is panelCardPos_1.
        EXPECT_EQ(Screen()->Container(p)->GetName(), "panelCardPos_" + std::to_string(6 - p));
        EXPECT_EQ(dynamic_cast<engine::Label*>(Screen()->Container(p)->FindDescendant("lblPosMark"))->GetText(), labels[p]);
        // The explore team fills positions 3, 4 and 5, so p >= 3 means filled; the two empty
        // positions show neither mark image nor card.
        EXPECT_EQ(Screen()->Container(p)->FindDescendant("imgvPosMark")->IsVisible(), p >= 3);
        EXPECT_EQ(CellShown(p), p >= 3);
    }
    EXPECT_EQ(dynamic_cast<engine::Label*>(Screen()->Cell(5)->FindDescendant("lblName"))->GetText(), "亚瑟");
    // Arthur 500/300, Lancelot 400/450 wearing +50/+30, Gawain 300/200.
    EXPECT_EQ(Text("lblTotalAttack"), "1250");
    // Equipment counts in both totals: attack 500 + 400 + 50 + 300 = 1250, defence 300 + 450 + 30
    // + 200 = 980.
    EXPECT_EQ(Text("lblTotalDefence"), "980");
    EXPECT_TRUE(Screen()->Tab(1)->IsHighlighted());
    EXPECT_FALSE(Screen()->Tab(2)->IsHighlighted());
    Frames(1);
    // Stops the test before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(guide->opened.empty());
    EXPECT_EQ(guide->opened.back(), UIDef::UI_ID_TEAM_SET);
    EXPECT_TRUE(servers->game.ReceivedWith(1401).empty()) << "opening sends nothing";
}

TEST_F(TeamSetUITest, BelowTheArenaLevelOnlyTheExploreTabShowsAndAHiddenTabSwitchesNothing) {
    // Level 9 is the last limited level and 10, used further down, the first free one, so the two
    // openings test both sides of the boundary.
    gDataMgr->GetUserinfo().level = 9;
    Open(1);
    EXPECT_TRUE(Screen()->LimitLevel());
    EXPECT_TRUE(Screen()->Tab(1)->IsVisible());
    EXPECT_FALSE(Screen()->Tab(2)->IsVisible());
    EXPECT_FALSE(Screen()->Tab(3)->IsVisible());
    // Swapping positions 3 and 4 marks the team as changed. Without a waiting change a wrongly
    // accepted tab tap would send nothing either, and the check on the server below would prove
    // little.
    driver.Drag(CellCentre(3), CellCentre(4));  // a change waits
    driver.TapBeside(*Screen()->Tab(2));  // hidden
    driver.TapBeside(*Screen()->Tab(3));
    EXPECT_EQ(Screen()->ShownTeamType(), 1);
    // An absent request can be judged only after it had time to arrive, hence the wait before
    // looking at what the server received.
    Settle();
    EXPECT_TRUE(servers->game.ReceivedWith(1401).empty());
    gUIMgr->CloseTeamSetUI();
    gDataMgr->GetUserinfo().level = 10;
    Open(1);
    EXPECT_FALSE(Screen()->LimitLevel());
    EXPECT_TRUE(Screen()->Tab(3)->IsVisible());
}

TEST_F(TeamSetUITest, TabsSendThePreviousTeamOnlyWhenItChanged) {
    Open(1);
    const int before = guideNext;
    // Tapping the tab already shown switches nothing, yet it counts for the guide: this tap and
    // the next one make the before + 2 below.
    TapTab(1);
    EXPECT_TRUE(Screen()->Tab(1)->IsHighlighted()) << "the shown tab keeps its look";
    TapTab(2);
    EXPECT_EQ(Screen()->ShownTeamType(), 2);
    EXPECT_TRUE(Screen()->Tab(2)->IsHighlighted());
    EXPECT_FALSE(Screen()->Tab(1)->IsHighlighted());
    EXPECT_EQ(Text("lblTotalAttack"), "950") << "Lvbu 700 and Tristan 250";
    EXPECT_EQ(guideNext, before + 2) << "every tab tap tells the guide";
    Settle();
    EXPECT_TRUE(servers->game.ReceivedWith(1401).empty()) << "nothing changed";
    // The drag belongs to the attack team now shown, so leaving for tab 3 must send type 2, not
    // the type being opened.
    driver.Drag(CellCentre(1), CellCentre(3));  // Tristan to the middle
    TapTab(3);
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent(), (std::vector<SentTeam>{{2, {{3, kTristan}, {5, kLvbu}}}}));
    EXPECT_FALSE(Screen()->IsNeedReq()) << "the accepted reply clears the mark";
    // With the mark cleared by the accepted reply, this switch has nothing to send and the count
    // stays at one. Had the mark survived, a second request would follow.
    TapTab(1);
    Settle();
    EXPECT_EQ(Sent().size(), 1u);
}

// One drag on the freshly opened explore team with all that must hold afterwards. Positions start
// at 1, which leaves 0 free in toPosition to say that `by` gives the end point.
struct DragCase {
    const char* name;
    int from;
    // Where the drag ends: a position's cell centre, or the start point moved by `by`.
    int toPosition;
    engine::Vec2 by;
    Members explore;  // the explore team afterwards
    const char* box;  // a refusal shown, or nothing
    bool tap;
    // The totals expected after the drag; a case with `tap` set returns before they are read.
    std::int64_t attack, defence;
};

class TeamSetDragTest : public TeamSetUITest, public testing::WithParamInterface<DragCase> {};

// The explore team every drag case starts from: Gawain at 3, Lancelot at 4 and Arthur as the
// general at 5. Comparing a result with it also tells whether the change mark is due.
const Members kExplore{{3, 1003}, {4, 1002}, {5, 1001}};

// Moves and swaps keep the same three cards and so the totals 1250/980. Removing Gawain leaves
// 1250 - 300 = 950 and 980 - 200 = 780; removing Lancelot takes his equipment along, 1250 - 450 =
// 800 and 980 - 480 = 500. A move of 40 on each axis is still a tap, while 120 along y is a drag
// that ends inside its own position.
const DragCase kDragCases[] = {
    {"StayingInsideTheSquareIsATap", 3, 0, {40, -40}, kExplore, nullptr, true, 1250, 980},
    {"ReleasedInsideItsOwnPositionChangesNothing", 3, 0, {0, 120}, kExplore, nullptr, false, 1250, 980},
    {"GeneralOntoAFilledPositionSwaps", 5, 4, {}, {{3, 1003}, {4, 1001}, {5, 1002}}, nullptr, false, 1250, 980},
    {"GeneralOntoAnEmptyPositionIsRefused", 5, 1, {}, kExplore, "大将位置不可为空", false, 1250, 980},
    {"GeneralOffEveryCellIsRefused", 5, 0, {0, -250}, kExplore, "大将位置不可为空", false, 1250, 980},
    {"ACardOntoAnEmptyPositionMovesThere", 3, 1, {}, {{1, 1003}, {4, 1002}, {5, 1001}}, nullptr, false, 1250, 980},
    {"ACardOffEveryCellIsRemoved", 3, 0, {0, -250}, {{4, 1002}, {5, 1001}}, nullptr, false, 950, 780},
    {"RemovingCountsTheEquipment", 4, 0, {0, -250}, {{3, 1003}, {5, 1001}}, nullptr, false, 800, 500},
    {"ADraggedEmptyPositionChangesNothing", 2, 5, {}, kExplore, nullptr, false, 1250, 980},
};

TEST_P(TeamSetDragTest, Rule) {
    const DragCase& c = GetParam();
    Open(1);
    const engine::Vec2 from = CellCentre(c.from);
    const engine::Vec2 to = c.toPosition != 0 ? CellCentre(c.toPosition) : engine::Vec2{from.x + c.by.x, from.y + c.by.y};
    driver.Drag(from, to);
    Frames(10);
    EXPECT_EQ(TeamOf(1), c.explore);
    if (c.box != nullptr) {
        EXPECT_TRUE(BoxShows(c.box));
    } else {
        EXPECT_FALSE(gMessageBox->isShown);
    }
    // A tap leaves the team set for the picker, so the checks further down, which need the screen
    // in the scene, are skipped. What matters instead is that the shared data names the team, the
    // position and the card standing there, since the picker's return relies on them.
    if (c.tap) {
        EXPECT_EQ(Root()->GetParent(), nullptr) << "a tap hides the screen for the picker";
        EXPECT_EQ(teamSetData().GetTeamInfo().teamType, 1);
        EXPECT_EQ(teamSetData().GetTeamInfo().position, c.from);
        EXPECT_EQ(teamSetData().GetLastUserCardId(), At(1, c.from));
        return;
    }
    ASSERT_NE(Root()->GetParent(), nullptr);
    EXPECT_EQ(Text("lblTotalAttack"), std::to_string(c.attack));
    EXPECT_EQ(Text("lblTotalDefence"), std::to_string(c.defence));
    // The mark must follow the team itself: a refused drag, or one without effect, leaves the team
    // equal to kExplore and therefore unmarked.
    EXPECT_EQ(Screen()->IsNeedReq(), c.explore != kExplore);
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        engine::Widget* cell = Screen()->Cell(p);
        EXPECT_EQ(CellShown(p), c.explore.count(p) == 1);
        // A drag may change the anchor, scale and drawing order of a cell. Each must be restored
        // whatever the outcome, or the next drag would start from a displaced cell; the resting
        // order is 5 - p, thus 4 for position 1 and 0 for the general.
        EXPECT_EQ(cell->GetAnchorPoint().x, 0.0f) << "back at rest";
        EXPECT_FLOAT_EQ(cell->GetScaleX(), 1.0f);
        EXPECT_EQ(Screen()->Container(p)->GetLocalZOrder(), 5 - p);
    }
    Settle();
    EXPECT_TRUE(servers->game.ReceivedWith(1401).empty()) << "a drag sends nothing";
}

// The case name becomes part of the test's name, so googletest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drags, TeamSetDragTest, testing::ValuesIn(kDragCases),
                         [](const testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

TEST_F(TeamSetUITest, ASwapAndARemovalTellTheGuideUnlessThePlayerIsNew) {
    Open(1);
    // Drops what opening the screen reported, so that the list compared below holds the reports of
    // the two drags.
    guide->opened.clear();
    int before = guideNext;
    driver.Drag(CellCentre(5), CellCentre(4));
    EXPECT_EQ(guideNext, before + 1);
    driver.Drag(CellCentre(3), {CellCentre(3).x, CellCentre(3).y - 250});
    EXPECT_EQ(guideNext, before + 2);
    Frames(1);
    // Each says again that this screen is shown, so that the guide's next row on it is drawn
    // whichever screen reported last; the drag-out then reports the main scene.
    EXPECT_EQ(guide->opened, (std::vector<int>{UIDef::UI_ID_TEAM_SET, UIDef::UI_ID_TEAM_SET, UIDef::UI_ID_MAIN_SCENE}));
    // From here the general is Lancelot, Arthur stands at 4 and position 3 is empty. The same
    // kinds of drag are repeated for a new player: they must still change the team but leave the
    // guide alone.
    gDataMgr->GetUserinfo().isNewerFlag = true;
    guide->opened.clear();
    before = guideNext;
    driver.Drag(CellCentre(5), CellCentre(4));
    driver.Drag(CellCentre(5), {CellCentre(5).x, CellCentre(5).y - 250});  // Arthur now the general: refused
    CloseBox();
    // The swap above put Lancelot back at 4, and this drag removes him. Arthur alone remains,
    // which shows that the refused drag in between changed nothing.
    driver.Drag(CellCentre(4), {CellCentre(4).x, CellCentre(4).y - 250});
    Frames(1);
    EXPECT_EQ(TeamOf(1), (Members{{5, kArthur}}));
    EXPECT_EQ(guideNext, before);
    EXPECT_TRUE(guide->opened.empty());
}

TEST_F(TeamSetUITest, HidingAndClosingSendThePendingChangeAndOnlyThen) {
    Open(1);
    driver.Drag(CellCentre(5), CellCentre(4));
    Settle();
    EXPECT_TRUE(servers->game.ReceivedWith(1401).empty());
    // Hiding takes the screen out of the scene and sends the waiting change, but keeps the
    // widgets; closing further down sends as well and also releases them.
    gUIMgr->HideTeamSetUI();
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent()[0], (SentTeam{1, {{3, kGawain}, {4, kArthur}, {5, kLancelot}}}));
    EXPECT_NE(Root(), nullptr) << "hidden, still built";
    EXPECT_EQ(Root()->GetParent(), nullptr);
    gUIMgr->OpenTeamSetUI({});  // the picker's cancel: nothing taken over
    Frames(2);
    EXPECT_EQ(Root()->GetParent(), mainScene->container.Get());
    EXPECT_EQ(Screen()->ShownTeamType(), 1);
    // Gawain moves from 3 to the empty position 2. The accepted first request had cleared the
    // mark, so a new change is needed for closing to send again.
    driver.Drag(CellCentre(3), CellCentre(2));
    gUIMgr->CloseTeamSetUI();
    ASSERT_TRUE(WaitForSent(2));
    EXPECT_EQ(Sent()[1], (SentTeam{1, {{2, kGawain}, {4, kArthur}, {5, kLancelot}}}));
    EXPECT_EQ(Root(), nullptr) << "closing releases the screen";
    Open(2);
    EXPECT_NE(Root(), nullptr) << "built again";
    EXPECT_EQ(Screen()->ShownTeamType(), 2);
    Settle();
    // Opening the attack team afterwards adds no request: the two sent are the one for hiding and
    // the one for closing.
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(TeamSetUITest, ConfirmCallsTheFirstOpenersCallbackWhichClosesAndSends) {
    Open(1);
    driver.Drag(CellCentre(3), CellCentre(1));
    const int before = guideNext;
    driver.Tap("btnConfirm");
    // Confirm does not close the screen by itself here: the callback given at opening counts in
    // `closes` and closes it, and that closing sends the moved card.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(guideNext, before + 1);
    EXPECT_EQ(Root(), nullptr);
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent()[0].type, 1);
}

TEST_F(TeamSetUITest, ThePickersReturnMarksAnUpdateOnlyWhenTheSavedPositionChanged) {
    servers->game.HoldReplies(true);  // no acceptance clears a mark meanwhile
    Open(1);
    struct Case {
        const char* name;
        int position;
        std::optional<std::int64_t> chosen;  // what the picker put there (nothing: unchanged)
        bool marks;
    };
    // The order matters: the case that expects no mark comes first, since with the replies held
    // back a mark set by a later case would stay.
    const Case cases[] = {
        {"SameCard", 3, std::nullopt, false},
        {"AnotherCard", 3, kGuanyu, true},
        {"ACardIntoAnEmptyPosition", 1, kJeanne, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plays the picker's part by hand: the position is noted in the shared data, the screen
        // hidden, the card perhaps exchanged, and the screen opened again. The return can then
        // compare the card now at that position with the one noted before.
        teamSetData().SetTeamInfo(1, c.position);
        gUIMgr->HideTeamSetUI();
        if (c.chosen) Teams().SetUserCardId(1, c.position, c.chosen);
        gUIMgr->OpenTeamSetUI({[] {}, 0});
        Frames(1);
        EXPECT_EQ(Screen()->IsNeedReq(), c.marks);
        EXPECT_EQ(At(1, c.position), c.chosen ? c.chosen : std::optional<std::int64_t>(kGawain));
    }
    // Each return above passed an empty callback. Confirm still reaches the one from Open(1),
    // which is what raises `closes`.
    driver.Tap("btnConfirm");
    EXPECT_EQ(closes, 1) << "the picker's callback is not stored";
}

TEST_F(TeamSetUITest, ATapOpensThePickerForThePositionAndAChoiceComesBackMarked) {
    Open(1);
    guide->showing = true;
    const int before = guideNext;
    driver.TapAt(CellCentre(3));
    // At least one more, not exactly one: the test leaves open whether opening the picker tells
    // the guide too.
    EXPECT_GE(guideNext, before + 1) << "a tap tells a showing guide";
    guide->showing = false;
    ASSERT_TRUE(PickerShown());
    EXPECT_EQ(Root()->GetParent(), nullptr);
    const auto& listed = cardListData().GetLocalCardList().GetCardListArray();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), kExpCard), 0) << "only fighters are offered";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), kGuanyu), 1);
    // Choosing a card ends the picker at once and brings the team set back with the card in place.
    // The change is then marked but unsent until the confirm below.
    TapCard(kGuanyu);
    EXPECT_FALSE(PickerShown());
    ASSERT_NE(Root()->GetParent(), nullptr);
    EXPECT_EQ(Screen()->ShownTeamType(), 1);
    EXPECT_EQ(At(1, 3), kGuanyu);
    EXPECT_TRUE(Screen()->IsNeedReq());
    EXPECT_EQ(dynamic_cast<engine::Label*>(Screen()->Cell(3)->FindDescendant("lblName"))->GetText(), "关羽");
    Settle();
    EXPECT_TRUE(servers->game.ReceivedWith(1401).empty()) << "nothing was pending when the picker opened";
    driver.Tap("btnConfirm");
    EXPECT_EQ(closes, 1) << "the first opener's callback";
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent(), (std::vector<SentTeam>{{1, {{3, kGuanyu}, {4, kLancelot}, {5, kArthur}}}}));
}

TEST_F(TeamSetUITest, ThePickersCancelComesBackUnchanged) {
    Open(1);
    driver.TapAt(CellCentre(2));
    ASSERT_TRUE(PickerShown());
    driver.Tap("panelConfirm/btnBack");
    EXPECT_FALSE(PickerShown());
    ASSERT_NE(Root()->GetParent(), nullptr);
    EXPECT_FALSE(Screen()->IsNeedReq());
    EXPECT_EQ(TeamOf(1), kExplore);
}

TEST_F(TeamSetUITest, AChoiceThatTookACardFromTheAttackTeamSendsTheAttackTeamFirst) {
    Open(1);
    driver.TapAt(CellCentre(2));  // empty
    ASSERT_TRUE(PickerShown());
    // Tristan stands in the attack team, so this single choice changes two teams: he leaves
    // position 1 there and enters position 2 here. Both must be sent, and since the list below is
    // compared in order, it also proves that the attack team goes first.
    TapCard(kTristan);  // attack team, position 1
    EXPECT_EQ(At(1, 2), kTristan);
    EXPECT_EQ(At(2, 1), std::nullopt);
    gUIMgr->CloseTeamSetUI();
    ASSERT_TRUE(WaitForSent(2));
    EXPECT_EQ(Sent(), (std::vector<SentTeam>{{2, {{5, kLvbu}}},
                                             {1, {{2, kTristan}, {3, kGawain}, {4, kLancelot}, {5, kArthur}}}}));
    EXPECT_FALSE(teamSetData().IsNonCurTmUpdated());
}

TEST_F(TeamSetUITest, FiveRefusalsGiveFourRetriesAndALaterRefusalNoneUntilAnAcceptance) {
    testserver::AnswerTeamUpdates(servers->game, false);
    Open(1);
    driver.Drag(CellCentre(3), CellCentre(1));
    // The first request carries the explore team being left. By the time the refusals arrive tab 2
    // is shown, which is why the retries below carry type 2.
    TapTab(2);
    ASSERT_TRUE(WaitForSent(5));
    Settle();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u) << "the request and four retries";
    EXPECT_EQ(sent[0].type, 1);
    for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i].type, 2) << "a retry sends the type shown";
    EXPECT_TRUE(BoxShows("队伍更新失败!!!"));
    EXPECT_TRUE(Screen()->IsNeedReq()) << "the change stays marked";
    EXPECT_EQ(TeamOf(1), (Members{{1, kGawain}, {4, kLancelot}, {5, kArthur}})) << "the change is kept";
    CloseBox();
    // The mark is still set, so this tab tap sends a sixth request. The count is already past the
    // limit of four retries, so its refusal raises the count to 6 and sends nothing more.
    TapTab(1);
    ASSERT_TRUE(WaitForSent(6));
    Settle();
    EXPECT_EQ(Sent().size(), 6u) << "a sixth refusal brings no retry";
    EXPECT_EQ(Screen()->RetryCount(), 6);
    CloseBox();
    testserver::AnswerTeamUpdates(servers->game, true);
    TapTab(2);
    ASSERT_TRUE(WaitForSent(7));
    EXPECT_EQ(Screen()->RetryCount(), 0);
    EXPECT_FALSE(Screen()->IsNeedReq());
    testserver::AnswerTeamUpdates(servers->game, false);
    // Seven requests have been sent so far. Tristan moves from 1 to 2 in the attack team, and the
    // next tab tap brings one request and four retries: 7 + 5 = 12.
    driver.Drag(CellCentre(1), CellCentre(2));
    TapTab(1);
    ASSERT_TRUE(WaitForSent(12));
    Settle();
    EXPECT_EQ(Sent().size(), 12u) << "counted afresh after the acceptance";
}

TEST_F(TeamSetUITest, RetriesGoOnAfterTheScreenIsClosed) {
    testserver::AnswerTeamUpdates(servers->game, false);
    Open(1);
    driver.Drag(CellCentre(3), CellCentre(1));
    // Closing sends the first request and releases the widgets, so the replies find no screen. The
    // retries must not depend on it, and they keep the type last shown, 1.
    gUIMgr->CloseTeamSetUI();
    ASSERT_TRUE(WaitForSent(5));
    Settle();
    EXPECT_EQ(Sent().size(), 5u);
    for (const SentTeam& t : Sent()) EXPECT_EQ(t.type, 1);
}

TEST_F(TeamSetUITest, CardDetailsOpenForAFilledPositionAndTheTotalsFollowTheirChanges) {
    Open(1);
    // Looks the button up anew on each call, so no widget pointer is kept while the cells are
    // redrawn.
    auto info = [&](int p) { return dynamic_cast<engine::Button*>(Screen()->Cell(p)->FindDescendant("btnCardInfo")); };
    EXPECT_FALSE(info(1)->IsTouchEnabled()) << "an empty position's details button takes no touch";
    gDataMgr->GetUserinfo().isNewerFlag = true;
    driver.Tap(*info(3));
    EXPECT_EQ(cardInfo, nullptr) << "nothing for a new player";
    gDataMgr->GetUserinfo().isNewerFlag = false;
    driver.Tap(*info(3));
    ASSERT_NE(cardInfo, nullptr);
    EXPECT_EQ(cardInfo->opened, (std::vector<std::int64_t>{kGawain}));
    EXPECT_EQ(Root()->GetParent(), mainScene->container.Get()) << "the details button is no tap on the position";
    // Edits a copy of the entry; the stored card changes when AlterCardData is given it. This
    // stands for equipment put on while the details are open.
    auto gawain = *gDataMgr->GetCardListData().GetCardList().find(kGawain);
    gawain.second.equipList = engine::Value::array({0, 7001});
    gDataMgr->GetCardListData().AlterCardData(gawain.second);
    ASSERT_TRUE(cardInfo->onBack);
    // Nothing on the team set is recalculated by hand: returning from the details must refresh the
    // totals, here by the attack and defence of the added equipment.
    cardInfo->onBack();
    EXPECT_EQ(Text("lblTotalAttack"), std::to_string(1250 + kEquipAttack));
    EXPECT_EQ(Text("lblTotalDefence"), std::to_string(980 + kEquipDefence));
}

TEST_F(TeamSetUITest, TheDisplayButtonSwitchesToTheSkillViewAndTheViewIsKeptAcrossOpens) {
    Open(1);
    // Finds the panel again at each call. Closing releases the first screen's widgets, so a
    // pointer kept from before would dangle after the second opening.
    auto skills = [&] { return Screen()->Cell(5)->FindDescendant("panelSkillInfo")->IsVisible(); };
    EXPECT_FALSE(skills());
    driver.Tap("btnDisplay");
    EXPECT_TRUE(Screen()->DisplayStyle());
    EXPECT_TRUE(skills());
    gUIMgr->CloseTeamSetUI();
    Open(1);
    EXPECT_TRUE(skills());
    driver.Tap("btnDisplay");
    EXPECT_FALSE(skills());
}

TEST_F(TeamSetUITest, HelpShowsTheScreensHelpTextInABox) {
    Open(1);
    driver.Tap("btn_help");
    ASSERT_TRUE(gMessageBox->isShown);
    // the talk of the first help row for screen 4, the team set, read from the table itself
    std::string talk;
    for (const auto& [id, row] : gConfigReader->GetTable("help_text").GetRows()) {
        if (engine::GetInt(row, "uid", 0) == UIDef::UI_ID_TEAM_SET) {
            talk = engine::GetString(row, "talk", "");
            break;
        }
    }
    // If no row matched, talk is still empty and find returns npos, so a missing help row fails
    // here instead of comparing the box with an empty text.
    ASSERT_NE(talk.find("队伍设置"), std::string::npos) << "the team set's own help";
    EXPECT_TRUE(BoxShows(talk));
    EXPECT_EQ(gMessageBox->lblContent->GetTextHorizontalAlignment(), 0) << "left";
    EXPECT_EQ(gMessageBox->lblContent->GetTextVerticalAlignment(), 1) << "centred";
}

}  // namespace
}  // namespace teamset_test

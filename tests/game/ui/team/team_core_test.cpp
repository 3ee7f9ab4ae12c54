// The team core: the kept card list screen, the team controller's entries and the reply routers.
#include <gtest/gtest.h>

#include "cardlist_fixture.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/team_data_manager.h"
#include "game/ui/team/team_net_data.h"

namespace cards_test {
namespace {

using TeamCoreTest = CardListTest;

// Closing only takes the root out of its parent. The second entry must put that same pointer back,
// so the load count stays at 1 and the container holds one child rather than two.
TEST_F(TeamCoreTest, LeavingAndEnteringReturnsTheSameTreeWithoutANewLoad) {
    Open(FirstCards(10));
    engine::Widget* first = PickerRoot();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SecondLevelCount(), 1u);
    gUIMgr->CloseCardListUI();
    EXPECT_EQ(first->GetParent(), nullptr);
    Open(FirstCards(10));
    EXPECT_EQ(PickerRoot(), first);
    EXPECT_EQ(Picker()->LayoutLoads(), 1);
    EXPECT_EQ(SecondLevelCount(), 1u);
}

// The root is already in the container, so the second entry must not add it again, yet it still
// counts as an opening for the guide. The trace is read after Step, so a report that comes with
// the next frame is included.
TEST_F(TeamCoreTest, EnteringWhileShownAddsNothingAndTellsTheGuideAgain) {
    Open(FirstCards(10));
    Open(FirstCards(10));
    Step();
    EXPECT_EQ(SecondLevelCount(), 1u);
    int opened = 0;
    // The whole line has to match, so a report for another screen id or without a root is not
    // counted.
    for (const auto& line : ports.trace) opened += line == "guide:DidOpenUI(6,root)" ? 1 : 0;
    EXPECT_EQ(opened, 2);
}

// Destroying empties the root reference, but the object behind Picker lives on. Its load counter
// therefore goes on from 1 to 2 instead of starting again.
TEST_F(TeamCoreTest, AfterDestroyTheNextEntryLoadsTheLayoutAgain) {
    Open(FirstCards(10));
    engine::Widget* first = PickerRoot();
    gUIMgr->DestroyCardListUI();
    EXPECT_EQ(Picker()->root.Get(), nullptr);
    Open(FirstCards(10));
    EXPECT_NE(PickerRoot(), nullptr);
    EXPECT_NE(PickerRoot(), first);
    EXPECT_EQ(Picker()->LayoutLoads(), 2);
}

// Here the main scene clears the container without the card list being closed first. The kept root
// has to survive that, and the next entry must see that it is no longer shown and add it again.
TEST_F(TeamCoreTest, AModuleSwitchEmptiesTheContainerAndTheNextEntryAddsTheSameRoot) {
    Open(FirstCards(10));
    engine::Widget* first = PickerRoot();
    mainScene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
    EXPECT_EQ(SecondLevelCount(), 0u);
    Open(FirstCards(10));
    EXPECT_EQ(PickerRoot(), first);
    EXPECT_EQ(first->GetParent(), mainScene->container.Get());
}

// The trace is cleared between the entries, so its front is the very first call the second entry
// makes. If the old delegate were still in place when the fill began, that line would start with
// "first:".
TEST_F(TeamCoreTest, ASecondDelegateReplacesTheFirstBeforeTheFill) {
    Open(FirstCards(10), "first");
    ports.trace.clear();
    Open(FirstCards(10), "second");
    EXPECT_EQ(ports.trace.front(), "second:SetPanelLayout");
    gUIMgr->DestroyCardListUI();
}

// The controller exists but its root has already been dropped when the team set is closed. The
// close must cope with an empty root and must not bring the card list back.
TEST_F(TeamCoreTest, DestroyingTheTeamSetWithANeverBuiltCardListDoesNothing) {
    gUIMgr->OpenCardListUI(nullptr);  // makes the controller; an empty delegate builds the screen
    gUIMgr->DestroyCardListUI();
    gUIMgr->CloseTeamSetUI();
    EXPECT_EQ(Picker()->root.Get(), nullptr);
}

// The logged line is the class name, the caller's text, then the Chinese words for "reference
// count" and the number.
TEST_F(TeamCoreTest, LogRetainCountNamesTheClassAndTheCount) {
    TeamBaseUI base;
    base.LogRetainCount("m");
    EXPECT_TRUE(log.Contains("TeamBaseUI m 引用计数: 0"));
}

// A fresh manager has no current screen and answers null, so nCurrentUId must be set before the
// data is asked for. The pointer comparison shows that the shared card list data itself is handed
// out.
TEST_F(TeamCoreTest, TeamDataManagerAnswersForItsCurrentScreenOnly) {
    TeamDataMgr mgr;
    EXPECT_EQ(mgr.GetDataObj(), nullptr);
    mgr.nCurrentUId = UIDef::UI_ID_CARD_LIST;
    EXPECT_EQ(mgr.GetDataObj(), &cardListData());
}

// --- reply routers ---------------------------------------------------------------------------

engine::Value Reply(bool ok) { return engine::Value{{"result", ok}, {"code", 0}, {"data", engine::Value::object()}}; }

// The data manager's start-up starts the team-update route; these tests start it as it does.
class TeamRouteTest : public TeamCoreTest {
protected:
    // The start-up test below uses the plain fixture instead, because it has to begin with no
    // listener for this id.
    void SetUp() override {
        TeamCoreTest::SetUp();
        teamSetNetData().Init();
    }
};

// The router shows nothing itself: the screen that set the callback hears the refusal and says it.
TEST_F(TeamRouteTest, AFailedTeamUpdateCallsBackWithTheReplyAndShowsNoBox) {
    engine::Value received;
    teamSetNetData().RegNetCallback(ProtoId::NE_TEAMUPDATE_RESP, [&](const engine::Value& msg) { received = msg; });
    gEvent->Send(ProtoId::NE_TEAMUPDATE_RESP, Reply(false));
    EXPECT_EQ(received, Reply(false));
    // Both replies carry code 0 and differ only in "result", so the refusal is read from "result".
    EXPECT_TRUE(TeamBaseNetData::IsRefused(received));
    EXPECT_FALSE(gMessageBox->isShown);
}

// The count going from 0 to 1 shows that the route is registered by the start and only once. The
// holder must be the same shared object on which the screens register their callbacks.
TEST_F(TeamCoreTest, TheDataManagersStartStartsTheTeamUpdateRouteOnce) {
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_TEAMUPDATE_RESP), 0u);
    gDataMgr->Init();
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_TEAMUPDATE_RESP), 1u);
    EXPECT_EQ(gDataMgr->GetHolder(HolderSlot::TeamSetNetData), &teamSetNetData());
}

TEST_F(TeamRouteTest, ASuccessfulTeamUpdateCallsBackWithoutABox) {
    int calls = 0;
    teamSetNetData().RegNetCallback(ProtoId::NE_TEAMUPDATE_RESP, [&](const engine::Value&) { ++calls; });
    gEvent->Send(ProtoId::NE_TEAMUPDATE_RESP, Reply(true));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gMessageBox->isShown);
}

TEST_F(TeamCoreTest, CardDetailRoutesHandTheReplyOnAndShowNoBox) {
    const int kRoutes[] = {ProtoId::NE_CARD_LOCK_REQ, ProtoId::NE_EQUIP_RESP, ProtoId::NE_EQUIP_REMOVE_RESP};
    cardInfoNetData().RegNetEvent();
    for (const int id : kRoutes) {
        SCOPED_TRACE(id);
        for (const bool result : {false, true}) {
            // The text "unset" equals neither reply, so a callback that never ran fails the
            // comparison below.
            engine::Value argument = "unset";
            // The callback refers to a local of this pass. Registering again for the same id
            // replaces the callback of the pass before, whose variable is gone, before the next
            // reply is sent.
            cardInfoNetData().RegNetCallback(id, [&](const engine::Value& msg) { argument = msg; });
            gEvent->Send(id, Reply(result));
            EXPECT_EQ(argument, Reply(result));
            EXPECT_EQ(TeamBaseNetData::IsRefused(argument), !result);
            EXPECT_FALSE(gMessageBox->isShown);
        }
    }
    cardInfoNetData().Destroy();
    EXPECT_EQ(gEvent->ListenerCount(ProtoId::NE_EQUIP_RESP), 0u);
}

TEST_F(TeamRouteTest, ASecondRegistrationForOneIdReplacesTheFirst) {
    std::vector<std::string> calls;
    teamSetNetData().RegNetCallback(ProtoId::NE_TEAMUPDATE_RESP, [&](const engine::Value&) { calls.push_back("first"); });
    teamSetNetData().RegNetCallback(ProtoId::NE_TEAMUPDATE_RESP, [&](const engine::Value&) { calls.push_back("second"); });
    // Removing an id that has no callback must leave the callbacks of other ids in place.
    teamSetNetData().RemoveNetCallback(ProtoId::NE_EQUIP_RESP);
    gEvent->Send(ProtoId::NE_TEAMUPDATE_RESP, Reply(true));
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // After this the route still receives the reply but has nobody to hand it to, so the number of
    // calls stays at 1.
    teamSetNetData().RemoveNetCallback(ProtoId::NE_TEAMUPDATE_RESP);
    gEvent->Send(ProtoId::NE_TEAMUPDATE_RESP, Reply(true));
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace cards_test

// The player-info tab: battle counts and victory rates, rank texts, team totals, the bosses, the
// card-bag expansion followed at once by the card count, the adviser's picture and the chooser.
#include "game/data/reader/card_res_reader.h"
#include "game/data/data_manager.h"
#include "game/ui/library/library_custom_control.h"
#include "game/ui/library/library_fixture.h"
#include "game/ui/library/library_info_ui.h"
#include "game/ui/ui_ctl.h"
#include "testserver/lib/handlers_daily.h"

namespace library_test {
namespace {

class LibraryInfoTest : public LibraryTest {
protected:
    // Reads a label of the player-info page, which must be built, or PageW throws.
    std::string T(const std::string& path) { return PageText(library::BTN_INFO, path); }
};

TEST_F(LibraryInfoTest, VictoryRatesAreWholePercentCutTowardsZero) {
    struct Case {
        const char* name;
        FightCountEntry counts;
        const char* shown;
        const char* rate;
    };
    // Two of three is 66.67 and shows 66, so nothing is rounded up. 29 of 100 is there because
    // 0.29 * 100 in floating point is slightly below 29, and cutting that would show 28.
    const Case kCases[] = {
        {"NoBattles", {0, 0}, "0/0", "0%"},     {"OneOfTwo", {1, 2}, "1/2", "50%"},
        {"TwoOfThree", {2, 3}, "2/3", "66%"},   {"TwentyNineOfHundred", {29, 100}, "29/100", "29%"},
        {"AllWon", {3, 3}, "3/3", "100%"},      {"OneOfThree", {1, 3}, "1/3", "33%"},
    };
    OpenRoom(library::BTN_INFO);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The defence side gets the total as both its wins and its battles, so its rate is 100%
        // whenever there was a battle. With a total of 0 it must show 0% and not divide by zero.
        gDataMgr->GetUserinfo().fightCount = {c.counts, {c.counts.totalFight, c.counts.totalFight}};
        // Writing the record does not redraw the labels. Leaving the tab and coming back does,
        // which lets one open room serve all the cases.
        TapTab("btnFAQ");
        TapTab("btnInfo");
        EXPECT_EQ(T("lblAttackVector"), c.shown);
        EXPECT_EQ(T("lblAttackRate"), c.rate);
        EXPECT_EQ(T("lblDefenseRate"), c.counts.totalFight == 0 ? "0%" : "100%");
    }
}

TEST_F(LibraryInfoTest, RanksOfZeroShowADashAndTheBossesTheirValues) {
    UserInfo& u = gDataMgr->GetUserinfo();
    // The three values are the boss's own figure, the damage rank and the week rank, as the labels
    // below show. Each boss has one rank of 0, so both rank labels are tried with a dash and with
    // a number.
    u.eLingBoss = {3100, 0, 1};
    u.xLingBoss = {2400, 42, 0};
    u.pvpRank = 0;
    OpenRoom(library::BTN_INFO);
    EXPECT_EQ(T("lblEAttackNum"), "3100");
    EXPECT_EQ(T("lblXAttackNum"), "2400");
    EXPECT_EQ(T("lblEDamageRank"), "-");
    EXPECT_EQ(T("lblEWeekRank"), "1");
    EXPECT_EQ(T("lblXDamageRank"), "42");
    EXPECT_EQ(T("lblXWeekRank"), "-");
    EXPECT_EQ(T("lblTotalWeekRate"), "-");
    u.pvpRank = 1;
    TapTab("btnSet");
    TapTab("btnInfo");
    EXPECT_EQ(T("lblTotalWeekRate"), "1");
}

TEST_F(LibraryInfoTest, TeamTotalsAddTheHeldCardsAndNothingForACardNotHeld) {
    // Team 2 holds both cards: 300 + 150 = 450 attack and 200 + 100 = 300 defence. Team 3 holds
    // the second card and an unknown one, so it keeps 150 and 100.
    AddCard(501, 10011, 300, 200);
    AddCard(502, 10021, 150, 100);
    auto& teams = gDataMgr->GetTeamListData();
    teams.SetUserCardId(2, 1, 501);
    teams.SetUserCardId(2, 2, 502);
    teams.SetUserCardId(3, 1, 502);
    teams.SetUserCardId(3, 2, 999);  // a card the list does not hold
    OpenRoom(library::BTN_INFO);
    // No card is put into the team behind this panel, so an empty team has to total 0 and not
    // leave the label as it was.
    EXPECT_EQ(T("panelTanSuo/lblAttackNum"), "0");
    EXPECT_EQ(T("panelTanSuo/lblDefenseNum"), "0");
    EXPECT_EQ(T("panelJinGong/lblAttackNum"), "450");
    EXPECT_EQ(T("panelJinGong/lblDefenseNum"), "300");
    EXPECT_EQ(T("panelFangYu/lblAttackNum"), "150");
    EXPECT_EQ(T("panelFangYu/lblDefenseNum"), "100");
    EXPECT_EQ(BoxText(), "not Found nUserCardId = 999") << "the card list's own notice, as it stands";
    // The two cards added above over the bag size of 60 from the fixture. The unknown id 999 is
    // not counted.
    EXPECT_EQ(T("lblCardNum"), "2/60");
}

TEST_F(LibraryInfoTest, TheBagButtonExpandsTheBagAndTheCountFollowsAtOnce) {
    OpenRoom(library::BTN_INFO);
    EXPECT_EQ(T("lblCardNum"), "0/60");
    EXPECT_FALSE(PageW(library::BTN_INFO, "btnChargeBigPic").IsVisible());
    EXPECT_FALSE(PageW(library::BTN_INFO, "btnChargeBigPic").IsTouchEnabled());
    // Drops the sounds of opening the room, so the count below holds only the tap's click.
    TakeSounds();
    // the server grants the rise and then pushes the player's new bag size, as it does
    servers->game.On(1705, [this](testserver::Session& s, const testserver::Message& m) {
        // The reply to the request goes out before the push with the new size, both in the same
        // handler.
        servers->game.Reply(s, m, Value{{"result", true}, {"code", 1000}, {"message", ""}, {"data", {{"Card_Package_Size", 65}}}});
        testserver::PushPlayerKeys(servers->game, servers->Accounts(), s, Value{{"Card_Package_Size", 65}});
    });
    gDataMgr->GetUserinfo().Init();  // the server's updates reach the record
    Tap(PageW(library::BTN_INFO, "btnAddCard"));
    Step(0);
    EXPECT_EQ(Count(TakeSounds(), "button_click"), 1);
    // Changed while the tab is showing, so that the check after the expansion can tell a rewritten
    // bag count from a redraw of the whole page.
    gDataMgr->GetUserinfo().fightCount = {{7, 9}, {0, 0}};
    engine::TouchGroup* dialog = nullptr;
    for (const auto& child : gUICtl->layerMain->GetChildren()) {
        auto* group = dynamic_cast<engine::TouchGroup*>(child.Get());
        // The dialog is recognised by a label inside it, as other touch groups may lie on the same
        // layer. The empty check comes before front(), which needs at least one root.
        if (group != nullptr && !group->GetRoots().empty() && group->GetRoots().front()->FindDescendant("lblGoodsCount")) {
            dialog = group;
        }
    }
    ASSERT_NE(dialog, nullptr) << "the bag button opens the expansion dialog";
    testing_support::ScreenDriver(dialog).Tap("btnOK");  // expand for diamonds
    // The wait has two parts: first the request reaches the server, then the answer and the push
    // travel back and change the label.
    ASSERT_TRUE(StepUntil([&] { return Got(1705) == 1; }));
    ASSERT_TRUE(StepUntil([&] { return T("lblCardNum") == "0/65"; })) << "the observer writes the count while the tab shows";
    EXPECT_EQ(T("lblAttackVector"), "0/0") << "the rest waits for the next showing";
    gUIMgr->CloseLibraryPartialUI();
    gDataMgr->GetUserinfo().UpdateUserInfo(Value{{"data", {{"Card_Package_Size", 70}}}});  // no observer left
    OpenRoom(library::BTN_INFO);
    EXPECT_EQ(T("lblCardNum"), "0/70");
}

TEST_F(LibraryInfoTest, TheAdviserPictureAndAnUnknownAdviserGetsTheStandInArt) {
    OpenRoom(library::BTN_INFO);
    auto& pic = dynamic_cast<engine::ImageView&>(PageW(library::BTN_INFO, "imgvBigPic"));
    // The expected name comes from the same lookup the game data offers, so the test does not
    // depend on a file name. The next check makes sure that lookup gave a real large picture and
    // not an empty string twice.
    EXPECT_EQ(pic.GetImage().name, DataManager::GetCardPath(Value(10021), 1, "largeImageId"));
    EXPECT_NE(pic.GetImage().name.find("large_photo/"), std::string::npos);
    gUIMgr->CloseLibraryPartialUI();
    // Set while the room is closed, so the next build of the page reads the unknown id.
    gDataMgr->GetUserinfo().adviserId = "99999";
    OpenRoom(library::BTN_INFO);
    auto& unknown = dynamic_cast<engine::ImageView&>(PageW(library::BTN_INFO, "imgvBigPic"));
    EXPECT_EQ(unknown.GetImage().name, DataManager::GetCardPath(Value(CardResReader::kFallbackCardId), 1, "largeImageId"))
        << "the reader's stand-in row";
    EXPECT_TRUE(log.Contains("card resource is nil, cardid = 99999"));
}

TEST_F(LibraryInfoTest, TheChooserOffersOnlyTheCurrentAdviserAndChangesNothing) {
    OpenRoom(library::BTN_INFO);
    // The chooser is opened by a direct call and not through a button of the page.
    libraryInfoUI().InitAdviserUI();
    ASSERT_NE(libraryInfoUI().GetAdviserRoot(), nullptr);
    auto& chooser = *libraryInfoUI().GetAdviserRoot();
    EXPECT_EQ(Text(*engine::FindWidget<engine::Widget>(chooser, "lblAdviserNumber", "adviser")), "参谋数量: 1");
    EXPECT_EQ(Text(*engine::FindWidget<engine::Widget>(chooser, "lblAdviserName", "adviser")),
              engine::GetString(CardResReader::Get(Value("10021")), "cardName", ""));
    ASSERT_NE(libraryInfoUI().GetAdviserCarousel(), nullptr);
    EXPECT_EQ(libraryInfoUI().GetAdviserCarousel()->getCards().size(), 1u);
    TakeSounds();
    engine::Node* confirm = nullptr;
    for (const auto& child : libraryInfoUI().GetAdviserCarousel()->GetChildren()) {
        // The confirm button is the first child of one of the carousel's children. Children
        // without any of their own are passed over before front() is used.
        if (!child->GetChildren().empty() && child->GetChildren().front()->GetName() == "btnConfirm") confirm = child->GetChildren().front().Get();
    }
    ASSERT_NE(confirm, nullptr);
    // The point lies 10 units in from the button's own origin. It is turned into world coordinates
    // because the driver taps a place on the screen here, not a widget.
    driver.TapAt(confirm->ConvertToWorldSpace({10, 10}));
    Step(0);
    EXPECT_EQ(Count(TakeSounds(), "confirmation_click"), 1);
    // Confirming takes the chooser down, and the adviser id stays what it was because the current
    // adviser was the only choice.
    EXPECT_EQ(libraryInfoUI().GetAdviserRoot(), nullptr);
    EXPECT_EQ(gDataMgr->GetUserinfo().adviserId, Value("10021"));
}

}  // namespace
}  // namespace library_test

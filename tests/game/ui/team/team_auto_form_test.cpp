// The automatic formation over the team set screen: which cards it takes and where, that a
// formation always sends the shown team and that a cancel sends nothing; and the player's road
// from a ten-card summon to an attack team formed from the best cards.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/net_request.h"
#include "game/ui/team/cardlist/cardlist_const_def.h"
#include "game/ui/team/teamset/team_auto_form.h"
#include "game/ui/team/teamset/teamset_data.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/valhalla/valhalla_ui.h"
#include "teamset_fixture.h"

namespace teamset_test {
namespace {

using cardlist_const_def::SORT_BY_ATTACK;
using cardlist_const_def::SORT_BY_DEFENCE;
class TeamAutoFormTest : public TeamSetTest {
protected:
    void OpenPopup() {
        driver.Tap("btnAutoForm");
        Frames(1);
    }
    bool PopupShown() const {
        return teamAutoForm().uiLayer && teamAutoForm().uiLayer->GetParent() != nullptr;
    }
};

// The player's cards (see the fixture): explore Arthur 5, Lancelot 4, Gawain 3; attack Lvbu 5,
// Tristan 1; defence Zhangfei 5. Arthur2 is Arthur's hero; the experience card is no fighter.
struct FormCase {
    const char* name;
    int team;
    int sort;
    std::vector<std::int64_t> chosen;  // strongest first: positions 5, 4, 3, 2, 1
    std::int64_t guanyuAttack = 350;
};

const FormCase kFormCases[] = {
    // Only cards in no other team: Lvbu 700, Jeanne 600, Arthur2 550, Guanyu 350, Tristan 250.
    {"AttackTeamByAttack", 2, SORT_BY_ATTACK, {1006, 1005, 1007, 1009, 1004}},
    // Stored defence, equipment not counted; Arthur2 is skipped behind Arthur, and Jeanne comes in.
    {"ExploreTeamByDefence", 1, SORT_BY_DEFENCE, {1009, 1002, 1001, 1003, 1005}},
    // Arthur2 550 goes before Arthur 500, who then takes no later place; Lancelot's stored 400
    // stays behind Guanyu's 420 although his equipment would make it 450.
    {"ExploreTeamByAttackWithoutEquipment", 1, SORT_BY_ATTACK, {1005, 1007, 1009, 1002, 1003}, 420},
    {"DefenceTeamByDefence", 3, SORT_BY_DEFENCE, {1010, 1009, 1007, 1005}},
};

class TeamAutoFormChoiceTest : public TeamAutoFormTest, public testing::WithParamInterface<FormCase> {};

TEST_P(TeamAutoFormChoiceTest, Chooses) {
    const FormCase& c = GetParam();
    auto guanyu = gDataMgr->GetCardListData().GetCardList().at(kGuanyu);
    guanyu.attack = c.guanyuAttack;
    gDataMgr->GetCardListData().AlterCardData(guanyu);
    EXPECT_EQ(TeamAutoForm::ChooseCards(c.team, c.sort), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamAutoFormChoiceTest, testing::ValuesIn(kFormCases),
                         [](const testing::TestParamInfo<FormCase>& p) { return std::string(p.param.name); });

TEST_F(TeamAutoFormTest, WithThreeEligibleCardsTheLowestPositionsStayEmpty) {
    for (std::int64_t id : {kArthur, kLancelot, kGawain, kTristan, kArthur2, kExpCard}) {
        gDataMgr->GetCardListData().RemoveCardData(engine::Value(id));
    }
    // Left: Jeanne 600, Guanyu 350, Zhangfei 200 (defence team) and Lvbu (attack team).
    teamSetData().SetTeamInfo(3);
    teamAutoForm().DoAutoForm(SORT_BY_ATTACK);
    EXPECT_EQ(TeamOf(3), (Members{{3, kZhangfei}, {4, kGuanyu}, {5, kJeanne}}));
    EXPECT_EQ(TeamOf(2), (Members{{1, kTristan}, {5, kLvbu}})) << "other teams untouched";
}

TEST_F(TeamAutoFormTest, FormingByAttackFillsTheShownTeamAndSendsIt) {
    Open(2);
    const int before = guideNext;
    guide->opened.clear();
    Frames(2);  // the button answers from the frame after the build
    OpenPopup();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(guideNext, before + 1);
    driver.Tap("btn_1");
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(teamAutoForm().IsBuilt()) << "closing keeps the pop-up";
    EXPECT_EQ(guideNext, before + 2) << "its closing tells the guide";
    const Members formed{{1, kTristan}, {2, kGuanyu}, {3, kArthur2}, {4, kJeanne}, {5, kLvbu}};
    EXPECT_EQ(TeamOf(2), formed);
    EXPECT_EQ(driver.TextOf("lblTotalAttack"), "2450");
    for (int p = 1; p <= 5; ++p) EXPECT_TRUE(Screen()->Cell(p)->IsVisible());
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent(), (std::vector<SentTeam>{{2, formed}}));
    Frames(1);
    EXPECT_EQ(guide->opened, (std::vector<int>{UIDef::UI_ID_TEAM_AUTO_SET, UIDef::UI_ID_TEAM_SET}));
}

TEST_F(TeamAutoFormTest, AFormationThatPlacesTheSameCardsStillSends) {
    Open(2);
    Frames(2);
    OpenPopup();
    driver.Tap("btn_1");
    ASSERT_TRUE(WaitForSent(1));
    OpenPopup();
    driver.Tap("btn_1");
    ASSERT_TRUE(WaitForSent(2));
    EXPECT_EQ(Sent()[0], Sent()[1]);
}

TEST_F(TeamAutoFormTest, ANewPlayersFormationReportsTheMainScene) {
    gDataMgr->GetUserinfo().isNewerFlag = true;
    Open(1);
    Frames(2);
    guide->opened.clear();
    OpenPopup();
    driver.Tap("btn_2");
    Frames(1);
    EXPECT_EQ(guide->opened, (std::vector<int>{UIDef::UI_ID_TEAM_AUTO_SET, UIDef::UI_ID_MAIN_SCENE}));
    EXPECT_EQ(TeamOf(1), (Members{{1, kJeanne}, {2, kGawain}, {3, kArthur}, {4, kLancelot}, {5, kGuanyu}}));
}

TEST_F(TeamAutoFormTest, CancelChangesAndSendsNothingButTellsTheGuide) {
    Open(1);
    Frames(2);
    const int before = guideNext;
    OpenPopup();
    driver.Tap("btnCancel");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(guideNext, before + 2);
    EXPECT_EQ(TeamOf(1), (Members{{3, kGawain}, {4, kLancelot}, {5, kArthur}}));
    EXPECT_FALSE(Screen()->IsNeedReq());
    gUIMgr->CloseTeamSetUI();
    Settle();
    EXPECT_TRUE(servers->game.ReceivedWith(1401).empty());
    EXPECT_FALSE(teamAutoForm().IsBuilt()) << "closing the screen releases the pop-up";
}

TEST_F(TeamAutoFormTest, TheAutoFormButtonAnswersOnlyFromTheFrameAfterTheBuild) {
    gUIMgr->OpenTeamSetUI({[] {}, 1});
    driver.Tap("btnAutoForm");
    EXPECT_FALSE(PopupShown());
    Frames(2);
    driver.Tap("btnAutoForm");
    EXPECT_TRUE(PopupShown());
}

// A signed-in player draws ten cards at the first door, then forms the attack team by attack.
class SummonToTeamTest : public TeamAutoFormTest {
protected:
    void SetUp() override {
        TeamAutoFormTest::SetUp();
        gDataMgr->GetCardListData().clean();
        gDataMgr->GetTeamListData().SetTeamListData(std::vector<TeamListData::Team>(3));
    }
};

TEST_F(SummonToTeamTest, TheBestSummonedCardsFormTheAttackTeamTheServerReceives) {
    // Sign-in: the composite player information fills the record, the cards and the teams.
    gNetReq->RequestUserInfo();
    ASSERT_TRUE(StepUntil([] { return gDataMgr->GetCardListData().GetCardCount() > 0; }));
    ASSERT_TRUE(StepUntil([] { return gDataMgr->GetTeamListData().GetUserCardId(1, 5).has_value(); }));
    // The information carries experience, not the level the login flow derives: a player past
    // the arena's level, so the attack tab shows.
    gDataMgr->GetUserinfo().level = 30;
    const std::size_t cardsBefore = gDataMgr->GetCardListData().GetCardCount();
    testserver::BindSummonDraws(servers->game, testserver::SummonReply(testserver::DefaultFixtureDir(), "one"),
                                testserver::SummonReply(testserver::DefaultFixtureDir(), "ten_strong"));

    ValhallaUI summon;
    mainScene->layer->AddWidget(engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(summon.GetRoot())));
    summon.WillOpen();
    Frames(2);
    driver.Tap("btnSummonTenth");
    ASSERT_TRUE(StepUntil([&] { return gDataMgr->GetCardListData().GetCardCount() == cardsBefore + 10; }))
        << "the drawn cards join the card list";
    ASSERT_TRUE(StepUntil([&] { return summon.DrawOverlay() != nullptr || summon.ResultPage() != nullptr; }));
    summon.SafeRemoveRoot();
    summon.DidHide();
    summon.Destroy();

    Open(2);
    Frames(2);
    OpenPopup();
    driver.Tap("btn_1");
    ASSERT_TRUE(WaitForSent(1));
    const Members shown = TeamOf(2);
    // The experience card (3000) is no fighter; of Sun Wukong's two cards the stronger one counts.
    EXPECT_EQ(shown, (Members{{1, 300206}, {2, 300205}, {3, 300204}, {4, 300203}, {5, 300201}}));
    for (const auto& [pos, id] : shown) {
        SCOPED_TRACE(pos);
        auto card = gDataMgr->GetCardListData().GetCardInfo(engine::Value(id));
        ASSERT_TRUE(card);
        EXPECT_EQ(dynamic_cast<engine::Label*>(Screen()->Cell(pos)->FindDescendant("lblName"))->GetText().empty(), false);
        EXPECT_TRUE(Screen()->Cell(pos)->IsVisible());
    }
    EXPECT_EQ(Sent(), (std::vector<SentTeam>{{2, shown}})) << "the server receives the team shown";
}

}  // namespace
}  // namespace teamset_test

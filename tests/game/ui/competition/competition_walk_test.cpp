// One walk through the competition as a player takes it, from the bar's competition button on
// the real main scene: challenge the first opponent, leave the result, see the new list, replay
// the newest history row, then the ranked tab's ready screen, its fight and the refreshed tab.
#include "competition_fixture.h"
#include "game/ui/competition/rank_fight_ui.h"
#include "game/ui/mainscene/mainscene_ctl.h"
#include "support/geometry_check.h"
#include "support/world_box.h"

namespace competition_test {
namespace {

// Does not build on CompetitionTest, because that fixture replaces the main scene, the guide and
// the team set. Here the battle scene is the one port replaced, and the rest of the way is taken
// through the real screens.
class CompetitionWalk : public testsupport::NetClientTest {
protected:
    // Connects and fills the player's data before the main scene opens, so the scene is built with
    // a named player of level 40 and a filled attack slot.
    void SetUp() override {
        NetClientTest::SetUp();
        engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        ConnectGame();
        UserInfo& u = gDataMgr->GetUserinfo();
        u.userName = "测试玩家";
        u.level = 40;
        u.energyPoint = u.energyMaxPoint = 50;
        u.physicalPoint = u.physicalMaxPoint = 30;
        CardInfoListResp card;
        card.userCardId = 900005;
        card.cardId = 10001;
        card.quality = 1;
        cardlistData().InsertCardData(card);
        teamlistData().SetUserCardId(TeamListData::TEAM_TYPE_ATTACK, 5, card.userCardId);
        // Registered before a battle can start; the fixture's battles vector then receives each
        // one, as in the other tests of the competition.
        RegisterNewScreen<PvPFightScenePort>(gUIMgr->Catalogue(),
                                             [this] { return std::make_shared<FakeBattleScene>(battles); });
        gUIMgr->OpenUIScene();
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        // Gives null if the catalogue supplied another main scene; each test checks this first, so
        // the failure is reported there and not at a later tap.
        scene = dynamic_cast<MainSceneCtl*>(gUIMgr->GetMainSceneCtl());
        Step(0);
    }
    std::size_t Sent(std::uint32_t id) const { return servers->game.ReceivedWith(id).size(); }
    // Reads the last entry unchecked, so it may be called only after an Await for the same id has
    // succeeded.
    engine::Value LastSent(std::uint32_t id) const { return servers->game.ReceivedWith(id).back().json; }
    // Returns whether the request was sent. The frames and the second wait, whose condition stays
    // false, leave time for the reply to be handled, but tests that need its content still wait
    // for the content.
    bool Await(std::uint32_t id, std::size_t count) {
        const bool ok = StepUntil([&] { return Sent(id) >= count; });
        driver.Step(1.0f / 60, 3);
        StepUntil([] { return false; }, 30);
        return ok;
    }
    // The default argument is evaluated at the caller, so a failed tap points to the line in the
    // test and not to this helper.
    bool Tap(const std::string& path, std::source_location at = std::source_location::current()) { return driver.Tap(path, at); }
    // Looks the panel up first because it may not exist yet, or no longer, and counts a hidden
    // panel as closed too.
    bool RecordShown() const { return driver.Find("panelRecord") != nullptr && driver.IsVisible("panelRecord"); }

    MainSceneCtl* scene = nullptr;
    std::vector<std::shared_ptr<Battle>> battles;
    testing_support::ScreenDriver driver;
};

// Each step waits twice: for the request and then for something the reply has changed on the
// screen. A tap made after the first wait alone could meet a list or button that is still empty.
TEST_F(CompetitionWalk, ArenaChallengeReplayThenARankedFight) {
    ASSERT_NE(scene, nullptr);
    Tap("btnModule_5");
    ASSERT_TRUE(Await(1305, 1));
    // The value 120 comes from the reply, so the first opponent's row is filled before the
    // challenge is tapped.
    ASSERT_TRUE(StepUntil([&] { return driver.Find("listPlayer") != nullptr && driver.TextOf("lblEnemyTeamCurWinPoints") == "120"; }));

    Tap("btnChallenge");
    ASSERT_TRUE(Await(1301, 1));
    EXPECT_EQ(LastSent(1301)["enemy_User_Zone_Id"], 20002);
    // The battle starts from the server's answer to 1301, unlike in the module tests, where the
    // event is sent by hand.
    ASSERT_TRUE(StepUntil([&] { return battles.size() == 1; }));
    EXPECT_EQ(battles[0]->record.enemyName, "对手甲");
    battles[0]->finish(true, 0, -1);
    ASSERT_TRUE(Await(1305, 2)) << "a won fight asks for a new list";

    Tap("btnFightRecord");
    ASSERT_TRUE(Await(1304, 1));
    // The pop-up scales up when it opens; half a second lets it reach its full size, so that the
    // tap on the row meets the button.
    driver.Step(0.5f);
    auto* list = driver.Get<engine::ListView>("listRecords");
    ASSERT_TRUE(StepUntil([&] { return list->GetItemCount() == 3; }));
    driver.Tap(*list->GetItem(0)->FindDescendant("btnReplay"));
    ASSERT_TRUE(Await(1309, 1));
    EXPECT_EQ(LastSent(1309)["User_Fight_Log_Id"], 106);
    ASSERT_TRUE(StepUntil([&] { return battles.size() == 2; }));
    EXPECT_EQ(battles[1]->record.fightType, FightData::ARENA_REPLAY);
    EXPECT_EQ(battles[1]->record.tEnemyInfo.userName, "对手丁") << "the newest row replayed: the fight lost against 对手丁";
    // The record says the player lost, although the test then ends the replay with true: the
    // outcome shown belongs to the recorded fight, not to the way the replay is finished.
    EXPECT_EQ(battles[1]->record.tFightResultData.isOwnWin, engine::Value(false));
    battles[1]->finish(true, 0, -1);
    Tap("panelRecord/btnBack");
    driver.Step(0.5f);
    EXPECT_FALSE(RecordShown()) << "the history closed";

    Tap("btnRankTab");
    ASSERT_TRUE(Await(1313, 1));
    ASSERT_TRUE(StepUntil([] { return gRankFightUI().nowChangeCount == 3; }));
    Tap("btnReadyFight");
    ASSERT_TRUE(Await(1315, 1));
    ASSERT_TRUE(StepUntil([&] { return driver.TextOf("panelRightFighter/lblName") == "对手丙"; }));
    Tap("btnFight");
    ASSERT_TRUE(Await(1314, 1));
    ASSERT_TRUE(StepUntil([&] { return battles.size() == 3; }));
    // The ranked fight passes skip code 1, where the arena fight of the module tests passes 0.
    EXPECT_EQ(battles[2]->skipCode, 1);
    // Counted before finish because the refresh follows from it; counting afterwards could include
    // the refresh and wait for one that doesn't come.
    const std::size_t infos = Sent(1313);
    battles[2]->finish(true, 0, -1);
    EXPECT_EQ(driver.Find("btnRefreshMatch"), nullptr);
    EXPECT_TRUE(Await(1313, infos + 1)) << "the tab is refreshed";
}

// Both histories open inside the screen, between the module bar and the competition's tabs;
// their shields cover the whole screen, so the page under them takes no tap while they are
// open; every row's replay lies inside the pop-up.
TEST_F(CompetitionWalk, TheHistoriesOpenBetweenTheBarAndTheTabs) {
    using testing_support::BoxOf;
    ASSERT_NE(scene, nullptr);
    Tap("btnModule_5");
    ASSERT_TRUE(Await(1305, 1));
    // The boxes are kept as values before a pop-up opens, and both histories are measured against
    // the same two.
    const auto bar = BoxOf(*driver.Find("panelBar")), tab = BoxOf(*driver.Find("btnArenaTab"));
    // A failed ASSERT leaves just this lambda, so the test goes on with the next history; the
    // trace tells which of the two failed.
    auto checkOpen = [&](const char* which, const char* under) {
        SCOPED_TRACE(which);
        driver.Step(0.5f);  // the opening scale ends
        engine::Widget* panel = driver.Find("panelRecord");
        ASSERT_NE(panel, nullptr);
        const auto box = BoxOf(*panel);
        EXPECT_TRUE(box.Inside(testing_support::kDesignBox)) << box;
        // The y axis runs upwards. The bar is at the bottom and the tabs at the top, so the
        // pop-up's lower edge must not be below the bar's upper edge, and its upper edge must not
        // be above the tabs' lower edge.
        EXPECT_GE(box.y0, bar.y1) << box << " reaches under the bar " << bar;
        EXPECT_LE(box.y1, tab.y0) << box << " reaches under the tabs " << tab;
        const auto shield = BoxOf(*panel->GetParent());
        // Inside in both directions means that the two boxes are equal: the shield neither leaves
        // a strip of the screen free nor reaches beyond it.
        EXPECT_TRUE(shield.Inside(testing_support::kDesignBox) && testing_support::kDesignBox.Inside(shield)) << "the shield " << shield;
        engine::Widget* page = driver.Find(under);
        ASSERT_NE(page, nullptr) << under;
        // Finds what a tap at the centre of the covered button would reach, then climbs through
        // the parents. Meeting the pop-up's shield means the tap stays in the pop-up; running out
        // of parents leaves hit null and means the page took it.
        const engine::Node* hit = testing_support::TapTarget(driver.CentreOf(*page));
        ASSERT_NE(hit, nullptr) << under << ": a tap at its centre reaches nothing";
        while (hit != nullptr && hit != panel->GetParent()) hit = hit->GetParent();
        EXPECT_NE(hit, nullptr) << under << " takes a tap under the pop-up";
        auto* list = dynamic_cast<engine::ListView*>(panel->FindDescendant("listRecords"));
        ASSERT_NE(list, nullptr);
        // The rows come with the reply, so the first one can be fetched only after the list has
        // filled.
        ASSERT_TRUE(StepUntil([&] { return list->GetItemCount() > 0; }));
        const auto replay = BoxOf(*list->GetItem(0)->FindDescendant("btnReplay"));
        EXPECT_TRUE(replay.Inside(box)) << replay << " outside " << box;
        // The pop-up has to be closed again here: the caller taps a tab next, and the shield would
        // take that tap.
        Tap("panelRecord/btnBack");
        driver.Step(0.5f);
        EXPECT_FALSE(RecordShown()) << "the history closed";
    };
    Tap("btnFightRecord");
    ASSERT_TRUE(Await(1304, 1));
    checkOpen("arena", "btnRefresh");
    Tap("btnRankTab");
    ASSERT_TRUE(Await(1313, 1));
    // The ranked tab has its own history button and request, but the pop-up has the same names
    // inside, so one lambda can check both.
    Tap("btnVisitRecord");
    ASSERT_TRUE(Await(1316, 1));
    checkOpen("ranked", "btnReadyFight");
}

}  // namespace
}  // namespace competition_test

// The trial tower tab: the floor shown for the player's progress, the cleared tower, resets and
// their confirmation, the sweep button and reply, and the boxes of every fifth floor.
#include "game/ui/train_tower/train_tower.h"

#include "competition_fixture.h"
#include "engine/anim/skeleton_animation.h"
#include "game/data/addition/addition_mgr.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"

namespace competition_test {
namespace {

// Looks through the node itself and then its children, depth first, for a label with exactly this
// text. The tests run it on the whole scene, so they need not know where a description is
// attached.
bool HasLabel(const engine::Node& node, const std::string& text) {
    if (auto* label = dynamic_cast<const engine::Label*>(&node); label != nullptr && label->GetText() == text) return true;
    for (const auto& child : node.GetChildren())
        if (HasLabel(*child, text)) return true;
    return false;
}

class TrainTowerTest : public CompetitionTest {
protected:
    TrainTower& Tower() { return *Tabs().oTowerUI; }
    // The tab to show is set before Open(), which reads the player's data as it stands; tests that
    // need other progress change lastTowerId first.
    void OpenTower() {
        Module()->SetShouldOpenUI(UIDef::UI_ID_TOWER);
        Open();
    }
    engine::Button* Reset() { return driver.Get<engine::Button>("btnReset"); }
};

// A lastTowerId of 0 stands for no progress. The first floor has id 101, and the challenge must
// send that id rather than the 0 stored for the player.
TEST_F(TrainTowerTest, NoProgressShowsTheFirstFloorAndTheChallengeNamesIt) {
    gDataMgr->GetUserinfo().lastTowerId = 0;
    OpenTower();
    EXPECT_EQ(Text("listTrainProgress/lblLayerNumber"), "第1层");
    EXPECT_EQ(Text("listTrainProgress/lblLayerName"), "叫我猛将");
    EXPECT_EQ(Text("lblCostTicket"), "1");
    driver.Tap("btnChallenge");
    ASSERT_TRUE(WaitSent(1605, 1));
    EXPECT_EQ(LastSent(1605)["Tower_Id"], 101);
    ASSERT_TRUE(StepUntil([&] { return !battles.empty(); }));
    EXPECT_EQ(battles[0]->record.fightType, FightData::TOWER_FIGHT);
    EXPECT_EQ(battles[0]->record.enemyName, "叫我猛将");
}

// Without art the floor's defenders stand in as the battle's enemy figures, each with its name.
TEST_F(TrainTowerTest, TheDefendersStandInAsNamedEnemyFigures) {
    gDataMgr->GetUserinfo().lastTowerId = 0;
    OpenTower();
    int figures = 0;
    for (int pos = 1; pos <= 5; ++pos) {
        engine::Widget* panel = driver.Find("panelRole/panelModel" + std::to_string(pos));
        ASSERT_NE(panel, nullptr);
        for (engine::Node* node : panel->GetNodes()) {
            auto* model = dynamic_cast<engine::SkeletonAnimation*>(node);
            // A place may hold other nodes or no model at all, so only skeletons are checked, and
            // the count after the loop makes sure there was at least one.
            if (model == nullptr) continue;
            ++figures;
            ASSERT_TRUE(model->GetStandInFigure().has_value()) << pos;
            EXPECT_FALSE(model->GetStandInFigure()->name.empty()) << pos;
            EXPECT_FALSE(model->GetStandInFigure()->ownSide) << pos;
        }
    }
    EXPECT_GT(figures, 0) << "the first floor has defenders";
}

// Floor 30, the last, has id 130, so 131 means that the whole tower is cleared.
TEST_F(TrainTowerTest, OneAboveTheLastFloorShowsTheLastWithTheClearedBoxAndSendsNothing) {
    gDataMgr->GetUserinfo().lastTowerId = 131;
    OpenTower();
    EXPECT_EQ(Text("listTrainProgress/lblLayerNumber"), "第30层");
    EXPECT_EQ(BoxText(), std::string(TrainTower::kClearedTitle) + "|" + TrainTower::kClearedText);
    // The box shown on opening is closed first, so the text read after the tap can only come from
    // a new one.
    CloseBox();
    driver.Tap("btnChallenge");
    EXPECT_EQ(BoxText(), std::string(TrainTower::kClearedTitle) + "|" + TrainTower::kClearedText);
    WaitSent(1605, 1);
    EXPECT_EQ(Sent(1605), 0u);
}

// 99 lies below the first id, 101, and is not the 0 of a new player, so the fallback to the first
// floor leaves a line in the log.
TEST_F(TrainTowerTest, AFloorMatchingNoRowShowsTheFirstAndIsLogged) {
    gDataMgr->GetUserinfo().lastTowerId = 99;
    OpenTower();
    EXPECT_EQ(Text("listTrainProgress/lblLayerNumber"), "第1层");
    EXPECT_TRUE(log.Contains("floor 99 is not in the tower table"));
}

// One extra reset with none used leaves 1, shown in the title. Once that one is used nothing is
// left, and the button is greyed and takes no touch.
TEST_F(TrainTowerTest, ResetsLeftTitleTheButtonOrGreyItAndTheCostStaysFifty) {
    gAdditionMgr->VipPrivilege.extraTowerRefreshCount = 1;
    gDataMgr->GetUserinfo().towerResetTimes = 0;
    OpenTower();
    EXPECT_EQ(Reset()->GetTitleText(), "重置(1)");
    EXPECT_TRUE(Reset()->IsTouchEnabled());
    EXPECT_EQ(Text("lblCostGem"), "50");
    gDataMgr->GetUserinfo().towerResetTimes = 1;
    // The field was written directly, so the test itself reports the changed key and redraws the
    // tab before reading the button again.
    gDataMgr->GetUserinfo().CheckObservedKey("towerResetTimes");
    Tower().RefreshUI();
    EXPECT_EQ(Reset()->GetTitleText(), "无法重置");
    EXPECT_FALSE(Reset()->IsTouchEnabled());
    EXPECT_EQ(Reset()->GetColor(), (engine::Color3{128, 128, 128}));
    for (std::int64_t used : {0, 3, 4, 5, 40}) EXPECT_EQ(TrainTower::ResetCost(used), 50) << used;
}

// The fixture's player stands at 105 with 108 as the highest floor. At 108 the two are equal and
// there is nothing left to sweep.
TEST_F(TrainTowerTest, TheSweepIsOfferedOnlyBelowTheHighestFloor) {
    OpenTower();
    EXPECT_TRUE(driver.Get<engine::Button>("btnSaoDang")->IsEnabled()) << "105 below 108";
    gDataMgr->GetUserinfo().lastTowerId = 108;
    Tower().RefreshUI();
    EXPECT_FALSE(driver.Get<engine::Button>("btnSaoDang")->IsEnabled());
}

TEST_F(TrainTowerTest, ASweepReplyOpensThePopupOnceAndARefusalShowsItsText) {
    int shown = 0;
    // The counter is put in place before the tab opens, so no pop-up goes uncounted.
    CountSweepPopups(shown);
    OpenTower();
    Bind(1608, "1608");
    driver.Tap("btnSaoDang");
    ASSERT_TRUE(WaitSent(1608, 1));
    ASSERT_TRUE(StepUntil([&] { return shown == 1; })) << "the sweep pop-up is asked for";
    Bind(1608, "1608_failed");
    driver.Tap("btnSaoDang");
    ASSERT_TRUE(WaitSent(1608, 2));
    // Still 1 after the refusal: only the accepted sweep opens the pop-up, and the refused one
    // shows the text of its error code.
    EXPECT_EQ(shown, 1);
    // Without this check the next line would also pass if both texts were empty.
    EXPECT_FALSE(Neighbours().ErrorCodeText(1002).empty());
    EXPECT_EQ(BoxText(), Neighbours().ErrorCodeText(1002));
}

// The button names run against their captions: btnOk is captioned cancel and btnNo confirm. The
// reset must therefore go out on btnNo, and swapping the two by name would break this test.
TEST_F(TrainTowerTest, OnlyTheConfirmButtonOfTheResetBoxSendsTheReset) {
    OpenTower();
    driver.Tap("btnReset");
    EXPECT_EQ(BoxText(), TrainTower::kResetAsk);
    EXPECT_EQ(driver.Get<engine::Button>("panelBox/panel2/btnOk")->GetTitleText(), "取消");
    EXPECT_EQ(driver.Get<engine::Button>("panelBox/panel2/btnNo")->GetTitleText(), "确认");
    driver.Tap("panelBox/panel2/btnOk");
    WaitSent(1606, 1);
    EXPECT_EQ(Sent(1606), 0u);
    Frames(30);
    driver.Tap("btnReset");
    driver.Tap("panelBox/panel2/btnNo");
    EXPECT_TRUE(WaitSent(1606, 1));
}

// Lack of diamonds goes to the common box with code 1001 and leaves the ordinary box empty; other
// refusals do the reverse.
TEST_F(TrainTowerTest, AResetRefusedForDiamondsOpensTheLackBoxAndOthersSayResetFailed) {
    std::vector<int> common;
    Neighbours().ShowCommonBox = [&common](int code) { common.push_back(code); };
    OpenTower();
    struct Case { const char* reply; std::vector<int> common; const char* box; };
    const Case cases[] = {{"1606_lack", {1001}, ""}, {"1606_failed", {}, "重置失败"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Both records are emptied for each case, as the wait below ends as soon as either holds
        // something.
        common.clear();
        CloseBox();
        Bind(1606, c.reply);
        const std::size_t before = Sent(1606);
        // Sent directly, without the confirmation box, whose own text would otherwise be in the
        // way of the one checked here.
        gNetReq->RequestResetTower();
        ASSERT_TRUE(WaitSent(1606, before + 1));
        StepUntil([&] { return !common.empty() || !BoxText().empty(); });
        EXPECT_EQ(common, c.common);
        EXPECT_EQ(BoxText(), c.box);
    }
}

// Thirty floors with a box on every fifth make six boxes. Index i belongs to floor 5 * (i + 1), so
// index 2, tapped below, is floor 15.
TEST_F(TrainTowerTest, ABoxEveryFifthFloorEachDescribingItsItem) {
    OpenTower();
    auto* list = driver.Get<engine::ListView>("rewardList");
    ASSERT_EQ(list->GetItemCount(), 6) << "30 floors";
    EXPECT_EQ(dynamic_cast<engine::Label*>(list->GetItem(0)->FindDescendant("Label"))->GetText(), "第5层");
    EXPECT_EQ(dynamic_cast<engine::Label*>(list->GetItem(5)->FindDescendant("Label"))->GetText(), "第30层");
    driver.Tap(*list->GetItem(2)->FindDescendant("Image"));
    Frames(2);
    EXPECT_TRUE(HasLabel(*engine::Director::Get().GetRunningScene(), "试炼之塔第15层宝箱")) << "item 60032";
}

// Opens a reward's description by tapping its picture, which therefore needs both an image and
// touch enabled.
TEST_F(TrainTowerTest, TheFloorShowsThreeRewardsThatDescribeThemselves) {
    OpenTower();
    auto* avatar = driver.Get<engine::ImageView>("listTrainProgress/imgAvatar1");
    EXPECT_TRUE(avatar->IsTouchEnabled());
    EXPECT_NE(avatar->GetImage().name, "");
    driver.Tap(*avatar);
    Frames(2);
    EXPECT_TRUE(HasLabel(*engine::Director::Get().GetRunningScene(), "挑战券"));
}

}  // namespace
}  // namespace competition_test

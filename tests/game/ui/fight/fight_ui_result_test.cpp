// The result and reward panel of the in-battle layer: the cells by fight kind, the points line,
// the defeat advice, ask-for-help, the skipped and the demonstration battles' ends.
#include <fmt/format.h>

#include "engine/gray_sprite.h"
#include "game/common/global_const.h"
#include "game/media/sound_manager.h"
#include "game/scene/fight/pvp_fight_scene.h"
#include "game/ui/fight/fight_ui_fixture.h"
#include "game/ui/ui_def.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_ports_fight.h"
#include "support/geometry_check.h"
#include "testserver/lib/game_servers.h"

namespace fight_ui_test {
namespace {

// Sets the id and the count and leaves the other fields at their defaults. In the tests below the
// id comes back as the cell's tag and the count as its "X" label.
RewardItem Item(std::int64_t id, std::int64_t count) {
    RewardItem r;
    r.rewardId = id;
    r.rewardCount = count;
    return r;
}

// A delegate whose answers a test sets from outside and whose calls it counts. The test keeps its
// shared pointer after handing the delegate to the layer, so it can still read the counters when
// the panel is up.
class RowsDelegate : public FightDelegate {
public:
    std::vector<RewardItem> FightRewardData() override {
        ++asked;
        return rows;
    }
    bool HasAskForHelp() const override { return askHelp; }
    void OnAskForHelp() override { ++helped; }
    std::vector<RewardItem> rows;
    bool askHelp = false;
    int asked = 0, helped = 0;
};

// The level-up popup is another module's; a plain layer stands in for it.
class TestUpgrade : public UpgradeUIPort {
public:
    // The level and the name are ignored. The test looks only at whether the popup was made and
    // where its layer was put.
    void Init(const std::string&, std::int64_t) override {}
    engine::Node* GetUILayer() override { return layer.Get(); }
    // Created with the object, so GetUILayer has a layer to return even before Init; the member
    // keeps the layer alive for the raw pointer given out.
    engine::RefPtr<engine::TouchGroup> layer = engine::MakeRef<engine::TouchGroup>();
};

// Goes by the node's own name and looks only at the panel's direct nodes. The first node with that
// name decides, so one that is no armature gives null even if an armature of the same name
// follows.
engine::Armature* FindArmature(engine::Widget* panel, const std::string& name) {
    for (engine::Node* n : panel->GetNodes()) {
        if (n->GetName() == name) return dynamic_cast<engine::Armature*>(n);
    }
    return nullptr;
}

class FightResultTest : public FightUITest {
protected:
    void TearDown() override {
        // This flag lives outside the fixture, and the boss test sets it. Cleared here, it cannot
        // triple the battle points in a test that runs later.
        gFightOtherData().isFifthFight = false;
        FightUITest::TearDown();
    }
    template <typename Scene = PVEFightScene>
    void EnterRecord(const FightData& record, std::shared_ptr<FightDelegate> delegate = nullptr, int skipCode = 0) {
        Enter<Scene>(record, std::nullopt, skipCode);
        // A failed ASSERT in a helper leaves only the helper, so the test would carry on; the
        // message tells that the layer never got ready.
        ASSERT_TRUE(RunUntil([&] { return Ui() && Ui()->lblLeftDamage; }, 10)) << "the layer did not set up";
        // The delegate can be set only once the layer exists, and it has to be in place before the
        // result is shown, because that is when its rows are asked for.
        if (delegate) UI().SetDelegate(std::move(delegate));
        Step();
        Step();
    }
    // A monster battle with a chosen outcome, where winner 1 means the own side and 2 the enemy.
    // The general stands at position 5, and the boss tests exchange it to get that boss's points.
    static FightData Monsters(int winner, int type = FightData::MAIN_COPY_FIGHT, int general = 101003) {
        RecordBuilder b = Basic();
        b.winner = winner;
        b.monsters = {{1, 101001}, {5, general}};
        return b.Record(type);
    }
    static FightData Versus(int type, bool won) {
        // The recorded reply is parsed first and the outcome set afterwards, as parsing would
        // otherwise overwrite it. The rounds stay as recorded, so one recording serves for
        // victories and defeats.
        FightData record;
        record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), "versus"), true, type);
        record.tFightResultData.isOwnWin = won;
        return record;
    }
    // Tags of the cells whose frame stays, in cell order; an emptied cell reads -1.
    std::vector<int> Tags() const {
        std::vector<int> out;
        // An emptied cell is known by its hidden mask, not by its tag, so -1 here is this helper's
        // own mark. The background's tag is the reward's id.
        for (const auto& c : UI().tRewardCells) out.push_back(c.panelMask->IsVisible() ? c.cellBg->GetTag() : -1);
        return out;
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const auto& c : UI().tRewardCells) out.push_back(c.textLabel->GetText());
        return out;
    }
    bool AdviceShown() const {
        engine::Widget* root = gUIMgr->GetFightFailRootPanel();
        // A root can outlive its display, so being non-null is not enough. The advice counts as
        // shown only if the root hangs in a parent which itself hangs in the tree.
        return root && root->GetParent() && root->GetParent()->GetParent();
    }
    std::string Points() const {
        // Joins the line's title and its number, so that one comparison covers both. "(hidden)"
        // keeps a hidden line apart from one that is visible but empty.
        return UI().panelPVPWin->IsVisible()
                   ? dynamic_cast<engine::Label*>(UI().panelPVPWin->FindChild("lblAwardWinPointTitle"))->GetText() +
                         dynamic_cast<engine::Label*>(UI().panelPVPWin->FindChild("lblAwardWinPoints"))->GetText()
                   : std::string("(hidden)");
    }
};

TEST_F(FightResultTest, AMainStoryWinListsTheDelegatesRowsThenTheRecordsAndOpensTheLevelUp) {
    FightData record = Monsters(1);
    record.tFightResultData.rewardData = {Item(20001, 1), Item(20002, 2)};
    auto delegate = std::make_shared<RowsDelegate>();
    // The delegate's rows and the record's are told apart by their ids, which makes the order
    // visible: the three from the delegate come first, then the two from the record.
    delegate->rows = {Item(101, 500), Item(102, 20), Item(103, 3)};
    std::shared_ptr<TestUpgrade> upgrade;
    // The factory stores the popup in the local variable as it makes it, which is how the test
    // gets hold of it. It refers to that local, so it may be called only while this test body
    // runs.
    RegisterNewScreen<UpgradeUIPort>(gUIMgr->Catalogue(), [&upgrade] { return upgrade = std::make_shared<TestUpgrade>(); });
    UserInfo& user = gDataMgr->GetUserinfo();
    user.level = 12;
    user.oldLevel = 11;
    // The rise has to be pending before the battle is entered: the layer then shows the old level
    // 11, and turns to 12 only with the result, when the popup opens.
    gUIMgr->PrepareUpgradeUI(user.level);
    ASSERT_TRUE(gUIMgr->HaveNewLevel());
    EnterRecord(record, delegate);
    FightUI& ui = UI();
    EXPECT_EQ(ui.lblOwnLevel->GetText(), "Lv.11") << "the level before the pending rise";
    scene->SkipFight();

    ASSERT_TRUE(ui.isShowResult) << "a skipped battle opens the panel at once";
    EXPECT_EQ(ui.panelFightResult->GetParent(), ui.GetRootPanel());
    EXPECT_TRUE(ui.panelFightResult->IsVisible());
    EXPECT_TRUE(ui.panelFightStatistic->IsVisible());
    EXPECT_TRUE(ui.panelTouchExit->IsTouchEnabled());
    // The rows are fetched once for the panel. A second request would count here even if it
    // changed nothing on the screen.
    EXPECT_EQ(delegate->asked, 1);
    // Five rewards fill the first five of eight cells, and the remaining three are emptied. The
    // touch check below follows the same limit, so an emptied cell does not react to taps.
    EXPECT_EQ(Tags(), (std::vector<int>{101, 102, 103, 20001, 20002, -1, -1, -1}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"X500", "X20", "X3", "X1", "X2", "", "", ""}));
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(ui.tRewardCells[i].cellBg->IsTouchEnabled(), i < 5) << i;
    EXPECT_EQ(ui.panelPVPWin->IsVisible(), false);
    EXPECT_FALSE(AdviceShown());
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->layer->GetParent(), gUIMgr->GetUIController()->GetTopLayer()) << "the level-up popup";
    EXPECT_EQ(ui.lblOwnLevel->GetText(), "Lv.12");
    EXPECT_GT(Sounds(std::string(SoundMgr::EFFECT_BATTLE_WIN)), 0u);
    EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_BATTLE_FAIL)), 0u);

    // The result animation jumped ahead, the loser went grey and then left the stage.
    engine::Armature* win = FindArmature(ui.panelCardInfo.Get(), "war_win");
    ASSERT_NE(win, nullptr);
    // The animation has 90 frames; after a skip it is taken to frame 54 or later at once instead
    // of being played from the start.
    EXPECT_GE(win->GetAnimation().GetCurrentFrame(), 54.0f);
    EXPECT_FLOAT_EQ(win->GetPosition().x, 0.25f * gDeviceLogicResolutionSize.width);
    EXPECT_FALSE(win->IsVisible());
    auto* enemy = dynamic_cast<engine::GraySprite*>(ui.sprCurrentEnemyPortrait.Get());
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->IsGray());
    // The loser's portrait is hidden but still held by the layer, so its grey state can be read
    // after it has left the stage.
    EXPECT_FALSE(enemy->IsVisible());
    ASSERT_TRUE(ui.sprCurrentOwnPortrait);
    EXPECT_FLOAT_EQ(ui.sprCurrentOwnPortrait->GetPosition().x, 0.5f * FightUI::kPortraitWidth) << "no slide when skipped";
    EXPECT_FALSE(ui.panelOwnInfo->IsVisible());
    EXPECT_TRUE(ui.tPanelOwnAvatars[1]->IsVisible());

    // The cells appear one after the other; the emptied ones never do.
    EXPECT_FALSE(ui.tRewardCells[0].cellBg->IsVisible());
    // Shortly after the start the first cell is up and the fifth is not, which shows that they
    // come in turn. The 90 further steps give the rest their time, and the last three must stay
    // hidden even then.
    Step(0.2f);
    EXPECT_TRUE(ui.tRewardCells[0].cellBg->IsVisible());
    EXPECT_FALSE(ui.tRewardCells[4].cellBg->IsVisible());
    for (int frame = 0; frame < 90; ++frame) Step();
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(ui.tRewardCells[i].cellBg->IsVisible(), i < 5) << i;
        EXPECT_EQ(ui.tRewardCells[i].textLabel->IsVisible(), i < 5) << i;
    }
    EXPECT_EQ(FindArmature(ui.panelCardInfo.Get(), "war_fail_1"), nullptr) << "removed at the end of war_win";

    // Leaving passes -1.
    testing_support::ScreenDriver(ui.GetUILayer()).Tap("panelFightResult/btnResultOk");
    ASSERT_EQ(exits.size(), 1u);
    // -1 stands for leaving without a screen to open next, in contrast to the advice links, which
    // pass the id of a screen.
    EXPECT_EQ(exits[0].openUIId, -1);
}

// Each cell's count reads under its tile, centred on it with a gap, and inside its row of the
// list, whose two rows stand clear of each other and of the panel's buttons.
TEST_F(FightResultTest, EachRewardCountStandsUnderItsTileInsideItsRow) {
    using testing_support::FormatRect;
    FightData record = Monsters(1);
    // Five rewards are needed to reach the second row, and the fifth has a five-digit count, so a
    // wide text is measured too.
    record.tFightResultData.rewardData = {Item(101, 500), Item(102, 20), Item(20001, 1), Item(20002, 2), Item(91004, 12345)};
    EnterRecord(record);
    FightUI& ui = UI();
    scene->SkipFight();
    // Labels are measured only when they are visible, so the cells get time to appear first.
    for (int frame = 0; frame < 120; ++frame) Step();
    ASSERT_EQ(Labels()[4], "X12345");
    const engine::Rect list = testing_support::WorldRect(*ui.listReward);
    for (std::size_t i = 0; i < 5; ++i) {
        const FightUI::RewardCell& cell = ui.tRewardCells[i];
        ASSERT_TRUE(cell.textLabel->IsVisible()) << i;
        const engine::Rect tile = testing_support::WorldRect(*cell.cellBg->GetParent());
        const auto text = testing_support::TextRect(*cell.textLabel);
        ASSERT_TRUE(text) << i;
        // The y axis points upwards, so the text's top edge must lie at least 2 below the tile's
        // bottom edge.
        EXPECT_LE(text->origin.y + text->size.height, tile.origin.y - 2) << "cell " << i << ": count " << FormatRect(*text)
                                                                     << " touches its tile " << FormatRect(tile);
        EXPECT_NEAR(text->origin.x + text->size.width / 2, tile.origin.x + tile.size.width / 2, 1) << "cell " << i;
        // Four cells make a row: i / 4 is 0 for cells 0 to 3 and 1 for cell 4. The row has to
        // contain both the tile and its count, and lie within the list itself.
        const engine::Rect row = testing_support::WorldRect(*ui.listReward->GetItem(static_cast<int>(i / 4)));
        EXPECT_TRUE(testing_support::Inside(*text, row, 0)) << "cell " << i << ": " << FormatRect(*text) << " leaves its row " << FormatRect(row);
        EXPECT_TRUE(testing_support::Inside(tile, row, 0)) << "cell " << i;
        EXPECT_TRUE(testing_support::Inside(row, list, 0)) << "cell " << i;
    }
    const engine::Rect ok = testing_support::WorldRect(*ui.panelFightResult->FindChild("btnResultOk"));
    EXPECT_GE(list.origin.y, ok.origin.y + ok.size.height) << "the rows stand above the buttons";
}

// What the result shows beside its panel stays clear of it: the team's totals, the own avatars,
// the general's portrait, the skill badges under the title bar and the speed and skip buttons,
// which also stand clear of those badges.
TEST_F(FightResultTest, ThePanelLeavesTheTotalsAvatarsPortraitAndBadgesInSight) {
    using testing_support::FormatRect;
    using testing_support::WorldRect;
    EnterRecord(Monsters(1));
    FightUI& ui = UI();
    // two rows of badges on each side, as a side with seven skills pins them
    for (bool own : {true, false}) ui.ShowPreFightSkillMark({"a", "b", "c", "d", "e", "f", "g"}, own, 1);
    scene->SkipFight();
    for (int frame = 0; frame < 120; ++frame) Step();
    ASSERT_TRUE(ui.isShowResult);
    // The comparisons are strict, so rectangles that merely share an edge do not meet. They meet
    // only if they overlap in x and in y.
    auto meets = [](const engine::Rect& a, const engine::Rect& b) {
        return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
               a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
    };
    const engine::Rect panel = WorldRect(*ui.panelFightResult);
    std::vector<const engine::Node*> beside = {ui.panelFightStatistic, ui.sprCurrentOwnPortrait.Get()};
    for (const auto& [position, avatar] : ui.tPanelOwnAvatars) beside.push_back(avatar);
    std::vector<const engine::Node*> badges;
    for (engine::Widget* title : {ui.panelLeftTitle, ui.panelRightTitle}) {
        for (engine::Node* n : title->GetNodes()) {
            // The badge's background is measured, not the badge node, because the background is
            // the visible plate.
            if (n->GetName().starts_with("badge")) badges.push_back(n->GetChildByName("badgeBg"));
        }
    }
    // Without this count a renamed badge would empty the list, and the checks against the buttons
    // would pass with nothing to compare.
    ASSERT_EQ(badges.size(), 14u);
    for (const engine::Node* n : beside) {
        ASSERT_NE(n, nullptr);
        EXPECT_FALSE(meets(WorldRect(*n), panel)) << n->GetName() << " " << FormatRect(WorldRect(*n)) << " under the panel " << FormatRect(panel);
    }
    for (const char* button : {"btnAccelerate", "btnSkip"}) {
        const engine::Rect r = WorldRect(*ui.GetRootPanel()->FindChild(button));
        EXPECT_FALSE(meets(r, panel)) << button << " " << FormatRect(r) << " under the panel " << FormatRect(panel);
        for (const engine::Node* b : badges) EXPECT_FALSE(meets(r, WorldRect(*b))) << button << " on " << b->GetName();
    }
}

// The panel's heading says the outcome, above the rewards and the points line and inside the
// panel; a result never parsed shows none.
TEST_F(FightResultTest, ThePanelsHeadingSaysVictoryOrDefeat) {
    struct Case {
        int winner;
        std::int64_t isOwnWin;
        const char* picture;  // empty: no heading
    };
    // The third case is a battle won according to the record but with isOwnWin at -1, so the
    // heading must follow the parsed result and not the winner of the rounds.
    for (const Case& c : {Case{1, 1, "war_result_win.png"}, Case{2, 0, "war_result_fail.png"}, Case{1, -1, ""}}) {
        SCOPED_TRACE(c.isOwnWin);
        FightData record = Monsters(c.winner);
        record.tFightResultData.isOwnWin = c.isOwnWin;
        EnterRecord(record);
        scene->SkipFight();
        ASSERT_TRUE(UI().isShowResult);
        auto* word = dynamic_cast<engine::ImageView*>(UI().panelFightResult->FindChild("imgResultWord"));
        ASSERT_NE(word, nullptr);
        // An empty picture name starts with its terminating zero, so this expects a visible
        // heading exactly when the case names a picture.
        EXPECT_EQ(word->IsVisible(), *c.picture != 0);
        if (*c.picture == 0) continue;
        EXPECT_TRUE(word->GetImage().name.ends_with(c.picture)) << word->GetImage().name;
        const engine::Rect heading = testing_support::WorldRect(*word);
        EXPECT_TRUE(testing_support::Inside(heading, testing_support::WorldRect(*UI().panelFightResult), 0));
        // The list has a more specific type than the points panel. The cast gives both elements
        // one type, which the braced list needs.
        for (engine::Widget* below : {static_cast<engine::Widget*>(UI().listReward), UI().panelPVPWin}) {
            const engine::Rect r = testing_support::WorldRect(*below);
            // The lower edge of the heading must not go below the upper edge of the list or of the
            // points line. The points line is measured here whether or not it is visible.
            EXPECT_GE(heading.origin.y, r.origin.y + r.size.height) << below->GetName();
        }
    }
}

TEST_F(FightResultTest, WithoutASkipTheGeneralsComeInAndThePanelWaitsForTheAnimation) {
    EnterRecord(Monsters(1));
    FightUI& ui = UI();
    // Called directly instead of through SkipFight, so the entrance and the result animation run
    // in full.
    scene->ShowFightResult();
    engine::Node* own = ui.sprCurrentOwnPortrait.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_LT(own->GetPosition().x, 0) << "the own general slides in from the left";
    float t = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The condition is evaluated once a frame, and t adds up the frames' time: 0.5 s + 90 / 60
        // s = 2.0 s. The bounds of 1.9 and 2.3 leave room for a few frames either way.
        t += 1.0f / 60;
        return ui.isShowResult;
    }, 5));
    // 0.5 s for the generals, then the 90 frames of war_win.
    EXPECT_GT(t, 1.9f);
    EXPECT_LT(t, 2.3f);
    EXPECT_FLOAT_EQ(own->GetPosition().x, 0.5f * FightUI::kPortraitWidth);
}

TEST_F(FightResultTest, AStoryOrDungeonDefeatShowsNoCellsAndTheAdviceWhoseLinkEndsTheBattle) {
    for (int type : {FightData::MAIN_COPY_FIGHT, FightData::ACTIVITY_FIGHT}) {
        SCOPED_TRACE(type);
        // The list of exits is kept by the fixture across both rounds, and the check below expects
        // exactly one.
        exits.clear();
        FightData record = Monsters(2, type);
        record.tFightResultData.rewardData = {Item(20001, 1)};
        auto delegate = std::make_shared<RowsDelegate>();
        // Both sources have rewards to offer, so the empty cells below show that a defeat holds
        // back the delegate's rows as well as the record's.
        delegate->rows = {Item(101, 500)};
        EnterRecord(record, delegate);
        scene->SkipFight();
        ASSERT_TRUE(UI().isShowResult);
        EXPECT_EQ(Tags(), std::vector<int>(8, -1));
        EXPECT_GT(Sounds(std::string(SoundMgr::EFFECT_BATTLE_FAIL)), 0u);
        ASSERT_TRUE(AdviceShown());
        // The driver is made without a layer here, because the advice does not belong to the fight
        // layer. Its first link leaves the battle with the team screen's id and closes the advice
        // along the way.
        testing_support::ScreenDriver().Tap("root/panelTips/btnTip1");
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0].openUIId, UIDef::UI_ID_TEAM_SET);
        EXPECT_FALSE(AdviceShown());
    }
}

// Runs one versus recording through the fight kinds and both outcomes. Points appear only for an
// arena win whose record has them. Pieces fill the cells except after a tower win, which lists the
// record's rows instead. The advice follows a real defeat but not a lost replay.
TEST_F(FightResultTest, VersusResultsShowPointsAndFragmentsByFightKind) {
    struct Case {
        const char* name;
        int type;
        bool won;
        std::optional<std::int64_t> winPoints;
        std::vector<RewardItem> rows;
        std::vector<int> tags;
        std::vector<std::string> labels;
        std::string points;
        bool advice;
    };
    const std::vector<RewardItem> eight = {Item(1, 1), Item(2, 2), Item(3, 3), Item(4, 4),
                                           Item(5, 5), Item(6, 6), Item(7, 7), Item(8, 8)};
    const Case cases[] = {
        {"arena won", FightData::ARENA_FIGHT, true, 15, {Item(9, 9)}, {103, 105, -1, -1, -1, -1, -1, -1},
         {"X2", "X1", "", "", "", "", "", ""}, "获得胜利点数：15", false},
        {"arena won without points", FightData::ARENA_FIGHT, true, std::nullopt, {}, {103, 105, -1, -1, -1, -1, -1, -1},
         {"X2", "X1", "", "", "", "", "", ""}, "(hidden)", false},
        {"arena lost", FightData::ARENA_FIGHT, false, 15, {}, {103, 105, -1, -1, -1, -1, -1, -1},
         {"X2", "X1", "", "", "", "", "", ""}, "(hidden)", true},
        {"replay lost", FightData::ARENA_REPLAY, false, 15, {}, {103, 105, -1, -1, -1, -1, -1, -1},
         {"X2", "X1", "", "", "", "", "", ""}, "(hidden)", false},
        {"tower won", FightData::TOWER_FIGHT, true, 15, eight, {1, 2, 3, 4, 5, 6, 7, 8},
         {"X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8"}, "(hidden)", false},
        {"tower lost", FightData::TOWER_FIGHT, false, 15, eight, {103, 105, -1, -1, -1, -1, -1, -1},
         {"X2", "X1", "", "", "", "", "", ""}, "(hidden)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The advice of a lost case would otherwise still be there and count as shown in the next
        // one.
        gUIMgr->ReleaseFightFailTips();
        FightData record = Versus(c.type, c.won);
        record.tFightResultData.winPoints = c.winPoints;
        // piece1 shows under tag 103 and piece3 under 105, so the counts 2, 0 and 1 give the cells
        // 103 with X2 and 105 with X1. The missing second piece leaves no gap: 105 moves up into
        // the second cell.
        record.tFightResultData.piece1 = 2;
        record.tFightResultData.piece2 = 0;  // a count of 0 makes no cell
        record.tFightResultData.piece3 = 1;
        record.tFightResultData.rewardData = c.rows;
        EnterRecord<PVPFightScene>(record);
        scene->SkipFight();
        ASSERT_TRUE(UI().isShowResult);
        EXPECT_EQ(Tags(), c.tags);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(AdviceShown(), c.advice);
        // Leaves the battle before the next case enters its own.
        Leave();
    }
}

// The result panel shows the player's own level over the left side, which the battle showed before
// a pending rise; a replay's left side is the record's attacker (another player in a defence
// replay), whose name and level stay as the replay gave them.
TEST_F(FightResultTest, TheResultKeepsAReplaysOwnLevelAndShowsThePlayersOtherwise) {
    struct Case {
        const char* name;
        int type;
        std::string level;
    };
    const Case cases[] = {{"arena fight", FightData::ARENA_FIGHT, "Lv.45"}, {"arena replay", FightData::ARENA_REPLAY, "Lv.12"}};
    // Different from the 12 in the record, so the label shows which of the two sources was used:
    // 45 comes from the player, 12 from the replay.
    gDataMgr->GetUserinfo().level = 45;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightData record = Versus(c.type, false);
        record.ownName = "对手庚";
        record.ownLevel = 12;
        EnterRecord<PVPFightScene>(record);
        scene->SkipFight();
        ASSERT_TRUE(UI().isShowResult);
        EXPECT_EQ(UI().lblOwnLevel->GetText(), c.level);
        Leave();
    }
}

TEST_F(FightResultTest, BossPointsCountTheBattleThreeTimesInAFullForceAttack) {
    struct Case {
        int general;
        bool won, fifth;
        std::string points;
    };
    // 202001: battle {2, 20}, kill {2, 200}; 201001: battle {1, 100}, kill {1, 500}.
    const Case cases[] = {
        {202001, true, false, "获得贡献点数：220"},  {202001, true, true, "获得贡献点数：260"},
        {202001, false, false, "获得贡献点数：20"},  {202001, false, true, "获得贡献点数：60"},
        {201001, true, false, "获得积分奖励：600"},  {201001, true, true, "获得积分奖励：800"},
        {201001, false, false, "获得积分奖励：100"}, {201001, false, true, "获得积分奖励：300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} won {} fifth {}", c.general, c.won, c.fifth));
        gUIMgr->ReleaseFightFailTips();
        FightData record = Monsters(c.won ? 1 : 2, FightData::BOSS_FIGHT, c.general);
        record.tFightResultData.rewardData = {Item(101, 1000)};
        EnterRecord(record);
        ASSERT_TRUE(UI().isBossBattle);
        // Set after entering and before the skip, because the flag matters at the moment the
        // points are worked out for the panel.
        gFightOtherData().isFifthFight = c.fifth;
        scene->SkipFight();
        EXPECT_EQ(Points(), c.points);
        // A boss battle shows the record's rows after a defeat too, unlike story and dungeon
        // battles, which empty the cells.
        EXPECT_EQ(Tags(), (std::vector<int>{101, -1, -1, -1, -1, -1, -1, -1})) << "rows after a win and a defeat";
        EXPECT_EQ(AdviceShown(), !c.won);
        EXPECT_FALSE(UI().btnAskForHelp->IsVisible()) << "no delegate to ask";
        Leave();
    }
}

TEST_F(FightResultTest, ALostBossBattleOffersHelpWhenTheDelegateAsksAndLeavesWithMinusOne) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        exits.clear();
        gUIMgr->ReleaseFightFailTips();
        auto delegate = std::make_shared<RowsDelegate>();
        // The delegate offers help in both rounds, so the button's absence after a victory can
        // come only from the outcome.
        delegate->askHelp = true;
        EnterRecord(Monsters(won ? 1 : 2, FightData::BOSS_FIGHT, 201001), delegate);
        scene->SkipFight();
        EXPECT_EQ(UI().btnAskForHelp->IsVisible(), !won);
        EXPECT_EQ(UI().btnAskForHelp->IsTouchEnabled(), !won);
        // After a victory there is no button to tap, so this round ends with leaving the battle.
        if (won) {
            Leave();
            continue;
        }
        // The defeat has opened the advice as well; it is closed before the panel's own button is
        // tapped.
        gUIMgr->CloseFightFailTips();
        // Earlier steps may have clicked already, so only the increase of one is checked.
        const std::size_t clicks = Sounds(std::string(SoundMgr::EFFECT_CLICK));
        Driver(UI()).Tap("panelFightResult/btnAskForHelp");
        EXPECT_EQ(delegate->helped, 1);
        EXPECT_EQ(Sounds(std::string(SoundMgr::EFFECT_CLICK)), clicks + 1);
        ASSERT_EQ(exits.size(), 1u);
        // Asking for help also ends the battle, and with -1, just as the OK button does.
        EXPECT_EQ(exits[0].openUIId, -1);
    }
}

TEST_F(FightResultTest, AnUnparsedResultShowsEmptyCellsWithoutPointsOrAdvice) {
    FightData record = Monsters(1, FightData::BOSS_FIGHT, 201001);
    // -1 marks a result that was never parsed. It counts neither as a win nor as a defeat, so the
    // boss rows, the points and the advice all stay away, although the record holds a reward.
    record.tFightResultData.isOwnWin = -1;
    record.tFightResultData.rewardData = {Item(101, 1000)};
    EnterRecord(record);
    scene->SkipFight();
    ASSERT_TRUE(UI().isShowResult);
    // The loops below would pass on an empty list, so the eight cells must exist first.
    ASSERT_EQ(UI().tRewardCells.size(), 8u);
    for (const auto& cell : UI().tRewardCells) EXPECT_EQ(cell.textLabel->GetText(), "");
    EXPECT_EQ(Points(), "(hidden)");
    EXPECT_FALSE(AdviceShown());
    // Gives the cells time in which they would normally appear, since directly after the skip even
    // filled ones are still hidden.
    Step(1);
    for (const auto& cell : UI().tRewardCells) EXPECT_FALSE(cell.cellBg->IsVisible());
}

TEST_F(FightResultTest, ASkipBeforeTheStartRemovesTheStartPanelAndASecondResultChangesNothing) {
    EnterRecord<PVPFightScene>(Versus(FightData::ARENA_FIGHT, true));
    FightUI& ui = UI();
    ASSERT_NE(ui.panelScrnCenter, nullptr);
    scene->SkipFight();
    // The layer must clear its pointer and also remove the widget from the tree; a pointer left
    // behind would refer to a panel that is gone.
    EXPECT_EQ(ui.panelScrnCenter, nullptr);
    EXPECT_EQ(ui.GetRootPanel()->FindChild("panelScrnCenter"), nullptr);
    ASSERT_TRUE(ui.isShowResult);
    // Kept to compare identity: had the second call built the panel again, the first cell would
    // have a new background.
    engine::ImageView* first = ui.tRewardCells[0].cellBg.Get();
    ui.ShowFightResult(scene->tFightResultData, true);
    EXPECT_EQ(ui.tRewardCells[0].cellBg.Get(), first);
    // A late tap where the start panel was starts nothing.
    Driver(ui).Tap("panelFightResult");
    EXPECT_EQ(scene->nCurrentFightStage, FIGHT_STAGE_FINISH);
}

TEST_F(FightResultTest, TheDemoBattleLeavesRightAfterTheResultAnimationWithoutAPanel) {
    FightData record;
    record.Parse(testserver::BattleReply(testserver::DefaultFixtureDir(), "versus"), true, FightData::DEMO_FIGHT);
    EnterRecord<PVPFightScene>(record, nullptr, 3);
    FightUI& ui = UI();
    // Compared with the count at the end, to show that neither a panel nor a popup was left on the
    // top layer.
    const std::size_t topBefore = gUIMgr->GetUIController()->GetTopLayer()->GetChildren().size();
    scene->ShowFightResult();
    // One second is less than the entrance and the result animation take together, so the battle
    // must not have ended yet.
    Step(1.0f);
    EXPECT_TRUE(exits.empty()) << "the animation is still playing";
    EXPECT_FALSE(ui.isShowResult);
    ASSERT_TRUE(RunUntil([&] { return !exits.empty(); }, 3));
    EXPECT_EQ(exits[0].openUIId, -1);
    EXPECT_TRUE(scene->IsDestroyed());
    EXPECT_EQ(gUIMgr->GetUIController()->GetTopLayer()->GetChildren().size(), topBefore);
}

}  // namespace
}  // namespace fight_ui_test

namespace fight_ui_test {
namespace {

TEST_F(FightResultTest, TheDesignTableBossFillerTakesTheKillOrBattleColumnsInOrderAndStopsAtEight) {
    EnterRecord(Monsters(1));
    // The skip builds the eight cells; after that the filler is called directly on them, apart
    // from any boss battle.
    scene->SkipFight();
    FightUI& ui = UI();
    struct Case {
        const char* name;
        bool won;
        engine::Value row;
        int from;
        int next;
        std::vector<int> tags;  // of the cells from `from` on
        std::vector<std::string> labels;
    };
    // A coin or piece entry is a single pair of kind and count, while cards and items are lists of
    // such pairs. Coin kinds 1 and 2 become tags 101 and 102, and piece kind 2 becomes 104. An
    // empty array adds no cell.
    const engine::Value row = {
        {"killCoinReward", {1, 50}},        {"battleCoinReward", {2, 5}},
        {"killPieceReward", {2, 3}},        {"battlePieceReward", engine::Value::array()},
        {"killCardReward", {{10011, 1}}},   {"battleCardReward", engine::Value::array()},
        {"killItemReward", {{20001, 2}, {20002, 3}}}, {"battleItemReward", {{20003, 4}}},
    };
    const Case cases[] = {
        {"win", true, row, 1, 6, {101, 104, 10011, 20001, 20002}, {"X50", "X3", "X1", "X2", "X3"}},
        {"defeat", false, row, 1, 3, {102, 20003}, {"X5", "X4"}},
        {"from cell 6", true, row, 6, 9, {101, 104, 10011}, {"X50", "X3", "X1"}},
        {"empty row", true, engine::Value::object(), 2, 2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FightUI::RewardCell>& cells = ui.tRewardCells;
        // The cells are shared by the cases, so marks of the one before are wiped; otherwise an
        // old tag could pass for a newly filled cell.
        for (auto& cell : cells) {
            cell.cellBg->SetTag(-1);
            cell.textLabel->SetTextDirect("");
        }
        // The start and the result are both counted from 1, and the result is the next free cell:
        // five rewards from cell 1 give 6. With nothing to fill, the start comes back unchanged.
        EXPECT_EQ(ui.ShowBOSSReward(c.won, c.row, cells, c.from), c.next);
        for (std::size_t i = 0; i < c.tags.size(); ++i) {
            // Turns the cell number, counted from 1, into an index: for a start at 6 the first
            // cell checked is index 5.
            const std::size_t at = static_cast<std::size_t>(c.from - 1) + i;
            EXPECT_EQ(cells[at].cellBg->GetTag(), c.tags[i]) << at;
            EXPECT_EQ(cells[at].textLabel->GetText(), c.labels[i]) << at;
        }
        const std::size_t end = static_cast<std::size_t>(c.next - 1);
        // After a full list next is 9 and end is 8, one past the last cell, so there is no
        // following cell to look at.
        if (end < cells.size()) {
            EXPECT_EQ(cells[end].cellBg->GetTag(), -1) << "nothing past the last filled cell";
        }
    }
}

}  // namespace
}  // namespace fight_ui_test

// The stage fight over the loopback game server: the cost window's values, the fight button's
// checks, the request, the battle entered with the screen as delegate and what follows a won or
// lost battle, with a test battle scene in place of the real one.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/page_view.h"
#include "engine/ui/touch_group.h"
#include "game/common/global_ref.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/copy_mainly_reader.h"
#include "game/data/reader/copy_reward_reader.h"
#include "game/net/net_neighbours.h"
#include "game/scene/fight/fight_layer.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/copy/copy_chapter_ui.h"
#include "game/ui/copy/copy_common_ui.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "support/net_client.h"
#include "support/screen_driver.h"

namespace {

using engine::Value;

struct Trace {
    std::vector<std::string> lines;
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

// Takes the place of the battle scene. Init only stores what it is given and plays nothing, so the
// fight lasts until the test calls finish with the result it wants.
class StageScene : public PvEFightScenePort {
public:
    explicit StageScene(Trace& trace) : trace_(trace) {}
    void Init(const FightData& record, FightFinishCallback cb, std::shared_ptr<FightDelegate> d, int skip) override {
        trace_.lines.push_back("battle(" + std::to_string(record.fightType) + "," + std::to_string(skip) + ")");
        // The result in the server's record. It is kept apart from the flag a test passes to
        // finish, so the two can be checked separately.
        won = record.tFightResultData.isOwnWin;
        finish = std::move(cb);
        delegate = std::move(d);
        root = engine::MakeRef<engine::Node>();
    }
    // A missing background is written as "-", which keeps it distinct from an empty name.
    void SetBackgroud(std::optional<std::string> bg) override { trace_.lines.push_back("bg(" + bg.value_or("-") + ")"); }
    engine::Node* GetRootNode() const override { return root.Get(); }
    bool IsPvP() const override { return false; }
    void ExitFight(int) override {}

    FightFinishCallback finish;
    std::shared_ptr<FightDelegate> delegate;
    bool won = false;
    engine::RefPtr<engine::Node> root;

private:
    // Only a reference: the fixture owns the trace, which has to outlive the scene.
    Trace& trace_;
};

// Connects the chapter screen to the loopback server and replaces its neighbours with functions
// that record the call and, where there is a continuation, run it at once. A story or reward
// window therefore never holds up the flow, and one call to finish runs through everything that
// follows the battle.
class CopyChapterFightTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        OpenScreens();
        // Drops the selection and the chapter screen, so that each test works on new ones and not
        // on the fight state of the test before.
        ModuleRegistry::Release<CopyMainData>();
        ModuleRegistry::Release<CopyChapterUI>();
        // The maker hands ownership to its caller and keeps only a raw pointer in scene. That
        // pointer turning non-null is the sign the tests wait for that the battle has been
        // entered.
        RegisterNewScreen<PvEFightScenePort>(gUIMgr->Catalogue(), [this] {
            auto made = std::make_shared<StageScene>(trace);
            scene = made.get();
            return made;
        });
        CopyNeighbours& n = gCopyNeighbours();
        n.ShowStory = [this](int kind, std::int64_t id, bool before, std::function<void()> done) {
            trace.lines.push_back("story(" + std::to_string(kind) + "," + std::to_string(id) + "," +
                                  (before ? "before" : "after") + ")");
            done();
        };
        n.OpenRecoverTip = [this](int type) { trace.lines.push_back("recover(" + std::to_string(type) + ")"); };
        n.RisingGetGoods = [this](const std::vector<CopyRewardPair>& goods, std::function<void()> done) {
            trace.lines.push_back("rising(" + std::to_string(goods.size()) + ")");
            risen = goods;
            done();
        };
        Neighbours().ShowCommonBox = [this](int code) { trace.lines.push_back("box(" + std::to_string(code) + ")"); };
        // With these hooks a test can follow the view's updates without building the view. They
        // capture this, so pageCount returns whatever pages holds at the time of the call and a
        // test may change it after SetUp.
        ChapterViewHooks& hooks = gCopyChapterUI().ViewHooks();
        hooks.refresh = [this] { trace.lines.push_back("refresh"); };
        hooks.fleshPathLine = [this] { trace.lines.push_back("line"); };
        hooks.initLevelExp = [this] { trace.lines.push_back("level"); };
        hooks.chapterClear = [this] { trace.lines.push_back("clear"); };
        hooks.pageCount = [this] { return pages; };
        for (auto [key, label] : {std::pair{gEventId.E_ANALYSE_COMPLETE, "complete"}, {gEventId.E_ANALYSE_FAILD, "failed"},
                                  {gEventId.E_ANALYSE_BEGIN, "begin"}})
            Listen(key, label);
        UserInfo& user = gDataMgr->GetUserinfo();
        // Enough energy and bag space for the fight button's checks to pass; a test that wants a
        // refusal lowers one of them.
        user.energyPoint = 100;
        user.cardPackageSize = 50;
        ConnectGame();
        gCopyChapterUI().RegProto();
    }
    void TearDown() override {
        // Hides and unregisters the screen only if the module still exists, undoing the RegProto
        // of SetUp.
        if (ModuleRegistry::Find<CopyChapterUI>() != nullptr) {
            gCopyChapterUI().DidHide();
            gCopyChapterUI().RemoveProto();
        }
        layer_.Reset();
        // The recording functions capture this fixture, so they must not stay installed after it
        // is gone.
        ResetCopyNeighbours();
        NetClientTest::TearDown();
    }
    static void Select(std::int64_t id) {
        // Splits the id by its decimal digits and ignores the leading one: 11210 gives part 1,
        // chapter 2, section 10.
        gCopyMainData().SetCurCopyInfo({.partIndex = (id / 1000) % 10, .chapterIndex = (id / 100) % 10,
                                        .sectionIndex = id % 100});
    }
    // The row is dereferenced without a check, so the id has to be in the table.
    static const Value& StageRow(std::int64_t id) { return *gCopyMainly->Get(Value(id)); }
    static const Value& RewardRow(std::int64_t id) { return *gCopyRewardReader->Get(Value(id)); }
    // Opens the cost window on the stage, taps fight and waits for the battle.
    void FightStage(std::int64_t id) {
        Select(id);
        // The cost window comes before SureFight, in the order the player meets them; SureFight
        // then works on the stage selected above.
        gCopyChapterUI().MakeCostWindow();
        ASSERT_TRUE(gCopyChapterUI().SureFight());
        // The wait ends at once if scene still points to an earlier battle, so a test that fights
        // twice sets it to null in between.
        ASSERT_TRUE(StepUntil([this] { return scene != nullptr; }));
    }

    // The chapter view of the selected part, built and shown as the part map does it.
    void OpenView() {
        layer_ = engine::MakeRef<engine::TouchGroup>();
        // The layer joins the running scene before it receives the view, and WillOpen comes only
        // when the root is in place. The three steps afterwards give the view 0.6 seconds to
        // settle.
        engine::Director::Get().GetRunningScene()->AddChild(layer_, 100);
        engine::Node* root = gCopyChapterUI().GetRoot();
        ASSERT_NE(root, nullptr);
        layer_->AddWidget(engine::RefPtr<engine::Widget>(dynamic_cast<engine::Widget*>(root)));
        gCopyChapterUI().WillOpen();
        for (int i = 0; i < 3; ++i) Step(0.2f);
    }
    std::string Text(const std::string& path) const { return driver.TextOf(path); }

    Trace trace;
    StageScene* scene = nullptr;
    int pages = 1;
    // The goods of the last RisingGetGoods call, kept whole because the trace line holds only
    // their number.
    std::vector<CopyRewardPair> risen;
    engine::RefPtr<engine::TouchGroup> layer_;
    testing_support::ScreenDriver driver;
};

TEST_F(CopyChapterFightTest, CostWindowOfTheNewestAndOfAClearedStage) {
    // The selected stage equals lastFubenId, which makes it the newest one: its costs and rewards
    // come from the columns ending in 1, and it cannot be swept.
    gDataMgr->GetUserinfo().lastFubenId = 11103;
    Select(11103);
    CostWindowInfo info = gCopyChapterUI().MakeCostWindow();
    EXPECT_TRUE(info.isNew);
    EXPECT_EQ(info.title, "第1篇");
    EXPECT_EQ(info.chapter, 1);
    EXPECT_EQ(info.section, 3);
    // The default of -1 makes a missing column show up as a failure instead of matching a zero.
    EXPECT_EQ(info.apCost, engine::GetInt(StageRow(11103), "energyConsume1", -1));
    EXPECT_EQ(info.exp, engine::GetInt(RewardRow(11103), "expReward1", -1));
    EXPECT_FALSE(info.sweepEnabled);
    ASSERT_EQ(info.drops.size(), 1u);
    EXPECT_EQ(info.drops[0].id, 70111);

    // 11102 lies before lastFubenId and so counts as cleared: the columns ending in 2 apply, and
    // sweeping is allowed.
    Select(11102);
    info = gCopyChapterUI().MakeCostWindow();
    EXPECT_FALSE(info.isNew);
    EXPECT_EQ(info.apCost, engine::GetInt(StageRow(11102), "energyConsume2", -1));
    EXPECT_EQ(info.exp, engine::GetInt(RewardRow(11102), "expReward2", -1));
    EXPECT_TRUE(info.sweepEnabled);
}

TEST_F(CopyChapterFightTest, FightButtonChecksEnergyThenTheCardBag) {
    gDataMgr->GetUserinfo().lastFubenId = 11103;
    Select(11103);
    gCopyChapterUI().MakeCostWindow();
    const std::int64_t cost = engine::GetInt(StageRow(11103), "energyConsume1", -1);
    ASSERT_GT(cost, 0);

    // One point short of the cost. The energy check answers first, with the recover tip.
    gDataMgr->GetUserinfo().energyPoint = cost - 1;
    EXPECT_FALSE(gCopyChapterUI().SureFight());
    EXPECT_EQ(trace.Count("recover(1)"), 1);

    gDataMgr->GetUserinfo().energyPoint = cost;
    // A bag size equal to the number of cards means a full bag. Energy now matches the cost
    // exactly, so only the bag can stop the fight.
    gDataMgr->GetUserinfo().cardPackageSize = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount());
    EXPECT_FALSE(gCopyChapterUI().SureFight());
    EXPECT_EQ(trace.Count("box(1002)"), 1);
    EXPECT_FALSE(gCopyChapterUI().IsFight());
    // Steps once before looking, so that a request sent by mistake would have a chance to arrive.
    StepSeconds(0);
    EXPECT_TRUE(servers->game.ReceivedWith(1604).empty()) << "nothing sent while stopped";

    // A single free place is enough for the bag check.
    gDataMgr->GetUserinfo().cardPackageSize += 1;
    EXPECT_TRUE(gCopyChapterUI().SureFight()) << "energy equal to the cost is enough";
    EXPECT_TRUE(gCopyChapterUI().IsFight());
    ASSERT_TRUE(StepUntil([this] { return !servers->game.ReceivedWith(1604).empty(); }));
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1604)[0].json, "Fuben_Id"), 11103);
    EXPECT_EQ(HeardCount("begin"), 1);
}

TEST_F(CopyChapterFightTest, WinningTheNewestStage) {
    gDataMgr->GetUserinfo().lastFubenId = 11102;
    FightStage(11102);
    // The table may hold the scene id as text or as a number. The string is read directly because
    // dump would put quotes around it.
    const std::string bg = StageRow(11102).at("fightSceneId").is_string()
                               ? StageRow(11102).at("fightSceneId").get<std::string>()
                               : StageRow(11102).at("fightSceneId").dump();
    // The story runs to its end before the battle is entered, and the background is set after
    // Init. The newest stage is entered with skip code 2, where a replay gets 0.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"story(2,11102,before)", "battle(11,2)", "bg(" + bg + ")"}));
    ASSERT_NE(scene->delegate, nullptr);
    EXPECT_TRUE(scene->won);
    // The rewards are asked through the delegate, as a battle scene would do, while the fight is
    // still open.
    const auto rows = scene->delegate->FightRewardData();
    ASSERT_EQ(rows.size(), 3u);  // the stage's pass rewards of the tables: coins, soul stones, an item
    EXPECT_EQ(rows[0].rewardId, 101);
    // A reward entry is a pair of id and count, so index 1 is the amount.
    EXPECT_EQ(rows[0].rewardCount, engine::AsInt(RewardRow(11102).at("moneyReward1")[1]).value_or(-1));
    EXPECT_EQ(rows[1].rewardId, 103);
    EXPECT_TRUE(rows[2].rewardId == 91007 || rows[2].rewardId == 70111) << "one of the stage's drops: " << rows[2].rewardId;

    trace.lines.clear();
    gDataMgr->GetUserinfo().lastFubenId = 11103;  // the server's progress
    scene->finish(true, 0, -1);
    // Progress has moved past the stage fought, so this win counts as new: the path line is drawn,
    // the closing story is told, and only then are the map and the level display brought up to
    // date.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"line", "story(2,11102,after)", "refresh", "level"}));
    EXPECT_FALSE(gCopyChapterUI().IsFight());
    ASSERT_EQ(HeardCount("complete"), 1);
    EXPECT_EQ(HeardCount("failed"), 0);
}

TEST_F(CopyChapterFightTest, LosingAStageOpensTheAdviceAndReportsTheFailure) {
    gDataMgr->GetUserinfo().lastFubenId = 11103;
    FightStage(11103);
    EXPECT_FALSE(scene->won) << "the server's record of the designed defeat";
    trace.lines.clear();
    scene->finish(false, 0, -1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"level"})) << "no line, no story after, no refresh";
    EXPECT_EQ(HeardCount("complete"), 0);
    ASSERT_EQ(HeardCount("failed"), 1);
    // Other events may have been heard too, so the failure is looked up by its label before its
    // argument is checked.
    for (const auto& h : heard)
        if (h.label == "failed") {
            EXPECT_EQ(engine::GetInt(h.arg, "missionId"), 11103);
            EXPECT_EQ(engine::GetString(h.arg, "cause", ""), "战斗失败");
        }
    // The lost stage is still the newest and can be fought again; the designed defeat comes once.
    scene = nullptr;
    FightStage(11103);
    EXPECT_TRUE(scene->won);
}

TEST_F(CopyChapterFightTest, ReplayingAClearedStageHasNoStoriesAndNoSkipCode) {
    // Progress lies far beyond 11105, which makes the fight a replay. It also stays unchanged
    // before finish, so only the level display is updated.
    gDataMgr->GetUserinfo().lastFubenId = 13101;
    FightStage(11105);
    EXPECT_EQ(trace.Count("story(2,11105,before)"), 0);
    EXPECT_EQ(trace.Count("battle(11,0)"), 1);
    trace.lines.clear();
    scene->finish(true, 0, -1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"level"})) << "a part's first stage: no refresh, no effect";
}

TEST_F(CopyChapterFightTest, WinningATenthStageShowsTheChapterClear) {
    gDataMgr->GetUserinfo().lastFubenId = 11210;
    // The number of pages the pageCount hook reports to the screen in this test.
    pages = 2;
    FightStage(11210);
    const auto passRewards = scene->delegate->FightRewardData();
    ASSERT_EQ(passRewards.size(), 3u);
    EXPECT_EQ(passRewards[0].rewardId, 101) << "gold";
    EXPECT_EQ(passRewards[0].rewardCount, engine::AsInt(RewardRow(11210).at("moneyReward1")[1]).value_or(-1))
        << "the tenth stage's own pass rewards, of the tables";
    trace.lines.clear();
    // Winning 11210 opens 11301, the first stage of the next chapter.
    gDataMgr->GetUserinfo().lastFubenId = 11301;
    scene->finish(true, 0, -1);
    // Compared with an ordinary new win, the chapter clear takes the place of the refresh; line,
    // closing story and level stay in the same order.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"line", "story(2,11210,after)", "clear", "level"}));

    // The chapter's rewards are worked out from lastFubenId: with 11301 as the newest stage they
    // are those of 11210.
    const auto rewards = gCopyChapterUI().setNowChapterRewards();
    const Value& row = RewardRow(11210);
    std::size_t expected = 0;
    // The chapter rewards are in the columns ending in 2, the pass rewards in those ending in 1.
    // Each entry of the four columns gives one reward, with money first, hence type 1 for the
    // first one.
    for (const char* column : {"moneyReward2", "pieceReward2", "cardReward2", "itemReward2"})
        expected += table::RewardEntries(row.at(column)).size();
    ASSERT_EQ(rewards.size(), expected);
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0].type, 1);
}

TEST_F(CopyChapterFightTest, ChapterRewardStages) {
    // Pairs the newest stage with the stage whose rewards are due, or with 0 when there are none.
    // Only a chapter's first stage yields rewards, those of the tenth stage before it.
    struct Case {
        std::int64_t newest;
        std::int64_t rewardStage;
    };
    // 11201 looks back to 11110 in the same part, while 12101 and 16101 cross into the part
    // before, to its fifth chapter: 11510 and 15510. 11101 has nothing before it, and 11205 is in
    // the middle of a chapter.
    for (const Case c : {Case{11201, 11110}, Case{12101, 11510}, Case{16101, 15510}, Case{11101, 0}, Case{11205, 0}}) {
        SCOPED_TRACE(c.newest);
        gDataMgr->GetUserinfo().lastFubenId = c.newest;
        const auto rewards = gCopyChapterUI().setNowChapterRewards();
        if (c.rewardStage == 0) {
            EXPECT_TRUE(rewards.empty());
            continue;
        }
        const Value& row = RewardRow(c.rewardStage);
        const auto money = table::RewardEntries(row.at("moneyReward2"));
        ASSERT_FALSE(money.empty());
        ASSERT_FALSE(rewards.empty());
        EXPECT_EQ(rewards[0].id, engine::AsInt((*money[0])[0]));
        EXPECT_EQ(rewards[0].count, engine::AsInt((*money[0])[1]));
        EXPECT_NE(rewards[0].imgPath.find("/props/"), std::string::npos);
    }
}

TEST_F(CopyChapterFightTest, PassRewardsMapCurrencyAndSoulStoneIds) {
    // Result types 1 and 2 are given display ids: type 1 with id 2 becomes 102, and type 2 becomes
    // 103. Type 3 keeps its own id, here 10031. The order of the reply is kept.
    gCopyChapterUI().SetFightRewardData(Value::parse(
        R"({"pass_reward": [{"result_type": 1, "id": 2, "count": 50}, {"result_type": 2, "id": 1, "count": 3},
                            {"result_type": 3, "id": 10031, "count": 1}]})"));
    const auto& rows = gCopyChapterUI().GetFightRewardData();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rewardId, 102);
    EXPECT_EQ(rows[1].rewardId, 103);
    EXPECT_EQ(rows[2].rewardId, 10031);
    EXPECT_EQ(rows[0].rewardCount, 50);
}

TEST_F(CopyChapterFightTest, TheLevelDisplayWaitsForTheFightWhileApAndBpFollow) {
    UserInfo& u = gDataMgr->GetUserinfo();
    u.level = 10;
    u.levelExp = 0;
    gDataMgr->GetUserinfo().lastFubenId = 11103;
    Select(11103);
    OpenView();
    Listen(gEventId.E_ANALYSE_LEVEL_UP, "levelup");
    // The label shows the experience still missing for the next level, so it falls as experience
    // is gained.
    const std::string missing = Text("LvImage/LabelNumber");
    gCopyChapterUI().SetFightFlag(true);
    u.SetLevelExp(u.levelExp + 5);
    EXPECT_EQ(Text("LvImage/LabelNumber"), missing) << "frozen while fighting";
    // Energy is not held back by the fight flag: its label follows at once.
    u.SetEnergyPoint(7);
    EXPECT_EQ(Text("ResourcePanel/BgImage1/ApLabelNum"), "7/" + std::to_string(u.energyMaxPoint));
    gCopyChapterUI().SetFightFlag(false);
    u.SetLevelExp(u.levelExp + 1);
    // The next change after the fight shows both gains together, 5 + 1 = 6 less than before. The
    // test does not expect clearing the flag alone to refresh the label.
    EXPECT_EQ(Text("LvImage/LabelNumber"), std::to_string(std::stoll(missing) - 6)) << "catches up after the fight";
    u.SetLevel(11);
    EXPECT_EQ(Text("LvImage/Label"), "11");
    ASSERT_EQ(HeardCount("levelup"), 1) << "one report per rise";
    EXPECT_EQ(engine::GetInt(heard.back().arg, "level"), 11);
}

TEST_F(CopyChapterFightTest, WinningANewStageDrawsItsLineAndOpensTheNextNode) {
    gDataMgr->GetUserinfo().lastFubenId = 11103;
    Select(11103);
    OpenView();
    CopyChapterUI& view = gCopyChapterUI();
    // Stage 4 is hidden as long as stage 3 is the newest.
    EXPECT_FALSE(view.PageStageNode(1, 4)->IsVisible());
    // Goes through real taps on the stage node and the fight button instead of calling SureFight,
    // so the view's own wiring is covered too.
    driver.Tap(*view.PageStageNode(1, 3));
    driver.Tap("CostPanel/BlackImage/SureFightButton");
    ASSERT_TRUE(StepUntil([this] { return scene != nullptr; }));
    EXPECT_FALSE(view.CostPanel()->IsVisible());
    // The progress has to move before finish is called, because what follows the battle compares
    // it with the stage fought.
    gDataMgr->GetUserinfo().lastFubenId = 11104;
    scene->finish(true, 0, -1);
    EXPECT_NE(view.PageMap(1)->GetChildByName("line3"), nullptr) << "from the stage won to the next";
    EXPECT_TRUE(view.PageStageNode(1, 4)->IsVisible());
    EXPECT_FALSE(view.IsFight());
}

TEST_F(CopyChapterFightTest, ChapterClearEffectRewardWindowAndWhatFollows) {
    struct Case {
        // The tenth stage that is fought, and the newest stage once it is won. partEnd marks a win
        // that also finishes the part, such as 11510, after which 12101 belongs to part 2.
        std::int64_t fought, next;
        bool partEnd;
    };
    for (const Case c : {Case{11210, 11301, false}, Case{11510, 12101, true}, Case{15510, 16101, true}}) {
        SCOPED_TRACE(c.fought);
        trace.lines.clear();
        scene = nullptr;
        gDataMgr->GetUserinfo().lastFubenId = c.fought;
        Select(c.fought);
        OpenView();
        CopyChapterUI& view = gCopyChapterUI();
        const int pagesBefore = view.PageCount();
        // Selects the stage again after the view has opened, so that the cost window is for this
        // stage whatever opening did to the selection.
        Select(c.fought);
        view.TheWindowOfEnsureFight(true);
        driver.Tap("CostPanel/BlackImage/SureFightButton");
        ASSERT_TRUE(StepUntil([this] { return scene != nullptr; }));
        gDataMgr->GetUserinfo().lastFubenId = c.next;
        scene->finish(true, 0, -1);
        engine::Widget* panel = driver.Find("MainPanel/ChapRewardPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->IsVisible());
        EXPECT_TRUE(panel->IsTouchEnabled()) << "takes the view's touches while the effect plays";
        EXPECT_EQ(panel->GetLocalZOrder(), 30);
        // Just short of the half second the effect waits; the loop below then allows up to 40
        // steps of 0.1 seconds for the panel to appear.
        Step(0.45f);
        EXPECT_FALSE(panel->IsVisible()) << "the effect starts after half a second";
        for (int i = 0; i < 40 && !panel->IsVisible(); ++i) Step(0.1f);
        ASSERT_TRUE(panel->IsVisible());

        const Value& row = RewardRow(c.fought);
        std::vector<std::pair<std::int64_t, std::int64_t>> expected;  // {category, count}
        // The category is the column's position: 1 money, 2 pieces, 3 cards, 4 items. It rises
        // once per column, even for a column without entries, so that later categories keep their
        // numbers.
        int category = 1;
        for (const char* column : {"moneyReward2", "pieceReward2", "cardReward2", "itemReward2"}) {
            for (const Value* pair : table::RewardEntries(row.at(column)))
                expected.push_back({category, engine::AsInt((*pair)[1]).value_or(0)});
            ++category;
        }
        ASSERT_FALSE(expected.empty());
        // Rewards fill the ten slots from the first one, and the slots left over are hidden. Slots
        // count from 1, hence expected[slot - 1].
        for (int slot = 1; slot <= 10; ++slot) {
            SCOPED_TRACE(slot);
            const std::string path = "ChapRewardPanel/blackImage/Reward" + std::to_string(slot);
            const bool used = static_cast<std::size_t>(slot) <= expected.size();
            EXPECT_EQ(driver.Find(path)->IsVisible(), used);
            if (used) {
                EXPECT_EQ(Text(path + "/Panel/LabelCount"), "X" + std::to_string(expected[slot - 1].second));
            }
        }
        driver.Tap("ChapRewardPanel/blackImage/ensureButton");
        // The button passes all the rewards on in one call. The recorder runs the continuation at
        // once, so the state after the reward window can be checked right away.
        EXPECT_EQ(trace.Count("rising(" + std::to_string(expected.size()) + ")"), 1);
        ASSERT_FALSE(risen.empty());
        EXPECT_EQ(risen[0].type, expected[0].first);
        // At the end of a part the view closes and the part map takes over, so there is no new
        // page to check.
        if (c.partEnd) {
            EXPECT_FALSE(view.IsIn()) << "back to the part map";
            EXPECT_EQ(gCopyCommonUI().State(), CopyCommonUI::MAINLY);
            continue;
        }
        EXPECT_FALSE(panel->IsVisible());
        Step(0.4f);
        // One page is added for the chapter just opened. GetCurPageIndex counts from 0 and the
        // view's own page functions from 1, so with two pages before, the new one is index 2 and
        // page 3.
        ASSERT_EQ(view.PageCount(), pagesBefore + 1);
        EXPECT_EQ(view.Pages()->GetCurPageIndex(), pagesBefore) << "on the new chapter";
        // Only the first stage of the new chapter is open.
        for (int s = 1; s <= 10; ++s) EXPECT_EQ(view.PageStageNode(pagesBefore + 1, s)->IsVisible(), s == 1) << s;
        EXPECT_EQ(view.PageMap(pagesBefore + 1)->GetChildByName("line1"), nullptr) << "the copied page has no lines";
        ASSERT_NE(view.Arrow(pagesBefore + 1), nullptr);
        // the arrow marks the newest stage except while the beginner guide leads the way
        EXPECT_EQ(view.Arrow(pagesBefore + 1)->IsVisible(),
                  !gUIMgr->IsShowNewUserGuide() && !gDataMgr->GetUserinfo().isNewerFlag);
        // This case stays on the chapter view, so it is hidden here before the next case opens it
        // again.
        view.DidHide();
    }
}

}  // namespace

// The world boss screen over the loopback game server: the report log across openings, the
// formats, the target score, the MVP stand-in, the refused replies and the attack through a test
// battle scene back to a refreshed screen.
#include <gtest/gtest.h>

#include "engine/ui/image_widgets.h"
#include "engine/ui/scroll_view.h"
#include "game/common/global_ref.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/prop_list_data.h"
#include "game/data/reader/config_reader.h"
#include "game/ui/boss/world_boss_data.h"
#include "game/ui/boss/world_boss_ui.h"
#include "game/ui/copy/copy_neighbours.h"
#include "game/ui/fight/fight_data.h"
#include "game/ui/screen_maker.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "support/kept_screens.h"
#include "support/net_client.h"
#include "support/recording_fight_scene.h"
#include "support/screen_driver.h"
#include "../recording_ports.h"

namespace {

using engine::Value;


// A team controller that notes the team set openings.
class RecordingTeam : public TeamCtlPort {
public:
    // Keeps a reference to the fixture's vector, so the record stays readable there whatever
    // becomes of the controller, and the vector must outlive it.
    explicit RecordingTeam(std::vector<int>& opened) : opened_(opened) {}
    void EnterTeamSet(const TeamSetArgs& args) override { opened_.push_back(args.teamType); }
    void ExitTeamSet() override {}
    void DestroyTeamSet() override {}
    void EnterCardList(std::shared_ptr<CardListTarget>) override {}
    void ExitCardList() override {}
    void DestroyCardList() override {}
    void SetCardListData(std::shared_ptr<CardListTarget>) override {}

private:
    std::vector<int>& opened_;
};

// Builds a report in the server's nested shape, which differs from the flat one FormatReport
// takes. Without a hurt value the key is left out altogether instead of being set to 0, so the
// missing-field case can be tested.
Value Report(int type, std::int64_t id, std::optional<std::int64_t> hurt) {
    Value inner{{"User_Name", "甲"}, {"Monster_Id", 202001}};
    if (hurt) inner["hurt"] = *hurt;
    return {{"log_type", type}, {"reportID", id}, {"report", inner}};
}

// Builds a successful information reply. The remaining time of 3725 s reads 01:02:05, the ranking
// has four entries, and the default MVP is an empty object, which makes the screen fall back to
// the player.
Value InfoReply(Value reports, Value mvp = Value::object(), std::int64_t hp = 880000) {
    return {{"result", true},
            {"code", 1000},
            {"data",
             {{"Monster_Id", 202001}, {"Health", hp}, {"cutdowntime", 3725}, {"value", 0},
              {"rank", Value::parse(R"([{"index":1,"User_Name":"A","hurt":9},{"index":2,"User_Name":"B","hurt":8},
                                        {"index":3,"User_Name":"C","hurt":7},{"index":4,"User_Name":"D","hurt":6}])")},
              {"mvp", std::move(mvp)}, {"report", std::move(reports)}}}};
}

class WorldBossTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        OpenScreens();
        // The level and name are set to known values because the MVP panel shows them when the
        // reply names nobody.
        gDataMgr->GetUserinfo().level = 45;
        gDataMgr->GetUserinfo().userName = "勇者";
        // The scene member stays null until the catalogue creates a battle scene, so tests wait
        // for it to become non-null to know that a battle has begun.
        test_support::RegisterNewKept<PvEFightScenePort>(gUIMgr->Catalogue(), scene);
        // Replaces a global hook with one that captures this fixture, so TearDown has to reset it.
        gCopyNeighbours().OpenRecoverTip = [this](int type) { recovers.push_back(type); };
        gUIMgr->Catalogue().Register<MainSceneCtlPort>([this] { return std::make_unique<framework_test::RecordingMainScene>(main); });
        gUIMgr->Catalogue().Register<TeamCtlPort>([this] { return std::make_unique<RecordingTeam>(team); });
        ConnectGame();
    }
    void TearDown() override {
        gUIMgr->CloseWorldBossUI();
        ResetCopyNeighbours();
        NetClientTest::TearDown();
    }
    // Returns null both when there is no controller and when the controller has no open screen, so
    // a null result means the screen is closed.
    WorldBossUI* Screen() const {
        auto* ctl = dynamic_cast<WorldBossCtl*>(gUIMgr->Catalogue().Find<WorldBossCtlPort>());
        return ctl != nullptr ? ctl->UI() : nullptr;
    }
    // Opens the screen and waits for the information reply to fill it.
    void Open() {
        // Counting the earlier requests first makes a second opening wait for its own request
        // rather than be satisfied by the previous one.
        const std::size_t asked = servers->game.ReceivedWith(1310).size();
        gUIMgr->OpenWorldBossUI();
        // A failed ASSERT in this helper leaves only the helper; the calling test carries on.
        ASSERT_NE(Screen(), nullptr);
        driver = testing_support::ScreenDriver(Screen()->GetUILayer());
        ASSERT_TRUE(StepUntil([&] { return servers->game.ReceivedWith(1310).size() > asked; }));
        // Ends on either outcome: the boss name filled in by a good reply, or a message box after
        // a refusal. The result is not asserted, so each test checks which of the two it got.
        StepUntil([this] { return driver.TextOf("Boss_Panel/Name_Label") != "" || !boxes.empty(); }, 500);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        auto* list = driver.Get<engine::ListView>("reportPanel/reportList");
        for (int i = 0; i < list->GetItemCount(); ++i) out.push_back(dynamic_cast<engine::Label*>(list->GetItem(i))->GetText());
        return out;
    }
    // A request without the field gives -1, which keeps it apart from a request that really sent
    // 0.
    static std::int64_t SentReportId(const std::vector<testserver::Message>& sent, std::size_t i) {
        return engine::GetInt(sent[i].json, "reportID").value_or(-1);
    }

    test_support::RecordingFightScene* scene = nullptr;
    std::vector<int> recovers;
    framework_test::Trace main;  // what the main scene was asked
    std::vector<int> team;       // the team types the team set opened with
    testing_support::ScreenDriver driver;
};

TEST_F(WorldBossTest, Formats) {
    EXPECT_EQ(WorldBossData::GetFormatedTime(3725), "01:02:05");
    EXPECT_EQ(WorldBossData::GetFormatedTime(86399), "23:59:59");
    EXPECT_EQ(WorldBossData::GetFormatedTime(0), "00:00:00");
    // Hours do not wrap at a day: 360000 / 3600 = 100.
    EXPECT_EQ(WorldBossData::GetFormatedTime(360000), "100:00:00");
    EXPECT_EQ(WorldBossData::FormatDamage(999999), "999999");
    // From one million on, the number is cut down to whole units, not rounded: 2500000 becomes 2
    // of 百万, 25000000 becomes 2 of 千万 and 250000000 becomes 2 of 亿.
    EXPECT_EQ(WorldBossData::FormatDamage(1000000), "1百万");
    EXPECT_EQ(WorldBossData::FormatDamage(2500000), "2百万");
    EXPECT_EQ(WorldBossData::FormatDamage(25000000), "2千万");
    EXPECT_EQ(WorldBossData::FormatDamage(250000000), "2亿");
    const auto line = [](int type, std::int64_t damage) {
        return WorldBossData::FormatReport(Value{{"reportType", type}, {"userName", "甲"}, {"bossId", 202001}, {"damage", damage}});
    };
    // The name and level come from the configuration, so the expected lines follow the table if
    // its values change.
    const std::string boss = WorldBossData::GetBossConf(Value(202001))->name;
    const std::string lv = std::to_string(WorldBossData::GetBossConf(Value(202001))->level);
    EXPECT_EQ(line(1, 999999), "甲 奋勇一击，对 " + boss + " Lv" + lv + " 造成了 999999 点伤害!");
    // Reaching 1000000 both shortens the number and adds the leading exclamation; 999999 gets
    // neither.
    EXPECT_EQ(line(1, 1000000), "哗! 甲 奋勇一击，对 " + boss + " Lv" + lv + " 造成了 1百万 点伤害!");
    EXPECT_EQ(line(2, 0), "喜大普奔! 甲 成功击败了 " + boss + " Lv" + lv + ", 获得了稀有的战利品!");
    EXPECT_EQ(line(3, 0), "甲深藏功与名, 在击败 " + boss + " Lv" + lv + " 过程中居功至伟，获得额外贡献奖励!");
    // An unknown report type yields an empty line instead of an error.
    EXPECT_EQ(line(9, 0), "");
}

TEST_F(WorldBossTest, TargetScoreFromTheScoreTab) {
    // A score of 0 aims at 100 and a score of 300 at 600, while 2000 gives 0 rather than a higher
    // target.
    EXPECT_EQ(WorldBossData::GetTargetScore(0), 100);
    EXPECT_EQ(WorldBossData::GetTargetScore(300), 600);
    EXPECT_EQ(WorldBossData::GetTargetScore(2000), 0);
}

TEST_F(WorldBossTest, TheLogKeepsTwentyLinesNewestFirst) {
    WorldBossData data;
    Value many = Value::array();
    // Batches arrive oldest first. 18 + 5 = 23 lines exceed the limit of 20, so u1 to u3 fall out,
    // u23 ends up in front and u4 at the back.
    for (int i = 1; i <= 18; ++i) many.push_back(Value{{"reportType", 2}, {"userName", "u" + std::to_string(i)}, {"id", i}});
    data.PushReports(many);
    Value five = Value::array();
    for (int i = 19; i <= 23; ++i) five.push_back(Value{{"reportType", 2}, {"userName", "u" + std::to_string(i)}, {"id", i}});
    data.PushReports(five);
    ASSERT_EQ(data.GetReports().size(), 20u);
    EXPECT_NE(data.GetReports().front().find("u23"), std::string::npos);
    EXPECT_NE(data.GetReports().back().find("u4 "), std::string::npos) << "the three oldest are dropped";
    EXPECT_EQ(data.GetReportId(), 23);
    // An empty batch must not reset the last id, or the next request would ask for old reports
    // again.
    data.PushReports(Value::array());
    EXPECT_EQ(data.GetReportId(), 23);
}

TEST_F(WorldBossTest, ReportsCarryOverOpeningsAndTheLastIdIsSentNext) {
    // Ids 5, 6 and 7 cover a hit just below one million, a hit without a hurt value and a kill;
    // the screen lists them in reverse.
    servers->game.OnReply(1310, InfoReply(Value::array({Report(1, 5, 999999), Report(1, 6, std::nullopt), Report(2, 7, 0)})));
    Open();
    // With no report received yet, the first request sends 0.
    EXPECT_EQ(SentReportId(servers->game.ReceivedWith(1310), 0), 0);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("喜大普奔! ", 0), 0u) << "report 7 on top";
    EXPECT_NE(lines[1].find(" 造成了 0 点伤害!"), std::string::npos) << "a report without hurt counts 0";
    EXPECT_EQ(lines[2].find("哗"), std::string::npos);
    EXPECT_EQ(driver.TextOf("TimePanel/RemainTime_Label"), "01:02:05");
    EXPECT_EQ(driver.TextOf("damagePanel/rankPanel3/lblPlayerName"), "C");
    EXPECT_EQ(driver.TextOf("damagePanel/rankPanel1/lblDamage"), "9");
    EXPECT_EQ(driver.TextOf("scorePanel/scoreTargetLabel"), "100");
    EXPECT_EQ(driver.TextOf("MvpPanel/Name_Label"), "勇者")
        << "an empty MVP shows the player's own values";
    EXPECT_EQ(driver.TextOf("MvpPanel/Level_Label"), "Lv.45");
    // Two seconds off 3725 leaves 3723, which reads 01:02:03, so the countdown runs on the client
    // without another reply.
    StepSeconds(2);
    EXPECT_EQ(driver.TextOf("TimePanel/RemainTime_Label"), "01:02:03");

    gUIMgr->CloseWorldBossUI();
    servers->game.OnReply(1310, InfoReply(Value::array({Report(1, 8, 1000000)})));
    Open();
    // Index 1 is the second opening's request. It carries 7, the last id of the first batch, so
    // the log data has outlived the closed screen.
    EXPECT_EQ(SentReportId(servers->game.ReceivedWith(1310), 1), 7);
    lines = Lines();
    ASSERT_EQ(lines.size(), 4u) << "the earlier lines stay";
    // Report 8 did exactly 1000000 damage, so the exclamation identifies it as the new top line.
    EXPECT_EQ(lines[0].rfind("哗! ", 0), 0u);
}

TEST_F(WorldBossTest, HitPointsAtOrBelowZeroShowAnEmptyBar) {
    // Zero and a negative value both have to give 0 percent; 440000 gives its share of the
    // configured hit points.
    for (std::int64_t hp : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{440000}}) {
        SCOPED_TRACE(hp);
        servers->game.OnReply(1310, InfoReply(Value::array(), Value{{"User_Name", "M"}, {"Vip_Level", 20}}, hp));
        Open();
        const float expected = hp > 0 ? 100.0f * static_cast<float>(hp) / static_cast<float>(WorldBossData::GetBossConf(Value(202001))->hp) : 0.0f;
        EXPECT_FLOAT_EQ(driver.Get<engine::LoadingBar>("Boss_Panel/HP_ProgressBar")->GetPercent(), expected);
        EXPECT_EQ(driver.TextOf("MvpPanel/Name_Label"), "M");
        // Closed on each pass so that the next Open builds a new screen and requests the newly
        // scripted reply.
        gUIMgr->CloseWorldBossUI();
    }
}

TEST_F(WorldBossTest, AClosedEventShowsTheOpeningTimeAndLeavesTheLayout) {
    servers->game.OnReply(1310, Value{{"result", false}, {"code", 1303}});
    Open();
    // Open tolerates a timeout, so the box is asserted here before the labels are checked for
    // being left unfilled.
    ASSERT_TRUE(StepUntil([this] { return !boxes.empty(); }));
    EXPECT_EQ(driver.TextOf("Boss_Panel/Name_Label"), "");
    EXPECT_EQ(driver.TextOf("scorePanel/scoreTargetLabel"), "--") << "the layout's own value";
}

TEST_F(WorldBossTest, TooLittleBpOpensTheTipAndTheScreenStays) {
    servers->game.OnReply(1311, Value{{"result", false}, {"code", 1305}});
    Open();
    driver.Tap("Fight_Button");
    ASSERT_TRUE(driver.IsVisible("fightPanel"));
    driver.Tap("fightPanel/fullFightButton");
    ASSERT_TRUE(StepUntil([this] { return !recovers.empty(); }));
    // The 2 is the type handed to the recovery tip hook.
    EXPECT_EQ(recovers, std::vector<int>{2});
    // Choosing the full attack sets this flag even though the server then refuses the attack.
    EXPECT_TRUE(gFightOtherData().isFifthFight);
    EXPECT_EQ(engine::GetInt(servers->game.ReceivedWith(1311)[0].json, "attack_type"), 2);
    EXPECT_NE(Screen(), nullptr);
    EXPECT_EQ(driver.Find("fightPanel"), nullptr) << "the attack panel is taken out";
}

TEST_F(WorldBossTest, AnAttackPlaysTheBattleAndReopensAFreshScreen) {
    Open();
    driver.Tap("Fight_Button");
    driver.Tap("fightPanel/normalFightButton");
    ASSERT_TRUE(StepUntil([this] { return scene != nullptr; }));
    EXPECT_FALSE(gFightOtherData().isFifthFight);
    EXPECT_EQ(scene->fightType, FightData::BOSS_FIGHT);
    EXPECT_EQ(Screen(), nullptr) << "the screen closed before the battle";
    // A win without a follow-up screen brings the boss screen back, and the second 1310 request
    // shows that it reloads its data.
    scene->finish(true, 0, -1);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return servers->game.ReceivedWith(1310).size() == 2; }));

    // Cleared so that the next wait detects the second battle's scene; the old pointer would
    // satisfy it at once.
    scene = nullptr;
    // The first screen was closed for the battle, so the driver has to be pointed at the new
    // screen's layer.
    driver = testing_support::ScreenDriver(Screen()->GetUILayer());
    driver.Tap("Fight_Button");
    driver.Tap("fightPanel/normalFightButton");
    ASSERT_TRUE(StepUntil([this] { return scene != nullptr; }));
    // A defeat that names the team set as the next screen opens that instead of returning to the
    // boss.
    scene->finish(false, 0, UIDef::UI_ID_TEAM_SET);
    EXPECT_EQ(Screen(), nullptr) << "the defeat advice opens instead";
    ASSERT_EQ(team.size(), 1u) << "the advice's team set";
    EXPECT_EQ(team[0], TeamListData::TEAM_TYPE_EXPLORE) << "a boss battle is no PvP: the explore team";
}

TEST_F(WorldBossTest, BackClosesAndShowsTheHomePage) {
    Open();
    // Drops whatever opening the screen recorded, so the comparison below covers only what the
    // back button causes.
    main.clear();
    driver.Tap("Back_Button");
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(main, (framework_test::Trace{"main:HyperlinkOpenSubUI(" + std::to_string(UIDef::UI_ID_MIAN_PAGE) + ")"}))
        << "the main scene switches to the home page";
}

}  // namespace

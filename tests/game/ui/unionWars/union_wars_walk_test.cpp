// One officer's way through the guild wars against the bundled test server: open the frame,
// tap a city and apply to attack it, join a city battle, reorder its fighters, watch the current
// battle at speed to its banner, and replay a record's duel and come back to it.
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/ui/competition/competition_fixture.h"
#include "game/ui/screen_maker.h"
#include "game/ui/unionWars/union_wars_current.h"
#include "game/ui/unionWars/union_wars_fixture.h"
#include "game/ui/unionWars/union_wars_record.h"

namespace wars_test {
namespace {

class UnionWarsWalkTest : public UnionWarsTest {
protected:
    void BeforeHome() override {
        UnionWarsTest::BeforeHome();
        RegisterNewScreen<PvPFightScenePort>(gUIMgr->Catalogue(),
                                             [this] { return std::make_shared<competition_test::FakeBattleScene>(battles); });
    }
    std::vector<std::shared_ptr<competition_test::Battle>> battles;
};

TEST_F(UnionWarsWalkTest, AnOfficerAppliesJoinsReordersAndReplays) {
    data_links::RegisterUserInfoUpdate(&gDataMgr->GetUserinfo());  // as the login's player record does
    // The server's round is in its preparation: the fight starts in ten minutes.
    servers->UnionWars().SetClock([this] { return Now(); });
    servers->UnionWars().SetPhase(testserver::UnionWarsBook::Phase::Preparation);
    gUIMgr->OpenUnionWars(Value(1));
    ASSERT_TRUE(StepUntil([&] { return gUnionWars().IsOpen() && Got(servers->game, 2402) == 1; }));
    Settle();
    Tap(Map("mainBlackImage1/city_7"));
    Settle();
    ASSERT_TRUE(Map("cityInforPanel").IsVisible());
    Tap(Map("cityInforPanel/funcButton"));
    Settle();
    EXPECT_EQ(Box(), "申请成功！");
    CloseBox();
    EXPECT_TRUE(Map("mainBlackImage1/city_7/cityImage/RedImage").IsVisible());

    servers->game.OnReply(2406, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", Value::array({
        {{"User_Zone_Id", 20005}, {"User_Name", "成员甲"}, {"Order", 1}}, {{"User_Zone_Id", 20001}, {"User_Name", "测试玩家"}, {"Order", 2}}})}});
    // the server keeps the order of its own list; this list stands in for it, so its reorder does too
    servers->game.OnReply(2407, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", Value::array({20001, 20005})}});
    Menu(2);
    auto& entry = *gUnionWarsApply().ApplyList().GetItem(0);
    Tap(*engine::FindWidget<engine::Widget>(entry, "fightButton", UnionWarsApply::kLayoutFile));
    Settle();
    EXPECT_EQ(Last(2408)["City_Id"], 5);
    // The server counts the player in and pushes the new count.
    ASSERT_TRUE(StepUntil([&] {
        return TextOf(*engine::FindWidget<engine::Widget>(*gUnionWarsApply().ApplyList().GetItem(0), "limitLabel", UnionWarsApply::kLayoutFile)) ==
               "人数: 5/15";
    }));
    EXPECT_EQ(servers->UnionWars().Applications()["MyApplyCityId"], 5);
    Tap(*engine::FindWidget<engine::Widget>(*gUnionWarsApply().ApplyList().GetItem(0), "touchPanel", UnionWarsApply::kLayoutFile));
    Settle();
    Tap(*engine::FindWidget<engine::Widget>(*gUnionWarsApply().MemberList().GetItem(1), "blackImage/upButton", UnionWarsApply::kLayoutFile));
    Tap(gUnionWarsApply().W("orderImage/sureButton"));
    Settle();
    EXPECT_EQ(Last(2407)["Applyer_List"], Value::array({20001, 20005}));

    // The fight starts in ten minutes: the countdown runs down at speed, then the fighting plays.
    Menu(5);
    UnionWarsCurrent& current = gUnionWarsCurrent();
    EXPECT_EQ(TextOf(current.W("cutDownpanel/countdownLabel")), "00:10:05");
    for (int s = 0; s < 700 && current.IsCounting(); ++s) Step(1.0f);
    Settle();
    ASSERT_EQ(Got(servers->game, 2412), 1u);
    std::vector<std::string> results;
    bool wasShown = false;
    for (int f = 0; f < 2000 && current.EndPieces().empty(); ++f) {
        Step(0.05f);
        const bool shown = current.W("attackSImage").IsVisible();
        if (shown && !wasShown) results.push_back(dynamic_cast<engine::ImageView&>(current.W("attackSImage")).GetImage().name);
        wasShown = shown;
    }
    ASSERT_TRUE(current.W("endImage").IsVisible()) << "played to its banner";
    RunSeconds(1);
    ASSERT_TRUE(current.W("attackSImage").IsVisible()) << "the last guild battle's result";
    results.push_back(dynamic_cast<engine::ImageView&>(current.W("attackSImage")).GetImage().name);
    ASSERT_EQ(results.size(), 3u) << "after each of the three guild battles fought";
    for (const auto& [i, mark] : {std::pair{0, "guild_win.png"}, std::pair{1, "guild_fail.png"}, std::pair{2, "guild_win.png"}})
        EXPECT_NE(results[static_cast<std::size_t>(i)].find(mark), std::string::npos) << i;
    using P = UnionWarsCurrent::Piece;
    EXPECT_EQ(current.EndPieces(), (std::vector<P>{{"【白鹿】", {249, 206, 4}}, {"击败", {255, 255, 255}}, {"【青云】", {249, 206, 4}},
                                                    {"，占领了城池。", {255, 255, 255}}}));
    Tap(current.W("returnButton"));
    Settle();
    EXPECT_EQ(gUnionWars().RunningModel(), 1);

    Menu(4);
    ASSERT_EQ(gUnionWarsRecord().RecordList().GetItemCount(), 1);
    Tap(*gUnionWarsRecord().RecordList().GetItem(0));
    Settle();
    auto& duels = gUnionWarsRecord().DuelList();
    ASSERT_GE(duels.GetItemCount(), 3);
    Tap(*engine::FindWidget<engine::Widget>(*duels.GetItem(2), "replayButton", UnionWarsRecord::kLayoutFile));
    ASSERT_TRUE(StepUntil([&] { return !battles.empty(); }));
    EXPECT_EQ(Last(2413)["fight_path"], "wars/2/5/1.json");
    battles[0]->finish(true, 0, -1);
    Step(0);
    EXPECT_TRUE(gUnionWars().IsOpen()) << "the frame stands as it was after the replay";
    EXPECT_TRUE(gUnionWarsRecord().W("tipsPanel").IsVisible());
}

}  // namespace
}  // namespace wars_test

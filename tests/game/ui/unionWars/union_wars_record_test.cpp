// The guild-war records: the filter, the rows, the duel panel of one city's guild battles and a
// duel's replay as an arena replay.
#include "game/ui/competition/competition_fixture.h"
#include "game/ui/screen_maker.h"
#include "game/ui/unionWars/union_wars_fixture.h"
#include "game/ui/unionWars/union_wars_record.h"

namespace wars_test {
namespace {

class UnionWarsRecordTest : public UnionWarsTest {
protected:
    // The base step runs first because it sets up the silent audio backend and the sound manager.
    // Then the maker for PvPFightScenePort is replaced by one that builds a fake scene reporting
    // to `battles`, so that a replay can be entered and inspected without a real fight.
    void BeforeHome() override {
        UnionWarsTest::BeforeHome();
        RegisterNewScreen<PvPFightScenePort>(gUIMgr->Catalogue(),
                                             [this] { return std::make_shared<competition_test::FakeBattleScene>(battles); });
    }
    // The answer to 2411 is set before the frame opens, because the records module asks for its
    // list as soon as Menu(4) selects it.
    void OpenRecords(const Value& list) {
        servers->game.OnReply(2411, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", list}});
        OpenWars();
        Menu(4);
    }
    // `i` counts from one, as the rows are read on screen, while GetItem counts from zero. The
    // path must exist in the row, since the found widget is dereferenced unchecked.
    std::string RowText(engine::ListView& list, int i, const std::string& path) {
        return TextOf(*engine::FindWidget<engine::Widget>(*list.GetItem(i - 1), path, UnionWarsRecord::kLayoutFile));
    }
    bool RowShows(engine::ListView& list, int i, const std::string& path) {
        return engine::FindWidget<engine::Widget>(*list.GetItem(i - 1), path, UnionWarsRecord::kLayoutFile)->IsVisible();
    }
    // Gains an entry when a battle scene is entered, so an empty vector means that no replay has
    // started.
    std::vector<std::shared_ptr<competition_test::Battle>> battles;
};

TEST_F(UnionWarsRecordTest, TheFilterNeedsNoRequestAndRowsAreTitledByTheirRound) {
    // Numbers and texts are mixed on purpose: round "2", type "2", city "3" and isWin "0" must
    // read like their numbers. The page starts on the attack filter, so the two records of type 1
    // show and the defence of city 3 does not.
    OpenRecords(Value::array({{{"round", "2"}, {"type", 1}, {"CityId", 5}, {"isWin", 1}},
                              {{"round", 1}, {"type", "2"}, {"CityId", "3"}, {"isWin", 0}},
                              {{"round", 3}, {"type", 1}, {"CityId", 8}, {"isWin", "0"}}}));
    engine::ListView& list = gUnionWarsRecord().RecordList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(RowText(list, 1, "titleImage/titleLabel"), "第二回合(8:10 - 8:30)");
    EXPECT_EQ(RowText(list, 1, "blackImage/cityLabel"), "长安");
    EXPECT_EQ(RowText(list, 1, "blackImage/inforLabel"), "您的公会战斗获胜了！");
    EXPECT_EQ(RowText(list, 2, "blackImage/inforLabel"), "您的公会战斗失败了！");
    EXPECT_FALSE(RowShows(list, 1, "blackImage/limitLabel"));
    // Counts requests of every id, so the comparison at the end would also notice a filter tap
    // that asked for something other than the record list.
    const std::size_t asked = servers->game.Received().size();
    Tap(gUnionWarsRecord().W("defentButton"));
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(RowText(list, 1, "blackImage/cityLabel"), "古罗马");
    Tap(gUnionWarsRecord().W("attackButton"));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(servers->game.Received().size(), asked) << "the filter sends nothing";
}

TEST_F(UnionWarsRecordTest, TheDuelPanelListsTheGuildBattlesAndItsReplayEntersTheArenaReplay) {
    // The single record supplies the city and the round that its tap must send on. The answer to
    // 2410 holds two guild battles, the first with one duel and the second with none, so both the
    // filled and the empty `fightData` are laid out.
    OpenRecords(Value::array({{{"round", 2}, {"type", 1}, {"CityId", 5}, {"isWin", 1}}}));
    servers->game.OnReply(2410, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", Value::array({
        {{"attackUnionInfo", {{"name", "青云"}, {"players", 4}}}, {"defentUnionInfo", {{"name", "白鹿"}, {"players", 3}}}, {"winner", 1},
         {"fightData", Value::array({{{"order", 1}, {"winner", 1}, {"attackInfo", {{"name", "甲"}}}, {"defentInfo", {{"name", "乙"}}},
                                      {"Fight_Data_Path", "wars/2/5/1.json"}}})}},
        {{"attackUnionInfo", {{"name", "赤焰"}, {"players", 2}}}, {"defentUnionInfo", {{"name", "青云"}, {"players", 4}}}, {"winner", 0},
         {"fightData", Value::array()}}})}});
    Tap(*gUnionWarsRecord().RecordList().GetItem(0));
    Settle();
    EXPECT_EQ(Last(2410)["City_Id"], 5);
    EXPECT_EQ(Last(2410)["Round"], 2);
    ASSERT_TRUE(gUnionWarsRecord().W("tipsPanel").IsVisible());
    engine::ListView& duels = gUnionWarsRecord().DuelList();
    // A battle takes three rows plus one for each duel: 3 + 1 for the first and 3 + 0 for the
    // second make 7.
    ASSERT_EQ(duels.GetItemCount(), 7) << "title, guilds, one duel, talk; then title, guilds, talk";
    EXPECT_EQ(RowText(duels, 1, "titleImage_0/Label"), "第1轮");
    // The title row contains a replayButton widget too, which has to be hidden there.
    EXPECT_FALSE(RowShows(duels, 1, "replayButton"));
    EXPECT_EQ(RowText(duels, 2, "attacklabel_0"), "进攻：青云(4人)");
    EXPECT_EQ(RowText(duels, 2, "defentlabel_0"), "防守：白鹿(3人)");
    EXPECT_EQ(RowText(duels, 3, "orderLabel"), "第1场");
    EXPECT_EQ(RowText(duels, 3, "play1"), "甲");
    EXPECT_EQ(RowText(duels, 4, "TalkLabel"), "【青云】击败了【白鹿】");
    EXPECT_EQ(RowText(duels, 5, "titleImage_0/Label"), "第2轮");
    // The talk line names the winner first. In the second battle `winner` is 0, so the defender 青云
    // stands before the attacker 赤焰, the reverse of row 4, where `winner` is 1.
    EXPECT_EQ(RowText(duels, 7, "TalkLabel"), "【青云】击败了【赤焰】");
    // The replay's reply reaches the battle while another page of the frame shows.
    servers->game.HoldReplies(true);
    // GetItem counts from zero here, so item 2 is the third row, the only duel in the list.
    Tap(*engine::FindWidget<engine::Widget>(*duels.GetItem(2), "replayButton", UnionWarsRecord::kLayoutFile));
    ASSERT_TRUE(StepUntil([&] { return Got(servers->game, 2413) == 1; }));
    // The page is changed while the reply is still held back. The rules page sends no request of
    // its own, so the reply released below is the replay's.
    Menu(6);
    ASSERT_EQ(gUnionWars().RunningModel(), 6);
    EXPECT_TRUE(battles.empty());
    servers->game.HoldReplies(false);
    servers->game.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return !battles.empty(); })) << "replay entered";
    EXPECT_EQ(Last(2413)["fight_path"], "wars/2/5/1.json") << "sent as received";
    EXPECT_EQ(battles[0]->record.fightType, FightData::ARENA_REPLAY);
    EXPECT_FALSE(battles[0]->background.has_value()) << "the default background";
    // Ends the fake battle by hand. The guild-war frame must have stayed open behind it, so the
    // player returns to where the replay was started.
    battles[0]->finish(true, 0, -1);
    Step(0);
    EXPECT_TRUE(gUnionWars().IsOpen());
}

TEST_F(UnionWarsRecordTest, AFailedReplayEntersNoBattle) {
    // With no record there is no row to tap, so the replay is requested directly through gNetReq.
    // The refusal with 1003 is armed beforehand for that one request.
    OpenRecords(Value::array());
    servers->UnionWars().FailNext(2413, 1003);
    gNetReq->UnionWarsRecordReplayReq(Value("wars/x.json"));
    // Waiting for the request and then settling gives the refusal time to arrive. Without this,
    // `battles` would be empty simply because nothing had been answered yet.
    ASSERT_TRUE(StepUntil([&] { return Got(servers->game, 2413) == 1; }));
    Settle();
    EXPECT_TRUE(battles.empty());
}

}  // namespace
}  // namespace wars_test

// Malformed replies to the competition screens: missing fields and texts where numbers belong
// each give a log line or the screen's box, change nothing shown and crash nothing.
#include "competition_fixture.h"
#include "game/net/net_request.h"
#include "game/ui/competition/rank_fight_ui.h"
#include "game/ui/rankingList/rankingList_data.h"
#include "game/ui/train_tower/train_tower.h"

namespace competition_test {
namespace {

// One row of the table: reply is bound to id, ask sends the request that fetches it, and the last
// two fields say what has to be seen. A null logged or a false box means that this sign is not
// checked, not that it must be absent.
struct MalformedCase {
    const char* name;
    std::uint32_t id;
    const char* reply;  // JSON
    std::function<void()> ask;
    const char* logged;  // a log line containing this, or nothing
    bool box;            // the screen's box
};

class CompetitionMalformedTest : public CompetitionTest, public testing::WithParamInterface<MalformedCase> {};

// First fills the screens with good replies, notes what they show, and then sends one bad reply
// and compares. The comparison has a meaning because there is something to lose: a rank, a rest
// count and a loaded ranking list.
TEST_P(CompetitionMalformedTest, GivesALineOrABoxAndChangesNothing) {
    const MalformedCase& c = GetParam();
    // Opening on the tower and then switching to the ranked fight visits both tabs before a bad
    // reply comes, since the table has replies for each of them.
    Module()->SetShouldOpenUI(UIDef::UI_ID_TOWER);
    Open();
    Module()->SetShouldOpenUI(UIDef::UI_ID_RANK_FIGHT);
    ASSERT_TRUE(WaitSent(1313, 1));
    // A sent request is not enough here: the own info must have been taken over, or the texts
    // noted below would be those of an unfilled tab.
    ASSERT_TRUE(StepUntil([] { return gRankFightUI().getOwnInfo().contains("Ranking"); }));
    gUIMgr->OpenAllRankUI();
    ASSERT_TRUE(WaitSent(1819, 1));
    Frames(3, 0.01f);
    const std::string rank = Text("lblMyRank"), rest = Text("lblRestCount");
    const std::size_t rows = gRankingListData().list_all.size();
    // Bound after the good replies have been handled, so the setup isn't disturbed. The parsed
    // value is dereferenced unchecked, so a reply in the table has to be valid JSON even when its
    // fields are wrong.
    servers->game.OnReply(c.id, *engine::ParseJson(c.reply));
    // Lines logged during the setup must not satisfy the check for c.logged.
    log.Clear();
    // 1313 and 1819 were already sent by the setup, so the wait is for one more than this count
    // rather than for a fixed number.
    const std::size_t before = Sent(c.id);
    c.ask();
    ASSERT_TRUE(WaitSent(c.id, before + 1));
    Frames(3, 0.01f);
    if (c.logged != nullptr) {
        EXPECT_TRUE(log.Contains(c.logged)) << log.Joined();
    }
    if (c.box) {
        EXPECT_NE(BoxText(), "");
    }
    EXPECT_EQ(Text("lblMyRank"), rank);
    EXPECT_EQ(Text("lblRestCount"), rest);
    EXPECT_EQ(gRankingListData().list_all.size(), rows);
    // Matters most for ReplayWithoutRecord: its result is true, yet without a record no battle may
    // start.
    EXPECT_TRUE(battles.empty());
}

// The lambdas run inside the test body, when the screens they reach exist. InfoWithATextResult
// carries a Ranking of 9, which would show up as a changed lblMyRank if the text "yes" were taken
// for success.
const MalformedCase kCases[] = {
    {"InfoWithoutMyInfo", 1313, R"({"result":true,"code":1000})", [] { gRankFightUI().DidOpenUI(); }, "has no myinfo", false},
    {"InfoWithATextResult", 1313, R"({"result":"yes","code":1002,"myinfo":{"Ranking":9}})",
     [] { gRankFightUI().DidOpenUI(); }, nullptr, true},
    {"PurchaseWithoutResult", 1505, R"({"code":1000})",
     [] { gNetReq->XingZuanBuyReq({{"recharge_type", 1}, {"Order_Count", 1}}, &gRankFightUI()); }, nullptr, true},
    {"RankingOfAnUnknownType", 1819, R"({"result":true,"code":1000,"type":"abc","data":[[{"Ranking":1}]]})",
     [] { gNetReq->ReqGetRank({{"rankType", 7}}); }, nullptr, false},
    {"RankingWhoseListIsAText", 1819, R"({"result":true,"code":1000,"type":7,"data":"none"})",
     [] { gNetReq->ReqGetRank({{"rankType", 7}}); }, "holds no list", false},
    {"RankingSubListOfNoList", 1819, R"({"result":true,"code":1000,"type":10,"data":[5]})",
     [] { gNetReq->ReqGetRank({{"rankType", 10}}); }, "holds no list", false},
    {"TowerResetWithATextResult", 1606, R"({"result":"false","code":"1002"})", [] { gNetReq->RequestResetTower(); },
     nullptr, true},
    {"SweepWithoutResult", 1608, R"({"code":1608})", [] { gNetReq->TowerSaoDangReq(); }, nullptr, false},
    {"ReplayWithoutRecord", 1309, R"({"result":true,"code":1000})", [] { gNetReq->ReqFightReplay({{"logId", 1}}); },
     nullptr, false},
    {"ArenaListOfTexts", 1305, R"({"result":true,"code":1000,"data":[{"User_Zone_Id":"x","Pvp_Count":"many","Team":"none"}],"Leave_Refresh_Times":"few"})",
     [] { gNetReq->ReqEnemyList({{"isRefresh", false}}); }, nullptr, false},
    {"HistoryOfTexts", 1316, R"({"result":true,"code":1000,"data":[{"User_Fight_Log_Id":"a","Result":"won","Fight_Process":"abc"}],"fight_type":"1"})",
     [] { gNetReq->RankFightHistoryReq(1); }, nullptr, false},
};

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Replies, CompetitionMalformedTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MalformedCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace competition_test

// The ranking lists: the kinds and sub-lists, one request per list kept while the screen is open,
// the value texts by kind, the rows and the own line, the delayed rebuild and refused replies.
#include "game/ui/rankingList/rankingList_ui.h"

#include "competition_fixture.h"
#include "game/ui/rankingList/rankingList_data.h"
#include "support/world_box.h"

namespace competition_test {
namespace {

class RankingListTest : public CompetitionTest {
protected:
    // The catalogue finds the screen by its port type. The tests need the concrete class for
    // RebuildCount() and GetLayer().
    RankingListUI& Ranking() { return *dynamic_cast<RankingListUI*>(gUIMgr->Catalogue().Find<RankingListUIPort>()); }
    engine::ListView* Left() { return driver.Get<engine::ListView>("ListView_left"); }
    engine::ListView* Right() { return driver.Get<engine::ListView>("ListView_right"); }
    // The index follows the left list from the top: 0 level, 1 team, 2 story progress, 3 PVP, 4
    // boss, 5 the last kind.
    void TapKind(int index) { driver.Tap(*Left()->GetItem(index)); }
    std::string RowText(int row, const char* label) {
        return dynamic_cast<engine::Label*>(Right()->GetItem(row)->FindDescendant(label))->GetText();
    }
    // Waits for the request count and the rebuild after its reply.
    void Settle(std::size_t requests) {
        ASSERT_TRUE(WaitSent(1819, requests));
        // Together 0.03 seconds, enough for the delayed rebuild, which is still pending after
        // 0.005 and done after 0.015.
        Frames(3, 0.01f);
    }
    void OpenRanking() {
        gUIMgr->OpenAllRankUI();
        Settle(1);
    }
};

// Type 6 is the level list. It has a single sub-list, so the second sub-list button is hidden, and
// its rows show a level besides the value.
TEST_F(RankingListTest, OpeningShowsSixKindsAndAsksForTheLevelList) {
    OpenRanking();
    ASSERT_EQ(Left()->GetItemCount(), 6);
    const char* names[] = {"等级", "队伍", "副本通关", "竞技PVP", "魔灵坟场", "魔神降临"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(dynamic_cast<engine::Button*>(Left()->GetItem(i))->GetTitleText(), names[i]);
    EXPECT_EQ(LastSent(1819)["type"], 6);
    EXPECT_TRUE(Visible("btnCList_1"));
    EXPECT_FALSE(Visible("btnCList_2"));
    EXPECT_EQ(driver.Get<engine::Button>("btnCList_1")->GetTitleText(), "总经验");
    ASSERT_EQ(Right()->GetItemCount(), 3);
    EXPECT_EQ(RowText(0, "lblPRank"), "第1名");
    EXPECT_EQ(RowText(0, "lblPNormal"), "总经验：98000");
    EXPECT_EQ(RowText(0, "lblPLv"), "等级：30");
    EXPECT_EQ(Text("lblMyRank"), "我的排名：15");
    EXPECT_EQ(Text("lblCurScore"), "总经验：40000");
}

// Each row's head picture lies inside its place and its row.
TEST_F(RankingListTest, HeadPicturesLieInsideTheirRows) {
    using testing_support::BoxOf;
    OpenRanking();
    ASSERT_GT(Right()->GetItemCount(), 0);
    int pictures = 0;
    for (int i = 0; i < Right()->GetItemCount(); ++i) {
        engine::Widget* row = Right()->GetItem(i);
        engine::Widget* place = row->FindDescendant("panelHeadPic");
        engine::Widget* picture = row->FindDescendant("headPic");
        // A row may have no head, so it is skipped; the count checked after the loop keeps the
        // test from passing with no picture measured.
        if (picture == nullptr) continue;
        ++pictures;
        EXPECT_TRUE(BoxOf(*picture).Inside(BoxOf(*place))) << i << " " << BoxOf(*picture) << " outside " << BoxOf(*place);
        EXPECT_TRUE(BoxOf(*picture).Inside(BoxOf(*row))) << i;
    }
    EXPECT_GT(pictures, 0) << "the fixture's rows have heads";
}

// The level list is the first request, the team kind's two sub-lists, types 9 and 10, the second
// and third. Going back to the first sub-list must leave the total at 3 and yet bring back its
// values and heads.
TEST_F(RankingListTest, EachListIsAskedForOnceAndShownFromTheCacheAfter) {
    OpenRanking();
    TapKind(1);
    Settle(2);
    EXPECT_EQ(LastSent(1819)["type"], 9);
    driver.Tap("btnCList_2");
    Settle(3);
    EXPECT_EQ(LastSent(1819)["type"], 10);
    EXPECT_EQ(RowText(0, "lblPNormal"), "攻击：12000");
    EXPECT_FALSE(Visible("lblPLv")) << "a level only for the level kind";
    EXPECT_TRUE(Right()->GetItem(0)->FindDescendant("panelHeadPic")->GetChildren().empty()) << "\"None\": no head";
    driver.Tap("btnCList_1");
    Settle(3);
    EXPECT_EQ(Sent(1819), 3u) << "the team list again from the cache";
    EXPECT_EQ(RowText(0, "lblPNormal"), "攻防总和：21000");
    EXPECT_FALSE(Right()->GetItem(0)->FindDescendant("panelHeadPic")->GetChildren().empty());
}

// One request of type 1 fills both sub-lists, so changing to the second leaves the total at 2
// while the own line changes to that list's rank and value.
TEST_F(RankingListTest, TheBossKindAsksOnceForBothLists) {
    OpenRanking();
    TapKind(4);
    Settle(2);
    EXPECT_EQ(LastSent(1819)["type"], 1);
    driver.Tap("btnCList_2");
    Settle(2);
    EXPECT_EQ(Sent(1819), 2u);
    EXPECT_EQ(Text("lblMyRank"), "我的排名：30");
    EXPECT_EQ(Text("lblCurScore"), "一击伤害：1200");
}

TEST_F(RankingListTest, ValueTextsOfTheTowerAndTheStoryProgress) {
    OpenRanking();
    TapKind(3);
    Settle(2);
    driver.Tap("btnCList_2");
    Settle(3);
    EXPECT_EQ(LastSent(1819)["type"], 8);
    EXPECT_EQ(RowText(0, "lblPNormal"), "49层");
    EXPECT_EQ(RowText(2, "lblPNormal"), "0层");
    TapKind(2);
    Settle(4);
    EXPECT_EQ(RowText(0, "lblPNormal"), "已全部通关");
}

// The first half follows the delay: no rebuild after 0.005 seconds, exactly one after 0.015, and
// none in the next 0.03. The rows are the team's, since that kind was tapped last.
TEST_F(RankingListTest, OneRebuildFollowsTheLastAskAndARefusedReplyCachesNothing) {
    OpenRanking();
    TapKind(1);
    Settle(2);
    const int rebuilds = Ranking().RebuildCount();
    TapKind(0);  // both from the cache, the second before the first's rebuild is due
    TapKind(1);
    Frames(1, 0.005f);
    EXPECT_EQ(Ranking().RebuildCount(), rebuilds);
    Frames(1, 0.01f);
    EXPECT_EQ(Ranking().RebuildCount(), rebuilds + 1);
    EXPECT_EQ(RowText(0, "lblPNormal"), "攻防总和：21000");
    Frames(3, 0.01f);
    EXPECT_EQ(Ranking().RebuildCount(), rebuilds + 1);
    // The refused reply replaces the 1819 answer from here on. The lists for kinds 0 and 1 are
    // already cached and are not affected.
    const engine::Value ranks = testserver::LoadFixture(testserver::DefaultFixtureDir(), "fight/rank");
    servers->game.OnReply(1819, ranks.at("failed"));
    TapKind(5);
    Settle(3);
    EXPECT_NE(BoxText(), "");
    EXPECT_EQ(Right()->GetItemCount(), 0);
    CloseBox();
    // Moves to a cached list, which sends nothing, so that tapping kind 5 again is a real change.
    // The total of 4 is level, team and kind 5 twice.
    TapKind(0);
    Frames(3, 0.01f);
    TapKind(5);
    Settle(4);
    EXPECT_EQ(Sent(1819), 4u) << "asked again";
}

// The cache lives only as long as the screen is open, so the level list is asked for a second time
// after reopening.
TEST_F(RankingListTest, ClosingDropsTheCacheAndReopeningAsksAgain) {
    OpenRanking();
    driver.Tap("Button_sure");
    EXPECT_EQ(Ranking().GetLayer(), nullptr);
    EXPECT_TRUE(gRankingListData().list_all.empty());
    gUIMgr->OpenAllRankUI();
    Settle(2);
    EXPECT_EQ(LastSent(1819)["type"], 6);
}

}  // namespace
}  // namespace competition_test

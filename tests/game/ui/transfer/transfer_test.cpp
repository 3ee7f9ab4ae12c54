// The transfer room over loopback: four destinations below the player's info strip; the activity
// row asks for the activity dungeons and leaves only when there are some, the arena and tower
// rows leave it open, and its exit shows the home page.
#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/net/net.h"
#include "game/ui/mainhub/mainhub_fixture.h"
#include "game/ui/transfer/transfer_ctl.h"
#include "game/ui/userinfo/user_info_ctl.h"

namespace {

using testing_support::ScreenDriver;

class TransferTest : public mainhub_test::MainHubTest {
protected:
    // The room is already on screen when each test body starts. A fatal failure in SetUp makes
    // gtest skip the body, so the tests use Room() without checking it again.
    void SetUp() override {
        MainHubTest::SetUp();
        Open();
        gUIMgr->OpenTransferUI();
        Step(0);
        ASSERT_TRUE(RoomShown());
    }
    static TransferCtl* Room() { return dynamic_cast<TransferCtl*>(gUIMgr->Catalogue().Find<TransferCtlPort>()); }
    // The room object can outlive its time on screen, so being shown means that its layer has a
    // parent, not merely that the controller exists.
    static bool RoomShown() {
        return Room() != nullptr && Room()->GetLayer() != nullptr && Room()->GetLayer()->GetParent() != nullptr;
    }
    engine::Widget& Row(int index) const { return *Room()->ui->List()->GetItem(index); }
    // The button is looked up inside the given row, so the same widget name serves all four rows.
    // Step(0) then lets the tap's effects run without moving time on.
    void Enter(int index) {
        Tap(*engine::FindWidget<engine::Widget>(Row(index), "Enter_Button", "Transfer.json"));
        Step(0);
    }
    // The count runs over the whole test: the first entry makes it 1, the second 2, and the
    // dungeons' activity tab asking for itself makes it 3.
    std::size_t Asked() const { return servers->game.ReceivedWith(1601).size(); }
};

TEST_F(TransferTest, ListsFourDestinationsUnderThePlayersInfo) {
    ASSERT_EQ(Room()->ui->List()->GetItemCount(), 4);
    const char* titles[] = {"主线剧情", "活动副本", "玩家竞技", "试炼之塔"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ScreenDriver(&Row(i)).TextOf("Title_Label"), titles[i]) << i;
    engine::Widget* strip = gUserInfoCtl().GetRootPanel();
    EXPECT_NE(strip->GetParent(), nullptr);
    EXPECT_EQ(ScreenDriver(strip).TextOf("lblUserName"), "测试玩家");
    EXPECT_EQ(ScreenDriver(strip).TextOf("lblLevel"), "Lv.20");
}

TEST_F(TransferTest, AnEmptyActivityListKeepsTheRoomAndAListLeavesForTheActivityTab) {
    engine::Value reply = engine::Value{{"result", true}, {"code", 1000}, {"message", ""},
                                        {"data", {{"fuben_list", engine::Value::array()}}}};
    servers->game.OnReply(1601, reply);
    Enter(1);
    // Both conditions matter: the server must have seen the request and the client must have
    // finished with it. Checking earlier would find the room open simply because the reply was
    // still on its way.
    ASSERT_TRUE(StepUntil([this] { return Asked() == 1 && gNet->nCurrentRequestId == 0; }));
    Step(0);
    EXPECT_TRUE(RoomShown()) << "nothing to go to";
    servers->game.OnReply(1601, testserver::LoadFixture(testserver::DefaultFixtureDir(), "dungeon/replies")["1601"]);
    Enter(1);
    ASSERT_TRUE(StepUntil([] { return !RoomShown(); }));
    EXPECT_EQ(gUserInfoCtl().GetRootPanel()->GetParent(), nullptr) << "the info strip left with the room";
    ASSERT_TRUE(StepUntil([this] { return Asked() == 3; })) << "the dungeons' activity tab asks for its list";
}

TEST_F(TransferTest, ArenaAndTowerRowsLeaveTheRoomOpenAndTheMainStoryRowClosesIt) {
    Enter(2);
    EXPECT_TRUE(RoomShown());
    Enter(3);
    EXPECT_TRUE(RoomShown());
    // Going back to the home page gives the main story row a known start, so the module checked at
    // the end can only come from that tap.
    gUIMgr->CloseTransferUI();
    scene->HyperlinkOpenSubUI(UIDef::UI_ID_MIAN_PAGE);
    Step(0);
    gUIMgr->OpenTransferUI();
    Step(0);
    Enter(0);
    EXPECT_FALSE(RoomShown());
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_COPY_COMMON);
}

TEST_F(TransferTest, ExitShowsTheHomePage) {
    // The test starts on another module, so arriving at the home page is a real change and not the
    // state it began in.
    scene->HyperlinkOpenSubUI(UIDef::UI_ID_COPY_COMMON);
    Step(0);
    ASSERT_EQ(scene->CurrentModule(), UIDef::UI_ID_COPY_COMMON);
    Tap(*engine::FindWidget<engine::Widget>(*Room()->ui->GetUILayer()->GetRoots().front(), "Exit_Button", "Transfer.json"));
    Step(0);
    EXPECT_FALSE(RoomShown());
    EXPECT_EQ(scene->CurrentModule(), UIDef::UI_ID_MIAN_PAGE);
    Step(0.1f);  // the closed room goes at the next frame
    EXPECT_EQ(Room()->ui, nullptr);
}

}  // namespace

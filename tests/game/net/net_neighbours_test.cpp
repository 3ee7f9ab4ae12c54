// The network client's reaches are wired from above: a test client gets the program's wiring, a
// network client's destruction puts that wiring back (not the stand-ins), and without any wiring
// every reach answers "unknown" or only logs. The reaches into the chat controller go through the
// catalogue's port: the social module's registration serves them, a test's own registration
// takes its place, and without one the reach only logs.
#include "game/net/net_neighbours.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/app/net_wiring.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/net/net.h"
#include "game/ui/communication/social_chat/chat_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_modules.h"
#include "support/fresh_client.h"

namespace {

// Checks what the functions reached through Neighbours() answer under the program's wiring, under
// a test's own lambdas and under none. The table is shared by the whole program, so each test
// starts from ResetNeighbours() and TearDown puts the program's wiring back for whatever runs
// next. Where a reach has somebody to call, a changed value or a counter shows it; where it has
// nobody, the captured log line is the evidence.
class NetNeighboursTest : public testing::Test {
protected:
    void SetUp() override { ResetNeighbours(); }
    void TearDown() override { init_game::InstallNetWiring(); }
    // Declared before the client, so it is built first and destroyed last, and the client's whole
    // life falls inside the capture.
    engine::LogCapture log;
    test_support::FreshClient client;
};

TEST_F(NetNeighboursTest, ATestClientReachesThePlayerRecordAsTheProgramDoes) {
    UserInfo& user = gDataMgr->GetUserinfo();
    user.userId = 10001;
    user.serverId = 3;
    gDataMgr->nSerialId = 880001;
    EXPECT_EQ(Neighbours().GetUserId(), 10001);
    EXPECT_EQ(Neighbours().GetServerId(), 3);
    EXPECT_EQ(Neighbours().GetSerialId(), 880001);
}

TEST_F(NetNeighboursTest, TheNetworkClientsEndPutsTheWiringBackNotTheStandIns) {
    gDataMgr->GetUserinfo().userId = 10001;
    gNet = &ModuleRegistry::Get<Net>();
    gNet->Init();
    int shown = 0;
    Neighbours().GetUserId = [] { return engine::Value(7); };
    Neighbours().ShowMessageBox = [&shown](const std::string&) { ++shown; };
    ModuleRegistry::Release<Net>();
    // The pointer was taken from the registry by hand above, so it is cleared by hand once the
    // object is released.
    gNet = nullptr;
    EXPECT_EQ(Neighbours().GetUserId(), 10001);
    Neighbours().ShowMessageBox("连接已断开");
    EXPECT_EQ(shown, 0);
}

TEST_F(NetNeighboursTest, WithoutWiringTheQueriesAnswerUnknownAndTheShowsOnlyLog) {
    // The record holds a real id first, so the null below can only come from the absent wiring and
    // not from an empty record.
    gDataMgr->GetUserinfo().userId = 10001;
    InstallNeighbours(nullptr);
    const NetNeighbours& n = Neighbours();
    EXPECT_TRUE(n.GetUserId().is_null());
    EXPECT_TRUE(n.GetSerialId().is_null());
    EXPECT_TRUE(n.GetChannelId().is_null());
    EXPECT_EQ(n.LangText("确定"), "确定");
    EXPECT_EQ(n.ErrorCodeText(1014), "1014");
    EXPECT_EQ(n.ErrorCodeRow(1014), nullptr);
    EXPECT_EQ(n.ParseReward(engine::Value::array({engine::Value::array({1, 2, 3})})), engine::Value::array());
    EXPECT_FALSE(n.IsMessageBoxShowing());
    EXPECT_TRUE(n.GetChatSender().is_null());
    // This query has no "unknown" to give: unwired, it answers that the system is open.
    EXPECT_TRUE(n.IsSystemOpen(7));
    n.ShowMessageBox("连接已断开");
    n.ShowCommonBox(1001);
    n.RestartChatController();
    EXPECT_TRUE(log.Contains("[message box] 连接已断开")) << log.Joined();
    EXPECT_TRUE(log.Contains("[common box] 1001")) << log.Joined();
    EXPECT_TRUE(log.Contains("RestartChatController: no chat wired")) << log.Joined();

    // The same record answers again with 10001, so taking the wiring away changed only the route
    // to it.
    init_game::InstallNetWiring();
    EXPECT_EQ(Neighbours().GetUserId(), 10001);
}

// The counts live outside the port, because the catalogue's factory hands each port over as a
// unique_ptr and the test keeps no hold on it.
struct ChatCalls {
    int cleared = 0, restarted = 0;
};

class RecordingChat : public ChatCtlPort {
public:
    explicit RecordingChat(ChatCalls* calls) : calls_(calls) {}
    void ClearConnected() override { ++calls_->cleared; }
    void Restart() override { ++calls_->restarted; }

private:
    ChatCalls* calls_;
};

TEST_F(NetNeighboursTest, TheSocialModulesChatControllerHearsTheNetworkClient) {
    // Set to true first, so that the false below must have come through the reach.
    gChatCtl().isConnected = true;
    Neighbours().ClearChatConnected();
    EXPECT_FALSE(gChatCtl().isConnected);
    EXPECT_FALSE(log.Contains("is not registered")) << log.Joined();
}

TEST_F(NetNeighboursTest, ARegisteredChatPortTakesTheReachesAndNoneLeavesALine) {
    ChatCalls calls;
    // The factory keeps a reference to a local of this test, so calls has to outlive every use of
    // the registration.
    gUIMgr->Catalogue().Register<ChatCtlPort>([&calls] { return std::make_unique<RecordingChat>(&calls); });
    Neighbours().ClearChatConnected();
    Neighbours().RestartChatController();
    Neighbours().RestartChatController();
    EXPECT_EQ(calls.cleared, 1);
    EXPECT_EQ(calls.restarted, 2);

    gUIMgr->Catalogue().Clear();
    Neighbours().RestartChatController();
    EXPECT_TRUE(log.Contains("RestartChatController: screen gChatCtl (ui/communication/social_chat/chat_ctl) is not registered"))
        << log.Joined();
    // Still 2: the third restart reached nobody and left only its log line.
    EXPECT_EQ(calls.restarted, 2);
}

}  // namespace

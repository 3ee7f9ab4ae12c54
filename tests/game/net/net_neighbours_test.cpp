// The network client's reaches into the chat controller go through the catalogue's port: the
// social module's registration serves them, a test's own registration takes its place, and
// without one the reach only logs.
#include "game/net/net_neighbours.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/ui/communication/social_chat/chat_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports_modules.h"
#include "support/fresh_client.h"

namespace {

class NetNeighboursTest : public testing::Test {
protected:
    void SetUp() override { ResetNeighbours(); }
    void TearDown() override { ResetNeighbours(); }
    engine::LogCapture log;
    test_support::FreshClient client;
};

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
    gChatCtl().isConnected = true;
    Neighbours().ClearChatConnected();
    EXPECT_FALSE(gChatCtl().isConnected);
    EXPECT_FALSE(log.Contains("is not registered")) << log.Joined();
}

TEST_F(NetNeighboursTest, ARegisteredChatPortTakesTheReachesAndNoneLeavesALine) {
    ChatCalls calls;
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
    EXPECT_EQ(calls.restarted, 2);
}

}  // namespace

// A game connection the client has given up -- marked down by a logout, or closed while its
// attempt was still under way -- is ended quietly: nothing of it reaches the client any more,
// least of all as if it were the chat slot's.
#include <gtest/gtest.h>

#include "game/net/net_data.h"
#include "game/net/net_request.h"
#include "game/net/net_response.h"
#include "game/system/event/event_id.h"
#include "support/net_client.h"

namespace {

using GivenUpConnectionTest = testsupport::NetClientTest;

TEST_F(GivenUpConnectionTest, LogoutEndsTheOldGameConnectionQuietly) {
    ConnectGame();
    Listen(gEventId.E_LOST_CONNECT, "lost");
    Listen(gEventId.E_CONN_SUCCEED, "succeed");
    gNetResp->HandleLost(gNetData->nGameSessionId, true);
    ASSERT_EQ(HeardCount("lost"), 1);
    EXPECT_EQ(heard.at(0).arg["serverType"], 1);
    ASSERT_TRUE(StepUntil([&] { return servers->game.OpenSessions().empty(); })) << "old connection closed";
    // A new game connection works as usual and the old one has said nothing meanwhile.
    ConnectGame();
    EXPECT_EQ(HeardLabels(), (std::vector<std::string>{"lost", "succeed"}));
    EXPECT_EQ(heard.at(1).arg["serverType"], 1);
}

TEST_F(GivenUpConnectionTest, CloseDuringTheAttemptAbandonsIt) {
    Listen(gEventId.E_CONN_SUCCEED, "succeed");
    Listen(gEventId.E_DISCONN, "disconn");
    gNetReq->ConnectToServer("127.0.0.1", servers->game.Port());
    gNetReq->DisconnFromServer();  // reported at once: the slot was not up yet
    ASSERT_EQ(HeardLabels(), std::vector<std::string>{"disconn"});
    // The next game connection is the only one the client hears of.
    ConnectGame();
    ASSERT_TRUE(StepUntil([&] { return servers->game.OpenSessions().size() == 1; }));
    EXPECT_EQ(HeardLabels(), (std::vector<std::string>{"disconn", "succeed"}));
    EXPECT_EQ(heard.at(1).arg["serverType"], 1);
    EXPECT_EQ(HeardCount("succeed"), 1);
}

}  // namespace

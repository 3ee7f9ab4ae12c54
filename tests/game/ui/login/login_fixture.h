#pragma once
// A network client with the login controller, against the loopback test servers: the controller
// is made as the screen manager makes it and pointed at the test login server.
#include <memory>
#include <string>

#include "game/net/net_data.h"
#include "game/system/event/event_id.h"
#include "game/ui/login/login_ctl.h"
#include "support/net_client.h"

namespace login_test {

class LoginCtlTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        ctl = std::make_unique<LoginCtl>();
        ctl->Init();
        PointAtLoginServer(servers->login.Port());
        Listen(gEventId.E_LOGIN_SUCC, "login succ");
        Listen(gEventId.E_REGISTER_SUCC, "register succ");
    }
    void TearDown() override {
        ctl.reset();
        NetClientTest::TearDown();
    }
    void PointAtLoginServer(std::uint16_t port) {
        ctl->oListServerAddr->serverIp = "127.0.0.1";
        ctl->oListServerAddr->serverPort = port;
    }

    // Stage 1 with an account of the fixture list, until its reply has been handled and the
    // login connection closed on the next frame.
    void LogIn(const std::string& name = "player1", const std::string& password = "secret1") {
        const std::size_t before = servers->login.ReceivedWith(1100).size();
        ctl->RequestLogin(name, password);
        ASSERT_TRUE(StepUntil([&] { return servers->login.ReceivedWith(1100).size() > before; })) << "login sent";
        ASSERT_TRUE(StepUntil([] { return !gNetData->isConnected && gNet->nCurrentRequestId == 0; }))
            << "login answered and closed";
    }
    // Stages 2 and 3 for a server, until the player information has been asked and answered.
    void ChooseServer(int serverId, const std::string& name = "测试三服") {
        ctl->RequestGetUserInfo(engine::Value{{"serverId", serverId}}, name, [this] {
            trace.push_back("list closes (" + std::to_string(servers->game.ReceivedWith(1104).size()) + " asked)");
        });
    }
    bool LoggedInAfter(int logins) {
        return StepUntil([&] { return HeardCount("login succ") >= logins; });
    }

    std::unique_ptr<LoginCtl> ctl;
    std::vector<std::string> trace;
};

}  // namespace login_test

/*
 * Builds a client and the loopback servers for each test, steps the client's frames and records
 * what it asks of its surroundings. StartClient fills the network module's neighbour hooks with
 * lambdas that write to the fixture's own members, so the records carry over a Relaunch. The
 * waiting methods alternate director frames with short runs of the io context that the servers
 * were given too, so both ends can advance in turn.
 */
#include "support/net_client.h"

#include <chrono>

#include "engine/director.h"
#include "support/net_pump.h"
#include "game/common/global_cfg.h"
#include "game/common/global_ref.h"
#include "game/common/module_registry.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/net/net.h"
#include "game/net/net_data.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_manager.h"
#include "native/io_loop.h"

namespace testsupport {

namespace {

void WaitForSockets() {
    auto& io = native::IoContext();
    io.run_one_for(std::chrono::milliseconds(1));
    // Once out of work the context stays stopped and would no longer wait, so it is made ready
    // again.
    if (io.stopped()) io.restart();
}

}  // namespace

void NetClientTest::SetUp() {
    StartClient();
    servers = std::make_unique<testserver::GameServers>(native::IoContext());
}

void NetClientTest::SignInPlayer(std::int64_t serverId) {
    gDataMgr->nSerialId = 880001;
    UserInfo& user = gDataMgr->GetUserinfo();
    user.userZoneId = 20001;
    user.userId = 10001;
    user.serverId = serverId;
}

void NetClientTest::OpenScreens() {
    global_ref::CreateSoundMgr();
    gUIMgr->OpenUIScene();
    gConfigReader->Init();
}

void NetClientTest::Relaunch() {
    // The old client goes first: assigning a new one directly would build it while the old one
    // still existed.
    client.reset();
    StartClient();
}

void NetClientTest::StartClient() {
    client = std::make_unique<test_support::FreshClient>(ClientOptions());
    gIsRelease = false;
    gNet = &ModuleRegistry::Get<Net>();
    gNet->Init();
    auto& n = Neighbours();
    // The hooks read the fields when called, so a test can change deviceInfo or boxShowing after
    // the start.
    n.GetDeviceInfo = [this] { return deviceInfo; };
    n.IsMessageBoxShowing = [this] { return boxShowing; };
    n.ShowMessageBox = [this](const std::string& text) { boxes.push_back({text, "", "", nullptr}); };
    // The callback for no is dropped; a test answers yes by calling the onYes kept in the box.
    n.ShowYesNoBox = [this](const std::string& text, const std::string& yes, const std::string& no,
                            std::function<void()> onYes, std::function<void()>) {
        boxes.push_back({text, yes, no, std::move(onYes)});
    };
    n.ShowBusy = [this] { ++busyShown; };
    n.HideBusy = [this] { ++busyHidden; };
    n.RestartChatController = [this] { ++chatRestarts; };
}

void NetClientTest::TearDown() {
    client.reset();  // the tear-down destroys gNet, which ends its connections quietly
    servers.reset();
}

bool NetClientTest::StepUntil(const std::function<bool()>& condition, int maxMillis) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMillis);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Director::Get().Step(0);
        // The second check skips the wait when the frame itself brought the condition about.
        if (!condition()) WaitForSockets();
    }
    return true;
}

bool NetClientTest::StepTimeUntil(const std::function<bool()>& condition, int maxMillis) {
    // The bound is wall time, while each frame advances the client by 50 ms: 2 seconds of client
    // time take 40 frames, each followed by about 1 ms of pumping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMillis);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step(0.05f);
        PumpFor(1);
    }
    return true;
}

void NetClientTest::Step(float dt) { engine::Director::Get().Step(dt); }

void NetClientTest::StepSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) Step(1.0f);
}

void NetClientTest::ConnectGame() {
    gNetReq->ConnectToServer("127.0.0.1", servers->game.Port());
    // A failed assertion leaves only this method; the calling test goes on unless it checks for
    // the failure.
    ASSERT_TRUE(StepUntil([] { return gNetData->isConnected; })) << "game server connected";
    // Being connected on the client's side does not yet mean that the server has taken the
    // connection, so both ends are waited for.
    ASSERT_TRUE(StepUntil([this] { return !servers->game.OpenSessions().empty(); })) << "game server accepted";
}

void NetClientTest::ConnectLogin() {
    gNetReq->ConnectToServer("127.0.0.1", servers->login.Port());
    ASSERT_TRUE(StepUntil([] { return gNetData->isConnected; })) << "login server connected";
}

std::shared_ptr<testserver::Session> NetClientTest::GameSession() const { return servers->game.LastSession(); }

void NetClientTest::Listen(int key, const std::string& label) {
    gEvent->Reg(key, &listenerOwner_, label, [this, label](const EventArg& arg) { heard.push_back({label, arg.Data()}); });
}

std::vector<std::string> NetClientTest::HeardLabels() const {
    std::vector<std::string> out;
    for (const auto& h : heard) out.push_back(h.label);
    return out;
}

int NetClientTest::HeardCount(const std::string& label) const {
    int n = 0;
    for (const auto& h : heard) n += h.label == label ? 1 : 0;
    return n;
}

}  // namespace testsupport

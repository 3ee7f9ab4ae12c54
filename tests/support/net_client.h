#pragma once
// A network client wired to the loopback test servers: a fresh client with its services (event
// bus, settings, the frame's network poll), gNet made and started as the game start does, the
// stand-in reaches recording boxes and busy-indicator calls, and the four servers on ephemeral
// ports. Frames are stepped with dt 0 while waiting for the network, so the client's timers only
// move when a test steps whole seconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/value.h"
#include "support/fresh_client.h"
#include "testserver/lib/game_servers.h"

namespace testsupport {

class NetClientTest : public testing::Test {
protected:
    struct Box {
        std::string text, yes, no;
        std::function<void()> onYes;
    };
    struct Heard {
        std::string label;
        engine::Value arg;
    };

    void SetUp() override;
    void TearDown() override;
    // The client ends and starts afresh, as after closing and starting the app again; the
    // servers and what they remember stay.
    void Relaunch();
    // The fresh client's options (a channel, a platform); the default client unless overridden.
    virtual test_support::FreshClientOptions ClientOptions() const { return {}; }

    // The player the test servers know as signed in: serial 880001, zone 20001, user 10001, on
    // the given server.
    void SignInPlayer(std::int64_t serverId);
    // The screens' start as the game start makes it: the sound manager, the UI scene and the
    // readers' start step (for suites that open screens without the main scene).
    void OpenScreens();

    // Steps frames of dt 0, waiting on the sockets between them, until the condition holds.
    bool StepUntil(const std::function<bool()>& condition, int maxMillis = 3000);
    // Frames of 50 ms on the test clock, waiting on the sockets between them, until the condition
    // holds: for waits that include the loading screen's ticks.
    bool StepTimeUntil(const std::function<bool()>& condition, int maxMillis = 8000);
    // Steps frames of one second each (the test clock), polling the network in each.
    void StepSeconds(int seconds);
    void Step(float dt);

    // Opens the game slot to the game server (or the login server) and waits until it is up.
    void ConnectGame();
    void ConnectLogin();
    // The server's session of the game slot.
    std::shared_ptr<testserver::Session> GameSession() const;

    // Records every send of the key as {label, argument} in `heard`.
    void Listen(int key, const std::string& label);
    std::vector<std::string> HeardLabels() const;
    int HeardCount(const std::string& label) const;

    engine::LogCapture log;
    std::unique_ptr<test_support::FreshClient> client;
    std::unique_ptr<testserver::GameServers> servers;
    std::vector<Heard> heard;
    std::vector<Box> boxes;
    int busyShown = 0;
    int busyHidden = 0;
    int chatRestarts = 0;
    bool boxShowing = false;
    std::string deviceInfo = "{}";

private:
    void StartClient();
    int listenerOwner_ = 0;
};

}  // namespace testsupport

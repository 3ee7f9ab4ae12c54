#pragma once
// A fresh client for one test: the engine reset (director, test clock, files, settings, device),
// the shipped res/ as resource root, a temporary writable path, the shipped configuration with
// the test's changes, and, as asked, the game's service set-up. The destructor tears it all
// down, so the next test starts from nothing. While it lives it observes the start-up trace
// into StartupTrace().
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/value.h"
#include "support/temp_dir.h"

// The start-up steps since the fresh client was made: the client records them into this list
// through the start-up trace's observer while it lives.
std::vector<std::string>& StartupTrace();

namespace test_support {

enum class ClientStart {
    Nothing,   // engine and configuration only; the test runs the start itself
    Services,  // settings, channel, paths, singletons and screen metrics, in the start's order
    Game,      // the whole game start, as after the update stage
};

struct FreshClientOptions {
    ClientStart start = ClientStart::Services;
    engine::Value config = engine::Value::object();  // merged over res/config.json
    engine::Platform platform = engine::Platform::Linux;
    engine::Language language = engine::Language::Chinese;
    bool pollNetwork = true;  // the frame's network phase polls the native modules' sockets
};

class FreshClient {
public:
    explicit FreshClient(FreshClientOptions options = {});
    ~FreshClient();
    FreshClient(const FreshClient&) = delete;
    FreshClient& operator=(const FreshClient&) = delete;

    static std::filesystem::path SourceRoot();
    const TempDir& Writable() const { return writable_; }
    const engine::Value& Config() const { return config_; }

    // One frame of dt seconds on the test clock.
    void Step(float dt);
    // Frames of dt until `seconds` have passed.
    void Run(float seconds, float dt = 1.0f / 60);
    // Frames of dt until `done` holds, for waits on real sockets; false once `limit` of real
    // time has passed without it. Never sleeps.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5),
                   float dt = 1.0f / 60);

private:
    TempDir writable_;
    engine::Value config_;
};

}  // namespace test_support

/*
 * Sets up and tears down the client's process-wide state around one test, and drives its frames.
 * The constructor resets the engine, attaches the trace observer, merges the test's options into
 * the shipped configuration, installs files, platform, language and config, and then runs as much
 * of the game's start as was asked for. Step, Run and StepUntil then all advance the client
 * through the director. Because this state is shared by the whole process, two clients must not
 * live at once.
 */
#include "support/fresh_client.h"
#include "support/source_root.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/clock.h"
#include "engine/config.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/settings_store.h"
#include "engine/notification_center.h"
#include "game/app/init_game.h"
#include "game/app/main.h"
#include "game/app/net_wiring.h"
#include "game/common/startup_trace.h"
#include "game/ui/ui_manager.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_cfg.h"
#include "game/common/global_const.h"
#include "game/common/global_ref.h"
#include "game/common/path_cfg.h"

std::vector<std::string>& StartupTrace() {
    static std::vector<std::string> steps;
    return steps;
}

namespace test_support {
namespace {

// Runs at both ends of a client's life, so the trace is already empty once the client is
// destroyed; a test must read StartupTrace() before that.
void ResetEngine() {
    ShutdownGame();
    engine::Director::Get().Reset();
    engine::SettingsStore::ResetShared();
    engine::ResetDevice();
    engine::ResetClock();
    StartupTrace().clear();
    SetStartupObserver({});
    engine::NotificationCenter::Shared().Clear();
}

void RecordStartup() {
    // Each step is copied into a string, so the trace doesn't depend on how long the caller's text
    // lives.
    SetStartupObserver([](std::string_view step) { StartupTrace().emplace_back(step); });
}

// A loopback port that refuses every connection: bound for the life of the test process and
// never listening, so no other program can listen there either.
int RefusingPort() {
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port field is still zero here, so bind lets the system pick a free port, and
        // getsockname reads the chosen one back.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("cannot reserve a loopback port for the test configuration");
        }
        // The socket stays open on purpose of the reservation: closing it would free the port for
        // other programs.
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

// The shipped configuration with its servers moved to the refusing port: a test never dials the
// machine's configured servers, where other programs may listen; a test that talks to a server
// names the in-process one.
engine::Value ShippedConfig() {
    auto text = engine::ReadFileText(FreshClient::SourceRoot() / "res" / "config.json");
    if (!text) throw std::runtime_error("res/config.json is missing");
    auto config = engine::ParseJson(*text);
    if (!config) throw std::runtime_error("res/config.json is not JSON");
    const int port = RefusingPort();
    (*config)["loginPort"] = port;
    (*config)["chatPort"] = port;
    (*config)["updateBase"] = "http://127.0.0.1:" + std::to_string(port) + "/story";
    return *config;
}

void StartServices() {
    global_cfg::Init();
    channel_cfg::Init();
    path_cfg::Init();
    global_ref::Init();
    global_const::Init();
}

}  // namespace

FreshClient::FreshClient(FreshClientOptions options) : config_(ShippedConfig()) {
    ResetEngine();
    RecordStartup();
    // Merged after the refusing port is set, so a test's own loginPort wins while chatPort, if not
    // named, still refuses.
    config_.merge_patch(options.config);
    engine::FileUtils::Shared().Reset({SourceRoot(), writable_.Path()});
    engine::SetTargetPlatform(options.platform);
    engine::SetDeviceLanguage(options.language);
    std::string error;
    auto config = engine::Config::FromText(config_.dump(), "test configuration", &error);
    if (!config) throw std::runtime_error(error);
    // Must come before the size is read below, since Config::Shared() serves the installed
    // configuration.
    engine::Config::Install(*config);
    const float width = static_cast<float>(engine::Config::Shared().GetNumber("logicalWidth"));
    const float height = static_cast<float>(engine::Config::Shared().GetNumber("logicalHeight"));
    engine::Director::Get().SetLogicalSize({width, height});
    if (options.pollNetwork) {
        init_game::InstallFrameHooks();
    }
    // the network client reaches the rest of the client as the program's start wires it
    init_game::InstallNetWiring();
    InstallUpdateHandover();
    if (options.start == ClientStart::Services) StartServices();
    if (options.start == ClientStart::Game) init_game::Load();
}

FreshClient::~FreshClient() {
    // This body runs before the members are destroyed, so the file utilities let go of the
    // writable path while the temporary directory object still exists.
    ResetEngine();
    engine::Config::Install(engine::Config());
    engine::FileUtils::Shared().Reset({SourceRoot(), {}});
}

std::filesystem::path FreshClient::SourceRoot() { return test_support::SourceRoot(); }

void FreshClient::Step(float dt) { engine::Director::Get().Step(dt); }

void FreshClient::Run(float seconds, float dt) {
    // The small subtraction absorbs float error: a quotient of 60.000004 gives 60 frames, not 61.
    // A real remainder still rounds up, so 0.5 s at 0.2 s makes 3 frames, and zero seconds makes
    // none.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool FreshClient::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, float dt) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds returns true without
    // a frame, even with a zero limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Step(dt);
    }
    return true;
}

}  // namespace test_support
